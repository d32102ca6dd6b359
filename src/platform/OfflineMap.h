#pragma once

#include "platform/RouteMapping.h"

#include <QString>

#include <memory>

// The program's own route-mapping application: places from the offline
// gazetteer (platform/Gazetteer.h), distances as the great-circle miles
// between consecutive waypoints times a road factor, driving time from an
// average speed, and a map window that draws the route's stops on a plain
// latitude/longitude projection. Its figures are estimates.
namespace platform {

struct OfflineMapSettings {
    QString listFile;  // the gazetteer
    QString usersFile; // the users' own towns
    double roadFactor = 1.2;
    double averageSpeed = 55; // miles an hour
};

// The ranges the two installation settings may take: roads run no shorter
// than the great circle and seldom three times as long; a coach averages
// somewhere between town traffic and the open interstate. A value outside
// its range is refused when it is set, and the default used if one is found.
inline constexpr double kMinRoadFactor = 1.0;
inline constexpr double kMaxRoadFactor = 3.0;
inline constexpr double kMinAverageSpeed = 10;
inline constexpr double kMaxAverageSpeed = 100;
bool saneRoadFactor(double factor);
bool saneAverageSpeed(double milesAnHour);

// Why the installation setting cannot take the value ("" when it can, and
// for every setting other than RouteRoadFactor and RouteAverageSpeed).
QString routeSettingRefusal(const QString& name, const QString& value);

// Settings outside their ranges are replaced by the defaults.
std::unique_ptr<MapApplication> newOfflineMap(const OfflineMapSettings& settings);

} // namespace platform
