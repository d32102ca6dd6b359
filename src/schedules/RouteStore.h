#pragma once

#include "core/PickLists.h"
#include "schedules/RouteRules.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

// The route editor's statements on TourRoute and the lists it reads. Plain
// values in and out; failures throw db::Error for the screen to report.
namespace schedules::store {

// The buses of the tour's bus lines in line order (a bus on two lines comes
// twice), then the buses that still have a route on the tour but stand on
// none of its lines, by name, as "REMOVED -- " and the name. Two statements.
std::vector<core::PickEntry> tourBuses(const QString& tourId);

// A stored route as the grid shows it: each stop's ten cells, and the totals
// of its last row (Total Hours empty when NULL). One statement.
struct StoredRoute {
    std::vector<QStringList> lines;
    QString totalMileage;
    QString totalHours;
};
StoredRoute loadRoute(const QString& busId, const QString& tourId);

// Replaces the route of the tour and bus: one transaction that deletes the
// stored rows and writes the stops as one batch.
void saveRoute(qint64 tourId, qint64 busId, const RouteValues& route, const QString& user,
               const QDateTime& when);
// Replaces every route of the tour by the route for each of the buses (each
// written once, in the order given), in one transaction.
void copyRouteToAll(qint64 tourId, const std::vector<qint64>& busIds, const RouteValues& route,
                    const QString& user, const QDateTime& when);

} // namespace schedules::store
