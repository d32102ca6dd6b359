// The period reports: customer statements and sales by item over a year,
// each beside the raw selects that give their rows.
#include "Bench.h"

#include "platform/db/Database.h"
#include "reports/PeriodReports.h"
#include "reports/ReportFrame.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QDate kFrom(2025, 1, 1);
const QDate kTo(2025, 12, 31);

qsizetype g_sink = 0;

void readAll(const QString& sql, const db::Params& params = {})
{
    QSqlQuery q(db::gConn().database());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& p : params)
        q.addBindValue(db::gConn().toDb(p));
    q.exec();
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            g_sink += q.value(i).toString().size();
}

// Two years of invoices (the one before the period gives the opening
// balances), each with three lines and a payment; a customer per 25 invoices.
void makeInvoices(int perYear)
{
    db::Transaction t;
    const int customers = qMax(1, perYear / 25);
    db::Statement customer("INSERT INTO Customer (Name) VALUES (?)");
    for (int c = 0; c < customers; ++c)
        customer.run({QStringLiteral("Act %1").arg(c)});
    db::Statement bus("INSERT INTO Bus (Name, Type, OwnerID) VALUES (?, 'Bus', 1)");
    for (int b = 0; b < 40; ++b)
        bus.run({QStringLiteral("Coach %1").arg(b)});
    db::Statement tour("INSERT INTO Tour (CustomerID, TourName, Status, Address1, City, State, Zip) "
                       "VALUES (?, ?, 'Contract - Signed', '1 Stage Rd', 'Austin', 'TX', '78701')");
    for (int c = 0; c < customers; ++c)
        tour.run({c + 1, QStringLiteral("Tour %1").arg(c)});
    db::Statement invoice(
        "INSERT INTO Invoice (TourID, CustomerID, InvoiceDate, DueDate, InvoiceTotal, Type) "
        "VALUES (?, ?, ?, ?, ?, 'Daily') RETURNING ID");
    db::Statement item(
        "INSERT INTO InvoiceItems (InvoiceID, Row, TourID, Description, PriceExt, BusID, Acct) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    db::Statement payment("INSERT INTO InvoicePayments (InvoiceID, PaymentDate, Amount, PaymentMethod, Note) "
                          "VALUES (?, ?, ?, 'Check', ?)");
    const QStringList accounts{"Bus", "Fuel", "Driver"};
    for (int i = 0; i < 2 * perYear; ++i) {
        const int c = i % customers + 1;
        const QDate date = kFrom.addYears(-1).addDays(i * 730 / (2 * perYear));
        invoice.run({c, c, date, date.addDays(15), 1500.0});
        const qint64 id = invoice.scalar().toLongLong();
        for (int r = 0; r < 3; ++r)
            item.run({id, r + 1, c, QStringLiteral("Line %1").arg(r), 500.0, i % 40 + 1, accounts.at(r)});
        payment.run({id, date.addDays(10), 1000.0, QString::number(i)});
    }
    t.commit();
}

void discardReports()
{
    reports::setPresenter([](std::shared_ptr<reports::ReportLayout>, bool, int) {});
}

} // namespace

ZV_BENCH_SCENARIO("customer statements: all customers over a year", 3.0, 1000, 10000)
{
    makeInvoices(run.size());
    discardReports();
    run.raw([] {
        readAll("SELECT Customer.Name, SUM(Invoice.InvoiceTotal) FROM Invoice LEFT JOIN Customer ON "
                "Invoice.CustomerID = Customer.ID WHERE Invoice.InvoiceDate < ? GROUP BY Customer.Name",
                {kFrom});
        readAll(
            "SELECT Customer.Name, SUM(InvoicePayments.Amount) FROM InvoicePayments LEFT JOIN Invoice ON "
            "InvoicePayments.InvoiceID = Invoice.ID LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID "
            "WHERE InvoicePayments.PaymentDate < ? GROUP BY Customer.Name",
            {kFrom});
        readAll("SELECT Customer.Name, Tour.Address1, Tour.City, Tour.State, Tour.Zip, Tour.Phone1, "
                "Tour.Contact1, "
                "Invoice.ID, Tour.TourName, Invoice.InvoiceDate, Invoice.DueDate, Invoice.InvoiceTotal FROM "
                "Invoice "
                "LEFT JOIN Tour ON Invoice.TourID = Tour.ID LEFT JOIN Customer ON Invoice.CustomerID = "
                "Customer.ID "
                "WHERE Invoice.InvoiceDate >= ? AND Invoice.InvoiceDate <= ? ORDER BY Customer.Name, "
                "Invoice.InvoiceDate, Invoice.ID",
                {kFrom, kTo});
        readAll("SELECT Customer.Name, Tour.Address1, Tour.City, Tour.State, Tour.Zip, Tour.Phone1, "
                "Tour.Contact1, "
                "InvoicePayments.PaymentDate, InvoicePayments.PaymentMethod, InvoicePayments.Note, "
                "InvoicePayments.InvoiceID, InvoicePayments.Amount FROM InvoicePayments JOIN Invoice ON "
                "Invoice.ID "
                "= InvoicePayments.InvoiceID LEFT JOIN Customer ON Invoice.CustomerID = Customer.ID LEFT "
                "JOIN Tour "
                "ON Invoice.TourID = Tour.ID WHERE InvoicePayments.PaymentDate >= ? AND "
                "InvoicePayments.PaymentDate "
                "<= ?",
                {kFrom, kTo});
    });
    run.measure([] { reports::ShowCustomerStatements(reports::kAllCustomers, kFrom, kTo, false); });
}

ZV_BENCH_SCENARIO("sales by item: a year", 2.0, 1000, 10000)
{
    makeInvoices(run.size());
    discardReports();
    run.raw([] { readAll(reports::salesByItemSql(), {kFrom, kTo}); });
    run.measure([] { reports::ShowSalesByItemReport(kFrom, kTo); });
}
