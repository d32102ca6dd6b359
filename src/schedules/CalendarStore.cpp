#include "schedules/CalendarStore.h"

#include "platform/db/DaySpan.h"

namespace schedules {

namespace {

const QString kQuoteClosed = QStringLiteral("Quote - Closed");
const QString kQuoteActive = QStringLiteral("Quote - Active");

const QString kLineColumns = QStringLiteral(
    "SELECT TourItems.BusID, Tour.ID AS TourID, Customer.Name AS CustomerName, Tour.TourName, "
    "TourItems.StartDate, TourItems.EndDate, TourItems.TravelDaysIn, TourItems.TravelDaysOut, "
    "TourItems.ID AS ItemID, Tour.Status AS TourStatus "
    "FROM TourItems CROSS JOIN Tour LEFT JOIN Customer ON Tour.CustomerID = Customer.ID "
    "WHERE Tour.ID = TourItems.TourID ");
// The lines come first (CROSS JOIN keeps that order on SQLite; the status
// test drops lines without a tour, as the outer join's NULL status did), read
// through the start-date index between the window's reach and its last day.
// The unary + on the bus and COALESCE(x, x) on the end date (portable ways to
// hide a column from the index choice) keep SQLite from reading every line of
// the active buses or every later line. None of it changes the result.
const QString kActiveBusIds = QStringLiteral("+TourItems.BusID IN (SELECT ID FROM Bus WHERE Inactive = 0)");

std::vector<BusBooking> bookings(const Statement& s)
{
    std::vector<BusBooking> out;
    db::Statement q(s.sql);
    q.run(s.params);
    while (q.next())
        out.push_back(bookingOf(q.row(), "BusID"));
    return out;
}

} // namespace

Statement startsBy(const QString& column, const CalendarWindow& w)
{
    // Before the next day, so that a start stored with a time of day meets the
    // window's last day, as every comparison here is by calendar day. After
    // 12/31/9999 there is no day either engine holds (SQLite would compare
    // "10000-01-01" as text, PostgreSQL refuses it), and every stored start
    // is on or before the window's last day anyway.
    const QDate next = w.lastDay.addDays(1);
    if (next.year() > 9999)
        return {};
    return {column + QStringLiteral(" < ? AND "), {next}};
}

Statement windowTerms(const QString& table, const CalendarWindow& w)
{
    Statement s = startsBy(table + QStringLiteral(".StartDate"), w);
    s.sql += QStringLiteral("%1.StartDate >= %2 AND COALESCE(%1.EndDate, %1.EndDate) >= ? ")
                 .arg(table, db::earliestStartOfSpans(table));
    s.params.insert(s.params.end(), {w.firstDay, w.firstDay});
    return s;
}

CalendarBooking bookingOf(const db::Row& r, const char* rowIdColumn)
{
    CalendarBooking b;
    b.rowId = r.integer(rowIdColumn);
    b.tourId = r.integer("TourID");
    b.itemId = r.integer("ItemID");
    b.customerName = r.text("CustomerName");
    b.tourName = r.text("TourName");
    b.status = r.text("TourStatus");
    b.start = r.date("StartDate");
    b.end = r.date("EndDate");
    b.travelIn = wholeDays(r.value("TravelDaysIn"));
    b.travelOut = wholeDays(r.value("TravelDaysOut"));
    return b;
}

Statement activeBusesStatement()
{
    return {QStringLiteral("SELECT Bus.ID, Bus.Name, Bus.Type, COALESCE(Bus.Tag, '') AS Tag FROM Bus "
                           "WHERE Bus.Inactive = 0 ORDER BY (SELECT MIN(BusType.OrderBy) FROM BusType "
                           "WHERE UPPER(BusType.Name) = UPPER(Bus.Type)) NULLS FIRST, ") +
                db::Connection::byName("Bus.Name") + QStringLiteral(" NULLS FIRST, Bus.ID"),
            {}};
}

std::vector<Statement> busBookingStatements(const CalendarWindow& w, bool showOther)
{
    std::vector<Statement> out;
    Statement contracts{kLineColumns + QStringLiteral("AND Tour.Status <> ? AND Tour.Status <> ? "),
                        {kQuoteClosed, kQuoteActive}};
    if (!showOther) {
        contracts.sql += QStringLiteral("AND Tour.Status <> ? ");
        contracts.params.push_back(QStringLiteral("Other"));
    }
    const Statement lines = windowTerms("TourItems", w);
    contracts.sql += QStringLiteral("AND ") + lines.sql + QStringLiteral("AND ") + kActiveBusIds +
                     QStringLiteral(" ORDER BY TourItems.StartDate, TourItems.TourID, TourItems.ID");
    contracts.params.insert(contracts.params.end(), lines.params.begin(), lines.params.end());
    out.push_back(std::move(contracts));

    Statement quotes{kLineColumns + QStringLiteral("AND Tour.Status = ? AND ") + lines.sql + QStringLiteral("AND ") +
                         kActiveBusIds + QStringLiteral(" ORDER BY TourItems.StartDate, TourItems.TourID, TourItems.ID"),
                     {kQuoteActive}};
    quotes.params.insert(quotes.params.end(), lines.params.begin(), lines.params.end());
    out.push_back(std::move(quotes));

    out.push_back(routeStopsStatement(w));
    return out;
}

Statement routeStopsStatement(const CalendarWindow& w)
{
    // Each stop once: the stops are tied to the tour's lines by EXISTS rather
    // than joined to every line (which would repeat each stop once per line).
    // The stops come first (CROSS JOIN keeps that order on SQLite): the
    // window picks few of them.
    const Statement stops = windowTerms("TourRoute", w);
    Statement s{QStringLiteral("SELECT TourRoute.TourID, TourRoute.BusID, TourRoute.Row, TourRoute.StartDate, "
                               "TourRoute.EndDate, TourRoute.CityState FROM TourRoute CROSS JOIN Tour "
                               "WHERE Tour.ID = TourRoute.TourID AND Tour.Status <> ? AND Tour.Status <> ? AND ") +
                    stops.sql +
                    QStringLiteral("AND +TourRoute.BusID IN (SELECT ID FROM Bus WHERE Inactive = 0) "
                                   "AND EXISTS (SELECT 1 FROM TourItems WHERE TourItems.TourID = TourRoute.TourID "
                                   "AND TourItems.BusID = TourRoute.BusID) "
                                   "ORDER BY TourRoute.BusID, TourRoute.StartDate, TourRoute.TourID, TourRoute.Row"),
                {kQuoteClosed, kQuoteActive}};
    s.params.insert(s.params.end(), stops.params.begin(), stops.params.end());
    return s;
}

BusScheduleRows loadBusSchedule(const CalendarWindow& w, bool showOther)
{
    BusScheduleRows rows;
    const Statement buses = activeBusesStatement();
    for (const db::Row& r : db::select(buses.sql, buses.params))
        rows.buses.push_back({r.integer("ID"), r.text("Name"), r.text("Type"), r.text("Tag")});
    if (rows.buses.empty())
        return rows;
    const std::vector<Statement> s = busBookingStatements(w, showOther);
    rows.contracts = bookings(s[0]);
    rows.quotes = bookings(s[1]);
    db::Statement legs(s[2].sql);
    legs.run(s[2].params);
    while (legs.next()) {
        const db::Row r = legs.row();
        rows.legs.push_back({r.integer("BusID"), r.date("StartDate"), r.date("EndDate"), r.text("CityState")});
    }
    return rows;
}

} // namespace schedules
