#include "accounting_sync/FrmQBSync.h"

// Updating changed invoices in the books.
namespace accounting_sync {

void FrmQBSync::btnUpdateExistingInvoices_Click()
{
}

} // namespace accounting_sync
