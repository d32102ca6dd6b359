#pragma once

#include "schedules/CalendarRules.h"

// The driver and route calendars' placement: pure, over the rows of their
// statements, as the bus calendar's in CalendarRules.
namespace schedules {

struct ActiveDriver {
    qint64 id = 0;
    QString name;
};

// One bus line of a driver, or one route leg on a driver's line.
using DriverBooking = CalendarBooking;
using DriverLeg = RouteLeg;
// A co-driver assignment as the calendar shows it.
struct CoDriverSpan {
    qint64 id = 0;
    qint64 driverId = 0;
    QDate start;
    QDate end;
    QString coDriverName;
    QString notes;
    QString customerName;
    QString tourName;
};

struct DriverScheduleRows {
    std::vector<ActiveDriver> drivers;
    std::vector<DriverBooking> contracts; // every status but "Quote - Closed", by start
    std::vector<DriverBooking> quotes;    // "Quote - Active", by start
    std::vector<DriverLeg> legs;
    std::vector<CoDriverSpan> spans;
};

// The driver calendar's layers.
inline constexpr int kDriverKeys = 1;
inline constexpr int kDriverCities = 2;
inline constexpr int kCoDriverIds = 3;
inline constexpr int kCoDriverTexts = 4;
inline constexpr quint32 kDriverTravelColor = 0xC0C0C0;
inline constexpr quint32 kCoDriverSpanColor = 0xFFC0FF;

// The driver calendar's own colours: "Lead" and "Contract - Dispatched" get none.
std::optional<quint32> driverStatusColor(const QString& status);

// Builds the driver calendar (five layers) and returns the chosen date's column.
int placeDriverSchedule(platform::CalendarCells& cells, const QDate& chosen, const DriverScheduleRows& rows);

// --- The route calendar ---

// One stop of a bus's route (a TourRoute row).
struct RouteStop {
    qint64 tourId = 0;
    qint64 busId = 0;
    int row = 0;
    QDate start;
    QDate end;
    QString cityState;
};

// Builds the route calendar (the visible layer and the route keys "tour:bus:stop")
// with one Contracts row per bus; the legs as bars in the highlight colour.
int placeRouteSchedule(platform::CalendarCells& cells, const QDate& chosen, const std::vector<ActiveBus>& buses,
                       const std::vector<RouteStop>& stops);

} // namespace schedules
