#include "accounting_sync/FrmQBSync.h"

// Posting new invoices and credit memos with their journal entries, and new
// payments.
namespace accounting_sync {

void FrmQBSync::btnSendNewInvoices_Click()
{
}

void FrmQBSync::btnUpdatePayments_Click()
{
}

} // namespace accounting_sync
