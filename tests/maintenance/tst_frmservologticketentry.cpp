/*
 * Exercises the Servolog ticket screen: its first state, the rule that a ticket's miles may not be
 * below the bus's current miles, the status buttons under changing rights, and Save with its
 * e-mail notice. It also covers LoadTicket on tickets whose driver ids are null, zero or inactive.
 * init() builds a fresh database with one inactive bus and three drivers, logs in as "clerk",
 * routes mail to a local listener, fixes the clock at 10:00 on 6/1/2025 and opens the screen from
 * the menu. Several tests log in again in the middle to change rights while the screen stays open.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "maintenance/Clock.h"
#include "maintenance/MaintenanceScreens.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/SmtpListener.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

using testsupport::MessageScript;
using testsupport::SmtpListener;

namespace {
// The tests expect this text both for miles that are not a number and for a save with an empty
// status.
const char kRequired[] =
    "You must select a bus, enter a valid number of miles, location, priority, status, and description before saving.";
} // namespace

// The ticket screen: its controls, the mileage rule, the status buttons,
// Save with its notice, and loading tickets without drivers.
class TestFrmServologTicketEntry : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    core::Screen* m_form = nullptr;
    std::unique_ptr<SmtpListener> m_smtp;
    // Ids from init(), compared with the BusID and driver ids a save stores.
    qint64 m_bus = 0, m_ann = 0, m_bo = 0;
    // The clock's fixed time, checked against EnteredDate and the date box.
    const QDateTime m_now{QDate(2025, 6, 1), QTime(10, 0, 0)};

    // The control type defaults to QLineEdit, so text boxes need no template argument.
    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    platform::PickList* list(const QString& name) { return control<platform::PickList>(name); }
    QLabel* label(const QString& name) { return control<QLabel>(name); }
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    void open()
    {
        m_mdi->item("TicketEntry")->trigger();
        m_form = core::Screens::find("frmServologTicketEntry");
        QVERIFY(m_form);
    }
    // Sets bus, miles, location and description only; priority and status keep the screen's
    // defaults, so a save after fill() passes the required check unless the miles are bad or the
    // status was emptied.
    void fill(const QString& miles)
    {
        list("cmbBus")->setText("Coach 7");
        control("txtMiles")->setText(miles);
        control("txtLocation")->setText("Nashville, TN");
        control<QPlainTextEdit>("txtDescription")->setPlainText("Coolant leak.");
    }
    static int tickets() { return db::scalar("SELECT COUNT(*) FROM ServologTicket").toInt(); }
    // Field 30 of BusServolog is the bus's current miles; with no row the result equals QString().
    QString currentMiles()
    {
        return db::scalar("SELECT FieldValue FROM BusServolog WHERE BusID = ? AND BusServologFieldID = 30", {m_bus})
            .toString();
    }

private slots:
    void initTestCase() { maintenance::registerScreens(); }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User", {"Servolog Ticket Entry", "Servolog Ticket Entry/Edit"}, "clerk");
        m_smtp = std::make_unique<SmtpListener>();
        gEmailServer = m_smtp->server();
        gEmailFromAddress = "office@brenlow.example";
        gMaintenanceEmail = "shop@brenlow.example";
        maintenance::setClock([this] { return m_now; });
        // The bus is inactive so opensForANewTicket can show that inactive buses are still listed.
        m_bus = db::insert("Bus", {{"Name", "Coach 7"}, {"Type", "Bus"}, {"Inactive", 1}});
        m_ann = db::insert("Driver", {{"Name", "Ann Lee"}, {"Inactive", 0}});
        m_bo = db::insert("Driver", {{"Name", "bo Ray"}, {"Inactive", 0}});
        // An inactive driver that must not appear in the driver lists, which leaves a count of 2.
        db::insert("Driver", {{"Name", "Cy Gone"}, {"Inactive", 1}});
        m_mdi = testsupport::openMainWindow(testsupport::Menu::Unlocked);
        open();
    }
    void cleanup()
    {
        testsupport::closeMainWindow();
        maintenance::setClock({});
        m_smtp.reset();
    }

    void opensForANewTicket()
    {
        QCOMPARE(m_form->caption(), QString("Servolog Ticket Entry"));
        // A new screen opens at the top-left of the MDI area.
        QCOMPARE(m_form->subWindow()->pos(), QPoint(0, 0));
        auto* tabs = control<QTabWidget>("SSTab1");
        QCOMPARE(tabs->tabText(0), QString("Ticket Info"));
        QCOMPARE(tabs->tabText(1), QString("Documents"));
        QStringList buttons;
        for (const char* b : {"btnNew", "btnOpen", "btnClose", "btnVoid", "btnSave", "btnExit"})
            buttons << control<QPushButton>(b)->text();
        QCOMPARE(buttons, QStringList({"New", "Open Ticket", "Close Ticket", "Void Ticket", "Save", "Exit"}));
        QCOMPARE(list("cmbBus")->itemText(0), QString("Coach 7")); // inactive buses listed too
        QCOMPARE(list("cmbDriver")->listCount(), 2);              // active drivers only
        QCOMPARE(list("cmbAddDriver")->itemText(1), QString("bo Ray"));
        // cmbDriverID holds driver ids in the same order as the names, so index 1 holds bo Ray's
        // id.
        QCOMPARE(list("cmbDriverID")->itemText(1), QString::number(m_bo));
        QCOMPARE(list("cmbPriority")->text(), QString("Medium"));
        QCOMPARE(label("lblStatus")->text(), QString("Open"));
        QVERIFY(control<QCheckBox>("chkEmailNotification")->isChecked());
        QCOMPARE(control<QDateEdit>("dtDate")->date(), QDate(2025, 6, 1));
        QCOMPARE(control("txtLocation")->maxLength(), 200);
        QCOMPARE(control("txtAddEmailNotify")->maxLength(), 500);
    }

    void mileageRule_data()
    {
        // An empty current means no field 30 row is inserted; stored is ignored in rows that
        // expect a message.
        QTest::addColumn<QString>("current"); // empty: the bus has none
        QTest::addColumn<QString>("miles");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("stored");
        QTest::addRow("below") << "1000" << "999" << "Invalid Mileage. Mileage must be greater than current miles."
                               << 0.0;
        QTest::addRow("equal") << "1000" << "1000" << "" << 1000.0;
        QTest::addRow("none yet") << "" << "500" << "" << 500.0;
        // A grouped number such as "1,300" is accepted as 1300.
        QTest::addRow("grouped") << "1000" << "1,300" << "" << 1300.0;
        QTest::addRow("no number") << "" << "12abc" << kRequired << 0.0;
    }
    void mileageRule()
    {
        QFETCH(QString, current);
        QFETCH(QString, miles);
        QFETCH(QString, message);
        QFETCH(double, stored);
        if (!current.isEmpty())
            db::insert("BusServolog", {{"BusID", m_bus}, {"BusServologFieldID", 30}, {"FieldValue", current}});
        fill(miles);
        {
            MessageScript script;
            // The title depends on the message: "Required Fields" for kRequired, "Invalid Miles"
            // otherwise. The inner braces end the script before the results are read.
            if (!message.isEmpty())
                script.expect(message, message == kRequired ? "Required Fields" : "Invalid Miles");
            click("btnSave");
        }
        // A refused save leaves no ticket, leaves the bus's current miles as they were, and leaves
        // lblID empty.
        if (!message.isEmpty()) {
            QCOMPARE(tickets(), 0);
            QCOMPARE(currentMiles(), current);
            QCOMPARE(label("lblID")->text(), QString());
            return;
        }
        QCOMPARE(tickets(), 1);
        QCOMPARE(db::scalar("SELECT Miles FROM ServologTicket").toDouble(), stored);
        // The save writes the ticket's miles back as the bus's current miles:
        // QString::number(1300.0) is "1300" and QString::number(500.0) is "500", so the stored
        // text has no decimals.
        QCOMPARE(currentMiles(), QString::number(stored));
        QCOMPARE(label("lblID")->text(), db::scalar("SELECT ID FROM ServologTicket").toString());
    }

    void newTicketNoticeOnceWhateverTheBox()
    {
        fill("1000");
        list("cmbDriver")->setText("Ann Lee");
        control<QCheckBox>("chkEmailNotification")->setChecked(false);
        control("txtAddEmailNotify")->setText("owner@brenlow.example");
        click("btnSave");
        // With the box unchecked two mails still go out, one to gMaintenanceEmail and one to the
        // additional address, each with a single recipient.
        QCOMPARE(m_smtp->mails().size(), 2);
        QCOMPARE(m_smtp->mails().at(0).rcptTo, QStringList({"shop@brenlow.example"}));
        QCOMPARE(m_smtp->mails().at(1).rcptTo, QStringList({"owner@brenlow.example"}));
        QCOMPARE(m_smtp->mails().at(0).header("Subject"), QString("New Servolog Ticket - Coach 7"));
        const auto t = db::selectFirst("SELECT * FROM ServologTicket");
        // DriverID comes from the chosen name; AddDriverID stays NULL because nothing was chosen,
        // and EmailMaintenance records the unchecked box.
        QCOMPARE(t->integer("DriverID"), m_ann);
        QVERIFY(t->isNull("AddDriverID"));
        QVERIFY(!t->flag("EmailMaintenance"));
        QCOMPARE(t->dateTime("EnteredDate"), m_now);
        QCOMPARE(t->text("EnteredBy"), QString("clerk"));
        QCOMPARE(label("lblEntered")->text(), QString()); // not refreshed by a save

        // A second save from the same screen updates the ticket: the count stays 1 and no third
        // mail is sent, so the notice goes out only when the ticket is created.
        control("txtLocation")->setText("Memphis, TN");
        click("btnSave");
        QCOMPARE(tickets(), 1);
        QCOMPARE(m_smtp->mails().size(), 2);
        QCOMPARE(db::scalar("SELECT Location FROM ServologTicket").toString(), QString("Memphis, TN"));
    }

    void statusButtonsAndRights()
    {
        // keeper has the status-change right: Close only changes the label, and nothing is saved
        // yet.
        testsupport::loginAs("User", {"Servolog Ticket Entry/Edit", "Servolog Ticket Status Change"}, "keeper");
        fill("1000");
        click("btnClose");
        QCOMPARE(label("lblStatus")->text(), QString("Closed"));
        QCOMPARE(tickets(), 0);
        // viewer lacks that right, so Void is refused with an exclamation icon and the label stays
        // Closed.
        testsupport::loginAs("User", {"Servolog Ticket View"}, "viewer");
        {
            MessageScript script;
            script.expect("You do not have permission to modify the status of a Ticket.", "Invalid Permission");
            click("btnVoid");
            QCOMPARE(script.shown().at(0).icon, platform::MsgIcon::Exclamation);
        }
        QCOMPARE(label("lblStatus")->text(), QString("Closed"));
        // This first save inserts the ticket with the status shown, Closed.
        click("btnSave"); // a viewer may save
        QCOMPARE(db::scalar("SELECT Status FROM ServologTicket").toString(), QString("Closed"));
        // agent can still press Open and change the label, but the save is refused, so the
        // database keeps Closed.
        testsupport::loginAs("User", {"Customer View"}, "agent");
        click("btnOpen");
        QCOMPARE(label("lblStatus")->text(), QString("Open"));
        {
            MessageScript script;
            script.expect("You do not have permission to save this record.", "Invalid Permission");
            click("btnSave");
        }
        QCOMPARE(db::scalar("SELECT Status FROM ServologTicket").toString(), QString("Closed"));
    }

    void loadsTicketsWithoutDrivers()
    {
        // Three tickets: one with both drivers, one with no driver columns as a PM run leaves
        // them, and one whose additional driver is 0.
        const qint64 withDriver = db::insert("ServologTicket", {{"BusID", m_bus}, {"DriverID", m_ann}, {"AddDriverID", m_bo},
                                                               {"TicketDate", QDate(2025, 5, 2)}, {"Miles", 1200.5},
                                                               {"Location", "Here"}, {"Priority", "High"},
                                                               {"Status", "Open"}, {"Description", "x"}});
        // Made by the preventive-maintenance run: no driver values; and one with the additional driver 0.
        const qint64 pm = db::insert("ServologTicket", {{"BusID", m_bus}, {"TicketDate", QDate(2025, 5, 3)},
                                                       {"Miles", 1300.0}, {"Location", "Servolog PM"},
                                                       {"Priority", "Medium"}, {"Status", "Open"}, {"Description", "y"}});
        const qint64 zero = db::insert("ServologTicket", {{"BusID", m_bus}, {"DriverID", m_bo}, {"AddDriverID", 0},
                                                         {"TicketDate", QDate(2025, 5, 4)}, {"Miles", 1.0},
                                                         {"Location", "z"}, {"Priority", "Low"}, {"Status", "Void"},
                                                         {"Description", "z"}});
        auto* form = qobject_cast<core::Screen*>(m_form);
        // LoadTicket is called by name through the meta-object system with the id as a string, so
        // it must stay a slot or invokable method with that signature.
        QMetaObject::invokeMethod(form, "LoadTicket", Q_ARG(QString, QString::number(withDriver)));
        QCOMPARE(list("cmbDriver")->text(), QString("Ann Lee"));
        QCOMPARE(list("cmbAddDriver")->text(), QString("bo Ray"));
        // Fractional miles are shown as stored: 1200.5 stays "1200.5".
        QCOMPARE(control("txtMiles")->text(), QString("1200.5"));
        QCOMPARE(control<QDateEdit>("dtDate")->date(), QDate(2025, 5, 2));
        QMetaObject::invokeMethod(form, "LoadTicket", Q_ARG(QString, QString::number(pm)));
        QCOMPARE(label("lblID")->text(), QString::number(pm));
        // NULL driver ids leave both driver lists without a selection.
        QCOMPARE(list("cmbDriver")->listIndex(), -1);
        QCOMPARE(list("cmbAddDriver")->listIndex(), -1);
        QMetaObject::invokeMethod(form, "LoadTicket", Q_ARG(QString, QString::number(zero)));
        QCOMPARE(list("cmbDriver")->text(), QString("bo Ray"));
        // An additional driver id of 0 matches no driver and selects nothing, while DriverID still
        // loads bo Ray.
        QCOMPARE(list("cmbAddDriver")->listIndex(), -1);
        QCOMPARE(label("lblStatus")->text(), QString("Void"));

        // An empty id empties the status too: Save is refused until a status button is pressed.
        QMetaObject::invokeMethod(form, "LoadTicket", Q_ARG(QString, QString()));
        QCOMPARE(label("lblStatus")->text(), QString());
        QCOMPARE(list("cmbPriority")->listIndex(), -1);
        // fill() does not set a status, so even with priority set to High the save is refused and
        // the count stays at the three inserted tickets.
        fill("5000");
        list("cmbPriority")->setText("High");
        {
            MessageScript script;
            script.expect(kRequired, "Required Fields");
            click("btnSave");
        }
        QCOMPARE(tickets(), 3);
    }

    // Drivers made inactive since the ticket was saved: their boxes show no
    // driver, and a save that does not choose another keeps both.
    void savedUnchangedKeepsInactiveDrivers()
    {
        // Cy Gone is inactive from init(), and Dee Old is made inactive here, so neither name is
        // in the lists.
        const qint64 cy = db::scalar("SELECT ID FROM Driver WHERE Name = 'Cy Gone'").toLongLong();
        const qint64 dee = db::insert("Driver", {{"Name", "Dee Old"}, {"Inactive", 1}});
        const qint64 ticket = db::insert("ServologTicket", {{"BusID", m_bus},
                                                            {"DriverID", cy},
                                                            {"AddDriverID", dee},
                                                            {"TicketDate", QDate(2025, 5, 2)},
                                                            {"Miles", 1200.0},
                                                            {"Location", "Here"},
                                                            {"Priority", "High"},
                                                            {"Status", "Open"},
                                                            {"Description", "x"}});
        // Reads both stored driver ids of the ticket so each save can be checked as a pair.
        const auto stored = [&] {
            const auto r =
                db::selectFirst("SELECT DriverID, AddDriverID FROM ServologTicket WHERE ID = ?", {ticket});
            return QList<qint64>{r->value("DriverID").toLongLong(), r->value("AddDriverID").toLongLong()};
        };
        QMetaObject::invokeMethod(m_form, "LoadTicket", Q_ARG(QString, QString::number(ticket)));
        QCOMPARE(list("cmbDriver")->listIndex(), -1);
        QCOMPARE(list("cmbAddDriver")->listIndex(), -1);
        // Saving with both boxes unselected keeps the ids the boxes could not show.
        click("btnSave");
        QCOMPARE(stored(), (QList<qint64>{cy, dee}));

        // Choosing a driver replaces the one the box could not show; the other stays.
        QMetaObject::invokeMethod(m_form, "LoadTicket", Q_ARG(QString, QString::number(ticket)));
        list("cmbDriver")->setText("Ann Lee");
        click("btnSave");
        QCOMPARE(stored(), (QList<qint64>{m_ann, dee}));
    }

    void aFailedSaveLeavesNothing()
    {
        // Current miles of 1000 let the 2000 entry pass the mileage rule, so the save reaches the
        // update of this row, which the trigger below refuses for every BusServolog UPDATE.
        db::insert("BusServolog", {{"BusID", m_bus}, {"BusServologFieldID", 30}, {"FieldValue", "1000"}});
        if (testsupport::onPostgreSQL()) {
            db::execute("CREATE OR REPLACE FUNCTION zv_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                        "'refused'; END $$ LANGUAGE plpgsql");
            db::execute("CREATE TRIGGER zv_refuse BEFORE UPDATE ON BusServolog FOR EACH ROW EXECUTE FUNCTION zv_refuse()");
        } else {
            // SQLite has no trigger functions, so RAISE(ABORT) in the trigger body fails the
            // update.
            db::execute("CREATE TRIGGER zv_refuse BEFORE UPDATE ON BusServolog BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        fill("2000");
        {
            MessageScript script;
            // An empty expected text takes any message; the next check then requires "refused" in
            // it.
            script.expect(QString());
            click("btnSave");
            QVERIFY(script.shown().at(0).text.contains("refused"));
        }
        // The ticket insert is undone along with the failed update: no ticket, current miles still
        // 1000, no mail and no id shown.
        QCOMPARE(tickets(), 0);
        QCOMPARE(currentMiles(), QString("1000"));
        QVERIFY(m_smtp->mails().isEmpty());
        QCOMPARE(label("lblID")->text(), QString());
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmServologTicketEntry)
#include "tst_frmservologticketentry.moc"
