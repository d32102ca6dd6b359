/*
 * Tests the screen that lists pending follow-up e-mails for tours, fills a ready-made message from
 * the chosen row and sends it to a test SMTP server. Each test starts from a fresh database, with
 * the sender details for the message written to the installation settings in init. seed() inserts
 * one entry of each kind, and rowOfEntry finds an entry's grid row by its hidden ID column. The
 * test cases check the list's layout and order, the filled message, a successful send, a send the
 * server refuses, and the two refusals that happen before any connection is made.
 */
#include "core/Globals.h"
#include "core/InstallationSettings.h"
#include "core/Screen.h"
#include "customers/CustomerScreens.h"
#include "customers/FollowUpMail.h"
#include "customers/FrmEmailManager.h"
#include "platform/Grid.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/SmtpListener.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using customers::FrmEmailManager;
using testsupport::SmtpListener;

namespace {

// The exact body expected for the entry whose contact has an apostrophe in the name. The greeting
// comes from the tour's contact, and the signature lines and survey link come from the settings
// written in init, joined with CRLF.
const QString kBody = QStringLiteral(
    "Hey Sam O'Neil!\r\n"
    "\r\n"
    "Hope you are well and enjoying some down time before you hit the road again.\r\n"
    "\r\n"
    "We would like to get your feedback on your recent tour experience with Brenlow Coach.  I have pasted a "
    "survey link below that will only take a few quick seconds.  We appreciate your business and your "
    "feeback "
    "is important to us!\r\n"
    "\r\n"
    "Thanks so much.  We look forward to working with you again soon!\r\n"
    "\r\n"
    "5 Question Survey: https://survey.example/five\r\n"
    "\r\n"
    "Dana Reyes\r\n"
    "Marketing Manager /\r\n"
    "Leasing Consultant\r\n"
    "Brenlow Coach Leasing, LLC\r\n"
    "615-555-0100 office\r\n"
    "www.brenlow.example\r\n"
    "\r\n"
    "**All tour estimates are subject to coach availability**\r\n");

// Row IDs in TourDropEmails for each seeded entry, so tests can find their grid rows and check
// their stored status.
struct Data {
    qint64 early = 0, late = 0, orphan = 0, sent = 0, noEmail = 0;
};

// Each tour is inserted as "Contract - Signed" with one contact and one e-mail address; an empty
// email gives an entry whose To field stays empty.
qint64 addTour(qint64 customer, const QString& name, const QString& contact, const QString& email)
{
    return db::insert("Tour", {{"CustomerID", customer},
                               {"TourName", name},
                               {"Status", "Contract - Signed"},
                               {"Contact1", contact},
                               {"Email1", email}});
}

// DateAdded is set to 9:00 on the drop date itself, and the status defaults to Pending, the status
// the list shows.
qint64 addEntry(const QVariant& tour, const QDate& drop, const QString& status = "Pending")
{
    return db::insert("TourDropEmails", {{"TourID", tour},
                                         {"DateAdded", QDateTime(drop, QTime(9, 0))},
                                         {"DropDate", drop},
                                         {"Status", status}});
}

// Five entries that check the sort order and the filter. The orphan entry has the earliest drop
// date and points at tour 999, which does not exist. early comes next. late and noEmail share a
// drop date and a customer, so tour name decides: "Fall Run" sorts before "Summer Run". sent is
// already "Email Sent" and must not be listed.
Data seed()
{
    Data d;
    const qint64 zed = db::insert("Customer", {{"Name", "Zed Band"}});
    const qint64 abe = db::insert("Customer", {{"Name", "Abe Act"}});
    d.late = addEntry(addTour(abe, "Fall Run", "Sam O'Neil", "sam@acts.example"), QDate(2026, 5, 2));
    d.early = addEntry(addTour(zed, "Spring Run", "Rio", "rio@acts.example"), QDate(2026, 5, 1));
    d.noEmail = addEntry(addTour(abe, "Summer Run", "Kim", ""), QDate(2026, 5, 2));
    d.orphan = addEntry(999, QDate(2026, 4, 1));
    d.sent = addEntry(addTour(zed, "Old Run", "Lee", "lee@acts.example"), QDate(2026, 1, 1), "Email Sent");
    return d;
}

// Row 0 is the header, so the scan starts at 1; column 7 holds the entry ID as text. The function
// returns -1 when the entry is not listed, which the send test relies on.
int rowOfEntry(const platform::Grid* g, qint64 id)
{
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, 7) == QString::number(id))
            return r;
    return -1;
}

// The status is read straight from the table, so refused sends can be shown to have left the row
// untouched.
QString statusOf(qint64 id)
{
    return db::scalar("SELECT Status FROM TourDropEmails WHERE ID = ?", {id}).toString();
}

} // namespace

// The follow-up e-mails: the pending list, the ready-made message and its
// sending through a test SMTP server, on both engines.
class TestFrmEmailManager : public QObject {
    Q_OBJECT

    FrmEmailManager* open() { return core::Screens::load<FrmEmailManager>("frmEmailManager"); }

private slots:
    void initTestCase() { customers::registerScreens(); }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::openMainWindow(testsupport::Menu::Unlocked);
        testsupport::loginAs("Admin");
        // These six settings are the only source of the sender address and the signature lines in
        // kBody; changing any of them changes the expected body.
        core::InstallationSettings::set(customers::kFollowUpSenderName, "Dana Reyes");
        core::InstallationSettings::set(customers::kFollowUpSenderAddress, "dana@brenlow.example");
        core::InstallationSettings::set(customers::kFollowUpLegalName, "Brenlow Coach Leasing, LLC");
        core::InstallationSettings::set(customers::kFollowUpOfficePhone, "615-555-0100");
        core::InstallationSettings::set(customers::kFollowUpWebAddress, "www.brenlow.example");
        core::InstallationSettings::set(customers::kFollowUpSurveyLink, "https://survey.example/five");
    }

    void cleanup()
    {
        // Only the refused-send test sets this variable, so it is cleared here to keep later tests
        // from trusting that certificate.
        qunsetenv("SSL_CERT_FILE");
        testsupport::closeMainWindow();
    }

    void listsThePendingEntriesInOrder()
    {
        const Data d = seed();
        FrmEmailManager* f = open();
        QCOMPARE(f->windowTitle(), QString("Tour Drop Emails"));
        const platform::Grid* g = f->vsfgTours;
        // Nine columns with one fixed header row and no fixed columns. Columns 7 and 8 hold the
        // entry ID and TourID and are hidden, while the e-mail column 6 stays visible.
        QCOMPARE(g->cols(), 9);
        QCOMPARE(g->fixedRows(), 1);
        QCOMPARE(g->fixedCols(), 0);
        QCOMPARE(g->textMatrix(0, 2), QString("Drop Date"));
        QCOMPARE(g->textMatrix(0, 8), QString("TourID"));
        QVERIFY(g->colHidden(7) && g->colHidden(8) && !g->colHidden(6));
        QStringList ids;
        for (int r = 1; r < g->rows(); ++r)
            ids << g->textMatrix(r, 7);
        // Drop date, then customer name, then tour name; a missing tour still listed.
        QCOMPARE(ids, (QStringList{QString::number(d.orphan), QString::number(d.early),
                                   QString::number(d.late), QString::number(d.noEmail)}));
        // The orphan entry's tour is missing, so its customer and tour cells are empty rather than
        // the row being dropped.
        QCOMPARE(g->textMatrix(1, 0), QString());
        QCOMPARE(g->textMatrix(1, 1), QString());
        // The drop date is shown through the general date format at midnight, not at the 9:00
        // stored in DateAdded.
        QCOMPARE(g->textMatrix(2, 2), platform::FormatGeneralDate(QDateTime(QDate(2026, 5, 1), QTime(0, 0))));
        QCOMPARE(g->textMatrix(3, 0), QString("Abe Act"));
        QCOMPARE(g->textMatrix(3, 3), QString("Contract - Signed"));
        QCOMPARE(g->textMatrix(3, 4), QString("Pending"));
        QCOMPARE(g->textMatrix(3, 5), QString("Sam O'Neil"));
        QCOMPARE(g->textMatrix(3, 6), QString("sam@acts.example"));
        QCOMPARE(g->colAlignment(0), Qt::AlignCenter);
    }

    void choosingARowFillsTheMessage()
    {
        const Data d = seed();
        FrmEmailManager* f = open();
        // Making a row current is enough to fill ID, To, Subject and body; no click on the grid is
        // needed.
        f->vsfgTours->setRow(rowOfEntry(f->vsfgTours, d.late));
        QCOMPARE(f->txtID->text(), QString::number(d.late));
        QCOMPARE(f->txtTo->text(), QString("sam@acts.example"));
        QCOMPARE(f->txtSubject->text(), QString("Recent Tour"));
        QCOMPARE(f->bodyText(), kBody);
        // With an empty contact name, nothing is left between the greeting and the "!", which
        // gives "Hey !".
        QCOMPARE(customers::followUpBody("", customers::FollowUpSender::fromSettings()).left(9),
                 QString("Hey !\r\n\r\n"));
    }

    // Sent: marked with what went out (subject and body without apostrophes), gone from the list.
    void sendMarksTheEntrySent()
    {
        const Data d = seed();
        SmtpListener listener;
        // gEmailServer points the screen at the local listener, so the send goes there.
        gEmailServer = listener.server();
        FrmEmailManager* f = open();
        f->vsfgTours->setRow(rowOfEntry(f->vsfgTours, d.late));
        // The subject is edited after the row fills it, to show that the typed text is what goes
        // out and what is stored.
        f->txtSubject->setText("Recent Tour's end");
        f->btnSend->click();

        QCOMPARE(listener.mails().size(), 1);
        const SmtpListener::Mail m = listener.mails().first();
        QCOMPARE(m.rcptTo, QStringList{"sam@acts.example"});
        QCOMPARE(m.mailFrom, QString("dana@brenlow.example"));
        QCOMPARE(m.header("Subject"), QString("Recent Tour's end"));
        QVERIFY(m.body().contains("Hey Sam O'Neil!"));

        const db::Row r = *db::selectFirst("SELECT * FROM TourDropEmails WHERE ID = ?", {d.late});
        QCOMPARE(r.text("Status"), QString("Email Sent"));
        QCOMPARE(r.text("EmailTo"), QString("sam@acts.example"));
        // The database copy loses its apostrophes, while the sent header at 182 keeps them. The
        // stored body is likewise kBody with every apostrophe removed.
        QCOMPARE(r.text("EmailSubject"), QString("Recent Tours end"));
        QString stored = kBody;
        QCOMPARE(r.text("EmailBody"), stored.remove('\''));
        QVERIFY(r.dateTime("Updated").isValid());
        QCOMPARE(rowOfEntry(f->vsfgTours, d.late), -1);
        // Four rows remain: the header plus the orphan, early and noEmail entries.
        QCOMPARE(f->vsfgTours->rows(), 4);
        QCOMPARE(f->txtID->text(), QString());
        QCOMPARE(f->txtTo->text(), QString());
        QCOMPARE(f->txtSubject->text(), QString());
        QCOMPARE(f->txtBody->toPlainText(), QString());
    }

    // Refused by the server: the error names server and user, never the password; nothing changes.
    void refusedSendKeepsTheEntryPending()
    {
        const Data d = seed();
        // The listener rejects the recipient after offering AUTH and STARTTLS, so the failure
        // comes after a login with the user and password set below.
        SmtpListener listener({.rejectRecipient = true, .offerAuth = true, .startTls = true});
        // The listener's own certificate is made trusted through SSL_CERT_FILE, so STARTTLS
        // succeeds and the failure comes from the recipient refusal.
        qputenv("SSL_CERT_FILE", SmtpListener::certificateFile().toLocal8Bit());
        gEmailServer = listener.server();
        gEmailServerUser = "office";
        gEmailServerPassword = "s3cret";
        FrmEmailManager* f = open();
        f->vsfgTours->setRow(rowOfEntry(f->vsfgTours, d.early));
        testsupport::MessageScript script;
        // The message is the error text, then CRLF, then the server and the user name; the
        // expected text has no password in it.
        script.expect("Error sending email.\r\n" + listener.server() + " office", "Error");
        f->btnSend->click();
        QVERIFY(script.allMet());
        QCOMPARE(statusOf(d.early), QString("Pending"));
        QCOMPARE(f->txtTo->text(), QString("rio@acts.example"));
        QVERIFY(rowOfEntry(f->vsfgTours, d.early) > 0);
    }

    void refusedBeforeSending_data()
    {
        QTest::addColumn<bool>("chooseRow");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // With the noEmail row chosen, To is empty and the required-fields message appears. With
        // no row chosen, every field is typed in and the no-tour message appears instead, so the
        // row check does not depend on the fields.
        QTest::addRow("no recipient") << true << "You must enter a To, Subject and Body before sending."
                                      << "To, Subject, and Body Required";
        QTest::addRow("no entry chosen") << false << "Choose a tour from the list before sending."
                                         << "No Tour Chosen";
    }

    void refusedBeforeSending()
    {
        QFETCH(bool, chooseRow);
        QFETCH(QString, text);
        QFETCH(QString, title);
        const Data d = seed();
        SmtpListener listener;
        gEmailServer = listener.server();
        FrmEmailManager* f = open();
        if (chooseRow) {
            f->vsfgTours->setRow(rowOfEntry(f->vsfgTours, d.noEmail));
            QCOMPARE(f->txtTo->text(), QString());
        } else {
            f->txtTo->setText("someone@acts.example");
            f->txtSubject->setText("Hello");
            f->txtBody->setPlainText("Hi");
        }
        testsupport::MessageScript script;
        script.expect(text, title);
        f->btnSend->click();
        QVERIFY(script.allMet());
        // Neither refusal opens an SMTP session, and the noEmail entry keeps its Pending status.
        QVERIFY(listener.sessions().isEmpty());
        QCOMPARE(statusOf(d.noEmail), QString("Pending"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmEmailManager)
#include "tst_frmemailmanager.moc"
