/*
 * Opens the Servolog field editor from the menu and checks its layout over the definitions a fresh
 * database holds, how Save adds, repeats and changes definitions in BusServologFields, when Save
 * is refused, and how Delete asks first and refuses while any bus holds a value row for the
 * definition. The three message texts are shared by the save and delete tests. A fresh database
 * holds 22 definitions, with Current Miles as ID 30, and new ones are numbered from 31.
 */
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "maintenance/MaintenanceScreens.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

using platform::MsgResult;
using testsupport::MessageScript;

namespace {
const char kQuestion[] = "Are you sure you want to permanently delete the selected Servolog Field?";
const char kInUse[] = "This Servolog Field has been used on atleast one Bus/Trailer. It cannot be deleted.";
const char kRequired[] = "Field Name, Category, and Type are required before saving.";
} // namespace

// The maintenance field editor: the fixed definitions, Save with its
// required fields, and Delete with its in-use refusal.
class TestFrmServologFieldEntry : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // Set by open; every control helper reads from it, so open must run first.
    core::Screen* m_form = nullptr;

    // Defaults to QLineEdit so text boxes need no type argument.
    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    // cmbField is the list of definitions; the other pick lists are named explicitly.
    platform::PickList* list(const QString& name = "cmbField") { return control<platform::PickList>(name); }
    QComboBox* category() { return control<QComboBox>("cmbCategory"); }
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    void open()
    {
        m_mdi->item("ServologFieldEntry")->trigger();
        m_form = core::Screens::find("frmServologFieldEntry");
        QVERIFY(m_form);
    }
    static int fields() { return db::scalar("SELECT COUNT(*) FROM BusServologFields").toInt(); }
    // Lists a combo box's items in order, so whole lists can be compared.
    static QStringList items(const QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Fills the three required inputs; an empty argument leaves that input blank, which
    // saveRefusals uses.
    void enter(const QString& name, const QString& cat, const QString& type)
    {
        control("txtName")->setText(name);
        category()->setEditText(cat);
        list("cmbType")->setText(type);
    }

private slots:
    void initTestCase() { maintenance::registerScreens(); }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User", {"Servolog Field Entry/Edit"}, "clerk");
        m_mdi = testsupport::openMainWindow(testsupport::Menu::Unlocked);
    }
    void cleanup() { testsupport::closeMainWindow(); }

    void opensOnTheFixedDefinitions()
    {
        // Gives field 30 a type outside Date, Number and String, so the last check can show that
        // such a type selects nothing.
        db::execute("UPDATE BusServologFields SET FieldType = 'Text' WHERE ID = 30");
        open();
        QCOMPARE(m_form->caption(), QString("Servolog Field Entry"));
        QCOMPARE(m_form->subWindow()->pos(), QPoint(0, 0));
        // 22 fixed definitions, none chosen on opening, with Current Miles first.
        QCOMPARE(list()->listCount(), 22);
        QCOMPARE(list()->listIndex(), -1);
        QCOMPARE(list()->itemText(0), QString("Current Miles"));
        QCOMPARE(list()->idAt(0), QString("30"));
        QVERIFY(!list("cmbFieldID")->isVisible());
        auto* frame = control<QGroupBox>("Frame1");
        QCOMPARE(frame->title(), QString("Field Info"));
        for (const char* name : {"txtID", "txtName"})
            QVERIFY(frame->isAncestorOf(control(name)));
        QVERIFY(frame->isAncestorOf(category()));
        QVERIFY(frame->isAncestorOf(list("cmbType")));
        QVERIFY(!control("txtID")->isEnabled());
        QCOMPARE(control("txtName")->maxLength(), 100);
        QVERIFY(category()->isEditable());
        QCOMPARE(items(list("cmbType")), QStringList({"Date", "Number", "String"}));
        QCOMPARE(items(category()).first(), QString("DOT Inspection"));
        QStringList order;
        // Compares the button captions in the order findChildren returns them.
        for (QPushButton* b : m_form->findChildren<QPushButton*>())
            order << b->text();
        QCOMPARE(order, QStringList({"Delete", "New", "Save", "Exit"}));

        // Choosing a definition fills its ID, category and type.
        list()->setText("Current Miles");
        QCOMPARE(control("txtID")->text(), QString("30"));
        QCOMPARE(category()->currentText(), QString("Mileage"));
        QCOMPARE(list("cmbType")->listIndex(), -1); // a stored type outside the three
    }

    void savesNewAndChangedDefinitions()
    {
        open();
        // Leading and trailing spaces are kept as typed in both name and category.
        enter(" Coolant ", "Cooling ", "Date");
        click("btnSave");
        const auto row = db::selectFirst("SELECT * FROM BusServologFields WHERE ID = 31");
        QVERIFY(row);
        QCOMPARE(row->text("Name"), QString(" Coolant "));
        QCOMPARE(row->text("Category"), QString("Cooling "));
        QCOMPARE(row->text("FieldType"), QString("Date"));
        // After a save the inputs are cleared and the new category joins the category list.
        QCOMPARE(control("txtID")->text(), QString());
        QCOMPARE(control("txtName")->text(), QString());
        QCOMPARE(category()->currentText(), QString());
        QCOMPARE(list("cmbType")->listIndex(), -1);
        QVERIFY(items(category()).contains("Cooling "));

        // A second definition of the same name is a row of its own.
        enter(" Coolant ", "Engine", "Number");
        click("btnSave");
        // 24 is the 22 fixed definitions plus the two Coolant rows, so names need not be unique.
        QCOMPARE(fields(), 24);
        const int first = list()->findText(" Coolant ");
        // The two same-named rows sit next to each other, and choosing either by index loads its
        // own ID and values.
        QCOMPARE(list()->itemText(first + 1), QString(" Coolant "));
        list()->setListIndex(first + 1);
        QCOMPARE(control("txtID")->text(), QString("32"));
        QCOMPARE(list("cmbType")->text(), QString("Number"));
        list()->setListIndex(first);
        QCOMPARE(control("txtID")->text(), QString("31"));
        QCOMPARE(category()->currentText(), QString("Cooling "));

        // A fixed definition may be renamed and retyped.
        list()->setText("Tag Due Date");
        control("txtName")->setText("Plates Due");
        list("cmbType")->setText("String");
        click("btnSave");
        QCOMPARE(fields(), 24);
        const auto tag = db::selectFirst("SELECT Name, FieldType FROM BusServologFields WHERE ID = 21");
        QCOMPARE(tag->text("Name"), QString("Plates Due"));
        QCOMPARE(tag->text("FieldType"), QString("String"));
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cat");
        QTest::addColumn<QString>("type");
        // Each row leaves out one of the three required inputs.
        QTest::addRow("no category") << "Coolant" << "" << "Date";
        QTest::addRow("no name") << "" << "Cooling" << "Date";
        QTest::addRow("no type") << "Coolant" << "Cooling" << "";
    }
    void saveRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, cat);
        QFETCH(QString, type);
        open();
        enter(name, cat, type);
        control("txtName")->setFocus();
        {
            MessageScript script;
            script.expect(kRequired, "Required Fields");
            click("btnSave");
            // The required-fields warning has no icon, nothing is written and every input keeps
            // what was typed.
            QCOMPARE(script.shown().at(0).icon, platform::MsgIcon::None);
        }
        QCOMPARE(fields(), 22);
        QCOMPARE(control("txtName")->text(), name);
        QCOMPARE(category()->currentText(), cat);
        QCOMPARE(list("cmbType")->text(), type);

        // The same form, now filled correctly, is refused for a login without rights, with an
        // exclamation icon.
        testsupport::loginAs("User", {}, "viewer");
        enter("Coolant", "Cooling", "Date");
        {
            MessageScript script;
            script.expect("You do not have permission to save this record.", "Invalid Permission");
            click("btnSave");
            QCOMPARE(script.shown().at(0).icon, platform::MsgIcon::Exclamation);
        }
        QCOMPARE(fields(), 22);
    }

    void deleteRefusedWhileABusHoldsAValue()
    {
        const qint64 bus = db::insert("Bus", {{"Name", "Coach 7"}});
        // An empty value row is a use too.
        db::insert("BusServolog", {{"BusID", bus}, {"BusServologFieldID", 23}, {"FieldValue", ""}});
        open();
        // With no definition chosen, Delete asks nothing.
        click("btnDelete"); // nothing chosen: no question
        list()->setText("DOT Inspection Due Date");
        {
            MessageScript script;
            // Answering No leaves the definition in place.
            script.expect(kQuestion, "Delete Confirmation", MsgResult::No);
            click("btnDelete");
        }
        QCOMPARE(fields(), 22);
        {
            MessageScript script;
            // Answering Yes still ends in the in-use refusal, and the chosen definition stays on
            // screen.
            script.expect(kQuestion, "Delete Confirmation", MsgResult::Yes);
            script.expect(kInUse, "Cannot Delete");
            click("btnDelete");
        }
        QCOMPARE(fields(), 22);
        QCOMPARE(control("txtID")->text(), QString("23"));

        // A fixed definition no bus holds a value for may go.
        list()->setText("IFTA Sticker Due Date");
        {
            MessageScript script;
            script.expect(kQuestion, "Delete Confirmation", MsgResult::Yes);
            click("btnDelete");
        }
        QCOMPARE(fields(), 21);
        QVERIFY(!db::selectFirst("SELECT ID FROM BusServologFields WHERE ID = 22"));
        QCOMPARE(list()->listIndex(), -1);
        QCOMPARE(control("txtID")->text(), QString());
        QCOMPARE(list()->listCount(), 21);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmServologFieldEntry)
#include "tst_frmservologfieldentry.moc"
