/*
 * Runs the utilization query for one bus choice and period, adds the period as constant columns,
 * and binds the rows to the detail or the summary layout before presenting it. recordChoice
 * decides the extra filter: a type catch-all adds a Bus.Type test, and a single bus adds a Bus.ID
 * test. utilizationSql and the parameter list must add their placeholders and values in the same
 * order.
 */
#include "platform/db/Database.h"
#include "platform/report/ReportData.h"
#include "reports/Layouts.h"
#include "reports/PeriodReports.h"
#include "reports/ReportFrame.h"

namespace reports {

using platform::report::ReportData;

namespace {
// kBusChoices and kChoiceTypes are parallel lists: the index of a catch-all picks its type. Index
// 0 has no type and adds no filter.
const QStringList kBusChoices{kAllBusesAndTrailers, kAllBuses, kAllTrailers, kAllSubLeaseBuses};
// The bus type each catch-all selects ("" for every type).
const QStringList kChoiceTypes{QString(), "Bus", "Trailer", "Sub-Lease Bus"};

std::shared_ptr<ReportLayout> utilization(const QString& busChoice, const QDate& from, const QDate& to,
                                          bool summary)
{
    qint64 busId = 0;
    // By the branches below, a positive choice selects a bus type and a negative one a single bus,
    // whose ID comes back in busId. Zero adds no filter.
    const int choice = recordChoice(busChoice, kBusChoices, &busId);
    // These two values fill the status exclusion placeholders, which come first in the SQL. The
    // type or bus ID pushed next fills the third placeholder, and only when utilizationSql added
    // it.
    db::Params p{"Quote - Closed", "Quote - Active"};
    if (choice > 0)
        p.push_back(kChoiceTypes.at(choice));
    else if (choice < 0)
        p.push_back(busId);
    const ReportData rows = ReportData::fromSql(utilizationSql(choice, summary), std::move(p));
    // Every line is handed over with the period; the layout counts the days inside it.
    ReportData data = withConstants(rows, rows.column("Notes") + 1, {"TotalDays", "ReportStart", "ReportEnd"},
                                    {utilizationTotalDays(from, to), from, to});
    std::shared_ptr<ReportLayout> layout;
    if (summary)
        layout = std::make_shared<crptBusTrailerUtilizationSummaryReport>();
    else
        layout = std::make_shared<crptBusTrailerUtilizationReport>();
    layout->setDataSource(std::move(data));
    // The company text objects filled here are the ones each layout's page header placed: the
    // summary has a three-object block and the detail only the company name.
    if (summary)
        setCompanyHeader(*layout, {"txtCompanyName", "txtCompanyAddress", "txtCompanyCityStateZip"}, 2);
    else
        setCompanyHeader(*layout, {"txtCompanyName"});
    return layout;
}
} // namespace

// Counts both ends of the period. For a 31-day month, daysTo gives 30 and the result is 31. A
// single day gives 1. A `to` earlier than `from` gives zero or less, and the percentages then stay
// empty.
int utilizationTotalDays(const QDate& from, const QDate& to)
{
    return static_cast<int>(from.daysTo(to)) + 1;
}

// StartDate is moved earlier by the travel days in. EndDate is moved later by the travel days out
// less the discounted days, and COALESCE treats each missing count as 0. The LEFT JOINs keep buses
// that have no lines, and the `Tour.Status IS NULL` branch keeps those rows past the status test.
QString utilizationSql(int choice, bool summary)
{
    const db::Connection& c = db::gConn();
    QString sql = "SELECT Bus.ID, Bus.Name, Bus.Type, Bus.Model, Bus.VIN, Bus.Tag, Bus.State, Owner.Name AS "
                  "Owner, Bus.Bunks, "
                  "Bus.Lease, Bus.CommAmount, Bus.CommPercent, Bus.Notes, Tour.ID AS TourID, Customer.Name "
                  "AS CustomerName, "
                  "Tour.TourName, TourItems.ID AS ItemID, Tour.Status AS TourStatus, " +
                  c.addDays("TourItems.StartDate", "-COALESCE(TourItems.TravelDaysIn, 0)") +
                  " AS StartDate, " +
                  c.addDays("TourItems.EndDate",
                            "COALESCE(TourItems.TravelDaysOut, 0) - COALESCE(TourItems.DiscountedDays, 0)") +
                  " AS EndDate, TourItems.BusRate, TourItems.BusRateType, TourItems.Commission, "
                  "TourItems.CommissionPerMonth"
                  " FROM Bus LEFT JOIN Owner ON Bus.OwnerID = Owner.ID"
                  " LEFT JOIN TourItems ON Bus.ID = TourItems.BusID"
                  " LEFT JOIN Tour ON TourItems.TourID = Tour.ID"
                  " LEFT JOIN Customer ON Tour.CustomerID = Customer.ID"
                  " WHERE ((Tour.Status <> ? AND Tour.Status <> ?) OR Tour.Status IS NULL)";
    if (choice > 0)
        sql += " AND Bus.Type = ?";
    else if (choice < 0)
        sql += " AND Bus.ID = ?";
    sql += " AND Bus.InActive = 0 ORDER BY ";
    // The summary sorts by owner first so that each owner's buses are contiguous for its owner
    // group. Bus.ID after the name keeps same-named buses from interleaving.
    if (summary)
        sql += nameNullsFirst("Owner.Name") + ", ";
    return sql + nameNullsFirst("Bus.Name") + ", Bus.ID, " + nameNullsFirst("Customer.Name") + ", " +
           nameNullsFirst("Tour.TourName") + ", Tour.ID, TourItems.ID";
}

void ShowUtilizationSummaryReport(const QString& busChoice, const QDate& from, const QDate& to, bool preview)
{
    present(utilization(busChoice, from, to, true), preview);
}

void ShowUtilizationReport(const QString& busChoice, const QDate& from, const QDate& to, bool preview)
{
    present(utilization(busChoice, from, to, false), preview);
}

} // namespace reports
