/*
 * Tests the report dialogs, each loaded by form name as an FrmReportDialog. The tests cover each
 * dialog's caption, lists, date defaults and labels; the order of checks on Ok; the arguments
 * handed to the named report procedure; and closing. initTestCase replaces every report procedure
 * named by reportDialogSpecs with a no-op, so a press of Ok records its call in core::Procedures
 * without running a report, and lastCall reads the most recent one. init resets the program state
 * and the recorded calls, opens the main window, logs in as Admin and seeds the owners, buses,
 * driver and customer that the expected lists name. Ids from the seeding are kept in members so
 * tests can compare arguments against them.
 */
#include "core/Errors.h"
#include "core/Globals.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "reports/FrmReportDialog.h"
#include "reports/PeriodReports.h"
#include "reports/ReportScreens.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

using reports::FrmReportDialog;
using testsupport::control;

namespace {

QStringList items(const platform::PickList* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Loads the dialog by its form name. The caller checks the result where it matters.
FrmReportDialog* open(const QString& form)
{
    return core::Screens::load<FrmReportDialog>(form);
}

void press(FrmReportDialog* d, const char* button)
{
    control<QPushButton>(d, button)->click();
}

platform::PickList* list(FrmReportDialog* d, const QString& name)
{
    return control<platform::PickList>(d, name);
}

// The last report called by a dialog, with its arguments.
QPair<QString, QVariantList> lastCall()
{
    const auto calls = core::Procedures::calls();
    return calls.isEmpty() ? QPair<QString, QVariantList>{} : calls.last();
}

} // namespace

// The eleven report dialogs: lists and defaults, the checks of Ok in their
// order, the arguments handed to the report procedures, and closing.
class TestReportDialogs : public QObject {
    Q_OBJECT

    qint64 olive = 0, bert = 0, coach = 0, trailer = 0;

private Q_SLOTS:
    void initTestCase()
    {
        reports::registerScreens();
        // The reports themselves are tested elsewhere: here they only record their calls.
        for (const reports::ReportDialogSpec& s : reports::reportDialogSpecs())
            for (const QString& p : {s.procedure, s.procedureWhenChecked})
                if (!p.isEmpty())
                    core::Procedures::registerProcedure(p, [](const QVariantList&) {});
    }

    void init()
    {
        testsupport::resetProgramState();
        // Clears the calls recorded by the previous test, so lastCall and calls().isEmpty() see
        // only this test's calls.
        core::Procedures::reset();
        ZV_FRESH_DATABASE();
        testsupport::openMainWindow(testsupport::Menu::Unlocked);
        testsupport::loginAs("Admin");
        olive = db::insert("Owner", {{"Name", "Olive Owner"}});
        // Bert is inactive and Aardvark is an inactive trailer. The expected lists show that these
        // dialogs still list inactive entries.
        bert = db::insert("Owner", {{"Name", "Bert Owner"}, {"Inactive", 1}});
        coach = db::insert("Bus", {{"Name", "Coach A"}, {"Type", "Bus"}, {"OwnerID", olive}});
        trailer = db::insert(
            "Bus", {{"Name", "Aardvark"}, {"Type", "Trailer"}, {"OwnerID", olive}, {"Inactive", 1}});
        // Ann is inactive, yet the driver lists below still show her.
        db::insert("Driver", {{"Name", "Ann"}, {"Inactive", 1}});
        db::insert("Customer", {{"Name", "Acme"}});
    }

    void cleanup() { testsupport::closeMainWindow(); }

    void eachDialogOpensWithItsCaptionListsAndDefaults_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("labels");
        // The catch-alls come first, then the buses sorted by name, so "Aardvark" precedes "Coach
        // A".
        QTest::addRow("utilization")
            << "frmBusTrailerUtilizationReport"
            << "Bus/Trailer Utilization Report"
            << "cmbBus"
            << QStringList{reports::kAllBusesAndTrailers, reports::kAllBuses, reports::kAllTrailers,
                           reports::kAllSubLeaseBuses,    "Aardvark",         "Coach A"}
            << reports::kAllBusesAndTrailers << QStringList{"Bus/Trailer", "Start Date", "End Date"};
        // The invoice list is empty because init seeds no invoice.
        QTest::addRow("invoice") << "frmInvoiceReport"
                                 << "Invoice Report"
                                 << "cmbInvoice" << QStringList{} << "" << QStringList{"Invoice Number:"};
        QTest::addRow("statements") << "frmCustomerStatementReport"
                                    << "Customer Statements"
                                    << "cmbCustomer" << QStringList{reports::kAllCustomers, "Acme"}
                                    << reports::kAllCustomers
                                    << QStringList{"Customer", "Begin Date", "End Date"};
        QTest::addRow("open invoices") << "frmOpenInvoicesReport"
                                       << "Open Invoices Report"
                                       << "" << QStringList{} << "" << QStringList{"As Of:"};
        QTest::addRow("income") << "frmIncomeReport"
                                << "Income Report"
                                << "" << QStringList{} << "" << QStringList{"Begin Date", "End Date"};
        QTest::addRow("owner") << "frmOwnerIncomeExpenseReport"
                               << "Bus/Trailer Utilization Report"
                               << "cmbOwner" << QStringList{reports::kAllOwners, "Bert Owner", "Olive Owner"}
                               << reports::kAllOwners
                               << QStringList{"Owner", "Bus/Trailer", "Start Date", "End Date"};
        // An empty chosen value means no entry is chosen at open, and the dialog has no catch-all
        // entry.
        QTest::addRow("sales by customer") << "frmSalesByCustomerReport"
                                           << "Sales By Customer Report"
                                           << "cmbCustomer" << QStringList{"Acme"} << ""
                                           << QStringList{"Customer", "Start Date", "End Date"};
        QTest::addRow("sales by driver") << "frmSalesByDriverReport"
                                         << "Sales By Driver Report"
                                         << "cmbDriver" << QStringList{"Ann"} << "" << QStringList{"Driver"};
        // The status list is alphabetical and nothing is chosen.
        QTest::addRow("tour report") << "frmTourReport"
                                     << "Tour Report"
                                     << "cmbStatus" << QStringList{"Contract - Committed",
                                                                   "Contract - Dispatched",
                                                                   "Contract - Signed",
                                                                   "Contract - Verbal",
                                                                   "Lead",
                                                                   "Other",
                                                                   "Quote - Active",
                                                                   "Quote - Closed"}
                                     << "" << QStringList{"Status", "Begin Date"};
        QTest::addRow("driver pay") << "frmDriverPayReport"
                                    << "Driver Pay Report"
                                    << "cmbDriver" << QStringList{reports::kAllDrivers, "Ann"}
                                    << reports::kAllDrivers << QStringList{"Driver"};
        QTest::addRow("sales by item") << "frmIncomeReport2"
                                       << "Income Report"
                                       << "" << QStringList{} << "" << QStringList{"Begin Date", "End Date"};
    }

    void eachDialogOpensWithItsCaptionListsAndDefaults()
    {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QString, listName);
        QFETCH(QStringList, entries);
        QFETCH(QString, chosen);
        QFETCH(QStringList, labels);
        FrmReportDialog* d = open(form);
        QVERIFY(d);
        QCOMPARE(d->caption(), caption);
        // Only a dialog with a start date caption has its picker.
        if (auto* start = d->findChild<QDateEdit*>("dtStart"))
            QCOMPARE(start->date(), QDate::currentDate());
        // Every dialog but the invoice report has a start date picker.
        QCOMPARE(d->findChild<QDateEdit*>("dtStart") != nullptr, form != "frmInvoiceReport");
        if (auto* end = d->findChild<QDateEdit*>("dtEnd"))
            QCOMPARE(end->date(), QDate::currentDate());
        if (!listName.isEmpty()) {
            QCOMPARE(items(list(d, listName)), entries);
            // text() is the chosen entry's text, or empty when none is chosen.
            QCOMPARE(list(d, listName)->text(), chosen);
        }
        QStringList shown;
        // Captions may appear in any order among the labels, so each is only checked for presence.
        for (const QLabel* l : d->findChildren<QLabel*>())
            shown << l->text();
        for (const QString& l : labels)
            QVERIFY2(shown.contains(l), qPrintable(l));
        QCOMPARE(control<QPushButton>(d, "btnOK")->text(), QString("Ok"));
        QCOMPARE(control<QPushButton>(d, "btnCancel")->text(), QString("Cancel"));
    }

    void ownerDialogBusListFollowsTheOwner()
    {
        FrmReportDialog* d = open("frmOwnerIncomeExpenseReport");
        platform::PickList* owner = list(d, "cmbOwner");
        platform::PickList* bus = list(d, "cmbBus");
        // With the owner catch-all chosen, the bus list holds only its own catch-all and is
        // disabled.
        QCOMPARE(items(bus), QStringList{reports::kAllBusesAndTrailers});
        QCOMPARE(bus->text(), reports::kAllBusesAndTrailers);
        QVERIFY(!bus->isEnabled());
        // An owner's buses, the inactive one too, after the catch-all.
        owner->setListIndex(2);
        QCOMPARE(items(bus), (QStringList{reports::kAllBusesAndTrailers, "Aardvark", "Coach A"}));
        // The hidden id list mirrors the bus list by position, with the catch-all text standing in
        // for an id at position 0.
        QCOMPARE(items(list(d, "cmbBusID")), (QStringList{reports::kAllBusesAndTrailers,
                                                          QString::number(trailer), QString::number(coach)}));
        QCOMPARE(bus->text(), reports::kAllBusesAndTrailers);
        QVERIFY(bus->isEnabled());
        // Bert owns no bus, so only the catch-all remains, and the list stays enabled because an
        // owner is chosen.
        owner->setListIndex(1); // no buses
        QCOMPARE(items(bus), QStringList{reports::kAllBusesAndTrailers});
        QVERIFY(bus->isEnabled());
        owner->setListIndex(0);
        QCOMPARE(items(bus), QStringList{reports::kAllBusesAndTrailers});
        QVERIFY(!bus->isEnabled());
        // Typing chooses an owner as a click does.
        owner->setFocus();
        // "O" picks "Olive Owner" and refills the bus list as a click would: the catch-all plus
        // her two buses.
        QTest::keyClick(owner, Qt::Key_O);
        QCOMPARE(owner->text(), QString("Olive Owner"));
        QCOMPARE(bus->count(), 3);
        QVERIFY(bus->isEnabled());
    }

    void okPassesIdsNeverNames_data()
    {
        QTest::addColumn<int>("ownerIndex");
        QTest::addColumn<int>("busIndex");
        // Marker values stand in for ids that are known only after init runs.
        QTest::addColumn<QString>("ownerArg"); // "olive" for its id
        QTest::addColumn<QString>("busArg");   // "coach" for its id
        // Bus index 2 is "Coach A", after the catch-all and "Aardvark".
        QTest::addRow("a bus of an owner") << 2 << 2 << "olive"
                                           << "coach";
        QTest::addRow("every bus of an owner") << 2 << 0 << "olive" << reports::kAllBusesAndTrailers;
        // A chosen catch-all is passed as its own text.
        QTest::addRow("both catch-alls") << 0 << 0 << reports::kAllOwners << reports::kAllBusesAndTrailers;
    }

    void okPassesIdsNeverNames()
    {
        QFETCH(int, ownerIndex);
        QFETCH(int, busIndex);
        QFETCH(QString, ownerArg);
        QFETCH(QString, busArg);
        FrmReportDialog* d = open("frmOwnerIncomeExpenseReport");
        list(d, "cmbOwner")->setListIndex(ownerIndex);
        list(d, "cmbBus")->setListIndex(busIndex);
        control<QDateEdit>(d, "dtStart")->setDate(QDate(2026, 5, 1));
        control<QDateEdit>(d, "dtEnd")->setDate(QDate(2026, 4, 1)); // not compared
        press(d, "btnOK");
        const QString owner = ownerArg == "olive" ? QString::number(olive) : ownerArg;
        const QString bus = busArg == "coach" ? QString::number(coach) : busArg;
        QCOMPARE(lastCall().first, QString("ShowOwnerIncomeExpenseReport"));
        // The arguments are owner id, bus id, start, end and a final true.
        QCOMPARE(lastCall().second, (QVariantList{owner, bus, QDate(2026, 5, 1), QDate(2026, 4, 1), true}));
        // A successful Ok closes the dialog.
        QVERIFY(!core::Screens::find("frmOwnerIncomeExpenseReport"));
    }

    void utilizationChoosesItsReportByTheCheckBox()
    {
        for (const bool summary : {false, true}) {
            FrmReportDialog* d = open("frmBusTrailerUtilizationReport");
            // Index 2 is the all-trailers catch-all, which is passed as its text.
            list(d, "cmbBus")->setListIndex(2);
            control<QCheckBox>(d, "chkSummary")->setChecked(summary);
            press(d, "btnOK");
            QCOMPARE(lastCall().first,
                     summary ? QString("ShowUtilizationSummaryReport") : QString("ShowUtilizationReport"));
            QCOMPARE(lastCall().second,
                     (QVariantList{reports::kAllTrailers, QDate::currentDate(), QDate::currentDate(), true}));
        }
    }

    void okRightAfterOpeningRunsTheDefaults()
    {
        press(open("frmCustomerStatementReport"), "btnOK");
        // The customer catch-all, today twice, and the zero-balance box unchecked.
        QCOMPARE(lastCall(), (QPair<QString, QVariantList>{"ShowCustomerStatements",
                                                           {reports::kAllCustomers, QDate::currentDate(),
                                                            QDate::currentDate(), false}}));
        press(open("frmDriverPayReport"), "btnOK");
        // The driver pay report receives the driver catch-all twice, ahead of the two dates.
        QCOMPARE(lastCall().second, (QVariantList{reports::kAllDrivers, reports::kAllDrivers,
                                                  QDate::currentDate(), QDate::currentDate()}));
        press(open("frmOpenInvoicesReport"), "btnOK");
        QCOMPARE(lastCall(),
                 (QPair<QString, QVariantList>{"ShowOpenInvoicesReport", {QDate::currentDate()}}));
        press(open("frmIncomeReport2"), "btnOK");
        // The "frmIncomeReport2" dialog runs the sales-by-item report.
        QCOMPARE(lastCall().first, QString("ShowSalesByItemReport"));
    }

    // Typed keys land in the first box as soon as the dialog opens: a typed
    // date and Enter run the report for that date.
    void typingRightAfterOpeningFillsTheFirstBox()
    {
        FrmReportDialog* d = open("frmOpenInvoicesReport");
        // Keys only reach the dialog once its window is active.
        QVERIFY(QTest::qWaitForWindowActive(d->window()));
        auto* asOf = control<QDateEdit>(d, "dtStart");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(asOf));
        // The date box takes month, day and year as digits: 01152027 is 15 January 2027.
        QTest::keyClicks(QApplication::focusWidget(), "01152027");
        // Return acts as Ok.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(lastCall(), (QPair<QString, QVariantList>{"ShowOpenInvoicesReport", {QDate(2027, 1, 15)}}));

        FrmReportDialog* statements = open("frmCustomerStatementReport");
        // In a dialog with a list first, the list gets the focus.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list(statements, "cmbCustomer")));
    }

    // Ok runs the report on the dates the boxes show: an entry that is not a
    // date stops it with a word, the dialog open and the focus back in the box.
    void okTakesOnlyDatesShown_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        // The caption expected in the warning. Empty marks a good date, which runs the report.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addRow("no 31st of February") << "frmIncomeReport"
                                             << "dtStart"
                                             << "02312027"
                                             << "Begin Date" << QVariantList{};
        QTest::addRow("half typed, the caption's colon left out") << "frmOpenInvoicesReport"
                                                                  << "dtStart"
                                                                  << "0228"
                                                                  << "As Of" << QVariantList{};
        // The other box keeps today, so the start is today and the end is the typed date.
        QTest::addRow("a good date") << "frmIncomeReport"
                                     << "dtEnd"
                                     << "02282027"
                                     << "" << QVariantList{QDate::currentDate(), QDate(2027, 2, 28)};
    }
    void okTakesOnlyDatesShown()
    {
        QFETCH(QString, form);
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, field);
        QFETCH(QVariantList, arguments);
        FrmReportDialog* d = open(form);
        testsupport::clickAfterTypingDate(control<QDateEdit>(d, box), keys, control<QPushButton>(d, "btnOK"),
                                          field);
        if (field.isEmpty()) {
            QCOMPARE(lastCall().second, arguments);
            return;
        }
        // A refused date runs no report and leaves the same dialog open.
        QVERIFY(core::Procedures::calls().isEmpty());
        QCOMPARE(core::Screens::find(form), d);
    }

    void namedChoicesPassTheIdAndTheName()
    {
        FrmReportDialog* d = open("frmSalesByCustomerReport");
        // Without a catch-all, index 0 is "Acme".
        list(d, "cmbCustomer")->setListIndex(0);
        press(d, "btnOK");
        const QString acme = db::scalar("SELECT ID FROM Customer WHERE Name = 'Acme'").toString();
        // Sales by customer passes the id as text and the name as well.
        QCOMPARE(lastCall().second, (QVariantList{acme, "Acme", QDate::currentDate(), QDate::currentDate()}));
        const qint64 inv = db::insert("Invoice", {{"InvoiceDate", QDate(2026, 5, 1)}});
        d = open("frmInvoiceReport");
        list(d, "cmbInvoice")->setListIndex(0);
        press(d, "btnOK");
        QCOMPARE(lastCall(),
                 (QPair<QString, QVariantList>{"ShowInvoiceReport", {QString::number(inv), false, true, 1}}));
    }

    void okChecksThePermissionThenTheChoice_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString refused = "You do not have permission to run this report.";
        QTest::addRow("invoice without the right")
            << "frmInvoiceReport" << QStringList{} << refused << "Invalid Permission";
        QTest::addRow("invoice, nothing chosen")
            << "frmInvoiceReport" << QStringList{"Invoice Report"} << "You must select an Invoice."
            << "Invalid Selection";
        QTest::addRow("tour report, edit right")
            << "frmTourReport" << QStringList{"Tour Entry/Edit"} << "You must select a Status."
            << "No Status Selected";
        // The view right is enough to pass the tour report's permission check.
        QTest::addRow("tour report, view only")
            << "frmTourReport" << QStringList{"Tour View"} << "You must select a Status."
            << "No Status Selected";
        QTest::addRow("tour report, no right")
            << "frmTourReport" << QStringList{} << refused << "Invalid Permission";
        QTest::addRow("statements without the right")
            << "frmCustomerStatementReport" << QStringList{} << refused << "Invalid Permission";
        QTest::addRow("income without the right")
            << "frmIncomeReport" << QStringList{} << refused << "Invalid Permission";
        QTest::addRow("sales by item without the right")
            << "frmIncomeReport2" << QStringList{} << refused << "Invalid Permission";
        QTest::addRow("open invoices without the right")
            << "frmOpenInvoicesReport" << QStringList{} << refused << "Invalid Permission";
        // These rows log in with no rights yet get the selection message, so these two dialogs do
        // not refuse on permission before the choice.
        QTest::addRow("sales by customer")
            << "frmSalesByCustomerReport" << QStringList{} << "You must select a Customer."
            << "Invalid Selection";
        QTest::addRow("sales by driver")
            << "frmSalesByDriverReport" << QStringList{} << "You must select a Driver."
            << "Invalid Selection";
    }

    void okChecksThePermissionThenTheChoice()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, rights);
        QFETCH(QString, text);
        QFETCH(QString, title);
        // Replaces the Admin login from init with a clerk holding only the rights in the row.
        testsupport::loginAs("User", rights, "clerk");
        FrmReportDialog* d = open(form);
        // The invoice report has no start date.
        auto* start = d->findChild<QDateEdit*>("dtStart");
        if (start)
            start->setDate(QDate(2020, 1, 2));
        testsupport::MessageScript msgs;
        msgs.expect(text, title);
        press(d, "btnOK");
        QVERIFY(msgs.allMet());
        // A permission refusal carries an exclamation icon. A selection message carries none.
        QCOMPARE(msgs.shown().first().icon, msgs.shown().first().title == "Invalid Permission"
                                                ? platform::MsgIcon::Exclamation
                                                : platform::MsgIcon::None);
        QVERIFY(core::Procedures::calls().isEmpty());
        // The dialog stays open with its choices.
        QCOMPARE(core::Screens::find(form), d);
        if (start)
            QCOMPARE(start->date(), QDate(2020, 1, 2));
    }

    void aClosedDialogReopensWithTodayAndItsDefaults()
    {
        FrmReportDialog* d = open("frmCustomerStatementReport");
        list(d, "cmbCustomer")->setListIndex(1);
        control<QCheckBox>(d, "chkZeroBalance")->setChecked(true);
        control<QDateEdit>(d, "dtStart")->setDate(QDate(2020, 1, 2));
        press(d, "btnOK");
        // The statements report passes the customer's name, not its id, and the ticked
        // zero-balance box as true.
        QCOMPARE(lastCall().second, (QVariantList{"Acme", QDate(2020, 1, 2), QDate::currentDate(), true}));
        QVERIFY(!core::Screens::find("frmCustomerStatementReport"));
        d = open("frmCustomerStatementReport");
        // Reopening builds fresh defaults: the catch-all, an unticked box and today.
        QCOMPARE(list(d, "cmbCustomer")->text(), reports::kAllCustomers);
        QVERIFY(!control<QCheckBox>(d, "chkZeroBalance")->isChecked());
        QCOMPARE(control<QDateEdit>(d, "dtStart")->date(), QDate::currentDate());
        // Cancel closes and runs nothing.
        press(d, "btnCancel");
        QVERIFY(!core::Screens::find("frmCustomerStatementReport"));
        // Cancel runs no report: the only recorded call is the earlier Ok.
        QCOMPARE(core::Procedures::calls().size(), 1);
    }

    void aFailingReportLeavesTheDialogOpen()
    {
        // Makes this report throw a database error so the failure path can be seen.
        core::Procedures::registerProcedure("ShowIncomeReport",
                                            [](const QVariantList&) { throw db::Error("42", "no table"); });
        FrmReportDialog* d = open("frmIncomeReport");
        testsupport::MessageScript msgs;
        msgs.expect(QString());
        press(d, "btnOK");
        // A report that throws leaves the dialog open.
        QCOMPARE(core::Screens::find("frmIncomeReport"), d);
        // Puts the no-op back so the throwing procedure does not stay registered for later tests.
        core::Procedures::registerProcedure("ShowIncomeReport", [](const QVariantList&) {});
    }
};

ZV_TEST_MAIN(TestReportDialogs)
#include "tst_reportdialogs.moc"
