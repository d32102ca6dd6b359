/*
 * Checks the program's startup routine against a fresh database for each test. initTestCase runs
 * once: it points the program at a config file in a temporary folder, names the single-instance
 * lock, replaces the end-of-program step with a flag, and registers the two screens that startup
 * asks for. init resets program state, builds the database and rewrites the config file before
 * each test. cleanup then closes the main window, releases the instance lock and closes the
 * connection. The tests cover an empty company, the locked menu, a schema upgrade, a second
 * running copy, a missing config file and an unreachable database.
 */
#include "core/ConfigFile.h"
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "core/Startup.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QLockFile>
#include <QMdiArea>
#include <QMenuBar>
#include <QTemporaryDir>

namespace {
// Adds nothing to core::Screen; each registered factory builds one under the requested name, so a
// test can find it later with Screens::find.
class Dummy : public core::Screen {
public:
    explicit Dummy(const QString& name)
        : core::Screen(name)
    {}
};
} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set only by the end hook installed in initTestCase; init clears it so a test sees only its
    // own exit.
    bool m_ended = false;

    // Writes a quoted first line, then the Connection pair, then twelve Label pairs valued Value0
    // to Value11; emptyCompanyOpensSettingsAndLogin expects Value0 as the image folder. Truncate
    // makes a rewrite replace the earlier file completely.
    void writeConfig(const QString& connection)
    {
        QFile f(m_dir.filePath("config.txt"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray text = "\"Zelvanto\"\n\"Connection\",\"" + connection.toUtf8() + "\"\n";
        for (int i = 0; i < 12; ++i)
            text += "\"Label\",\"Value" + QByteArray::number(i) + "\"\n";
        f.write(text);
    }

private slots:
    void initTestCase()
    {
        core::setConfigFilePath(m_dir.filePath("config.txt"));
        core::setSingleInstanceName(
            QStringLiteral("zelvanto-test-%1.lock").arg(QCoreApplication::applicationPid()));
        core::setEndProgramHook([this] { m_ended = true; });
        for (const char* name : {"frmLogin", "frmCompanyInfo"})
            core::Screens::registerScreen(name, [name] { return new Dummy(name); });
    }

    void init()
    {
        testsupport::resetProgramState();
        m_ended = false;
        ZV_FRESH_DATABASE();
        // Rewritten before every test because missingConfigEndsWithAMessage deletes the file and
        // unreachableDatabaseEndsWithAMessage overwrites it.
        writeConfig(testsupport::currentConnectionString());
    }

    void cleanup()
    {
        testsupport::closeMainWindow();
        // Released so the next test's StartUp starts without this test's lock held.
        core::releaseSingleInstance();
        db::gConn().close();
    }

    // With no Company row, StartUp asks for company info before login, and both screens open as
    // subwindows of the MDI.
    void emptyCompanyOpensSettingsAndLogin()
    {
        testsupport::MessageScript msgs;
        QVERIFY(core::StartUp());
        QVERIFY(db::gConn().isOpen());
        QCOMPARE(gQBOffset, 30.0);
        QCOMPARE(gQBFactor, 0.0);
        QCOMPARE(gImageFolder, QString("Value0"));
        QCOMPARE(core::Screens::requested(), (QStringList{"frmCompanyInfo", "frmLogin"}));
        core::MDI* mdi = core::MDI::instance();
        QVERIFY(mdi);
        QCOMPARE(mdi->windowTitle(), QString("Zelvanto - Brenlow Production"));
        QCOMPARE(mdi->mdiArea()->subWindowList().size(), 2);
        QVERIFY(core::Screens::find("frmCompanyInfo"));
        QVERIFY(core::Screens::find("frmLogin"));
    }

    void menuIsLockedButFileExit()
    {
        // A Company row makes StartUp skip company info and request only the login screen.
        db::insert("Company", {{"Name", "Brenlow"}});
        testsupport::MessageScript msgs;
        QVERIFY(core::StartUp());
        QCOMPARE(core::Screens::requested(), QStringList{"frmLogin"});
        QCOMPARE(gQBFactor, 0.9);
        core::MDI* mdi = core::MDI::instance();
        for (const QString& name : mdi->itemNames()) {
            const bool open = name == "File" || name == "Exit";
            QVERIFY2(mdi->item(name)->isEnabled() == open, qPrintable(name));
        }
        QVERIFY(!mdi->item("CompanyInfo")->isEnabled());
        QVERIFY(!mdi->menuBar()->actions().contains(mdi->item("Popup")));
        QVERIFY(!mdi->menuBar()->actions().contains(mdi->item("SVNavPopup")));
        QCOMPARE(mdi->menuBar()->actions().size(), 9);

        // Exit must still work while the rest of the menu is locked: it calls the end hook and
        // closes the connection.
        mdi->item("Exit")->trigger();
        QVERIFY(m_ended);
        QVERIFY(!db::gConn().isOpen());
    }

    void olderDatabaseIsBroughtUpToDate()
    {
        // Removing the script's record and dropping its tables makes the database look older, so
        // StartUp must run that script again and record it exactly once.
        db::execute("DELETE FROM SchemaVersion WHERE Script = '070_fleet.sql'");
        for (const char* t : {"Bus", "BusType", "Driver", "Owner"})
            db::execute(QStringLiteral("DROP TABLE %1").arg(t));
        db::insert("Company", {{"Name", "Brenlow"}});
        testsupport::MessageScript msgs;
        QVERIFY(core::StartUp());
        QVERIFY(db::gConn().tableExists("Bus"));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM SchemaVersion WHERE Script = '070_fleet.sql'").toInt(), 1);
    }

    void secondCopyIsRefused()
    {
        // Another copy holds the lock of this user and workstation.
        QLockFile other(
            QDir(QDir::tempPath())
                .filePath(QStringLiteral("zelvanto-test-%1.lock").arg(QCoreApplication::applicationPid())));
        // A timeout of 0 takes the lock at once or fails without waiting; the path matches the
        // name set in initTestCase.
        QVERIFY(other.tryLock(0));
        testsupport::MessageScript msgs;
        msgs.expect("This application is already running.", "Application Already Running");
        QVERIFY(!core::StartUp());
        QVERIFY(!db::gConn().isOpen());
        QVERIFY(!core::MDI::instance());
        // Exactly one message is shown, and it carries no icon.
        QCOMPARE(msgs.shown().size(), 1);
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::None);
        other.unlock();
    }

    void missingConfigEndsWithAMessage()
    {
        QFile::remove(m_dir.filePath("config.txt"));
        // Closing first means the later isOpen check shows that StartUp itself opened nothing.
        db::gConn().close();
        testsupport::MessageScript msgs;
        msgs.expect(
            QStringLiteral("The configuration file %1 does not exist.").arg(m_dir.filePath("config.txt")),
            "Configuration File");
        QVERIFY(!core::StartUp());
        QVERIFY(!db::gConn().isOpen());
        QVERIFY(!core::MDI::instance());
    }

    void unreachableDatabaseEndsWithAMessage()
    {
        writeConfig("Driver=SQLite;Database=" + m_dir.filePath("missing.db"));
        testsupport::MessageScript msgs;
        msgs.expect(
            QStringLiteral("The database could not be opened.\n\nThe database file \"%1\" does not exist.")
                .arg(m_dir.filePath("missing.db")),
            "Database Connection");
        QVERIFY(!core::StartUp());
        // A failed open must not leave a new database file behind.
        QVERIFY(!QFile::exists(m_dir.filePath("missing.db")));
    }
};

ZV_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
