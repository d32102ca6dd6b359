#pragma once

namespace platform::accounting {
class Kit;
}

// The posting runs of the sync screen's first and fourth tabs, on the rows of
// their work lists (cells as texts, in the order shown), without widgets.
// Each works the marked rows not yet "Successful" (nor "Removed": taken off
// the list by hand) from the top and ends at the first failure, whose row
// shows "Error " & number & ": " & description.
// A row whose record went or changed in the office since the list was filled
// is passed over with a Result that says so (RowTurn).
//
// An id the books give is written into the row and into the database before
// the row's next step; a row that already holds an id goes on after that
// step on the next click. Nothing is added twice for one invoice: a live
// invoice or credit memo of the row's kind under its reference for the
// invoice's job, and an owner-commission entry under "IN:" & invoice whose
// lines name that job, are the invoice's own, whatever their figures. Each
// is linked when it is what the office would post now; otherwise the
// invoice keeps the document's id, an empty journal id and its changed mark,
// for Update Existing Invoices, and its Result says so. Another
// customer's or job's transaction under the reference is left alone. A
// payment under its reference (its ID) is taken up only when it is the same
// customer, amount and date.
namespace accounting_sync {

class WorkRows;

// Send New Invoices To QB over vsfgNew's rows: the customer and job, the
// invoice (total 0 or more) or credit memo, its owner-commission journal
// entry, the ids stored, "Successful". An invoice without lines shows "Error
// with invoice in Zelvanto." and an invoice left for the update "Sent before
// and changed since; it is on the update list."; for both the run goes on.
void sendNewInvoices(platform::accounting::Kit& kit, WorkRows& rows);

// Update/Send Payments over vsfgNewPayment's rows: each payment received
// from the customer with the payment's ID as its reference, its id stored,
// "Successful".
void sendNewPayments(platform::accounting::Kit& kit, WorkRows& rows);

} // namespace accounting_sync
