/*
 * Checks the search navigator screen over data seeded in Customer, Tour and TourContacts. It
 * covers the grid that Find fills, its columns and row order, each filter, Clear, and the
 * right-click popup with its OpenTour and OpenCustomer commands. seed makes two customers, a tour
 * for each, a tour without a customer and three contacts, and returns the new IDs in a Data so
 * expectations can name rows. A stub TourEditor, registered in initTestCase under the tour
 * editor's screen name, records each tour it is asked to fill. init gives each test a fresh
 * database, the main window and an Admin login; cleanup closes the window.
 */
#include "core/MainWindow.h"
#include "core/MenuCommands.h"
#include "core/Screen.h"
#include "customers/CustomerScreens.h"
#include "customers/FrmCustomerNavigator.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using customers::FrmCustomerNavigator;

namespace {

// Stands in for the tour editor: remembers the tour it was asked to show.
class TourEditor : public core::Screen {
    Q_OBJECT
public:
    TourEditor()
        : core::Screen("frmRentalEntry")
    {}
    // Q_INVOKABLE makes FillForm callable by name through Qt's meta-object system; each call
    // appends the tour ID it was given.
    Q_INVOKABLE void FillForm(const QString& id) { shown << id; }
    QStringList shown;
};

struct Data {
    qint64 zed = 0, abe = 0;               // customers: Zed was added first, so has the lower ID
    qint64 road = 0, home = 0, orphan = 0; // tours
};

// A null QVariant stores a NULL CustomerID, which gives a tour with no customer.
qint64 addTour(const QVariant& customer, const QString& name, const QString& address1 = {})
{
    return db::insert(
        "Tour",
        {{"CustomerID", customer}, {"TourName", name}, {"Address1", address1}, {"Contact1", "Tour Boss"}});
}

void addContact(qint64 tour, const QString& type, const QString& company, const QString& person,
                const db::Values& more = {})
{
    db::Values v{{"TourID", tour}, {"ContactType", type}, {"Name", company}, {"Contact", person}};
    // Extra columns are appended after the four that every contact gets.
    v.insert(v.end(), more.begin(), more.end());
    db::insert("TourContacts", v);
}

Data seed()
{
    Data d;
    // Zed fills slot 1 and parts of slots 3 and 4. The apostrophe in Name3 and the values of
    // Contact4 and Cell4 are what the filter tests search for.
    d.zed = db::insert("Customer", {{"Name", "Zed Band"},
                                    {"Contact1", "Zoe"},
                                    {"Address1", "1 Main"},
                                    {"City", "Nashville"},
                                    {"State", "TN"},
                                    {"Zip", "37201"},
                                    {"Phone1", "6155550101"},
                                    {"Email1", "zoe@zed.test"},
                                    {"Contact4", "Quentin"},
                                    {"Cell4", "9998887777"},
                                    {"Name3", "O'Road Holdings"},
                                    {"Notes", "likes coffee"}});
    d.abe = db::insert("Customer", {{"Name", "Abe Act"}});
    d.road = addTour(d.zed, "Road Tour");
    d.home = addTour(d.abe, "Home Tour", "12 Elm Street");
    // Orphan Tour has no customer but still gets a contact below.
    d.orphan = addTour(QVariant(), "Orphan Tour");
    addContact(d.road, "Tour Manager", "O'Road Co", "Sam", {{"Phone", "6155550199"}, {"City", "Austin"}});
    addContact(d.road, "Business Manager", "Money Inc", "Bea", {{"Notes", "pays late"}});
    addContact(d.orphan, "Other", "Lonely LLC", "");
    return d;
}

QStringList rowOf(const platform::Grid* g, int r)
{
    QStringList cells;
    for (int c = 0; c < g->cols(); ++c)
        cells << g->textMatrix(r, c);
    return cells;
}

// "tour/type" of every data row, in grid order.
QStringList keysOf(const platform::Grid* g)
{
    QStringList keys;
    // Starts at 1 to skip the header row; columns 2 and 5 are TourID and Type.
    for (int r = 1; r < g->rows(); ++r)
        keys << g->textMatrix(r, 2) + "/" + g->textMatrix(r, 5);
    return keys;
}

} // namespace

class TestFrmCustomerNavigator : public QObject {
    Q_OBJECT

    FrmCustomerNavigator* open() { return core::Screens::load<FrmCustomerNavigator>("frmCustomerNavigator"); }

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
        testsupport::loginAs("Admin");
    }

    void cleanup() { testsupport::closeMainWindow(); }

    void opensEmptyWithItsLists()
    {
        const Data d = seed();
        FrmCustomerNavigator* f = open();
        QCOMPARE(f->windowTitle(), QString("Search Navigator"));
        // Before Find the grid has no rows at all, not even the header.
        QCOMPARE(f->vsfgContacts->rows(), 0);
        // Abe Act was inserted after Zed Band but comes first, because the list is in name order
        // with the IDs kept in step.
        QCOMPARE(f->cmbCustomer->itemText(0), QString("Abe Act"));
        QCOMPARE(f->cmbCustomerID->itemText(0), QString::number(d.abe));
        QCOMPARE(f->cmbCustomer->listIndex(), -1);
        QVERIFY(f->cmbType->findText("Tour Manager") >= 0);
        QCOMPARE(f->cmbType->currentText(), QString());
        QVERIFY(f->cmbState->findText("TN") >= 0);
    }

    // Every tour once per contact (or once without), then once as a customer row;
    // ordered by customer ID, then tour ID, whatever order the queries gave.
    void noFilterListsEveryTour()
    {
        const Data d = seed();
        FrmCustomerNavigator* f = open();
        f->btnFind->click();
        const platform::Grid* g = f->vsfgContacts;
        QCOMPARE(g->fixedRows(), 1);
        QCOMPARE(g->fixedCols(), 3);
        QCOMPARE(rowOf(g, 0),
                 (QStringList{"TourContactID", "CustomerID", "TourID", "Customer", "Tour", "Type", "Company",
                              "Contact", "Address", "Phone", "Cell", "Fax", "Email"}));
        const QString road = QString::number(d.road), home = QString::number(d.home),
                      orphan = QString::number(d.orphan);
        // Orphan Tour comes first because its customer ID is empty. Within each tour, the contact
        // rows come before its Customer row. Home Tour has no contacts, so it gets one row with an
        // empty Type.
        QCOMPARE(keysOf(g),
                 (QStringList{orphan + "/Other", orphan + "/Customer", road + "/Business Manager",
                              road + "/Tour Manager", road + "/Customer", home + "/", home + "/Customer"}));
        // The three ID columns are the fixed ones and stay hidden.
        for (int c = 0; c < 3; ++c)
            QVERIFY(g->colHidden(c));
        // The customer row: slot 1 with the customer's own address, separators always there.
        QCOMPARE(rowOf(g, 5), (QStringList{"", QString::number(d.zed), road, "Zed Band", "Road Tour",
                                           "Customer", "Zed Band", "Zoe", "1 Main, Nashville, TN 37201",
                                           "6155550101", "", "", "zoe@zed.test"}));
        // A tour without contacts, and a tour without customer.
        QCOMPARE(rowOf(g, 6).mid(1, 9), (QStringList{QString::number(d.abe), home, "Abe Act", "Home Tour", "",
                                                     "", "", ", ,  ", ""}));
        // The contactless row has no TourContactID. Address joins Address1, City, State and Zip as
        // "A, C, S Z", so with every part empty it still yields ", ,  ", as here and in the
        // customerless Customer row.
        QCOMPARE(rowOf(g, 6).at(0), QString());
        // The Customer row of a tour without a customer is still listed, with empty customer
        // fields.
        QCOMPARE(rowOf(g, 2).mid(1, 8),
                 (QStringList{"", orphan, "", "Orphan Tour", "Customer", "", "", ", ,  "}));
        // The first data row is current, its Customer cell.
        QCOMPARE(g->row(), 1);
        QCOMPARE(g->col(), 3);
        QCOMPARE(g->textMatrix(g->row(), 1), QString());
    }

    void filters_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found"); // "tour name/type"
        // Type matches as a case-insensitive part of the text, and Customer rows stay whatever the
        // type filter.
        QTest::addRow("type, other case: every customer row stays")
            << "cmbType"
            << "MANAGER"
            << QStringList{"Orphan Tour/Customer", "Road Tour/Business Manager", "Road Tour/Tour Manager",
                           "Road Tour/Customer", "Home Tour/Customer"};
        // The apostrophe in the filter must not break the search; it matches the contact company
        // O'Road Co and Zed's Name3.
        QTest::addRow("company with an apostrophe, slot 3")
            << "txtName"
            << "o'ro" << QStringList{"Road Tour/Tour Manager", "Road Tour/Customer"};
        // "elm" matches only Home Tour's own Address1, so the contact filter finds its contactless
        // row.
        QTest::addRow("contact on the tour's address keeps the empty row")
            << "txtContact"
            << "elm" << QStringList{"Home Tour/"};
        QTest::addRow("contact of slot 4") << "txtContact"
                                           << "quent" << QStringList{"Road Tour/Customer"};
        // "888" lies inside Zed's Cell4, so only Road Tour's Customer row matches.
        QTest::addRow("phone on a cell of slot 4") << "txtPhone"
                                                   << "888" << QStringList{"Road Tour/Customer"};
        QTest::addRow("phone of a contact") << "txtPhone"
                                            << "0199" << QStringList{"Road Tour/Tour Manager"};
        QTest::addRow("city") << "txtCity"
                              << "AUSTIN" << QStringList{"Road Tour/Tour Manager"};
        // Every tour name holds an "o", so all seven rows come back.
        QTest::addRow("tour keeps rows without contacts and customers")
            << "txtTour"
            << "o"
            << QStringList{"Orphan Tour/Other",      "Orphan Tour/Customer", "Road Tour/Business Manager",
                           "Road Tour/Tour Manager", "Road Tour/Customer",   "Home Tour/",
                           "Home Tour/Customer"};
        // "l" matches the contact note "pays late" and the customer note "likes coffee".
        QTest::addRow("notes of both sources")
            << "txtNotes"
            << "l" << QStringList{"Road Tour/Business Manager", "Road Tour/Customer"};
        // A single blank is not treated as empty. It keeps only rows whose company holds a blank,
        // which drops the contactless row and the customerless Customer row.
        QTest::addRow("a blank is a filter")
            << "txtName"
            << " "
            << QStringList{"Orphan Tour/Other", "Road Tour/Business Manager", "Road Tour/Tour Manager",
                           "Road Tour/Customer", "Home Tour/Customer"};
        // With nothing found, only the header row remains and no row is current.
        QTest::addRow("nothing found") << "txtCity"
                                       << "Paris" << QStringList{};
    }

    void filters()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        seed();
        FrmCustomerNavigator* f = open();
        // Each filter is set through its widget type: editable lists take edit text, while masked
        // boxes and line edits take setText.
        if (auto* combo = f->findChild<QComboBox*>(control))
            combo->setEditText(text);
        else if (auto* masked = f->findChild<platform::MaskedEdit*>(control))
            masked->setText(text);
        else
            testsupport::control<QLineEdit>(f, control)->setText(text);
        f->btnFind->click();
        const platform::Grid* g = f->vsfgContacts;
        QStringList got;
        // Compares tour name and Type rather than IDs, because the data rows cannot know the IDs
        // that seed creates.
        for (int r = 1; r < g->rows(); ++r)
            got << g->textMatrix(r, 4) + "/" + g->textMatrix(r, 5);
        QCOMPARE(got, found);
        QCOMPARE(g->rows(), found.size() + 1);
        if (found.isEmpty())
            QCOMPARE(g->row(), -1);
    }

    void customerChosenLimitsBothSources()
    {
        const Data d = seed();
        // A second customer with the same name shows that the choice goes by ID, not by name.
        db::insert("Customer", {{"Name", "Zed Band"}}); // the same name, another customer
        FrmCustomerNavigator* f = open();
        // The hidden ID list gives the index of Zed's row, and the name list uses the same index.
        f->cmbCustomer->setListIndex(f->cmbCustomerID->findText(QString::number(d.zed)));
        QCOMPARE(f->cmbCustomer->text(), QString("Zed Band"));
        f->btnFind->click();
        const QString road = QString::number(d.road);
        // Only Road Tour's rows remain, since Orphan Tour has no customer and Home Tour belongs to
        // another.
        QCOMPARE(keysOf(f->vsfgContacts),
                 (QStringList{road + "/Business Manager", road + "/Tour Manager", road + "/Customer"}));
    }

    void clearEmptiesFiltersAndGrid()
    {
        seed();
        FrmCustomerNavigator* f = open();
        f->cmbCustomer->setListIndex(0);
        f->cmbType->setEditText("x");
        f->cmbState->setListIndex(2);
        for (QLineEdit* box : {f->txtName, f->txtContact, f->txtCity, f->txtTour})
            box->setText("y");
        f->txtPhone->setText("1");
        f->txtNotes->setText("2");
        // Find runs first so that Clear must also empty a filled grid.
        f->btnFind->click();
        f->btnClear->click();
        QCOMPARE(f->vsfgContacts->rows(), 0);
        QCOMPARE(f->cmbCustomer->listIndex(), -1);
        QCOMPARE(f->cmbState->listIndex(), -1);
        QCOMPARE(f->cmbType->currentText(), QString());
        for (QLineEdit* box : {f->txtName, f->txtContact, f->txtCity, f->txtTour})
            QCOMPARE(box->text(), QString());
        QCOMPARE(f->txtPhone->text(), QString());
        QCOMPARE(f->txtNotes->text(), QString());
    }

    // A right click on a row that is not current makes it current; "Open Tour" then opens its tour.
    void rightClickShowsThePopupOnADataRow()
    {
        const Data d = seed();
        FrmCustomerNavigator* f = open();
        f->btnFind->click();
        platform::Grid* g = f->vsfgContacts;
        QVERIFY(QTest::qWaitForWindowExposed(g));
        QMenu* popup = core::MDI::instance()->menu("Popup");

        // The header row: nothing.
        const QPoint aboveRow1(g->viewport()->geometry().left() + 20, g->viewport()->geometry().top() - 3);
        // The point 3 pixels above the viewport lies in the column header, which childAt returns.
        QWidget* header = g->childAt(aboveRow1);
        QVERIFY(header);
        QTest::mouseClick(header, Qt::RightButton, {}, header->mapFrom(g, aboveRow1));
        QVERIFY(!popup->isVisible());
        // A right click on the header leaves the current row where Find put it.
        QCOMPARE(g->row(), 1);

        // Targets the Tour cell of row 6, Home Tour's contactless row.
        const QPoint p = g->visualRect(g->model()->index(6, 4)).center();
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, p);
        QCOMPARE(g->row(), 6);
        // QTRY_VERIFY waits, because the popup may appear after the click returns.
        QTRY_VERIFY(popup->isVisible());
        popup->hide();

        // OpenTour passes the current row's tour ID to the editor's FillForm.
        core::runMenuCommand("OpenTour");
        auto* editor = core::Screens::find<TourEditor>("frmRentalEntry");
        QVERIFY(editor);
        QCOMPARE(editor->shown, QStringList{QString::number(d.home)});

        // A row without customer: "Open Customer" says so.
        g->setRow(1);
        // Row 1 belongs to Orphan Tour, which has no customer.
        testsupport::MessageScript script;
        script.expect("No Customer for this selection.", "No Customer");
        core::runMenuCommand("OpenCustomer");
        QVERIFY(script.allMet());
    }

    void doubleClickOpensNothing()
    {
        seed();
        FrmCustomerNavigator* f = open();
        f->btnFind->click();
        platform::Grid* g = f->vsfgContacts;
        QVERIFY(QTest::qWaitForWindowExposed(g));
        const QPoint p = g->visualRect(g->model()->index(2, 4)).center();
        // A single click selects row 2; the double click after it must leave that row current and
        // open no tour editor.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(g->row(), 2);
        QVERIFY(!core::Screens::find("frmRentalEntry"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmCustomerNavigator)
#include "tst_frmcustomernavigator.moc"
