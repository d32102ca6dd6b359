/*
 * Builds the layouts of the customer statements, sales by customer, sales by driver, sales by item
 * and income reports, each in its own constructor. Every constructor names itself to ReportLayout
 * and then lays out a page header, a column table, optional groups with header and footer totals,
 * a report footer and a page-N-of-M footer. Headings and detail fields come from one Column list,
 * so the two always line up. Text objects such as txtPeriod and txtReportFor are created empty
 * here, and the report procedures fill them before presenting.
 */
#include "reports/LayoutParts.h"
#include "reports/Layouts.h"

// The layouts of the customer statements and the sales and income reports.
namespace reports {

using namespace layout;

namespace {
// Title on the left, the period under it.
void titled(Section& s, const QString& text, double y = 0)
{
    // The period text object sits 22 units below the title's y. Every caller passes y = 0, so it
    // lands at 22.
    title(s, text, y);
    s.textObject("txtPeriod", {0, y + 22, 270, 12}, Style::plain(9));
}

// Sums the column over whatever rows the context spans and formats the result as money. That way
// one helper serves both group footers (one group's rows) and report footers (every row).
QString sumMoney(const Context& c, const QString& column)
{
    return money(c.sum(column));
}
} // namespace

// The customer's opening balance plus every Total in the group. For example, BeginInvoiced 500,
// BeginPaid 300 and lines of 100 and 50 give 350. A group with no rows returns 0 instead of
// reading a first row that does not exist.
double crptCustomerStatements::EndingBalance(const Context& c)
{
    if (c.count() == 0)
        return 0;
    // A context placed on the group's first row, so number() reads the begin columns of that row.
    const Context first(c.layout(), c.data(), c.firstRow(), c.firstRow(), c.lastRow());
    return first.number("BeginInvoiced") - first.number("BeginPaid") + c.sum("Total");
}

crptCustomerStatements::crptCustomerStatements()
    : ReportLayout("crptCustomerStatements")
{
    // A report header of zero height, so the first page starts with the page header.
    reportHeader(0);
    Section& ph = pageHeader(76);
    title(ph, "Statement");
    ph.textObject("txtPeriod", {0, 24, 270, 12}, Style::plain(9));
    // The block starts at x 280 and is right-aligned. The company name is not in it, because the
    // title holds the left side.
    companyBlock(ph,
                 {"txtCompanyAddress", "txtCompanyCityStateZip", "txtCompanyPhone", "txtCompanyFax",
                  "txtCompanyEmail", "txtCompanyWebsite"},
                 280, 0, Align::Right);
    ph.line({0, 70, kWidth, 0});

    // Each entry gives the heading, field, x, width and optionally format and alignment. Each x
    // leaves a 4-unit gap after the previous width: 0 + 60 leaves the next column at 64.
    const std::vector<Column> cols{
        {"Date", "Date", 0, 60, Format::Date},
        {"Invoice", "ID", 64, 50},
        {"Tour / Payment", "TourName", 118, 250},
        {"Due", "Due", 372, 60, Format::Date},
        {"Amount", "Total", 440, 100, Format::Money, Align::Right},
    };

    // Each customer's statement starts a page.
    Group& customer = addGroup("Customer");
    // The group header, 122 high, holds the bill-to block, the opening balance at 86 and the
    // headings at 104. The headings therefore repeat for each customer, not for each page.
    Section& gh = customer.header(122);
    gh.setNewPageBefore(true);
    gh.text("Bill To", {0, 4, 200, 11}, Style::boldText(8))
        .field("BillTo", {0, 16, 260, 12}, Style::boldText(10))
        .field("Contact", {0, 30, 260, 11}, Style::plain(9))
        .field("Address1", {0, 42, 260, 11}, Style::plain(9))
        .field("Address2", {0, 54, 260, 11}, Style::plain(9))
        .formula(
            "CityStateZip", {0, 66, 260, 11},
            [](const Context& c) { return cityLine(c, "City", "State", "Zip"); }, Style::plain(9))
        .field("Phone", {0, 78, 260, 11}, Style::plain(9));
    // The opening balance is the current row's BeginInvoiced minus BeginPaid, the same figure
    // EndingBalance starts from.
    gh.text("Opening balance", {330, 86, 110, 12}, Style::boldText(9))
        .formula("BeginningBalance", {440, 86, 100, 12},
                 [](const Context& c) { return money(c.number("BeginInvoiced") - c.number("BeginPaid")); },
                 {9, true, false, Align::Right});
    headings(gh, cols, 104);

    Section& d = detail(13);
    fields(d, cols, 1);
    // Index 2 ties the wrap to the position of the Tour / Payment column in cols. If the columns
    // are reordered, this index must be checked.
    d.items()[2].style.wrap = true;

    // Section 5: the statement's end; the report procedure may make it leave a customer out.
    Section& gf = customer.footer(30);
    gf.setHidesGroup(true);
    gf.line({360, 4, 180, 0});
    gf.text("Ending balance", {330, 10, 110, 12}, Style::boldText(9))
        .formula("EndingBalance", {440, 10, 100, 12},
                 [](const Context& c) { return money(EndingBalance(c)); }, {9, true, false, Align::Right});

    // Same page-number box position as the income report, right-aligned within the portrait width.
    pageFooter(16).pageNofM({400, 2, 140, 11});
}

// A landscape layout grouped on TourID. The tour footer and the report footer both sum
// IncludedInContract. Bus Total is printed for each line but never totalled.
crptSalesByCustomerReport::crptSalesByCustomerReport()
    : ReportLayout("crptSalesByCustomerReport")
{
    setLandscape(true);
    Section& ph = pageHeader(62);
    titled(ph, "Sales By Customer");
    // txtReportFor spans x 300 to 720 on the title's line, right-aligned to the landscape edge.
    ph.textObject("txtReportFor", {300, 0, 420, 16}, {12, true, false, Align::Right});
    const std::vector<Column> cols{
        {"Line", "ID", 0, 30},
        {"Bus", "BusName", 34, 130},
        {"Type", "BusType", 168, 80},
        {"Start", "StartDate", 252, 60, Format::Date},
        {"End", "EndDate", 316, 60, Format::Date},
        {"Days", "TourDays", 380, 40, Format::Plain, Align::Right},
        {"Rate", "BusRate", 424, 70, Format::Money, Align::Right},
        {"Bus Total", "BusTotal", 498, 80, Format::Money, Align::Right},
        {"Contract", "IncludedInContract", 582, 90, Format::Money, Align::Right},
    };
    // The headings are in the page header at y 44, so they repeat on every page rather than for
    // each group.
    headings(ph, cols, 44);

    Group& tour = addGroup("TourID");
    tour.header(16)
        .field("TourID", {0, 3, 50, 12}, Style::boldText(9))
        .field("TourName", {54, 3, 300, 12}, Style::boldText(9))
        .field("Status", {360, 3, 200, 12}, Style::plain(9));
    fields(detail(12), cols, 0);
    Section& tf = tour.footer(18);
    // x 582 and width 90 match the Contract column, so the tour total prints under it.
    tf.formula("TourTotal", {582, 3, 90, 12},
               [](const Context& c) { return sumMoney(c, "IncludedInContract"); },
               {8, true, false, Align::Right});
    Section& rf = reportFooter(22);
    // The landscape layouts draw their footer rules 720 wide. The portrait income report uses
    // kWidth.
    rf.line({0, 2, 720, 0});
    rf.text("Total", {420, 6, 150, 12}, Style::boldText(9))
        .formula("ReportTotal", {582, 6, 90, 12},
                 [](const Context& c) { return sumMoney(c, "IncludedInContract"); },
                 {9, true, false, Align::Right});
    pageFooter(16).pageNofM({580, 2, 140, 11});
}

// A landscape layout grouped on CustomerName. The customer footer and the report footer both sum
// DriverTotal at x 638, under the Driver Total column.
crptSalesByDriverReport::crptSalesByDriverReport()
    : ReportLayout("crptSalesByDriverReport")
{
    setLandscape(true);
    Section& ph = pageHeader(62);
    titled(ph, "Sales By Driver");
    ph.textObject("txtReportFor", {300, 0, 420, 16}, {12, true, false, Align::Right});
    const std::vector<Column> cols{
        {"Tour", "TourID", 0, 40},
        {"Tour Name", "TourName", 44, 140},
        {"Bus", "BusName", 188, 110},
        {"Start", "StartDate", 302, 60, Format::Date},
        {"End", "EndDate", 366, 60, Format::Date},
        {"Driver", "DriverName", 430, 100},
        {"Add. Driver", "AddDriverName", 534, 100},
        {"Driver Total", "DriverTotal", 638, 82, Format::Money, Align::Right},
    };
    headings(ph, cols, 44);

    Group& customer = addGroup("CustomerName");
    customer.header(16).field("CustomerName", {0, 3, 400, 12}, Style::boldText(9));
    fields(detail(12), cols, 0);
    customer.footer(18).formula("CustomerTotal", {638, 3, 82, 12},
                                [](const Context& c) { return sumMoney(c, "DriverTotal"); },
                                {8, true, false, Align::Right});
    Section& rf = reportFooter(22);
    rf.line({0, 2, 720, 0});
    rf.text("Total", {500, 6, 120, 12}, Style::boldText(9))
        .formula("ReportTotal", {638, 6, 82, 12}, [](const Context& c) { return sumMoney(c, "DriverTotal"); },
                 {9, true, false, Align::Right});
    pageFooter(16).pageNofM({580, 2, 140, 11});
}

namespace {
// An invoice's total counts once however many lines it has.
QString invoiceTotals(const Context& c)
{
    // Sums InvoiceTotal once per distinct InvoiceID. An invoice with three lines and a total of
    // 300 therefore adds 300, not 900.
    return money(c.sumDistinct("InvoiceTotal", {"InvoiceID"}));
}
} // namespace

// A landscape layout grouped on Acct. It ends with two totals: the sum of the lines' PriceExt, and
// the sum of each invoice's InvoiceTotal counted once. The two can differ because they add
// different columns.
crptIncomeReport2::crptIncomeReport2()
    : ReportLayout("crptIncomeReport2")
{
    setLandscape(true);
    Section& ph = pageHeader(82);
    companyBlock(ph, {"txtCompanyName", "txtCompanyAddress", "txtCompanyCityStateZip"}, 0, 0);
    ph.text("Sales By Item", {420, 0, 300, 20}, {16, true, false, Align::Right});
    ph.textObject("txtPeriod", {420, 22, 300, 12}, Style::rightText(9));
    const std::vector<Column> cols{
        {"Invoice", "InvoiceID", 0, 44},
        {"Date", "InvoiceDate", 48, 56, Format::Date},
        {"Customer", "CustomerName", 108, 120},
        {"Tour", "TourName", 232, 120},
        {"Bus", "BusName", 356, 90},
        {"Description", "Description", 450, 170},
        {"Amount", "PriceExt", 624, 96, Format::Money, Align::Right},
    };
    headings(ph, cols, 64);

    Group& acct = addGroup("Acct");
    // Rows with a NULL account are grouped under the label (No account) rather than an empty
    // heading.
    acct.header(16).formula(
        "AcctName", {0, 3, 300, 12},
        [](const Context& c) { return c.isNull("Acct") ? QStringLiteral("(No account)") : c.text("Acct"); },
        Style::boldText(9));
    fields(detail(12), cols, 0);
    acct.footer(18).formula("AcctTotal", {624, 3, 96, 12},
                            [](const Context& c) { return sumMoney(c, "PriceExt"); },
                            {8, true, false, Align::Right});
    Section& rf = reportFooter(36);
    rf.line({0, 2, 720, 0});
    rf.text("Total of the lines", {420, 6, 190, 12}, Style::boldText(9))
        .formula("ReportTotal", {624, 6, 96, 12}, [](const Context& c) { return sumMoney(c, "PriceExt"); },
                 {9, true, false, Align::Right});
    rf.text("Total of the invoices", {420, 20, 190, 12}, Style::plain(9))
        .formula("InvoicesTotal", {624, 20, 96, 12}, invoiceTotals, Style::rightText(9));
    pageFooter(16).pageNofM({580, 2, 140, 11});
}

// A portrait layout with one detail row per account and its AcctTotal. The report footer sums
// AcctTotal over all the rows.
crptIncomeReport::crptIncomeReport()
    : ReportLayout("crptIncomeReport")
{
    Section& ph = pageHeader(80);
    companyBlock(ph, {"txtCompanyName", "txtCompanyAddress", "txtCompanyCityStateZip"}, 0, 0);
    ph.text("Income Report", {280, 0, 260, 20}, {16, true, false, Align::Right});
    ph.textObject("txtPeriod", {280, 22, 260, 12}, Style::rightText(9));
    const std::vector<Column> cols{
        {"Account", "Acct", 0, 300},
        {"Amount", "AcctTotal", 400, 140, Format::Money, Align::Right},
    };
    headings(ph, cols, 62);
    fields(detail(13), cols, 1);
    Section& rf = reportFooter(24);
    rf.line({0, 2, kWidth, 0});
    rf.text("Total", {0, 6, 200, 12}, Style::boldText(9))
        .formula("ReportTotal", {400, 6, 140, 12}, [](const Context& c) { return sumMoney(c, "AcctTotal"); },
                 {9, true, false, Align::Right});
    pageFooter(16).pageNofM({400, 2, 140, 11});
}

} // namespace reports
