#include "accounting_sync/SyncStore.h"

#include "accounting_sync/SyncValues.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

namespace accounting_sync {

namespace {

const QString kFalse = QStringLiteral("False");

QString dateCell(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QDate d = db::toDate(v);
    return d.isValid() ? platform::FormatDate(d) : v.toString();
}

QString numberCell(const QVariant& v)
{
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
    return QStringLiteral("SELECT Invoice.ID,Tour.TourName,Customer.Name,Invoice.InvoiceDate,Invoice.DueDate,"
                          "Invoice.InvoiceTotal,Invoice.Paid,Invoice.Type,Invoice.Notes,Invoice.QBID,"
                          "Invoice.NeedsUpdated,Invoice.GJQBID FROM Invoice LEFT JOIN Tour ON Invoice.TourID = Tour.ID "
                          "LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID ");
}

QString invoiceOrder()
{
    return QStringLiteral(" ORDER BY ") + byName("Customer.Name") + ',' + byName("Tour.TourName") + ",Invoice.ID";
}

CellRows invoiceRows(const QString& sql, const db::Params& params)
{
    CellRows out;
    db::Query q(sql, params);
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        out.push_back({kFalse, textCell(r.value(2)), textCell(r.value(1)), textCell(r.value(0)), dateCell(r.value(3)),
                       dateCell(r.value(4)), numberCell(r.value(5)), numberCell(r.value(6)), textCell(r.value(7)),
                       textCell(r.value(8)), textCell(r.value(10)), textCell(r.value(9)), QString(),
                       textCell(r.value(11))});
    }
    return out;
}

} // namespace

QStringList invoiceListHeaders()
{
    return {"Transfer", "Customer", "Tour Name", "Invoice", "Invoice Date", "Due Date", "Total",
            "Paid", "Type", "Notes", "Needs Updated", "QB Ref Number", "Result", "QB GJ Ref Number"};
}

QStringList deleteListHeaders()
{
    return {"Transfer", "Invoice", "QB Ref Number", "QB GJ Ref Number", "Result"};
}

QStringList newPaymentListHeaders()
{
    return {"Transfer", "Customer", "Invoice", "Payment Date", "Amount", "Method", "Notes", "QB Ref Number",
            "Result", "ID"};
}

QStringList deletePaymentListHeaders()
{
    return {"Transfer", "Payment", "QB Ref Number", "Result"};
}

CellRows newInvoiceRows(const QDate& datedBefore)
{
    return invoiceRows(invoiceSelect()
                           + "WHERE (Invoice.QBID = '' OR Invoice.QBID IS NULL) AND Invoice.InvoiceDate IS NOT NULL "
                             "AND Invoice.InvoiceDate <= ?"
                           + invoiceOrder(),
                       {db::gConn().toDb(datedBefore)});
}

CellRows updateInvoiceRows()
{
    // A set mark is any text but the empty one: "> ''" says so and lets the index serve it.
    return invoiceRows(invoiceSelect()
                           + "WHERE Invoice.NeedsUpdated > '' AND NOT (Invoice.QBID = '' OR Invoice.QBID IS NULL) "
                             "AND Invoice.QBID <> 'Pre-Import'"
                           + invoiceOrder(),
                       {});
}

CellRows deleteInvoiceRows()
{
    CellRows out;
    db::Query q("SELECT InvoiceID, QBID, GJQBID FROM QBInvoicesToBeDeleted ORDER BY InvoiceID");
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        out.push_back({kFalse, textCell(r.value(0)), textCell(r.value(1)), textCell(r.value(2)), QString()});
    }
    return out;
}

CellRows newPaymentRows()
{
    CellRows out;
    db::Query q("SELECT InvoicePayments.ID AS PaymentID,Customer.Name,InvoicePayments.InvoiceID,"
                "InvoicePayments.PaymentDate,InvoicePayments.Amount,InvoicePayments.PaymentMethod,InvoicePayments.Note,"
                "InvoicePayments.QBID FROM InvoicePayments LEFT JOIN Invoice ON InvoicePayments.InvoiceID = Invoice.ID "
                "LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID "
                "WHERE (InvoicePayments.QBID = '' OR InvoicePayments.QBID IS NULL) AND InvoicePayments.Amount >= 0 "
                "ORDER BY "
                + byName("Customer.Name") + ",InvoicePayments.PaymentDate,InvoicePayments.ID");
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        out.push_back({kFalse, textCell(r.value(1)), textCell(r.value(2)), dateCell(r.value(3)), numberCell(r.value(4)),
                       textCell(r.value(5)), textCell(r.value(6)), textCell(r.value(7)), QString(),
                       textCell(r.value(0))});
    }
    return out;
}

CellRows deletePaymentRows()
{
    CellRows out;
    db::Query q("SELECT PaymentID, QBID FROM QBPaymentsToBeDeleted ORDER BY PaymentID");
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        out.push_back({kFalse, textCell(r.value(0)), textCell(r.value(1)), QString()});
    }
    return out;
}

} // namespace accounting_sync
