/*
 * Tests the report engine from data to output. ReportData holds rows with named columns that are
 * found in any case, either given in code or copied from a SQL query. A ReportLayout such as
 * SalesLayout declares its bands: report and page headers and footers, a header and footer for
 * each group, and a detail band. Bands carry fields, fixed texts, text objects the program fills,
 * and formulas computed over a Context of rows. The renderer walks the rows into bands, groups,
 * suppressed sections, pages and subreports. dumpText and Renderer::dump give one line per band
 * for comparison, and exportPdf and printReport write PDF, which the support helpers read back.
 */
#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"
#include "support/Fixture.h"
#include "support/PdfText.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace platform::report;

namespace {

// The column is named INVOICEID here and InvoiceID in the layout; the lookup ignores case, so the
// group still finds it.
ReportData sales()
{
    // Customer, invoice, line, amount: sorted as a report's query sorts them.
    return ReportData({"Customer", "INVOICEID", "Line", "Amount"}, {
                                                                       {"Acme", 1, 1, 100.0},
                                                                       {"Acme", 1, 2, 50.0},
                                                                       {"Acme", 2, 1, 25.0},
                                                                       {"Zeta", 3, 1, 0.0},
                                                                   });
}

// Two nested groups, customer outside invoice, with totals in headers and footers. Each formula's
// Context covers the rows of the band's group, or every row in the report footer. Acme's
// CustomerTotal is 100+50+25 = $175.00, its Lines count is 3, and invoice 1's count is 2.
class SalesLayout : public ReportLayout {
public:
    SalesLayout()
        : ReportLayout("crptSales")
    {
        reportHeader(20).text("Sales", {0, 0, 200, 16}, Style::boldText(14));
        Section& ph = pageHeader(30);
        // A text object has no value of its own; setText fills it by name before rendering.
        ph.textObject("txtCompanyName", {0, 0, 300, 14});
        ph.pageNofM({400, 0, 140, 12});
        Group& c = addGroup("Customer");
        // The header already knows its customer's total.
        c.header(16)
            .field("customer", {0, 0, 200, 12}, Style::boldText())
            .formula("CustomerTotal", {300, 0, 100, 12},
                     [](const Context& x) { return platform::FormatMoney(x.sum("Amount")); });
        Group& i = addGroup("InvoiceID");
        i.header(14).field("InvoiceID", {20, 0, 100, 12});
        Section& d = detail(12);
        d.field("Line", {40, 0, 40, 12})
            .field("Amount", {300, 0, 100, 12}, Style::rightText(), Format::Money);
        i.footer(14).formula("InvoiceCount", {20, 0, 100, 12},
                             [](const Context& x) { return QString::number(x.count()); });
        c.footer(14).formula("Lines", {0, 0, 100, 12},
                             [](const Context& x) { return QString::number(x.count()); });
        reportFooter(14).formula("GrandTotal", {300, 0, 100, 12},
                                 [](const Context& x) { return platform::FormatMoney(x.sum("Amount")); });
        pageFooter(14).text("End of page", {0, 0, 100, 12});
    }
};

// Keeps only the band lines of a dump. Page markers ("---") and page header and footer lines
// ("[Page") are dropped, and each line is trimmed.
QStringList bodyLines(const QString& dump)
{
    QStringList out;
    for (const QString& l : dump.split('\n', Qt::SkipEmptyParts))
        if (!l.startsWith("---") && !l.startsWith("[Page"))
            out << l.trimmed();
    return out;
}

} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One test sends printing to a file; clearing the default printer after every test keeps that
    // from reaching the others.
    void cleanup() { setDefaultPrinter({}); }

    void columnsAreFoundWithoutRegardToCase()
    {
        const ReportData d = sales();
        QCOMPARE(d.column("invoiceid"), 1);
        QCOMPARE(d.column("InvoiceID"), 1);
        QCOMPARE(d.text(0, "CUSTOMER"), QString("Acme"));
        QCOMPARE(d.number(1, "amount"), 50.0);
        QCOMPARE(d.column("Nope"), -1);
        // A missing column gives -1 from column() but an exception from value().
        QVERIFY_THROWS_EXCEPTION(ReportError, d.value(0, "Nope"));
    }

    void rowsAreTakenWholeFromTheQuery()
    {
        ZV_FRESH_DATABASE();
        db::insert("Owner", {{"Name", "Owner A"}, {"City", "Nashville"}});
        db::insert("Owner", {{"Name", "Owner B"}});
        // The parameter binds "none", so both owners pass; ordering by name puts Owner A in row 0.
        ReportData d =
            ReportData::fromSql("SELECT ID AS OwnerID, Name AS OwnerName, City FROM Owner WHERE Name <> ? "
                                "ORDER BY Name",
                                {"none"});
        // The rows outlive the database: the report never goes back to it.
        db::gConn().close();
        QCOMPARE(d.rowCount(), 2);
        QCOMPARE(d.text(0, "OWNERNAME"), QString("Owner A"));
        QCOMPARE(d.text(0, "city"), QString("Nashville"));
        // Owner B has no City: isNull reports it and text gives an empty string.
        QVERIFY(d.isNull(1, "City"));
        QCOMPARE(d.text(1, "City"), QString());
    }

    void bandsFollowTheGroupsWithTheirTotals()
    {
        SalesLayout l;
        l.setDataSource(sales());
        l.setText("txtCompanyName", "Coach Co");
        const QStringList lines = bodyLines(dumpText(l));
        // Group headers come before their rows with the group's total already known. Footers close
        // the inner group first. Zeta's total is $0.00, and the grand total over all four rows is
        // $175.00.
        const QStringList want{
            "[Report Header] Sales",
            "[Group Header #1: Customer] customer=Acme | CustomerTotal=$175.00",
            "[Group Header #2: InvoiceID] InvoiceID=1",
            "[Detail] Line=1 | Amount=$100.00",
            "[Detail] Line=2 | Amount=$50.00",
            "[Group Footer #2: InvoiceID] InvoiceCount=2",
            "[Group Header #2: InvoiceID] InvoiceID=2",
            "[Detail] Line=1 | Amount=$25.00",
            "[Group Footer #2: InvoiceID] InvoiceCount=1",
            "[Group Footer #1: Customer] Lines=3",
            "[Group Header #1: Customer] customer=Zeta | CustomerTotal=$0.00",
            "[Group Header #2: InvoiceID] InvoiceID=3",
            "[Detail] Line=1 | Amount=$0.00",
            "[Group Footer #2: InvoiceID] InvoiceCount=1",
            "[Group Footer #1: Customer] Lines=1",
            "[Report Footer] GrandTotal=$175.00",
        };
        QCOMPARE(lines, want);
        const QString dump = dumpText(l);
        QVERIFY(dump.startsWith(
            "--- Page 1 of 1\n[Page Header] txtCompanyName=Coach Co | PageNofM=Page 1 of 1\n"));
        QVERIFY(dump.endsWith("[Page Footer] End of page\n"));
    }

    void sectionsAreAddressedInTheirFixedOrder()
    {
        SalesLayout l;
        // Nine sections in a fixed order, numbered from 1: report header, page header, group
        // headers outer to inner, detail, group footers inner to outer, report footer, page
        // footer. Numbers 0 and 10 are out of range and throw.
        QCOMPARE(l.sectionCount(), 9);
        QCOMPARE(l.section(1).name(), QString("Report Header"));
        QCOMPARE(l.section(2).name(), QString("Page Header"));
        QCOMPARE(l.section(3).name(), QString("Group Header #1: Customer"));
        QCOMPARE(l.section(4).name(), QString("Group Header #2: InvoiceID"));
        QCOMPARE(l.section(5).name(), QString("Detail"));
        QCOMPARE(l.section(6).name(), QString("Group Footer #2: InvoiceID"));
        QCOMPARE(l.section(7).name(), QString("Group Footer #1: Customer"));
        QCOMPARE(l.section(8).name(), QString("Report Footer"));
        QCOMPARE(l.section(9).name(), QString("Page Footer"));
        QVERIFY_THROWS_EXCEPTION(ReportError, l.section(10));
        QVERIFY_THROWS_EXCEPTION(ReportError, l.section(0));
    }

    void aSuppressPredicateSeesItsGroupsTotalBeforeDrawing()
    {
        SalesLayout l;
        l.setDataSource(sales());
        // A customer whose lines come to nothing is left out, header included.
        auto zero = [](const Context& c) { return qAbs(c.sum("Amount")) <= 0.001; };
        // Sections 3 and 7 are Customer's header and footer. The predicate sees the whole group's
        // rows, so Zeta's header already sees its 0.00 total before it is drawn. The invoice and
        // detail sections are suppressed row by row by customer name.
        l.section(3).suppressIf(zero);
        l.section(4).suppressIf([](const Context& c) { return c.text("Customer") == "Zeta"; });
        l.section(5).suppressIf([](const Context& c) { return c.text("Customer") == "Zeta"; });
        l.section(6).suppressIf([](const Context& c) { return c.text("Customer") == "Zeta"; });
        l.section(7).suppressIf(zero);
        const QString dump = dumpText(l);
        QVERIFY(dump.contains("customer=Acme"));
        QVERIFY(!dump.contains("Zeta"));
        QVERIFY(!dump.contains("InvoiceID=3"));
    }

    void aGroupSectionCanLeaveItsWholeGroupOut_data()
    {
        QTest::addColumn<int>("section");
        // Either the customer's header or its footer, once marked to hide its group, takes all of
        // Zeta out.
        QTest::addRow("the customer's footer") << 7;
        QTest::addRow("the customer's header") << 3;
    }

    void aGroupSectionCanLeaveItsWholeGroupOut()
    {
        QFETCH(int, section);
        SalesLayout l;
        l.setDataSource(sales());
        // One predicate on one section, decided for the group before any of it is drawn.
        l.section(section).setHidesGroup(true);
        l.section(section).suppressIf([](const Context& c) { return qAbs(c.sum("Amount")) <= 0.001; });
        const QStringList lines = bodyLines(dumpText(l));
        QVERIFY(lines.join('\n').contains("customer=Acme"));
        QVERIFY(!lines.join('\n').contains("InvoiceID=3"));
        // "Lines=1" is Zeta's footer; with it gone, no band of Zeta is left.
        QVERIFY(!lines.join('\n').contains("Lines=1"));
        // Acme's two invoices are drawn whole, and the report's own bands stay.
        QCOMPARE(lines.filter("InvoiceCount=").size(), 2);
        QVERIFY(lines.join('\n').contains("GrandTotal=$175.00"));
        QVERIFY(lines.join('\n').contains("Sales"));
    }

    void textObjectsTheLayoutLacksEndTheRun()
    {
        SalesLayout l;
        // Naming a text object or subreport the layout lacks throws instead of being ignored.
        QVERIFY_THROWS_EXCEPTION(ReportError, l.setText("txtCompanyPhone", "P: 1"));
        QVERIFY_THROWS_EXCEPTION(ReportError, l.OpenSubreport("Subreport1"));
        l.setText("txtCompanyName", "X");
        // Only names that were set successfully are listed.
        QCOMPARE(l.textObjectsSet(), QStringList{"txtCompanyName"});
    }

    void anEmptyReportShowsItsHeadersAndTotals()
    {
        SalesLayout l;
        l.setDataSource(ReportData({"Customer", "InvoiceID", "Line", "Amount"}, {}));
        // With no rows there are no group or detail bands, but the report header and footer still
        // print, with a total of $0.00.
        QCOMPARE(bodyLines(dumpText(l)),
                 (QStringList{"[Report Header] Sales", "[Report Footer] GrandTotal=$0.00"}));
    }

    void distinctTotalsCountARepeatedRowOnce()
    {
        // The same invoice line (1, 1) repeated once per driver.
        ReportData d({"InvoiceID", "Row", "PriceExt", "DriverName"},
                     {{1, 1, 100.0, "Ann"}, {1, 1, 100.0, "Bob"}, {1, 2, 40.0, "Ann"}, {1, 2, 40.0, "Bob"}});
        ReportLayout l("crptDistinct");
        // The context spans all four rows, as count() of 4 shows.
        Context c(l, d, 0, 0, 3);
        QCOMPARE(c.sum("PriceExt"), 280.0);
        // Rows equal in InvoiceID and Row count once: (1,1) gives 100 and (1,2) gives 40, so 140,
        // against the plain sum 100+100+40+40 = 280. The key columns also match in any case.
        QCOMPARE(c.sumDistinct("PriceExt", {"InvoiceID", "Row"}), 140.0);
        QCOMPARE(c.countDistinct({"invoiceid", "row"}), 2);
        QCOMPARE(c.count(), 4);
    }

    void subreportsShowTheirOwnRowsLinkedOrWhole()
    {
        class Sub : public ReportLayout {
        public:
            Sub()
                : ReportLayout("sub")
            {
                detail(12).field("Expense", {0, 0, 100, 12});
            }
        };
        class Main : public ReportLayout {
        public:
            Main()
                : ReportLayout("main")
            {
                Section& d = detail(14);
                d.field("BusName", {0, 0, 100, 12});
                // Subreport1 sits in the detail band, linked by BusID, so each bus shows only the
                // expense rows whose busid equals its own. Subreport2 sits in the report footer
                // with no link and shows every row.
                addSubreport(d, "Subreport1", std::make_unique<Sub>(), 20, "BusID");
                addSubreport(reportFooter(10), "Subreport2", std::make_unique<Sub>());
            }
        };
        Main m;
        m.setDataSource(ReportData({"BusID", "BusName"}, {{1, "Coach 1"}, {2, "Coach 2"}, {3, "Coach 3"}}));
        // The link matches by value, so busid 2.0 belongs to bus 2. Rows keep their given order:
        // bus 2 shows Tyres then Oil, and bus 3 shows none.
        const ReportData expenses({"busid", "Expense"}, {{2.0, "Tyres"}, {1, "Wash"}, {2, "Oil"}});
        // Each subreport is opened by name and given its own data.
        m.OpenSubreport("Subreport1")->setDataSource(expenses);
        m.OpenSubreport("Subreport2")->setDataSource(expenses);
        const QStringList want{"[Detail] BusName=Coach 1", "[Detail] Expense=Wash",
                               "[Detail] BusName=Coach 2", "[Detail] Expense=Tyres",
                               "[Detail] Expense=Oil",     "[Detail] BusName=Coach 3",
                               "[Report Footer]",          "[Detail] Expense=Tyres",
                               "[Detail] Expense=Wash",    "[Detail] Expense=Oil"};
        QCOMPARE(bodyLines(dumpText(m)), want);
        QCOMPARE(m.subreportNames(), (QStringList{"Subreport1", "Subreport2"}));
    }

    void pagesRepeatTheHeaderAndKeepAGroupHeaderWithItsFirstDetail()
    {
        // Letter: 720 points of body less 30 of page header and 14 of footer = 676.
        class Long : public ReportLayout {
        public:
            Long()
                : ReportLayout("crptLong")
            {
                pageHeader(30).text("Heading", {0, 0, 100, 12}).pageNofM({400, 0, 140, 12});
                pageFooter(14);
                addGroup("G").header(20).field("G", {0, 0, 100, 12});
                detail(100).field("N", {0, 0, 100, 12});
            }
        };
        Long l;
        // Group A: six details (20 + 600), group B's header would fit at 620
        // but its detail would not.
        std::vector<std::vector<QVariant>> rows;
        for (int i = 1; i <= 6; ++i)
            rows.push_back({"A", i});
        rows.push_back({"B", 7});
        l.setDataSource(ReportData({"G", "N"}, rows));
        const Renderer r(l);
        // Group A uses 20 + 6*100 = 620 of 676. B's header would end at 640 but its detail at 740,
        // so the header moves with the detail to page 2.
        QCOMPARE(r.pageCount(), 2);
        const QString dump = r.dump();
        QVERIFY(dump.contains("--- Page 2 of 2\n[Page Header] Heading | PageNofM=Page 2 of 2\n"
                              "[Group Header #1: G] G=B\n[Detail] N=7\n"));
        // The first page holds seven entries; group B's header is not among them.
        QCOMPARE(r.page(0).size(), size_t(7));
        // A forced break starts each group on a page of its own.
        const_cast<Section&>(l.groups().front().header()).setNewPageBefore(true);
        rows.clear();
        rows.push_back({"A", 1});
        rows.push_back({"B", 2});
        l.setDataSource(ReportData({"G", "N"}, rows));
        QCOMPARE(Renderer(l).pageCount(), 2);
    }

    void wrappedTextGrowsItsSection()
    {
        class Notes : public ReportLayout {
        public:
            Notes()
                : ReportLayout("crptNotes")
            {
                detail(14).field("Notes", {0, 0, 100, 12}, Style::wrappedText());
            }
        };
        Notes l;
        l.setDataSource(ReportData({"Notes"}, {{"short"}, {QString("word ").repeated(60)}}));
        const Renderer r(l);
        // The short note fits the band's 14 points; sixty words wrapped into 100 points of width
        // make the band grow past 60.
        QCOMPARE(r.bands()[0].height, 14.0);
        QVERIFY(r.bands()[1].height > 60);
    }

    void pdfExportAndPrintingWithoutADialogMakeEveryCopy()
    {
        QTemporaryDir dir;
        SalesLayout l;
        l.setDataSource(sales());
        l.setText("txtCompanyName", "Coach Company Ltd");
        const QString pdf = dir.filePath("sales.pdf");
        // The exported text is read back to find the company name, the page number and the total.
        exportPdf(l, pdf);
        const QString text = testsupport::pdfText(pdf);
        QVERIFY2(text.contains("Coach Company Ltd"), qPrintable(text));
        QVERIFY(text.contains("Page 1 of 1"));
        QVERIFY(text.contains("$175.00"));
        QCOMPARE(testsupport::pdfPageCount(pdf), 1);

        const QString printed = dir.filePath("printer.pdf");
        // With a default printer set to a file path, printing needs no dialog and writes there:
        // three copies give three pages, each with the company name.
        setDefaultPrinter(printed);
        printReport(l, 3);
        QCOMPARE(testsupport::pdfPageCount(printed), 3);
        QCOMPARE(testsupport::pdfText(printed).count("Coach Company Ltd"), 3);

        // A folder that does not exist makes the export throw ReportError.
        QVERIFY_THROWS_EXCEPTION(ReportError, exportPdf(l, dir.filePath("no/such/folder/x.pdf")));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestReportEngine)
#include "tst_reportengine.moc"
