#include "accounting_sync/FrmQBSync.h"
#include "accounting_sync/RemoveFromList.h"
#include "accounting_sync/WorkRows.h"
#include "core/Globals.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"

#include <functional>

// Taking rows off the work lists by hand. A failing statement is shown as
// any unexpected database error; the rows before it keep what was done.
namespace accounting_sync {

namespace {

void removeFrom(FrmQBSync& screen, platform::Grid* grid, const std::function<void(WorkRows&)>& remove)
{
    platform::Hourglass busy;
    GridRows rows(*grid);
    try {
        remove(rows);
    } catch (...) {
        screen.fitColumns(grid);
        throw;
    }
    screen.fitColumns(grid);
}

} // namespace

void FrmQBSync::btnRemoveFromListInvoice_Click()
{
    removeFrom(*this, vsfgNew, [](WorkRows& rows) { removeNewInvoices(rows, gUsername); });
}

void FrmQBSync::btnRemoveFromListUpdate_Click()
{
    removeFrom(*this, vsfgUpdate, [](WorkRows& rows) { removeChangedInvoices(rows); });
}

void FrmQBSync::btnRemoveFromListDelete_Click()
{
    removeFrom(*this, vsfgDelete, [](WorkRows& rows) { removeQueuedInvoiceDeletions(rows); });
}

void FrmQBSync::btnRemoveFromListPayments_Click()
{
    removeFrom(*this, vsfgNewPayment, [](WorkRows& rows) { removeNewPayments(rows, gUsername); });
}

} // namespace accounting_sync
