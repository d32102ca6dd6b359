#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// Report procedures and other commands that the main window runs by name;
// the subsystem that owns one registers it.
class Procedures {
public:
    static void registerProcedure(const QString& name, std::function<void()> procedure);
    static bool isRegistered(const QString& name);
    // Runs the named procedure; false when no subsystem has registered it.
    static bool run(const QString& name);
    // Every name run since the last reset (tests).
    static QStringList requested();
    static void reset();
};

} // namespace core
