#pragma once

namespace platform::accounting {
class Kit;
}

// Bringing the books' copy of changed invoices up to date.
namespace accounting_sync {

class WorkRows;

// Each marked row not yet "Successful" nor "Removed", top to bottom: the customer and job
// made sure of; an invoice loaded by its id, rewritten from the database and
// saved in place (its id and reference number stay); a credit memo deleted
// and added anew (its new id stored at once); the old journal entry replaced;
// "Successful" and the ids stored. An id the books do not hold (20703) clears
// the stored ids ("Not Found In QB") after deleting the journal entry still
// left; the run ends at the first row that fails. A row whose record went or
// changed in the office since the list was filled is passed over with a
// Result that says so (RowTurn).
void updateExistingInvoices(platform::accounting::Kit& kit, WorkRows& rows);

} // namespace accounting_sync
