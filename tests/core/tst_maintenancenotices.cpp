/*
 * Checks the Servolog ticket and action notices, which read a ticket or action from the database
 * and mail its text through the SmtpListener that init starts for each test. addTicket inserts a
 * full ticket whose columns a test can override, addAction attaches an action to a ticket, and
 * recipients lists every envelope recipient in the order the mails arrived. Ticket notices go to
 * gMaintenanceEmail and then to the ticket's notify address. Action notices go to the driver and
 * additional driver when the action asks for it, then to the action's notify address. The second
 * argument of both senders must be true for anything to go out, and bodies are compared whole, CR
 * LF breaks included.
 */
#include "core/Globals.h"
#include "core/MaintenanceNotices.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/SmtpListener.h"

#include <memory>

using testsupport::SmtpListener;

class TestMaintenanceNotices : public QObject {
    Q_OBJECT

    std::unique_ptr<SmtpListener> listener;
    // Row ids of the bus and the two drivers created in init. The second driver has no email until
    // a test adds one.
    qint64 coach = 0, ann = 0, bo = 0;

    // Builds a ticket with every column filled, then replaces only the columns named in changes. A
    // name that is not among the defaults is silently ignored.
    qint64 addTicket(const db::Values& changes = {})
    {
        db::Values v{{"BusID", coach},
                     {"DriverID", ann},
                     {"AddDriverID", QVariant()},
                     {"TicketDate", QDate(2024, 3, 5)},
                     {"Miles", 125000.5},
                     {"Location", "Nashville, TN"},
                     {"Priority", "High"},
                     {"Status", "Open"},
                     {"EmailMaintenance", false},
                     {"AddNotifyEmail", "owner@brenlow.example"},
                     {"AltReplyEmail", "alt@brenlow.example"},
                     {"Description", "Check engine light.\r\nCoolant on the floor."},
                     {"EnteredDate", QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9))},
                     {"EnteredBy", "dana"}};
        // Overwriting values in place keeps the default column list and order, so a change only
        // swaps one value.
        for (const auto& [column, value] : changes)
            for (auto& entry : v)
                if (entry.first == column)
                    entry.second = value;
        return db::insert("ServologTicket", v);
    }

    // Adds one action dated two days after the ticket. notify may be a null, empty or real
    // address.
    qint64 addAction(qint64 ticket, bool emailDriver, const QVariant& notify)
    {
        return db::insert("ServologAction", {{"TicketID", ticket},
                                             {"ActionDate", QDate(2024, 3, 7)},
                                             {"EmailDriver", emailDriver},
                                             {"AddNotifyEmail", notify},
                                             {"Billable", true},
                                             {"Amount", 310.0},
                                             {"Description", "Replaced the water pump."},
                                             {"EnteredDate", QDateTime(QDate(2024, 3, 7), QTime(9, 0, 0))},
                                             {"EnteredBy", "eli"}});
    }

    // Flattens the recipients of every mail the listener holds. Each mail has one recipient, so
    // the list follows send order.
    QStringList recipients() const
    {
        QStringList out;
        for (const auto& m : listener->mails())
            out += m.rcptTo;
        return out;
    }

private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // A new listener for each test, so earlier mails never count; cleanup frees it and closes
        // its port.
        listener = std::make_unique<SmtpListener>();
        gEmailServer = listener->server();
        gEmailFromAddress = "office@brenlow.example";
        gEmailFromName = "Brenlow Office";
        // Ticket notices go to this maintenance address first.
        gMaintenanceEmail = "shop@brenlow.example";
        coach = db::insert("Bus", {{"Name", "Coach 7"}, {"Type", "Bus"}});
        ann = db::insert("Driver", {{"Name", "Ann Lee"}, {"Email", "ann@brenlow.example"}});
        bo = db::insert("Driver", {{"Name", "Bo Ray"}});
    }
    void cleanup() { listener.reset(); }

    void ticketNotice()
    {
        const QString id = QString::number(addTicket());
        // true asks for the notice to be sent. The body lists the ticket's fields in a fixed order
        // with CR LF breaks.
        core::SendServologTicketEmail(id, true);

        // Dates print month first (2024-03-05 becomes 03/05/2024), and the entry stamp uses
        // 12-hour time without a leading zero, so 14:05:09 becomes 2:05:09 PM. A NULL additional
        // driver leaves the label with nothing after it, and the notify line ends in three spaces.
        const QString body = "Ticket ID: " + id +
                             "\r\n"
                             "Bus: Coach 7\r\n"
                             "Driver: Ann Lee\r\n"
                             "Add Driver: \r\n"
                             "Ticket Date: 03/05/2024\r\n"
                             "Miles: 125000.5\r\n"
                             "Location: Nashville, TN\r\n"
                             "Priority: High\r\n"
                             "Add. Notify Email: owner@brenlow.example   \r\n"
                             "Entered: dana - 03/05/2024 2:05:09 PM\r\n"
                             "Description:\r\n"
                             "\r\n"
                             "Check engine light.\r\nCoolant on the floor.";
        const auto mails = listener->mails();
        // The maintenance address comes first, then the notify address; each gets its own mail
        // with the same body and subject.
        QCOMPARE(recipients(), (QStringList{"shop@brenlow.example", "owner@brenlow.example"}));
        for (const auto& m : mails) {
            QCOMPARE(m.body(), body);
            QCOMPARE(m.header("Subject"), QString("New Servolog Ticket - Coach 7"));
            QCOMPARE(m.mailFrom, QString("office@brenlow.example"));
        }
    }

    void ticketNoticeWithoutExtras()
    {
        // No notify address, no bus name, an additional driver stored as 0, no entry stamp.
        const qint64 unnamed = db::insert("Bus", {{"Type", "Trailer"}});
        // An additional driver stored as 0 must print like a missing one.
        const QString id = QString::number(addTicket({{"BusID", unnamed},
                                                      {"DriverID", QVariant()},
                                                      {"AddDriverID", 0},
                                                      {"AddNotifyEmail", QVariant()},
                                                      {"EnteredDate", QVariant()},
                                                      {"Miles", 98000.0}}));
        core::SendServologTicketEmail(id, true);
        const auto mails = listener->mails();
        QCOMPARE(recipients(), QStringList{"shop@brenlow.example"});
        // With no bus name, the subject ends right after the dash and its space.
        QVERIFY(mails.first().headerBlock().contains("\r\nSubject: New Servolog Ticket - \r\n"));
        const QStringList lines = mails.first().body().split("\r\n");
        QCOMPARE(lines.size(), 14); // 13 lines, the description holding one break of its own
        QCOMPARE(lines.at(1), QString("Bus: "));
        QCOMPARE(lines.at(2), QString("Driver: "));
        QCOMPARE(lines.at(3), QString("Add Driver: "));
        // 98000.0 prints as 98000, with no decimal part.
        QCOMPARE(lines.at(5), QString("Miles: 98000"));
        // The label's space, an empty address and the three trailing spaces make four spaces after
        // the colon.
        QCOMPARE(lines.at(8), QString("Add. Notify Email:    "));
        // With no EnteredDate, only the user name and the dash remain.
        QCOMPARE(lines.at(9), QString("Entered: dana - "));
    }

    void nothingIsSentForAnOldOrMissingRecord()
    {
        const QString ticket = QString::number(addTicket());
        const QString action = QString::number(addAction(ticket.toLongLong(), true, "owner@brenlow.example"));
        // false sends nothing even for real records. Unknown and empty ids send nothing either, so
        // no session is ever opened.
        core::SendServologTicketEmail(ticket, false);
        core::SendServologActionEmail(action, false);
        core::SendServologTicketEmail("999", true);
        core::SendServologActionEmail("999", true);
        core::SendServologTicketEmail("", true);
        QVERIFY(listener->sessions().isEmpty());
    }

    void anEmptyMaintenanceAddressIsNoError()
    {
        testsupport::MessageScript msgs;
        // With the maintenance address cleared, only the notify address gets mail and no message
        // is shown.
        gMaintenanceEmail.clear();
        core::SendServologTicketEmail(QString::number(addTicket()), true);
        QCOMPARE(recipients(), QStringList{"owner@brenlow.example"});
    }

    void aFailedRecipientDoesNotStopTheNext()
    {
        SmtpListener rejecting({.rejectRecipient = true});
        gEmailServer = rejecting.server();
        core::SendServologTicketEmail(QString::number(addTicket()), true);
        // Two sessions show that the second recipient was still tried after the first was
        // rejected.
        QTRY_COMPARE(rejecting.sessions().size(), 2); // a session is recorded once its connection closes
        QVERIFY(rejecting.mails().isEmpty());
    }

    void actionNotice()
    {
        // A ticket with the second driver set as additional driver, whose name then appears in the
        // body.
        const qint64 ticket = addTicket({{"AddDriverID", bo}});
        const QString id = QString::number(addAction(ticket, true, "owner@brenlow.example"));
        core::SendServologActionEmail(id, true);

        // The action notice repeats the ticket block, with a Status line added and no notify line.
        // A separator then leads into the action's id, date, entry stamp and description.
        const QString body = "Ticket ID: " + QString::number(ticket) +
                             "\r\n"
                             "Bus: Coach 7\r\n"
                             "Driver: Ann Lee\r\n"
                             "Add Driver: Bo Ray\r\n"
                             "Ticket Date: 03/05/2024\r\n"
                             "Miles: 125000.5\r\n"
                             "Location: Nashville, TN\r\n"
                             "Priority: High\r\n"
                             "Status: Open\r\n"
                             "Entered: dana - 03/05/2024 2:05:09 PM\r\n"
                             "Description:\r\n"
                             "\r\n"
                             "Check engine light.\r\nCoolant on the floor.\r\n"
                             "\r\n"
                             "========================== ACTION =========================\r\n"
                             "\r\n"
                             "Action ID: " +
                             id +
                             "\r\n"
                             "Action Date: 03/07/2024\r\n"
                             "Entered: eli - 03/07/2024 9:00:00 AM\r\n"
                             "Description:\r\n"
                             "\r\n"
                             "Replaced the water pump.";
        // Bo Ray has no address: the driver and the notify address only.
        QCOMPARE(recipients(), (QStringList{"ann@brenlow.example", "owner@brenlow.example"}));
        for (const auto& m : listener->mails()) {
            QCOMPARE(m.body(), body);
            QCOMPARE(m.header("Subject"), QString("New Servolog Action - Coach 7"));
        }
    }

    void actionRecipients_data()
    {
        QTest::addColumn<bool>("emailDriver");
        QTest::addColumn<QVariant>("notify");
        QTest::addColumn<bool>("boHasAddress");
        QTest::addColumn<QStringList>("expected");
        // A null QString variant, which stores NULL; the next row uses an empty string, and
        // neither may send anything.
        const QVariant none(QMetaType(QMetaType::QString));
        QTest::addRow("drivers not asked, no notify address") << false << none << true << QStringList{};
        QTest::addRow("drivers not asked, empty notify address")
            << false << QVariant("") << true << QStringList{};
        QTest::addRow("drivers not asked, notify address")
            << false << QVariant("owner@brenlow.example") << true << QStringList{"owner@brenlow.example"};
        QTest::addRow("driver with an address only")
            << true << none << false << QStringList{"ann@brenlow.example"};
        // Recipients come in a fixed order: driver, additional driver, then notify address.
        QTest::addRow("both drivers, then notify")
            << true << QVariant("owner@brenlow.example") << true
            << QStringList{"ann@brenlow.example", "bo@brenlow.example", "owner@brenlow.example"};
    }
    void actionRecipients()
    {
        QFETCH(bool, emailDriver);
        QFETCH(QVariant, notify);
        QFETCH(bool, boHasAddress);
        QFETCH(QStringList, expected);
        // The second driver gets an address only in rows that expect it; otherwise that driver is
        // skipped without error.
        if (boHasAddress)
            db::update("Driver", {{"Email", "bo@brenlow.example"}}, {{"ID", bo}});
        const qint64 ticket = addTicket({{"AddDriverID", bo}});
        // emailDriver alone decides whether the drivers get mail; the notify address is mailed
        // either way when present.
        core::SendServologActionEmail(QString::number(addAction(ticket, emailDriver, notify)), true);
        QCOMPARE(recipients(), expected);
        QVERIFY(!recipients().contains("shop@brenlow.example")); // never the maintenance address
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestMaintenanceNotices)
#include "tst_maintenancenotices.moc"
