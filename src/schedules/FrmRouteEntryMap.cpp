#include "schedules/FrmRouteEntry.h"

#include "core/InstallationSettings.h"
#include "platform/Gazetteer.h"
#include "platform/Grid.h"
#include "platform/OfflineMap.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "schedules/RouteRules.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <stdexcept>

// The route editor's side of the route-mapping application: its life with
// the screen, the distance of a leg and the map of the whole route.
namespace schedules {

namespace {

double settingOr(const char* name, double fallback)
{
    const auto v = platform::LenientNumber(core::InstallationSettings::value(QString::fromLatin1(name)));
    return v && *v > 0 ? *v : fallback;
}

std::unique_ptr<platform::MapApplication> newMapApplication()
{
    if (platform::mapFactory())
        return platform::mapFactory()();
    // Installation settings, so every workstation of the office computes the same legs.
    platform::OfflineMapSettings s;
    const QDir data(platform::dataFolder());
    s.listFile = data.filePath(platform::kGazetteerFile);
    s.usersFile = data.filePath(platform::kUsersGazetteerFile);
    s.roadFactor = settingOr("RouteRoadFactor", s.roadFactor);
    s.averageSpeed = settingOr("RouteAverageSpeed", s.averageSpeed);
    return platform::newOfflineMap(s);
}

} // namespace

void FrmRouteEntry::StartMap()
{
    MapApp = newMapApplication();
    RouteMap = MapApp->activeMap();
    MapRoute = RouteMap->activeRoute();
    MapApp->setVisible(false);
    MapApp->setUserControl(true);
}

void FrmRouteEntry::EnsureMap()
{
    if (!MapApp)
        StartMap();
}

void FrmRouteEntry::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    if (!MapApp)
        return;
    MapApp->activeMap()->setSaved(true);
    MapApp->quit();
    MapApp.reset();
    RouteMap = nullptr;
    MapRoute = nullptr;
}

int FrmRouteEntry::GetDistance(const QString& firstPlace, const QString& secondPlace)
{
    EnsureMap();
    m_unplaced.clear();
    LastFindResults = RouteMap->findResults(firstPlace);
    MapRoute->clear();
    if (LastFindResults.quality != 1 && LastFindResults.quality != 2) {
        m_unplaced = firstPlace;
        return -1;
    }
    const platform::MapFindResults first = RouteMap->findResults(firstPlace);
    const platform::MapFindResults second = RouteMap->findResults(secondPlace);
    // The stop before may be one the map never placed (a first stop is not checked).
    if (!first.item(1) || !second.item(1)) {
        m_unplaced = first.item(1) ? secondPlace : firstPlace;
        return -1;
    }
    MapRoute->addWaypoint(*first.item(1), QString());
    MapRoute->addWaypoint(*second.item(1), QString());
    MapRoute->calculate();
    // The leg's miles are a 16-bit number: a longer distance (or none) overflows it.
    const double distance = std::nearbyint(MapRoute->distance());
    if (!(distance >= std::numeric_limits<qint16>::min() && distance <= std::numeric_limits<qint16>::max()))
        throw std::overflow_error("Overflow");
    const int miles = legMiles(MapRoute->distance());
    LegMiles = qint16(miles);
    LegHours = legHours(MapRoute->drivingTime());
    return miles;
}

void FrmRouteEntry::btnViewMap_Click()
{
    EnsureMap();
    MapRoute->clear();
    // Stops the map cannot place are left out; the rest is shown, however few.
    for (int r = 1; r < vsfgRouteList->rows(); ++r) {
        const platform::MapFindResults found = RouteMap->findResults(vsfgRouteList->textMatrix(r, colCityState));
        if (found.item(1))
            MapRoute->addWaypoint(*found.item(1), QString());
    }
    MapRoute->calculate();
    MapApp->setVisible(true);
}

} // namespace schedules
