/*
 * Builds two report layouts in their constructors: a one-page-per-invoice layout with line rows
 * and totals, and a landscape list of invoices still carrying a balance, grouped by customer name.
 * Both position fields and headings from a Column table, so a column's heading and its values
 * always share x and width. The helpers in the unnamed namespace compute balances from
 * InvoiceTotal and Paid, and the open-invoice sections use them both to show amounts and to decide
 * which sections are suppressed.
 */
#include "reports/LayoutParts.h"
#include "reports/Layouts.h"

namespace reports {

using namespace layout;

crptInvoice2Report::crptInvoice2Report()
    : ReportLayout("crptInvoice2Report")
{
    Section& ph = pageHeader(70);
    title(ph, "INVOICE");
    // The block is 260 points wide at x 280, so its right-aligned text ends at 540, the page width
    // kWidth.
    companyBlock(ph,
                 {"txtCompanyAddress", "txtCompanyCityStateZip", "txtCompanyPhone", "txtCompanyFax",
                  "txtCompanyEmail", "txtCompanyWebsite"},
                 280, 0, Align::Right);
    // The rule sits at y 66, just inside the 70-point page header.
    ph.line({0, 66, kWidth, 0});

    // Each x is a left edge; the last column ends at 460 + 80 = 540, flush with kWidth, and the
    // detail below relies on Description being the fourth entry.
    const std::vector<Column> cols{
        {"Qty", "Qty1", 0, 40, Format::Plain, Align::Right},
        {"Qty 2", "Qty2", 44, 40, Format::Plain, Align::Right},
        {"Unit", "UoM", 90, 50},
        {"Description", "Description", 144, 236},
        {"Rate", "Rate", 384, 70, Format::Money, Align::Right},
        {"Amount", "PriceExt", 460, 80, Format::Money, Align::Right},
    };

    // Each invoice of a run starts a page of its own.
    Group& inv = addGroup("ID");
    Section& gh = inv.header(112);
    // Set on the group header, so every change of ID forces a page break before the invoice's
    // heading block.
    gh.setNewPageBefore(true);
    gh.text("Invoice #", {0, 4, 70, 12}, Style::boldText(10))
        .field("ID", {70, 4, 120, 12}, Style::boldText(10))
        .text("Invoice Date", {340, 4, 90, 12}, Style::boldText(8))
        .field("InvoiceDate", {440, 4, 100, 12}, Style::rightText(9), Format::Date)
        .text("Due Date", {340, 18, 90, 12}, Style::boldText(8))
        .field("DueDate", {440, 18, 100, 12}, Style::rightText(9), Format::Date);
    gh.text("Bill To", {0, 24, 200, 11}, Style::boldText(8))
        .field("Name", {0, 36, 260, 12}, Style::boldText(9))
        .field("CustomerName", {0, 48, 260, 11}, Style::plain(9))
        .text("Tour", {280, 36, 50, 11}, Style::boldText(8))
        .field("TourName", {330, 36, 210, 12}, Style::plain(9))
        .field("Address1", {0, 60, 260, 11}, Style::plain(9))
        .formula(
            "CityStateZip", {0, 72, 260, 11},
            [](const Context& c) { return cityLine(c, "City", "State", "Zip"); }, Style::plain(9));
    // headings() draws its rule at 96 + 12 = 108, which must stay under the 112-point group header
    // height.
    headings(gh, cols, 96);

    Section& d = detail(13);
    fields(d, cols, 1);
    // Index 3 is the fourth item added; fields() adds one per column in order to a section that
    // starts empty, so it is Description, and reordering cols changes which item wraps.
    d.items()[3].style.wrap = true; // long descriptions wrap
    // An invoice without lines has one row with empty line columns.
    d.suppressIf([](const Context& c) { return c.isNull("Row"); });

    Section& gf = inv.footer(74);
    gf.line({360, 4, 180, 0});
    // Balance Due is derived from InvoiceTotal less Paid rather than read from a column.
    const std::vector<std::pair<QString, Formula>> totals{
        {"Subtotal", [](const Context& c) { return money(c.number("Subtotal")); }},
        {"Tax", [](const Context& c) { return money(c.number("Tax")); }},
        {"Total", [](const Context& c) { return money(c.number("InvoiceTotal")); }},
        {"Paid", [](const Context& c) { return money(c.number("Paid")); }},
        {"Balance Due", [](const Context& c) { return money(c.number("InvoiceTotal") - c.number("Paid")); }},
    };
    // Rows fall at y 8, 21, 34, 47 and 60; the last ends at 72, inside the 74-point footer.
    double y = 8;
    for (const auto& [label, f] : totals) {
        // Only the Balance Due row is bold, both its label and its amount.
        const bool last = label == "Balance Due";
        gf.text(label, {360, y, 90, 12}, last ? Style::boldText(9) : Style::plain(9));
        Style st = last ? Style::boldText(9) : Style::plain(9);
        st.align = Align::Right;
        gf.formula(label, {460, y, 80, 12}, f, st);
        y += 13;
    }

    pageFooter(16)
        .text("Thank you for your business.", {0, 2, 300, 11}, Style::plain(8))
        .pageNofM({400, 2, 140, 11});
}

namespace {
// Reads both columns at the context's current row.
double balance(const Context& c)
{
    return c.number("InvoiceTotal") - c.number("Paid");
}

bool isOpen(const Context& c)
{
    // A half-cent tolerance: a balance of 0.004 counts as paid, 0.01 as open, and a negative
    // (overpaid) balance is also open.
    return qAbs(balance(c)) > 0.005;
}

// True when no invoice of the section's rows has a balance.
bool noneOpen(const Context& c)
{
    // Builds a Context over row r alone so balance() reads that row; an empty range (first after
    // last) returns true.
    for (int r = c.firstRow(); r <= c.lastRow(); ++r)
        if (isOpen(Context(c.layout(), c.data(), r, r, r)))
            return false;
    return true;
}

double openTotal(const Context& c)
{
    // A signed sum over every row the context spans, so an overpaid invoice lowers the total.
    double total = 0;
    for (int r = c.firstRow(); r <= c.lastRow(); ++r)
        total += balance(Context(c.layout(), c.data(), r, r, r));
    return total;
}
} // namespace

crptOpenInvoices::crptOpenInvoices()
    : ReportLayout("crptOpenInvoices")
{
    setLandscape(true);
    const double width = 720;
    const std::vector<Column> cols{
        {"Invoice", "ID", 0, 44},
        {"Date", "InvoiceDate", 48, 56, Format::Date},
        {"Due", "DueDate", 108, 56, Format::Date},
        {"Tour", "TourName", 168, 140},
        {"Contact", "Contact1", 312, 110},
        {"Phone", "Phone1", 426, 80},
        {"Total", "InvoiceTotal", 510, 66, Format::Money, Align::Right},
        {"Paid", "Paid", 580, 66, Format::Money, Align::Right},
    };

    Section& ph = pageHeader(78);
    companyBlock(ph, {"txtCompanyName", "txtCompanyAddress", "txtCompanyCityStateZip"}, 0, 0);
    // Without the 12-point style given by companyBlock, the title is set larger and right-aligned
    // to end at 720.
    ph.text("Open Invoices", {420, 0, 300, 20}, {16, true, false, Align::Right});
    ph.text("As of", {560, 22, 60, 12}, Style::rightText(9)).textObject("txtAsOfDate", {624, 22, 96, 12});
    // Headings are drawn here instead of through headings(), which would draw its rule only to
    // kWidth (540) instead of this page's 720.
    for (const Column& c : cols) {
        Style st = Style::boldText(8);
        st.align = c.align;
        ph.text(c.heading, {c.x, 60, c.width, 11}, st);
    }
    // Balance has no entry in cols because it is a formula, not a field.
    ph.text("Balance", {650, 60, 70, 11}, {8, true, false, Align::Right});
    ph.line({0, 73, width, 0});

    Group& customer = addGroup("Name");
    customer.header(16).field("Name", {0, 3, 300, 12}, Style::boldText(9));
    // With no open invoice the customer's name would stand above an empty group, so the header is
    // hidden with the footer.
    customer.header().suppressIf(noneOpen);

    Section& d = detail(12);
    fields(d, cols, 0);
    d.formula(
        "Balance", {650, 0, 70, 11}, [](const Context& c) { return money(balance(c)); }, Style::rightText(8));
    // Fully paid invoices are not open.
    d.suppressIf([](const Context& c) { return !isOpen(c); });

    Section& gf = customer.footer(18);
    gf.line({560, 2, 160, 0});
    gf.text("Customer balance", {440, 4, 200, 12}, Style::rightText(8))
        .formula("CustomerBalance", {640, 4, 80, 12}, [](const Context& c) { return money(openTotal(c)); },
                 {8, true, false, Align::Right});
    gf.suppressIf(noneOpen);

    // The report footer's total uses the same openTotal over the rows its context spans.
    Section& rf = reportFooter(24);
    rf.line({0, 4, width, 0});
    rf.text("Total open", {440, 8, 200, 12}, {9, true, false, Align::Right})
        .formula("TotalOpen", {640, 8, 80, 12}, [](const Context& c) { return money(openTotal(c)); },
                 {9, true, false, Align::Right});

    pageFooter(16).pageNofM({580, 2, 140, 11});
}

} // namespace reports
