#include "accounting_sync/FrmQBSync.h"

#include "accounting_sync/PostingRuns.h"
#include "accounting_sync/WorkRows.h"
#include "platform/Hourglass.h"

// Posting new invoices and credit memos with their journal entries, and new
// payments.
namespace accounting_sync {

void FrmQBSync::btnSendNewInvoices_Click()
{
    platform::Hourglass busy;
    GridRows rows(*vsfgNew);
    sendNewInvoices(kit(), rows);
    endRun(vsfgNew, InvoiceCol::Result);
    LoadUpdateGrid();
}

void FrmQBSync::btnUpdatePayments_Click()
{
    platform::Hourglass busy;
    GridRows rows(*vsfgNewPayment);
    sendNewPayments(kit(), rows);
    endRun(vsfgNewPayment, PaymentCol::Result); // the list is not reloaded: posted rows keep their results
}

} // namespace accounting_sync
