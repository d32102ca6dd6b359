#pragma once

#include "platform/MessageBox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <deque>

class QAbstractButton;
class QDateEdit;

namespace core {
class MDI;
} // namespace core

namespace testsupport {

// True when this run of the test program is the PostgreSQL one.
bool onPostgreSQL();

// Opens gConn on a fresh database with the whole schema and its pick lists:
// a new SQLite file in a temporary folder, or an emptied schema of its own
// on the PostgreSQL server named by ZELVANTO_TEST_PG. Returns false when the
// PostgreSQL run has no server (the caller skips).
bool openFreshDatabase();

// The connection string of the database the last openFreshDatabase gave (SQLite runs).
QString currentConnectionString();

// Puts the program's state back: globals, open screens, the type-ahead search, message and dialog scripts.
void resetProgramState();

// The main window as a screen test needs it: made, shown, exposed and active,
// its screens opening in its client area. The menu is as the window builds
// it, or locked as before login, or unlocked as after it.
enum class Menu { AsBuilt, Locked, Unlocked };
core::MDI* openMainWindow(Menu menu = Menu::AsBuilt);
// Closes every open screen without asking and deletes the main window (a test's cleanup).
void closeMainWindow();

// Adds a user of the given type holding the named rights and logs it in
// (gUserID, gUserType, gUsername). Returns the user's ID.
qint64 loginAs(const QString& type, const QStringList& permissions = {}, const QString& username = "tester");

// A screen's control by its documented name; a missing one ends the test program.
template <class W>
W* control(const QObject* screen, const QString& name)
{
    W* w = screen->findChild<W*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// Records every message box and answers from a queue of expectations; a
// message that no expectation awaits fails the running test, and so does an
// expectation left unmet when the script ends.
class MessageScript {
public:
    MessageScript();
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    // Awaits a message with this text (any text when empty; and this title, when given) and answers it.
    MessageScript& expect(const QString& text, const QString& title = QString(),
                          platform::MsgResult answer = platform::MsgResult::OK);
    const QList<platform::Message>& shown() const { return m_shown; }
    bool allMet() const { return m_queue.empty(); }
    void clear();

private:
    struct Expectation {
        QString text;
        QString title;
        platform::MsgResult answer;
    };
    platform::MsgResult respond(const platform::Message& m);
    std::deque<Expectation> m_queue;
    QList<platform::Message> m_shown;
};

// The rows of a test of a command that reads a date box: the keys typed into
// the box, and the date the command takes (none: the box shows no date, and
// the command must refuse).
void typedDateRows();

// Types the keys into the date box, then clicks the command as a user does.
// Given the field's name, the command must refuse: the "Invalid Entry"
// message naming the field, and the focus back in the box.
void clickAfterTypingDate(QDateEdit* box, const QString& keys, QAbstractButton* command,
                          const QString& field = QString());

// Answers file dialogs from a queue (an empty text is a cancel).
class FileDialogScript {
public:
    FileDialogScript();
    ~FileDialogScript();
    FileDialogScript& answer(const QString& fileName);

private:
    std::deque<QString> m_queue;
};

} // namespace testsupport

// Test programs end with one of these. The second also runs the program
// against PostgreSQL (the build registers a second test for it).
#define ZV_TEST_MAIN(TestClass) QTEST_MAIN(TestClass)
#define ZV_TEST_MAIN_BOTH_ENGINES(TestClass) QTEST_MAIN(TestClass)

// Opens a fresh database or skips the test when the engine has no server.
#define ZV_FRESH_DATABASE()                                                                                  \
    do {                                                                                                     \
        if (!testsupport::openFreshDatabase())                                                               \
            QSKIP("No PostgreSQL server given (ZELVANTO_TEST_PG)");                                          \
    } while (0)
