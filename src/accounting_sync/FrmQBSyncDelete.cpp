#include "accounting_sync/FrmQBSync.h"

// Removing deleted invoices and payments from the books.
namespace accounting_sync {

void FrmQBSync::btnDeleteOldInvoices_Click()
{
}

void FrmQBSync::btnDeletePayments_Click()
{
}

} // namespace accounting_sync
