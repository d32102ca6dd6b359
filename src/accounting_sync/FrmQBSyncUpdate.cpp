/*
 * The update button runs updateExistingInvoices over the update grid's rows while an hourglass
 * shows, then passes the invoice result column to endRun.
 */
#include "accounting_sync/FrmQBSync.h"
#include "accounting_sync/UpdateRun.h"
#include "accounting_sync/WorkRows.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"

// Updating changed invoices in the books.
namespace accounting_sync {

void FrmQBSync::btnUpdateExistingInvoices_Click()
{
    platform::Hourglass busy;
    GridRows rows(*vsfgUpdate);
    updateExistingInvoices(kit(), rows);
    endRun(vsfgUpdate, InvoiceCol::Result);
}

} // namespace accounting_sync
