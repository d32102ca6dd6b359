#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <vector>

// The statements of the sync screen's five work lists. Each list is one
// statement; each row comes back as the grid's cells in column order, with
// Transfer "False" and an empty Result.
namespace accounting_sync {

using CellRows = std::vector<QStringList>;

// Headers in column order.
QStringList invoiceListHeaders(); // vsfgNew and vsfgUpdate
QStringList deleteListHeaders();
QStringList newPaymentListHeaders();
QStringList deletePaymentListHeaders();

// Invoices not yet sent (QBID empty or NULL), dated on or before `datedBefore`.
CellRows newInvoiceRows(const QDate& datedBefore);
// Sent invoices marked as changed, "Pre-Import" ones left out.
CellRows updateInvoiceRows();
// The queue of deleted invoices, by invoice number.
CellRows deleteInvoiceRows();
// Payments not yet sent, negative amounts left out.
CellRows newPaymentRows();
// The queue of deleted payments, by payment number.
CellRows deletePaymentRows();

// The kinds of row of the five lists (vsfgNew and vsfgUpdate share one).
enum class WorkList { Invoices, InvoiceDeletions, Payments, PaymentDeletions };

// The record behind a row, read again by the key its row was filled with,
// whatever the list's own test says of it now, its cells built as the list
// builds them. One statement, prepared once and run for each row. A queue
// row has no key of its own: it is found by all that it holds.
class ListedRecord {
public:
    explicit ListedRecord(WorkList list);
    // The record as it stands, or none when it is gone. A key that is no
    // whole number is 13 "Type mismatch".
    std::optional<QStringList> read(const QStringList& filled);

private:
    QStringList (*m_cells)(const db::Row&) = nullptr;
    std::vector<int> m_key;
    db::Statement m_statement;
};

} // namespace accounting_sync
