/*
 * Tests the task-type and task entry screens against a fresh database, driving their widgets and
 * checking both the stored rows and the message boxes raised. Each test logs in with a chosen set
 * of rights, loads a screen by name through core::Screens, fills fields and clicks Save. It then
 * reads the TaskType and Tasks tables directly through the two helpers below. init rebuilds
 * program state, database and main window before every test and cleanup closes the window, so no
 * rows or screens carry over between tests.
 */
#include "core/Screen.h"
#include "customers/CustomerScreens.h"
#include "customers/FrmTaskEntry.h"
#include "customers/FrmTaskTypeEntry.h"
#include "customers/TaskStore.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using customers::FrmTaskEntry;
using customers::FrmTaskTypeEntry;

namespace {

// Returns every stored type name in ascending order, for comparison with a sorted expected list.
QStringList storedTypes()
{
    QStringList names;
    for (const db::Row& r : db::select("SELECT TaskType FROM TaskType ORDER BY TaskType"))
        names << r.text("TaskType");
    return names;
}

// Counts all task rows; a refused Save is shown by this staying at 0.
int taskCount()
{
    return db::scalar("SELECT COUNT(*) FROM Tasks").toInt();
}

} // namespace

// Task types and tasks: the store and the two entry screens, on both engines.
class TestTasks : public QObject {
    Q_OBJECT

private slots:
    // Screens are registered once for the whole run, before any test loads one by name.
    void initTestCase() { customers::registerScreens(); }

    // Every test starts from reset program state and a freshly created database, then opens the
    // main window unlocked.
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::openMainWindow(testsupport::Menu::Unlocked);
    }

    void cleanup() { testsupport::closeMainWindow(); }

    // Each row lists names typed and saved one after another, and the names expected beyond the
    // two the database starts with. For example "Call" then "cALL " stores only "Call": the second
    // is trimmed and matched without regard to case. "tour action" adds nothing because it matches
    // the built-in "Tour Action".
    void taskTypeAddedOnceWhateverBlanksAndCase_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("stored"); // besides the two that come with the database
        QTest::addRow("blanks around are dropped") << QStringList{"  Call  "} << QStringList{"Call"};
        QTest::addRow("again with blanks") << QStringList{"Call", " Call"} << QStringList{"Call"};
        QTest::addRow("again in another case") << QStringList{"Call", "cALL "} << QStringList{"Call"};
        QTest::addRow("an apostrophe") << QStringList{"Owner's Call"} << QStringList{"Owner's Call"};
        QTest::addRow("a built-in one") << QStringList{"tour action"} << QStringList{};
    }

    // Each Save clears the combo's text, even when the name was a duplicate and nothing new was
    // stored.
    void taskTypeAddedOnceWhateverBlanksAndCase()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        testsupport::loginAs("User", {"Task Type Entry"});
        auto* f = core::Screens::load<FrmTaskTypeEntry>("frmTaskTypeEntry");
        QCOMPARE(f->windowTitle(), QString("Task Type Entry"));
        for (const QString& t : typed) {
            f->cmbCategory->setEditText(t);
            f->btnSave->click();
            QCOMPARE(f->cmbCategory->currentText(), QString());
        }
        // The two built-in types are added before sorting, so the expected list is ordered like
        // storedTypes' result.
        stored << "Accounts Receivable"
               << "Tour Action";
        stored.sort();
        QCOMPARE(storedTypes(), stored);
        // The list shows every type in name order.
        QStringList listed;
        for (int i = 0; i < f->cmbCategory->count(); ++i)
            listed << f->cmbCategory->itemText(i);
        // The combo's items must equal customers::taskTypes() item for item, including order.
        QCOMPARE(listed, customers::taskTypes());
    }

    // Each row gives the rights, the typed text and the expected message text and title. Blanks
    // alone count as empty, so trimming happens before the required check.
    void taskTypeRefusals_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addRow("no right") << QStringList{} << "Call"
                                  << "You do not have permission to save this record."
                                  << "Invalid Permission";
        QTest::addRow("empty") << QStringList{"Task Type Entry"} << ""
                               << "Task Type is Required."
                               << "Required Fields";
        QTest::addRow("blanks alone") << QStringList{"Task Type Entry"} << "   "
                                      << "Task Type is Required."
                                      << "Required Fields";
    }

    // A refused Save must raise exactly the scripted message, leave only the two built-in types
    // stored, and keep the typed text in the combo.
    void taskTypeRefusals()
    {
        QFETCH(QStringList, rights);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, title);
        testsupport::loginAs("User", rights);
        auto* f = core::Screens::load<FrmTaskTypeEntry>("frmTaskTypeEntry");
        f->cmbCategory->setEditText(typed);
        // The script is set up before the click, so the message raised during Save is matched
        // against it.
        testsupport::MessageScript script;
        script.expect(text, title);
        f->btnSave->click();
        QVERIFY(script.allMet());
        QCOMPARE(storedTypes().size(), 2);
        QCOMPARE(f->cmbCategory->currentText(), typed);
    }

    // Each row leaves exactly one of category, action and description empty; any one missing gives
    // the same message.
    void taskRequiredFields_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("description");
        QTest::addRow("no category") << ""
                                     << "Call"
                                     << "About the bus";
        QTest::addRow("no action") << "Tour Action"
                                   << ""
                                   << "About the bus";
        QTest::addRow("no description") << "Tour Action"
                                        << "Call"
                                        << "";
    }

    // After the refusal no task is stored and the action text stays as typed.
    void taskRequiredFields()
    {
        QFETCH(QString, category);
        QFETCH(QString, action);
        QFETCH(QString, description);
        testsupport::loginAs("User", {"Task Entry"});
        auto* f = core::Screens::load<FrmTaskEntry>("frmTaskEntry");
        f->cmbCategory->setText(category);
        f->txtAction->setText(action);
        f->txtDesc->setText(description);
        testsupport::MessageScript script;
        script.expect("All fields are required before saving.", "Required Fields");
        f->btnSave->click();
        QVERIFY(script.allMet());
        QCOMPARE(taskCount(), 0);
        QCOMPARE(f->txtAction->text(), action);
    }

    // Holding only the Task Type Entry right is not enough to save a task, even with every field
    // filled.
    void taskNeedsTheRight()
    {
        testsupport::loginAs("User", {"Task Type Entry"});
        auto* f = core::Screens::load<FrmTaskEntry>("frmTaskEntry");
        f->cmbCategory->setText("Tour Action");
        f->txtAction->setText("Call");
        f->txtDesc->setText("x");
        testsupport::MessageScript script;
        script.expect("You do not have permission to save this record.", "Invalid Permission");
        f->btnSave->click();
        QVERIFY(script.allMet());
        QCOMPARE(taskCount(), 0);
    }

    // Save takes the date the box shows: an entry that is not a date (shown
    // as typed, the box keeping its last good date) stops it with a word and
    // the focus back in the box; a good typed date is stored.
    void saveTakesOnlyADateShown_data() { testsupport::typedDateRows(); }
    // The box starts at a known date so that a refused entry can be shown to leave it unchanged.
    // "Date" is passed only for rows whose keys are not a date.
    void saveTakesOnlyADateShown()
    {
        QFETCH(QString, keys);
        QFETCH(QDate, taken);
        testsupport::loginAs("User", {"Task Entry"});
        auto* f = core::Screens::load<FrmTaskEntry>("frmTaskEntry");
        f->dtDate->setDate(QDate(2026, 12, 14));
        f->cmbCategory->setText("Tour Action");
        f->txtAction->setText("Call");
        f->txtDesc->setText("About the bus");
        testsupport::clickAfterTypingDate(f->dtDate, keys, f->btnSave, taken.isValid() ? "" : "Date");
        if (QTest::currentTestFailed())
            return; // a second Save would wait on a real message box
        if (taken.isValid()) {
            QCOMPARE(db::selectFirst("SELECT TaskDate FROM Tasks")->date("TaskDate"), taken);
            return;
        }
        QCOMPARE(taskCount(), 0);
        // Nothing else happened: the form keeps what was typed.
        QCOMPARE(f->dtDate->date(), QDate(2026, 12, 14));
        QCOMPARE(f->txtAction->text(), QString("Call"));
        // Typed again, the box takes the date and Save stores it.
        QTest::keyClicks(f->dtDate, "03012027");
        QTest::mouseClick(f->btnSave, Qt::LeftButton);
        QCOMPARE(db::selectFirst("SELECT TaskDate FROM Tasks")->date("TaskDate"), QDate(2027, 3, 1));
    }

    // A new task is stamped; reopened through FillForm and saved again it keeps its row and stamps.
    void reopenedTaskSavesIntoTheSameRow()
    {
        // Logged in as kim so the stamps can be checked again after a later Save by another user.
        testsupport::loginAs("User", {"Task Entry"}, "kim");
        customers::addTaskType("Call");
        auto* f = core::Screens::load<FrmTaskEntry>("frmTaskEntry");
        QCOMPARE(f->windowTitle(), QString("Task Entry/Edit"));
        // The first item is "Accounts Receivable", the built-in type that sorts first.
        QCOMPARE(f->cmbCategory->itemText(0), QString("Accounts Receivable"));
        QCOMPARE(f->dtDate->date(), QDate::currentDate());
        f->dtDate->setDate(QDate(2027, 2, 3));
        f->cmbCategory->setText("Call");
        // An action of blanks alone passes the required check and is stored untrimmed, unlike a
        // task type name.
        f->txtAction->setText("  ");
        f->txtDesc->setText("Ring the manager's office");
        f->btnSave->click();
        QCOMPARE(taskCount(), 1);
        // The screen is empty again, with today's date.
        QCOMPARE(f->txtID->text(), QString());
        // A list index of -1 means no category is selected after the screen clears.
        QCOMPARE(f->cmbCategory->listIndex(), -1);
        QCOMPARE(f->txtAction->text(), QString());
        QCOMPARE(f->dtDate->date(), QDate::currentDate());

        const qint64 id = db::scalar("SELECT ID FROM Tasks").toLongLong();
        const customers::Task first = *customers::task(id);
        QCOMPARE(first.action, QString("  "));
        QCOMPARE(first.enteredBy, QString("kim"));
        QVERIFY(first.dateEntered.isValid());

        // FillForm loads the row whose id is in txtID.
        f->txtID->setText(QString::number(id));
        f->FillForm();
        QCOMPARE(f->cmbCategory->text(), QString("Call"));
        QCOMPARE(f->dtDate->date(), QDate(2027, 2, 3));
        QCOMPARE(f->txtDesc->text(), QString("Ring the manager's office"));
        f->txtAction->setText("Call back");
        // Saving as lou must update the same row: the count stays 1, the action changes, and
        // enteredBy and dateEntered keep the first save's values.
        testsupport::loginAs("User", {"Task Entry"}, "lou");
        f->btnSave->click();
        QCOMPARE(taskCount(), 1);
        const customers::Task second = *customers::task(id);
        QCOMPARE(second.action, QString("Call back"));
        QCOMPARE(second.enteredBy, QString("kim"));
        QCOMPARE(second.dateEntered, first.dateEntered);
    }

    // Id 999 matches no row, so FillForm clears both the id and the stale text.
    void fillFormOfAMissingTaskEmptiesTheScreen()
    {
        testsupport::loginAs("Admin");
        auto* f = core::Screens::load<FrmTaskEntry>("frmTaskEntry");
        f->txtAction->setText("stale");
        f->txtID->setText("999");
        f->FillForm();
        QCOMPARE(f->txtID->text(), QString());
        QCOMPARE(f->txtAction->text(), QString());
    }

    // Saving a task deleted meanwhile elsewhere: an error, and the fields stay.
    void savingATaskDeletedElsewhere()
    {
        // The task is inserted through the store and loaded into the screen. Deleting every row
        // afterwards stands for a deletion at another workstation.
        testsupport::loginAs("Admin");
        customers::Task t;
        t.category = "Tour Action";
        t.action = "Call";
        t.date = QDate(2027, 1, 1);
        t.description = "d";
        const qint64 id = customers::insertTask(t, "kim");
        auto* f = core::Screens::load<FrmTaskEntry>("frmTaskEntry");
        f->txtID->setText(QString::number(id));
        f->FillForm();
        db::execute("DELETE FROM Tasks");
        testsupport::MessageScript script;
        script.expect("This task no longer exists. It may have been deleted at another workstation.",
                      "Task Not Found");
        f->btnSave->click();
        QVERIFY(script.allMet());
        QCOMPARE(taskCount(), 0);
        // The id and the typed fields are left as they were after the error.
        QCOMPARE(f->txtID->text(), QString::number(id));
        QCOMPARE(f->txtAction->text(), QString("Call"));
    }
};

// Runs every test in the class once on each database engine.
ZV_TEST_MAIN_BOTH_ENGINES(TestTasks)
#include "tst_tasks.moc"
