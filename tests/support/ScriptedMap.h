#pragma once

#include "platform/RouteMapping.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace testsupport {

// A route-mapping application that answers from a script: each place text
// has a quality (and, unless it is 0, one found place named by the text),
// each leg between two such places its miles and days. It stands in for the
// program's own for as long as it lives, and records what was asked of it.
class ScriptedMap {
public:
    ScriptedMap();
    ~ScriptedMap();
    ScriptedMap(const ScriptedMap&) = delete;
    ScriptedMap& operator=(const ScriptedMap&) = delete;

    ScriptedMap& place(const QString& text, int quality = 1);
    // A leg, the same both ways.
    ScriptedMap& leg(const QString& a, const QString& b, double miles, double days);

    struct State {
        QHash<QString, int> quality;
        QHash<QString, std::pair<double, double>> legs; // "a|b" -> miles, days
        int instances = 0;
        int quits = 0;
        bool visible = false;
        bool userControl = false;
        bool saved = false;
        QStringList searches;       // every text searched, in order
        QStringList waypoints;      // the route's waypoints now
        QStringList calculated;     // the waypoints of the last calculation
    };
    const State& state() const { return *m_state; }

private:
    std::shared_ptr<State> m_state;
};

} // namespace testsupport
