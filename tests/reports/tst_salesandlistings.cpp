/*
 * Checks the sales, income, tour and driver reports against rows written straight into a fresh
 * database. Each test slot seeds tours, tour lines, invoices or drivers through the small helpers
 * below, then calls a report procedure by name through run(). It inspects what the viewer then
 * shows: data rows through column() and the ReportData accessors, the layout name, the text
 * objects set on the layout, and the rendered values through dumpText. init() rebuilds the
 * database and the company globals before every slot, and cleanup() drops the screens, so each
 * slot starts without a shown report.
 */
#include "core/Errors.h"
#include "core/Globals.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "platform/db/Database.h"
#include "platform/report/ReportRenderer.h"
#include "reports/PeriodReports.h"
#include "reports/ReportScreens.h"
#include "reports/Viewer.h"
#include "support/Fixture.h"
#include "support/ShownReport.h"

using platform::report::ReportData;
using platform::report::ReportLayout;
using testsupport::column;
using testsupport::run;
using testsupport::shown;

namespace {

// Describes one tour line for line(): its dates, the travel days before and after (in, out), the
// discounted days, the two drivers, and whether each driver is paid by contract. Both contract
// flags default to 1.
struct Line {
    QDate start, end;
    int in = 0, out = 0, discounted = 0;
    QVariant driver, addDriver;
    int driverContract = 1, addDriverContract = 1;
};

// Adds a tour for the customer with the given name and status and returns its id. A null customer
// gives a tour with no customer, as tourContactListing uses.
qint64 tour(QVariant cust, const QString& name, const QString& status)
{
    return db::insert("Tour",
                      {{"CustomerID", cust}, {"TourName", name}, {"Status", status}, {"Contact1", "Mo"}});
}

// Writes one TourItems row keyed by tour and id. The rates and totals are fixed, so every primary
// driver row totals 3000 and every additional driver row 2500, which the driver pay test compares
// against.
void line(qint64 t, int id, QVariant bus, const Line& l)
{
    db::insertRow("TourItems", {{"TourID", t},
                                {"ID", id},
                                {"BusID", bus},
                                {"StartDate", l.start},
                                {"EndDate", l.end},
                                {"TravelDaysIn", l.in},
                                {"TravelDaysOut", l.out},
                                {"DiscountedDays", l.discounted},
                                {"DriverID", l.driver},
                                {"AddDriverID", l.addDriver},
                                {"DriverRate", 300.0},
                                {"DriverTotal", 3000.0},
                                {"AddDriverRate", 250.0},
                                {"AddDriverTotal", 2500.0},
                                {"DriverContract", l.driverContract},
                                {"AddDriverContract", l.addDriverContract},
                                {"IncludedInContract", 1000.0}});
}

// Formats an id as text so it can be compared with the strings column() returns.
QString n(qint64 v)
{
    return QString::number(v);
}

} // namespace

// Sales, income and the listings: their rows, orders and text objects.
class TestSalesAndListings : public QObject {
    Q_OBJECT

    qint64 acme = 0, coach = 0, ann = 0, bob = 0;

private Q_SLOTS:
    void initTestCase() { reports::registerScreens(); }

    // Runs before each slot. It resets program state and procedures, creates a fresh database, and
    // sets the company globals that the reports copy into their text objects. It then adds one
    // customer, one bus and two drivers whose ids the slots reuse.
    void init()
    {
        testsupport::resetProgramState();
        core::Procedures::reset();
        ZV_FRESH_DATABASE();
        gCompanyName = "Coach Leasing Co";
        gCompanyAddress1 = "100 Depot St";
        gCompanyCity = "Nashville";
        gCompanyState = "TN";
        gCompanyZip = "37201";
        acme = db::insert("Customer", {{"Name", "Acme"}});
        coach = db::insert("Bus", {{"Name", "Coach A"}, {"Type", "Bus"}});
        ann = db::insert("Driver", {{"Name", "Ann"}});
        bob = db::insert("Driver", {{"Name", "Bob"}});
    }

    // Drops the screens, so the next slot's shown() can only see a report that slot ran itself.
    void cleanup() { core::Screens::reset(); }

    void everyReportRunsOnAnEmptyDatabase()
    {
        // Removes the rows init() added, so every report below runs with no drivers, buses or
        // customers; ids such as "1" then point at nothing.
        db::execute("DELETE FROM Driver");
        db::execute("DELETE FROM Bus");
        db::execute("DELETE FROM Customer");
        const QDate d(2026, 5, 1);
        const QList<QPair<QString, QVariantList>> calls{
            {"ShowCustomerStatements", {reports::kAllCustomers, d, d, false}},
            {"ShowSalesByCustomerReport", {"1", "Acme", d, d}},
            {"ShowSalesByDriverReport", {"1", "Ann", d, d}},
            {"ShowSalesByItemReport", {d, d}},
            {"ShowIncomeReport", {d, d}},
            {"ShowTourContactReport", {}},
            {"ShowTourReport", {"Lead", d, d}},
            {"ShowDriverPayReport", {reports::kAllDrivers, reports::kAllDrivers, d, d}},
            {"ShowDriverPayReport", {"1", "Ann", d, d}},
            {"ShowDriverListingReport", {}},
        };
        // Each call must succeed and show an empty data set; the report name in the failure
        // message tells which one failed.
        for (const auto& [name, args] : calls) {
            QVERIFY2(run(name, args), qPrintable(name));
            QCOMPARE(shown()->data().rowCount(), 0);
        }
    }

    // The line carries two travel days on each side, yet the cases show that the sales reports
    // ignore them. The June line with two days in would start on 30 May, but it is expected
    // missing. A line is listed when its own start or end falls in the period, both ends
    // inclusive. So the line ending on 1 May is listed, while the line running 1 to 31 May is not
    // listed for the period 10 to 20 May.
    void salesCountALineByItsOwnStartOrEnd_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("listed");
        const QDate m1(2026, 5, 1), m20(2026, 5, 20), m31(2026, 5, 31);
        QTest::addRow("its end lies in the period") << m1 << m20 << QDate(2026, 5, 15) << m31 << true;
        QTest::addRow("its start lies in the period") << m1 << m20 << m1 << QDate(2026, 5, 5) << true;
        QTest::addRow("it spans the period") << m1 << m31 << QDate(2026, 5, 10) << m20 << false;
        QTest::addRow("it ends on the first day") << QDate(2026, 4, 20) << m1 << m1 << m31 << true;
        QTest::addRow("it starts after the last day")
            << QDate(2026, 6, 1) << QDate(2026, 6, 5) << m1 << m31 << false;
    }

    void salesCountALineByItsOwnStartOrEnd()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, listed);
        const qint64 t = tour(acme, "Spring", "Contract - Signed");
        // Two travel days in and out, no discount, Ann as primary driver and no additional driver.
        line(t, 1, coach, {start, end, 2, 2, 0, ann, QVariant()});
        QVERIFY(run("ShowSalesByCustomerReport", {n(acme), "Acme", from, to}));
        QCOMPARE(shown()->data().rowCount(), listed ? 1 : 0);
        // The same date filter holds for the driver report, which finds Ann as primary driver.
        QVERIFY(run("ShowSalesByDriverReport", {n(ann), "Ann", from, to}));
        QCOMPARE(shown()->data().rowCount(), listed ? 1 : 0);
    }

    void salesLeaveOutOtherStatuses()
    {
        // Eight tours, one per status, each with one May line; only Verbal, Committed and Signed
        // contracts are expected in both sales reports.
        const QStringList statuses{"Contract - Verbal",
                                   "Contract - Committed",
                                   "Contract - Signed",
                                   "Contract - Dispatched",
                                   "Quote - Active",
                                   "Quote - Closed",
                                   "Lead",
                                   "Other"};
        for (const QString& s : statuses)
            line(tour(acme, s, s), 1, coach, {QDate(2026, 5, 2), QDate(2026, 5, 4), 0, 0, 0, ann, bob});
        const QStringList counted{"Contract - Verbal", "Contract - Committed", "Contract - Signed"};
        QVERIFY(run("ShowSalesByCustomerReport", {n(acme), "Acme", QDate(2026, 5, 1), QDate(2026, 5, 31)}));
        QCOMPARE(column(shown()->data(), "TourName"), counted);
        QCOMPARE(shown()->textObjectText("txtReportFor"), QString("Acme"));
        // The period text is written as month/day/year without leading zeros.
        QCOMPARE(shown()->textObjectText("txtPeriod"), QString("5/1/2026 - 5/31/2026"));
        QCOMPARE(shown()->data().text(0, "BusName"), QString("Coach A"));
        QVERIFY(run("ShowSalesByDriverReport", {n(bob), "Bob", QDate(2026, 5, 1), QDate(2026, 5, 31)}));
        QCOMPARE(column(shown()->data(), "TourName"), counted);
    }

    void salesByDriverListsALineOnce()
    {
        // Ann drives both seats on Bolt's line and only the additional seat on Acme's first line.
        // She is absent from Acme's second line, so that line must not appear.
        const qint64 other = db::insert("Customer", {{"Name", "Bolt"}});
        const qint64 t1 = tour(other, "Both", "Contract - Signed");
        line(t1, 1, coach, {QDate(2026, 5, 2), QDate(2026, 5, 4), 0, 0, 0, ann, ann});
        const qint64 t2 = tour(acme, "Second", "Contract - Signed");
        line(t2, 1, coach, {QDate(2026, 5, 2), QDate(2026, 5, 4), 0, 0, 0, bob, ann});
        line(t2, 2, coach, {QDate(2026, 5, 6), QDate(2026, 5, 8), 0, 0, 0, bob, QVariant()});
        QVERIFY(run("ShowSalesByDriverReport", {n(ann), "Ann", QDate(2026, 5, 1), QDate(2026, 5, 31)}));
        const ReportData& d = shown()->data();
        // By customer name: Acme's line (Ann only the additional driver), then Bolt's once.
        QCOMPARE(column(d, "CustomerName"), (QStringList{"Acme", "Bolt"}));
        // Ann's double role on Bolt's line still yields a single row.
        QCOMPARE(column(d, "DriverName"), (QStringList{"Bob", "Ann"}));
        QCOMPARE(column(d, "AddDriverName"), (QStringList{"Ann", "Ann"}));
    }

    // Builds four invoices: one on 31 May with three lines, one of them without an account; one on
    // 10 May with no lines; one in April, outside the period; and one on 1 May with two lines.
    void salesByItemListsEveryLineOfThePeriod()
    {
        const qint64 t = tour(acme, "Spring", "Contract - Signed");
        // Every invoice is on the same tour and customer, with Paid fixed at 5.
        auto inv = [&](const QDate& d, double total) {
            return db::insert("Invoice", {{"TourID", t},
                                          {"CustomerID", acme},
                                          {"InvoiceDate", d},
                                          {"InvoiceTotal", total},
                                          {"Paid", 5.0}});
        };
        auto item = [&](qint64 i, int row, const QVariant& acct, double amount) {
            db::insertRow("InvoiceItems", {{"InvoiceID", i},
                                           {"Row", row},
                                           {"TourID", t},
                                           {"BusID", coach},
                                           {"Description", QStringLiteral("L%1").arg(row)},
                                           {"PriceExt", amount},
                                           {"Acct", acct}});
        };
        const qint64 last = inv(QDate(2026, 5, 31), 600);
        item(last, 1, "Bus", 100);
        item(last, 2, "Fuel", 200);
        item(last, 3, QVariant(), 300);
        const qint64 bare = inv(QDate(2026, 5, 10), 0);
        // 30 April is one day before the period, so neither report uses this invoice.
        const qint64 before = inv(QDate(2026, 4, 30), 99);
        item(before, 1, "Bus", 99);
        const qint64 second = inv(QDate(2026, 5, 1), 350.5);
        item(second, 1, "Bus", 250.5);
        item(second, 2, "Trailer", 100);

        QVERIFY(run("ShowSalesByItemReport", {QDate(2026, 5, 1), QDate(2026, 5, 31)}));
        const ReportData& d = shown()->data();
        // By account (none first), then invoice date.
        QCOMPARE(column(d, "InvoiceID"),
                 (QStringList{n(bare), n(last), n(second), n(last), n(last), n(second)}));
        // The invoice without lines still gives one row with an empty account. Among rows without
        // an account, the 10 May invoice comes before the 31 May one, and within Bus the 1 May
        // invoice comes before the 31 May one.
        QCOMPARE(column(d, "Acct"), (QStringList{"", "", "Bus", "Bus", "Fuel", "Trailer"}));
        // InvoiceTotal is the invoice's own total repeated on each of its lines, not the line
        // amount.
        QCOMPARE(column(d, "InvoiceTotal"), (QStringList{"0", "600", "350.5", "600", "600", "350.5"}));
        QCOMPARE(d.text(0, "CustomerName"), QString("Acme"));
        // This layout expects two spaces before the zip, where the tour contact listing expects
        // one.
        QCOMPARE(shown()->textObjectText("txtCompanyCityStateZip"), QString("Nashville, TN  37201"));
        QCOMPARE(shown()->textObjectsSet().size(), 4);

        QVERIFY(run("ShowIncomeReport", {QDate(2026, 5, 1), QDate(2026, 5, 31)}));
        const ReportData& inc = shown()->data();
        // Per account by name; lines without an account and invoices without lines are left out.
        QCOMPARE(column(inc, "Acct"), (QStringList{"Bus", "Fuel", "Trailer"}));
        // Bus sums 250.5 + 100 from the two May invoices; the April 99 and the 300 without an
        // account are absent.
        QCOMPARE(column(inc, "AcctTotal"), (QStringList{"350.5", "200", "100"}));
        QCOMPARE(shown()->textObjectText("txtPeriod"), QString("5/1/2026 - 5/31/2026"));
        // The report total is 350.5 + 200 + 100 = 650.50, rendered with a dollar sign and two
        // decimals.
        QVERIFY(platform::report::dumpText(*shown()).contains("ReportTotal=$650.50"));
    }

    void tourContactListing()
    {
        // Lists every tour, even one without lines or without a customer, with a tour's dates
        // taken from its lines widened by their travel days.
        const qint64 t = tour(acme, "Spring", "Lead");
        line(t, 1, coach, {QDate(2026, 5, 10), QDate(2026, 5, 20), 2, 3, 0, QVariant(), QVariant()});
        line(t, 2, coach, {QDate(2026, 5, 5), QDate(2026, 5, 8), 1, 0, 0, QVariant(), QVariant()});
        const qint64 bare = tour(acme, "Bare", "Quote - Active");
        const qint64 orphan = tour(QVariant(), "Orphan", "Other");
        QVERIFY(run("ShowTourContactReport"));
        const ReportData& d = shown()->data();
        // No customer first, then by tour name.
        QCOMPARE(column(d, "TourID"), (QStringList{n(orphan), n(bare), n(t)}));
        QCOMPARE(d.date(2, "StartDate"), QDate(2026, 5, 4));
        QCOMPARE(d.date(2, "EndDate"), QDate(2026, 5, 23));
        // The tour without lines has null dates.
        QVERIFY(d.isNull(1, "StartDate"));
        QVERIFY(d.isNull(1, "EndDate"));
        // This report uses the export layout and sets six text objects on it.
        QCOMPARE(shown()->layoutName(), QString("crptTourReportExport"));
        QCOMPARE(shown()->textObjectsSet().size(), 6);
        QCOMPARE(shown()->textObjectText("txtCompanyCityStateZip"), QString("Nashville, TN 37201"));
    }

    void tourListingNeedsTheStatusAndTheWholeSpan_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("travelIn");
        QTest::addColumn<bool>("listed");
        QTest::addRow("inside") << "Contract - Signed" << 0 << true;
        QTest::addRow("first day one before") << "Contract - Signed" << 2 << false;
        QTest::addRow("another status") << "Contract - Verbal" << 0 << false;
        QTest::addRow("another letter case") << "contract - signed" << 0 << false;
    }

    void tourListingNeedsTheStatusAndTheWholeSpan()
    {
        QFETCH(QString, status);
        QFETCH(int, travelIn);
        QFETCH(bool, listed);
        const qint64 t = tour(acme, "Spring", status);
        line(t, 1, coach, {QDate(2026, 5, 2), QDate(2026, 5, 10), travelIn, 0, 0, QVariant(), QVariant()});
        line(t, 2, coach, {QDate(2026, 5, 12), QDate(2026, 5, 20), 0, 1, 0, QVariant(), QVariant()});
        // A tour without lines is expected never to be listed.
        tour(acme, "No lines", status);
        QVERIFY(run("ShowTourReport", {"Contract - Signed", QDate(2026, 5, 1), QDate(2026, 5, 21)}));
        const ReportData& d = shown()->data();
        QCOMPARE(column(d, "TourItemID"), (listed ? QStringList{"1", "2"} : QStringList{}));
        if (listed) {
            // EndDate includes the travel day out: 20 May + 1.
            QCOMPARE(d.date(1, "EndDate"), QDate(2026, 5, 21));
            // MinStartDate and MaxEndDate span both lines of the tour, travel days included.
            QCOMPARE(d.date(0, "MinStartDate"), QDate(2026, 5, 2));
            QCOMPARE(d.date(0, "MaxEndDate"), QDate(2026, 5, 21));
            QCOMPARE(d.number(0, "TotalMileage"), 0.0);
        }
        // The status asked for is shown even when nothing is listed.
        QCOMPARE(shown()->textObjectText("txtTourStatus"), QString("Contract - Signed"));
        QCOMPARE(shown()->textObjectsSet().size(), 7);
    }

    void driverPayFollowsTheContractFlags()
    {
        const qint64 t = tour(acme, "Spring", "Contract - Committed");
        line(t, 1, coach, {QDate(2026, 5, 2), QDate(2026, 5, 10), 1, 2, 1, ann, bob});
        line(t, 2, coach, {QDate(2026, 5, 12), QDate(2026, 5, 20), 0, 0, 0, bob, ann, 0, 1});
        line(t, 3, coach, {QDate(2027, 1, 1), QDate(2027, 1, 5), 0, 0, 0, ann, QVariant()});
        const qint64 dispatched = tour(acme, "Gone", "Contract - Dispatched");
        line(dispatched, 1, coach, {QDate(2026, 5, 2), QDate(2026, 5, 10), 0, 0, 0, ann, bob});

        QVERIFY(run("ShowDriverPayReport",
                    {reports::kAllDrivers, reports::kAllDrivers, QDate(2026, 5, 1), QDate(2026, 5, 31)}));
        const ReportData& d = shown()->data();
        // Every contract-paid line of any date, with the period handed over.
        QCOMPARE(column(d, "DriverName"), (QStringList{"Ann", "Ann", "Ann", "Bob"}));
        QCOMPARE(column(d, "DriverType"),
                 (QStringList{"Primary Driver", "Additional Driver", "Primary Driver", "Additional Driver"}));
        QCOMPARE(column(d, "TourItemsID"), (QStringList{"1", "2", "3", "1"}));
        QCOMPARE(column(d, "DriverTotal"), (QStringList{"3000", "2500", "3000", "2500"}));
        // StartDate is 2 May less one travel day in.
        QCOMPARE(d.date(0, "StartDate"), QDate(2026, 5, 1));
        QCOMPARE(d.date(0, "EndDate"), QDate(2026, 5, 11)); // two days out less one discounted
        // ReportStart and ReportEnd carry the period on every row, so the layout can test each
        // line against it.
        QCOMPARE(d.date(0, "ReportStart"), QDate(2026, 5, 1));
        QCOMPARE(d.date(3, "ReportEnd"), QDate(2026, 5, 31));
        // ReportStart sits in the column right after MiscContract.
        QCOMPARE(d.column("ReportStart"), d.column("MiscContract") + 1);
        QCOMPARE(shown()->textObjectsSet(), QStringList{"txtCompanyName"});
        // The layout keeps the lines that meet the period.
        const QString dump = platform::report::dumpText(*shown());
        QVERIFY(!dump.contains("StartDate=01/01/2027"));
        // 5,500 matches 3,000 + 2,500 for Ann's two May lines, without her 3,000 line of 2027.
        QVERIFY2(dump.contains("DriverTotal=$5,500.00"), qPrintable(dump));

        QVERIFY(run("ShowDriverPayReport", {n(bob), "Bob", QDate(2026, 5, 1), QDate(2026, 5, 31)}));
        QCOMPARE(column(shown()->data(), "DriverType"), QStringList{"Additional Driver"});
    }

    void aMisspeltCatchAllFailsAndTheViewerKeepsItsReport_data()
    {
        // Driver arguments that are neither a record number nor the exact catch-all text.
        QTest::addColumn<QString>("driver");
        QTest::addRow("without the inner blanks") << "***All Drivers***";
        QTest::addRow("letters") << "Ann";
        QTest::addRow("SQL") << "1 OR 1=1";
    }

    void aMisspeltCatchAllFailsAndTheViewerKeepsItsReport()
    {
        QFETCH(QString, driver);
        QVERIFY(run("ShowDriverListingReport"));
        // Keeps the listing that is shown, to check that a failed run leaves it in place.
        const auto before = shown();
        testsupport::MessageScript msgs;
        // Lets one message show during the failing run, so its text can be checked.
        msgs.expect(QString());
        QVERIFY(!run("ShowDriverPayReport", {driver, driver, QDate(2026, 5, 1), QDate(2026, 5, 31)}));
        QVERIFY(msgs.shown().first().text.endsWith("is not a record number."));
        QCOMPARE(shown(), before);
    }

    void driverListingHasEveryDriver()
    {
        // An inactive driver whose name sorts first.
        db::insert("Driver", {{"Name", "Aaron"}, {"Inactive", 1}});
        QVERIFY(run("ShowDriverListingReport"));
        // Inactive drivers are listed too, sorted by name.
        QCOMPARE(column(shown()->data(), "Name"), (QStringList{"Aaron", "Ann", "Bob"}));
        QCOMPARE(shown()->layoutName(), QString("crptDriverListingReport"));
        // The layout renders an inactive driver's status as Inactive.
        QVERIFY(platform::report::dumpText(*shown()).contains("Status=Inactive"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestSalesAndListings)
#include "tst_salesandlistings.moc"
