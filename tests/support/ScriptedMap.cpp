/*
 * Installs, for as long as a ScriptedMap lives, a map factory whose applications answer from one
 * shared State. Each App, its Map and that Map's Route hold the same shared_ptr, so every instance
 * the factory makes reads the script and writes its records into the object the test inspects.
 * Searches answer with the scripted quality, and route calculation sums the scripted legs between
 * consecutive waypoints.
 */
#include "support/ScriptedMap.h"

namespace testsupport {

namespace {

using State = ScriptedMap::State;

class Route : public platform::MapRoute {
public:
    explicit Route(std::shared_ptr<State> s)
        : m_s(std::move(s))
    {}
    void clear() override
    {
        m_s->waypoints.clear();
        // Clearing also zeroes the last result, but calculated keeps the waypoints of the previous
        // calculation.
        m_miles = m_days = 0;
    }
    void addWaypoint(const platform::MapPlace& place, const QString&) override { m_s->waypoints << place.city; }
    int waypointCount() const override { return int(m_s->waypoints.size()); }
    void calculate() override
    {
        m_miles = m_days = 0;
        for (qsizetype i = 1; i < m_s->waypoints.size(); ++i) {
            // A pair missing from the script yields {0, 0} from value(), so it adds nothing; e.g.
            // waypoints A, B, C sum the legs "A|B" and "B|C".
            const auto leg = m_s->legs.value(m_s->waypoints[i - 1] + '|' + m_s->waypoints[i]);
            m_miles += leg.first;
            m_days += leg.second;
        }
        m_s->calculated = m_s->waypoints;
    }
    double distance() const override { return m_miles; }
    double drivingTime() const override { return m_days; }

private:
    std::shared_ptr<State> m_s;
    double m_miles = 0;
    double m_days = 0;
};

class Map : public platform::Map {
public:
    explicit Map(std::shared_ptr<State> s)
        : m_s(s)
        , m_route(s)
    {}
    platform::MapFindResults findResults(const QString& text) override
    {
        m_s->searches << text;
        platform::MapFindResults r;
        r.quality = m_s->quality.value(text, 0);
        if (r.quality != 0)
            r.places.push_back({text, QString(), 0, 0});
        return r;
    }
    platform::MapRoute* activeRoute() override { return &m_route; }
    void setSaved(bool saved) override { m_s->saved = saved; }

private:
    std::shared_ptr<State> m_s;
    Route m_route;
};

class App : public platform::MapApplication {
public:
    explicit App(std::shared_ptr<State> s)
        : m_s(s)
        , m_map(s)
    {
        ++m_s->instances;
    }
    platform::Map* activeMap() override { return &m_map; }
    void setVisible(bool visible) override { m_s->visible = visible; }
    bool isVisible() const override { return m_s->visible; }
    void setUserControl(bool userControl) override { m_s->userControl = userControl; }
    void quit() override { ++m_s->quits; }

private:
    std::shared_ptr<State> m_s;
    Map m_map;
};

} // namespace

ScriptedMap::ScriptedMap()
    : m_state(std::make_shared<State>())
{
    // The lambda copies the shared_ptr, so every app it makes shares this object's State.
    platform::setMapFactory([s = m_state] { return std::make_unique<App>(s); });
}

ScriptedMap::~ScriptedMap()
{
    platform::setMapFactory({});
}

ScriptedMap& ScriptedMap::place(const QString& text, int quality)
{
    m_state->quality.insert(text, quality);
    return *this;
}

ScriptedMap& ScriptedMap::leg(const QString& a, const QString& b, double miles, double days)
{
    // Both directions are stored, so Route::calculate finds the leg whichever way the waypoints
    // run.
    m_state->legs.insert(a + '|' + b, {miles, days});
    m_state->legs.insert(b + '|' + a, {miles, days});
    return *this;
}

} // namespace testsupport
