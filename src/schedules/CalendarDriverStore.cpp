/*
 * Builds the SQL for the driver and route calendars and loads the results into the row structs
 * that the placement code uses. It also loads, saves and deletes co-driver assignments.
 * loadDriverSchedule reads the statements of driverScheduleStatements by position, so their order
 * is fixed. Each statement carries its parameters in placeholder order.
 */
#include "schedules/CalendarDriverStore.h"

namespace schedules {

namespace {

// A subquery of the IDs of active drivers, used to keep lines, crews and co-driver spans to
// drivers who appear on the calendar.
const QString kActiveDriverIds = QStringLiteral("(SELECT ID FROM Driver WHERE Inactive = 0)");

// The text ends inside the WHERE clause with a trailing space. Callers append conditions that each
// begin with "AND". The CROSS JOIN with Tour.ID = TourItems.TourID in WHERE pairs each line only
// with its own tour.
const QString kDriverLines = QStringLiteral(
    "SELECT TourItems.DriverID, Tour.ID AS TourID, Customer.Name AS CustomerName, Tour.TourName, "
    "TourItems.StartDate, TourItems.EndDate, TourItems.TravelDaysIn, TourItems.TravelDaysOut, "
    "TourItems.ID AS ItemID, Tour.Status AS TourStatus "
    "FROM TourItems CROSS JOIN Tour LEFT JOIN Customer ON Tour.CustomerID = Customer.ID "
    "WHERE Tour.ID = TourItems.TourID ");
// The lines of the tours whose status passes `test` ("AND Tour.Status ... ? "
// with `status`) in the window, read as the bus calendar reads them (see CalendarStore).
Statement driverLines(const QString& test, const QString& status, const CalendarWindow& w)
{
    const Statement lines = windowTerms("TourItems", w);
    Statement s{kDriverLines + test + QStringLiteral("AND ") + lines.sql +
                    QStringLiteral("AND +TourItems.DriverID IN (SELECT ID FROM Driver WHERE Inactive = 0) "
                                   "ORDER BY TourItems.StartDate, TourItems.TourID, TourItems.ID"),
                {status}};
    // The window's parameters follow the status parameter because the window's conditions come
    // after the status test in the text.
    s.params.insert(s.params.end(), lines.params.begin(), lines.params.end());
    return s;
}

// Trims the text and parses it as an integer. Empty or non-numeric text gives nullopt.
std::optional<qint64> idOf(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QVariant idValue(const QString& text)
{
    const auto id = idOf(text);
    // Text that does not parse becomes a typed null LongLong, so the column is written as NULL.
    // For example, "" gives NULL and " 42 " gives 42.
    return id ? QVariant(*id) : QVariant(QMetaType(QMetaType::LongLong));
}

template <class F>
void eachRow(const Statement& s, F&& f)
{
    db::Statement q(s.sql);
    q.run(s.params);
    while (q.next())
        f(q.row());
}

} // namespace

Statement activeDriversStatement()
{
    // Null names sort first and ID breaks ties, so the driver rows come in a stable order.
    return {QStringLiteral("SELECT ID, Name FROM Driver WHERE Inactive = 0 ORDER BY ") +
                db::Connection::byName("Name") + QStringLiteral(" NULLS FIRST, ID"),
            {}};
}

// The four statements are, in order: contracts (every status but "Quote - Closed", so active
// quotes are included), quotes ("Quote - Active"), route legs per crew driver, and co-driver
// spans. The legs exclude both quote statuses.
std::vector<Statement> driverScheduleStatements(const CalendarWindow& w)
{
    std::vector<Statement> out;
    out.push_back(driverLines(QStringLiteral("AND Tour.Status <> ? "), QStringLiteral("Quote - Closed"), w));
    out.push_back(driverLines(QStringLiteral("AND Tour.Status = ? "), QStringLiteral("Quote - Active"), w));
    const Statement stops = windowTerms("TourRoute", w);
    // The legs of a bus go onto the row of every driver of that bus's lines on
    // the tour. A bus has many lines on a tour, so the legs meet the tour's
    // distinct crews (tour, bus, driver) rather than every line: each leg once
    // per driver, a tenth of the rows, and the same cells.
    out.push_back(
        {QStringLiteral(
             "WITH Legs AS (SELECT TourRoute.TourID, TourRoute.BusID, TourRoute.Row, TourRoute.StartDate, "
             "TourRoute.EndDate, TourRoute.CityState FROM TourRoute CROSS JOIN Tour "
             "WHERE Tour.ID = TourRoute.TourID AND Tour.Status <> ? AND Tour.Status <> ? "
             "AND ") + stops.sql + QStringLiteral("), "
             "Crews AS (SELECT DISTINCT TourItems.TourID, TourItems.BusID, TourItems.DriverID FROM TourItems "
             "WHERE TourItems.TourID IN (SELECT TourID FROM Legs) AND +TourItems.DriverID IN ") +
             kActiveDriverIds +
             QStringLiteral(") SELECT Crews.DriverID, Legs.StartDate, Legs.EndDate, Legs.CityState "
                            "FROM Legs CROSS JOIN Crews WHERE Crews.TourID = Legs.TourID AND Crews.BusID = Legs.BusID "
                            "ORDER BY Legs.StartDate, Legs.TourID, Legs.BusID, Legs.Row, Crews.DriverID"),
         {QStringLiteral("Quote - Closed"), QStringLiteral("Quote - Active")}});
    // The window parameters follow the two status values, matching their placeholders, which come
    // later in the Legs subquery.
    out.back().params.insert(out.back().params.end(), stops.params.begin(), stops.params.end());
    // Dates stored with a time of day still meet the window's last day.
    const Statement starts = startsBy(QStringLiteral("CoDriverData.StartDate"), w);
    // starts.sql is followed directly by the EndDate test, so its text must end with a
    // conjunction. Its parameters come first in the list.
    out.push_back({QStringLiteral("SELECT CoDriverData.ID, CoDriverData.DriverID, CoDriverData.StartDate, "
                                  "CoDriverData.EndDate, CoDriverData.Notes, Driver.Name AS CoDriverName, "
                                  "Customer.Name AS CustomerName, Tour.TourName FROM CoDriverData "
                                  "LEFT JOIN Driver ON CoDriverData.CoDriverID = Driver.ID "
                                  "LEFT JOIN Tour ON CoDriverData.TourID = Tour.ID "
                                  "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID WHERE ") +
                       starts.sql + QStringLiteral("CoDriverData.EndDate >= ? AND CoDriverData.DriverID IN ") +
                       kActiveDriverIds + QStringLiteral(" ORDER BY CoDriverData.StartDate, CoDriverData.ID"),
                   starts.params});
    // w.firstDay fills the `EndDate >= ?` placeholder, which comes after the startsBy
    // placeholders. A span ending on the first day still shows.
    out.back().params.push_back(w.firstDay);
    return out;
}

DriverScheduleRows loadDriverSchedule(const CalendarWindow& w)
{
    DriverScheduleRows rows;
    eachRow(activeDriversStatement(), [&](const db::Row& r) { rows.drivers.push_back({r.integer("ID"), r.text("Name")}); });
    // With no active drivers, the other four queries are not run and every list stays empty.
    if (rows.drivers.empty())
        return rows;
    const std::vector<Statement> s = driverScheduleStatements(w);
    // DriverID becomes each booking's row id, which placeDriverSchedule looks up among the driver
    // rows.
    const auto booking = [](const db::Row& r) { return bookingOf(r, "DriverID"); };
    eachRow(s[0], [&](const db::Row& r) { rows.contracts.push_back(booking(r)); });
    eachRow(s[1], [&](const db::Row& r) { rows.quotes.push_back(booking(r)); });
    eachRow(s[2], [&](const db::Row& r) {
        rows.legs.push_back({r.integer("DriverID"), r.date("StartDate"), r.date("EndDate"), r.text("CityState")});
    });
    eachRow(s[3], [&](const db::Row& r) {
        rows.spans.push_back({r.integer("ID"), r.integer("DriverID"), r.date("StartDate"), r.date("EndDate"),
                              r.text("CoDriverName"), r.text("Notes"), r.text("CustomerName"), r.text("TourName")});
    });
    return rows;
}

Statement routeBusesStatement()
{
    // Buses sort by type, then by name with nulls first, then by ID.
    return {QStringLiteral("SELECT ID, Name, Type FROM Bus WHERE Inactive = 0 ORDER BY ") +
                db::Connection::byName("Type") + QStringLiteral(" NULLS FIRST, ") + db::Connection::byName("Name") +
                QStringLiteral(" NULLS FIRST, ID"),
            {}};
}

RouteScheduleRows loadRouteSchedule(const CalendarWindow& w)
{
    RouteScheduleRows rows;
    eachRow(routeBusesStatement(), [&](const db::Row& r) {
        rows.buses.push_back({r.integer("ID"), r.text("Name"), r.text("Type"), QString()});
    });
    // With no active buses, the stops query is skipped.
    if (rows.buses.empty())
        return rows;
    eachRow(routeStopsStatement(w), [&](const db::Row& r) {
        rows.stops.push_back({r.integer("TourID"), r.integer("BusID"), int(r.integer("Row")), r.date("StartDate"),
                              r.date("EndDate"), r.text("CityState")});
    });
    return rows;
}

std::optional<CoDriverRecord> loadCoDriver(qint64 id)
{
    const auto r = db::selectFirst("SELECT * FROM CoDriverData WHERE ID = ?", {id});
    if (!r)
        return std::nullopt;
    CoDriverRecord c;
    c.id = r->integer("ID");
    // A null foreign key becomes an empty string. Saving the record again turns that empty string
    // back into NULL through idValue.
    c.driverId = r->isNull("DriverID") ? QString() : QString::number(r->integer("DriverID"));
    c.coDriverId = r->isNull("CoDriverID") ? QString() : QString::number(r->integer("CoDriverID"));
    c.tourId = r->isNull("TourID") ? QString() : QString::number(r->integer("TourID"));
    c.start = r->date("StartDate");
    c.end = r->date("EndDate");
    c.notes = r->text("Notes");
    return c;
}

qint64 saveCoDriver(const CoDriverRecord& c, const QString& user, const QDateTime& now)
{
    const db::Values values{{"DriverID", idValue(c.driverId)},
                            {"CoDriverID", idValue(c.coDriverId)},
                            {"TourID", idValue(c.tourId)},
                            {"StartDate", c.start},
                            {"EndDate", c.end},
                            {"Notes", c.notes},
                            {"EditedDate", now},
                            {"EditedBy", user}};
    // An id of 0 means a new record. The insert adds EnteredDate and EnteredBy ahead of the edit
    // stamps and returns the result of db::insert.
    if (c.id == 0) {
        db::Values all = values;
        all.insert(all.begin(), {{"EnteredDate", now}, {"EnteredBy", user}});
        return db::insert("CoDriverData", all);
    }
    // If the update touches no row, the record was deleted, and a db::Error naming its id is
    // thrown instead of an id being returned.
    if (db::update("CoDriverData", values, {{"ID", c.id}}) == 0)
        throw db::Error(QStringLiteral("0"),
                        QStringLiteral("The co-driver assignment %1 no longer exists; it was deleted meanwhile.")
                            .arg(c.id));
    return c.id;
}

void deleteCoDriver(qint64 id)
{
    db::execute("DELETE FROM CoDriverData WHERE ID = ?", {id});
}

} // namespace schedules
