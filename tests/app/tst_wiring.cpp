#include "app/wiring.h"
#include "core/MenuCommands.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "support/Fixture.h"

namespace {
// Screens and reports of subsystems still being built: while one of these is
// missing the check reports them all and skips; any other missing name fails
// it, and so does a listed name that is registered (it must leave the list,
// or losing it later would only skip). With the last one in, the list is
// empty and the check a hard one.
const QStringList kStillToCome = {
};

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
        QStringList missing, unexpected;
        for (const auto& [item, target] : commandTargets()) {
            if (registered(target))
                continue;
            const QString line = item + " -> " + target;
            if (!missing.contains(line))
                missing << line;
            if (!kStillToCome.contains(target) && !unexpected.contains(line))
                unexpected << line;
        }
        QVERIFY2(unexpected.isEmpty(), qPrintable("not registered: " + unexpected.join(", ")));
        QStringList landed;
        for (const QString& name : kStillToCome)
            if (registered(name))
                landed << name;
        QVERIFY2(landed.isEmpty(), qPrintable("registered, so off the still-to-come list: " + landed.join(", ")));
        if (!missing.isEmpty())
            QSKIP(qPrintable("still to come from later subsystems: " + missing.join(", ")));
    }
};

ZV_TEST_MAIN(TestWiring)
#include "tst_wiring.moc"
