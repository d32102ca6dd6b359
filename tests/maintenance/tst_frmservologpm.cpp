/*
 * Drives the preventive-maintenance screen end to end and checks what a run leaves behind:
 * tickets, bus values, e-mails and grid lines. Each test starts in init(), which resets program
 * state, builds a fresh database and logs in as "planner". It also points the global mail settings
 * at a local SMTP listener, pins the maintenance clock to m_now, seeds the fleet and opens the
 * screen from the menu; cleanup() undoes the clock and the listener. run() clicks Create Tickets
 * under a scripted confirmation, and lines(), subjects(), value() and tickets() read the results
 * back.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "maintenance/Clock.h"
#include "maintenance/MaintenanceScreens.h"
#include "platform/Grid.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/SmtpListener.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>

#include <memory>

using platform::MsgResult;
using testsupport::MessageScript;
using testsupport::SmtpListener;

namespace {
// run() expects this as the first message of every click, shown with the title "Confirmation".
const char kQuestion[] =
    "This will generate Servolog Tickets for each bus that needs maintenance. Are you sure you want to continue?";

// A trigger that refuses writing the bus's value of one field, so a firing fails after its ticket.
void refuseField(int field)
{
    // On PostgreSQL a trigger must call a function, so the refusal is a plpgsql function bound by
    // one row-level BEFORE trigger to both INSERT and UPDATE; CREATE OR REPLACE lets the function
    // already exist.
    if (testsupport::onPostgreSQL()) {
        db::execute(QStringLiteral("CREATE OR REPLACE FUNCTION zv_refuse() RETURNS trigger AS $$ BEGIN IF "
                                   "NEW.BusServologFieldID = %1 THEN RAISE EXCEPTION 'refused'; END IF; RETURN "
                                   "NEW; END $$ LANGUAGE plpgsql")
                        .arg(field));
        db::execute("CREATE TRIGGER zv_refuse BEFORE INSERT OR UPDATE ON BusServolog FOR EACH ROW EXECUTE "
                    "FUNCTION zv_refuse()");
    } else {
        // SQLite gives each trigger one event, so two triggers are made, named zv_refuse_INSERT
        // and zv_refuse_UPDATE so the names differ; the WHEN clause limits RAISE(ABORT) to rows of
        // the given field, so writes to other fields still succeed.
        for (const char* event : {"INSERT", "UPDATE"})
            db::execute(QStringLiteral("CREATE TRIGGER zv_refuse_%1 BEFORE %1 ON BusServolog WHEN "
                                       "NEW.BusServologFieldID = %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                            .arg(QLatin1String(event))
                            .arg(field));
    }
}
} // namespace

// The preventive-maintenance run over a small fleet on 6/1/2025: which
// rules fire, the tickets, values, notices and lines they leave, and how a
// run that fails part-way ends.
class TestFrmServologPM : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // The screen under test, looked up by form name once the menu item has opened it.
    core::Screen* m_form = nullptr;
    // gEmailServer is set to this listener's server, so mails() holds each message the screen
    // sends; it is made in init() and dropped in cleanup().
    std::unique_ptr<SmtpListener> m_smtp;
    // Maps each bus name to the id bus() inserted, so value() and the tests can find rows by name;
    // init() clears it before fleet() refills it.
    QHash<QString, qint64> m_bus;
    // The time the clock returns, 8:15 on 6/1/2025, so ticket dates, EnteredDate and EditedDate,
    // and every due date compare against known values.
    const QDateTime m_now{QDate(2025, 6, 1), QTime(8, 15, 0)};

    platform::Grid* grid() { return testsupport::control<platform::Grid>(m_form, "vsfgTickets"); }
    void open()
    {
        m_mdi->item("ServologPM")->trigger();
        m_form = core::Screens::find("frmServologPM");
        QVERIFY(m_form);
    }
    // `error`: the failure the run ends on, or a part of it when it ends with "...".
    void run(MsgResult answer = MsgResult::Yes, const QString& error = QString())
    {
        MessageScript script;
        script.expect(kQuestion, "Confirmation", answer);
        // With an error such as "refused..." part is true: the script expects a second message
        // with any text (the empty string), and after the click that second message must contain
        // "refused". A full error text is expected as it stands, and no error scripts only the
        // confirmation.
        const bool part = error.endsWith("...");
        if (!error.isEmpty())
            script.expect(part ? QString() : error);
        QTest::mouseClick(testsupport::control<QPushButton>(m_form, "btnExecute"), Qt::LeftButton);
        // The confirmation is the first message shown: a Yes/No box with no icon.
        QCOMPARE(script.shown().at(0).buttons, platform::MsgButtons::YesNo);
        QCOMPARE(script.shown().at(0).icon, platform::MsgIcon::None);
        if (part)
            QVERIFY(script.shown().at(1).text.contains(error.chopped(3)));
    }
    // Inserts the bus and one BusServolog row per map entry, the key as BusServologFieldID and the
    // text as FieldValue; passing 1 for inactive marks the bus Inactive.
    qint64 bus(const QString& name, const QMap<int, QString>& values, int inactive = 0)
    {
        const qint64 id = db::insert("Bus", {{"Name", name}, {"Type", "Bus"}, {"Inactive", inactive}});
        m_bus[name] = id;
        for (auto it = values.begin(); it != values.end(); ++it)
            db::insert("BusServolog", {{"BusID", id}, {"BusServologFieldID", it.key()}, {"FieldValue", it.value()}});
        return id;
    }
    // A bus with no row for the field yields a value equal to QString(), which
    // aFailedFiringLeavesNoTicket relies on for field 14.
    QString value(const QString& busName, int field)
    {
        return db::scalar("SELECT FieldValue FROM BusServolog WHERE BusID = ? AND BusServologFieldID = ?",
                          {m_bus[busName], field})
            .toString();
    }
    QStringList lines()
    {
        QStringList out;
        // Row 0 is the fixed header row, so reading starts at 1; each line joins bus name, action
        // and ticket id with "|", for example "Alpha|Engine Service|1".
        for (int r = 1; r < grid()->rows(); ++r)
            out << grid()->textMatrix(r, 0) + "|" + grid()->textMatrix(r, 1) + "|" + grid()->textMatrix(r, 2);
        return out;
    }
    QStringList subjects() const
    {
        QStringList out;
        // The subject is joined to the text after ": " on the body's first CRLF-ended line, which
        // the tests expect to be the ticket id, giving for example "New Servolog Ticket - Alpha
        // #1".
        for (const auto& m : m_smtp->mails())
            out << m.header("Subject") + " #" + m.body().section("\r\n", 0, 0).section(": ", 1);
        return out;
    }
    static int tickets() { return db::scalar("SELECT COUNT(*) FROM ServologTicket").toInt(); }

    void fleet()
    {
        // Due: engine (exactly one interval), transmission (never serviced), tag (today), DOT (29 February).
        bus("Alpha", {{30, "100000"}, {9, "15000"}, {12, "85000"}, {10, "20000"}, {13, "80001"}, {11, "50000"},
                      {21, "6/1/2025"}, {22, "6/2/2025"}, {23, "2/29/2024"}});
        // No current miles: nothing, not even an overdue date.
        bus("beta", {{30, ""}, {21, "1/1/2025"}});
        // Current miles of 0 and an old DOT date: runOpensTheDueTickets expects no line for
        // Charlie.
        bus("Charlie", {{30, "0"}, {23, "1/1/2025"}, {9, "1"}});
        // Inactive bus: no line is expected for Delta despite its values.
        bus("Delta", {{30, "90000"}, {9, "10"}, {21, "1/1/2025"}}, 1);
        // Due: rear end without a last service, DOT more than a year past.
        bus("Echo", {{30, "5000"}, {10, "4000"}, {23, "3/1/2023"}, {22, ""}});
        // No field 30 row at all: no line is expected, not even for the 2020 DOT date.
        bus("Foxtrot", {{9, "10"}, {23, "1/1/2020"}});
    }

private slots:
    void initTestCase() { maintenance::registerScreens(); }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User", {"Servolog PM"}, "planner");
        m_smtp = std::make_unique<SmtpListener>();
        gEmailServer = m_smtp->server();
        gEmailFromAddress = "office@brenlow.example";
        gMaintenanceEmail = "shop@brenlow.example";
        // The clock is set before the window opens, so the screen's date box starts at 6/1/2025,
        // as opensEmpty checks.
        maintenance::setClock([this] { return m_now; });
        m_bus.clear();
        fleet();
        m_mdi = testsupport::openMainWindow(testsupport::Menu::Unlocked);
        open();
    }
    void cleanup()
    {
        testsupport::closeMainWindow();
        // Clearing the clock stops the lambda capturing this test from serving later tests.
        maintenance::setClock({});
        m_smtp.reset();
    }

    void opensEmpty()
    {
        QCOMPARE(m_form->caption(), QString("Servolog PM"));
        QCOMPARE(testsupport::control<QDateEdit>(m_form, "dtDate")->date(), QDate(2025, 6, 1));
        QCOMPARE(testsupport::control<QPushButton>(m_form, "btnExecute")->text(), QString("Create Tickets"));
        // Only the header row exists before a run.
        QCOMPARE(grid()->rows(), 1);
        QCOMPARE(grid()->cols(), 3);
        QCOMPARE(grid()->fixedRows(), 1);
        QCOMPARE(grid()->textMatrix(0, 0) + grid()->textMatrix(0, 1) + grid()->textMatrix(0, 2),
                 QString("Bus NameActionTicket ID"));
    }

    void runOpensTheDueTickets()
    {
        run();
        // Tickets are numbered in the order of the lines: Alpha's four rules first, then Echo's
        // two.
        QCOMPARE(lines(), QStringList({"Alpha|Engine Service|1", "Alpha|Transmission Service|2",
                                       "Alpha|Tag Service|3", "Alpha|DOT Inspection Service|4",
                                       "Echo|RearEnd Service|5", "Echo|DOT Inspection Service|6"}));
        QCOMPARE(subjects(), QStringList({"New Servolog Ticket - Alpha #1", "New Servolog Ticket - Alpha #2",
                                          "New Servolog Ticket - Alpha #3", "New Servolog Ticket - Alpha #4",
                                          "New Servolog Ticket - Echo #5", "New Servolog Ticket - Echo #6"}));
        // Each notice goes to gMaintenanceEmail alone.
        for (const auto& m : m_smtp->mails())
            QCOMPARE(m.rcptTo, QStringList({"shop@brenlow.example"}));

        const auto engine = db::selectFirst("SELECT * FROM ServologTicket WHERE ID = 1");
        QCOMPARE(engine->integer("BusID"), m_bus["Alpha"]);
        QCOMPARE(engine->date("TicketDate"), QDate(2025, 6, 1));
        QCOMPARE(engine->number("Miles"), 100000.0);
        QCOMPARE(engine->text("Location"), QString("Servolog PM"));
        QCOMPARE(engine->text("Priority"), QString("Medium"));
        QCOMPARE(engine->text("Status"), QString("Open"));
        QVERIFY(engine->flag("EmailMaintenance"));
        // The two extra e-mail fields are stored as empty text, not NULL, while both driver ids
        // stay NULL.
        QVERIFY(!engine->isNull("AddNotifyEmail") && engine->text("AddNotifyEmail").isEmpty());
        QVERIFY(!engine->isNull("AltReplyEmail") && engine->text("AltReplyEmail").isEmpty());
        QVERIFY(engine->isNull("DriverID"));
        QVERIFY(engine->isNull("AddDriverID"));
        QCOMPARE(engine->text("Description"),
                 QString("Engine Service scheduled by Servolog PM\r\nLast Engine Service Miles: 85000"));
        QCOMPARE(engine->dateTime("EnteredDate"), m_now);
        QCOMPARE(engine->text("EnteredBy"), QString("planner"));
        QCOMPARE(engine->dateTime("EditedDate"), m_now);
        QCOMPARE(engine->text("EditedBy"), QString("planner"));
        // The texts differ by rule: the rear-end ticket spells "Rearend" and shows 0 because Echo
        // had no last service, and the tag ticket carries no mileage line.
        QCOMPARE(db::scalar("SELECT Description FROM ServologTicket WHERE ID = 5").toString(),
                 QString("Rearend Service scheduled by Servolog PM\r\nLast Rearend Service Miles: 0"));
        QCOMPARE(db::scalar("SELECT Description FROM ServologTicket WHERE ID = 3").toString(),
                 QString("Tag service scheduled by Servolog PM"));

        // Field id and expected value on Alpha after the run: the dates written are today, the
        // stored ids are tickets 1 to 4, and field 23 steps from 2/29/2024 to 2/28/2025 because
        // 2025 has no 29 February. Fields 13 and 22 keep their seeded values.
        const QList<QPair<int, QString>> alpha = {{12, "100000"}, {15, "6/1/2025"}, {18, "1"},
                                                  {14, "100000"}, {17, "6/1/2025"}, {20, "2"},
                                                  {21, "6/1/2026"}, {25, "6/1/2025"}, {24, "3"},
                                                  {23, "2/28/2025"}, {29, "6/1/2025"}, {28, "4"},
                                                  {13, "80001"}, {22, "6/2/2025"}};
        for (const auto& [field, v] : alpha)
            QCOMPARE(value("Alpha", field), v);
        QCOMPARE(value("Echo", 13), QString("5000"));
        QCOMPARE(value("Echo", 19), QString("5"));
        // Echo's DOT date steps one year from 3/1/2023 to 3/1/2024, which is still before
        // 6/1/2025.
        QCOMPARE(value("Echo", 23), QString("3/1/2024"));
        // Rows the run writes carry audit stamps: EnteredDate from the clock and EditedBy from the
        // login.
        const auto stamp = db::selectFirst("SELECT * FROM BusServolog WHERE BusID = ? AND BusServologFieldID = 15",
                                           {m_bus["Alpha"]});
        QCOMPARE(stamp->dateTime("EnteredDate"), m_now);
        QCOMPARE(stamp->text("EditedBy"), QString("planner"));
        // Each bus still holds one row per field.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusServolog WHERE BusID = ? AND BusServologFieldID = 12",
                            {m_bus["Alpha"]})
                     .toInt(),
                 1);
        QCOMPARE(grid()->fixedRows(), 1);
        // Column 1, the action, is centred.
        QCOMPARE(grid()->colAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

        // The second run: no mileage tickets for the buses just served; the
        // DOT dates stepped a year are still past; its lines follow the first's.
        run();
        // The grid keeps the first run's six rows, so the second run's lines start at index 6,
        // with ticket ids 7 and 8.
        QCOMPARE(lines().mid(6), QStringList({"Alpha|DOT Inspection Service|7", "Echo|DOT Inspection Service|8"}));
        // A second one-year step: 2/28/2025 becomes 2/28/2026, and Echo's 3/1/2024 becomes
        // 3/1/2025.
        QCOMPARE(value("Alpha", 23), QString("2/28/2026"));
        QCOMPARE(value("Echo", 23), QString("3/1/2025"));
        // Six notices from the first run plus two from the second.
        QCOMPARE(m_smtp->mails().size(), 8);
    }

    void answeringNoDoesNothing()
    {
        // Counted before the run, so answering No can be shown to leave BusServolog untouched.
        const int values = db::scalar("SELECT COUNT(*) FROM BusServolog").toInt();
        run(MsgResult::No);
        QCOMPARE(tickets(), 0);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusServolog").toInt(), values);
        QCOMPARE(grid()->rows(), 1);
        QVERIFY(m_smtp->mails().isEmpty());
    }

    void aFailedFiringLeavesNoTicket()
    {
        refuseField(17); // the transmission service date of the run
        run(MsgResult::Yes, "refused...");
        // The engine ticket was kept, but the refused transmission firing left no ticket and the
        // run stopped there: no later Alpha rule and nothing for Echo.
        QCOMPARE(tickets(), 1);
        QCOMPARE(db::scalar("SELECT Description FROM ServologTicket").toString().section("\r\n", 0, 0),
                 QString("Engine Service scheduled by Servolog PM"));
        // Field 18 still holds the engine ticket id 1, while field 14 has no row, because the
        // refused firing's writes went away with its ticket.
        QCOMPARE(value("Alpha", 18), QString("1"));
        QCOMPARE(value("Alpha", 14), QString());
        QCOMPARE(subjects(), QStringList({"New Servolog Ticket - Alpha #1"}));
        QCOMPARE(lines(), QStringList({"Alpha|Engine Service|1"}));
    }

    void anUnreadableValueEndsTheRun()
    {
        // Typed on the tab after the field had been made a "String".
        db::execute("UPDATE BusServolog SET FieldValue = '12abc' WHERE BusID = ? AND BusServologFieldID = 30",
                    {m_bus["Echo"]});
        // Alpha is handled before Echo, so its four tickets exist before Echo's field 30 value
        // fails to parse; the message is given in full, so it is scripted as it stands.
        run(MsgResult::Yes, "Error: Bus/Trailer \"Echo\": the Servolog value \"12abc\" of field 30 is not a number.");
        QCOMPARE(tickets(), 4);
        QCOMPARE(lines().size(), 4);
        QCOMPARE(m_smtp->mails().size(), 4);
        // The last line before the failure is Alpha's DOT ticket.
        QVERIFY(lines().last().startsWith("Alpha|DOT"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmServologPM)
#include "tst_frmservologpm.moc"
