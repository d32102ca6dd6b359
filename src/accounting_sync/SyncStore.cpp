/*
 * Fills the five work lists and reads a listed record again. listRows runs a list's SELECT and
 * turns each db::Row into grid cells with that list's builder. ListedRecord reuses the same
 * builder on the same SELECT narrowed to the row's key, so a re-read record can be compared cell
 * by cell with the row as filled. Every cell is a text: NULL becomes the empty text, dates go
 * through FormatDate and numbers through numberText.
 */
#include "accounting_sync/SyncStore.h"

#include "accounting_sync/SyncValues.h"
#include "accounting_sync/WorkRows.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

namespace accounting_sync {

namespace {

// The Transfer cell of every fresh row, so a list always starts with nothing marked.
const QString kFalse = QStringLiteral("False");

QString dateCell(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QDate d = db::toDate(v);
    // A value that db::toDate cannot read as a valid date is shown as its raw text rather than
    // dropped.
    return d.isValid() ? platform::FormatDate(d) : v.toString();
}

QString numberCell(const QVariant& v)
{
    // Stored numbers pass through numberText, so a filled cell and its re-read cell compare as
    // equal texts; for example 12.50 shows "12.5" both times.
    return v.isNull() ? QString() : numberText(v.toDouble());
}

QString textCell(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A name ignoring case, a missing one (outer join) first on both engines.
QString byName(const char* column)
{
    return db::Connection::byName(QStringLiteral("COALESCE(%1, '')").arg(QLatin1String(column)));
}

QString invoiceSelect()
{
    // invoiceCells reads these columns by position (0 ID through 11 GJQBID), so a change of order
    // here must be matched there. The trailing space lets a WHERE be appended.
    return QStringLiteral(
        "SELECT Invoice.ID,Tour.TourName,Customer.Name,Invoice.InvoiceDate,Invoice.DueDate,"
        "Invoice.InvoiceTotal,Invoice.Paid,Invoice.Type,Invoice.Notes,Invoice.QBID,"
        "Invoice.NeedsUpdated,Invoice.GJQBID FROM Invoice LEFT JOIN Tour ON Invoice.TourID = Tour.ID "
        "LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID ");
}

QString invoiceOrder()
{
    // Invoice.ID comes last so that rows with the same customer and tour keep a fixed order.
    return QStringLiteral(" ORDER BY ") + byName("Customer.Name") + ',' + byName("Tour.TourName") +
           ",Invoice.ID";
}

QString paymentSelect()
{
    return QStringLiteral("SELECT InvoicePayments.ID AS PaymentID,Customer.Name,InvoicePayments.InvoiceID,"
                          "InvoicePayments.PaymentDate,InvoicePayments.Amount,InvoicePayments.PaymentMethod,"
                          "InvoicePayments.Note,"
                          "InvoicePayments.QBID FROM InvoicePayments LEFT JOIN Invoice ON "
                          "InvoicePayments.InvoiceID = Invoice.ID "
                          "LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID ");
}

const QString kInvoiceQueueSelect =
    QStringLiteral("SELECT InvoiceID, QBID, GJQBID FROM QBInvoicesToBeDeleted ");
const QString kPaymentQueueSelect = QStringLiteral("SELECT PaymentID, QBID FROM QBPaymentsToBeDeleted ");

// The rows of each list, built from a record of its statement: the one
// builder of a list's cells, for filling it and for reading a row again.
QStringList invoiceCells(const db::Row& r)
{
    // Cells follow invoiceListHeaders, not the SELECT. For example, cell 10 (Needs Updated) is
    // column 10, cell 11 (QB Ref Number) is column 9 QBID, cell 12 (Result) starts empty and cell
    // 13 is column 11 GJQBID.
    return {kFalse,
            textCell(r.value(2)),
            textCell(r.value(1)),
            textCell(r.value(0)),
            dateCell(r.value(3)),
            dateCell(r.value(4)),
            numberCell(r.value(5)),
            numberCell(r.value(6)),
            textCell(r.value(7)),
            textCell(r.value(8)),
            textCell(r.value(10)),
            textCell(r.value(9)),
            QString(),
            textCell(r.value(11))};
}

QStringList invoiceQueueCells(const db::Row& r)
{
    return {kFalse, textCell(r.value(0)), textCell(r.value(1)), textCell(r.value(2)), QString()};
}

QStringList paymentCells(const db::Row& r)
{
    // The payment's own ID (column 0, PaymentID) is the last cell, after the empty Result.
    return {kFalse,
            textCell(r.value(1)),
            textCell(r.value(2)),
            dateCell(r.value(3)),
            numberCell(r.value(4)),
            textCell(r.value(5)),
            textCell(r.value(6)),
            textCell(r.value(7)),
            QString(),
            textCell(r.value(0))};
}

QStringList paymentQueueCells(const db::Row& r)
{
    return {kFalse, textCell(r.value(0)), textCell(r.value(1)), QString()};
}

using CellBuilder = QStringList (*)(const db::Row&);

CellRows listRows(const QString& sql, const db::Params& params, CellBuilder cells)
{
    CellRows out;
    db::Query q(sql, params);
    q.exec();
    // Every row of the result is read before the list is returned.
    while (q.next())
        out.push_back(cells(q.row()));
    return out;
}

// How a list's record is read again: its cells' builder, the statement by
// the key its row was filled with, and the key's cells (the first a number,
// the others texts). A queue row has no key of its own: it is found by all
// it holds.
struct Reread {
    CellBuilder cells;
    QString sql;
    std::vector<int> key;
};

Reread rereadOf(WorkList list)
{
    switch (list) {
    case WorkList::Invoices:
        // The re-read has none of the list's own test (QBID, NeedsUpdated, date), so a record that
        // has since left the list is still found.
        return {invoiceCells, invoiceSelect() + "WHERE Invoice.ID = ?", {InvoiceCol::Invoice}};
    case WorkList::InvoiceDeletions:
        // COALESCE on the stored side and boundText on the bound side make a NULL QBID or GJQBID
        // match an empty cell.
        return {invoiceQueueCells,
                kInvoiceQueueSelect +
                    "WHERE InvoiceID = ? AND COALESCE(QBID, '') = ? AND COALESCE(GJQBID, '') = ?",
                {DeleteCol::Invoice, DeleteCol::QBRef, DeleteCol::GJQBRef}};
    case WorkList::Payments:
        return {paymentCells, paymentSelect() + "WHERE InvoicePayments.ID = ?", {PaymentCol::ID}};
    case WorkList::PaymentDeletions:
        break;
    }
    return {paymentQueueCells,
            kPaymentQueueSelect + "WHERE PaymentID = ? AND COALESCE(QBID, '') = ?",
            {DeletePaymentCol::Payment, DeletePaymentCol::QBRef}};
}

// A cell as a bound text: an empty cell is the empty text, never NULL.
QString boundText(const QStringList& cells, int col)
{
    const QString text = cells.value(col);
    // A bound NULL never satisfies "= ?" in SQL, so a queue row whose QBID is NULL would never be
    // found again.
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

QStringList invoiceListHeaders()
{
    return {"Transfer",     "Customer",        "Tour Name",     "Invoice",
            "Invoice Date", "Due Date",        "Total",         "Paid",
            "Type",         "Notes",           "Needs Updated", "QB Ref Number",
            "Result",       "QB GJ Ref Number"};
}

QStringList deleteListHeaders()
{
    return {"Transfer", "Invoice", "QB Ref Number", "QB GJ Ref Number", "Result"};
}

QStringList newPaymentListHeaders()
{
    return {"Transfer", "Customer", "Invoice",       "Payment Date", "Amount",
            "Method",   "Notes",    "QB Ref Number", "Result",       "ID"};
}

QStringList deletePaymentListHeaders()
{
    return {"Transfer", "Payment", "QB Ref Number", "Result"};
}

CellRows newInvoiceRows(const QDate& datedBefore)
{
    // The cut-off date is inclusive, and invoices without an InvoiceDate never appear.
    return listRows(
        invoiceSelect() +
            "WHERE (Invoice.QBID = '' OR Invoice.QBID IS NULL) AND Invoice.InvoiceDate IS NOT NULL "
            "AND Invoice.InvoiceDate <= ?" +
            invoiceOrder(),
        {db::gConn().toDb(datedBefore)}, invoiceCells);
}

CellRows updateInvoiceRows()
{
    // A set mark is any text but the empty one: "> ''" says so and lets the index serve it.
    return listRows(invoiceSelect() +
                        "WHERE Invoice.NeedsUpdated > '' AND NOT (Invoice.QBID = '' OR Invoice.QBID IS NULL) "
                        "AND Invoice.QBID <> 'Pre-Import'" +
                        invoiceOrder(),
                    {}, invoiceCells);
}

CellRows deleteInvoiceRows()
{
    return listRows(kInvoiceQueueSelect + "ORDER BY InvoiceID", {}, invoiceQueueCells);
}

CellRows newPaymentRows()
{
    // An Amount of zero is listed. A NULL Amount fails ">= 0" in SQL, so it is left out like a
    // negative one.
    return listRows(paymentSelect() +
                        "WHERE (InvoicePayments.QBID = '' OR InvoicePayments.QBID IS NULL) "
                        "AND InvoicePayments.Amount >= 0 ORDER BY " +
                        byName("Customer.Name") + ",InvoicePayments.PaymentDate,InvoicePayments.ID",
                    {}, paymentCells);
}

CellRows deletePaymentRows()
{
    return listRows(kPaymentQueueSelect + "ORDER BY PaymentID", {}, paymentQueueCells);
}

ListedRecord::ListedRecord(WorkList list)
    : m_statement(rereadOf(list).sql)
{
    const Reread how = rereadOf(list);
    m_cells = how.cells;
    m_key = how.key;
}

std::optional<QStringList> ListedRecord::read(const QStringList& filled)
{
    // The first key cell goes through toKey, so a key that is not a whole number throws before the
    // statement runs. Each list's key has at least one cell.
    db::Params params{toKey(filled.value(m_key.front()))};
    for (size_t i = 1; i < m_key.size(); ++i)
        params.push_back(boundText(filled, m_key[i]));
    m_statement.run(params);
    // Read to the end, so that no statement stands part-way when the run commits.
    const std::vector<db::Row> found = m_statement.rows();
    if (found.empty())
        return std::nullopt;
    // Only the first match is used; for duplicate queue rows, any one of them counts as found.
    return m_cells(found.front());
}

} // namespace accounting_sync
