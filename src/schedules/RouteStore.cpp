/*
 * Reads and replaces the TourRoute rows behind the route editor. tourBuses fills the bus pick list
 * from two queries, and loadRoute turns each stored row into the ten cell texts of a grid line
 * plus the two total texts. saveRoute and copyRouteToAll share addRows, which turns every stop
 * into one parameter row laid out in the order of kColumns, so that list and the row's field order
 * must change together. Both writers build all rows first, then delete and insert inside one
 * db::Transaction that is committed only after the insert.
 */
#include "schedules/RouteStore.h"

#include "core/Lookups.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

namespace schedules::store {

namespace {

// Fourteen column names, matched one for one and in order with the fourteen values addRows pushes;
// Running is stored in CumHours.
const QStringList kColumns = {"TourID",         "BusID",    "Row",          "CityState",  "StartDate",
                              "EndDate",        "MileageBetween", "Hours", "CumHours",   "TotalMileage",
                              "TotalHours",     "Notes",    "EnteredBy",    "EnteredDate"};

// A NULL number gives an empty text, so the grid cell stays blank instead of showing 0; any other
// value goes through platform::NumText.
QString numberText(const db::Row& r, const char* column)
{
    return r.isNull(column) ? QString() : platform::NumText(r.number(column));
}

// Appends one row per stop, in the stops' order. The route's two totals, the user and the time
// repeat on every row, so each stored row carries the whole route's totals.
void addRows(std::vector<db::Params>& rows, qint64 tourId, qint64 busId, const RouteValues& route,
             const QString& user, const QDateTime& when)
{
    for (const StopValues& s : route.stops)
        rows.push_back({tourId, busId, s.row, s.cityState, s.startDate, s.endDate, s.miles, s.hours, s.running,
                        route.totalMileage, route.totalHours, s.notes, user, when});
}

} // namespace

// A tour text that idFromText cannot read gives an empty list without querying. The first query
// adds one entry per tour line, ordered by line, so a bus on two lines appears twice.
std::vector<core::PickEntry> tourBuses(const QString& tourId)
{
    std::vector<core::PickEntry> out;
    const auto tour = core::idFromText(tourId);
    if (!tour)
        return out;
    for (const db::Row& r : db::select("SELECT Bus.Name AS BusName, Bus.ID AS BusID FROM Bus "
                                       "INNER JOIN TourItems ON Bus.ID = TourItems.BusID "
                                       "WHERE TourItems.TourID = ? ORDER BY TourItems.ID",
                                       {*tour}))
        out.push_back({r.text("BusName"), r.text("BusID")});
    // `BusID IS NOT NULL` matters: in SQL, NOT IN against a list holding a NULL matches no row, so
    // one bus-less line would otherwise hide every removed bus. Ties on name fall back to ID for a
    // stable order.
    for (const db::Row& r :
         db::select("SELECT Name AS BusName, ID AS BusID FROM Bus "
                    "WHERE ID IN (SELECT BusID FROM TourRoute WHERE TourID = ?) "
                    "AND ID NOT IN (SELECT BusID FROM TourItems WHERE TourID = ? AND BusID IS NOT NULL) "
                    "ORDER BY " + db::Connection::byName("Name") + ", ID",
                    {*tour, *tour}))
        out.push_back({"REMOVED -- " + r.text("BusName"), r.text("BusID")});
    return out;
}

// Either id text that does not parse gives an empty route with empty totals. Rows come ordered by
// Row, and each becomes the cells in RouteColumn order, with dates shortened by
// platform::ShortDate.
StoredRoute loadRoute(const QString& busId, const QString& tourId)
{
    StoredRoute out;
    const auto bus = core::idFromText(busId);
    const auto tour = core::idFromText(tourId);
    if (!bus || !tour)
        return out;
    for (const db::Row& r : db::select("SELECT * FROM TourRoute WHERE BusID = ? AND TourID = ? ORDER BY Row",
                                       {*bus, *tour})) {
        out.lines.push_back({r.text("TourID"), r.text("BusID"), r.text("Row"), r.text("CityState"),
                             platform::ShortDate(r.date("StartDate")), platform::ShortDate(r.date("EndDate")),
                             numberText(r, "MileageBetween"), numberText(r, "Hours"), numberText(r, "CumHours"),
                             r.text("Notes")});
        // Both totals are overwritten on every row, so the last row, the one with the highest Row,
        // decides them; with no rows they stay empty.
        out.totalMileage = r.isNull("TotalMileage") ? QString() : r.text("TotalMileage");
        out.totalHours = r.isNull("TotalHours") ? QString() : r.text("TotalHours");
    }
    return out;
}

// The delete removes every stored stop of this tour and bus, including stops no longer in the
// route, before the new batch goes in.
void saveRoute(qint64 tourId, qint64 busId, const RouteValues& route, const QString& user, const QDateTime& when)
{
    std::vector<db::Params> rows;
    addRows(rows, tourId, busId, route, user, when);
    db::Transaction t("TourRoute");
    db::execute("DELETE FROM TourRoute WHERE BusID = ? AND TourID = ?", {busId, tourId});
    db::insertRows("TourRoute", kColumns, rows);
    t.commit();
}

// The delete covers the whole tour, so a bus with a route that is not listed in busIds loses it.
// Every id in busIds gets the full set of stops; an id listed twice gets them twice.
void copyRouteToAll(qint64 tourId, const std::vector<qint64>& busIds, const RouteValues& route,
                    const QString& user, const QDateTime& when)
{
    std::vector<db::Params> rows;
    for (qint64 bus : busIds)
        addRows(rows, tourId, bus, route, user, when);
    db::Transaction t("TourRoute");
    db::execute("DELETE FROM TourRoute WHERE TourID = ?", {tourId});
    db::insertRows("TourRoute", kColumns, rows);
    t.commit();
}

} // namespace schedules::store
