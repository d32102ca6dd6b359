/*
 * Tests the two ways into the tour contacts screen, with the real tour editor behind them. A small
 * navigator screen registered under frmCustomerNavigator supplies a grid whose selected row holds
 * the customer and tour ids used by the OpenTourContacts menu action. The editor's own Tour
 * Contacts button is the other way in. Both tests check that the editor is disabled while contacts
 * are open. The second test also checks that Auto Populate copies the contact of the customer
 * shown in the editor, not the one stored on the tour.
 */
#include "app/wiring.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "customers/CustomerStore.h"
#include "customers/FrmTourContacts.h"
#include "customers/TourContactStore.h"
#include "platform/Grid.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

// Stands in for the search navigator: a grid whose current row carries the keys.
class Navigator : public core::Screen {
    Q_OBJECT
public:
    Navigator()
        : core::Screen("frmCustomerNavigator")
    {
        // The grid has four columns and one fixed header row, so data rows start at row 1.
        grid = new platform::Grid(this);
        grid->setObjectName("vsfgContacts");
        grid->setCols(4);
        grid->setRows(1);
        grid->setFixedRows(1);
    }
    platform::Grid* grid;
};

} // namespace

// The pop-up commands of the search navigator, through the real tour editor and contacts screen.
class TestTourContactsHandover : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;

private slots:
    void initTestCase()
    {
        app::registerScreens();
        // Registered after the app's screens, so loading frmCustomerNavigator builds the local
        // Navigator class.
        core::Screens::registerScreen("frmCustomerNavigator", [] { return new Navigator; });
    }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        m_mdi = testsupport::openMainWindow(testsupport::Menu::Unlocked);
    }

    void cleanup() { testsupport::closeMainWindow(); }

    // "Open Tour Contacts" loads the tour into the tour editor, then opens its
    // contacts with the editor disabled; the close box enables it again.
    void openTourContactsFromThePopup()
    {
        testsupport::loginAs("User", {"Tour View"});
        customers::CustomerRecord c;
        c.set("Name", "Act");
        const qint64 customer = customers::insertCustomer(c, "u");
        const qint64 tour =
            db::insert("Tour", {{"CustomerID", customer}, {"TourName", "Spring"}, {"Status", "Lead"}});
        customers::TourContact t;
        t.tourId = tour;
        t.contactType = "Tour Manager";
        t.contact = "Sam";
        customers::insertContact(t, "u");

        auto* nav = core::Screens::load<Navigator>("frmCustomerNavigator");
        // Columns 1 and 2 hold the customer and tour ids, and setting row 1 makes that the current
        // row the menu action reads.
        nav->grid->addItem(QStringList{"", QString::number(customer), QString::number(tour), ""});
        nav->grid->setRow(1);
        m_mdi->item("OpenTourContacts")->trigger();

        core::Screen* editor = core::Screens::find("frmRentalEntry");
        QVERIFY(editor);
        QCOMPARE(testsupport::control<QLineEdit>(editor, "txtID")->text(), QString::number(tour));
        auto* contacts = core::Screens::find<customers::FrmTourContacts>("frmTourContacts");
        QVERIFY(contacts);
        QCOMPARE(contacts->txtTourID->text(), QString::number(tour));
        // Two rows are the header plus Sam's one contact, whose name sits in column 4.
        QCOMPARE(contacts->vsfgContacts->rows(), 2);
        QCOMPARE(contacts->vsfgContacts->textMatrix(1, 4), QString("Sam"));
        QVERIFY(!editor->isEnabled());

        // Closing the contacts sub-window must both remove that screen and re-enable the editor.
        contacts->subWindow()->close();
        QVERIFY(!core::Screens::find("frmTourContacts"));
        QVERIFY(editor->isEnabled());
    }

    // The editor's "Tour Contacts" button opens the contacts; Auto Populate copies
    // the customer the tour editor shows now, even one chosen and not yet saved.
    void autoPopulateTakesTheEditorsCustomer()
    {
        testsupport::loginAs("User", {"Tour Entry/Edit"});
        customers::CustomerRecord stored;
        stored.set("Name", "Stored Act");
        stored.set("Contact1", "Old Contact");
        const qint64 storedId = customers::insertCustomer(stored, "u");
        customers::CustomerRecord shown;
        shown.set("Name", "Shown Act");
        // The shown customer's contact is in Contact2 and holds an apostrophe, so the copy must
        // carry the quote through to the grid and the table.
        shown.set("Contact2", "New O'Contact");
        customers::insertCustomer(shown, "u");
        const qint64 tour =
            db::insert("Tour", {{"CustomerID", storedId}, {"TourName", "Fall"}, {"Status", "Lead"}});

        core::Screen* editor = core::Screens::load("frmRentalEntry");
        QMetaObject::invokeMethod(editor, "FillForm", Q_ARG(QString, QString::number(tour)));
        auto* customerList = testsupport::control<platform::PickList>(editor, "cmbCustomer");
        QCOMPARE(customerList->text(), QString("Stored Act"));
        // Changing the pick list text without saving makes the shown customer differ from the
        // tour's stored CustomerID.
        customerList->setText("Shown Act");
        testsupport::control<QPushButton>(editor, "btnContacts")->click();
        QVERIFY(!editor->isEnabled());
        auto* contacts = core::Screens::find<customers::FrmTourContacts>("frmTourContacts");
        QVERIFY(contacts);

        // The script answers the auto-populate confirmation with Yes before the button is clicked.
        testsupport::MessageScript msgs;
        msgs.expect("Are you sure you want to automatically pull contacts for the Tour Customer?",
                    "Autopopulate Confirmation", platform::MsgResult::Yes);
        contacts->btnAutoFill->click();
        QCOMPARE(contacts->vsfgContacts->rows(), 2);
        QCOMPARE(contacts->vsfgContacts->textMatrix(1, 4), QString("New O'Contact"));
        // A count of one shows the copied contact is written to TourContacts once for this tour.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM TourContacts WHERE TourID = ?", {tour}).toInt(), 1);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestTourContactsHandover)
#include "tst_tourcontactshandover.moc"
