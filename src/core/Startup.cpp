/*
 * Starts the program and ends it. Main sets up the Qt application and its font, then StartUp runs
 * in a fixed order: read the configuration, open and upgrade the database, load the settings, take
 * the per-user lock, then show the main window with its menu locked and open the login screen.
 * Once the connection is open, each later failure shows a message and closes the connection before
 * returning false. The end hook and the held lock live in function-local statics shared by
 * acquireSingleInstance, releaseSingleInstance and CloseAndEnd. Both Main and CloseAndEnd close
 * the connection and release the lock on their way out.
 */
#include "core/Startup.h"

#include "core/Branding.h"
#include "core/CompanySettings.h"
#include "core/ConfigFile.h"
#include "core/Globals.h"
#include "core/InstallationSettings.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "platform/Memory.h"
#include "platform/MessageBox.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

namespace core {

namespace {
// Created on first use and empty until setEndProgramHook fills it; CloseAndEnd runs it in place of
// the real ending.
std::function<void()>& endHook()
{
    static std::function<void()> hook;
    return hook;
}

// Owns the QLockFile for as long as this process is the running copy; resetting it unlocks the
// file.
std::unique_ptr<QLockFile>& instanceLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// Tries USER, then LOGNAME, then the fixed "user", so with neither variable set the lock file is
// "zelvanto-user.lock".
QString userName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user.isEmpty() ? QStringLiteral("user") : user;
}
} // namespace

void setEndProgramHook(std::function<void()> hook)
{
    endHook() = std::move(hook);
}

QString& lockNameOverride()
{
    static QString name;
    return name;
}

void setSingleInstanceName(const QString& lockName)
{
    lockNameOverride() = lockName;
}

bool acquireSingleInstance()
{
    // One lock file per user name in the temp directory, so different users on one workstation
    // each get their own copy.
    const QString name = lockNameOverride().isEmpty() ? QStringLiteral("zelvanto-%1.lock").arg(userName())
                                                      : lockNameOverride();
    auto lock = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(name));
    lock->setStaleLockTime(0);
    // A time-out of 0 returns at once, and false means another process holds the file.
    if (!lock->tryLock(0))
        return false;
    // Kept in the static so the file stays locked until releaseSingleInstance or process exit.
    instanceLock() = std::move(lock);
    return true;
}

void releaseSingleInstance()
{
    instanceLock().reset();
}

void OpenConnection()
{
    // The 10 is the time-out in seconds.
    db::gConn().open(gConnectionString, 10);
}

void CloseAndEnd()
{
    db::gConn().close();
    // With a test hook set, the hook replaces the lock release and the exit; the connection is
    // already closed.
    if (endHook()) {
        endHook()();
        return;
    }
    releaseSingleInstance();
    // Leaves the event loop at once; main() then ends without closing the screens.
    QCoreApplication::exit(0);
}

bool StartUp()
{
    gQBOffset = 30;
    try {
        ReadConfigFile();
    } catch (const ConfigError& e) {
        platform::MsgBox(e.message(), "Configuration File");
        return false;
    }
    try {
        OpenConnection();
    } catch (const db::Error& e) {
        platform::MsgBox(QStringLiteral("The database could not be opened.\n\n%1").arg(e.text()),
                         "Database Connection");
        return false;
    }
    // A database made by an older version gets the tables and columns this one needs.
    try {
        db::schema::upgrade();
    } catch (const db::Error& e) {
        // A workstation whose database user may not change tables leaves the
        // upgrade to the set-up tool.
        platform::MsgBox(
            e.isPermissionDenied()
                ? QStringLiteral("The database must be upgraded for this version with the set-up "
                                 "tool (zelvanto-setup), run by a user who may change its tables.")
                : QStringLiteral("The database could not be brought up to date.\n\n%1").arg(e.text()),
            "Database Connection");
        // Main returns 1 without closing anything, so each failure path after the open closes the
        // connection itself.
        db::gConn().close();
        return false;
    }

    // The main window exists before the settings load, so that a first-time
    // settings screen opens inside it.
    auto* mdi = new MDI;
    try {
        LoadCompanySettings();
        InstallationSettings::load();
    } catch (const db::Error& e) {
        platform::MsgBox(QStringLiteral("The company settings could not be read.\n\n%1").arg(e.text()),
                         "Database Error");
        // WA_DeleteOnClose is not set yet, so a failed start must free the window by hand.
        delete mdi;
        db::gConn().close();
        return false;
    }
    // The lock is taken only after the database and settings loaded, so a second copy reports
    // itself only if those steps succeed.
    if (!acquireSingleInstance()) {
        platform::MsgBox("This application is already running.", "Application Already Running");
        delete mdi;
        db::gConn().close();
        return false;
    }
    mdi->setAttribute(Qt::WA_DeleteOnClose);
    mdi->showMaximized();
    // The menu stays locked until the login screen unlocks it.
    mdi->lockMenu();
    Screens::load("frmLogin");
    return true;
}

int Main(int argc, char** argv)
{
    platform::keepFreedMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zelvanto");
    QApplication::setOrganizationName("Zelvanto");
    QApplication::setWindowIcon(QIcon(productLogo()));
    // Screen layouts are measured for a compact 8-point interface font.
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    if (!StartUp())
        return 1;
    // exec returns when the last window closes or CloseAndEnd calls exit(0); the screens, the
    // connection and the lock are then released in that order.
    const int rc = QApplication::exec();
    Screens::reset();
    db::gConn().close();
    releaseSingleInstance();
    return rc;
}

} // namespace core
