/*
 * Takes marked rows off the sync screen's work lists without posting anything. Each public
 * function prepares one statement and passes removeRows a lambda that runs it for a row, keyed by
 * toKey of the row's invoice or payment cell. removeRows then shows "Removed" in that row's
 * Result. The invoice and payment removals write the removal mark into QBID, so the record no
 * longer has the empty QBID that puts it on its list.
 */
#include "accounting_sync/RemoveFromList.h"

#include "accounting_sync/SyncValues.h"
#include "accounting_sync/WorkRows.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <functional>

namespace accounting_sync {

namespace {

// Runs `act` on each marked row (with an empty Result when asked), then marks it "Removed".
void removeRows(WorkRows& rows, int resultCol, bool onlyWithoutResult, const std::function<void(int)>& act)
{
    for (int r = 0; r < rows.count(); ++r) {
        // With onlyWithoutResult, a row already showing anything (Successful, an error, a
        // changed-since note) is left as it stands.
        if (!rows.marked(r) || (onlyWithoutResult && !rows.cell(r, resultCol).isEmpty()))
            continue;
        act(r);
        // The Result is set only after act returns. If toKey or the statement throws, the
        // exception leaves the loop, this row keeps its Result and later rows are not touched.
        rows.setCell(r, resultCol, kRemoved);
    }
}

} // namespace

QString removalMark(const QString& user, const QDateTime& when)
{
    return user + QStringLiteral(" - ") + platform::FormatGeneralDate(when);
}

void removeNewInvoices(WorkRows& rows, const QString& user)
{
    db::Statement mark("UPDATE Invoice SET QBID = ?, NeedsUpdated = NULL WHERE ID = ?");
    removeRows(rows, InvoiceCol::Result, true, [&](int r) {
        mark.run({removalMark(user, QDateTime::currentDateTime()), toKey(rows.cell(r, InvoiceCol::Invoice))});
    });
}

void removeChangedInvoices(WorkRows& rows)
{
    db::Statement clear("UPDATE Invoice SET NeedsUpdated = NULL WHERE ID = ?");
    removeRows(rows, InvoiceCol::Result, true,
               [&](int r) { clear.run({toKey(rows.cell(r, InvoiceCol::Invoice))}); });
}

void removeQueuedInvoiceDeletions(WorkRows& rows)
{
    db::Statement dequeue("DELETE FROM QBInvoicesToBeDeleted WHERE InvoiceID = ?");
    removeRows(rows, DeleteCol::Result, false,
               [&](int r) { dequeue.run({toKey(rows.cell(r, DeleteCol::Invoice))}); });
}

void removeNewPayments(WorkRows& rows, const QString& user)
{
    db::Statement mark("UPDATE InvoicePayments SET QBID = ? WHERE ID = ?");
    removeRows(rows, PaymentCol::Result, true, [&](int r) {
        mark.run({removalMark(user, QDateTime::currentDateTime()), toKey(rows.cell(r, PaymentCol::ID))});
    });
}

} // namespace accounting_sync
