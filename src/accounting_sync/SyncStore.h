#pragma once

#include <QDate>
#include <QStringList>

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

} // namespace accounting_sync
