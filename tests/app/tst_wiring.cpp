#include "app/wiring.h"
#include "core/MenuCommands.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "support/Fixture.h"

namespace {
// Every screen and report the main window's commands name, with the command naming it.
QList<QPair<QString, QString>> commandTargets()
{
    QList<QPair<QString, QString>> targets;
    for (const core::MenuCommand& c : core::menuCommands())
        if (c.kind == core::MenuCommand::OpenScreen || c.kind == core::MenuCommand::RunProcedure)
            targets.append({c.item, c.target});
    for (const core::PopupCommand& c : core::popupCommands()) {
        targets.append({c.item, c.navigator});
        targets.append({c.item, c.target});
    }
    return targets;
}

bool registered(const QString& target)
{
    return core::Screens::isRegistered(target) || core::Procedures::isRegistered(target);
}
} // namespace

// The program as it starts: every subsystem's screens and reports wired in.
class TestWiring : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { app::registerScreens(); }

    // A command whose screen or report no subsystem registers does nothing when chosen.
    void everyCommandOpensSomething()
    {
        QStringList missing;
        for (const auto& [item, target] : commandTargets()) {
            const QString line = item + " -> " + target;
            if (!registered(target) && !missing.contains(line))
                missing << line;
        }
        QVERIFY2(missing.isEmpty(), qPrintable("not registered: " + missing.join(", ")));
    }
};

ZV_TEST_MAIN(TestWiring)
#include "tst_wiring.moc"
