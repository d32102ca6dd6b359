/*
 * Checks the main menu's commands against the command tables returned by core::menuCommands and
 * core::popupCommands. The checks cover each command's permission names and refusal letter, that
 * every leaf menu item has a command, and what each command does when triggered. Dummy screens
 * registered in initTestCase stand in for screens from other subsystems. Each Dummy counts its
 * loads and records the invokable calls that popup commands make on it. navigatorWithGrid builds a
 * loaded navigator whose one data row supplies the key those commands pass on. Before each test,
 * init resets program state and procedure records, creates a fresh database and opens an unlocked
 * main window; each test then logs in before triggering items. Screens::requested and
 * Procedures::requested are compared to see which screens and procedures a trigger asked for.
 */
#include "core/CoreScreens.h"
#include "core/FrmAbout.h"
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/MenuCommands.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "platform/Grid.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {
// Stands in for screens that other subsystems provide.
class Dummy : public core::Screen {
    Q_OBJECT
public:
    explicit Dummy(const QString& name)
        : core::Screen(name)
    {}
    // Counting loads lets a test tell whether triggering a command for an already open screen
    // loaded it a second time.
    void Form_Load() override { ++loads; }
    // These methods are invokable through Qt's meta-object system, and each appends its name and
    // argument to calls. A test can therefore compare the exact sequence a popup command produced,
    // e.g. FillForm:c2 followed by LoadContacts.
    Q_INVOKABLE void FillForm(const QString& id) { calls << "FillForm:" + id; }
    Q_INVOKABLE void LoadContacts() { calls << "LoadContacts"; }
    Q_INVOKABLE void SetTicketID(const QString& id) { calls << "SetTicketID:" + id; }
    Q_INVOKABLE void LoadTicket(const QString& id) { calls << "LoadTicket:" + id; }
    int loads = 0;
    QStringList calls;
};

// Loads the named form as a Dummy and gives it a child grid with the given object name and eight
// columns. The grid gets one fixed row, then the given row is added and row 1 is made current. The
// popup tests expect the key a command passes on to come from this current row.
Dummy* navigatorWithGrid(const QString& form, const QString& grid, const QStringList& row)
{
    auto* nav = core::Screens::load<Dummy>(form);
    auto* g = new platform::Grid(nav);
    g->setObjectName(grid);
    g->setCols(8);
    g->setRows(1);
    g->setFixedRows(1);
    g->addItem(row);
    g->setRow(1);
    return nav;
}
} // namespace

class TestMenuCommands : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;

private slots:
    void initTestCase()
    {
        // The core screens are registered first. Every name in the list below gets a Dummy
        // factory, so triggering a command that opens one of them loads a Dummy that records its
        // calls.
        core::registerCoreScreens();
        for (const char* name :
             {"frmRentalEntry", "frmUserEntry", "frmCustomerNavigator", "frmServologNavigator",
              "frmServologTicketEntry", "frmServologActionEntry", "frmTourReport",
              "frmCustomerStatementReport", "frmServologPM", "frmCompanyInfo"})
            core::Screens::registerScreen(name, [name] { return new Dummy(name); });
    }

    void init()
    {
        testsupport::resetProgramState();
        // Procedure records are cleared so that Procedures::requested in a test lists only what
        // that test's own triggers asked for.
        core::Procedures::reset();
        ZV_FRESH_DATABASE();
        m_mdi = testsupport::openMainWindow(testsupport::Menu::Unlocked);
    }

    void cleanup() { testsupport::closeMainWindow(); }

    // Every command of the menu with its permission names and refusal wording.
    void commandTable_data()
    {
        // Each row names a menu item, the permission names its command entry must list and the
        // letter of its refusal wording. An empty list and an empty refusal mean the entry has
        // neither, as for Exit, About and mnuUpdateDB.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("refusal");
        // Four commands (LeaseEntry, mnuTourDrop, TourListing and mnuTourContactInfo) share this
        // pair and accept either right; tourViewOpensTheTourCommands runs all four with Tour View
        // alone.
        const QStringList tour{"Tour Entry/Edit", "Tour View"};
        QTest::addRow("CompanyInfo") << "CompanyInfo" << QStringList{"Company Info"} << "R";
        QTest::addRow("ScheduleNavigator") << "ScheduleNavigator" << QStringList{"Schedule Navigator"} << "R";
        QTest::addRow("LeaseEntry") << "LeaseEntry" << tour << "R";
        QTest::addRow("ContactNavigator") << "ContactNavigator" << QStringList{"Contact Navigator"} << "R";
        QTest::addRow("RouteNavigator") << "RouteNavigator" << QStringList{"Route Navigator"} << "R";
        QTest::addRow("RouteEntry") << "RouteEntry" << QStringList{"Route Entry/Edit"} << "R";
        QTest::addRow("DriverNav") << "DriverNav" << QStringList{"Schedule Navigator"} << "R";
        QTest::addRow("mnuTourDrop") << "mnuTourDrop" << tour << "R";
        QTest::addRow("ServologNavigator") << "ServologNavigator" << QStringList{"Servolog Navigator"} << "R";
        QTest::addRow("TicketEntry") << "TicketEntry" << QStringList{"Servolog Ticket Entry"} << "R";
        QTest::addRow("ServologPM") << "ServologPM" << QStringList{"Servolog PM"} << "S";
        QTest::addRow("TaskNavigator") << "TaskNavigator" << QStringList{"Task List"} << "R";
        QTest::addRow("TaskEntry") << "TaskEntry" << QStringList{"Task Entry"} << "R";
        QTest::addRow("ExpenseNavigator")
            << "ExpenseNavigator" << QStringList{"Bus Expense Navigator"} << "R";
        QTest::addRow("ExpenseEntry") << "ExpenseEntry" << QStringList{"Bus Expense Entry/Edit"} << "R";
        QTest::addRow("ReceivePayments") << "ReceivePayments" << QStringList{"Receive Payments"} << "R";
        QTest::addRow("QBSync") << "QBSync" << QStringList{"QB Sync"} << "R";
        QTest::addRow("BusEntry") << "BusEntry" << QStringList{"Bus/Trailer Entry/Edit", "Bus/Trailer View"}
                                  << "R";
        QTest::addRow("CustomerEntry")
            << "CustomerEntry" << QStringList{"Customer Entry/Edit", "Customer View"} << "R";
        QTest::addRow("DocumentCategoryEntry")
            << "DocumentCategoryEntry" << QStringList{"Document Category Entry/Edit"} << "R";
        QTest::addRow("DriverEntry") << "DriverEntry" << QStringList{"Driver Entry/Edit", "Driver View"}
                                     << "R";
        QTest::addRow("ExpenseCategoryEntry")
            << "ExpenseCategoryEntry" << QStringList{"Expense Category Entry/Edit", "Expense Category View"}
            << "R";
        QTest::addRow("ServologFieldEntry")
            << "ServologFieldEntry" << QStringList{"Servolog Field Entry/Edit"} << "P";
        QTest::addRow("LeaseTemplateEntry")
            << "LeaseTemplateEntry" << QStringList{"Lease Template Entry/Edit"} << "R";
        QTest::addRow("OwnerEntry") << "OwnerEntry" << QStringList{"Owner Entry/Edit", "Owner View"} << "R";
        QTest::addRow("Security") << "Security" << QStringList{"Security"} << "R";
        QTest::addRow("TaskTypeEntry") << "TaskTypeEntry" << QStringList{"Task Type Entry"} << "R";
        QTest::addRow("DriverListing") << "DriverListing" << QStringList{"Driver Listing Report"} << "R";
        QTest::addRow("TourListing") << "TourListing" << tour << "R";
        QTest::addRow("mnuTourContactInfo") << "mnuTourContactInfo" << tour << "R";
        QTest::addRow("OwnerIncomeExpense")
            << "OwnerIncomeExpense" << QStringList{"Owner Income/Expense Report"} << "R";
        QTest::addRow("UtilizationReport")
            << "UtilizationReport" << QStringList{"Bus/Trailer Utilization Report"} << "R";
        QTest::addRow("DriverPayReportMenu")
            << "DriverPayReportMenu" << QStringList{"Driver Pay Report"} << "R";
        QTest::addRow("Invoice") << "Invoice" << QStringList{"Invoice Report"} << "R";
        QTest::addRow("OpenInvoices") << "OpenInvoices" << QStringList{"Open Invoices Report"} << "R";
        QTest::addRow("CustomerStatements")
            << "CustomerStatements" << QStringList{"Customer Statements Report"} << "P";
        QTest::addRow("IncomeReport") << "IncomeReport" << QStringList{"Income Report"} << "P";
        QTest::addRow("SalesByCustomer")
            << "SalesByCustomer" << QStringList{"Sales By Customer Report"} << "R";
        QTest::addRow("SalesByDriver") << "SalesByDriver" << QStringList{"Sales By Driver Report"} << "R";
        QTest::addRow("mnuSalesByItemReport")
            << "mnuSalesByItemReport" << QStringList{"Income Report"} << "P";
        QTest::addRow("Exit") << "Exit" << QStringList{} << "";
        QTest::addRow("About") << "About" << QStringList{} << "";
        QTest::addRow("mnuUpdateDB") << "mnuUpdateDB" << QStringList{} << "";
    }
    void commandTable()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, permissions);
        QFETCH(QString, refusal);
        // The item must exist in the menu before its command entry is looked up, so a row for an
        // item missing from the menu fails with that item's name.
        QVERIFY2(m_mdi->item(item), qPrintable("no menu item " + item));
        const auto& commands = core::menuCommands();
        const auto it =
            std::find_if(commands.begin(), commands.end(), [&](const auto& c) { return c.item == item; });
        QVERIFY(it != commands.end());
        QCOMPARE(it->permissions, permissions);
        // The table column is a string but the command stores one char. An empty string becomes
        // char(0) before comparing, and "R" compares as the letter R.
        QCOMPARE(refusal.isEmpty() ? char(0) : refusal.at(0).toLatin1(), it->refusal);
        // Each listed name must occur exactly once in the Permission table of the fresh database,
        // so a misspelled name (count 0) or a duplicated one (count 2) fails and names the
        // permission.
        for (const QString& p : permissions)
            QVERIFY2(db::scalar("SELECT COUNT(*) FROM Permission WHERE Name = ?", {p}).toInt() == 1,
                     qPrintable(p));
    }

    void everyMenuLeafHasACommand()
    {
        int leaves = 0;
        // Items that own a submenu are skipped. Every other item is a leaf and must match an entry
        // in either the menu command list or the popup command list.
        for (const QString& name : m_mdi->itemNames()) {
            if (m_mdi->menu(name))
                continue;
            ++leaves;
            const auto& c = core::menuCommands();
            const auto& p = core::popupCommands();
            const bool found =
                std::any_of(c.begin(), c.end(), [&](const auto& x) { return x.item == name; }) ||
                std::any_of(p.begin(), p.end(), [&](const auto& x) { return x.item == name; });
            QVERIFY2(found, qPrintable(name));
        }
        // Equal counts also catch table entries whose item is not a leaf of the menu, which the
        // per-leaf lookup above cannot see.
        QCOMPARE(leaves, int(core::menuCommands().size() + core::popupCommands().size()));
    }

    // One row for each refusal letter used in commandTable_data: R gives the record wording, P the
    // report wording and S the screen wording.
    void refusalsUseTheirWording_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addRow("Security") << "Security"
                                  << "You do not have permission to view this record.";
        QTest::addRow("Customer Statements") << "CustomerStatements"
                                             << "You do not have permission to view this report.";
        QTest::addRow("Servolog PM") << "ServologPM"
                                     << "You do not have permission to view this screen.";
    }
    void refusalsUseTheirWording()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        // The user holds only Tour View, which none of the three commands in the data accept, so
        // each trigger is refused.
        testsupport::loginAs("User", {"Tour View"});
        testsupport::MessageScript msgs;
        msgs.expect(text, "Invalid Permission");
        m_mdi->item(item)->trigger();
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::Exclamation);
        // A refused command must not request any screen.
        QVERIFY(core::Screens::requested().isEmpty());
    }

    void tourViewOpensTheTourCommands()
    {
        // Tour View alone is enough for all four tour commands.
        testsupport::loginAs("User", {"Tour View"});
        testsupport::MessageScript msgs;
        for (const char* item : {"LeaseEntry", "mnuTourDrop", "TourListing", "mnuTourContactInfo"})
            m_mdi->item(item)->trigger();
        // Three of the commands open screens, in trigger order. mnuTourContactInfo asks for the
        // ShowTourContactReport procedure instead of a screen.
        QCOMPARE(core::Screens::requested(),
                 (QStringList{"frmRentalEntry", "frmEmailManager", "frmTourReport"}));
        QCOMPARE(core::Procedures::requested(), QStringList{"ShowTourContactReport"});
    }

    // The user type must be exactly Admin. With type admin the Security command is refused with
    // the record wording. After gUserType is set to Admin, the same item opens frmUserEntry, so
    // exactly one screen request is recorded.
    void adminTypeIsExact()
    {
        testsupport::loginAs("admin");
        testsupport::MessageScript msgs;
        msgs.expect("You do not have permission to view this record.", "Invalid Permission");
        m_mdi->item("Security")->trigger();
        gUserType = "Admin";
        m_mdi->item("Security")->trigger();
        QCOMPARE(core::Screens::requested(), QStringList{"frmUserEntry"});
    }

    // Triggering LeaseEntry again while frmRentalEntry is open keeps the same instance with a load
    // count of 1. The Company Info window opened in between also stays the active subwindow, so
    // the existing screen is not brought to the front.
    void openScreenIsNeitherReloadedNorRaised()
    {
        testsupport::loginAs("Admin");
        m_mdi->item("LeaseEntry")->trigger();
        auto* tour = core::Screens::find<Dummy>("frmRentalEntry");
        QVERIFY(tour);
        m_mdi->item("CompanyInfo")->trigger();
        QMdiSubWindow* front = m_mdi->mdiArea()->activeSubWindow();
        m_mdi->item("LeaseEntry")->trigger();
        QCOMPARE(core::Screens::find<Dummy>("frmRentalEntry"), tour);
        QCOMPARE(tour->loads, 1);
        QCOMPARE(m_mdi->mdiArea()->activeSubWindow(), front);
    }

    void updateDbCreatesTheCoDriverTable()
    {
        testsupport::loginAs("User");
        // The schema scripts make the table; a database from before them has none.
        QVERIFY(db::gConn().tableExists("CoDriverData"));
        // Dropping the table gives the database the state that mnuUpdateDB is meant to repair.
        db::execute("DROP TABLE CoDriverData");
        testsupport::MessageScript msgs;
        m_mdi->item("mnuUpdateDB")->trigger();
        QVERIFY(db::gConn().tableExists("CoDriverData"));
        // All eleven listed columns must exist after the update.
        for (const char* col : {"ID", "DriverID", "CoDriverID", "TourID", "StartDate", "EndDate", "Notes",
                                "EnteredBy", "EnteredDate", "EditedBy", "EditedDate"})
            QVERIFY2(db::gConn().columnExists("CoDriverData", col), col);
        // Only DriverID, TourID and StartDate are given, so a positive id shows that the other
        // columns can be left out of an insert.
        const qint64 id =
            db::insert("CoDriverData", {{"DriverID", 1}, {"TourID", 7}, {"StartDate", QDate(2025, 1, 2)}});
        QVERIFY(id > 0);
        // A second run is refused by the database; the user sees its error.
        msgs.expect(QString(), "Zelvanto");
        m_mdi->item("mnuUpdateDB")->trigger();
        // The failed second run shows exactly one message, with the critical icon and text
        // starting with Error.
        QCOMPARE(msgs.shown().size(), 1);
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::Critical);
        QVERIFY(msgs.shown().at(0).text.startsWith("Error"));
    }

    // Each row gives the popup item, the navigator and grid it reads from, the screen it opens and
    // the calls expected on that screen. With cells c0 to c7, OpenTour passing c2 shows it reads
    // column 2, while NewAction and OpenTicket passing c0 read column 0.
    void popupCommandsHandTheKeyOn_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("navigator");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("calls");
        QTest::addRow("Open Tour") << "OpenTour"
                                   << "frmCustomerNavigator"
                                   << "vsfgContacts"
                                   << "frmRentalEntry" << QStringList{"FillForm:c2"};
        QTest::addRow("Open Tour Contacts") << "OpenTourContacts"
                                            << "frmCustomerNavigator"
                                            << "vsfgContacts"
                                            << "frmRentalEntry" << QStringList{"FillForm:c2", "LoadContacts"};
        QTest::addRow("New Action") << "NewAction"
                                    << "frmServologNavigator"
                                    << "vsfgTickets"
                                    << "frmServologActionEntry" << QStringList{"SetTicketID:c0"};
        QTest::addRow("Open Ticket") << "OpenTicket"
                                     << "frmServologNavigator"
                                     << "vsfgTickets"
                                     << "frmServologTicketEntry" << QStringList{"LoadTicket:c0"};
    }
    void popupCommandsHandTheKeyOn()
    {
        QFETCH(QString, item);
        QFETCH(QString, navigator);
        QFETCH(QString, grid);
        QFETCH(QString, target);
        QFETCH(QStringList, calls);
        testsupport::loginAs("Admin");
        // Each cell holds the name of its own column, so the recorded argument shows which column
        // the command read.
        navigatorWithGrid(navigator, grid, {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7"});
        m_mdi->item(item)->trigger();
        // The target is found as a Dummy only if the command loaded the screen registered under
        // that name.
        auto* t = core::Screens::find<Dummy>(target);
        QVERIFY(t);
        QCOMPARE(t->calls, calls);
    }

    // With every cell of the current row empty, each command must report that the selection has no
    // record of its kind, naming Tour, Customer, Bus or Driver.
    void popupEmptyKeyIsReported_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("navigator");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("text");
        QTest::addRow("Open Tour") << "OpenTour"
                                   << "frmCustomerNavigator"
                                   << "vsfgContacts"
                                   << "No Tour for this selection.";
        QTest::addRow("Open Customer") << "OpenCustomer"
                                       << "frmCustomerNavigator"
                                       << "vsfgContacts"
                                       << "No Customer for this selection.";
        QTest::addRow("Open Bus") << "OpenBus"
                                  << "frmServologNavigator"
                                  << "vsfgTickets"
                                  << "No Bus for this selection.";
        QTest::addRow("Open Driver") << "OpenDriver"
                                     << "frmServologNavigator"
                                     << "vsfgTickets"
                                     << "No Driver for this selection.";
    }
    void popupEmptyKeyIsReported()
    {
        QFETCH(QString, item);
        QFETCH(QString, navigator);
        QFETCH(QString, grid);
        QFETCH(QString, text);
        testsupport::loginAs("Admin");
        navigatorWithGrid(navigator, grid, {"", "", "", "", "", "", "", ""});
        testsupport::MessageScript msgs;
        msgs.expect(text, "No Customer");
        m_mdi->item(item)->trigger();
        // The notice has no icon. The only requested screen is the navigator loaded by
        // navigatorWithGrid, so the empty key stops the command before it opens its target.
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::None);
        QCOMPARE(core::Screens::requested(), QStringList{navigator});
    }

    // OpenTicket for a user holding only Customer View is refused with the record wording,
    // although columns 0, 4 and 6 of the row hold non-empty keys. The expected message is the only
    // check made here.
    void popupRefusalUsesRecordWording()
    {
        testsupport::loginAs("User", {"Customer View"});
        navigatorWithGrid("frmServologNavigator", "vsfgTickets", {"1", "", "", "", "2", "", "3", ""});
        testsupport::MessageScript msgs;
        msgs.expect("You do not have permission to view this record.", "Invalid Permission");
        m_mdi->item("OpenTicket")->trigger();
    }

    void aboutBox()
    {
        testsupport::loginAs("User");
        // About loads frmAbout as a core::FrmAbout, whose window title, labels and button text are
        // compared verbatim.
        m_mdi->item("About")->trigger();
        auto* about = core::Screens::find<core::FrmAbout>("frmAbout");
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QString("About Screen"));
        QCOMPARE(about->lblVersion->text(), QString("Version 15.08 8/25/25"));
        QCOMPARE(about->lblTitle->text(), QString("Zelvanto"));
        QCOMPARE(about->cmdSysInfo->text(), QString("&System Info..."));
        {
            testsupport::MessageScript msgs;
            msgs.expect("System Information Is Unavailable At This Time", "Zelvanto");
            about->cmdSysInfo->click();
        }
        // The QPointer becomes null once the box is deleted. QTRY_VERIFY keeps polling, so a
        // deletion that happens after the key event returns is still seen.
        QPointer<core::FrmAbout> guard = about;
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(guard.isNull());
    }

    void aboutBoxKeys_data()
    {
        // Escape closes the box whichever button has focus, and Enter on OK closes it. Enter on
        // System Info presses that button instead, so its message appears and the box stays open.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("closes");
        QTest::addRow("Esc") << int(Qt::Key_Escape) << "cmdOK" << true;
        QTest::addRow("Enter") << int(Qt::Key_Return) << "cmdOK" << true;
        QTest::addRow("Esc on System Info") << int(Qt::Key_Escape) << "cmdSysInfo" << true;
        QTest::addRow("Enter on System Info presses it") << int(Qt::Key_Return) << "cmdSysInfo" << false;
    }
    void aboutBoxKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(bool, closes);
        testsupport::loginAs("User");
        m_mdi->item("About")->trigger();
        QPointer<core::FrmAbout> about = core::Screens::find<core::FrmAbout>("frmAbout");
        QVERIFY(about);
        auto* button = about->findChild<QPushButton*>(focus);
        QVERIFY(button);
        testsupport::MessageScript msgs;
        // The message is expected only in the row where the box stays open.
        if (!closes)
            msgs.expect("System Information Is Unavailable At This Time", "Zelvanto");
        button->setFocus();
        QTest::keyClick(button, Qt::Key(key));
        if (closes) {
            QTRY_VERIFY(about.isNull());
        } else {
            QVERIFY(about);
            QCOMPARE(msgs.shown().size(), 1);
        }
        // Screens::reset runs after every row, including the row that leaves the About box open.
        core::Screens::reset();
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestMenuCommands)
#include "tst_menucommands.moc"
