#pragma once

namespace platform::accounting {
class Kit;
}

// Removing from the books the invoices and payments deleted in the office:
// the work lists of the two deletion queues. Both runs go on past a failed
// row; neither reloads its list. A row whose queue row went since the list
// was filled is passed over with a Result that says so (RowTurn).
namespace accounting_sync {

class WorkRows;

// Each marked row not yet "Successful" nor "Removed" (its queue rows taken
// away by hand, the records kept in the books): the queued invoice or credit
// memo (through Invoice1) and its journal entry when one is queued, then the
// queue row. An id the books no longer hold (20703) counts as gone: the row
// shows that error, the rest is still deleted and the queue row goes, so the
// next click passes the row over. After any other failure the queue row stays
// and the next click works the row while the queue row is still there.
void deleteOldInvoices(platform::accounting::Kit& kit, WorkRows& rows);
// Each marked row not yet "Successful": the queued payment, then its queue
// row; a failed row shows its error and stays queued for the next click.
void deleteOldPayments(platform::accounting::Kit& kit, WorkRows& rows);

} // namespace accounting_sync
