/*
 * Gives each test a fresh database and a clean program state, and scripts the message boxes and
 * file dialogs a test expects. The schema is built once per test program as a template, either a
 * SQLite file in a process-wide temporary folder or a PostgreSQL database. openFreshDatabase then
 * copies that template for each test and remembers the connection string it opened. MessageScript
 * and FileDialogScript install their responders in their constructors and remove them in their
 * destructors, so a script's lifetime bounds the scripting.
 */
#include "support/Fixture.h"

#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "core/TypeAhead.h"
#include "core/Users.h"
#include "platform/FileDialogs.h"
#include "platform/Printers.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

namespace {

// A function-local static, created on first use and kept until the program exits, when
// QTemporaryDir removes it with the files inside.
QTemporaryDir& tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Built once per test program and copied for every test: applying the
// scripts anew for each test would be slow.
QString sqliteTemplate()
{
    // An empty path means the template is not built yet; after the first build, later calls return
    // the cached path.
    static QString path;
    if (!path.isEmpty())
        return path;
    path = tempDir().filePath("template.db");
    db::gConn().open("Driver=SQLite;Database=" + path, 10, true);
    db::schema::upgrade();
    // Truncating the write-ahead log moves all committed pages into the main file, so copying the
    // .db file alone carries the whole schema.
    db::execute("PRAGMA wal_checkpoint(TRUNCATE)");
    db::gConn().close();
    return path;
}

QString pgSchemaName()
{
    // For example, a program named tst_routerules gives zv_tst_routerules. Any character outside
    // a-z, 0-9 and _ becomes _, so the name can stand unquoted in SQL.
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
    name.replace(QRegularExpression("[^a-z0-9_]"), "_");
    return "zv_" + name;
}

QString& lastConnection()
{
    // Empty until the first openFreshDatabase.
    static QString cs;
    return cs;
}

} // namespace

QString currentConnectionString()
{
    return lastConnection();
}

bool onPostgreSQL()
{
    return qEnvironmentVariable("ZELVANTO_TEST_ENGINE") == "postgresql";
}

namespace {

// The statements that make and drop the test databases run on a connection of
// their own to the server's first database, never on gConn.
void onServer(const QString& serverConnection, const QStringList& statements)
{
    // Reuses one named connection across calls; checking contains first avoids adding a second
    // connection under the same name.
    const db::ConnectionString cs = db::ConnectionString::parse(serverConnection);
    const QString name = QStringLiteral("zv_test_admin");
    {
        QSqlDatabase d = QSqlDatabase::contains(name) ? QSqlDatabase::database(name)
                                                      : QSqlDatabase::addDatabase("QPSQL", name);
        if (!d.isOpen()) {
            d.setDatabaseName(cs.database);
            d.setHostName(cs.host);
            d.setPort(cs.port);
            d.setUserName(cs.user);
            // qFatal ends the whole test program, not just the running test.
            if (!d.open())
                qFatal("cannot reach the PostgreSQL test server: %s", qPrintable(d.lastError().text()));
        }
        QSqlQuery q(d);
        for (const QString& sql : statements)
            if (!q.exec(sql))
                qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }
}

QString withDatabase(const QString& serverConnection, const QString& database)
{
    QString cs = serverConnection;
    // Group 1 keeps the start or the preceding ";", so only the Database value is replaced. A
    // string with no Database field comes back unchanged.
    static const QRegularExpression dbField("(^|;)\\s*Database\\s*=[^;]*", QRegularExpression::CaseInsensitiveOption);
    cs.replace(dbField, "\\1Database=" + database);
    return cs;
}

// A database with the whole schema, built once per test program; each test
// gets a copy of it, as isolated as a schema built anew and far quicker.
QString pgTemplate(const QString& serverConnection)
{
    static QString name;
    if (!name.isEmpty())
        return name;
    const QString built = pgSchemaName() + "_template";
    // Each test program uses its own database name. DROP ... WITH (FORCE) removes leftovers from
    // an earlier run even while sessions are open, and the SET hides the notices.
    onServer(serverConnection, {"SET client_min_messages TO WARNING",
                                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(built),
                                QStringLiteral("CREATE DATABASE %1").arg(built)});
    db::gConn().open(withDatabase(serverConnection, built), 10);
    const QString schema = pgSchemaName();
    db::execute("SET client_min_messages TO WARNING");
    // The schema is created and put on the search path before upgrade, so the tables land in it;
    // each copy sets the same search path when it is opened.
    db::execute(QStringLiteral("CREATE SCHEMA %1").arg(schema));
    db::execute(QStringLiteral("SET search_path TO %1").arg(schema));
    db::schema::upgrade();
    // A database used as a template must have no other sessions, so gConn is closed before any
    // copy is made.
    db::gConn().close();
    // The name is cached only after the build has finished.
    name = built;
    return name;
}

} // namespace

bool openFreshDatabase()
{
    // Closes the previous test's connection before its database is dropped or replaced.
    db::gConn().close();
    if (onPostgreSQL()) {
        const QString server = qEnvironmentVariable("ZELVANTO_TEST_PG");
        if (server.isEmpty())
            return false;
        // The copy takes the schema's name, so every test of a program drops and remakes the same
        // database.
        const QString copy = pgSchemaName();
        const QString source = pgTemplate(server);
        onServer(server, {"SET client_min_messages TO WARNING",
                          QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(copy),
                          QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(copy, source)});
        lastConnection() = withDatabase(server, copy);
        db::gConn().open(lastConnection(), 10);
        // search_path is per session, so it must be set again on every open.
        db::execute(QStringLiteral("SET search_path TO %1").arg(pgSchemaName()));
        return true;
    }
    // The counter gives each test its own file (test1.db, test2.db, …); removing first clears any
    // leftover with the same name.
    static int counter = 0;
    const QString path = tempDir().filePath(QStringLiteral("test%1.db").arg(++counter));
    QFile::remove(path);
    if (!QFile::copy(sqliteTemplate(), path))
        qFatal("cannot copy the test database template");
    lastConnection() = "Driver=SQLite;Database=" + path;
    db::gConn().open(lastConnection(), 10);
    return true;
}

void resetProgramState()
{
    core::Screens::reset();
    core::resetGlobals();
    core::resetTypeAhead();
    // Installed anew after the reset, so each test starts with the type-ahead search in place.
    core::installTypeAhead();
    platform::setMsgResponder({});
    platform::setFileDialogResponder({});
    platform::clearPrinterStandIns();
}

core::MDI* openMainWindow(Menu menu)
{
    // Closes any earlier window so a test only ever has one main window.
    closeMainWindow();
    auto* mdi = new core::MDI;
    if (menu == Menu::Locked)
        mdi->lockMenu();
    else if (menu == Menu::Unlocked)
        mdi->unlockMenu();
    mdi->show();
    // Clicks and key presses reach only an exposed window, and making it active lets focus checks
    // hold.
    if (!QTest::qWaitForWindowExposed(mdi))
        qFatal("the main window was not shown");
    QApplication::setActiveWindow(mdi);
    return mdi;
}

void closeMainWindow()
{
    // Screens are reset before the window is deleted.
    core::Screens::reset();
    delete core::MDI::instance();
}

qint64 loginAs(const QString& type, const QStringList& permissions, const QString& username)
{
    const qint64 id = core::createUser(username, username, "secret", type);
    for (const QString& p : permissions) {
        // An unknown permission name ends the program, so a misspelt right cannot go unnoticed.
        const QVariant pid = db::scalar("SELECT ID FROM Permission WHERE Name = ?", {p});
        if (!pid.isValid())
            qFatal("unknown permission name in a test: %s", qPrintable(p));
        db::insertRow("UserPermission", {{"UserID", id}, {"PermissionID", pid}});
    }
    // Sets the logged-in globals directly; no login screen runs.
    gUserID = id;
    gUserType = type;
    gUsername = username;
    return id;
}

// ---- MessageScript

MessageScript::MessageScript()
{
    // The lambda keeps `this`; copying is deleted, so the pointer always refers to the script that
    // installed it.
    platform::setMsgResponder([this](const platform::Message& m) { return respond(m); });
}

MessageScript::~MessageScript()
{
    platform::setMsgResponder({});
    // Only the first unmet expectation is reported, as a failure of the running test.
    if (!m_queue.empty())
        QTest::qFail(
            qPrintable(QStringLiteral("Expected message never shown: \"%1\"").arg(m_queue.front().text)),
            __FILE__, __LINE__);
}

MessageScript& MessageScript::expect(const QString& text, const QString& title, platform::MsgResult answer)
{
    m_queue.push_back({text, title, answer});
    return *this;
}

void MessageScript::clear()
{
    m_queue.clear();
    m_shown.clear();
}

platform::MsgResult MessageScript::respond(const platform::Message& m)
{
    // Every message is recorded, expected or not, for shown().
    m_shown << m;
    // An empty expected text or title matches any message.
    if (m_queue.empty() || (!m_queue.front().text.isEmpty() && m_queue.front().text != m.text) ||
        (!m_queue.front().title.isEmpty() && m_queue.front().title != m.title)) {
        QTest::qFail(
            qPrintable(QStringLiteral("Unexpected message: \"%1\" titled \"%2\"%3")
                           .arg(m.text, m.title,
                                m_queue.empty()
                                    ? QString()
                                    : QStringLiteral(" (awaited \"%1\")").arg(m_queue.front().text))),
            __FILE__, __LINE__);
        // The awaited expectation is dropped anyway, so later messages are compared with the next
        // one. Yes/No boxes get No and all others get OK.
        if (!m_queue.empty())
            m_queue.pop_front();
        return m.buttons == platform::MsgButtons::YesNo ? platform::MsgResult::No : platform::MsgResult::OK;
    }
    const platform::MsgResult answer = m_queue.front().answer;
    m_queue.pop_front();
    // OK-only boxes always get OK. Elsewhere the default OK answer becomes Yes, so
    // expect("Delete?") on a Yes/No box answers Yes.
    if (m.buttons == platform::MsgButtons::OK)
        return platform::MsgResult::OK;
    return answer == platform::MsgResult::OK ? platform::MsgResult::Yes : answer;
}

// ---- Commands that read a date box

void typedDateRows()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("taken");
    // Keys are typed month, day, year: "02312027" is the 31st of February 2027.
    QTest::addRow("no 31st of February") << "02312027" << QDate();
    QTest::addRow("half typed") << "0228" << QDate();
    QTest::addRow("a good date") << "02282027" << QDate(2027, 2, 28);
}

void clickAfterTypingDate(QDateEdit* box, const QString& keys, QAbstractButton* command, const QString& field)
{
    QTest::keyClicks(box, keys);
    MessageScript script;
    if (!field.isEmpty())
        script.expect("Please enter a valid date in the " + field + " box.", "Invalid Entry");
    // Focus moves first, as a user's click would move it, so the box loses focus before the
    // command runs.
    command->setFocus();
    QTest::mouseClick(command, Qt::LeftButton);
    QVERIFY(script.allMet());
    if (field.isEmpty())
        return;
    // The refusal shows no icon and hands focus back to the date box.
    QCOMPARE(script.shown().first().icon, platform::MsgIcon::None);
    QCOMPARE(box->window()->focusWidget(), static_cast<QWidget*>(box));
}

// ---- FileDialogScript

FileDialogScript::FileDialogScript()
{
    // With nothing queued, the running test fails and an empty text comes back, which the dialog
    // takes as a cancel.
    platform::setFileDialogResponder([this](const platform::FileDialogRequest&) {
        if (m_queue.empty()) {
            QTest::qFail("Unexpected file dialog", __FILE__, __LINE__);
            return QString();
        }
        const QString f = m_queue.front();
        m_queue.pop_front();
        return f;
    });
}

FileDialogScript::~FileDialogScript()
{
    platform::setFileDialogResponder({});
}

FileDialogScript& FileDialogScript::answer(const QString& fileName)
{
    // Answers are given in the order they were queued, one per dialog.
    m_queue.push_back(fileName);
    return *this;
}

} // namespace testsupport
