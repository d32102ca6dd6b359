/*
 * Builds the SQL behind the tour and driver listings, and the show functions that run it, hand the
 * rows to the matching layouts and present them. Every query widens line dates by travel days
 * through the connection's addDays and treats a null day count as zero. Driver pay uses a shorter
 * end that also takes off the discounted days. In each SQL string the placeholder order must match
 * the order in which its show function pushes parameters.
 */
#include "platform/Hourglass.h"
#include "platform/db/Database.h"
#include "platform/report/ReportData.h"
#include "reports/Layouts.h"
#include "reports/PeriodReports.h"
#include "reports/ReportFrame.h"

namespace reports {

using platform::report::ReportData;

namespace {
const QStringList kFullHeader{"txtCompanyAddress", "txtCompanyCityStateZip", "txtCompanyPhone",
                              "txtCompanyFax",     "txtCompanyEmail",        "txtCompanyWebsite"};

// A line's first day with its travel days in, and its last with its travel days out.
QString lineStart()
{
    // A line starting on the 10th with 2 travel days in starts on the 8th; a null TravelDaysIn
    // leaves it on the 10th.
    return db::gConn().addDays("TourItems.StartDate", "-COALESCE(TourItems.TravelDaysIn, 0)");
}

QString lineEnd()
{
    return db::gConn().addDays("TourItems.EndDate", "COALESCE(TourItems.TravelDaysOut, 0)");
}

// The days a driver is paid for: the travel days out less the discounted days.
QString paidLineEnd()
{
    // An end on the 10th with 2 travel days out and 1 discounted day gives the 11th, where lineEnd
    // would give the 12th.
    return db::gConn().addDays(
        "TourItems.EndDate", "COALESCE(TourItems.TravelDaysOut, 0) - COALESCE(TourItems.DiscountedDays, 0)");
}

// These columns appear in both the SELECT and the GROUP BY of tourContactSql, so every column
// selected beside MIN and MAX is grouped.
const QString kTourColumns = "Tour.Address1, Tour.Address2, Tour.City, Tour.State, Tour.Zip, Tour.Contact1, "
                             "Tour.Phone1, Tour.Email1, Tour.Fax1, Tour.Contact2, Tour.Phone2, Tour.Email2, "
                             "Tour.Fax2, Tour.DateEntered, Tour.EnteredBy, Tour.DateEdited, Tour.EditedBy";

QString driverPayMember(bool additional, bool oneDriver)
{
    const QString driverColumn = additional ? "AddDriverID" : "DriverID";
    // The additional-driver columns are renamed DriverRate and DriverTotal, so both UNION members
    // yield the column names the layout reads.
    const QString rate =
        additional ? "TourItems.AddDriverRate AS DriverRate, TourItems.AddDriverTotal AS DriverTotal"
                   : "TourItems.DriverRate, TourItems.DriverTotal";
    // Keeps lines that have that driver set with its contract flag at 1 and whose tour status is
    // one of three bound values. A line without a tour fails the IN test. For one driver, a fourth
    // placeholder binds the id.
    return QStringLiteral("SELECT '%1' AS DriverType, Driver.Name AS DriverName, Driver.ID AS DriverID, ")
               .arg(additional ? "Additional Driver" : "Primary Driver") +
           rate +
           ", TourItems.ID AS TourItemsID, Tour.ID AS TourID, Tour.Status, Tour.TourName, Bus.Name AS "
           "BusName, "
           "Bus.Type AS BusType, Customer.Name AS CustomerName, TourItems.MiscDesc, TourItems.MiscTotal, "
           "TourItems.MiscContract, " +
           lineStart() + " AS StartDate, " + paidLineEnd() +
           " AS EndDate"
           " FROM TourItems LEFT JOIN Tour ON TourItems.TourID = Tour.ID"
           " LEFT JOIN Customer ON Tour.CustomerID = Customer.ID"
           " LEFT JOIN Bus ON TourItems.BusID = Bus.ID"
           " LEFT JOIN Driver ON TourItems." +
           driverColumn + " = Driver.ID WHERE TourItems." + driverColumn + " IS NOT NULL AND TourItems." +
           (additional ? "AddDriverContract" : "DriverContract") + " = 1 AND Tour.Status IN (?, ?, ?)" +
           (oneDriver ? " AND TourItems." + driverColumn + " = ?" : QString());
}
} // namespace

QString tourContactSql()
{
    // The LEFT JOIN keeps tours that have no lines, and their StartDate and EndDate come out null.
    return "SELECT Customer.Name AS CustomerName, Tour.ID AS TourID, Tour.TourName, Tour.Status, " +
           kTourColumns + ", MIN(" + lineStart() + ") AS StartDate, MAX(" + lineEnd() +
           ") AS EndDate"
           " FROM Tour LEFT JOIN TourItems ON Tour.ID = TourItems.TourID"
           " LEFT JOIN Customer ON Tour.CustomerID = Customer.ID"
           " GROUP BY Customer.Name, Tour.ID, Tour.TourName, Tour.Status, " +
           kTourColumns + " ORDER BY " + nameNullsFirst("Customer.Name") + ", " + nameNullsFirst("Tour.TourName") +
           ", Tour.ID";
}

QString tourReportSql()
{
    // Binds status, from and to in that order. It keeps tours whose whole widened span lies in the
    // range. A tour without lines has null dates in Dates and drops out. A null mileage reads as
    // 0.
    return "SELECT Tour.ID AS TourID, Customer.Name AS CustomerName, Tour.Notes AS TourNotes, Tour.Contact1, "
           "Tour.Phone1, Tour.Email1, Tour.DateEntered, Tour.EnteredBy, Tour.DateEdited, Tour.EditedBy, "
           "Tour.Status, TourItems.ID AS TourItemID, Bus.Name AS BusName, " +
           lineStart() + " AS StartDate, " + lineEnd() +
           " AS EndDate, TourItems.BusTotal, TourItems.IncludedInContract, Dates.MinStartDate, "
           "Dates.MaxEndDate, TourItems.BilledDays, COALESCE(TourItems.TotalMileage, 0) AS TotalMileage"
           " FROM Tour LEFT JOIN TourItems ON Tour.ID = TourItems.TourID"
           " LEFT JOIN Customer ON Tour.CustomerID = Customer.ID"
           " LEFT JOIN Bus ON TourItems.BusID = Bus.ID"
           " LEFT JOIN (SELECT TourItems.TourID, MIN(" +
           lineStart() + ") AS MinStartDate, MAX(" + lineEnd() +
           ") AS MaxEndDate FROM TourItems GROUP BY TourItems.TourID) Dates ON Tour.ID = Dates.TourID"
           " WHERE Tour.Status = ? AND Dates.MinStartDate >= ? AND Dates.MaxEndDate <= ?"
           " ORDER BY Dates.MinStartDate, " +
           nameNullsFirst("Customer.Name") + ", Tour.ID, TourItems.ID";
}

QString driverPaySql(bool oneDriver)
{
    // UNION drops rows repeated exactly. Ordering by driver name and then DriverID keeps each
    // driver's rows together for the layout's driver group.
    return "SELECT * FROM (" + driverPayMember(false, oneDriver) + " UNION " +
           driverPayMember(true, oneDriver) + ") Pay ORDER BY " + nameNullsFirst("DriverName") + ", " +
           nullsFirst("DriverID") + ", " + nameNullsFirst("CustomerName") + ", TourID, TourItemsID";
}

QString driverListingSql()
{
    return "SELECT * FROM Driver ORDER BY " + nameNullsFirst("Name") + ", ID";
}

void ShowTourContactReport()
{
    auto layout = std::make_shared<crptTourReportExport>();
    layout->setDataSource(ReportData::fromSql(tourContactSql()));
    setCompanyHeader(*layout, kFullHeader);
    present(layout, true);
}

void ShowTourReport(const QString& status, const QDate& from, const QDate& to)
{
    auto layout = std::make_shared<crptTourReport>();
    layout->setDataSource(ReportData::fromSql(tourReportSql(), {status, from, to}));
    setCompanyHeader(*layout, kFullHeader);
    layout->setText("txtTourStatus", status);
    present(layout, true);
}

void ShowDriverPayReport(const QString& driverId, const QString& driverName, const QDate& from,
                         const QDate& to)
{
    Q_UNUSED(driverName);
    platform::Hourglass hourglass;
    qint64 id = 0;
    // A negative result means one driver was picked, and its id is written to id.
    const bool one = recordChoice(driverId, {kAllDrivers}, &id) < 0;
    db::Params p;
    // Each UNION member takes the statuses and then, for one driver, the id, so the set is pushed
    // twice. With three statuses that makes 8 values for one driver and 6 for all drivers.
    for (int member = 0; member < 2; ++member) {
        for (const QString& s : contractedStatuses())
            p.push_back(s);
        if (one)
            p.push_back(id);
    }
    // Every contract-paid line is handed over with the period; the layout keeps the period's days.
    const ReportData rows = ReportData::fromSql(driverPaySql(one), std::move(p));
    auto layout = std::make_shared<crptDriverPayReport>();
    // The period reaches the layout as the constant ReportStart and ReportEnd columns that its
    // page header formula reads.
    layout->setDataSource(
        withConstants(rows, rows.column("StartDate"), {"ReportStart", "ReportEnd"}, {from, to}));
    setCompanyHeader(*layout, {"txtCompanyName"});
    present(layout, true);
}

void ShowDriverListingReport()
{
    auto layout = std::make_shared<crptDriverListingReport>();
    layout->setDataSource(ReportData::fromSql(driverListingSql()));
    setCompanyHeader(*layout, kFullHeader);
    present(layout, true);
}

} // namespace reports
