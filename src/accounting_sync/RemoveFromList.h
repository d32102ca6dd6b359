#pragma once

#include <QDateTime>
#include <QString>

// Taking rows off the work lists by hand: the record changes so that it no
// longer qualifies for its list, the row shows "Removed", nothing reaches the
// books. One prepared statement per list, run once for each row acted on.
namespace accounting_sync {

class WorkRows;

// The removal mark: the user name, " - " and the date and time in the
// general date form.
QString removalMark(const QString& user, const QDateTime& when);

// Marked rows whose Result is empty: the removal mark into QBID, NeedsUpdated cleared.
void removeNewInvoices(WorkRows& rows, const QString& user);
// Marked rows whose Result is empty: NeedsUpdated cleared.
void removeChangedInvoices(WorkRows& rows);
// Every marked row: every queue row of that invoice number.
void removeQueuedInvoiceDeletions(WorkRows& rows);
// Marked rows whose Result is empty (a payment posted while the screen stayed
// open keeps its id): the removal mark into QBID.
void removeNewPayments(WorkRows& rows, const QString& user);

} // namespace accounting_sync
