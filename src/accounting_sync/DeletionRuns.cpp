/*
 * Works the invoice and payment deletion lists row by row, deleting each marked record from the
 * books and then its queue row in the office. RowTurn decides for each row whether it is worked.
 * Each row's outcome goes into its Result cell, and an exception on one row is caught so the loop
 * moves on to the next. Invoices also delete a queued journal entry, and through deleteGone they
 * treat a not-found id as already gone.
 */
#include "accounting_sync/DeletionRuns.h"

#include "accounting_sync/RowTurn.h"
#include "accounting_sync/SyncValues.h"
#include "accounting_sync/WorkRows.h"
#include "platform/accounting/AccountingKit.h"
#include "platform/db/Database.h"

#include <optional>

namespace accounting_sync {

using platform::accounting::Error;
using platform::accounting::kNotFound;

namespace {

// Loads and deletes; a transaction the books no longer hold comes back as its error.
template <class Object>
std::optional<Error> deleteGone(Object& object, const QString& id)
{
    // Reset before LoadById so nothing from the previous row stays in the shared kit object.
    try {
        object.Reset();
        object.LoadById(id);
        object.Delete();
    } catch (const Error& e) {
        // Any error other than not found goes on to the row's catch, which leaves the queue row in
        // place.
        if (e.number() != kNotFound)
            throw;
        return e;
    }
    return std::nullopt;
}

} // namespace

void deleteOldInvoices(platform::accounting::Kit& kit, WorkRows& rows)
{
    db::Statement dequeue("DELETE FROM QBInvoicesToBeDeleted WHERE InvoiceID = ? AND QBID = ?");
    RowTurn turn(WorkList::InvoiceDeletions);
    for (int r = 0; r < rows.count(); ++r) {
        try {
            if (!turn.toWork(rows, r))
                continue;
            const qint32 invoice = toKey(rows.cell(r, DeleteCol::Invoice));
            const QString qbid = rows.cell(r, DeleteCol::QBRef);
            const QString gjqbid = rows.cell(r, DeleteCol::GJQBRef);
            // Both deletes are tried even when the invoice is not found, and the invoice's error
            // is shown in preference to the journal's.
            std::optional<Error> gone = deleteGone(kit.Invoice1, qbid);
            if (!gjqbid.isEmpty()) {
                const std::optional<Error> journalGone = deleteGone(kit.JournalEntry1, gjqbid);
                if (!gone)
                    gone = journalGone;
            }
            rows.setCell(r, DeleteCol::Result, gone ? errorResult(*gone) : kSuccessful);
            // This is reached only without an exception, so a not-found result still dequeues the
            // row, matched by both the office id and the QB id.
            dequeue.run({invoice, qbid});
        } catch (const std::exception& e) {
            rows.setCell(r, DeleteCol::Result, errorResult(e));
        }
    }
}

void deleteOldPayments(platform::accounting::Kit& kit, WorkRows& rows)
{
    db::Statement dequeue("DELETE FROM QBPaymentsToBeDeleted WHERE PaymentID = ? AND QBID = ?");
    RowTurn turn(WorkList::PaymentDeletions);
    for (int r = 0; r < rows.count(); ++r) {
        try {
            if (!turn.toWork(rows, r))
                continue;
            const qint32 payment = toKey(rows.cell(r, DeletePaymentCol::Payment));
            const QString qbid = rows.cell(r, DeletePaymentCol::QBRef);
            // Unlike invoices, a payment missing from the books is not counted as gone: it fails
            // the row, which keeps its queue row.
            kit.ReceivePayment1.Reset();
            kit.ReceivePayment1.LoadById(qbid);
            kit.ReceivePayment1.Delete();
            rows.setCell(r, DeletePaymentCol::Result, kSuccessful);
            dequeue.run({payment, qbid});
        } catch (const std::exception& e) {
            rows.setCell(r, DeletePaymentCol::Result, errorResult(e));
        }
    }
}

} // namespace accounting_sync
