// The period reports: customer statements and sales by item over a year,
// each beside the raw selects that give their rows.
#include "Bench.h"

#include "platform/db/Database.h"
#include "reports/PeriodReports.h"
#include "reports/ReportFrame.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The reported period is calendar 2025. Queries use >= kFrom and <= kTo, so invoices dated 31
// December are included.
const QDate kFrom(2025, 1, 1);
const QDate kTo(2025, 12, 31);

// Running total of the lengths of every value readAll reads.
qsizetype g_sink = 0;

// Reads through a forward-only QSqlQuery on the connection's own database instead of db::select.
// Each parameter goes through toDb and is bound positionally, in list order.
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
    // All inserts share one transaction, committed at the end.
    db::Transaction t;
    // One customer per 25 invoices of a year, never fewer than one: perYear 1000 gives 40
    // customers, and perYear 10 gives 1.
    const int customers = qMax(1, perYear / 25);
    db::Statement customer("INSERT INTO Customer (Name) VALUES (?)");
    for (int c = 0; c < customers; ++c)
        customer.run({QStringLiteral("Act %1").arg(c)});
    db::Statement bus("INSERT INTO Bus (Name, Type, OwnerID) VALUES (?, 'Bus', 1)");
    for (int b = 0; b < 40; ++b)
        bus.run({QStringLiteral("Coach %1").arg(b)});
    db::Statement tour("INSERT INTO Tour (CustomerID, TourName, Status, Address1, City, State, Zip) "
                       "VALUES (?, ?, 'Contract - Signed', '1 Stage Rd', 'Austin', 'TX', '78701')");
    // CustomerID c + 1 assumes the customers just inserted have ids 1 to `customers`. Each tour
    // therefore gets the same id as its customer.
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
    // Invoice i falls on day i*730/(2*perYear) from 2024-01-01, using integer division. With
    // perYear 1000, i=1002 gives day 365 (2024-12-31), and i=1003 gives day 366 (2025-01-01,
    // because 2024 has 366 days). About the first half therefore feeds the opening balances.
    for (int i = 0; i < 2 * perYear; ++i) {
        // c cycles through 1..customers and serves as both TourID and CustomerID, matching the
        // one-tour-per-customer ids above.
        const int c = i % customers + 1;
        const QDate date = kFrom.addYears(-1).addDays(i * 730 / (2 * perYear));
        // The total of 1500 equals the three lines of 500 below. The due date is 15 days after the
        // invoice date.
        invoice.run({c, c, date, date.addDays(15), 1500.0});
        const qint64 id = invoice.scalar().toLongLong();
        for (int r = 0; r < 3; ++r)
            item.run({id, r + 1, c, QStringLiteral("Line %1").arg(r), 500.0, i % 40 + 1, accounts.at(r)});
        // Each payment of 1000 falls ten days after its invoice, leaving 500 owed per invoice. The
        // note is the invoice's index.
        payment.run({id, date.addDays(10), 1000.0, QString::number(i)});
    }
    t.commit();
}

// Replaces the presenter with one that drops the layout, so the measured calls build their reports
// without showing them.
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
        // The two opening-balance sums cover invoices and payments dated before the period. The
        // two selects after them list the period's invoices and payments.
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
        // The payment rows use an inner JOIN to Invoice, so payments without an invoice are not
        // listed.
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
    // All customers over kFrom..kTo.
    run.measure([] { reports::ShowCustomerStatements(reports::kAllCustomers, kFrom, kTo, false); });
}

ZV_BENCH_SCENARIO("sales by item: a year", 2.0, 1000, 10000)
{
    makeInvoices(run.size());
    discardReports();
    // The report's own statement, bound with the period's start and end in that order.
    run.raw([] { readAll(reports::salesByItemSql(), {kFrom, kTo}); });
    run.measure([] { reports::ShowSalesByItemReport(kFrom, kTo); });
}

namespace {
// Each bus with an owner: a year of two-week daily lines on daily invoices,
// each with its tour line, a monthly invoice every quarter, and expenses.
void makeFleetYear(int buses)
{
    // Creates one owner per five buses (at least one) and bus b belongs to owner b % owners + 1.
    // Each bus gets 26 two-week periods from 2025-01-01: p=25 starts on day 350 (17 December) and
    // ends 13 days later.
    db::Transaction t;
    db::Statement owner("INSERT INTO Owner (Name) VALUES (?)");
    for (int o = 0; o < qMax(1, buses / 5); ++o)
        owner.run({QStringLiteral("Owner %1").arg(o)});
    db::Statement bus("INSERT INTO Bus (Name, Type, OwnerID) VALUES (?, 'Bus', ?) RETURNING ID");
    db::Statement tour("INSERT INTO Tour (CustomerID, TourName, Status) VALUES (1, ?, 'Contract - Signed') "
                       "RETURNING ID");
    db::Statement tourLine(
        "INSERT INTO TourItems (TourID, ID, BusID, StartDate, EndDate, BusRate, BusRateType) "
        "VALUES (?, 1, ?, ?, ?, ?, 'Per Day')");
    db::Statement invoice("INSERT INTO Invoice (TourID, CustomerID, InvoiceDate, InvoiceTotal, Type) "
                          "VALUES (?, 1, ?, ?, ?) RETURNING ID");
    db::Statement item(
        "INSERT INTO InvoiceItems (InvoiceID, Row, TourID, Description, Rate, PriceExt, BusID, "
        "Acct, StartDate, EndDate) VALUES (?, 1, ?, 'Bus', ?, ?, ?, 'Bus', ?, ?)");
    db::Statement expense("INSERT INTO BusExpense (BusID, ExpenseDate, Amount, Billable, Description) "
                          "VALUES (?, ?, 120, ?, 'Tyres')");
    // Tours and invoices use CustomerID 1, which assumes this is the only customer and has id 1.
    db::execute("INSERT INTO Customer (Name) VALUES ('Act')");
    for (int b = 0; b < buses; ++b) {
        bus.run({QStringLiteral("Coach %1").arg(b), b % qMax(1, buses / 5) + 1});
        const qint64 busId = bus.scalar().toLongLong();
        for (int p = 0; p < 26; ++p) {
            const QDate start = kFrom.addDays(p * 14), end = start.addDays(13);
            // With p % 6 == 5, periods 5, 11, 17 and 23 are monthly, so four per bus.
            const bool monthly = p % 6 == 5;
            // The rate cycles 900, 950, 1000. The invoice total and the line's PriceExt are both
            // rate × 14.
            const double rate = 900 + (p % 3) * 50;
            tour.run({QStringLiteral("Tour %1-%2").arg(b).arg(p)});
            const qint64 tourId = tour.scalar().toLongLong();
            tourLine.run({tourId, busId, start, end, rate});
            invoice.run({tourId, start, rate * 14, monthly ? "Monthly" : "Daily"});
            const qint64 inv = invoice.scalar().toLongLong();
            item.run({inv, tourId, rate, rate * 14, busId, start, end});
            // A 120 expense three days into each period, billable on odd periods.
            expense.run({busId, start.addDays(3), p % 2});
        }
    }
    t.commit();
}
} // namespace

ZV_BENCH_SCENARIO("owner income and expense: all owners over a year", 3.0, 10, 50)
{
    makeFleetYear(run.size());
    discardReports();
    run.raw([] {
        // Binding kTo then kFrom turns the last two placeholders into an overlap test: a line
        // counts if it starts by the end of the period and ends on or after its start.
        readAll(
            "SELECT InvoiceItems.*, Invoice.ID, Invoice.InvoiceDate, Invoice.Subtotal, Invoice.Tax, "
            "Invoice.InvoiceTotal, Invoice.Paid, Invoice.Type, TourItems.ID, TourItems.BusRate, "
            "TourItems.BusRateType, TourItems.Commission, TourItems.CommissionPerMonth FROM InvoiceItems "
            "LEFT JOIN Invoice ON InvoiceItems.InvoiceID = Invoice.ID LEFT JOIN Tour ON Invoice.TourID = "
            "Tour.ID LEFT JOIN TourItems ON Tour.ID = TourItems.TourID AND TourItems.BusID = "
            "InvoiceItems.BusID "
            "WHERE InvoiceItems.Acct IN ('Bus', 'Sub-Lease Bus', 'Trailer') AND InvoiceItems.StartDate <= ? "
            "AND InvoiceItems.EndDate >= ?",
            {kTo, kFrom});
    });
    run.measure([] {
        reports::ShowOwnerIncomeExpenseReport(reports::kAllOwners, reports::kAllBusesAndTrailers, kFrom, kTo,
                                              true);
    });
}
