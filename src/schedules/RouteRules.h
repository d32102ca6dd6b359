#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// The route editor's computations, on the texts of its grid and boxes: the
// rolling driving hours, the totals, the legs a move or a delete recomputes,
// the rounding of a leg, and the values a save stores.
namespace schedules {

// The stops grid's columns (row 0 is the header row).
enum RouteColumn {
    colTourID = 0,
    colBusID,
    colRow,
    colCityState,
    colStartDate,
    colEndDate,
    colMiles,
    colHours,
    colRunning,
    colNotes,
    kRouteColumns
};
// The header row's texts, column by column.
QStringList routeHeader();

// A stop's rolling driving hours from this many days after a stop ends.
inline constexpr int kRollingDays = 8;
// Rolling hours from which a stop is painted.
inline constexpr double kHoursLimit = 60;
inline constexpr unsigned kHoursLimitColor = 0xFFC0FF;

struct StopTimes {
    QString startDate;
    QString endDate;
    QString hours;
};

// The rolling driving hours of each stop, in grid order: the Hours of the
// stop and of every stop from the first one that ended no more than 8 days
// before it started (an overlap counts), whatever the dates of the stops
// between. Hours that are no number count nothing; a stop without dates
// opens no window and closes none.
std::vector<double> rollingHours(const std::vector<StopTimes>& stops);

struct RouteTotals {
    qint64 miles = 0;
    double hours = 0;
};
// Miles: every Miles cell as a whole number, but a failed leg (-1) counts
// nothing; hours: the Hours cells that are numbers, unrounded.
RouteTotals routeTotals(const QStringList& milesCells, const QStringList& hoursCells);

// The miles of a leg, halves to the even number (a distance no int holds
// gives the int's bound, and no number its highest); driving time in days
// turned into hours to two decimals, halves to the even digit.
int legMiles(double miles);
double legHours(double days);

// A leg a move or a delete recomputes: the line, and the two lines whose
// towns go to the distance (first, second); first 0 makes the line the
// route's first stop, with "0" miles and "0" hours.
struct Leg {
    int line = 0;
    int first = 0;
    int second = 0;
    bool operator==(const Leg&) const = default;
};
// With r the current line and n the lines, after the swap.
std::vector<Leg> legsAfterMoveDown(int r, int n);
std::vector<Leg> legsAfterMoveUp(int r, int n);
// With k the removed line and n the lines left.
std::vector<Leg> legsAfterDelete(int k, int n);

// The picked line of the row-index box: 1 to n, or 0 for none (empty, no
// number, or a line the grid no longer has).
int pickedLine(const QString& rowIndexText, int lines);

// One stored stop, its values converted for the table.
struct StopValues {
    int row = 0;
    QString cityState;
    QVariant startDate, endDate; // QDate, or a null date
    QVariant miles, hours, running; // double, or NULL
    QString notes;
};
struct RouteValues {
    std::vector<StopValues> stops;
    int totalMileage = 0;
    int totalHours = 0;
};
// Save converts every value and refuses what is no number or date (an
// empty cell stores NULL, an empty total 0). Copy To All stores 0 for
// Hours, Running and Total Hours that are no number.
enum class RouteWrite { Save, CopyToAll };
struct CheckedRoute {
    std::optional<RouteValues> values;
    QString refusal; // the "Invalid Entry" message when values is empty
};
// `lines` holds each grid line's cells, column by column.
CheckedRoute checkRoute(const std::vector<QStringList>& lines, const QString& totalMileage,
                        const QString& totalHours, RouteWrite write);

} // namespace schedules
