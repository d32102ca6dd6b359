/*
 * Two button handlers each run a deletion over their own grid's rows while an hourglass shows,
 * then hand the grid and its result column to endRun.
 */
#include "accounting_sync/DeletionRuns.h"
#include "accounting_sync/FrmQBSync.h"
#include "accounting_sync/WorkRows.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"

// Removing deleted invoices and payments from the books.
namespace accounting_sync {

void FrmQBSync::btnDeleteOldInvoices_Click()
{
    platform::Hourglass busy;
    GridRows rows(*vsfgDelete);
    deleteOldInvoices(kit(), rows);
    endRun(vsfgDelete, DeleteCol::Result);
}

void FrmQBSync::btnDeletePayments_Click()
{
    platform::Hourglass busy;
    GridRows rows(*vsfgDeletePayments);
    deleteOldPayments(kit(), rows);
    endRun(vsfgDeletePayments, DeletePaymentCol::Result);
}

} // namespace accounting_sync
