#pragma once

#include "platform/CalendarCells.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// The calendars' pure rules: the five-month window around a chosen date, its
// header rows, the column of a day, the span of a booking, and the placement
// of the bus calendar's rows. No widget and no database.
namespace schedules {

// Day columns start here; columns 0 to 3 are the fixed columns, rows 0 to 2 the headers.
inline constexpr int kFirstDayCol = 4;
inline constexpr int kFirstDataRow = 3;

// "March 2025": the month's English name, a blank and the year, whatever the locale.
QString MonthTitle(const QDate& date);

// The five whole months around a date: the month before it, its own and the three after.
struct CalendarWindow {
    std::array<QDate, 5> months; // the chosen date moved by -1..3 months (day clipped)
    std::array<int, 5> days{};   // DaysInMonth of each
    std::array<QString, 5> titles;
    QString startText; // "2/1/2025"
    QString endText;   // "6/30/2025"
    QDate firstDay;    // the first window month's day 1
    // The fifth month's real last day (February 2100 ends on the 28th,
    // though the grid gives it 29 columns).
    QDate lastDay;
    int columns = 0; // 4 + the days of the five months

    // The column of a day inside the window, counted through the month
    // lengths the grid uses; nothing for a day outside it.
    std::optional<int> columnOf(const QDate& day) const;
    int lastColumn() const { return columns - 1; }
};
CalendarWindow calendarWindow(const QDate& chosen);

// The three header rows in grid order: month titles, weekday letters, then
// "Status", "Type", "ID", the name heading and the day numbers. A day that
// does not exist (29 February 2100) gets an empty weekday cell.
std::array<QStringList, 3> headerRows(const CalendarWindow& window, const QString& nameHeading);

// The column of the chosen date: the days of the month before it, plus its day, plus 3.
int dayColumn(const QDate& chosen);

// A booking key "tour:line" cut at its first ":" (the line: all after it).
std::pair<QString, QString> cutBookingKey(const QString& key);
// A route key "tour:bus:stop": the texts before the first and between the first and second ":".
std::pair<QString, QString> cutRouteKey(const QString& key);

// Back and Forward: a calendar month away, the day clipped to the target month.
QDate monthStep(const QDate& from, int months);

// First and last column a booking or leg from `start` to `end` covers, by the
// span rule (clipped to the window); nothing when it misses the window.
struct Span {
    int first = 0;
    int last = 0;
};
std::optional<Span> spanOf(const CalendarWindow& window, const QDate& start, const QDate& end);

// A travel-day count as read: NULL reads as 0, a fraction counts its whole days.
int wholeDays(const QVariant& value);

// Clears the cells and writes the columns and header rows of the window.
void startCalendar(platform::CalendarCells& cells, const CalendarWindow& window, const QString& nameHeading);

// --- The bus calendar ---

struct ActiveBus {
    qint64 id = 0;
    QString name;
    QString type;
    QString tag;
};

// One bus line of a booking, as the statements return it; `rowId` is the bus
// (bus calendar) or the driver (driver calendar) whose row it goes on.
struct CalendarBooking {
    qint64 rowId = 0;
    qint64 tourId = 0;
    qint64 itemId = 0;
    QString customerName;
    QString tourName;
    QString status;
    QDate start;
    QDate end;
    int travelIn = 0;
    int travelOut = 0;
};
using BusBooking = CalendarBooking;
// One route leg on a bus's (or driver's) row.
struct RouteLeg {
    qint64 rowId = 0;
    QDate start;
    QDate end;
    QString cityState;
};

struct BusScheduleRows {
    std::vector<ActiveBus> buses;
    std::vector<BusBooking> contracts; // in StartDate order
    std::vector<BusBooking> quotes;
    std::vector<RouteLeg> legs;
};

// The bus calendar's colours (0xBBGGRR).
inline constexpr quint32 kOverlapColor = 0xFFC0FF;
inline constexpr quint32 kTravelBeforeColor = 0xC0C0C0;
inline constexpr quint32 kTravelAfterColor = 0x8080FF;
// The colour of a booked day of the tour status; none for a status without one.
std::optional<quint32> busStatusColor(const QString& status);

// Builds the whole bus calendar (three layers: the visible texts, the booking
// keys, the route cities) for the chosen date and returns its day column.
int placeBusSchedule(platform::CalendarCells& cells, const QDate& chosen, const BusScheduleRows& rows);

} // namespace schedules
