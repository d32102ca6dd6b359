/*
 * Runs the report procedures by name through testsupport::run and checks what each one shows in
 * the viewer reached by shown(). Every test starts from a fresh database filled by seed() and from
 * company globals set by setCompany(). Each test then checks the report's rows through ReportData,
 * its text objects, its dumped text or a PDF export. Other tests cover argument checks, refused
 * input that leaves the viewer untouched, printing without preview, and runs against an empty
 * database. The macro at the end runs the whole class once per database engine.
 */
#include "core/Errors.h"
#include "core/Globals.h"
#include "core/InstallationSettings.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "platform/db/Database.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"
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

// The tour of the tests: two buses (one without an owner) and a trailer,
// three lines, two drivers, three invoices, payments and route stops.
struct Seed {
    // These are the ids returned by db::insert. Tests build expected columns from these ids
    // instead of assuming fixed values.
    qint64 customer = 0, tour = 0, coachA = 0, coachB = 0, trailer = 0, ann = 0, bob = 0;
    // inv1 gets three lines, inv3 one and inv2 none, which fixes how many invoice-report rows each
    // one yields: 3, 1 and 1.
    qint64 inv1 = 0, inv2 = 0, inv3 = 0;
};

// Adds one tour line. TourDays counts both end days: 3 to 10 May gives daysTo 7, plus 1, so 8. A
// null QVariant driver leaves that column empty, and the pickup sheet then shows it as "".
void addLine(qint64 tour, int id, qint64 bus, const QDate& start, const QDate& end, int in, int out,
             QVariant driver, QVariant addDriver, double budget)
{
    db::insertRow("TourItems", {{"TourID", tour},
                                {"ID", id},
                                {"BusID", bus},
                                {"StartDate", start},
                                {"EndDate", end},
                                {"TravelDaysIn", in},
                                {"TravelDaysOut", out},
                                {"DriverID", driver},
                                {"AddDriverID", addDriver},
                                {"TourDays", start.daysTo(end) + 1},
                                {"BusRate", 950.0},
                                {"BusRateType", "Per Day"},
                                {"TourBudget", budget},
                                {"PickupLocation", QStringLiteral("Venue %1").arg(id)}});
}

// Adds an invoice due 15 days after its date, with no tax, so InvoiceTotal equals SubTotal. The
// paid amount goes only into Invoice.Paid, while the open-invoices test expects Paid to come from
// dated payments.
qint64 addInvoice(qint64 tour, qint64 customer, const QDate& date, double total, double paid)
{
    return db::insert("Invoice", {{"TourID", tour},
                                  {"CustomerID", customer},
                                  {"InvoiceDate", date},
                                  {"DueDate", date.addDays(15)},
                                  {"SubTotal", total},
                                  {"Tax", 0.0},
                                  {"InvoiceTotal", total},
                                  {"Paid", paid},
                                  {"Type", "Daily"}});
}

// Adds an invoice line at quantity 1 × 1, so Rate and PriceExt are both the amount. The order
// argument is the printing order the invoice report sorts by before Description. A null bus keeps
// the line out of the investor report.
void addItem(qint64 invoice, int row, qint64 tour, QVariant bus, const QString& acct, int order,
             const QString& description, double amount)
{
    db::insertRow("InvoiceItems", {{"InvoiceID", invoice},
                                   {"Row", row},
                                   {"TourID", tour},
                                   {"Qty1", 1},
                                   {"Qty2", 1},
                                   {"Description", description},
                                   {"Rate", amount},
                                   {"PriceExt", amount},
                                   {"BusID", bus},
                                   {"Acct", acct},
                                   {"OrderField", order},
                                   {"Taxable", 0}});
}

// Adds a stop on day row of May, with Hours at 50 miles an hour. Coach A's three stops come to 0 +
// 200 + 250 = 450, the TotalMiles the route sheet test expects.
void addStop(qint64 tour, qint64 bus, int row, const QString& city, double miles)
{
    db::insertRow("TourRoute", {{"TourID", tour},
                                {"BusID", bus},
                                {"Row", row},
                                {"CityState", city},
                                {"StartDate", QDate(2026, 5, row)},
                                {"EndDate", QDate(2026, 5, row)},
                                {"MileageBetween", miles},
                                {"Hours", miles / 50}});
}

// Fills the fresh database and returns the new ids. Its counts and amounts are the source of the
// expected rows and totals in most tests below, so any change here moves those numbers.
Seed seed()
{
    Seed s;
    s.customer = db::insert("Customer", {{"Name", "The Roadies"}, {"LegalName", "Roadies Touring LLC"}});
    const qint64 owner =
        db::insert("Owner", {{"Name", "Olive Owner"}, {"City", "Nashville"}, {"State", "TN"}});
    s.coachA =
        db::insert("Bus", {{"Name", "Coach A"}, {"Type", "Bus"}, {"OwnerID", owner}, {"VIN", "VINA1"}});
    // Coach B has OwnerID 0 and no Owner row, so the investor report lists it under an empty owner
    // name, ahead of Olive Owner.
    s.coachB =
        db::insert("Bus", {{"Name", "Coach B"}, {"Type", "Sub-Lease Bus"}, {"OwnerID", 0}, {"VIN", "VINB2"}});
    // Within one owner, the investor test expects this line before Coach A's, and this name sorts
    // before "Coach A". The on-board lease leaves this bus out.
    s.trailer = db::insert("Bus", {{"Name", "Aardvark Trailer"}, {"Type", "Trailer"}, {"OwnerID", owner}});
    s.ann = db::insert("Driver", {{"Name", "Ann Driver"}});
    s.bob = db::insert("Driver", {{"Name", "Bob Driver"}});
    s.tour = db::insert("Tour", {{"CustomerID", s.customer},
                                 {"TourName", "Summer Run"},
                                 {"Address1", "1 Stage Rd"},
                                 {"City", "Austin"},
                                 {"State", "TX"},
                                 {"Zip", "78701"},
                                 {"Contact1", "Mo Manager"},
                                 {"Phone1", "512-555-0101"},
                                 {"Status", "Contract - Signed"}});
    // Coach A twice (Ann, then Bob), the trailer, Coach B without an additional driver.
    addLine(s.tour, 1, s.coachA, QDate(2026, 5, 3), QDate(2026, 5, 10), 2, 1, s.ann, s.bob, 7600);
    // A second line for Coach A, which makes the route sheet and investor report repeat Coach A's
    // rows once per line. Its 3 travel days out move the CC authorisation end from 20 to 23 May.
    addLine(s.tour, 2, s.coachA, QDate(2026, 5, 12), QDate(2026, 5, 20), 0, 3, s.bob, QVariant(), 8550);
    addLine(s.tour, 3, s.trailer, QDate(2026, 5, 1), QDate(2026, 5, 20), 0, 0, QVariant(), QVariant(), 2000);
    // With 1 travel day in, Coach B's line starts on 3 May, later than the earliest start of 1
    // May.
    addLine(s.tour, 4, s.coachB, QDate(2026, 5, 4), QDate(2026, 5, 18), 1, 0, s.ann, QVariant(), 9000);

    // The invoices are inserted out of date order (June, April, May). The CC authorisation test
    // expects inv1, inv3, inv2, which is date order, not insertion order.
    s.inv2 = addInvoice(s.tour, s.customer, QDate(2026, 6, 1), 500, 0);
    s.inv1 = addInvoice(s.tour, s.customer, QDate(2026, 4, 1), 1000, 1000);
    s.inv3 = addInvoice(s.tour, s.customer, QDate(2026, 5, 1), 250, 100);
    // In inv1, Fuel has order 1 and both bus lines have order 2. Sorting by order, then
    // description, gives Fuel, Another bus, Bus rental.
    addItem(s.inv1, 1, s.tour, s.coachA, "Bus", 2, "Bus rental", 700);
    // This line has no bus, so the investor report leaves it out.
    addItem(s.inv1, 2, s.tour, QVariant(), "Fuel", 1, "Fuel", 100);
    addItem(s.inv1, 3, s.tour, s.coachB, "Sub-Lease Bus", 2, "Another bus", 200);
    // This is inv3's only line. inv2 has none, so the invoice report gives it one row with null
    // line columns.
    addItem(s.inv3, 1, s.tour, s.trailer, "Trailer", 1, "Trailer rental", 250);

    // Stops are inserted out of row order (2, 1, 3). The route sheet still has to list Austin
    // first.
    addStop(s.tour, s.coachA, 2, "Dallas, TX", 200);
    addStop(s.tour, s.coachA, 1, "Austin, TX", 0);
    addStop(s.tour, s.coachA, 3, "Tulsa, OK", 250);
    return s;
}

// Sets the globals the report headers print from. Address2 is filled so the invoice header test
// can show it is not printed.
void setCompany()
{
    gCompanyName = "Coach Leasing Co";
    gCompanyAddress1 = "100 Depot St";
    gCompanyAddress2 = "Suite 9";
    gCompanyCity = "Nashville";
    gCompanyState = "TN";
    gCompanyZip = "37201";
    gCompanyPhone = "615-555-0100";
    gCompanyFax = "615-555-0199";
    // On the invoice, the kInvoiceMailbox installation setting takes this value's place.
    gCompanyEmail = "office@coach.example";
    gCompanyWebsite = "www.coach.example";
}

} // namespace

// The invoice reports and the tour documents: their rows, text objects and
// output, on both database engines.
class TestReportProcedures : public QObject {
    Q_OBJECT

    Seed s;
    // The directory is shared by all tests of the object. PDF files in it are named per procedure
    // or per purpose.
    QTemporaryDir dir;

private Q_SLOTS:
    // Registers the report screens once, before any procedure tries to show the viewer.
    void initTestCase() { reports::registerScreens(); }

    // The seed must run after ZV_FRESH_DATABASE, because it fills that database and the ids it
    // stores in s belong to it.
    void init()
    {
        testsupport::resetProgramState();
        core::Procedures::reset();
        ZV_FRESH_DATABASE();
        s = seed();
        setCompany();
    }

    // Closes the screens so the next test's shown() starts with no viewer. It also clears the
    // default printer that the printing test points at a PDF file.
    void cleanup()
    {
        core::Screens::reset();
        platform::report::setDefaultPrinter({});
    }

    // Each row gives a pattern, the list flag, and which of the seed's invoices should appear. The
    // invoice ids are filled into the pattern with QString::arg.
    void invoiceReportSelectsTheInvoicesAskedFor_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("isList");
        QTest::addColumn<QStringList>("which"); // "1", "2", "3": the seed's inv1, inv2, inv3
        QTest::addRow("one number") << "%1" << false << QStringList{"1"};
        QTest::addRow("list in any order") << "%1,%2" << true << QStringList{"3", "1"};
        QTest::addRow("list with blanks") << " %1 , %2 " << true << QStringList{"2", "3"};
        // With no placeholder the text stays "999", and the test expects no rows for it.
        QTest::addRow("a number without invoice") << "999" << false << QStringList{};
    }

    void invoiceReportSelectsTheInvoicesAskedFor()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, isList);
        QFETCH(QStringList, which);
        const QHash<QString, qint64> id{{"1", s.inv1}, {"2", s.inv2}, {"3", s.inv3}};
        QString asked = pattern;
        // Each arg() fills the lowest remaining placeholder. So "%1,%2" with {"3", "1"} becomes
        // "inv3-id,inv1-id", a list given out of order.
        for (const QString& w : which)
            asked = asked.arg(id.value(w));
        // The arguments are the id text, the list flag, preview, and the number of copies.
        QVERIFY(run("ShowInvoiceReport", {asked, isList, true, 1}));
        const ReportData& d = shown()->data();
        QStringList want;
        QList<qint64> numbers;
        for (const QString& w : which)
            numbers << id.value(w);
        // The report lists invoices by ascending id whatever order they were asked in, so the
        // expected ids are sorted.
        std::sort(numbers.begin(), numbers.end());
        for (qint64 n : numbers) {
            // inv1 yields one row per line. inv3 has one line, and inv2 has one empty row.
            const int lines = n == s.inv1 ? 3 : 1;
            for (int i = 0; i < lines; ++i)
                want << QString::number(n);
        }
        QCOMPARE(column(d, "ID"), want);
        if (which.contains("1")) {
            // By printing order, then description; the customer is the invoice's own.
            const int first = column(d, "ID").indexOf(QString::number(s.inv1));
            QCOMPARE(d.text(first, "Description"), QString("Fuel"));
            QCOMPARE(d.text(first + 1, "Description"), QString("Another bus"));
            QCOMPARE(d.text(first + 2, "Description"), QString("Bus rental"));
            QCOMPARE(d.text(first, "Name"), QString("Roadies Touring LLC"));
            QCOMPARE(d.text(first, "CustomerName"), QString("The Roadies"));
        }
        if (which.contains("2")) // no lines: one row with empty line columns
            QVERIFY(d.isNull(column(d, "ID").indexOf(QString::number(s.inv2)), "Row"));
    }

    // Every row must be refused with the same message form: letters, empty members, a list without
    // its flag, a near catch-all word, SQL text and a negative number.
    void invoiceReportRefusesWhatIsNotANumber_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<bool>("isList");
        QTest::addRow("letters in a list") << "1,x" << true;
        QTest::addRow("empty member") << "1,,2" << true;
        QTest::addRow("trailing comma") << "1," << true;
        QTest::addRow("empty text") << "" << false;
        QTest::addRow("a list without the list flag") << "1,2" << false;
        QTest::addRow("misspelt catch-all") << "***All Invoices***" << true;
        QTest::addRow("SQL") << "1) OR (1=1" << true;
        QTest::addRow("negative") << "-1" << false;
    }

    void invoiceReportRefusesWhatIsNotANumber()
    {
        QFETCH(QString, ids);
        QFETCH(bool, isList);
        // A valid report is shown first, so there is a viewer report to compare against after the
        // refusal.
        QVERIFY(run("ShowInvoiceReport", {QString::number(s.inv1), false, true, 1}));
        const auto before = shown();
        {
            testsupport::MessageScript msgs;
            // An empty expectation accepts any message text. The lines below check its form
            // instead.
            msgs.expect(QString()); // the error report, whatever its text
            QVERIFY(!run("ShowInvoiceReport", {ids, isList, true, 1}));
            QCOMPARE(msgs.shown().size(), 1);
            const QString text = msgs.shown().first().text;
            QVERIFY2(text.startsWith("Error: \"") && text.endsWith("\" is not a record number."),
                     qPrintable(text));
        }
        // Nothing shown: the viewer keeps its report.
        QCOMPARE(shown(), before);
    }

    void invoiceReportHeaderAndMailbox()
    {
        // The invoice mailbox setting replaces gCompanyEmail in txtCompanyEmail.
        core::InstallationSettings::set(core::kInvoiceMailbox, "ar@coach.example");
        QVERIFY(run("ShowInvoiceReport", {QString::number(s.inv1), false, true, 1}));
        const auto l = shown();
        // QStringList comparison is order-sensitive, so these six names must be set in exactly
        // this order.
        QCOMPARE(l->textObjectsSet(),
                 (QStringList{"txtCompanyAddress", "txtCompanyCityStateZip", "txtCompanyPhone",
                              "txtCompanyFax", "txtCompanyEmail", "txtCompanyWebsite"}));
        QCOMPARE(l->textObjectText("txtCompanyAddress"), QString("100 Depot St"));
        QCOMPARE(l->textObjectText("txtCompanyCityStateZip"), QString("Nashville, TN 37201"));
        QCOMPARE(l->textObjectText("txtCompanyPhone"), QString("P: 615-555-0100"));
        QCOMPARE(l->textObjectText("txtCompanyFax"), QString("F: 615-555-0199"));
        QCOMPARE(l->textObjectText("txtCompanyEmail"), QString("ar@coach.example"));
        QCOMPARE(l->textObjectText("txtCompanyWebsite"), QString("www.coach.example"));
        // Address2 ("Suite 9") must not appear anywhere in the dumped report.
        QVERIFY(!platform::report::dumpText(*l).contains("Suite 9"));
    }

    void invoicesPrintedWithoutPreviewMakeTheCopies()
    {
        // The quote is shown first so the comparison below can show that printing leaves the
        // viewer's report alone.
        QVERIFY(run("ShowQuoteReport", {s.tour, true}));
        const auto before = shown();
        const QString printer = dir.filePath("invoices.pdf");
        platform::report::setDefaultPrinter(printer);
        // This script has no expectations, so any file dialog the print path asks for fails the
        // test.
        testsupport::FileDialogScript dialogs; // no dialog may be asked
        const QString list = QStringLiteral("%1,%2").arg(s.inv1).arg(s.inv3);
        // Preview false with 2 copies prints straight to the default printer, here a PDF file.
        QVERIFY(run("ShowInvoiceReport", {list, true, false, 2}));
        QCOMPARE(shown(), before);
        // Two invoices, a page each, twice over.
        QCOMPARE(testsupport::pdfPageCount(printer), 4);
        QCOMPARE(testsupport::pdfText(printer).count("Bus rental"), 2);
    }

    void openInvoicesAsOfADate()
    {
        // A refund before the date lowers Paid; a payment after it is not counted.
        db::insert("InvoicePayments",
                   {{"InvoiceID", s.inv1}, {"PaymentDate", QDate(2026, 4, 10)}, {"Amount", 800.0}});
        db::insert("InvoicePayments",
                   {{"InvoiceID", s.inv1}, {"PaymentDate", QDate(2026, 4, 20)}, {"Amount", -50.0}});
        db::insert("InvoicePayments",
                   {{"InvoiceID", s.inv1}, {"PaymentDate", QDate(2026, 5, 2)}, {"Amount", 250.0}});
        // inv3's only payment is dated after the as-of date.
        db::insert("InvoicePayments",
                   {{"InvoiceID", s.inv3}, {"PaymentDate", QDate(2026, 5, 2)}, {"Amount", 100.0}});
        const qint64 other = db::insert("Customer", {{"Name", "Another Act"}});
        // This invoice is on no tour (TourID 0). Its customer's name sorts before "The Roadies".
        const qint64 inv4 = addInvoice(0, other, QDate(2026, 5, 1), 75, 0);

        // The as-of date is taken as a QDate here. Only invoices dated up to 1 May qualify.
        QVERIFY(run("ShowOpenInvoicesReport", {QDate(2026, 5, 1)}));
        const auto l = shown();
        const ReportData& d = l->data();
        // By customer name, then date: the June invoice is left out.
        QCOMPARE(column(d, "ID"),
                 (QStringList{QString::number(inv4), QString::number(s.inv1), QString::number(s.inv3)}));
        QCOMPARE(d.number(1, "Paid"), 750.0);
        // Invoice.Paid holds 100 already, but no payment is dated by then.
        QVERIFY(d.isNull(2, "Paid"));
        QCOMPARE(l->textObjectText("txtAsOfDate"), QString("5/1/2026"));
        QCOMPARE(l->textObjectText("txtCompanyName"), QString("Coach Leasing Co"));
        // This report writes two spaces before the zip, while the invoice header writes one.
        QCOMPARE(l->textObjectText("txtCompanyCityStateZip"), QString("Nashville, TN  37201"));
        QCOMPARE(l->textObjectsSet().size(), 4);
        const QString dump = platform::report::dumpText(*l);
        // inv1's balance is 1000 − 750 = 250, and inv3's is 250 − 0 = 250. TotalOpen adds inv4's
        // 75: 75 + 250 + 250 = 575.
        QVERIFY(dump.contains("Balance=$250.00"));
        QVERIFY(dump.contains("TotalOpen=$575.00"));

        // A date given as the dialogs' short text reads the same.
        QVERIFY(run("ShowOpenInvoicesReport", {QString("6/1/2026")}));
        QCOMPARE(shown()->data().rowCount(), 4);
    }

    void creditCardAuthorisationSpansTheTravelDays()
    {
        QVERIFY(run("ShowCCAuthReport", {s.tour, true}));
        const auto l = shown();
        const ReportData& d = l->data();
        // The rows are ordered by invoice date: April, May, June.
        QCOMPARE(column(d, "ID"),
                 (QStringList{QString::number(s.inv1), QString::number(s.inv3), QString::number(s.inv2)}));
        // Every row carries the tour's span: the earliest line start less its travel days in, and
        // the latest line end plus its travel days out.
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(d.date(r, "StartDate"), QDate(2026, 5, 1)); // 3 May less 2 travel days
            QCOMPARE(d.date(r, "EndDate"), QDate(2026, 5, 23));  // 20 May plus 3
            QCOMPARE(d.text(r, "CustomerName"), QString("The Roadies"));
        }
        QVERIFY(l->textObjectsSet().isEmpty());
        // A tour with neither lines nor invoices: one row, empty invoice columns.
        const qint64 bare = db::insert("Tour", {{"CustomerID", s.customer}, {"TourName", "Bare"}});
        QVERIFY(run("ShowCCAuthReport", {bare, true}));
        QCOMPARE(shown()->data().rowCount(), 1);
        QVERIFY(shown()->data().isNull(0, "ID"));
        QVERIFY(shown()->data().isNull(0, "StartDate"));
    }

    void onBoardLeaseLeavesTrailersOut()
    {
        QVERIFY(run("ShowOnBoardLeaseAgreement", {s.tour, true}));
        const auto l = shown();
        // The trailer's line is dropped. Coach A appears once per tour line.
        QCOMPARE(column(l->data(), "BusName"), (QStringList{"Coach A", "Coach A", "Coach B"}));
        QCOMPARE(l->textObjectText("txtCompanyName"), QString("Coach Leasing Co"));
        QCOMPARE(l->textObjectText("txtCompanyName2"), QString("Coach Leasing Co"));
        QCOMPARE(l->textObjectText("txtCompanyCityStateZip"), QString("Nashville, TN  37201"));
        QCOMPARE(l->textObjectsSet().size(), 4);
    }

    void pickupSheetSubreportHoldsTheSameRows()
    {
        QVERIFY(run("ShowDriverPickupSheet", {s.tour, true}));
        const auto l = shown();
        const ReportData& main = l->data();
        // The subreport has to carry the same tour lines in the same order as the main report.
        const ReportData& sub = l->OpenSubreport("Subreport1")->data();
        QCOMPARE(column(main, "ID"), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(column(sub, "ID"), column(main, "ID"));
        QCOMPARE(column(sub, "BusName"), column(main, "BusName"));
        // The trailer line has no driver, so its name is empty.
        QCOMPARE(column(main, "DriverName"), (QStringList{"Ann Driver", "Bob Driver", "", "Ann Driver"}));
        QCOMPARE(column(main, "AddDriverName"), (QStringList{"Bob Driver", "", "", ""}));
        QCOMPARE(l->textObjectsSet(), QStringList{"txtCompanyName"});
        QVERIFY(platform::report::dumpText(*l).contains("PickupLocation=Venue 3"));
    }

    void investorReportRepeatsABusLinePerTourLine()
    {
        // The tour id is passed as text, and the procedure converts it to a whole number.
        QVERIFY(run("ShowInvestorReport", {QString::number(s.tour)}));
        const auto l = shown();
        const ReportData& d = l->data();
        // Coach B has no owner (empty owner first); Coach A's line twice, once per driver; fuel left out.
        QCOMPARE(column(d, "Description"),
                 (QStringList{"Another bus", "Trailer rental", "Bus rental", "Bus rental"}));
        QCOMPARE(column(d, "OwnerName"), (QStringList{"", "Olive Owner", "Olive Owner", "Olive Owner"}));
        QCOMPARE(column(d, "DriverName"), (QStringList{"Ann Driver", "", "Ann Driver", "Bob Driver"}));
        const QString dump = platform::report::dumpText(*l);
        // Each invoice line counts once in the totals.
        QVERIFY2(dump.contains("BusTotal=$700.00"), qPrintable(dump));
        QVERIFY(dump.contains("OwnerTotal=$950.00"));
        QVERIFY(dump.contains("TourTotal=$1,150.00"));
    }

    void routeSheetListsTheStopsByRow()
    {
        // The tour and bus ids are passed as text, followed by the preview flag.
        QVERIFY(run("ShowBusRouteReport", {QString::number(s.tour), QString::number(s.coachA), true}));
        auto l = shown();
        // Two lines of Coach A: every stop twice, by stop number.
        QCOMPARE(column(l->data(), "RouteRow"), (QStringList{"1", "1", "2", "2", "3", "3"}));
        QCOMPARE(column(l->data(), "RouteCityState").first(), QString("Austin, TX"));
        // Each stop shows twice, but TotalMiles counts each stop once: 0 + 200 + 250 = 450.
        QVERIFY(platform::report::dumpText(*l).contains("TotalMiles=450"));
        // A bus without stops: one row per line, empty route columns.
        QVERIFY(run("ShowBusRouteReport", {QString::number(s.tour), QString::number(s.coachB), true}));
        QCOMPARE(shown()->data().rowCount(), 1);
        QVERIFY(shown()->data().isNull(0, "RouteRow"));
        // Stops but no line on the tour: nothing.
        addStop(s.tour, s.ann + 100, 1, "Nowhere", 1);
        QVERIFY(run("ShowBusRouteReport", {QString::number(s.tour), QString::number(s.ann + 100), true}));
        QCOMPARE(shown()->data().rowCount(), 0);
    }

    void aTourAbove32767PrintsItsQuote()
    {
        // 40000 is above 32767, the largest signed 16-bit value. The tour must keep that id and
        // still be found by the quote.
        const qint64 big =
            db::insert("Tour", {{"ID", 40000}, {"CustomerID", s.customer}, {"TourName", "Big"}});
        QCOMPARE(big, qint64(40000));
        // One Coach B line gives the quote a row to show.
        addLine(big, 1, s.coachB, QDate(2026, 7, 1), QDate(2026, 7, 2), 0, 0, QVariant(), QVariant(), 1900);
        QVERIFY(run("ShowQuoteReport", {big, true}));
        QCOMPARE(column(shown()->data(), "TourName"), QStringList{"Big"});
        QCOMPARE(shown()->textObjectsSet().size(), 6);
    }

    void everyLayoutRendersItsHeaderAndRowsToPdf_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("invoice") << "ShowInvoiceReport"
                                 << QStringList{"INVOICE", "P: 615-555-0100", "Bus rental",
                                                "Roadies Touring LLC"};
        QTest::addRow("open invoices")
            << "ShowOpenInvoicesReport"
            << QStringList{"Coach Leasing Co", "Open Invoices", "Summer Run", "$1,000.00"};
        QTest::addRow("cc auth") << "ShowCCAuthReport"
                                 << QStringList{"Credit Card Authorization", "05/01/2026", "$1,750.00"};
        QTest::addRow("quote") << "ShowQuoteReport"
                               << QStringList{"QUOTE", "F: 615-555-0199", "Coach A", "Summer Run"};
        QTest::addRow("on-board lease")
            << "ShowOnBoardLeaseAgreement"
            << QStringList{"Coach Leasing Co", "Lessor", "Nashville, TN", "VINB2"};
        QTest::addRow("pickup sheet")
            << "ShowDriverPickupSheet"
            << QStringList{"Driver Pickup Sheet", "Coach Leasing Co", "Bob Driver", "Venue 2"};
        QTest::addRow("investor") << "ShowInvestorReport"
                                  << QStringList{"Investor Report", "www.coach.example", "Olive Owner",
                                                 "Trailer rental"};
        QTest::addRow("route sheet") << "ShowBusRouteReport"
                                     << QStringList{"Route Sheet", "100 Depot St", "Dallas, TX", "Tulsa, OK"};
    }

    void everyLayoutRendersItsHeaderAndRowsToPdf()
    {
        QFETCH(QString, procedure);
        QFETCH(QStringList, expected);
        // These are the valid arguments for each procedure. As of 31 May, the June invoice stays
        // out of the open-invoices report.
        const QHash<QString, QVariantList> args{
            {"ShowInvoiceReport", {QString::number(s.inv1), false, true, 1}},
            {"ShowOpenInvoicesReport", {QDate(2026, 5, 31)}},
            {"ShowCCAuthReport", {s.tour, true}},
            {"ShowQuoteReport", {s.tour, true}},
            {"ShowOnBoardLeaseAgreement", {s.tour, true}},
            {"ShowDriverPickupSheet", {s.tour, true}},
            {"ShowInvestorReport", {QString::number(s.tour)}},
            {"ShowBusRouteReport", {QString::number(s.tour), QString::number(s.coachA), true}},
        };
        QVERIFY(run(procedure, args.value(procedure)));
        const QString pdf = dir.filePath(procedure + ".pdf");
        // Exports whatever report the procedure left in the viewer.
        platform::report::exportPdf(*shown(), pdf);
        const QString text = testsupport::pdfText(pdf);
        for (const QString& e : expected)
            QVERIFY2(text.contains(e), qPrintable(e + " not in:\n" + text));
    }

    void everyQueryRunsOnAnEmptyDatabase()
    {
        // Replaces the database init just seeded with an empty one, so every id below refers to
        // nothing.
        ZV_FRESH_DATABASE();
        const QList<QPair<QString, QVariantList>> calls{
            {"ShowInvoiceReport", {"1,2", true, true, 1}},
            {"ShowOpenInvoicesReport", {QDate(2026, 1, 1)}},
            {"ShowCCAuthReport", {1, true}},
            {"ShowQuoteReport", {1, true}},
            {"ShowOnBoardLeaseAgreement", {1, true}},
            {"ShowDriverPickupSheet", {1, true}},
            {"ShowInvestorReport", {"1"}},
            {"ShowBusRouteReport", {"1", "1", true}},
        };
        for (const auto& [name, args] : calls) {
            QVERIFY2(run(name, args), qPrintable(name));
            QCOMPARE(shown()->data().rowCount(), 0);
            // Even with no rows, each layout must render at least one page.
            QVERIFY(platform::report::Renderer(*shown()).pageCount() >= 1);
        }
    }

    void callsByNameCheckTheirArguments()
    {
        testsupport::MessageScript msgs;
        // Messages are expected in the order of the calls below.
        msgs.expect("Error: ShowQuoteReport takes 2 arguments, not 1.");
        msgs.expect("Error: ShowInvestorReport: argument 1 (\"12a\") is not a whole number.");
        msgs.expect("Error: ShowOpenInvoicesReport: argument 1 (\"31/12/2026\") is not a date.");
        QVERIFY(!run("ShowQuoteReport", {s.tour}));
        QVERIFY(!run("ShowInvestorReport", {"12a"}));
        QVERIFY(!run("ShowOpenInvoicesReport", {"31/12/2026"}));
        // None of the calls may open the viewer. Cleanup closed any earlier one, so none exists.
        QVERIFY(!core::Screens::find("Viewer"));
    }
};

// Runs the class's tests against each database engine.
ZV_TEST_MAIN_BOTH_ENGINES(TestReportProcedures)
#include "tst_reportprocedures.moc"
