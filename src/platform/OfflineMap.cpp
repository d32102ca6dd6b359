/*
 * Implements the offline route-mapping application behind the MapApplication, Map and MapRoute
 * interfaces, along with the setting range checks and the map-factory slot. OfflineMapApplication
 * owns an OfflineMapDocument, which owns the loaded gazetteer and a single OfflineRoute. Callers
 * add waypoints, then call calculate to get miles and days. The window is made on the first
 * setVisible(true) and handed to the route, which repaints it on clear and calculate; adding a
 * waypoint alone does not repaint. The window reads the route through a raw pointer, and the
 * application's destructor deletes the window before the route is destroyed.
 */
#include "platform/OfflineMap.h"

#include "platform/Gazetteer.h"
#include "platform/TextFormat.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Declared ahead so the window can hold a pointer to the route; paintEvent is defined after
// OfflineRoute.
class OfflineRoute;

// The map window: the stops numbered and joined in route order, fitted to
// the window; there is no base map offline.
class OfflineMapWindow : public QWidget {
public:
    explicit OfflineMapWindow(const OfflineRoute* route)
        : m_route(route)
    {
        setObjectName("RouteMapWindow");
        setWindowTitle("Route Map");
        // Closing only hides the window, so m_window stays valid and a later setVisible(true)
        // shows the same window again.
        setAttribute(Qt::WA_DeleteOnClose, false);
        resize(900, 640);
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const OfflineRoute* m_route;
};

class OfflineRoute : public MapRoute {
public:
    OfflineRoute(double roadFactor, double averageSpeed)
        : m_roadFactor(roadFactor)
        , m_averageSpeed(averageSpeed)
    {}

    void clear() override
    {
        m_waypoints.clear();
        m_miles = 0;
        m_days = 0;
        refresh();
    }
    void addWaypoint(const MapPlace& place, const QString& name) override
    {
        // The window labels each stop with the place's city and state, not with this name.
        Q_UNUSED(name);
        m_waypoints.push_back(place);
    }
    int waypointCount() const override { return int(m_waypoints.size()); }
    void calculate() override
    {
        // Each leg counts in whole miles, as the route editor keeps its legs,
        // so that a route's miles are the sum of its legs' miles; the time
        // follows the exact distance.
        double miles = 0;
        double exact = 0;
        // Starting at the second waypoint means fewer than two waypoints give zero miles and zero
        // days.
        for (size_t i = 1; i < m_waypoints.size(); ++i) {
            const double leg = greatCircleMiles(m_waypoints[i - 1].latitude, m_waypoints[i - 1].longitude,
                                                m_waypoints[i].latitude, m_waypoints[i].longitude) *
                               m_roadFactor;
            // Legs of 10.4 and 10.4 miles add up to 20 rounded miles, while exact keeps 20.8 for
            // the time.
            miles += std::nearbyint(leg);
            exact += leg;
        }
        m_miles = miles;
        // Exact miles divided by speed give hours, and dividing by 24 gives days: 110 miles at 55
        // mph is 2 hours, about 0.0833 days. The speed is never zero here, since newOfflineMap
        // replaces any speed outside 10 to 100.
        m_days = exact / m_averageSpeed / 24.0;
        refresh();
    }
    double distance() const override { return m_miles; }
    double drivingTime() const override { return m_days; }

    const std::vector<MapPlace>& waypoints() const { return m_waypoints; }
    void setWindow(QWidget* window) { m_window = window; }

private:
    // The QPointer is null once the window is deleted, so a route updated after quit repaints
    // nothing.
    void refresh()
    {
        if (m_window)
            m_window->update();
    }

    double m_roadFactor;
    double m_averageSpeed;
    std::vector<MapPlace> m_waypoints;
    double m_miles = 0;
    double m_days = 0;
    QPointer<QWidget> m_window;
};

void OfflineMapWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xF4, 0xF1, 0xE8));
    const std::vector<MapPlace>& stops = m_route->waypoints();
    // The font's line height is the unit for the margins, the marker radius and the label offsets.
    const int line = fontMetrics().height();
    // Names stand to the right of their stops: keep room for the longest.
    int widest = 0;
    for (const MapPlace& s : stops)
        widest = std::max(widest, fontMetrics().horizontalAdvance(s.city + ", " + s.state));
    // Leaves 40-pixel margins, one line at the top for the summary, two lines at the bottom for
    // the credit, and room on the right for a marker and the widest label.
    const QRect area = rect().adjusted(40, 40 + line, -40 - line - widest, -40 - 2 * line);

    // A window too small to leave any drawing area also falls to the message below.
    if (!stops.empty() && area.width() > 0 && area.height() > 0) {
        // Longitude shrinks with latitude: scale it by the cosine of the middle latitude.
        double south = stops[0].latitude, north = south, west = stops[0].longitude, east = west;
        for (const MapPlace& s : stops) {
            south = std::min(south, s.latitude);
            north = std::max(north, s.latitude);
            west = std::min(west, s.longitude);
            east = std::max(east, s.longitude);
        }
        // At a middle latitude of 60°, cos is 0.5, so a degree of longitude is drawn half as wide
        // as a degree of latitude.
        const double squeeze = std::cos((south + north) / 2 * std::numbers::pi / 180.0);
        // The 1e-6 floor avoids dividing by zero when every stop shares a longitude or latitude,
        // such as with a single stop; such stops then sit on the centre line.
        const double spanX = std::max((east - west) * squeeze, 1e-6);
        const double spanY = std::max(north - south, 1e-6);
        // The smaller scale fits both spans; the other axis is centred with room to spare.
        const double scale = std::min(area.width() / spanX, area.height() / spanY);
        const QPointF centre = QRectF(area).center();
        const auto at = [&](const MapPlace& s) {
            // Latitude is subtracted because screen y grows downward while latitude grows
            // northward.
            return QPointF(centre.x() + ((s.longitude - (west + east) / 2) * squeeze) * scale,
                           centre.y() - (s.latitude - (south + north) / 2) * scale);
        };
        p.setPen(QPen(QColor(0x2F, 0x5D, 0x8C), 3));
        // Lines are drawn first so that the markers cover their ends.
        for (size_t i = 1; i < stops.size(); ++i)
            p.drawLine(at(stops[i - 1]), at(stops[i]));
        for (size_t i = 0; i < stops.size(); ++i) {
            const QPointF pt = at(stops[i]);
            p.setPen(QPen(Qt::white, 2));
            p.setBrush(QColor(0xB0, 0x30, 0x30));
            p.drawEllipse(pt, line * 0.8, line * 0.8);
            p.setPen(Qt::white);
            // Stops are numbered from 1, centred in a square two lines wide around the marker.
            p.drawText(QRectF(pt.x() - line, pt.y() - line, 2 * line, 2 * line), Qt::AlignCenter,
                       QString::number(i + 1));
            p.setPen(Qt::black);
            p.drawText(pt + QPointF(line, -line * 0.6), stops[i].city + ", " + stops[i].state);
        }
    } else {
        p.setPen(Qt::darkGray);
        p.drawText(area, Qt::AlignCenter, "No stops to show");
    }

    p.setPen(Qt::black);
    // Days are turned back into hours and rounded to two places: 0.0833 days shows as 2.00 hours.
    const double hours = m_route->drivingTime() * 24.0;
    p.drawText(QRect(12, 8, width() - 24, line + 4), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1 stops   %2 miles   %3 hours (estimates)")
                   .arg(stops.size())
                   .arg(std::nearbyint(m_route->distance()), 0, 'f', 0)
                   .arg(std::nearbyint(hours * 100) / 100, 0, 'f', 2));
    p.setPen(Qt::darkGray);
    p.drawText(QRect(12, height() - line - 8, width() - 24, line + 4), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromLatin1(kGazetteerCredit));
}

class OfflineMapDocument : public Map {
public:
    // The gazetteer is loaded once, when the document is built, and only read through a const
    // pointer afterwards.
    OfflineMapDocument(const OfflineMapSettings& s)
        : m_places(Gazetteer::load(s.listFile, s.usersFile))
        , m_route(s.roadFactor, s.averageSpeed)
    {}
    MapFindResults findResults(const QString& text) override { return m_places->find(text); }
    MapRoute* activeRoute() override { return &m_route; }
    void setSaved(bool saved) override { m_saved = saved; }
    OfflineRoute& route() { return m_route; }

private:
    std::shared_ptr<const Gazetteer> m_places;
    OfflineRoute m_route;
    bool m_saved = true;
};

class OfflineMapApplication : public MapApplication {
public:
    explicit OfflineMapApplication(const OfflineMapSettings& s)
        : m_map(s)
    {}
    // quit runs in the destructor body, before the members are destroyed, so the window is gone
    // before the route it points to.
    ~OfflineMapApplication() override { quit(); }

    Map* activeMap() override { return &m_map; }
    void setVisible(bool visible) override
    {
        // The window is made lazily; a setVisible(false) before the first show does nothing.
        if (visible && !m_window) {
            m_window = new OfflineMapWindow(&m_map.route());
            m_map.route().setWindow(m_window);
        }
        if (m_window) {
            m_window->setVisible(visible);
            if (visible)
                m_window->raise();
        }
    }
    bool isVisible() const override { return m_window && m_window->isVisible(); }
    void setUserControl(bool userControl) override { m_userControl = userControl; }
    void quit() override
    {
        delete m_window;
        m_window = nullptr;
    }

private:
    OfflineMapDocument m_map;
    // Becomes null if the window is deleted elsewhere, so the next setVisible(true) builds a new
    // one.
    QPointer<OfflineMapWindow> m_window;
    bool m_userControl = false;
};

} // namespace

bool saneRoadFactor(double factor)
{
    return factor >= kMinRoadFactor && factor <= kMaxRoadFactor;
}

bool saneAverageSpeed(double milesAnHour)
{
    return milesAnHour >= kMinAverageSpeed && milesAnHour <= kMaxAverageSpeed;
}

QString routeSettingRefusal(const QString& name, const QString& value)
{
    // Only these two names, matched exactly and case-sensitively, are checked; any other name is
    // accepted.
    const bool factor = name == u"RouteRoadFactor";
    if (!factor && name != u"RouteAverageSpeed")
        return {};
    const auto number = LenientNumber(value);
    // A value that does not parse, or parses outside its inclusive range, is refused; 1.0 and 3.0
    // are both accepted as road factors.
    if (number && (factor ? saneRoadFactor(*number) : saneAverageSpeed(*number)))
        return {};
    return factor ? QStringLiteral("RouteRoadFactor must be a number from %1 to %2: \"%3\" is not.")
                        .arg(kMinRoadFactor)
                        .arg(kMaxRoadFactor)
                        .arg(value)
                  : QStringLiteral(
                        "RouteAverageSpeed must be a number of miles an hour from %1 to %2: \"%3\" is not.")
                        .arg(kMinAverageSpeed)
                        .arg(kMaxAverageSpeed)
                        .arg(value);
}

std::unique_ptr<MapApplication> newOfflineMap(const OfflineMapSettings& settings)
{
    // Each out-of-range value is replaced by the default from a fresh OfflineMapSettings: a road
    // factor of 0.5 becomes 1.2. NaN fails both comparisons and is replaced as well.
    OfflineMapSettings s = settings;
    if (!saneRoadFactor(s.roadFactor))
        s.roadFactor = OfflineMapSettings{}.roadFactor;
    if (!saneAverageSpeed(s.averageSpeed))
        s.averageSpeed = OfflineMapSettings{}.averageSpeed;
    return std::make_unique<OfflineMapApplication>(s);
}

const MapPlace* MapFindResults::item(int index) const
{
    // Indexes run from 1, so index 0, a negative index or one past count() gives nullptr.
    return index >= 1 && index <= count() ? &places[size_t(index - 1)] : nullptr;
}

namespace {
// A function-local static is built on first use, whatever the order of static initialisation; it
// stays empty until setMapFactory fills it.
MapFactory& factorySlot()
{
    static MapFactory factory;
    return factory;
}
} // namespace

void setMapFactory(MapFactory factory)
{
    factorySlot() = std::move(factory);
}

const MapFactory& mapFactory()
{
    return factorySlot();
}

} // namespace platform
