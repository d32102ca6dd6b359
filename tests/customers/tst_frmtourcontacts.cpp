/*
 * Tests the tour contacts screen, which the tour editor opens for one tour and disables itself
 * behind until the screen closes. openFor shows a tour, and optionally a customer, in the test's
 * TourEditor, then calls LoadContacts the way the real editor does. The tests check the grid's
 * layout and sort, filling the fields from a chosen row, Update adding or rewriting rows, the
 * required fields and the permission check, Delete with confirmation, and the edge cases of an
 * empty state, a tour change, an unsaved tour and a deleted row. They also cover Auto Populate
 * from the customer, re-enabling the editor on close, select-all on entry and resize limits.
 */
#include "core/Screen.h"
#include "customers/CustomerScreens.h"
#include "customers/CustomerStore.h"
#include "customers/FrmTourContacts.h"
#include "customers/TourContactStore.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/Twips.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

using customers::FrmTourContacts;
using customers::TourContact;
using platform::MsgResult;

namespace {

// Stands in for the tour editor: its customer list and tour id, and the
// contacts call as the tour editor makes it.
class TourEditor : public core::Screen {
    Q_OBJECT
public:
    // Gives the contacts screen the two editor controls it reads, found by the object names
    // cmbCustomer and txtID.
    TourEditor()
        : core::Screen("frmRentalEntry")
    {
        cmbCustomer = new platform::PickList(this);
        cmbCustomer->setObjectName("cmbCustomer");
        txtID = new QLineEdit(this);
        txtID->setObjectName("txtID");
    }
    Q_INVOKABLE void FillForm(const QString& id) { txtID->setText(id); }
    // The tour ID is passed by name to the contacts screen's LoadContacts, and then the editor
    // disables itself; the closing tests check that the contacts screen enables it again.
    Q_INVOKABLE void LoadContacts()
    {
        core::Screen* contacts = core::Screens::load("frmTourContacts");
        QMetaObject::invokeMethod(contacts, "LoadContacts", Q_ARG(QString, txtID->text()));
        setEnabled(false);
    }
    platform::PickList* cmbCustomer;
    QLineEdit* txtID;
};

// Every contact is entered by "lee" at one fixed time, so the Entered column's text can be
// compared exactly.
qint64 addContact(qint64 tour, const QString& type, const QString& company, const QString& person = {},
                  const QString& state = {})
{
    TourContact t;
    t.tourId = tour;
    t.contactType = type;
    t.name = company;
    t.contact = person;
    t.state = state;
    return customers::insertContact(t, "lee", QDateTime(QDate(2026, 3, 4), QTime(15, 6, 7)));
}

int contactCount()
{
    return db::scalar("SELECT COUNT(*) FROM TourContacts").toInt();
}

// Collects every cell of one grid row, including hidden ones, in column order.
QStringList gridRow(const platform::Grid* g, int row)
{
    QStringList cells;
    for (int c = 0; c < g->cols(); ++c)
        cells << g->textMatrix(row, c);
    return cells;
}

} // namespace

class TestFrmTourContacts : public QObject {
    Q_OBJECT

    // The tour editor shows the tour (and customer) and opens its contacts.
    FrmTourContacts* openFor(const QString& tourId, qint64 customerId = 0)
    {
        // The customer is added as the last pick-list item and chosen, and Auto Populate reads its
        // ID from that item. A customerId of 0 or less leaves the list empty.
        auto* editor = core::Screens::load<TourEditor>("frmRentalEntry");
        if (customerId > 0) {
            editor->cmbCustomer->addItem("Customer", QString::number(customerId));
            editor->cmbCustomer->setListIndex(editor->cmbCustomer->count() - 1);
        }
        editor->FillForm(tourId);
        editor->LoadContacts();
        return core::Screens::find<FrmTourContacts>("frmTourContacts");
    }

    TourEditor* editor() { return core::Screens::find<TourEditor>("frmRentalEntry"); }

private slots:
    void initTestCase()
    {
        customers::registerScreens();
        core::Screens::registerScreen("frmRentalEntry", [] { return new TourEditor; });
    }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::openMainWindow(testsupport::Menu::Unlocked);
    }

    void cleanup() { testsupport::closeMainWindow(); }

    // Headers, order, hidden keys, fixed columns, Notes width and the "Entered" text.
    void gridOfATour()
    {
        testsupport::loginAs("Admin");
        const qint64 tm = addContact(10, "Tour Manager", "Road Co", "Sam");
        const qint64 other = addContact(10, "Other", "", "Ann");
        const qint64 bm = addContact(10, "Business Manager", "Money Inc", "", "TN");
        addContact(11, "Agent", "Elsewhere");
        // A raw insert leaves EnteredBy and the entry time NULL, which the Entered column shows as
        // " - ".
        db::execute("INSERT INTO TourContacts (TourID, ContactType, Name) VALUES (10, 'Other', 'Zeta')");
        FrmTourContacts* form = openFor("10");
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("Tour Contacts"));
        platform::Grid* g = form->vsfgContacts;
        QCOMPARE(g->cols(), 16);
        QCOMPARE(gridRow(g, 0),
                 (QStringList{"ID", "TourID", "Type", "Company", "Contact", "Address", "City", "State", "Zip",
                              "Phone", "Cell", "Fax", "Email", "Website", "Notes", "Entered"}));
        // Header plus the four contacts of tour 10; tour 11's Agent is not listed. Rows sort by
        // type and then company, so the empty company of "Other"/Ann comes before "Zeta".
        QCOMPARE(g->rows(), 5);
        QCOMPARE(gridRow(g, 1).mid(0, 5),
                 (QStringList{QString::number(bm), "10", "Business Manager", "Money Inc", ""}));
        QCOMPARE(g->textMatrix(1, 7), QString("TN"));
        // Entered shows the user, " - ", then the time in month/day/year and 12-hour form with
        // seconds.
        QCOMPARE(g->textMatrix(1, 15), QString("lee - 03/04/2026 3:06:07 PM"));
        QCOMPARE(g->textMatrix(2, 0), QString::number(other));
        QCOMPARE(g->textMatrix(3, 3), QString("Zeta"));
        QCOMPARE(g->textMatrix(3, 15), QString(" - "));
        QCOMPARE(g->textMatrix(4, 0), QString::number(tm));
        QVERIFY(g->colHidden(0));
        QVERIFY(g->colHidden(1));
        QVERIFY(!g->colHidden(2));
        QCOMPARE(g->fixedRows(), 1);
        // Three fixed columns (ID, TourID and Type) keep Type in view while scrolling, and Notes
        // is 3000 twips wide.
        QCOMPARE(g->fixedCols(), 3);
        QCOMPARE(g->colWidth(14), platform::twips(3000));
        QCOMPARE(g->colAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(g->colAlignment(5) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // The editor stays disabled while this screen is open.
        QVERIFY(!editor()->isEnabled());
        // The lists: states and the contact types by name.
        QCOMPARE(form->cmbType->count(), 5);
        QCOMPARE(form->cmbType->itemText(0), QString("Business Manager"));
        QCOMPARE(form->cmbState->count(), db::scalar("SELECT COUNT(*) FROM State").toInt());
    }

    // Choosing a row fills the fields from the grid; the header row empties them;
    // Update then rewrites that row; with no row chosen it adds one.
    void chooseRowAndUpdate()
    {
        // A user with Tour Entry/Edit but a different name from the one who entered the row, so
        // the test can show whose name is kept.
        testsupport::loginAs("User", {"Tour Entry/Edit"}, "kim");
        const qint64 id = addContact(10, "Other", "Co", "Ann", "TX");
        FrmTourContacts* form = openFor("10");
        form->vsfgContacts->setRow(1);
        QCOMPARE(form->txtContactID->text(), QString::number(id));
        QCOMPARE(form->cmbType->currentText(), QString("Other"));
        QCOMPARE(form->txtContact->text(), QString("Ann"));
        QCOMPARE(form->cmbState->text(), QString("TX"));

        // The type box accepts a type not in its list, and Update stores it as typed.
        form->cmbType->setEditText("Promoter"); // a type of the user's own
        form->txtPhone->setStoredText("6155550101");
        form->txtNotes->setPlainText("Backstage");
        testsupport::MessageScript none;
        form->btnUpdate->click();
        const auto row = db::selectFirst("SELECT * FROM TourContacts WHERE ID = ?", {id});
        QCOMPARE(row->text("ContactType"), QString("Promoter"));
        QCOMPARE(row->text("Phone"), QString("6155550101"));
        QCOMPARE(row->text("Notes"), QString("Backstage"));
        QCOMPARE(row->text("State"), QString("TX"));
        // Rewriting a row keeps its original EnteredBy; after Update, every field is cleared,
        // including the chosen ID.
        QCOMPARE(row->text("EnteredBy"), QString("lee"));
        QCOMPARE(form->txtContactID->text(), QString(""));
        QCOMPARE(form->txtContact->text(), QString(""));

        // No row chosen: an equal contact is added again.
        form->cmbType->setEditText("Promoter");
        form->txtName->setText("Co");
        form->btnUpdate->click();
        QCOMPARE(contactCount(), 2);
        // Because the chosen ID was cleared, this Update inserts a new row with the current user
        // as EnteredBy, even though a matching contact exists.
        QCOMPARE(db::scalar("SELECT EnteredBy FROM TourContacts WHERE ID <> ?", {id}).toString(),
                 QString("kim"));
        QCOMPARE(form->vsfgContacts->rows(), 3);

        form->vsfgContacts->setRow(2);
        QVERIFY(!form->txtContactID->text().isEmpty());
        // Row -1 clears the fields just as the header row does.
        form->vsfgContacts->setRow(-1);
        QCOMPARE(form->txtContactID->text(), QString(""));
        QCOMPARE(form->cmbType->currentText(), QString(""));
    }

    void requiredFields_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("person");
        QTest::addColumn<bool>("saved");
        // A contact type is required, plus either a company or a contact name. A failure shows the
        // message with no icon and saves nothing.
        QTest::addRow("type without company or contact") << "Other"
                                                         << ""
                                                         << "" << false;
        QTest::addRow("company without type") << ""
                                              << "Co"
                                              << "" << false;
        QTest::addRow("contact without type") << ""
                                              << ""
                                              << "Ann" << false;
        QTest::addRow("type and contact") << "Other"
                                          << ""
                                          << "Ann" << true;
        QTest::addRow("type and company") << "Other"
                                          << "Co"
                                          << "" << true;
    }
    void requiredFields()
    {
        QFETCH(QString, type);
        QFETCH(QString, company);
        QFETCH(QString, person);
        QFETCH(bool, saved);
        testsupport::loginAs("Admin");
        FrmTourContacts* form = openFor("10");
        form->cmbType->setEditText(type);
        form->txtName->setText(company);
        form->txtContact->setText(person);
        testsupport::MessageScript msgs;
        if (!saved)
            msgs.expect("Contact Type and Company or Contact is required before saving.", "Required Fields");
        form->btnUpdate->click();
        QCOMPARE(contactCount(), saved ? 1 : 0);
        if (!saved)
            QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::None);
    }

    // Update, Delete and Auto Populate each need "Tour Entry/Edit".
    void permissionIsAsked_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addRow("Update") << "btnUpdate";
        QTest::addRow("Delete") << "btnDelete";
        QTest::addRow("Auto Populate") << "btnAutoFill";
    }
    void permissionIsAsked()
    {
        QFETCH(QString, button);
        // A user with only Tour View is refused by Update, Delete and Auto Populate with an
        // exclamation icon, and the chosen row stays as it was.
        testsupport::loginAs("User", {"Tour View"});
        addContact(10, "Other", "Co");
        FrmTourContacts* form = openFor("10");
        form->vsfgContacts->setRow(1);
        testsupport::MessageScript msgs;
        msgs.expect("You do not have permission to save this record.", "Invalid Permission");
        testsupport::control<QPushButton>(form, button)->click();
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::Exclamation);
        QCOMPARE(contactCount(), 1);
        QCOMPARE(db::scalar("SELECT Name FROM TourContacts").toString(), QString("Co"));
    }

    void deleteContact()
    {
        testsupport::loginAs("Admin");
        addContact(10, "Other", "Keep");
        addContact(10, "Tour Manager", "Drop");
        FrmTourContacts* form = openFor("10");
        {
            testsupport::MessageScript msgs;
            msgs.expect("No Contact Selected.", "Required Fields");
            form->btnDelete->click();
        }
        // Row 2 is the "Drop" contact, because "Other" sorts before "Tour Manager".
        form->vsfgContacts->setRow(2);
        {
            testsupport::MessageScript msgs;
            msgs.expect("Are you sure you want to delete the selected contact?", "Delete Confirmation",
                        MsgResult::No);
            form->btnDelete->click();
            // Delete asks Yes/No, and No leaves both rows.
            QCOMPARE(msgs.shown().at(0).buttons, platform::MsgButtons::YesNo);
            QCOMPARE(contactCount(), 2);
        }
        testsupport::MessageScript msgs;
        msgs.expect("Are you sure you want to delete the selected contact?", "Delete Confirmation",
                    MsgResult::Yes);
        form->btnDelete->click();
        QCOMPARE(db::scalar("SELECT Name FROM TourContacts").toString(), QString("Keep"));
        // Yes deletes only the chosen row, reloads the grid to the header plus "Keep", and clears
        // the fields.
        QCOMPARE(form->vsfgContacts->rows(), 2);
        QCOMPARE(form->txtContactID->text(), QString(""));
        QCOMPARE(form->txtName->text(), QString(""));
    }

    // The four traps of the documented screen, each repaired.
    void repairedTraps_data()
    {
        QTest::addColumn<QString>("trap");
        QTest::addRow("empty state of the chosen row") << "state";
        QTest::addRow("turning to another tour") << "another tour";
        QTest::addRow("update with no tour") << "no tour";
        QTest::addRow("update of a row deleted meanwhile") << "deleted";
    }
    // Each case starts with two tour-10 contacts: "Texan" in row 1, with state TX, and "Stateless"
    // in row 2.
    void repairedTraps()
    {
        QFETCH(QString, trap);
        testsupport::loginAs("Admin");
        const qint64 texan = addContact(10, "Business Manager", "Texan", "", "TX");
        const qint64 stateless = addContact(10, "Other", "Stateless");
        FrmTourContacts* form = openFor(trap == "no tour" ? "" : "10");
        testsupport::MessageScript msgs;
        if (trap == "state") {
            // Moving from the TX row to a row with no state must clear the state list, or Update
            // would write TX onto the stateless contact.
            form->vsfgContacts->setRow(1);
            form->vsfgContacts->setRow(2);
            QCOMPARE(form->cmbState->listIndex(), -1);
            form->btnUpdate->click();
            QCOMPARE(db::scalar("SELECT State FROM TourContacts WHERE ID = ?", {stateless}).toString(),
                     QString(""));
        } else if (trap == "another tour") {
            form->vsfgContacts->setRow(1);
            QCOMPARE(form->txtContactID->text(), QString::number(texan));
            // Loading another tour clears the chosen ID, so this Update adds a contact to tour 11
            // and does not move the Texan row there.
            form->LoadContacts("11");
            QCOMPARE(form->txtContactID->text(), QString(""));
            QCOMPARE(form->txtName->text(), QString(""));
            form->cmbType->setEditText("Other");
            form->txtName->setText("New Co");
            form->btnUpdate->click();
            QCOMPARE(db::scalar("SELECT TourID FROM TourContacts WHERE ID = ?", {texan}).toLongLong(), 10);
            QCOMPARE(db::scalar("SELECT COUNT(*) FROM TourContacts WHERE TourID = 11").toInt(), 1);
        } else if (trap == "no tour") {
            // With an empty tour ID the grid has no rows at all, not even a header, and Update is
            // refused before anything is written.
            QCOMPARE(form->vsfgContacts->rows(), 0);
            form->cmbType->setEditText("Other");
            form->txtName->setText("Orphan");
            msgs.expect("You must save the tour before adding contacts.", "Tour Not Saved");
            form->btnUpdate->click();
            QCOMPARE(contactCount(), 2);
        } else if (trap == "deleted") {
            form->vsfgContacts->setRow(1);
            // The row is deleted behind the screen's back; Update must not recreate it, and it
            // reloads the grid to the header plus the remaining row.
            db::execute("DELETE FROM TourContacts WHERE ID = ?", {texan});
            form->txtName->setText("Texan Again");
            msgs.expect("The selected contact no longer exists: it was deleted at another workstation. "
                        "Nothing was saved.",
                        "Contact Not Found");
            form->btnUpdate->click();
            QCOMPARE(contactCount(), 1);
            QCOMPARE(form->vsfgContacts->rows(), 2);
            QCOMPARE(form->txtContactID->text(), QString(""));
        }
    }

    // Auto Populate copies the customer the tour editor shows, apostrophes intact.
    void autoPopulate()
    {
        testsupport::loginAs("Admin", {}, "kim");
        customers::CustomerRecord c;
        c.set("Name", "Act");
        c.set("LegalName", "Act");
        c.set("Contact1", "Shaq O'Neal");
        c.set("Name3", "D'Angelo Money");
        c.set("Contact5", "Road Boss");
        // The customer fills Contact1, Name3 and Contact5, each with an apostrophe or a plain
        // name, to be copied into typed contacts.
        const qint64 customer = customers::insertCustomer(c, "u");
        addContact(10, "Agent", "Typed");
        // The customer's ID reaches the screen through the editor's pick list.
        FrmTourContacts* form = openFor("10", customer);
        {
            testsupport::MessageScript msgs;
            msgs.expect("Are you sure you want to automatically pull contacts for the Tour Customer?",
                        "Autopopulate Confirmation", MsgResult::No);
            form->btnAutoFill->click();
            QCOMPARE(contactCount(), 1);
        }
        testsupport::MessageScript msgs;
        msgs.expect("Are you sure you want to automatically pull contacts for the Tour Customer?",
                    "Autopopulate Confirmation", MsgResult::Yes);
        form->btnAutoFill->click();
        QCOMPARE(msgs.shown().at(0).buttons, platform::MsgButtons::YesNo);
        platform::Grid* g = form->vsfgContacts;
        QCOMPARE(g->rows(), 5);
        QStringList shown;
        for (int r = 1; r < g->rows(); ++r)
            shown << g->textMatrix(r, 2) + "/" + g->textMatrix(r, 3) + "/" + g->textMatrix(r, 4) + "/" +
                         g->textMatrix(r, 14);
        // Contact1 becomes an Other contact, Name3 a Business Manager company and Contact5 a Tour
        // Manager contact, each with Notes "Auto Populate". The Agent row that already existed
        // stays.
        QCOMPARE(shown,
                 (QStringList{"Agent/Typed//", "Business Manager/D'Angelo Money//Auto Populate",
                              "Other//Shaq O'Neal/Auto Populate", "Tour Manager//Road Boss/Auto Populate"}));
        // The three copied rows carry the logged-in user, not the user who created the customer.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM TourContacts WHERE EnteredBy = 'kim'").toInt(), 3);
    }

    void autoPopulateRefusals_data()
    {
        QTest::addColumn<QString>("tour");
        QTest::addColumn<qint64>("customer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // An unsaved tour is refused before the confirmation is asked. With a tour, the
        // confirmation comes first, then the refusal.
        QTest::addRow("unsaved tour") << "" << qint64(1) << "You must save the tour before adding contacts."
                                      << "Tour Not Saved";
        QTest::addRow("no customer chosen") << "10" << qint64(0) << "Tour does not have a customer selected."
                                            << "No Customer Selected";
        // An ID with no matching customer is treated the same as no customer chosen.
        QTest::addRow("customer not found")
            << "10" << qint64(70000) << "Tour does not have a customer selected."
            << "No Customer Selected";
    }
    void autoPopulateRefusals()
    {
        QFETCH(QString, tour);
        QFETCH(qint64, customer);
        QFETCH(QString, text);
        QFETCH(QString, title);
        testsupport::loginAs("Admin");
        customers::CustomerRecord c;
        c.set("Name", "Act");
        c.set("Contact1", "Ann");
        customers::insertCustomer(c, "u");
        FrmTourContacts* form = openFor(tour, customer);
        testsupport::MessageScript msgs;
        if (!tour.isEmpty())
            msgs.expect("Are you sure you want to automatically pull contacts for the Tour Customer?",
                        "Autopopulate Confirmation", MsgResult::Yes);
        msgs.expect(text, title);
        form->btnAutoFill->click();
        // The last message, the refusal, has no icon, and no contact is written.
        QCOMPARE(msgs.shown().last().icon, platform::MsgIcon::None);
        QCOMPARE(contactCount(), 0);
    }

    // Every way of closing the screen enables the tour editor again.
    void closingEnablesTheTourEditor_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::addRow("close box") << true;
        QTest::addRow("Exit") << false;
    }
    void closingEnablesTheTourEditor()
    {
        QFETCH(bool, closeBox);
        testsupport::loginAs("Admin");
        FrmTourContacts* form = openFor("10");
        QVERIFY(!editor()->isEnabled());
        // Closing through the MDI subwindow's close box and clicking Exit must both re-enable the
        // editor and remove the screen.
        if (closeBox)
            form->subWindow()->close();
        else
            form->btnExit->click();
        QVERIFY(editor()->isEnabled());
        QVERIFY(!core::Screens::find("frmTourContacts"));
    }

    // Entering the Type list or a box other than Notes selects its whole text.
    void selectAllOnEntry()
    {
        testsupport::loginAs("Admin");
        FrmTourContacts* form = openFor("10");
        form->activateWindow();
        form->cmbType->setEditText("Tour Manager");
        form->txtName->setText("Road Co");
        form->txtPhone->setStoredText("6155550101");
        form->txtNotes->setPlainText("keep the cursor");
        const QList<QPair<QWidget*, QLineEdit*>> entries = {{form->cmbType, form->cmbType->lineEdit()},
                                                            {form->txtName, form->txtName},
                                                            {form->txtPhone, form->txtPhone}};
        for (const auto& [entered, box] : entries) {
            // Focus goes to Exit first so that each box gets a fresh focus-in.
            form->btnExit->setFocus(Qt::OtherFocusReason);
            entered->setFocus(Qt::OtherFocusReason); // a plain box selects nothing then
            // QTRY_COMPARE waits, because the selection may be applied after the focus event has
            // been handled.
            QTRY_COMPARE(box->selectedText(), box->text());
            QVERIFY(!box->text().isEmpty());
        }
        form->txtNotes->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        // Notes is left out: focusing it keeps the cursor without a selection.
        QVERIFY(!form->txtNotes->textCursor().hasSelection());
    }

    // The grid takes the window's size less the margins; a window too small leaves it alone.
    void resizeRules()
    {
        testsupport::loginAs("Admin");
        FrmTourContacts* form = openFor("10");
        form->resize(700, 600);
        // The width is the window width in twips less 360, and the height less 4500. For 700 by
        // 600 pixels at 15 twips each, that gives 10140 and 4500 twips.
        QCOMPARE(form->vsfgContacts->width(), platform::twips(700 * 15 - 360));
        QCOMPARE(form->vsfgContacts->height(), platform::twips(600 * 15 - 4500));
        // 3750 less 4500 would be negative, so a window this small leaves the grid at its last
        // size.
        form->resize(20, 250); // 300 twips wide, 3750 twips high
        QCOMPARE(form->vsfgContacts->width(), platform::twips(700 * 15 - 360));
        QCOMPARE(form->vsfgContacts->height(), platform::twips(600 * 15 - 4500));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmTourContacts)
#include "tst_frmtourcontacts.moc"
