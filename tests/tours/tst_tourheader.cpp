/*
 * Tests the tour header of the rental entry editor: choosing a customer fills the address and
 * contact boxes, the status list refuses non-contract statuses while invoices are listed, and the
 * schedule conflict check compares the editor's bus and dates with the stored lines of tours. Each
 * test starts on a fresh database with a new message script, seeds its own customers, buses, tours
 * and lines through the tourdata helpers, and loads the editor from the screen registry.
 * Expectations are set before the action, and each test checks them itself with allMet and
 * shown(). The constants hold the exact texts the editor must show.
 */
#include "TourData.h"
#include "core/Screen.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "tours/FrmRentalEntry.h"
#include "tours/TourScreens.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace tourdata;
using tours::FrmRentalEntry;

namespace {

// The conflict message starts with kConflictStart; each conflicting stored line then adds five
// spaces, "customer - tour - M/d/yyyy-M/d/yyyy" and "\r\n".
const QString kConflictTitle = QStringLiteral("Schedule Conflict");
const QString kConflictStart = QStringLiteral("The following Tours conflict with the selection: \r\n");
const QString kStatusText = QStringLiteral(
    "You cannot change the status of this tour to quote until all invoices have been removed.");

} // namespace

// The tour header: the customer's details, the status guard and the
// schedule conflict check with its triggers; on both database engines.
class TestTourHeader : public QObject {
    Q_OBJECT

    FrmRentalEntry* f = nullptr;
    // Created in init and deleted in cleanup; unlike the commands test, cleanup does not check
    // allMet, so each test checks it itself.
    testsupport::MessageScript* msgs = nullptr;

    void open()
    {
        f = core::Screens::load<FrmRentalEntry>("frmRentalEntry");
        QVERIFY(f);
    }

    // Tour ids are handed to FillForm as text.
    static QString id(qint64 v) { return QString::number(v); }

    // The editor's line: this bus on these days.
    void editLine(const QString& bus, const QDate& start, const QDate& end)
    {
        // Sets the editor's own bus and date boxes, not a grid row; these are the values the
        // conflict check compares.
        f->cmbBus->setText(bus);
        f->dtStart->setDate(start);
        f->dtEnd->setDate(end);
    }

    // Lists an invoice in the tour's invoice list, as its fill would.
    void listInvoice() { f->vsfgInvoices->addItem(QStringList{"7", "1/1/2024", "1/31/2024", "100"}, 1); }

private slots:
    // No fake screens are needed; these tests never leave the editor.
    void initTestCase() { tours::registerScreens(); }

    // No login and no seeded tour here; each test adds only the rows it needs.
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        msgs = new testsupport::MessageScript;
    }

    void cleanup()
    {
        core::Screens::reset();
        delete msgs;
        msgs = nullptr;
        f = nullptr;
    }

    void customerChoiceReplacesAddressAndContacts()
    {
        addCustomer("Alpha Act", {{"Address1", "1 Main St"},
                                  {"City", "Nashville"},
                                  {"State", "TN"},
                                  {"Zip", "37201"},
                                  {"Contact1", "Cora"},
                                  {"Phone1", "6155550100"},
                                  {"Email1a", "more@alpha.com\nother@alpha.com"},
                                  {"Contact2", "Dan"}});
        addCustomer("Beta Band", {{"Address1", "2 Side St"}});
        open();
        // Typed values in the boxes the customer choice fills, and in others it must not touch.
        f->txtAddress1->setText("typed");
        f->txtContact2->setText("typed contact");
        f->txtCell1->setText("cell");
        f->txtTour->setText("My Tour");
        f->txtNotes->setPlainText("notes");
        f->cmbStatus->setText("Lead");

        f->cmbCustomer->setText("Alpha Act");
        // The chosen customer's stored values replace what was typed.
        QCOMPARE(f->txtAddress1->text(), QString("1 Main St"));
        QCOMPARE(f->txtCity->text(), QString("Nashville"));
        QCOMPARE(f->cmbState->text(), QString("TN"));
        QCOMPARE(f->txtZip->text(), QString("37201"));
        QCOMPARE(f->txtContact2->text(), QString("Dan"));
        QCOMPARE(f->txtEmail1a->toPlainText(), QString("more@alpha.com\nother@alpha.com"));
        // The first phone goes to three boxes, the first contact to two.
        QCOMPARE(f->txtPhone1->text(), QString("6155550100"));
        // The first phone also fills the pickup and end phones, and the first contact fills the
        // pickup contact.
        QCOMPARE(f->txtPickupPhone->text(), QString("6155550100"));
        QCOMPARE(f->txtEndPhone->text(), QString("6155550100"));
        QCOMPARE(f->txtPickupContact->text(), QString("Cora"));
        // Cell, tour name, notes and status are not customer fields and keep their typed values.
        QCOMPARE(f->txtCell1->text(), QString("cell"));
        QCOMPARE(f->txtTour->text(), QString("My Tour"));
        QCOMPARE(f->txtNotes->toPlainText(), QString("notes"));
        QCOMPARE(f->cmbStatus->text(), QString("Lead"));

        // A customer without a state leaves none chosen.
        f->cmbCustomer->setText("Beta Band");
        QCOMPARE(f->txtAddress1->text(), QString("2 Side St"));
        // Beta Band has no state, so the state list ends with no choice; with no first contact,
        // the pickup contact is cleared.
        QCOMPARE(f->cmbState->listIndex(), -1);
        QCOMPARE(f->txtPickupContact->text(), QString());
    }

    void typeAheadChoosesTheCustomer()
    {
        addCustomer("Alpha Act", {{"City", "Nashville"}});
        addCustomer("Beta Band", {{"City", "Memphis"}});
        open();
        f->activateWindow();
        f->cmbCustomer->setFocus();
        // A single 'b' typed into the customer list picks Beta Band and fills its city, just as a
        // choice from the list would.
        QTest::keyClick(f->cmbCustomer, 'b');
        QCOMPARE(f->cmbCustomer->text(), QString("Beta Band"));
        QCOMPARE(f->txtCity->text(), QString("Memphis"));
    }

    void statusGuard_data()
    {
        QTest::addColumn<bool>("invoices");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("refused");
        // While invoices are listed, only another contract status is accepted; quote, lead and
        // other are refused, and a quote is allowed once no invoices are listed.
        QTest::addRow("invoices, to another contract") << true << "Contract - Verbal" << false;
        QTest::addRow("invoices, to a quote") << true << "Quote - Active" << true;
        QTest::addRow("invoices, to lead") << true << "Lead" << true;
        QTest::addRow("invoices, to other") << true << "Other" << true;
        QTest::addRow("no invoices, to a quote") << false << "Quote - Active" << false;
    }
    void statusGuard()
    {
        QFETCH(bool, invoices);
        QFETCH(QString, chosen);
        QFETCH(bool, refused);
        const qint64 t = addTour(addCustomer("Alpha Act"), "Spring", "Contract - Signed");
        open();
        f->FillForm(id(t));
        if (invoices)
            listInvoice();
        if (refused)
            msgs->expect(kStatusText, "Cannot Change Status");
        f->cmbStatus->setText(chosen);
        // A refusal puts back the status loaded for the tour.
        QCOMPARE(f->cmbStatus->text(), refused ? QString("Contract - Signed") : chosen);
        QVERIFY(msgs->allMet());
        // The refusal is shown without an icon.
        if (refused)
            QCOMPARE(msgs->shown().first().icon, platform::MsgIcon::None);
        QCOMPARE(msgs->shown().size(), refused ? 1 : 0);
    }

    // A refusal returns to the status as loaded, not to the one chosen before it.
    void statusGuardReturnsToTheLoadedStatus()
    {
        const qint64 t = addTour(addCustomer("Alpha Act"), "Spring", "Contract - Signed");
        open();
        f->FillForm(id(t));
        listInvoice();
        f->cmbStatus->setText("Contract - Verbal");
        msgs->expect(kStatusText, "Cannot Change Status");
        f->cmbStatus->setText("Lead");
        // Even after the accepted change to "Contract - Verbal", the refusal returns to the
        // "Contract - Signed" loaded by FillForm.
        QCOMPARE(f->cmbStatus->text(), QString("Contract - Signed"));
        // A new tour has no loaded status: the list returns to no choice.
        f->ClearTourHeader();
        listInvoice();
        msgs->expect(kStatusText, "Cannot Change Status");
        f->cmbStatus->setText("Lead");
        // ClearTourHeader leaves no loaded status, so a refusal returns to no choice at all.
        QCOMPARE(f->cmbStatus->listIndex(), -1);
    }

    void conflictCheck_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDate>("storedStart");
        QTest::addColumn<QDate>("storedEnd");
        QTest::addColumn<bool>("sameBus");
        QTest::addColumn<bool>("conflicts");
        // The editor's line is Coach A from 5/10 to 5/20; both ends count, so a stored line ending
        // on 5/10 or starting on 5/20 conflicts, while 5/9 or 5/21 do not.
        const QDate start(2024, 5, 10), end(2024, 5, 20);
        QTest::addRow("contracted, inside")
            << "Contract - Signed" << start.addDays(2) << end.addDays(-2) << true << true;
        QTest::addRow("ends on the start day")
            << "Contract - Signed" << start.addDays(-5) << start << true << true;
        QTest::addRow("ends the day before")
            << "Contract - Signed" << start.addDays(-5) << start.addDays(-1) << true << false;
        QTest::addRow("starts on the end day")
            << "Contract - Verbal" << end << end.addDays(5) << true << true;
        QTest::addRow("starts the day after")
            << "Contract - Verbal" << end.addDays(1) << end.addDays(5) << true << false;
        QTest::addRow("another bus") << "Contract - Signed" << start << end << false << false;
        // Quote tours never conflict, while lead and other statuses do, just as contracts do.
        QTest::addRow("active quote") << "Quote - Active" << start << end << true << false;
        QTest::addRow("closed quote") << "Quote - Closed" << start << end << true << false;
        QTest::addRow("lead") << "Lead" << start << end << true << true;
        QTest::addRow("other") << "Other" << start << end << true << true;
    }
    void conflictCheck()
    {
        QFETCH(QString, status);
        QFETCH(QDate, storedStart);
        QFETCH(QDate, storedEnd);
        QFETCH(bool, sameBus);
        QFETCH(bool, conflicts);
        const qint64 coach = addBus("Coach A");
        const qint64 other = addBus("Coach B");
        // The apostrophes in the customer and tour names must appear unchanged in the message.
        const qint64 t = addTour(addCustomer("O'Neil Band"), "Summer's End", status);
        addLine(t, 1, sameBus ? coach : other, storedStart, storedEnd);
        open();
        // The editor has no tour id, so the stored tour is never left out as the editor's own.
        editLine("Coach A", QDate(2024, 5, 10), QDate(2024, 5, 20));
        if (conflicts)
            msgs->expect(kConflictStart + "     O'Neil Band - Summer's End - " +
                             storedStart.toString("M/d/yyyy") + "-" + storedEnd.toString("M/d/yyyy") + "\r\n",
                         kConflictTitle);
        f->CheckScheduleConflicts();
        QVERIFY(msgs->allMet());
        QCOMPARE(msgs->shown().size(), conflicts ? 1 : 0);
        if (conflicts) {
            // The conflict message has no icon and only an OK button.
            QCOMPARE(msgs->shown().first().icon, platform::MsgIcon::None);
            QCOMPARE(msgs->shown().first().buttons, platform::MsgButtons::OK);
        }
    }

    // One message line per stored line, by customer and then tour name;
    // the tour in the editor is left out once it has an id.
    void conflictListAndOwnTour()
    {
        const qint64 coach = addBus("Coach A");
        // The lower-case "alpha act" must be listed before "Beta Band" on both engines, although
        // 'B' comes before 'a' in ASCII.
        const qint64 beta = addCustomer("Beta Band"), alpha = addCustomer("alpha act");
        const QDate d(2024, 6, 1);
        const qint64 b = addTour(beta, "Tour B", "Contract - Signed");
        addLine(b, 1, coach, d, d.addDays(3));
        const qint64 a2 = addTour(alpha, "Zed Tour", "Lead");
        addLine(a2, 1, coach, d, d.addDays(1));
        const qint64 a1 = addTour(alpha, "Ace Tour", "Contract - Signed");
        addLine(a1, 1, coach, d.addDays(1), d.addDays(2));
        // Ace Tour has two lines on the same bus, and each gets its own message line, in row
        // order.
        addLine(a1, 2, coach, d.addDays(2), d.addDays(4));
        open();
        // 6/1 to 6/6 covers every stored line, so all four conflict.
        editLine("Coach A", d, d.addDays(5));
        msgs->expect(kConflictStart + "     alpha act - Ace Tour - 6/2/2024-6/3/2024\r\n" +
                         "     alpha act - Ace Tour - 6/3/2024-6/5/2024\r\n" +
                         "     alpha act - Zed Tour - 6/1/2024-6/2/2024\r\n" +
                         "     Beta Band - Tour B - 6/1/2024-6/4/2024\r\n",
                     kConflictTitle);
        f->CheckScheduleConflicts();
        QVERIFY(msgs->allMet());

        // Loaded, the tour does not conflict with itself.
        f->FillForm(id(a1));
        editLine("Coach A", d, d.addDays(5));
        msgs->expect(kConflictStart + "     alpha act - Zed Tour - 6/1/2024-6/2/2024\r\n" +
                         "     Beta Band - Tour B - 6/1/2024-6/4/2024\r\n",
                     kConflictTitle);
        f->CheckScheduleConflicts();
        QVERIFY(msgs->allMet());
        // shown() keeps every message the test has seen, one from each check.
        QCOMPARE(msgs->shown().size(), 2);
    }

    void noBusNoCheck()
    {
        const qint64 t = addTour(addCustomer("Alpha Act"), "Spring", "Lead");
        addLine(t, 1, addBus("Coach A"), QDate(2024, 5, 1), QDate(2024, 5, 30));
        open();
        // Only a date is set; with no bus chosen the check shows nothing, even though the stored
        // lead tour covers 5/10.
        f->dtStart->setDate(QDate(2024, 5, 10));
        f->CheckScheduleConflicts();
        QVERIFY(msgs->shown().isEmpty());
    }

    // Leaving the bus or either date for another control of the editor runs
    // the check once; the unsaved lines of the grid take no part in it. A date
    // box left showing an entry that is not a date checks nothing: its last
    // good date is not the one shown. One Tab leaves a date box, typed into or not.
    void leavingTheLineRunsTheCheck_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("typed"); // into the box before leaving it
        QTest::addColumn<bool>("byTab");    // or by a click elsewhere
        QTest::addColumn<bool>("checked");
        // Each row gives the box to leave, what is typed into it first, whether it is left by Tab
        // or by moving focus, and whether the check runs.
        QTest::addRow("bus") << "cmbBus"
                             << "" << false << true;
        QTest::addRow("start date") << "dtStart"
                                    << "" << false << true;
        QTest::addRow("end date") << "dtEnd"
                                  << "" << false << true;
        QTest::addRow("end date showing no date") << "dtEnd"
                                                  << "02302024" << false << false;
        QTest::addRow("start date by Tab") << "dtStart"
                                           << "" << true << true;
        QTest::addRow("start date typed, by Tab") << "dtStart"
                                                  << "05082024" << true << true;
    }
    void leavingTheLineRunsTheCheck()
    {
        QFETCH(QString, left);
        QFETCH(QString, typed);
        QFETCH(bool, byTab);
        QFETCH(bool, checked);
        const qint64 coach = addBus("Coach A");
        const qint64 t = addTour(addCustomer("Alpha Act"), "Spring", "Contract - Signed");
        addLine(t, 1, coach, QDate(2024, 5, 1), QDate(2024, 5, 30));
        open();
        f->activateWindow();
        // Focus changes, and the check they trigger, need the editor's window to be active.
        QVERIFY(QTest::qWaitForWindowActive(f));
        // Tab 1 is shown before the box is focused; the hasFocus check below confirms that it took
        // focus.
        f->SSTab1->setCurrentIndex(1);
        // 5/10 to 5/12 lies inside the stored 5/1 to 5/30 on the same bus, so any check that runs
        // reports it.
        editLine("Coach A", QDate(2024, 5, 10), QDate(2024, 5, 12));
        QWidget* box = testsupport::control<QWidget>(f, left);
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
        if (checked)
            msgs->expect(kConflictStart + "     Alpha Act - Spring - 5/1/2024-5/30/2024\r\n", kConflictTitle);
        QTest::keyClicks(box, typed);
        if (byTab)
            QTest::keyClick(box, Qt::Key_Tab);
        else
            f->txtDiscountDays->setFocus(Qt::TabFocusReason);
        // The box must have lost focus, since leaving it is what triggers the check.
        QVERIFY(!box->hasFocus());
        QVERIFY(msgs->allMet());
        QCOMPARE(msgs->shown().size(), checked ? 1 : 0);
        if (!typed.isEmpty() && checked)
            QCOMPARE(f->dtStart->date(), QDate(2024, 5, 8));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestTourHeader)
#include "tst_tourheader.moc"
