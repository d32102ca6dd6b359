/*
 * Exercises the expense category screen, opened from its menu action. It covers the layout, saving
 * new and changed rows, and refusals for a missing name, a missing right, or a row deleted behind
 * the screen. It also covers Delete with its Yes/No confirmation and its refusal while an expense
 * still uses the category. Each MessageScript block declares, in order, the message boxes a click
 * must raise and the answer each gets, and a script with no expectations is used where no box may
 * appear. init logs in as clerk with the edit right. Some tests log in again as viewer with only
 * the view right, on the same open screen, to provoke the permission refusals.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "fleet/FleetScreens.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::MsgResult;
using testsupport::MessageScript;

namespace {
// Compared against the shown message box, so this text must match the screen's wording character
// for character.
const char kInUse[] = "This Expense Category has been used in atleast one expense. It cannot be deleted.";
const char kQuestion[] = "Are you sure you want to permanently delete the selected Expense Category?";
} // namespace

// The expense category screen: its controls, Save, and Delete with its in-use refusal.
class TestFrmExpenseCategoryEntry : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // Set by open(). Every control lookup helper reads it.
    core::Screen* m_form = nullptr;

    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    // On this screen the category picker is also named cmbDriver.
    platform::PickList* list(const QString& name = "cmbDriver") { return control<platform::PickList>(name); }
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    void open()
    {
        m_mdi->item("ExpenseCategoryEntry")->trigger();
        m_form = core::Screens::find("frmExpenseCategoryEntry");
        QVERIFY(m_form);
    }
    // Counts rows in the database itself, independent of what the picker shows.
    int categories() { return db::scalar("SELECT COUNT(*) FROM ExpenseCategory").toInt(); }

private slots:
    void initTestCase() { fleet::registerScreens(); }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // The third argument sets the user name, which the save test later finds in the EnteredBy
        // column.
        testsupport::loginAs("User", {"Expense Category Entry/Edit"}, "clerk");
        m_mdi = new core::MDI;
        m_mdi->show();
    }
    void cleanup()
    {
        core::Screens::reset();
        delete m_mdi;
        m_mdi = nullptr;
    }

    void opensWithItsControls()
    {
        // tolls is inserted before Fuel. The picker listing Fuel first shows it is sorted by name
        // rather than by insert order.
        db::insert("ExpenseCategory", {{"Name", "tolls"}});
        db::insert("ExpenseCategory", {{"Name", "Fuel"}});
        open();
        QCOMPARE(m_form->caption(), QString("Expense Category Entry"));
        QCOMPARE(m_form->subWindow()->pos(), QPoint(0, 0));
        auto* frame = control<QGroupBox>("Frame1");
        QCOMPARE(frame->title(), QString("Category Info"));
        QVERIFY(frame->isAncestorOf(control("txtID")));
        QVERIFY(!control("txtID")->isEnabled());
        QCOMPARE(control("txtName")->maxLength(), 100);
        QVERIFY(frame->isAncestorOf(control<QPlainTextEdit>("txtNote")));
        // The picker sits outside the Category Info frame, while the ID and note boxes are inside
        // it.
        QVERIFY(!frame->isAncestorOf(list()));
        QVERIFY(!list("cmbDriverID")->isVisible());
        QCOMPARE(list()->listIndex(), -1);
        QCOMPARE(list()->itemText(0), QString("Fuel"));
        QCOMPARE(list()->itemText(1), QString("tolls"));
        QStringList order;
        for (QPushButton* b : m_form->findChildren<QPushButton*>())
            order << b->text();
        // Lists the buttons in the order findChildren returns them, which pins the order in which
        // the screen creates them.
        QCOMPARE(order, QStringList({"Delete", "New", "Save", "Exit"}));
    }

    void savesNewAndChangedCategories()
    {
        open();
        // The leading and trailing spaces must be trimmed before the name is stored.
        control("txtName")->setText("  Tyres ");
        control<QPlainTextEdit>("txtNote")->setPlainText("front and rear");
        click("btnSave");
        QCOMPARE(categories(), 1);
        const auto row = db::selectFirst("SELECT * FROM ExpenseCategory");
        QCOMPARE(row->text("Name"), QString("Tyres"));
        QCOMPARE(row->text("Notes"), QString("front and rear"));
        QCOMPARE(row->text("EnteredBy"), QString("clerk"));
        // After a save of a new row the screen is emptied and nothing is chosen.
        QCOMPARE(control("txtID")->text(), QString());
        QCOMPARE(list()->listIndex(), -1);

        // A second category of the same name is a second row.
        control("txtName")->setText("Tyres");
        click("btnSave");
        QCOMPARE(categories(), 2);
        QCOMPARE(list()->listCount(), 2);

        // Index 0 is the first Tyres row. Its ID and notes load, so editing the name below updates
        // that row instead of inserting a new one.
        list()->setListIndex(0);
        QCOMPARE(control("txtID")->text(), row->text("ID"));
        QCOMPARE(control<QPlainTextEdit>("txtNote")->toPlainText(), QString("front and rear"));
        control("txtName")->setText("Wheels");
        click("btnSave");
        QCOMPARE(categories(), 2);
        QCOMPARE(db::scalar("SELECT Name FROM ExpenseCategory WHERE ID = ?", {row->integer("ID")}).toString(),
                 QString("Wheels"));
        // The list is refilled after the save, and Wheels sorts after the remaining Tyres at index
        // 1.
        QCOMPARE(list()->itemText(1), QString("Wheels"));
    }

    void saveRefusals()
    {
        open();
        {
            MessageScript script;
            // An empty name is refused before any write, titled "Required Fields".
            script.expect("Category Name is required before saving.", "Required Fields");
            click("btnSave");
        }
        QCOMPARE(categories(), 0);
        // Rights are checked when Save is clicked, so logging in as a view-only user here makes
        // the next save fail even though the screen is already open.
        testsupport::loginAs("User", {"Expense Category View"}, "viewer");
        control("txtName")->setText("Fuel");
        {
            MessageScript script;
            script.expect("You do not have permission to save this record.", "Invalid Permission");
            click("btnSave");
            // The permission refusal uses the exclamation icon.
            QCOMPARE(script.shown().at(0).icon, platform::MsgIcon::Exclamation);
        }
        QCOMPARE(categories(), 0);
    }

    void savingACategoryDeletedElsewhereKeepsTheFields()
    {
        const qint64 id = db::insert("ExpenseCategory", {{"Name", "Fuel"}});
        open();
        list()->setText("Fuel");
        // Deletes the loaded row behind the screen, so the save finds no row with the ID shown.
        db::execute("DELETE FROM ExpenseCategory");
        control("txtName")->setText("Diesel");
        {
            MessageScript script;
            // The expected text is left empty. The shown text is then checked only for the
            // fragment "no longer exists".
            script.expect(QString());
            click("btnSave");
            QVERIFY(script.shown().at(0).text.contains("no longer exists"));
        }
        // The refused save keeps both the ID and the typed name on screen and does not recreate
        // the row.
        QCOMPARE(control("txtID")->text(), QString::number(id));
        QCOMPARE(control("txtName")->text(), QString("Diesel"));
        QCOMPARE(categories(), 0);
    }

    void deleteRefusesACategoryInUseUntilItsLastExpenseIsGone()
    {
        const qint64 id = db::insert("ExpenseCategory", {{"Name", "Fuel"}});
        // One BusExpense references the category, which keeps it in use.
        const qint64 expense = db::insert("BusExpense", {{"CategoryID", id}, {"Billable", 1}});
        open();
        list()->setText("Fuel");
        {
            MessageScript script;
            // Two boxes in order: the confirmation answered Yes, then the in-use refusal.
            script.expect(kQuestion, "Delete Confirmation", MsgResult::Yes);
            script.expect(kInUse, "Cannot Delete");
            click("btnDelete");
            // The confirmation offers Yes and No.
            QCOMPARE(script.shown().at(0).buttons, platform::MsgButtons::YesNo);
        }
        QCOMPARE(categories(), 1);
        // After the refusal the category stays chosen and loaded.
        QCOMPARE(list()->text(), QString("Fuel"));
        QCOMPARE(control("txtID")->text(), QString::number(id));

        // Removing the only expense frees the category for deletion.
        db::execute("DELETE FROM BusExpense WHERE ID = ?", {expense});
        {
            MessageScript script;
            // Answering No leaves the row in place.
            script.expect(kQuestion, "Delete Confirmation", MsgResult::No);
            click("btnDelete");
        }
        QCOMPARE(categories(), 1);
        {
            MessageScript script;
            script.expect(kQuestion, "Delete Confirmation", MsgResult::Yes);
            click("btnDelete");
        }
        QCOMPARE(categories(), 0);
        // A successful delete removes the row, empties the picker and clears the ID.
        QCOMPARE(list()->listCount(), 0);
        QCOMPARE(control("txtID")->text(), QString());
    }

    void deleteWithNothingChosenOrWithoutTheRightDeletesNothing()
    {
        db::insert("ExpenseCategory", {{"Name", "Fuel"}});
        open();
        {
            // With nothing chosen, Delete shows no message, not even the confirmation.
            MessageScript script; // no message at all
            click("btnDelete");
        }
        testsupport::loginAs("User", {"Expense Category View"}, "viewer");
        list()->setText("Fuel");
        {
            MessageScript script;
            // With a category chosen, a view-only user is refused before any confirmation.
            script.expect("You do not have permission to delete this record.", "Invalid Permission");
            click("btnDelete");
        }
        QCOMPARE(categories(), 1);
    }

    void newEmptiesTheScreenAndTheNameSelectsItsText()
    {
        // A NULL note must load as an empty text box.
        db::insert("ExpenseCategory", {{"Name", "Fuel"}, {"Notes", QVariant()}});
        open();
        list()->setText("Fuel");
        QCOMPARE(control<QPlainTextEdit>("txtNote")->toPlainText(), QString());
        QCOMPARE(control("txtName")->text(), QString("Fuel"));
        control("txtName")->deselect();
        // A synthetic FocusIn event with the tab reason stands for tabbing into the box, which
        // must select the whole name.
        QFocusEvent tabbedInto(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(control("txtName"), &tabbedInto);
        QCOMPARE(control("txtName")->selectedText(), QString("Fuel"));
        click("btnNew");
        QCOMPARE(list()->listIndex(), -1);
        QCOMPARE(control("txtID")->text(), QString());
        QCOMPARE(control("txtName")->text(), QString());
        // New also moves focus to the name box.
        QCOMPARE(m_form->window()->focusWidget(), control("txtName"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmExpenseCategoryEntry)

#include "tst_frmexpensecategoryentry.moc"
