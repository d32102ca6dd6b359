#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The route-mapping application the route editor talks to: find places by
// text, put them on a route as waypoints, calculate it, read its distance and
// driving time, and show it in the application's map window. The shipped
// implementation works offline (platform/OfflineMap.h); tests put a scripted
// one in its place with setMapFactory.
namespace platform {

// A place a search found.
struct MapPlace {
    QString city;
    QString state; // two-letter state or province code
    double latitude = 0;
    double longitude = 0;
};

// The result list of a search. Quality 1 and 2 mean a usable first item:
// 1 the place matched as typed, 2 after reading the text leniently (or a
// city named without its state that only one place bears); 3 more than one
// place matched; 0 none did.
struct MapFindResults {
    int quality = 0;
    std::vector<MapPlace> places;

    int count() const { return int(places.size()); }
    // Items count from 1; nullptr past the end.
    const MapPlace* item(int index) const;
};

// A map's one route through its waypoints, in the order they were added.
class MapRoute {
public:
    virtual ~MapRoute() = default;
    virtual void clear() = 0;
    virtual void addWaypoint(const MapPlace& place, const QString& name) = 0;
    virtual int waypointCount() const = 0;
    virtual void calculate() = 0;
    // Of the last calculation: miles, and driving time in days.
    virtual double distance() const = 0;
    virtual double drivingTime() const = 0;
};

class Map {
public:
    virtual ~Map() = default;
    virtual MapFindResults findResults(const QString& text) = 0;
    virtual MapRoute* activeRoute() = 0;
    virtual void setSaved(bool saved) = 0;
};

class MapApplication {
public:
    virtual ~MapApplication() = default;
    virtual Map* activeMap() = 0;
    // Shows or hides the application's map window.
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    // Leaves the application to the user when the caller lets go of it.
    virtual void setUserControl(bool userControl) = 0;
    virtual void quit() = 0;
};

// Makes the application instances; an empty function brings back the
// program's own (tests install a scripted one).
using MapFactory = std::function<std::unique_ptr<MapApplication>()>;
void setMapFactory(MapFactory factory);
// The factory tests installed; empty when none is.
const MapFactory& mapFactory();

} // namespace platform
