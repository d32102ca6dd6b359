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

std::unique_ptr<MapApplication> newOfflineMap(const OfflineMapSettings& settings);

} // namespace platform
