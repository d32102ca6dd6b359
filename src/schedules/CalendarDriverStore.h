#pragma once

#include "schedules/CalendarDriverRules.h"
#include "schedules/CalendarStore.h"

#include <QDateTime>

#include <optional>

// The driver and route calendars' statements and the co-driver assignments
// (CoDriverData). Dates and ids are bound; the drivers and buses are chosen
// by a sub-select of the active ones, never a pasted list.
namespace schedules {

// The active drivers by name (ignoring case).
Statement activeDriversStatement();
// The driver calendar's statements after the driver list, in fill order: the
// lines of every tour but closed quotes, the active quotes, the route legs
// of the lines of tours that are no quotes, and the co-driver assignments.
std::vector<Statement> driverScheduleStatements(const CalendarWindow& window);
// Runs them: the driver list once, the others only when there is an active driver.
DriverScheduleRows loadDriverSchedule(const CalendarWindow& window);

// The active buses by type, then name (ignoring case).
Statement routeBusesStatement();
struct RouteScheduleRows {
    std::vector<ActiveBus> buses;
    std::vector<RouteStop> stops;
};
// The bus list, then (with an active bus) the one statement of every stop.
RouteScheduleRows loadRouteSchedule(const CalendarWindow& window);

// One CoDriverData row.
struct CoDriverRecord {
    qint64 id = 0; // 0: not saved yet
    QString driverId;
    QString coDriverId;
    QString tourId;
    QDate start;
    QDate end;
    QString notes;
};
std::optional<CoDriverRecord> loadCoDriver(qint64 id);
// Adds the row (entry and edit stamps) or changes it (edit stamps). Throws
// db::Error when the row to change is gone (deleted at another workstation).
qint64 saveCoDriver(const CoDriverRecord& record, const QString& user, const QDateTime& now);
void deleteCoDriver(qint64 id);

} // namespace schedules
