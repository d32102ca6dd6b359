/*
 * Drives the customer entry screen the way a user would: it opens the screen through the main
 * window's CustomerEntry action, seeds rows with addCustomer, signs in with different rights, then
 * checks both the widgets and the Customer table. initTestCase registers the customer screens and
 * a stub Navigator under the navigator's screen name. Before each test, init resets program state,
 * builds a fresh database and opens the main window; cleanup closes it afterwards.
 * testsupport::MessageScript scopes state, by text and caption, which message boxes a step must
 * raise. The type-ahead tests freeze the type-ahead clock and restore it at the end.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "core/TypeAhead.h"
#include "customers/CustomerScreens.h"
#include "customers/CustomerStore.h"
#include "customers/FrmCustomerEntry2.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using customers::CustomerRecord;
using customers::FrmCustomerEntry2;
using testsupport::control;

namespace {

// Stands in for the search navigator: a grid whose current row carries the keys.
class Navigator : public core::Screen {
    Q_OBJECT
public:
    // Mimics the navigator's result grid, with one fixed header row and four columns. The
    // OpenCustomer action reads the customer ID from column 1 of the current row.
    Navigator()
        : core::Screen("frmCustomerNavigator")
    {
        grid = new platform::Grid(this);
        grid->setObjectName("vsfgContacts");
        grid->setCols(4);
        grid->setRows(1);
        grid->setFixedRows(1);
    }
    platform::Grid* grid;
};

// pairs holds column names and values in turn, so {"City", "Austin"} sets City. An odd last entry
// is skipped because the loop needs i + 1 in range. The fixed author and stamp are what
// editExistingCustomer expects to see in lblEnteredBy.
qint64 addCustomer(const QString& name, const QStringList& pairs = {})
{
    CustomerRecord c;
    c.set("Name", name);
    c.set("LegalName", name + " LLC");
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        c.set(pairs.at(i), pairs.at(i + 1));
    return customers::insertCustomer(c, "maria", QDateTime(QDate(2026, 3, 4), QTime(15, 6, 7)));
}

int customerCount()
{
    return db::scalar("SELECT COUNT(*) FROM Customer").toInt();
}

// Returns the item texts in list order, used to check how the lists are sorted.
QStringList listTexts(const QComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

} // namespace

class TestFrmCustomerEntry2 : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;

    // qFatal ends the whole run instead of failing one test, because every caller uses the
    // returned form at once.
    FrmCustomerEntry2* openEditor()
    {
        m_mdi->item("CustomerEntry")->trigger();
        auto* form = core::Screens::find<FrmCustomerEntry2>("frmCustomerEntry2");
        if (!form)
            qFatal("frmCustomerEntry2 did not open");
        return form;
    }

private slots:
    void initTestCase()
    {
        customers::registerScreens();
        // The stub takes the navigator's screen name so the OpenCustomer action finds a grid to
        // read from.
        core::Screens::registerScreen("frmCustomerNavigator", [] { return new Navigator; });
    }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        m_mdi = testsupport::openMainWindow(testsupport::Menu::Unlocked);
    }

    void cleanup() { testsupport::closeMainWindow(); }

    // The six tabs in order, the documented limits, the phone entries and the caption.
    void layoutOfTheScreen()
    {
        testsupport::loginAs("Admin");
        FrmCustomerEntry2* form = openEditor();
        QCOMPARE(form->windowTitle(), QString("Customer Entry/Edit"));
        QStringList tabs;
        for (int i = 0; i < form->SSTab1->count(); ++i)
            tabs << form->SSTab1->tabText(i);
        QCOMPARE(tabs, (QStringList{"Artist", "Business Manager", "Personal Manager", "Tour Manager",
                                    "Production Manager", "Notes"}));
        QCOMPARE(control<QLineEdit>(form, "txtName")->maxLength(), 100);
        QCOMPARE(control<QLineEdit>(form, "txtLegalName")->maxLength(), 50);
        QCOMPARE(control<QLineEdit>(form, "txtContact3")->maxLength(), 50);
        QVERIFY(control<QLineEdit>(form, "txtID")->isReadOnly());
        // Every phone box, whichever contact slot it belongs to, uses the same mask.
        for (const char* phone : {"txtPhone3", "txtCell4", "txtFax6"}) {
            auto* box = control<platform::MaskedEdit>(form, phone);
            QCOMPARE(box->format(), QString("(###) ###-####"));
            // Stored text longer than the limit is cut to 64 characters, so 70 digits come back as
            // 64.
            box->setStoredText(QString(70, '5'));
            QCOMPARE(box->storedText().size(), 64);
        }
        // cmbCustomerID stays hidden; it holds the IDs that run parallel to the visible customer
        // list.
        QVERIFY(control<platform::PickList>(form, "cmbCustomerID")->isHidden());
        // The state lists are filled from every row of the State table.
        QCOMPARE(control<platform::PickList>(form, "cmbState6")->count(),
                 db::scalar("SELECT COUNT(*) FROM State").toInt());
        // Multi-line entries stop at their limit.
        auto* more = control<QPlainTextEdit>(form, "txtEmail1a");
        more->setPlainText(QString(120, 'a'));
        QCOMPARE(more->toPlainText().size(), 100);
    }

    // A user with "Customer View" alone browses customers; every save is refused.
    void viewOnlyUserCannotSave()
    {
        addCustomer("Acme", {"City", "Austin"});
        testsupport::loginAs("User", {"Customer View"});
        FrmCustomerEntry2* form = openEditor();
        // Index 0 is the only customer, and choosing it fills the screen from its row.
        form->cmbCustomer->setListIndex(0);
        QCOMPARE(form->txtName->text(), QString("Acme"));
        QCOMPARE(control<QLineEdit>(form, "txtCity")->text(), QString("Austin"));
        form->txtName->setText("Changed");
        testsupport::MessageScript msgs;
        msgs.expect("You do not have permission to save this record.", "Invalid Permission");
        form->btnSave->click();
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::Exclamation);
        // The refused save leaves the stored name unchanged, while the edit stays on screen.
        QCOMPARE(db::scalar("SELECT Name FROM Customer").toString(), QString("Acme"));
        QCOMPARE(form->txtName->text(), QString("Changed"));
    }

    void requiredFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("legal");
        // Each row leaves out one or both required names, and all three must give the same
        // message.
        QTest::addRow("no name") << ""
                                 << "Legal";
        QTest::addRow("no legal name") << "Name"
                                       << "";
        QTest::addRow("neither") << ""
                                 << "";
    }
    void requiredFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, legal);
        testsupport::loginAs("User", {"Customer Entry/Edit"});
        FrmCustomerEntry2* form = openEditor();
        form->txtName->setText(name);
        form->txtLegalName->setText(legal);
        // An unrelated field is filled to show that the refusal keeps the rest of the input.
        control<QLineEdit>(form, "txtCity")->setText("Nashville");
        testsupport::MessageScript msgs;
        msgs.expect("Customer Name and Legal Name is required before saving.", "Required Fields");
        form->btnSave->click();
        // The required-fields message carries no icon, unlike the permission message.
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::None);
        QCOMPARE(customerCount(), 0);
        QCOMPARE(control<QLineEdit>(form, "txtCity")->text(), QString("Nashville"));
    }

    // Typed, pasted or loaded, an apostrophe is refused and removed.
    void apostrophesAreRemoved()
    {
        // addCustomer writes through the store, which keeps the apostrophe; only the screen strips
        // it.
        const qint64 id = addCustomer("O'Brien");
        testsupport::loginAs("Admin");
        FrmCustomerEntry2* form = openEditor();
        {
            testsupport::MessageScript msgs;
            msgs.expect("You cannot use apostrophe in Artist names.", "Invalid Input");
            msgs.expect("You cannot use apostrophe in Legal Names.", "Invalid Input");
            // Loading the row raises the Name message, then the LegalName message, and shows both
            // names with the apostrophe removed.
            form->cmbCustomer->setListIndex(0);
            QCOMPARE(form->txtName->text(), QString("OBrien"));
            QCOMPARE(form->txtLegalName->text(), QString("OBrien LLC"));
            QCOMPARE(form->txtID->text(), QString::number(id));
        }
        {
            testsupport::MessageScript msgs;
            msgs.expect("You cannot use apostrophe in Artist names.", "Invalid Input");
            form->txtName->clear();
            // Typed keys are checked as they arrive, so the apostrophe never lands in the box.
            QTest::keyClicks(form->txtName, "Shaq O'Neal");
            QCOMPARE(form->txtName->text(), QString("Shaq ONeal"));
        }
        {
            testsupport::MessageScript msgs;
            msgs.expect("You cannot use apostrophe in Legal Names.", "Invalid Input");
            // A paste goes through the same check as typing.
            QGuiApplication::clipboard()->setText("Rock 'n' Roll LLC");
            form->txtLegalName->clear();
            form->txtLegalName->paste();
            QCOMPARE(form->txtLegalName->text(), QString("Rock n Roll LLC"));
        }
        testsupport::MessageScript none;
        // The save stores the cleaned name that was typed.
        form->btnSave->click();
        QCOMPARE(db::scalar("SELECT Name FROM Customer WHERE ID = ?", {id}).toString(),
                 QString("Shaq ONeal"));
    }

    // A new customer with every kind of entry; afterwards the screen is empty and the list holds it in name
    // order.
    void saveNewCustomer()
    {
        // Zed and alpha differ in case, so the list order shows names sorted without regard to
        // case. A plain character sort would give Middle Act, Zed, alpha.
        addCustomer("Zed");
        addCustomer("alpha");
        // The third argument is the user whose name the save writes as EnteredBy.
        testsupport::loginAs("Admin", {}, "lee");
        FrmCustomerEntry2* form = openEditor();
        form->txtName->setText("  Middle Act ");
        form->txtLegalName->setText(" Middle Act Inc ");
        control<platform::PickList>(form, "cmbState")->setText("TN");
        control<platform::PickList>(form, "cmbState4")->setText("CA");
        control<platform::MaskedEdit>(form, "txtPhone3")->setStoredText("6155551234");
        // A masked phone box also accepts free text, which is stored as typed.
        control<platform::MaskedEdit>(form, "txtCell5")->setStoredText("call desk");
        control<QPlainTextEdit>(form, "txtEmail2a")->setPlainText("a@x.com\nb@x.com");
        control<QPlainTextEdit>(form, "txtNotes")->setPlainText("Bunks for twelve");
        form->chkInactive->setChecked(true);
        testsupport::MessageScript none;
        form->btnSave->click();

        const auto row = db::selectFirst("SELECT * FROM Customer WHERE Name = 'Middle Act'");
        QVERIFY(row);
        // The row was found under the trimmed Name, while LegalName keeps its blanks.
        QCOMPARE(row->text("LegalName"), QString(" Middle Act Inc "));
        QCOMPARE(row->text("State"), QString("TN"));
        QCOMPARE(row->text("State4"), QString("CA"));
        QCOMPARE(row->text("State3"), QString(""));
        // An untouched state list is stored as empty text, not NULL.
        QVERIFY(!row->isNull("State3"));
        QCOMPARE(row->text("Phone3"), QString("6155551234"));
        QCOMPARE(row->text("Cell5"), QString("call desk"));
        QCOMPARE(row->text("Email2a"), QString("a@x.com\nb@x.com"));
        QCOMPARE(row->text("Notes"), QString("Bunks for twelve"));
        QCOMPARE(row->integer("Inactive"), 1);
        QCOMPARE(row->text("EnteredBy"), QString("lee"));
        // DateEntered comes from the clock at save time, so it only has to be within two minutes
        // of now.
        QVERIFY(qAbs(row->dateTime("DateEntered").secsTo(QDateTime::currentDateTime())) < 120);

        // After a new customer is saved, the screen is emptied instead of showing that customer.
        QCOMPARE(form->txtID->text(), QString(""));
        QCOMPARE(form->txtName->text(), QString(""));
        QCOMPARE(form->cmbCustomer->listIndex(), -1);
        QCOMPARE(control<platform::PickList>(form, "cmbState")->listIndex(), -1);
        QCOMPARE(control<platform::MaskedEdit>(form, "txtPhone3")->storedText(), QString(""));
        QVERIFY(!form->chkInactive->isChecked());
        QCOMPARE(listTexts(form->cmbCustomer), (QStringList{"alpha", "Middle Act", "Zed"}));
        // The hidden ID list runs parallel to the names: index 1 is Middle Act, so it holds that
        // row's ID.
        QCOMPARE(listTexts(form->cmbCustomerID).size(), 3);
        QCOMPARE(form->cmbCustomerID->itemText(1), row->text("ID"));
    }

    // Choosing a customer shows every column and its stamp; Save overwrites that row only.
    void editExistingCustomer()
    {
        // Two customers share the name Acme, and first has the lower ID.
        const qint64 first =
            addCustomer("Acme", {"State5", "NY", "Phone6", "(615) 555-0000", "Website3", "w3"});
        const qint64 second = addCustomer("Acme", {"City", "Second"});
        testsupport::loginAs("Admin", {}, "lee");
        FrmCustomerEntry2* form = openEditor();
        // Two customers of one name each open their own row.
        form->cmbCustomer->setListIndex(1);
        // Index 1 holds the second Acme, so equal names are listed with the lower ID first.
        QCOMPARE(form->txtID->text(), QString::number(second));
        QCOMPARE(control<QLineEdit>(form, "txtCity")->text(), QString("Second"));
        // A state the chosen customer lacks leaves the list with no selection.
        QCOMPARE(control<platform::PickList>(form, "cmbState5")->listIndex(), -1);
        form->cmbCustomer->setListIndex(0);
        QCOMPARE(form->txtID->text(), QString::number(first));
        // Switching customers clears fields the new row leaves empty, rather than keeping the
        // previous customer's City.
        QCOMPARE(control<QLineEdit>(form, "txtCity")->text(), QString(""));
        QCOMPARE(control<platform::PickList>(form, "cmbState5")->text(), QString("NY"));
        QCOMPARE(control<platform::MaskedEdit>(form, "txtPhone6")->storedText(), QString("(615) 555-0000"));
        QCOMPARE(control<QLineEdit>(form, "txtWebsite3")->text(), QString("w3"));
        // The label shows the author and stamp written by addCustomer, with a twelve-hour time.
        QCOMPARE(form->lblEnteredBy->text(), QString("maria - 03/04/2026 3:06:07 PM"));

        // Clearing a field must be saved as empty text, not skipped.
        control<QLineEdit>(form, "txtWebsite3")->setText("");
        form->txtName->setText("Acme Touring");
        testsupport::MessageScript none;
        form->btnSave->click();
        const auto row = db::selectFirst("SELECT * FROM Customer WHERE ID = ?", {first});
        QCOMPARE(row->text("Name"), QString("Acme Touring"));
        QCOMPARE(row->text("Website3"), QString(""));
        // Columns that were not edited keep their values, and EnteredBy stays with the first
        // author even though lee saved the change.
        QCOMPARE(row->text("State5"), QString("NY"));
        QCOMPARE(row->text("EnteredBy"), QString("maria"));
        // Still two rows: Save on a shown customer updates that row.
        QCOMPARE(customerCount(), 2);

        // New after a shown customer inserts a second row even under the same name.
        form->cmbCustomer->setListIndex(1);
        // New clears the ID, the list choice and the stamp label, so the next save inserts a row.
        form->btnNew->click();
        QCOMPARE(form->txtID->text(), QString(""));
        QCOMPARE(form->cmbCustomer->listIndex(), -1);
        QCOMPARE(form->lblEnteredBy->text(), QString(""));
        form->txtName->setText("Acme");
        form->txtLegalName->setText("Acme LLC");
        form->btnSave->click();
        QCOMPARE(customerCount(), 3);
    }

    // A save of a row deleted at another workstation is an error, never a success.
    void saveOfDeletedCustomerFails()
    {
        // The row is deleted after it is shown, as another workstation would do.
        const qint64 id = addCustomer("Gone");
        testsupport::loginAs("Admin");
        FrmCustomerEntry2* form = openEditor();
        form->cmbCustomer->setListIndex(0);
        db::execute("DELETE FROM Customer WHERE ID = ?", {id});
        form->txtName->setText("Gone Again");
        testsupport::MessageScript msgs;
        msgs.expect(QString("Error: Customer %1 no longer exists: it was deleted at another workstation. "
                            "Nothing was saved.")
                        .arg(id));
        form->btnSave->click();
        // The failed update inserts nothing in place of the deleted row.
        QCOMPARE(customerCount(), 0);
        QCOMPARE(form->txtName->text(), QString("Gone Again"));
        // Both the edit and the vanished ID stay on screen.
        QCOMPARE(form->txtID->text(), QString::number(id));
    }

    // Type-ahead serves the customer list and the states of the artist and slots 3 and 4 only.
    void typeAheadLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("chosen");
        // Typing "nv" picks NV only where type-ahead joins the keys into one search; on the other
        // lists the same keys end on VA.
        QTest::addRow("cmbState") << "cmbState"
                                  << "NV";
        QTest::addRow("cmbState3") << "cmbState3"
                                   << "NV";
        QTest::addRow("cmbState4") << "cmbState4"
                                   << "NV";
        QTest::addRow("cmbState5") << "cmbState5"
                                   << "VA";
        QTest::addRow("cmbState6") << "cmbState6"
                                   << "VA";
    }
    void typeAheadLists()
    {
        QFETCH(QString, list);
        QFETCH(QString, chosen);
        // With the clock frozen, every key arrives within gKeyPressDelay of the one before, so the
        // keys form a single search string.
        core::setTypeAheadClock([] { return 100.0; });
        gKeyPressDelay = 1.0;
        testsupport::loginAs("Admin");
        FrmCustomerEntry2* form = openEditor();
        auto* box = control<platform::PickList>(form, list);
        QTest::keyClicks(box, "nv");
        QCOMPARE(box->text(), chosen);
        // Restores the default clock so later tests are unaffected.
        core::setTypeAheadClock({});
    }

    void typeAheadLoadsTheCustomer()
    {
        addCustomer("Beta Band");
        const qint64 id = addCustomer("Bravo");
        core::setTypeAheadClock([] { return 100.0; });
        gKeyPressDelay = 1.0;
        testsupport::loginAs("Admin");
        FrmCustomerEntry2* form = openEditor();
        // "b" alone would match Beta Band first, but "br" moves to Bravo. Choosing it loads that
        // customer, so Bravo's ID shows.
        QTest::keyClicks(form->cmbCustomer, "br");
        QCOMPARE(form->txtID->text(), QString::number(id));
        core::setTypeAheadClock({});
    }

    // "Open Customer" on a row of the search navigator opens that customer in
    // the editor, and reloads it when it is the one shown.
    void openCustomerFromThePopup()
    {
        addCustomer("Alpha");
        const qint64 id = addCustomer("Omega", {"Contact1", "Olga"});
        // View rights alone are enough to open a customer from the popup.
        testsupport::loginAs("User", {"Customer View"});
        auto* nav = core::Screens::load<Navigator>("frmCustomerNavigator");
        // Column 1 of the added row carries the customer ID, and row 1 is the first data row below
        // the header.
        nav->grid->addItem(QStringList{"", QString::number(id), "", ""});
        nav->grid->setRow(1);
        // The editor is not open yet; the action opens it and loads the customer.
        m_mdi->item("OpenCustomer")->trigger();
        auto* form = core::Screens::find<FrmCustomerEntry2>("frmCustomerEntry2");
        QVERIFY(form);
        QCOMPARE(form->cmbCustomer->text(), QString("Omega"));
        QCOMPARE(form->txtID->text(), QString::number(id));
        QCOMPARE(control<QLineEdit>(form, "txtContact1")->text(), QString("Olga"));

        // Again on the customer already shown: it is reloaded, unsaved edits gone.
        control<QLineEdit>(form, "txtContact1")->setText("Edited");
        // Triggered again for the customer already shown, the action reuses the same form and
        // reloads the row.
        m_mdi->item("OpenCustomer")->trigger();
        QCOMPARE(core::Screens::find<FrmCustomerEntry2>("frmCustomerEntry2"), form);
        QCOMPARE(form->cmbCustomer->text(), QString("Omega"));
        QCOMPARE(control<QLineEdit>(form, "txtContact1")->text(), QString("Olga"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmCustomerEntry2)
#include "tst_frmcustomerentry2.moc"
