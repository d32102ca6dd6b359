/*
 * Checks how the main window and the screen registry work together. Keeper screens are registered
 * under two names. Each one counts its unloads in a shared static counter and can refuse to unload
 * through a shared static flag, and init resets both before every test. The tests check three
 * things: closing the main window unloads every open screen, one refusal keeps both the window and
 * its screen open, and loading by name reuses an open screen, builds a new one after an unload and
 * returns null for a name no factory was registered for.
 */
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "support/Fixture.h"

#include <QMdiArea>

namespace {
class Keeper : public core::Screen {
public:
    explicit Keeper(const QString& name)
        : core::Screen(name)
    {}
    // Every Keeper shares the counter and the refusal flag, so setting refuse makes every open
    // Keeper decline its unload.
    void Form_Unload(bool& cancel) override
    {
        ++unloads;
        cancel = refuse;
    }
    static inline int unloads = 0;
    static inline bool refuse = false;
};
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The lambda captures name by value, so each registered factory builds a Keeper carrying
        // its own registration name.
        for (const char* name : {"frmOne", "frmTwo"})
            core::Screens::registerScreen(name, [name] { return new Keeper(name); });
    }

    void init()
    {
        testsupport::resetProgramState();
        Keeper::unloads = 0;
        Keeper::refuse = false;
    }
    void cleanup() { testsupport::closeMainWindow(); }

    // Closing the main window gives every open screen its own unload handling.
    void closeBoxUnloadsEveryScreen()
    {
        core::MDI& mdi = *testsupport::openMainWindow();
        core::Screens::load("frmOne");
        core::Screens::load("frmTwo");
        QVERIFY(mdi.close());
        QCOMPARE(Keeper::unloads, 2);
        QVERIFY(!core::Screens::find("frmOne"));
    }

    void aScreenThatRefusesKeepsTheProgramOpen()
    {
        core::MDI& mdi = *testsupport::openMainWindow();
        core::Screens::load("frmOne");
        Keeper::refuse = true;
        // With refuse set, close() returns false, and the screen and its single subwindow are both
        // still present.
        QVERIFY(!mdi.close());
        QVERIFY(core::Screens::find("frmOne"));
        QCOMPARE(mdi.mdiArea()->subWindowList().size(), 1);
        // Refusal is cleared before cleanup closes the main window, because init only resets the
        // flag for the following test.
        Keeper::refuse = false;
    }

    void openingTwiceGivesTheSameScreen()
    {
        core::MDI& mdi = *testsupport::openMainWindow();
        core::Screen* first = core::Screens::load("frmOne");
        QCOMPARE(core::Screens::load("frmOne"), first);
        QCOMPARE(mdi.mdiArea()->subWindowList().size(), 1);
        first->Unload();
        QVERIFY(!core::Screens::find("frmOne")); // at once, not when Qt deletes the window
        core::Screen* second = core::Screens::load("frmOne");
        QVERIFY(second && second != first);
        QVERIFY(!core::Screens::load("frmNobodyBuilt"));
    }
};

ZV_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
