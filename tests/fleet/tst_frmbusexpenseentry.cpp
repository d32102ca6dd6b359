/*
 * Drives the bus expense entry screen against a fresh database that holds two buses, one of them
 * inactive, and two categories. It then checks both what the screen shows and which rows reach
 * BusExpense. Each test opens the screen through the MDI window's ExpenseEntry action and finds it
 * by its screen name. It then sets controls by object name and clicks buttons as a user would.
 * MessageScript blocks state beforehand which message Save or Delete must raise and which answer
 * it gets, so refusals are checked without waiting on a dialog. Each test gets its own database,
 * login and MDI window from init, and cleanup resets the open screens before deleting that window.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "fleet/FleetScreens.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::MsgResult;
using testsupport::MessageScript;

namespace {
// Shared by the three saveRefusals rows that leave out one field; the row with a non-numeric
// amount expects its own text and title.
const char kRequired[] = "Bus, Category, and Description fields are required before saving.";
// Expected by both prompted Delete clicks in deleteAsksFirstAndThenEmptiesTheScreen, once answered
// No and once Yes.
const char kQuestion[] = "Are you sure you want to permanently delete the selected Bus Expense?";
} // namespace

// The bus expense entry screen: its first opening, Save with its required
// fields and amount reading, loading an expense, and Delete.
class TestFrmBusExpenseEntry : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // Set by open(); every helper below looks controls up under this screen, so open() has to run
    // before any of them.
    core::Screen* m_form = nullptr;
    // IDs returned by init's inserts, compared with the BusID and CategoryID columns of saved
    // rows.
    qint64 m_coach = 0;
    qint64 m_fuel = 0;

    // Defaults to QLineEdit so plain boxes such as txtID need no type argument; other widgets name
    // their class.
    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    platform::PickList* list(const QString& name) { return control<platform::PickList>(name); }
    QCheckBox* billable() { return control<QCheckBox>("chkBillable"); }
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // Triggers the menu action and then looks the screen up by name, which only finds it once the
    // action has created it.
    void open()
    {
        m_mdi->item("ExpenseEntry")->trigger();
        m_form = core::Screens::find("frmBusExpenseEntry");
        QVERIFY(m_form);
    }
    // Sets the four values Save checks, through each widget's own setter; the refusal rows pass an
    // empty string to leave one of them blank.
    void fill(const QString& bus, const QString& category, const QString& description, const QString& amount)
    {
        list("cmbBus")->setText(bus);
        list("cmbCategory")->setText(category);
        control<QPlainTextEdit>("txtDesc")->setPlainText(description);
        control<platform::MaskedEdit>("txtAmount")->setText(amount);
    }
    // Loads a stored expense as the screen would: the ID goes into the disabled txtID box, then
    // the screen's FillForm is called by name through Qt's meta-object system, which finds only
    // slots and invokable methods.
    void showExpense(qint64 id)
    {
        control("txtID")->setText(QString::number(id));
        QVERIFY(QMetaObject::invokeMethod(m_form, "FillForm"));
    }
    // Reads the count straight from the table, so tests see what Save or Delete actually wrote
    // rather than what the screen shows.
    int expenses() { return db::scalar("SELECT COUNT(*) FROM BusExpense").toInt(); }

private slots:
    // Runs once before any test, so the ExpenseEntry action has a screen to open.
    void initTestCase() { fleet::registerScreens(); }
    void init()
    {
        // The MDI window is created only after the seed rows exist, so the screen's lists can read
        // Coach 1, Coach 2, Fuel and Tolls when it opens.
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // The clerk holds only the entry right; saved rows are expected to carry this login name
        // in EnteredBy.
        testsupport::loginAs("User", {"Bus Expense Entry/Edit"}, "clerk");
        // Coach 1 is inactive on purpose: the first-opening test still expects both buses in the
        // list.
        m_coach = db::insert("Bus", {{"Name", "Coach 1"}, {"Inactive", 1}});
        db::insert("Bus", {{"Name", "Coach 2"}});
        m_fuel = db::insert("ExpenseCategory", {{"Name", "Fuel"}});
        db::insert("ExpenseCategory", {{"Name", "Tolls"}});
        m_mdi = new core::MDI;
        m_mdi->show();
    }
    // Runs after every test, pass or fail, so the next test opens a new screen rather than finding
    // this one.
    void cleanup()
    {
        core::Screens::reset();
        delete m_mdi;
        m_mdi = nullptr;
    }

    // A freshly opened screen leaves Billable off, while New clears the fields with Billable on
    // and the focus in the date box; Save and Delete are later expected to leave the same
    // on-state.
    void firstOpeningLeavesBillableUntickedAndNewTicksIt()
    {
        open();
        QCOMPARE(m_form->caption(), QString("Bus Expense Entry/Edit"));
        QCOMPARE(m_form->subWindow()->pos(), QPoint(0, 0));
        QCOMPARE(control("txtID")->text(), QString());
        QVERIFY(!control("txtID")->isEnabled());
        QCOMPARE(control<QDateEdit>("dtDate")->date(), QDate::currentDate());
        QCOMPARE(list("cmbBus")->listIndex(), -1);
        QCOMPARE(list("cmbBus")->listCount(), 2); // inactive buses included
        QCOMPARE(list("cmbCategory")->listIndex(), -1);
        QCOMPARE(list("cmbCategory")->itemText(0), QString("Fuel"));
        // cmbBusID exists on the form but is never shown.
        QVERIFY(!list("cmbBusID")->isVisible());
        QCOMPARE(control<QPlainTextEdit>("txtDesc")->toPlainText(), QString());
        QCOMPARE(control<platform::MaskedEdit>("txtAmount")->text(), QString());
        QCOMPARE(control<QLabel>("lblEnteredBy")->text(), QString());
        QCOMPARE(control<QLabel>("lblEnteredDate")->text(), QString());
        QVERIFY(!billable()->isChecked());
        click("btnNew");
        QVERIFY(billable()->isChecked());
        QCOMPARE(m_form->window()->focusWidget(), control<QDateEdit>("dtDate"));
    }

    // Typed text goes into txtAmount, and stored is what the Amount column must hold. Parentheses
    // turn $1,234.50 into -1234.5, the dollar sign and thousands comma are dropped, and an empty
    // box saves 0 rather than being refused.
    void saveReadsTheAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addRow("parentheses are negative") << "($1,234.50)" << -1234.5;
        QTest::addRow("money format") << "$1,234.50" << 1234.5;
        QTest::addRow("plain") << "12.75" << 12.75;
        QTest::addRow("minus sign") << "-3" << -3.0;
        QTest::addRow("empty is 0") << "" << 0.0;
    }
    void saveReadsTheAmount()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        open();
        // A fixed date other than today, so the saved date can be told apart from the cleared box,
        // which goes back to today.
        control<QDateEdit>("dtDate")->setDate(QDate(2026, 3, 31));
        fill("Coach 1", "Fuel", "diesel", typed);
        // Cleared by hand to prove Save writes the box's state, 0 here, rather than a default.
        billable()->setChecked(false);
        click("btnSave");
        QCOMPARE(expenses(), 1);
        const auto row = db::selectFirst("SELECT * FROM BusExpense");
        QCOMPARE(row->number("Amount"), stored);
        QCOMPARE(row->date("ExpenseDate"), QDate(2026, 3, 31));
        QCOMPARE(row->integer("BusID"), m_coach);
        QCOMPARE(row->integer("CategoryID"), m_fuel);
        QCOMPARE(row->text("Description"), QString("diesel"));
        QCOMPARE(row->value("Billable").toInt(), 0);
        QCOMPARE(row->text("EnteredBy"), QString("clerk"));
        // Empty again, ready for the next one.
        QCOMPARE(control("txtID")->text(), QString());
        QCOMPARE(list("cmbBus")->listIndex(), -1);
        QCOMPARE(control<QDateEdit>("dtDate")->date(), QDate::currentDate());
        QVERIFY(billable()->isChecked());
    }

    // Save stores the date the box shows: an entry that is not a date stops
    // it with a word and the focus back in the box.
    void saveTakesOnlyADateShown_data() { testsupport::typedDateRows(); }
    // typedDateRows supplies the keys to type and the date expected. An invalid expected date
    // marks a row whose typing is not a date, and "Date" is passed to the click helper only for
    // those rows.
    void saveTakesOnlyADateShown()
    {
        QFETCH(QString, keys);
        QFETCH(QDate, taken);
        open();
        auto* date = control<QDateEdit>("dtDate");
        date->setDate(QDate(2026, 12, 14));
        fill("Coach 1", "Fuel", "diesel", "12");
        testsupport::clickAfterTypingDate(date, keys, control<QPushButton>("btnSave"),
                                          taken.isValid() ? "" : "Date");
        if (taken.isValid()) {
            QCOMPARE(db::selectFirst("SELECT ExpenseDate FROM BusExpense")->date("ExpenseDate"), taken);
            return;
        }
        // A refused save writes no row and does not clear the fields.
        QCOMPARE(expenses(), 0);
        QCOMPARE(control<QPlainTextEdit>("txtDesc")->toPlainText(), QString("diesel"));
    }

    // Three rows each drop one required field and expect the shared required message; the last
    // fills every field but gives an amount that is not a number.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("bus");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addRow("no bus") << ""
                                << "Fuel"
                                << "x"
                                << "1" << kRequired << "Required Fields";
        QTest::addRow("no category") << "Coach 1"
                                     << ""
                                     << "x"
                                     << "1" << kRequired << "Required Fields";
        QTest::addRow("no description") << "Coach 1"
                                        << "Fuel"
                                        << ""
                                        << "1" << kRequired << "Required Fields";
        QTest::addRow("amount not a number") << "Coach 1"
                                             << "Fuel"
                                             << "x"
                                             << "12 dollars"
                                             << "Amount must be a number."
                                             << "Invalid Entry";
    }
    void saveRefusals()
    {
        QFETCH(QString, bus);
        QFETCH(QString, category);
        QFETCH(QString, description);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, title);
        open();
        fill(bus, category, description, amount);
        {
            MessageScript script;
            script.expect(message, title);
            click("btnSave");
        }
        QCOMPARE(expenses(), 0);
        // The description is still there, showing the refused save did not clear the screen.
        QCOMPARE(control<QPlainTextEdit>("txtDesc")->toPlainText(), description);
    }

    // Logging in again after the screen opened changes the user under it, so the right has to be
    // checked when Save is clicked, not only at opening.
    void saveWithoutTheRightIsRefused()
    {
        open();
        // The navigator's double-click opens this screen for a user without the right.
        testsupport::loginAs("User", {"Bus Expense Navigator"}, "viewer");
        fill("Coach 1", "Fuel", "x", "1");
        {
            MessageScript script;
            script.expect("You do not have permission to save this record.", "Invalid Permission");
            click("btnSave");
            // shown() records each message the script saw; the permission refusal uses the
            // exclamation icon.
            QCOMPARE(script.shown().at(0).icon, platform::MsgIcon::Exclamation);
        }
        QCOMPARE(expenses(), 0);
    }

    // Loading fills every field from the row, and saving updates that same row. ID, EnteredBy and
    // DateEntered keep their first values, and only the category is changed.
    void aLoadedExpenseIsChangedInPlace()
    {
        // A morning time, so the label's 12-hour format is checked: 12/01/2025 8:05:00 AM.
        const QDateTime entered(QDate(2025, 12, 1), QTime(8, 5, 0));
        const qint64 id = db::insert("BusExpense", {{"ExpenseDate", QDate(2026, 1, 15)},
                                                    {"BusID", m_coach},
                                                    {"CategoryID", m_fuel},
                                                    {"Description", "tyres"},
                                                    {"Amount", 1200.0},
                                                    {"Billable", 0},
                                                    {"DateEntered", entered},
                                                    {"EnteredBy", "first"}});
        open();
        showExpense(id);
        QCOMPARE(control<QDateEdit>("dtDate")->date(), QDate(2026, 1, 15));
        QCOMPARE(list("cmbBus")->text(), QString("Coach 1"));
        QCOMPARE(list("cmbCategory")->text(), QString("Fuel"));
        QCOMPARE(control<QPlainTextEdit>("txtDesc")->toPlainText(), QString("tyres"));
        // 1200.0 is shown as 1200, with no decimals or currency sign.
        QCOMPARE(control<platform::MaskedEdit>("txtAmount")->text(), QString("1200"));
        QVERIFY(!billable()->isChecked());
        QCOMPARE(control<QLabel>("lblEnteredBy")->text(), QString("first"));
        QCOMPARE(control<QLabel>("lblEnteredDate")->text(), QString("12/01/2025 8:05:00 AM"));

        // Only the category changes, so every other column must come back exactly as loaded.
        list("cmbCategory")->setText("Tolls");
        click("btnSave");
        QCOMPARE(expenses(), 1);
        const auto row = db::selectFirst("SELECT * FROM BusExpense");
        QCOMPARE(row->integer("ID"), id);
        QCOMPARE(row->text("EnteredBy"), QString("first"));
        QCOMPARE(row->dateTime("DateEntered"), entered);
        QCOMPARE(row->value("Billable").toInt(), 0);
        QCOMPARE(row->number("Amount"), 1200.0);
        QCOMPARE(row->date("ExpenseDate"), QDate(2026, 1, 15));
    }

    // Coach 9 is inserted after the screen filled its lists on opening, yet FillForm must still
    // show its name.
    void aBusAddedSinceTheListsWereReadIsFound()
    {
        open();
        const qint64 late = db::insert("Bus", {{"Name", "Coach 9"}});
        const qint64 id = db::insert(
            "BusExpense",
            {{"ExpenseDate", QDate(2026, 1, 2)}, {"BusID", late}, {"CategoryID", m_fuel}, {"Billable", 1}});
        showExpense(id);
        QCOMPARE(list("cmbBus")->text(), QString("Coach 9"));
        QVERIFY(billable()->isChecked());
    }

    // If the row vanishes after loading, Save reports that it no longer exists and keeps the ID
    // and fields on screen.
    void savingAnExpenseDeletedElsewhereKeepsTheFields()
    {
        const qint64 id = db::insert("BusExpense", {{"ExpenseDate", QDate(2026, 1, 2)},
                                                    {"BusID", m_coach},
                                                    {"CategoryID", m_fuel},
                                                    {"Description", "wash"},
                                                    {"Billable", 1}});
        open();
        showExpense(id);
        db::execute("DELETE FROM BusExpense");
        {
            MessageScript script;
            // The expected text is left empty, and the message is checked by its words afterwards.
            script.expect(QString());
            click("btnSave");
            QVERIFY(script.shown().at(0).text.contains("no longer exists"));
        }
        QCOMPARE(expenses(), 0);
        QCOMPARE(control("txtID")->text(), QString::number(id));
        QCOMPARE(control<QPlainTextEdit>("txtDesc")->toPlainText(), QString("wash"));
    }

    // With no expense loaded, Delete shows nothing. With one loaded it asks first: No keeps the
    // row, and Yes removes it and resets the screen as New does.
    void deleteAsksFirstAndThenEmptiesTheScreen()
    {
        const qint64 id = db::insert("BusExpense", {{"ExpenseDate", QDate(2026, 1, 2)},
                                                    {"BusID", m_coach},
                                                    {"CategoryID", m_fuel},
                                                    {"Description", "wash"},
                                                    {"Billable", 0}});
        open();
        {
            MessageScript script; // nothing shown: no expense on screen
            click("btnDelete");
        }
        showExpense(id);
        {
            MessageScript script;
            // Answering No must keep both the row and the ID on screen.
            script.expect(kQuestion, "Delete Confirmation", MsgResult::No);
            click("btnDelete");
        }
        QCOMPARE(expenses(), 1);
        QCOMPARE(control("txtID")->text(), QString::number(id));
        {
            MessageScript script;
            script.expect(kQuestion, "Delete Confirmation", MsgResult::Yes);
            click("btnDelete");
            // The prompt offers Yes and No buttons.
            QCOMPARE(script.shown().at(0).buttons, platform::MsgButtons::YesNo);
        }
        QCOMPARE(expenses(), 0);
        QCOMPARE(control("txtID")->text(), QString());
        // The reset ticks Billable, as btnNew does.
        QVERIFY(billable()->isChecked());
    }

    void deleteWithoutTheRightIsRefused()
    {
        // A minimal row, since the refusal is expected before anything is deleted.
        const qint64 id = db::insert("BusExpense", {{"ExpenseDate", QDate(2026, 1, 2)}, {"Billable", 1}});
        open();
        testsupport::loginAs("User", {"Bus Expense Navigator"}, "viewer");
        showExpense(id);
        {
            MessageScript script;
            script.expect("You do not have permission to delete this record.", "Invalid Permission");
            click("btnDelete");
        }
        QCOMPARE(expenses(), 1);
    }

    // Typing into either pick list selects the item whose name starts with the keys, ignoring
    // case: "coach 2" finds Coach 2 and "to" finds Tolls.
    void busAndCategoryListsTypeAhead()
    {
        open();
        gKeyPressDelay = 5;
        QTest::keyClicks(list("cmbBus"), "coach 2");
        QCOMPARE(list("cmbBus")->text(), QString("Coach 2"));
        QTest::keyClicks(list("cmbCategory"), "to");
        QCOMPARE(list("cmbCategory")->text(), QString("Tolls"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmBusExpenseEntry)
#include "tst_frmbusexpenseentry.moc"
