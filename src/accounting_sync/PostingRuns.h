#pragma once

namespace platform::accounting {
class Kit;
}

// The posting runs of the sync screen's first and fourth tabs, on the rows of
// their work lists (cells as texts, in the order shown), without widgets.
// Each works the marked rows not yet "Successful" from the top and ends at
// the first failure, whose row shows "Error " & number & ": " & description.
//
// An id the books give is written into the row and into the database before
// the row's next step; a row that already holds an id goes on after that
// step on the next click. Before adding an invoice, credit memo, journal
// entry or payment for a row without its id, the books are asked for a live
// one with the row's reference number (a payment's is its ID) that is this
// very document: the same customer or job, amount and date. That one is
// taken up instead of added again; another under the reference is left alone.
namespace accounting_sync {

class WorkRows;

// Send New Invoices To QB over vsfgNew's rows: the customer and job, the
// invoice (total 0 or more) or credit memo, its owner-commission journal
// entry, the ids stored, "Successful". An invoice without lines shows "Error
// with invoice in Zelvanto." and the run goes on.
void sendNewInvoices(platform::accounting::Kit& kit, WorkRows& rows);

// Update/Send Payments over vsfgNewPayment's rows: each payment received
// from the customer with the payment's ID as its reference, its id stored,
// "Successful".
void sendNewPayments(platform::accounting::Kit& kit, WorkRows& rows);

} // namespace accounting_sync
