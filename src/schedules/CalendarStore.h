#pragma once

#include "platform/db/Database.h"
#include "schedules/CalendarRules.h"

#include <QString>

#include <vector>

// The calendars' statements: what the bus calendar shows of the buses, their
// bookings and their route legs in a window. Dates and statuses are bound;
// the buses are chosen by a sub-select of the active ones, never a pasted list.
namespace schedules {

struct Statement {
    QString sql;
    db::Params params;
};

// The active buses, by their type's order (a type without an order first),
// then by name ignoring case.
Statement activeBusesStatement();
// The bus calendar's bookings and legs in the window: the contracted lines
// (without "Other" tours unless showOther), the active quotes and the route
// legs of the contracted lines, each in start order.
std::vector<Statement> busBookingStatements(const CalendarWindow& window, bool showOther);

// Every stop in the window of the routes of the active buses on tours that
// are no quotes, once each (a bus on two lines of a tour has one route), by
// bus, start, tour and stop.
Statement routeStopsStatement(const CalendarWindow& window);

// The window's terms on a line's or stop's table ("TourItems", "TourRoute"),
// with their values: what starts by the window's last day and ends on or
// after its first. The starts are read from the first day less the longest
// span the table holds, so a statement's cost follows the window, not its
// year, and a line longer than any before moves that bound with it (one of
// thousands of years leaves the window's own terms to pick the rows).
Statement windowTerms(const QString& table, const CalendarWindow& window);
// "<column> < ? AND " with the day after the window's last day: what starts by
// that last day. Empty for a window ending 12/31/9999, where every start does.
Statement startsBy(const QString& column, const CalendarWindow& window);

// Runs them: the bus list once (both blocks come from that one reading), and
// the three others only when there is an active bus.
BusScheduleRows loadBusSchedule(const CalendarWindow& window, bool showOther);

// One booking row of a calendar statement; the row id (bus or driver) is read
// from the named column.
CalendarBooking bookingOf(const db::Row& r, const char* rowIdColumn);

} // namespace schedules
