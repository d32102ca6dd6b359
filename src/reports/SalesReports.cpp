/*
 * Builds the statements of the sales-by-customer, sales-by-driver, sales-by-item and income
 * reports, runs each into a new layout, sets the layout's text objects and hands it to present.
 * The two tour-line reports share the contracted-status filter and the line-in-period filter as
 * text fragments. Their parameter lists must follow the order of the "?" marks: the three
 * statuses, then the customer or driver number, then the period bounds twice. The item and income
 * reports bind only from and to.
 */
#include "platform/Hourglass.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "platform/report/ReportData.h"
#include "reports/Layouts.h"
#include "reports/PeriodReports.h"
#include "reports/ReportFrame.h"

namespace reports {

using platform::report::ReportData;

namespace {
// Three placeholders, bound in order by statusParams to the three entries of contractedStatuses;
// changing the count of statuses means changing both.
const QString kContracted = " (Tour.Status IN (?, ?, ?))";
// A line counts when its own start or its own end lies in the period.
const QString kLineInPeriod = " AND ((TourItems.StartDate >= ? AND TourItems.StartDate <= ?)"
                              " OR (TourItems.EndDate >= ? AND TourItems.EndDate <= ?))";
// Left joins keep a line that has no bus, with a null BusName and BusType.
const QString kLineJoins = " FROM TourItems LEFT JOIN Tour ON TourItems.TourID = Tour.ID"
                           " LEFT JOIN Customer ON Tour.CustomerID = Customer.ID"
                           " LEFT JOIN Bus ON TourItems.BusID = Bus.ID";

// Every statement that opens its WHERE with kContracted starts its parameter list with these three
// values.
db::Params statusParams()
{
    const QStringList& s = contractedStatuses();
    return {s.at(0), s.at(1), s.at(2)};
}
} // namespace

// The list is built once, on the first call, and returned by reference.
const QStringList& contractedStatuses()
{
    // "Contract - Dispatched" is not counted.
    static const QStringList s{"Contract - Verbal", "Contract - Committed", "Contract - Signed"};
    return s;
}

// Parameters: the three statuses, the customer number, then from, to, from, to for kLineInPeriod.
QString salesByCustomerSql()
{
    return "SELECT Tour.ID AS TourID, Tour.Status, Tour.TourName, Tour.Notes, Bus.Name AS BusName, "
           "Bus.Type AS BusType, TourItems.*" +
           kLineJoins + " WHERE" + kContracted + " AND Tour.CustomerID = ?" + kLineInPeriod +
           " ORDER BY Tour.ID, TourItems.ID";
}

// Driver is joined twice, D1 for the driver and D2 for the additional driver, and the driver
// number is bound twice, so a line counts when the person holds either role.
QString salesByDriverSql()
{
    return "SELECT Customer.Name AS CustomerName, Tour.ID AS TourID, Tour.Status, Tour.TourName, Tour.Notes, "
           "Bus.Name AS BusName, Bus.Type AS BusType, TourItems.*, D1.Name AS DriverName, "
           "D2.Name AS AddDriverName" +
           kLineJoins +
           " LEFT JOIN Driver D1 ON TourItems.DriverID = D1.ID"
           " LEFT JOIN Driver D2 ON TourItems.AddDriverID = D2.ID"
           " WHERE" +
           kContracted + " AND (TourItems.DriverID = ? OR TourItems.AddDriverID = ?)" + kLineInPeriod +
           " ORDER BY " + nameNullsFirst("Customer.Name") + ", Tour.ID, TourItems.ID";
}

// The left join keeps an invoice with no lines as one row with null line columns; rows are ordered
// by account, date, bus name, tour name, invoice and line row.
QString salesByItemSql()
{
    return "SELECT Invoice.ID AS InvoiceID, Invoice.InvoiceDate, Invoice.InvoiceTotal, Invoice.Paid, "
           "InvoiceItems.Row, InvoiceItems.Description, InvoiceItems.PriceExt, InvoiceItems.Acct, "
           "Bus.Name AS BusName, Tour.ID AS TourID, Tour.TourName, Customer.Name AS CustomerName"
           " FROM Invoice LEFT JOIN InvoiceItems ON Invoice.ID = InvoiceItems.InvoiceID"
           " LEFT JOIN Tour ON Invoice.TourID = Tour.ID"
           " LEFT JOIN Customer ON Tour.CustomerID = Customer.ID"
           " LEFT JOIN Bus ON InvoiceItems.BusID = Bus.ID"
           " WHERE Invoice.InvoiceDate >= ? AND Invoice.InvoiceDate <= ?"
           " ORDER BY " +
           nullsFirst("InvoiceItems.Acct") + ", Invoice.InvoiceDate, " + nameNullsFirst("Bus.Name") + ", " +
           nameNullsFirst("Tour.TourName") + ", Invoice.ID, InvoiceItems.Row";
}

// One row per account, with the sum of its line amounts in from..to; two parameters.
QString incomeSql()
{
    // Accounts by name; invoices without lines and lines without an account are left out.
    return "SELECT InvoiceItems.Acct, SUM(InvoiceItems.PriceExt) AS AcctTotal"
           " FROM Invoice JOIN InvoiceItems ON Invoice.ID = InvoiceItems.InvoiceID"
           " WHERE InvoiceItems.Acct IS NOT NULL AND Invoice.InvoiceDate >= ? AND Invoice.InvoiceDate <= ?"
           " GROUP BY InvoiceItems.Acct ORDER BY InvoiceItems.Acct";
}

// recordNumber converts the customer text before any query runs, so a text that is not a number
// throws before anything is shown.
void ShowSalesByCustomerReport(const QString& customerId, const QString& customerName, const QDate& from,
                               const QDate& to)
{
    platform::Hourglass hourglass;
    const qint64 id = recordNumber(customerId);
    db::Params p = statusParams();
    // Appends to the three statuses, giving eight values: e.g. customer 42 and February gives
    // statuses, 42, Feb 1, Feb 28, Feb 1, Feb 28.
    p.insert(p.end(), {id, from, to, from, to});
    auto layout = std::make_shared<crptSalesByCustomerReport>();
    layout->setDataSource(ReportData::fromSql(salesByCustomerSql(), std::move(p)));
    layout->setText("txtReportFor", customerName);
    layout->setText("txtPeriod", periodText(from, to));
    present(layout, true);
}

void ShowSalesByDriverReport(const QString& driverId, const QString& driverName, const QDate& from,
                             const QDate& to)
{
    platform::Hourglass hourglass;
    const qint64 id = recordNumber(driverId);
    db::Params p = statusParams();
    // Nine values: the id goes twice, for DriverID and AddDriverID, before the four dates.
    p.insert(p.end(), {id, id, from, to, from, to});
    auto layout = std::make_shared<crptSalesByDriverReport>();
    layout->setDataSource(ReportData::fromSql(salesByDriverSql(), std::move(p)));
    layout->setText("txtReportFor", driverName);
    layout->setText("txtPeriod", periodText(from, to));
    present(layout, true);
}

// Uses the crptIncomeReport2 layout; the income report below uses crptIncomeReport with the same
// company header objects.
void ShowSalesByItemReport(const QDate& from, const QDate& to)
{
    platform::Hourglass hourglass;
    auto layout = std::make_shared<crptIncomeReport2>();
    layout->setDataSource(ReportData::fromSql(salesByItemSql(), {from, to}));
    setCompanyHeader(*layout, {"txtCompanyName", "txtCompanyAddress", "txtCompanyCityStateZip"}, 2);
    layout->setText("txtPeriod", periodText(from, to));
    present(layout, true);
}

void ShowIncomeReport(const QDate& from, const QDate& to)
{
    platform::Hourglass hourglass;
    auto layout = std::make_shared<crptIncomeReport>();
    layout->setDataSource(ReportData::fromSql(incomeSql(), {from, to}));
    setCompanyHeader(*layout, {"txtCompanyName", "txtCompanyAddress", "txtCompanyCityStateZip"}, 2);
    layout->setText("txtPeriod", periodText(from, to));
    present(layout, true);
}

} // namespace reports
