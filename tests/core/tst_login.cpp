/*
 * Exercises the login screen: its captions, tab order and centring, refusals of empty, wrong and
 * inactive entries, trimming of typed text, the Enter key and Close. Before each test, init
 * creates a fresh database holding one Admin account, opens the main window with its menu locked
 * and loads the login form. Tests type into both boxes and press Login through typeAndLogin, then
 * check the globals gUserID, gUsername and gUserType and the state of the menu items. initTestCase
 * swaps the end-program hook for a flag, so pressing Close can be observed without ending the test
 * process.
 */
#include "core/CoreScreens.h"
#include "core/FrmLogin.h"
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "core/Startup.h"
#include "core/Users.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>

class TestLogin : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    core::FrmLogin* m_login = nullptr;
    // Set by the end-program hook and reset in init, so each test starts false.
    bool m_ended = false;

    void typeAndLogin(const QString& user, const QString& password)
    {
        m_login->txtUsername->setText(user);
        m_login->txtPassword->setText(password);
        m_login->btnLogin->click();
    }

private slots:
    void initTestCase()
    {
        core::registerCoreScreens();
        // Replaces ending the program with setting a flag for closeEndsTheProgram.
        core::setEndProgramHook([this] { m_ended = true; });
    }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // The only account at the start of each test: login "Boss", password "Secret", type Admin.
        core::createUser("Boss Person", "Boss", "Secret", "Admin");
        m_ended = false;
        // Opened with the menu locked, so tests can see a successful login enable it.
        m_mdi = testsupport::openMainWindow(testsupport::Menu::Locked);
        m_login = core::Screens::load<core::FrmLogin>("frmLogin");
        QVERIFY(m_login);
    }

    void cleanup() { testsupport::closeMainWindow(); }

    void screenAsDesigned()
    {
        QCOMPARE(m_login->windowTitle(), QString("Login"));
        QCOMPARE(m_login->findChild<QWidget*>("lblUsername")->property("text").toString(),
                 QString("Username"));
        QCOMPARE(m_login->findChild<QWidget*>("Label1")->property("text").toString(), QString("Password"));
        for (const char* caption : {"lblUsername", "Label1"}) { // shown whole in this font
            auto* l = m_login->findChild<QWidget*>(caption);
            // Each caption is at least as wide as its size hint, so no text is cut off.
            QVERIFY2(l->width() >= l->sizeHint().width(), caption);
        }
        QCOMPARE(m_login->btnLogin->text(), QString("Login"));
        QCOMPARE(m_login->btnCancel->text(), QString("Close"));
        QCOMPARE(m_login->txtPassword->echoMode(), QLineEdit::Password);
        QVERIFY(m_login->txtUsername->hasFocus());
        // The tab order runs from the username box to the password box, then Login, then Close.
        for (QWidget* next :
             {static_cast<QWidget*>(m_login->txtPassword), static_cast<QWidget*>(m_login->btnLogin),
              static_cast<QWidget*>(m_login->btnCancel)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // Centred in the client area the user sees, also once the window manager has maximised the window.
    void centredInTheClientArea()
    {
        QMdiSubWindow* box = m_login->subWindow();
        QWidget* client = m_mdi->mdiArea()->viewport();
        // The offset between the subwindow's centre and the viewport's; up to 2 pixels are allowed
        // for rounding.
        auto offCentre = [&] { return box->geometry().center() - client->rect().center(); };
        QVERIFY(offCentre().manhattanLength() <= 2);

        m_mdi->resize(m_mdi->width() + 400, m_mdi->height() + 300);
        // Recentring follows the resize later, so the check is retried until it holds.
        QTRY_VERIFY(offCentre().manhattanLength() <= 2);

        // Moved by the user, it stays where it was put.
        box->move(5, 5);
        m_mdi->resize(m_mdi->width() - 200, m_mdi->height() - 100);
        // Gives any recentring time to run before checking that the moved box stayed put.
        QTest::qWait(50);
        QCOMPARE(box->pos(), QPoint(5, 5));
    }

    void emptyEntriesAreRefused_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::addRow("no user") << ""
                                 << "x"
                                 << "You must enter a username"
                                 << "Invalid Username"
                                 << "txtUsername";
        QTest::addRow("no password") << "Boss"
                                     << ""
                                     << "You must enter a password"
                                     << "Invalid Password"
                                     << "txtPassword";
    }
    void emptyEntriesAreRefused()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        testsupport::MessageScript msgs;
        msgs.expect(text, title);
        typeAndLogin(user, password);
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::Exclamation);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(m_login->txtUsername->text(), user); // nothing cleared
        QCOMPARE(gUserID, qint64(0));
    }

    void invalidLoginsResetTheBoxes_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addRow("wrong password") << "Boss"
                                        << "secret2";
        // The stored password is "Secret", so the lowercase form must fail.
        QTest::addRow("password letter case matters") << "Boss"
                                                      << "secret";
        QTest::addRow("unknown user") << "Nobody"
                                      << "Secret";
        // Only blanks give the invalid-login message, not the empty-username one, so the empty
        // check is made on the untrimmed text.
        QTest::addRow("blanks only") << "   "
                                     << "Secret";
        // Quotes in typed text are looked up as plain text and fail like any unknown name.
        QTest::addRow("quote injection") << "x' OR 1=1 --"
                                         << "x' OR 1=1 --";
        QTest::addRow("apostrophe") << "O'Brien"
                                    << "Secret";
    }
    void invalidLoginsResetTheBoxes()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        testsupport::MessageScript msgs;
        msgs.expect("Your username and/or password is invalid.", "Invalid Username/Password");
        typeAndLogin(user, password);
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::Exclamation);
        QCOMPARE(m_login->txtUsername->text(), QString());
        QCOMPARE(m_login->txtPassword->text(), QString());
        QVERIFY(m_login->txtUsername->hasFocus());
        QCOMPARE(gUserID, qint64(0));
        // After a failed login the menu stays locked.
        QVERIFY(!m_mdi->item("LeaseEntry")->isEnabled());
    }

    void inactiveUsersAreRefused_data()
    {
        QTest::addColumn<QVariant>("inactive");
        QTest::addRow("inactive") << QVariant(1);
        // An Inactive column with no value is refused the same way as one set to 1.
        QTest::addRow("no value") << QVariant();
    }
    void inactiveUsersAreRefused()
    {
        QFETCH(QVariant, inactive);
        const qint64 id = core::createUser("Temp", "temp", "pw", "User");
        db::update("\"User\"", {{"Inactive", inactive}}, {{"ID", id}});
        testsupport::MessageScript msgs;
        msgs.expect("Your username and/or password is invalid.", "Invalid Username/Password");
        typeAndLogin("temp", "pw");
        QCOMPARE(gUserID, qint64(0));
    }

    void trimmedNameLogsInAsStored()
    {
        const qint64 id = db::scalar("SELECT ID FROM \"User\" WHERE Username = 'Boss'").toLongLong();
        // QPointer becomes null when the form is deleted, which the end of the test checks.
        QPointer<core::FrmLogin> login = m_login;
        testsupport::MessageScript msgs;
        // Outer blanks are dropped from both entries, and the name matches regardless of letter
        // case.
        typeAndLogin("  boss  ", " Secret ");
        QCOMPARE(gUserID, id);
        QCOMPARE(gUserType, QString("Admin"));
        // The global login name takes the stored form, not the typed one.
        QCOMPARE(gUsername, QString("Boss"));
        // An Admin login enables every menu item.
        for (const QString& name : m_mdi->itemNames())
            QVERIFY2(m_mdi->item(name)->isEnabled(), qPrintable(name));
        QVERIFY(!m_mdi->menuBar()->actions().contains(m_mdi->item("Popup")));
        // The form is removed by deferred deletion, so the check is retried.
        QTRY_VERIFY(login.isNull());
        QVERIFY(!core::Screens::find("frmLogin"));
    }

    void setUpPasswordWithOuterBlanksLogsIn()
    {
        // The set-up tool takes the first administrator's password as typed; the login
        // compares it without its outer blanks, so it must be stored that way.
        const qint64 id = core::createUser("Pat Doe", "pat", " two words ", "Admin");
        testsupport::MessageScript msgs;
        typeAndLogin("pat", " two words ");
        QCOMPARE(gUserID, id);
    }

    // Return in the password box acts like pressing Login.
    void enterInPasswordBoxPressesLogin()
    {
        testsupport::MessageScript msgs;
        m_login->txtUsername->setText("Boss");
        m_login->txtPassword->setFocus();
        QTest::keyClicks(m_login->txtPassword, "Secret");
        QTest::keyClick(m_login->txtPassword, Qt::Key_Return);
        QCOMPARE(gUsername, QString("Boss"));
    }

    void closeEndsTheProgram()
    {
        // Close runs the end-program hook and closes the database connection.
        m_login->btnCancel->click();
        QVERIFY(m_ended);
        QVERIFY(!db::gConn().isOpen());
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestLogin)
#include "tst_login.moc"
