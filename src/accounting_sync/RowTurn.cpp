#include "accounting_sync/RowTurn.h"

#include "accounting_sync/SyncValues.h"
#include "accounting_sync/WorkRows.h"
#include "platform/accounting/AccountingKit.h"

#include <vector>

namespace accounting_sync {

namespace {

int resultColumn(WorkList list)
{
    switch (list) {
    case WorkList::Invoices:
        return InvoiceCol::Result;
    case WorkList::InvoiceDeletions:
        return DeleteCol::Result;
    case WorkList::Payments:
        return PaymentCol::Result;
    case WorkList::PaymentDeletions:
        break;
    }
    return DeletePaymentCol::Result;
}

// The values that the office's screens change. A queue row is only ever
// added or taken away: it is read again by all it holds.
const std::vector<int>& comparedColumns(WorkList list)
{
    static const std::vector<int> none;
    static const std::vector<int> invoice{InvoiceCol::Customer, InvoiceCol::TourName, InvoiceCol::InvoiceDate,
                                          InvoiceCol::DueDate, InvoiceCol::Total};
    static const std::vector<int> payment{PaymentCol::Customer, PaymentCol::PaymentDate, PaymentCol::Amount,
                                          PaymentCol::Method, PaymentCol::Notes};
    switch (list) {
    case WorkList::Invoices:
        return invoice;
    case WorkList::Payments:
        return payment;
    case WorkList::InvoiceDeletions:
    case WorkList::PaymentDeletions:
        break;
    }
    return none;
}

} // namespace

RowTurn::RowTurn(WorkList list)
    : m_list(list)
    , m_resultCol(resultColumn(list))
    , m_record(list)
{}

bool RowTurn::toWork(WorkRows& rows, int r)
{
    const QString shown = rows.cell(r, m_resultCol);
    if (shown == kSuccessful || !rows.marked(r))
        return false;
    // Taken off the pending work by hand (Remove From List): the user chose
    // that it never reach the books, or leave them, by this run.
    if (shown == kRemoved && m_list != WorkList::PaymentDeletions)
        return false;
    // A failed deletion too is worked only while its queue row is there:
    // Remove From List may have taken it away since, to keep the records in
    // the books.
    const QStringList filled = rows.asFilled(r);
    const std::optional<QStringList> now = m_record.read(filled);
    if (!now) {
        // The invoice deletion run takes a queue row away itself after a
        // transaction the books no longer hold; the error it showed then
        // still says why better than "deleted since".
        const bool goneFromBooks = m_list == WorkList::InvoiceDeletions &&
                                   shown.startsWith(errorResultStart(platform::accounting::kNotFound));
        if (!goneFromBooks)
            rows.setCell(r, m_resultCol, kDeletedSinceFilled);
        return false;
    }
    for (int c : comparedColumns(m_list)) {
        if (now->value(c) != filled.value(c)) {
            rows.setCell(r, m_resultCol, kChangedSinceFilled);
            return false;
        }
    }
    return true;
}

} // namespace accounting_sync
