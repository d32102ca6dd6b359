/*
 * Defines three tour document layouts: the credit card authorization, the quote and the on-board
 * lease agreement. Each places labels, fields, formulas and lines on sections as rectangles of
 * left, top, width and height. tourBlock writes the customer and tour header shared by the first
 * two and returns the next free y, so callers stack more objects under it. Each column list feeds
 * both headings and fields, so a heading and its value share left and width.
 */
#include "reports/LayoutParts.h"
#include "reports/Layouts.h"

namespace reports {

using namespace layout;

namespace {
// Text objects laid out by companyBlock in the quote's page header.
const QStringList kFullBlock{"txtCompanyAddress", "txtCompanyCityStateZip", "txtCompanyPhone",
                             "txtCompanyFax",     "txtCompanyEmail",        "txtCompanyWebsite"};

// The tour's customer, name and billing address, from the current row.
double tourBlock(Section& s, double y, bool withContact)
{
    // Left labels sit at 0 with values at 72; right labels at 280 with values at 332.
    s.text("Customer", {0, y, 70, 11}, Style::boldText(8))
        .field("CustomerName", {72, y, 200, 11}, Style::boldText(9))
        .text("Tour", {280, y, 50, 11}, Style::boldText(8))
        .field("TourName", {332, y, 208, 11}, Style::boldText(9));
    // The first row advances 13 and the rest 11: from y 34 without contact the block returns 80,
    // with contact 91.
    y += 13;
    s.field("Address1", {72, y, 200, 11}, Style::plain(8))
        .text("Phone", {280, y, 50, 11}, Style::boldText(8))
        .field("Phone1", {332, y, 208, 11}, Style::plain(8));
    y += 11;
    s.field("Address2", {72, y, 200, 11}, Style::plain(8))
        .text("Fax", {280, y, 50, 11}, Style::boldText(8))
        .field("Fax1", {332, y, 208, 11}, Style::plain(8));
    y += 11;
    // cityLine joins City, State and Zip of the current row into one text.
    s.formula(
         "CityStateZip", {72, y, 200, 11},
         [](const Context& c) { return cityLine(c, "City", "State", "Zip"); }, Style::plain(8))
        .text("E-mail", {280, y, 50, 11}, Style::boldText(8))
        .field("Email1", {332, y, 208, 11}, Style::plain(8));
    y += 11;
    // Only the quote asks for the contact row.
    if (withContact) {
        s.text("Contact", {280, y, 50, 11}, Style::boldText(8))
            .field("Contact1", {332, y, 208, 11}, Style::plain(8));
        y += 11;
    }
    return y;
}
} // namespace

crptCCAuthReport::crptCCAuthReport()
    : ReportLayout("crptCCAuthReport")
{
    Section& rh = reportHeader(118);
    title(rh, "Credit Card Authorization");
    // tourBlock returns 80 from 34, so the tour dates row lands at 86 and the headings at 106.
    double y = tourBlock(rh, 34, false) + 6;
    rh.text("Tour dates", {0, y, 70, 11}, Style::boldText(8))
        .formula(
            "TourDates", {72, y, 300, 11},
            [](const Context& c) { return dateText(c, "StartDate") + " - " + dateText(c, "EndDate"); },
            Style::plain(9));
    y += 20;
    const std::vector<Column> cols{
        {"Invoice", "ID", 0, 80},
        {"Invoice Date", "InvoiceDate", 90, 90, Format::Date},
        {"Due Date", "DueDate", 190, 90, Format::Date},
        {"Amount", "InvoiceTotal", 400, 140, Format::Money, Align::Right},
    };
    headings(rh, cols, y);
    // Height is set after the objects are placed: 106 + 16 gives 122, replacing the 118 given at
    // creation.
    rh.setHeight(y + 16);

    Section& d = detail(13);
    fields(d, cols, 1);
    // A tour without invoices has one row with empty invoice columns.
    d.suppressIf([](const Context& c) { return c.isNull("ID"); });

    Section& rf = reportFooter(250);
    // A rule above the total, over the Amount column's area.
    rf.line({300, 2, 240, 0});
    rf.text("Total", {300, 5, 90, 12}, Style::boldText(9))
        .formula("Total", {400, 5, 140, 12}, [](const Context& c) { return money(c.sum("InvoiceTotal")); },
                 {9, true, false, Align::Right});
    rf.text("I authorize the charges above to the credit card below, on or after each due date.",
            {0, 34, 540, 12}, Style::plain(9));
    // Nine labels 20 apart, each with a writing line at the label's bottom: the last label sits at
    // 220 and its line at 232, inside the 250-high footer.
    double fy = 60;
    for (const char* label : {"Card type", "Card number", "Expiration date", "Security code", "Name on card",
                              "Billing address", "City, state, ZIP", "Signature", "Date"}) {
        rf.text(label, {0, fy, 110, 12}, Style::boldText(9)).line({115, fy + 12, 300, 0});
        fy += 20;
    }
}

crptQuoteReport::crptQuoteReport()
    : ReportLayout("crptQuoteReport")
{
    Section& ph = pageHeader(70);
    title(ph, "QUOTE");
    // The company block is right-aligned from x 280, beside the title.
    companyBlock(ph, kFullBlock, 280, 0, Align::Right);
    ph.line({0, 66, kWidth, 0});

    Section& rh = reportHeader(80);
    // With contact from y 4, tourBlock ends at 61, just above the headings at 64.
    tourBlock(rh, 4, true);
    const std::vector<Column> cols{
        {"Bus", "BusName", 0, 90},
        {"Type", "BusType", 92, 70},
        {"Start", "StartDate", 164, 56, Format::Date},
        {"End", "EndDate", 222, 56, Format::Date},
        {"Days", "TourDays", 280, 30, Format::Plain, Align::Right},
        {"Rate", "BusRate", 314, 64, Format::Money, Align::Right},
        {"Per", "BusRateType", 382, 56},
        {"Line Total", "TourBudget", 450, 90, Format::Money, Align::Right},
    };
    headings(rh, cols, 64);

    // Two rows per line: the columns, then at y 13 the charges text.
    Section& d = detail(26);
    fields(d, cols, 1);
    // Lists only nonzero charges, joined by four spaces: bus total 1200, no drivers and travel
    // days 1 in and 0 out give "Bus " followed by money(1200), four spaces and "Travel days 1 in,
    // 0 out". Travel appears when the two counts sum to nonzero, so both show even when one is 0.
    d.formula(
        "LineCharges", {92, 13, 448, 11},
        [](const Context& c) {
            QStringList parts;
            if (c.number("BusTotal") != 0)
                parts << "Bus " + money(c.number("BusTotal"));
            if (c.number("DriverTotal") != 0)
                parts << "Driver " + money(c.number("DriverTotal"));
            if (c.number("AddDriverTotal") != 0)
                parts << "Additional driver " + money(c.number("AddDriverTotal"));
            if (c.number("TravelDaysIn") + c.number("TravelDaysOut") != 0)
                parts << QStringLiteral("Travel days %1 in, %2 out")
                             .arg(platform::NumText(c.number("TravelDaysIn")),
                                  platform::NumText(c.number("TravelDaysOut")));
            return parts.join("    ");
        },
        Style::plain(8));

    Section& rf = reportFooter(44);
    rf.line({300, 2, 240, 0});
    // Sums TourBudget, the same field as the Line Total column.
    rf.text("Quote total", {300, 5, 120, 12}, Style::boldText(9))
        .formula("QuoteTotal", {420, 5, 120, 12}, [](const Context& c) { return money(c.sum("TourBudget")); },
                 {9, true, false, Align::Right});
    rf.text("Notes", {0, 24, 60, 11}, Style::boldText(8))
        .field("Notes", {62, 24, 478, 11}, Style::wrappedText(8));

    // The page footer shows the page number out of the page count.
    pageFooter(16).pageNofM({400, 2, 140, 11});
}

crptOnBoardLeaseAgreement::crptOnBoardLeaseAgreement()
    : ReportLayout("crptOnBoardLeaseAgreement")
{
    Section& ph = pageHeader(56);
    companyBlock(ph, {"txtCompanyName", "txtCompanyAddress", "txtCompanyCityStateZip"}, 0, 0);
    ph.text("On-Board Lease Agreement", {270, 0, 270, 20}, {14, true, false, Align::Right});
    ph.line({0, 52, kWidth, 0});

    Section& rh = reportHeader(96);
    rh.text("Lessor", {0, 4, 70, 11}, Style::boldText(8))
        .textObject("txtCompanyName2", {72, 4, 300, 12}, Style::boldText(9));
    rh.text("Lessee", {0, 20, 70, 11}, Style::boldText(8))
        .field("CustomerName", {72, 20, 300, 12}, Style::boldText(9))
        .field("Address1", {72, 32, 300, 11}, Style::plain(8))
        .field("Address2", {72, 43, 300, 11}, Style::plain(8))
        .formula(
            "CityStateZip", {72, 54, 300, 11},
            [](const Context& c) { return cityLine(c, "City", "State", "Zip"); }, Style::plain(8));
    const std::vector<Column> cols{
        {"Coach", "BusName", 0, 100},
        {"Model", "Model", 104, 110},
        {"VIN", "VIN", 218, 130},
        {"Tag", "Tag", 352, 66},
        {"From", "StartDate", 420, 58, Format::Date},
        {"To", "EndDate", 482, 58, Format::Date},
    };
    headings(rh, cols, 78);

    // One row per tour line, with the coach's model, VIN, tag and dates.
    fields(detail(13), cols, 1);

    Section& rf = reportFooter(200);
    rf.text("The lessor leases the coaches above to the lessee, with their drivers, for the dates shown. The "
            "lessee "
            "uses each coach on board for the purposes of the tour only and returns it in the condition "
            "received, "
            "ordinary wear excepted.",
            {0, 10, kWidth, 40}, Style::wrappedText(9));
    // Two signature lines side by side at y 130, each with its caption just below.
    rf.text("Lessor", {0, 90, 200, 11}, Style::boldText(8)).line({0, 130, 240, 0});
    rf.text("Lessee", {300, 90, 200, 11}, Style::boldText(8)).line({300, 130, 240, 0});
    rf.text("Signature and date", {0, 134, 240, 11}, Style::plain(7))
        .text("Signature and date", {300, 134, 240, 11}, Style::plain(7));
}

} // namespace reports
