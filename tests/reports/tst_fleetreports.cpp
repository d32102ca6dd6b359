/*
 * Runs the fleet utilization reports and the owner income and expense report against a fresh
 * database per test, through the registered procedures that the screens call. Helpers insert
 * buses, tours, tour lines, invoices and invoice items with just the columns these reports read.
 * Each test runs a procedure by name with its choices and period, then inspects the shown report:
 * its row data, its subreports, its text objects, or the text dump of its laid-out pages. A
 * previewless run prints to a PDF file instead.
 */
#include "core/Errors.h"
#include "core/Globals.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "platform/db/Database.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"
#include "reports/PeriodReports.h"
#include "reports/ReportScreens.h"
#include "reports/Viewer.h"
#include "support/Fixture.h"
#include "support/PdfText.h"
#include "support/ShownReport.h"

#include <QTemporaryDir>

using platform::report::ReportData;
using platform::report::ReportLayout;
using testsupport::column;
using testsupport::run;
using testsupport::shown;

namespace {

QString n(qint64 v)
{
    // Ids pass to report procedures as decimal text, the same argument slot that takes a catch-all
    // choice.
    return QString::number(v);
}

qint64 bus(const QString& name, const QString& type, qint64 owner, int inactive = 0)
{
    // Buses are active unless inactive is passed as 1. Returns the new row's id.
    return db::insert("Bus", {{"Name", name}, {"Type", type}, {"OwnerID", owner}, {"Inactive", inactive}});
}

qint64 tour(const QString& name, const QString& status, qint64 customer = 0)
{
    return db::insert("Tour", {{"TourName", name}, {"Status", status}, {"CustomerID", customer}});
}

void line(qint64 t, int id, qint64 b, const QDate& start, const QDate& end, int in = 0, int out = 0,
          int discounted = 0, double rate = 300)
{
    // Adds a tour line with the given line ID. By default it is 300 per day with no travel or
    // discounted days.
    db::insertRow("TourItems", {{"TourID", t},
                                {"ID", id},
                                {"BusID", b},
                                {"StartDate", start},
                                {"EndDate", end},
                                {"TravelDaysIn", in},
                                {"TravelDaysOut", out},
                                {"DiscountedDays", discounted},
                                {"BusRate", rate},
                                {"BusRateType", "Per Day"}});
}

qint64 invoice(qint64 t, const QString& type, const QDate& date)
{
    // InvoiceTotal is a fixed 1.0; these tests check the items, not the total.
    return db::insert("Invoice",
                      {{"TourID", t}, {"InvoiceDate", date}, {"Type", type}, {"InvoiceTotal", 1.0}});
}

void item(qint64 inv, int row, qint64 b, double rate, const QDate& start, const QDate& end,
          const QString& acct = "Bus")
{
    // PriceExt is the rate times the inclusive day count: 300 from day 3 to day 7 is 5 days, 1500.
    // The account defaults to "Bus".
    db::insertRow("InvoiceItems", {{"InvoiceID", inv},
                                   {"Row", row},
                                   {"BusID", b},
                                   {"Rate", rate},
                                   {"PriceExt", rate * (start.daysTo(end) + 1)},
                                   {"Description", QStringLiteral("Line %1").arg(row)},
                                   {"StartDate", start},
                                   {"EndDate", end},
                                   {"Acct", acct}});
}

// "day:invoice" for each daily row of one bus.
QStringList dailyOf(const ReportData& d, qint64 b)
{
    QStringList out;
    for (int r = 0; r < d.rowCount(); ++r)
        if (d.integer(r, "BusID") == b)
            out << QStringLiteral("%1:%2").arg(d.date(r, "DateField").day()).arg(d.text(r, "BestInvoiceID"));
    return out;
}

} // namespace

// The utilization reports and the owner income and expense report.
class TestFleetReports : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Owner ids are re-created in init for every test.
    qint64 olive = 0, bert = 0;

private Q_SLOTS:
    // The screens are registered once for the whole class, while cleanup resets core::Screens and
    // the default printer after each test.
    void initTestCase() { reports::registerScreens(); }

    void init()
    {
        // The company globals set here feed the report header text objects, such as
        // txtCompanyName.
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        gCompanyName = "Coach Leasing Co";
        gCompanyAddress1 = "100 Depot St";
        gCompanyCity = "Nashville";
        gCompanyState = "TN";
        gCompanyZip = "37201";
        olive = db::insert("Owner", {{"Name", "Olive"}});
        bert = db::insert("Owner", {{"Name", "Bert"}});
    }

    void cleanup()
    {
        core::Screens::reset();
        platform::report::setDefaultPrinter({});
    }

    void totalDaysCountBothEnds_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("days");
        // TotalDays counts both ends of the period: a full month of 31 days is 31 and a single day
        // is 1. An end before the start gives 0.
        QTest::addRow("March") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 31;
        QTest::addRow("one day") << QDate(2026, 3, 5) << QDate(2026, 3, 5) << 1;
        QTest::addRow("a leap February") << QDate(2028, 2, 1) << QDate(2028, 2, 29) << 29;
        QTest::addRow("reversed") << QDate(2026, 3, 6) << QDate(2026, 3, 5) << 0;
    }

    void totalDaysCountBothEnds()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, days);
        QCOMPARE(reports::utilizationTotalDays(from, to), days);
        bus("Coach", "Bus", olive);
        QVERIFY(run("ShowUtilizationReport", {reports::kAllBusesAndTrailers, from, to, true}));
        const ReportData& d = shown()->data();
        QCOMPARE(d.integer(0, "TotalDays"), qint64(days));
        QCOMPARE(d.value(0, "ReportStart"), QVariant(from));
        QCOMPARE(d.value(0, "ReportEnd"), QVariant(to));
        // TotalDays must be the column right after Notes.
        QCOMPARE(d.column("TotalDays"), d.column("Notes") + 1);
    }

    void eachChoiceSelectsItsBuses_data()
    {
        QTest::addColumn<QString>("choice"); // a catch-all, or a bus name for its id
        QTest::addColumn<QStringList>("names");
        QTest::addRow("all") << reports::kAllBusesAndTrailers
                             << QStringList{"Bus 1", "Idle", "Sub 1", "Trailer 1"};
        QTest::addRow("buses") << reports::kAllBuses << QStringList{"Bus 1", "Idle"};
        QTest::addRow("trailers") << reports::kAllTrailers << QStringList{"Trailer 1"};
        QTest::addRow("sub-lease") << reports::kAllSubLeaseBuses << QStringList{"Sub 1"};
        QTest::addRow("one bus") << "Bus 1" << QStringList{"Bus 1"};
        QTest::addRow("an inactive bus") << "Retired" << QStringList{};
        QTest::addRow("only quotes") << "Quoted" << QStringList{};
    }

    void eachChoiceSelectsItsBuses()
    {
        QFETCH(QString, choice);
        QFETCH(QStringList, names);
        QHash<QString, qint64> ids;
        // Six buses cover every choice. Retired is inactive, Quoted has only quote lines, and Idle
        // has no lines at all.
        for (const auto& [name, type, inactive] :
             std::vector<std::tuple<QString, QString, int>>{{"Bus 1", "Bus", 0},
                                                            {"Trailer 1", "Trailer", 0},
                                                            {"Sub 1", "Sub-Lease Bus", 0},
                                                            {"Retired", "Bus", 1},
                                                            {"Quoted", "Bus", 0},
                                                            {"Idle", "Bus", 0}})
            ids[name] = bus(name, type, olive, inactive);
        const qint64 signed_ = tour("Signed", "Contract - Signed"), quote = tour("Quote", "Quote - Active");
        int id = 0;
        for (const QString& name : QStringList{"Bus 1", "Trailer 1", "Sub 1", "Retired"})
            line(signed_, ++id, ids[name], QDate(2026, 3, 2), QDate(2026, 3, 4));
        line(quote, 1, ids["Quoted"], QDate(2026, 3, 2), QDate(2026, 3, 4));
        line(quote, 2, ids["Bus 1"], QDate(2026, 3, 2), QDate(2026, 3, 4));
        // A bus name in the row stands for its id, and the id is what is passed. A catch-all
        // choice is passed as it is.
        const QString asked = ids.contains(choice) ? n(ids[choice]) : choice;
        QVERIFY(run("ShowUtilizationReport", {asked, QDate(2026, 3, 1), QDate(2026, 3, 31), true}));
        QStringList got = column(shown()->data(), "Name");
        // The detail report repeats a bus on each of its lines, so duplicates are removed before
        // comparing. The expected lists keep Idle but leave out Retired and Quoted.
        got.removeDuplicates();
        QCOMPARE(got, names);
        // A bus's quote lines are left out, and a bus without lines has one row with empty tour columns.
        for (int r = 0; r < shown()->data().rowCount(); ++r) {
            QVERIFY(shown()->data().text(r, "TourStatus") != "Quote - Active");
            if (shown()->data().text(r, "Name") == "Idle")
                QVERIFY(shown()->data().isNull(r, "TourID"));
        }
    }

    void lineDatesCarryTravelAndDiscountedDays()
    {
        const qint64 b = bus("Coach", "Bus", olive);
        const qint64 t = tour("June", "Contract - Signed");
        // The line runs from day 10 to day 20 with 2 travel days in, 1 out and 3 discounted. Its
        // report dates must come out as day 8 to day 18, which is 11 days.
        line(t, 1, b, QDate(2026, 6, 10), QDate(2026, 6, 20), 2, 1, 3);
        line(t, 2, b, QDate(2020, 1, 1), QDate(2020, 1, 5)); // far outside: still handed over
        QVERIFY(run("ShowUtilizationReport", {n(b), QDate(2026, 6, 1), QDate(2026, 6, 30), true}));
        const ReportData& d = shown()->data();
        QCOMPARE(d.rowCount(), 2);
        // The two lines may come back in either order, so the one with ItemID 1 is found first.
        const int r = d.integer(0, "ItemID") == 1 ? 0 : 1;
        QCOMPARE(d.date(r, "StartDate"), QDate(2026, 6, 8));
        QCOMPARE(d.date(r, "EndDate"), QDate(2026, 6, 18));
        // The layout counts the days inside the period: 11 of 30.
        const QString dump = platform::report::dumpText(*shown());
        QVERIFY2(dump.contains("LineDays=11"), qPrintable(dump));
        QVERIFY(dump.contains("LineDays=0"));
        QVERIFY(dump.contains("BusDays=11"));
        // 11 of the period's 30 days is 36.67%, shown as 36.7%.
        QVERIFY(dump.contains("BusUtilization=36.7%"));
        // The detail report sets only the company name text object.
        QCOMPARE(shown()->textObjectsSet(), QStringList{"txtCompanyName"});
    }

    void summaryAndDetailHoldTheSameRows()
    {
        const qint64 a = bus("Alpha", "Bus", olive), z = bus("Zulu", "Bus", bert),
                     m = bus("Mike", "Trailer", olive);
        const qint64 t = tour("T", "Contract - Signed");
        line(t, 1, a, QDate(2026, 3, 1), QDate(2026, 3, 10));
        line(t, 2, z, QDate(2026, 3, 1), QDate(2026, 3, 31));
        line(t, 3, m, QDate(2026, 2, 20), QDate(2026, 3, 5));
        QVERIFY(run("ShowUtilizationReport",
                    {reports::kAllBusesAndTrailers, QDate(2026, 3, 1), QDate(2026, 3, 31), true}));
        const QStringList detail = column(shown()->data(), "Name");
        // The detail report lists buses by name. The summary report groups them by owner name
        // first.
        QCOMPARE(detail, (QStringList{"Alpha", "Mike", "Zulu"}));
        QVERIFY(run("ShowUtilizationSummaryReport",
                    {reports::kAllBusesAndTrailers, QDate(2026, 3, 1), QDate(2026, 3, 31), true}));
        const QStringList summary = column(shown()->data(), "Name");
        QCOMPARE(summary, (QStringList{"Zulu", "Alpha", "Mike"})); // Bert's, then Olive's
        // City, state and zip are joined with a comma and two spaces before the zip.
        QCOMPARE(shown()->textObjectText("txtCompanyCityStateZip"), QString("Nashville, TN  37201"));
        QCOMPARE(shown()->textObjectsSet().size(), 3);
        const QString dump = platform::report::dumpText(*shown());
        // Olive: 10 + 5 days of two buses' 62.
        QVERIFY2(dump.contains("OwnerDays=15"), qPrintable(dump));
        // Mike's line starts in February, so only its 5 March days count. Olive's 10 + 5 = 15 days
        // out of 2 × 31 = 62 is 24.19%, shown as 24.2%. Zulu's 31 of 31 is 100%.
        QVERIFY(dump.contains("OwnerUtilization=24.2%"));
        QVERIFY(dump.contains("BusUtilization=100.0%"));
    }

    void withoutPreviewTheReportIsPrinted()
    {
        bus("Coach", "Bus", olive);
        const QString printer = dir.filePath("utilization.pdf");
        // With preview off, the report goes to the default printer, here a PDF path in the
        // temporary folder, and nothing is shown.
        platform::report::setDefaultPrinter(printer);
        QVERIFY(run("ShowUtilizationSummaryReport",
                    {reports::kAllBuses, QDate(2026, 3, 1), QDate(2026, 3, 31), false}));
        QVERIFY(!shown());
        QVERIFY(testsupport::pdfText(printer).contains("Coach"));
    }

    void aMisspeltCatchAllFails()
    {
        testsupport::MessageScript msgs;
        // One message box is expected. The misspelt catch-all matches no choice, so the run
        // reports failure and shows no report.
        msgs.expect(QString());
        QVERIFY(!run("ShowUtilizationReport",
                     {QString("***All buses***"), QDate(2026, 3, 1), QDate(2026, 3, 31), true}));
        QVERIFY(!shown());
    }

    void ownerReportChoosesItsBuses_data()
    {
        QTest::addColumn<QString>("owner"); // "olive", "bert" or a catch-all
        QTest::addColumn<QString>("bus");   // "alpha" or a catch-all
        QTest::addColumn<QStringList>("names");
        QTest::addRow("both catch-alls")
            << reports::kAllOwners << reports::kAllBusesAndTrailers << QStringList{"Zulu", "Alpha", "Mike"};
        QTest::addRow("an owner's buses")
            << "olive" << reports::kAllBusesAndTrailers << QStringList{"Alpha", "Mike"};
        QTest::addRow("one bus, every owner") << reports::kAllOwners << "alpha" << QStringList{"Alpha"};
        QTest::addRow("one bus of its owner") << "olive"
                                              << "alpha" << QStringList{"Alpha"};
        QTest::addRow("one bus of another owner") << "bert"
                                                  << "alpha" << QStringList{};
    }

    void ownerReportChoosesItsBuses()
    {
        QFETCH(QString, owner);
        QFETCH(QString, bus);
        QFETCH(QStringList, names);
        const qint64 alpha = ::bus("Alpha", "Bus", olive);
        ::bus("Mike", "Trailer", olive);
        ::bus("Zulu", "Bus", bert);
        ::bus("Retired", "Bus", olive, 1);
        // The short labels stand for the owner's or bus's id; a catch-all is passed through.
        const QString o = owner == "olive" ? n(olive) : owner == "bert" ? n(bert) : owner;
        const QString b = bus == "alpha" ? n(alpha) : bus;
        QVERIFY(run("ShowOwnerIncomeExpenseReport", {o, b, QDate(2026, 5, 1), QDate(2026, 5, 31), true}));
        // Retired never appears, since it is inactive. Bert with Alpha gives no rows, because
        // Alpha is Olive's.
        QCOMPARE(column(shown()->data(), "Name"), names);
        // txtPeriod joins the two short dates with " - ".
        QCOMPARE(shown()->textObjectText("txtPeriod"), QString("5/1/2026 - 5/31/2026"));
        QCOMPARE(shown()->textObjectText("txtCompanyName"), QString("Coach Leasing Co"));
    }

    void dailyIncomeTakesTheLowestRatePerDay()
    {
        const qint64 b = bus("Alpha", "Bus", olive), other = bus("Other", "Bus", bert);
        const qint64 t = tour("T", "Contract - Signed");
        line(t, 1, b, QDate(2026, 5, 3), QDate(2026, 5, 9));
        const qint64 i1 = invoice(t, "Daily", QDate(2026, 5, 1)), i2 = invoice(t, "Daily", QDate(2026, 5, 2));
        // Both invoices cover Alpha on days 5 to 7; 250 is lower than 300, so i2 takes those days.
        // i1 keeps days 3 and 4, which only it covers.
        item(i1, 1, b, 300, QDate(2026, 5, 3), QDate(2026, 5, 7));
        item(i2, 1, b, 250, QDate(2026, 5, 5), QDate(2026, 5, 9));
        // A tie of rates on another bus goes to the lower invoice number.
        const qint64 i3 = invoice(t, "Daily", QDate(2026, 5, 1)), i4 = invoice(t, "Daily", QDate(2026, 5, 1));
        // i3 is inserted before i4, so it has the lower number. Day 31 ties at 100 and goes to i3,
        // day 30 is covered only by i4, and i4's June days fall outside the period.
        item(i4, 1, other, 100, QDate(2026, 5, 30), QDate(2026, 6, 2));
        item(i3, 1, other, 100, QDate(2026, 5, 31), QDate(2026, 5, 31));
        QVERIFY(run("ShowOwnerIncomeExpenseReport", {reports::kAllOwners, reports::kAllBusesAndTrailers,
                                                     QDate(2026, 5, 1), QDate(2026, 5, 31), true}));
        const ReportData& d = shown()->OpenSubreport("Subreport1")->data();
        const QString a = n(i1), c = n(i2);
        QCOMPARE(dailyOf(d, b),
                 (QStringList{"3:" + a, "4:" + a, "5:" + c, "6:" + c, "7:" + c, "8:" + c, "9:" + c}));
        QCOMPARE(dailyOf(d, other), (QStringList{"30:" + n(i4), "31:" + n(i3)}));
        const ReportData own = d.filtered("BusID", b);
        // In Alpha's rows, row 2 is day 5, the first day billed by i2 at 250.
        QCOMPARE(own.text(2, "InvoiceItemsRate"), QString("250"));
        QCOMPARE(own.text(0, "OwnerName"), QString("Olive"));
        QCOMPARE(own.text(0, "BusName"), QString("Alpha"));
        // Each bus shows its own rows under it: 2 x 300 + 5 x 250.
        const QString dump = platform::report::dumpText(*shown());
        // 2 × 300 + 5 × 250 = 600 + 1250 = 1850.
        QVERIFY2(dump.contains("Total=$1,850.00"), qPrintable(dump));
    }

    void aMonthlyWinnerSuppressesTheDailyRows()
    {
        const qint64 b = bus("Alpha", "Bus", olive);
        const qint64 t = tour("T", "Contract - Signed");
        line(t, 1, b, QDate(2026, 5, 3), QDate(2026, 5, 9));
        const qint64 daily = invoice(t, "Daily", QDate(2026, 5, 1)),
                     monthly = invoice(t, "Monthly", QDate(2026, 5, 20));
        item(daily, 1, b, 300, QDate(2026, 5, 3), QDate(2026, 5, 9));
        // The monthly item covers days 5 to 9 at 250 and beats the daily 300, so the daily
        // subreport keeps only days 3 and 4. The monthly invoice appears in Subreport2 instead.
        item(monthly, 1, b, 250, QDate(2026, 5, 5), QDate(2026, 5, 9));
        const qint64 manual = invoice(t, "Manual", QDate(2026, 5, 31));
        // The manual invoice is dated inside the period, and it is listed in Subreport3 even
        // though its only item falls in June.
        item(manual, 1, b, 90, QDate(2026, 6, 10), QDate(2026, 6, 10), "Trailer");
        QVERIFY(run("ShowOwnerIncomeExpenseReport",
                    {n(olive), n(b), QDate(2026, 5, 1), QDate(2026, 5, 31), true}));
        QCOMPARE(dailyOf(shown()->OpenSubreport("Subreport1")->data(), b),
                 (QStringList{"3:" + n(daily), "4:" + n(daily)}));
        const ReportData& m = shown()->OpenSubreport("Subreport2")->data();
        QCOMPARE(column(m, "InvoiceNumber"), QStringList{n(monthly)});
        QCOMPARE(m.text(0, "ItemID"), QString("1"));
        QCOMPARE(column(shown()->OpenSubreport("Subreport3")->data(), "InvoiceNumber"),
                 QStringList{n(manual)});
    }

    void quotesAndUnbillableExpensesNeverCount()
    {
        const qint64 b = bus("Alpha", "Bus", olive), retired = bus("Retired", "Bus", olive, 1);
        const qint64 quote = tour("Q", "Quote - Closed"), t = tour("T", "Contract - Signed");
        const qint64 qd = invoice(quote, "Daily", QDate(2026, 5, 1));
        // The quote's daily item covers days 10 to 12 at 50, below the signed tour's 300 for days
        // 10 to 13.
        item(qd, 1, b, 50, QDate(2026, 5, 10), QDate(2026, 5, 12));
        const qint64 d = invoice(t, "Daily", QDate(2026, 5, 1));
        item(d, 1, b, 300, QDate(2026, 5, 10), QDate(2026, 5, 13));
        // The quote's monthly and manual invoices must leave Subreport2 and Subreport3 empty.
        item(invoice(quote, "Monthly", QDate(2026, 5, 2)), 1, b, 70, QDate(2026, 6, 1), QDate(2026, 6, 30));
        item(invoice(quote, "Manual", QDate(2026, 5, 2)), 1, b, 70, QDate(2026, 6, 1), QDate(2026, 6, 1));
        const qint64 cat = db::insert("ExpenseCategory", {{"Name", "Tyres"}});
        auto expense = [&](qint64 onBus, const QDate& date, int billable, const QString& what) {
            db::insert("BusExpense", {{"BusID", onBus},
                                      {"CategoryID", cat},
                                      {"ExpenseDate", date},
                                      {"Amount", 40.0},
                                      {"Billable", billable},
                                      {"Description", what}});
        };
        expense(b, QDate(2026, 5, 31), 1, "Last day");
        expense(b, QDate(2026, 5, 15), 0, "Not billable");
        expense(b, QDate(2026, 6, 1), 1, "After");
        expense(retired, QDate(2026, 5, 15), 1, "Retired bus");
        QVERIFY(run("ShowOwnerIncomeExpenseReport",
                    {n(olive), reports::kAllBusesAndTrailers, QDate(2026, 5, 1), QDate(2026, 5, 31), true}));
        // The quote's cheaper line wins days 10 to 12, which then count nowhere.
        QCOMPARE(dailyOf(shown()->OpenSubreport("Subreport1")->data(), b), QStringList{"13:" + n(d)});
        QCOMPARE(shown()->OpenSubreport("Subreport2")->data().rowCount(), 0);
        QCOMPARE(shown()->OpenSubreport("Subreport3")->data().rowCount(), 0);
        const ReportData& e = shown()->OpenSubreport("Subreport4")->data();
        QCOMPARE(column(e, "Description"), (QStringList{"Last day", "Retired bus"}));
        QCOMPARE(e.text(0, "CategoryName"), QString("Tyres"));
        QCOMPARE(e.text(0, "BusName"), QString("Alpha"));
        const QString dump = platform::report::dumpText(*shown());
        QVERIFY(dump.contains("Last day"));
        QVERIFY(!dump.contains("Retired bus"));
    }

    void everyQueryRunsOnAnEmptyDatabase()
    {
        // Each procedure runs with no rows at all, including ids 1, 2 and 3 that match nothing.
        // Every run must succeed, and the last one must show zero rows.
        const QDate d(2026, 5, 1);
        QVERIFY(run("ShowOwnerIncomeExpenseReport",
                    {reports::kAllOwners, reports::kAllBusesAndTrailers, d, d, true}));
        QVERIFY(run("ShowOwnerIncomeExpenseReport", {"1", "2", d, d, true}));
        QVERIFY(run("ShowUtilizationReport", {reports::kAllTrailers, d, d, true}));
        QVERIFY(run("ShowUtilizationSummaryReport", {"3", d, d, true}));
        QCOMPARE(shown()->data().rowCount(), 0);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFleetReports)
#include "tst_fleetreports.moc"
