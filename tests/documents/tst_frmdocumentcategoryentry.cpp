/*
 * Tests the document category screen inside a real main window. Screens are registered once for
 * the run. Each test gets a fresh database, a user holding the category edit right and a shown MDI
 * window; cleanup resets the screens before deleting the window. Tests open the form from its menu
 * item or load it directly, drive it through its pick list and buttons, and script the expected
 * message boxes with MessageScript. They then check the texts, titles, icons and answers of those
 * messages, the form's fields and the DocumentCategory rows.
 */
#include "core/CoreScreens.h"
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "documents/DocumentScreens.h"
#include "documents/DocumentStore.h"
#include "documents/FrmDocumentCategoryEntry.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using testsupport::MessageScript;

// The category screen: choosing, New, Save, Delete and its messages.
class TestFrmDocumentCategoryEntry : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    documents::FrmDocumentCategoryEntry* m_form = nullptr;

    // Finds a named child control of the form; the type defaults to a line edit.
    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    // The visible pick list of category names.
    platform::PickList* list() { return control<platform::PickList>("cmbCategory"); }
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // Returns the pick list's item texts in their listed order.
    QStringList names()
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->itemText(i);
        return out;
    }
    void open()
    {
        m_form = core::Screens::load<documents::FrmDocumentCategoryEntry>("frmDocumentCategoryEntry");
        QVERIFY(m_form);
    }
    // Inserts a Documents row directly, with no file, so the category counts as used.
    qint64 addDocument(qint64 category)
    {
        return db::insert("Documents",
                          {{"Name", "Registration"}, {"CategoryID", category}, {"FileType", "pdf"}});
    }

private slots:
    void initTestCase()
    {
        core::registerCoreScreens();
        documents::registerScreens();
    }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User", {"Document Category Entry/Edit"});
        m_mdi = new core::MDI;
        m_mdi->show();
    }
    void cleanup()
    {
        core::Screens::reset();
        delete m_mdi;
        m_mdi = nullptr;
    }

    void opensFromTheMenuWithItsControls()
    {
        // Triggers the menu item, then looks the opened form up among the open screens instead of
        // loading a new one.
        m_mdi->item("DocumentCategoryEntry")->trigger();
        m_form = core::Screens::find<documents::FrmDocumentCategoryEntry>("frmDocumentCategoryEntry");
        QVERIFY(m_form);
        QCOMPARE(m_form->caption(), QString("Document Category Entry"));
        QCOMPARE(control<QGroupBox>("fraCategoryInfo")->title(), QString("Category Info"));
        QVERIFY(control<QGroupBox>("fraCategoryInfo")->isAncestorOf(control("txtID")));
        QVERIFY(control<QGroupBox>("fraCategoryInfo")->isAncestorOf(control("txtName")));
        QCOMPARE(control("txtName")->maxLength(), 100);
        QVERIFY(control("txtID")->isReadOnly());
        // cmbCategoryID stays hidden; the rename check below shows it holds each category's id at
        // the same index as its name.
        QVERIFY(!control<platform::PickList>("cmbCategoryID")->isVisible());
        for (const char* b : {"btnNew", "btnSave", "btnDelete", "btnExit"})
            QVERIFY(control<QPushButton>(b)->isVisible());
    }

    void addsChoosesAndRenames()
    {
        documents::saveCategory(std::nullopt, "Permits");
        open();
        QCOMPARE(names(), QStringList{"Permits"});

        // After New and Save, the list reloads sorted with nothing chosen and both fields cleared.
        click("btnNew");
        QTest::keyClicks(control("txtName"), "Insurance");
        click("btnSave");
        QCOMPARE(names(), (QStringList{"Insurance", "Permits"}));
        QCOMPARE(list()->listIndex(), -1);
        QCOMPARE(control("txtID")->text(), QString());
        QCOMPARE(control("txtName")->text(), QString());

        // A rename keeps the id.
        list()->setListIndex(1);
        const QString id = control("txtID")->text();
        QCOMPARE(control("txtName")->text(), QString("Permits"));
        QCOMPARE(control<platform::PickList>("cmbCategoryID")->itemText(1), id);
        control("txtName")->setText("Road Permits");
        click("btnSave");
        QCOMPARE(names(), (QStringList{"Insurance", "Road Permits"}));
        QCOMPARE(db::scalar("SELECT Name FROM DocumentCategory WHERE ID = ?", {id.toLongLong()}).toString(),
                 QString("Road Permits"));
        // Still two rows, so the rename updated the row instead of adding one.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM DocumentCategory").toInt(), 2);

        // Names need not be unique.
        click("btnNew");
        control("txtName")->setText("Insurance");
        click("btnSave");
        QCOMPARE(names(), (QStringList{"Insurance", "Insurance", "Road Permits"}));
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // A user without the edit right is refused with a permission message; a user with the
        // right but an empty name is told the name is required.
        QTest::addRow("no permission") << "User" << QStringList() << "Fuel"
                                       << "You do not have permission to save this record."
                                       << "Invalid Permission";
        QTest::addRow("empty name") << "User" << QStringList{"Document Category Entry/Edit"} << ""
                                    << "Name is required before saving."
                                    << "Required Fields";
    }
    void saveRefusals()
    {
        QFETCH(QString, userType);
        QFETCH(QStringList, rights);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, title);
        testsupport::loginAs(userType, rights, "other");
        open();
        control("txtName")->setText(name);
        MessageScript msgs;
        msgs.expect(text, title);
        click("btnSave");
        QVERIFY(msgs.allMet());
        // The permission refusal shows an exclamation icon; the required-name message shows none.
        QCOMPARE(msgs.shown().at(0).icon,
                 rights.isEmpty() ? platform::MsgIcon::Exclamation : platform::MsgIcon::None);
        // Neither refusal adds a row, and the typed name stays in the field.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM DocumentCategory").toInt(), 0);
        QCOMPARE(control("txtName")->text(), name);
    }

    void renameOfACategoryDeletedElsewhereKeepsTheFields()
    {
        const qint64 id = documents::saveCategory(std::nullopt, "Permits");
        open();
        list()->setListIndex(0);
        // The chosen category is deleted behind the form, as another workstation would do.
        db::execute("DELETE FROM DocumentCategory WHERE ID = ?", {id});
        control("txtName")->setText("Road Permits");
        MessageScript msgs;
        msgs.expect(QString(), QString());
        click("btnSave");
        // Any message is accepted here and its text is checked afterwards: it begins with "Error",
        // the fields keep the typed name and the id, and no row is recreated.
        QVERIFY(msgs.shown().at(0).text.startsWith("Error"));
        QCOMPARE(control("txtName")->text(), QString("Road Permits"));
        QCOMPARE(control("txtID")->text(), QString::number(id));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM DocumentCategory").toInt(), 0);
    }

    void deleteRefusesACategoryInUse()
    {
        const qint64 used = documents::saveCategory(std::nullopt, "Permits");
        const qint64 unused = documents::saveCategory(std::nullopt, "Insurance");
        addDocument(used);
        open();

        // Nothing chosen: nothing happens.
        {
            MessageScript msgs;
            click("btnDelete");
            // With no category chosen, Delete shows no message at all.
            QVERIFY(msgs.shown().isEmpty());
        }
        list()->setListIndex(1); // Permits
        {
            MessageScript msgs;
            // Answering Yes to the confirmation still ends in a refusal, because a document uses
            // Permits.
            msgs.expect("Are you sure you want to permanently delete the selected Document Category?",
                        "Delete Confirmation", platform::MsgResult::Yes)
                .expect("This Document Category has been used on atleast one Document. It cannot be deleted.",
                        "Cannot Delete");
            click("btnDelete");
            QVERIFY(msgs.allMet());
            // The confirmation offers Yes and No.
            QCOMPARE(msgs.shown().at(0).buttons, platform::MsgButtons::YesNo);
        }
        QVERIFY(documents::category(used));
        QCOMPARE(names(), (QStringList{"Insurance", "Permits"}));

        list()->setListIndex(0); // Insurance, unused; No keeps it
        {
            MessageScript msgs;
            msgs.expect("Are you sure you want to permanently delete the selected Document Category?",
                        "Delete Confirmation", platform::MsgResult::No);
            click("btnDelete");
        }
        // Answering No keeps the category.
        QVERIFY(documents::category(unused));
        {
            MessageScript msgs;
            msgs.expect("Are you sure you want to permanently delete the selected Document Category?",
                        "Delete Confirmation", platform::MsgResult::Yes);
            click("btnDelete");
            QVERIFY(msgs.allMet());
        }
        // After Yes, the unused category is gone, the list reloads with nothing chosen and the
        // name field is cleared.
        QVERIFY(!documents::category(unused));
        QCOMPARE(names(), QStringList{"Permits"});
        QCOMPARE(list()->listIndex(), -1);
        QCOMPARE(control("txtName")->text(), QString());
    }

    void deleteAsksThePermission()
    {
        documents::saveCategory(std::nullopt, "Permits");
        // The user now holds no rights, so Delete is refused before anything is asked.
        testsupport::loginAs("User", {}, "other");
        open();
        list()->setListIndex(0);
        MessageScript msgs;
        msgs.expect("You do not have permission to delete this record.", "Invalid Permission");
        click("btnDelete");
        QVERIFY(msgs.allMet());
        // The refused delete leaves the row in place.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM DocumentCategory").toInt(), 1);
    }

    void typeAheadAndSelectAll()
    {
        for (const char* n : {"Insurance", "Permits", "Photos"})
            documents::saveCategory(std::nullopt, n);
        open();
        gKeyPressDelay = 5;
        // Typing "pho" picks Photos rather than Permits, which shares only its first letter, and
        // loads it into the name field.
        QTest::keyClicks(list(), "pho");
        QCOMPARE(list()->text(), QString("Photos"));
        QCOMPARE(control("txtName")->text(), QString("Photos"));
        // Clearing the selection first shows that the selection checked below comes from the tab
        // focus event alone.
        control("txtName")->deselect();
        QFocusEvent tabbedInto(QEvent::FocusIn, Qt::TabFocusReason);
        // Tabbing into the name field selects its whole text.
        QApplication::sendEvent(control("txtName"), &tabbedInto);
        QCOMPARE(control("txtName")->selectedText(), QString("Photos"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmDocumentCategoryEntry)
#include "tst_frmdocumentcategoryentry.moc"
