/*
 * Opens the Servolog action screen straight from the screen registry for one ticket and checks its
 * starting values, Save's checks and what it writes to ServologAction, how the amount reads back,
 * and the mail sent for a new action. Each test gets a fresh database with a bus, two drivers with
 * mail addresses, and an open ticket naming one driver as its driver and the other as its added
 * driver. Mail goes to a local SMTP listener whose server is put in the program's mail globals,
 * and the maintenance clock returns m_now.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "maintenance/Clock.h"
#include "maintenance/MaintenanceScreens.h"
#include "platform/MaskedEdit.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/SmtpListener.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

using testsupport::MessageScript;
using testsupport::SmtpListener;

// The action screen: beginning an action for a ticket, Save with its
// checks, the amount and the new-action notice.
class TestFrmServologActionEntry : public QObject {
    Q_OBJECT

    core::Screen* m_form = nullptr;
    // Created in init and destroyed in cleanup after the window closes; its mails() lists the
    // messages it received, in order.
    std::unique_ptr<SmtpListener> m_smtp;
    qint64 m_ticket = 0;
    const QDateTime m_now{QDate(2025, 6, 1), QTime(10, 0, 0)};

    // Defaults to QLineEdit so text boxes need no type argument.
    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    QLabel* label(const QString& name) { return control<QLabel>(name); }
    platform::MaskedEdit* amount() { return control<platform::MaskedEdit>("txtAmount"); }
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // Loads the screen without the menu and sets its ticket by calling SetTicketID by name with
    // the ID as text; the tests expect a blank new action afterwards.
    void begin(qint64 ticket)
    {
        m_form = core::Screens::load("frmServologActionEntry");
        QVERIFY(m_form);
        QMetaObject::invokeMethod(m_form, "SetTicketID", Q_ARG(QString, QString::number(ticket)));
    }
    static int actions() { return db::scalar("SELECT COUNT(*) FROM ServologAction").toInt(); }

private slots:
    void initTestCase() { maintenance::registerScreens(); }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User", {"Servolog Action Entry/Edit"}, "clerk");
        m_smtp = std::make_unique<SmtpListener>();
        // Points outgoing mail at the listener so the notices sent can be read back.
        gEmailServer = m_smtp->server();
        gEmailFromAddress = "office@brenlow.example";
        gMaintenanceEmail = "shop@brenlow.example";
        maintenance::setClock([this] { return m_now; });
        const qint64 bus = db::insert("Bus", {{"Name", "Coach 7"}, {"Type", "Bus"}});
        const qint64 ann = db::insert("Driver", {{"Name", "Ann Lee"}, {"Email", "ann@brenlow.example"}});
        const qint64 bo = db::insert("Driver", {{"Name", "Bo Ray"}, {"Email", "bo@brenlow.example"}});
        // DriverID and AddDriverID name the two drivers; savesWithTheNotice expects both among the
        // recipients.
        m_ticket = db::insert("ServologTicket", {{"BusID", bus}, {"DriverID", ann}, {"AddDriverID", bo},
                                                 {"TicketDate", QDate(2025, 5, 2)}, {"Miles", 1200.0},
                                                 {"Location", "Here"}, {"Priority", "High"}, {"Status", "Open"},
                                                 {"Description", "x"}});
        testsupport::openMainWindow(testsupport::Menu::Unlocked);
        begin(m_ticket);
    }
    void cleanup()
    {
        testsupport::closeMainWindow();
        maintenance::setClock({});
        m_smtp.reset();
    }

    void beginsAnActionForTheTicket()
    {
        QCOMPARE(m_form->caption(), QString("Servolog Action Entry"));
        auto* tabs = control<QTabWidget>("SSTab1");
        QCOMPARE(tabs->tabText(0), QString("Action Info"));
        QCOMPARE(tabs->tabText(1), QString("Documents"));
        QCOMPARE(label("lblTicketID")->text(), QString::number(m_ticket));
        QCOMPARE(label("lblID")->text(), QString());
        // The action date starts at the clock's date.
        QCOMPARE(control<QDateEdit>("dtDate")->date(), QDate(2025, 6, 1));
        QVERIFY(!control<QCheckBox>("chkEmailNotification")->isChecked());
        QVERIFY(!control<QCheckBox>("chkBillable")->isChecked());
        QCOMPARE(amount()->text(), QString("0"));
        QCOMPARE(control<QCheckBox>("chkEmailNotification")->text(), QString("Email Driver"));
        // Focus may be on the date box, on a widget inside it, or on no widget at all.
        QVERIFY(control<QDateEdit>("dtDate")->hasFocus() || QApplication::focusWidget() == nullptr ||
                control<QDateEdit>("dtDate")->isAncestorOf(QApplication::focusWidget()));
    }

    void savesWithTheNotice()
    {
        control<QCheckBox>("chkEmailNotification")->setChecked(true);
        control("txtAddEmailNotify")->setText("owner@brenlow.example");
        amount()->setText("-45.5");
        {
            MessageScript script;
            // Save refuses while the description is empty, and nothing is written.
            script.expect("You must enter a ticket and  description before saving.", "Required Fields");
            click("btnSave");
        }
        QCOMPARE(actions(), 0);
        control<QPlainTextEdit>("txtDescription")->setPlainText("Replaced the pump.");
        click("btnSave");
        const auto a = db::selectFirst("SELECT * FROM ServologAction");
        QCOMPARE(a->integer("TicketID"), m_ticket);
        // A negative amount is stored as entered.
        QCOMPARE(a->number("Amount"), -45.5);
        QVERIFY(a->flag("EmailDriver"));
        QCOMPARE(a->dateTime("EnteredDate"), m_now);
        // After a save the ID label shows the new row's ID, and the next Save below adds no row.
        QCOMPARE(label("lblID")->text(), a->text("ID"));
        QStringList to;
        for (const auto& m : m_smtp->mails())
            to += m.rcptTo;
        // One message per recipient: the ticket's driver, its added driver, then the extra
        // address.
        QCOMPARE(to, QStringList({"ann@brenlow.example", "bo@brenlow.example", "owner@brenlow.example"}));
        QCOMPARE(m_smtp->mails().at(0).header("Subject"), QString("New Servolog Action - Coach 7"));
        // A second Save of the same action adds no row and sends no mail.
        click("btnSave"); // a re-save mails nobody
        QCOMPARE(actions(), 1);
        QCOMPARE(m_smtp->mails().size(), 3);

        QMetaObject::invokeMethod(m_form, "LoadAction", Q_ARG(QString, a->text("ID")));
        // Loaded back, the amount shows as currency, with parentheses for a negative value.
        QCOMPARE(amount()->displayText(), QString("($45.50)"));

        // Without "Email Driver" only the extra address hears of it; a viewer may save.
        testsupport::loginAs("User", {"Servolog Action View"}, "viewer");
        begin(m_ticket);
        control("txtAddEmailNotify")->setText("owner@brenlow.example");
        control<QPlainTextEdit>("txtDescription")->setPlainText("Checked again.");
        click("btnSave");
        QCOMPARE(actions(), 2);
        QCOMPARE(m_smtp->mails().size(), 4);
        // With Email Driver left unchecked, only the extra address gets the fourth message.
        QCOMPARE(m_smtp->mails().at(3).rcptTo, QStringList({"owner@brenlow.example"}));
    }

    void refusals()
    {
        control<QPlainTextEdit>("txtDescription")->setPlainText("Replaced the pump.");
        amount()->setText("twelve");
        {
            MessageScript script;
            // Text that is not a number is refused before anything is written.
            script.expect("Amount must be a number.", "Invalid Entry");
            click("btnSave");
        }
        QCOMPARE(actions(), 0);
        amount()->setText("12");
        // A login with no rights is refused, with an exclamation icon, even though every input is
        // valid.
        testsupport::loginAs("User", {}, "nobody");
        {
            MessageScript script;
            script.expect("You do not have permission to save this record.", "Invalid Permission");
            click("btnSave");
            QCOMPARE(script.shown().at(0).icon, platform::MsgIcon::Exclamation);
        }
        QCOMPARE(actions(), 0);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmServologActionEntry)
#include "tst_frmservologactionentry.moc"
