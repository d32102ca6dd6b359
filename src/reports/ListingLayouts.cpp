/*
 * Builds the landscape listing layouts for tours and drivers by placing texts, fields, formulas
 * and groups in page header, group, detail and footer sections. Each layout places its headings in
 * the page header and its detail fields from one column list, so captions and values share x
 * positions. Groups read the data in the order the matching SQL in ListingReports sorts it. The
 * driver pay layout keeps only lines whose paid days meet the report period: it hides other
 * details and drivers with no such line, and leaves them out of every total.
 */
#include "reports/LayoutParts.h"
#include "reports/Layouts.h"

// The layouts of the listings.
namespace reports {

using namespace layout;

namespace {
// Names of the company text objects that the header block places. ListingReports passes an
// identical list to setCompanyHeader to fill them, so the two lists must name the same objects.
const QStringList kFullHeader{"txtCompanyAddress", "txtCompanyCityStateZip", "txtCompanyPhone",
                              "txtCompanyFax",     "txtCompanyEmail",        "txtCompanyWebsite"};

// Title on the left, the company block on the right; returns the block's foot.
double header(Section& ph, const QString& text, double width)
{
    title(ph, text);
    // The block starts 260 units left of the given width, which is 460 on the 720-wide pages, and
    // leaves the left side for the title.
    return companyBlock(ph, kFullHeader, width - 260, 0, Align::Right);
}
} // namespace

crptTourReportExport::crptTourReportExport()
    : ReportLayout("crptTourReportExport")
{
    setLandscape(true);
    Section& ph = pageHeader(82);
    header(ph, "Tour Contact Info", 720);
    // The same list places the captions at y 64 and the detail fields at y 0. The last column ends
    // at 720 (562 + 158), the page width.
    const std::vector<Column> cols{
        {"Tour", "TourID", 0, 36},
        {"Tour Name", "TourName", 40, 120},
        {"Status", "Status", 164, 86},
        {"Start", "StartDate", 254, 56, Format::Date},
        {"End", "EndDate", 314, 56, Format::Date},
        {"Contact", "Contact1", 374, 100},
        {"Phone", "Phone1", 478, 80},
        {"E-mail", "Email1", 562, 158},
    };
    headings(ph, cols, 64);

    // tourContactSql orders rows by customer name first, so each customer's tours come together
    // under one header.
    Group& customer = addGroup("CustomerName");
    customer.header(16).field("CustomerName", {0, 3, 400, 12}, Style::boldText(9));
    Section& d = detail(36);
    fields(d, cols, 0);
    // Only the non-empty parts are joined with ", ", so a missing part leaves no doubled comma.
    // For example, Address1 "12 Oak Rd", an empty Address2 and a city line X give "12 Oak Rd, X".
    d.formula(
         "Address", {40, 12, 330, 11},
         [](const Context& c) {
             const QString city = cityLine(c, "City", "State", "Zip");
             QStringList parts;
             for (const QString& p : {c.text("Address1"), c.text("Address2"), city})
                 if (!p.isEmpty())
                     parts << p;
             return parts.join(", ");
         },
         Style::plain(8))
        .field("Contact2", {374, 12, 100, 11}, Style::plain(8))
        .field("Phone2", {478, 12, 80, 11}, Style::plain(8))
        .field("Email2", {562, 12, 158, 11}, Style::plain(8))
        .formula(
            "Faxes", {374, 23, 346, 11},
            [](const Context& c) {
                QStringList f;
                // Each fax that is set gets a "Fax " prefix, and the two are separated by three
                // blanks. When both are empty the line is blank.
                for (const QString& col : {QStringLiteral("Fax1"), QStringLiteral("Fax2")})
                    if (!c.text(col).isEmpty())
                        f << "Fax " + c.text(col);
                return f.join("   ");
            },
            Style::plain(8));
    pageFooter(16).pageNofM({580, 2, 140, 11});
}

crptTourReport::crptTourReport()
    : ReportLayout("crptTourReport")
{
    setLandscape(true);
    Section& ph = pageHeader(82);
    header(ph, "Tour Report", 720);
    // Blank in the layout; ShowTourReport fills it with the chosen status.
    ph.textObject("txtTourStatus", {0, 24, 300, 12}, Style::boldText(10));
    const std::vector<Column> cols{
        {"Line", "TourItemID", 0, 30},
        {"Bus", "BusName", 34, 130},
        {"Start", "StartDate", 168, 60, Format::Date},
        {"End", "EndDate", 232, 60, Format::Date},
        {"Billed Days", "BilledDays", 296, 60, Format::Plain, Align::Right},
        {"Mileage", "TotalMileage", 360, 60, Format::Plain, Align::Right},
        {"Bus Total", "BusTotal", 424, 90, Format::Money, Align::Right},
        {"In Contract", "IncludedInContract", 518, 100, Format::Money, Align::Right},
    };
    headings(ph, cols, 64);

    // One group per tour. Its header span comes from MinStartDate and MaxEndDate, which the SQL
    // computes over all of the tour's lines.
    Group& tour = addGroup("TourID");
    Section& th = tour.header(30);
    th.field("TourID", {0, 3, 40, 12}, Style::boldText(9))
        .field("CustomerName", {44, 3, 220, 12}, Style::boldText(9))
        .formula(
            "Span", {268, 3, 160, 12},
            [](const Context& c) { return dateText(c, "MinStartDate") + " - " + dateText(c, "MaxEndDate"); },
            Style::plain(9))
        .field("Contact1", {432, 3, 120, 12}, Style::plain(9))
        .field("Phone1", {556, 3, 90, 12}, Style::plain(9))
        .field("TourNotes", {44, 16, 600, 12}, Style::wrappedText(8));
    fields(detail(12), cols, 0);
    // Sums IncludedInContract over the rows the footer covers, which are the tour's lines. The
    // total prints under the In Contract column at the same x of 518 and width of 100.
    tour.footer(16).formula("TourTotal", {518, 2, 100, 12},
                            [](const Context& c) { return money(c.sum("IncludedInContract")); },
                            {8, true, false, Align::Right});
    pageFooter(16).pageNofM({580, 2, 140, 11});
}

namespace {
bool outsidePeriod(const Context& c)
{
    return periodDays(c) == 0; // the line's paid days miss the period
}

// A driver none of whose lines meets the period is left out.
bool noneInPeriod(const Context& c)
{
    // Each row of the group is tested alone through a one-row Context. The first row inside the
    // period ends the search, and a group with no rows counts as none in period.
    for (int r = c.firstRow(); r <= c.lastRow(); ++r)
        if (!outsidePeriod(Context(c.layout(), c.data(), r, r, r)))
            return false;
    return true;
}

// The driver charge of the lines that meet the period.
double periodTotal(const Context& c)
{
    double total = 0;
    // A plain sum over the group would also count the hidden lines. Only rows that outsidePeriod
    // lets through add their DriverTotal, so the total matches the printed details.
    for (int r = c.firstRow(); r <= c.lastRow(); ++r) {
        const Context row(c.layout(), c.data(), r, r, r);
        if (!outsidePeriod(row))
            total += row.number("DriverTotal");
    }
    return total;
}
} // namespace

crptDriverPayReport::crptDriverPayReport()
    : ReportLayout("crptDriverPayReport")
{
    setLandscape(true);
    Section& ph = pageHeader(62);
    ph.textObject("txtCompanyName", {0, 0, 300, 16}, Style::boldText(12));
    ph.text("Driver Pay Report", {420, 0, 300, 20}, {16, true, false, Align::Right});
    ph.formula(
        "Period", {420, 22, 300, 12},
        [](const Context& c) {
            // With no current row the period is left blank. Otherwise ReportStart and ReportEnd
            // come from the constant columns that ShowDriverPayReport adds to every row.
            return c.row() < 0 ? QString() : dateText(c, "ReportStart") + " - " + dateText(c, "ReportEnd");
        },
        Style::rightText(9));
    const std::vector<Column> cols{
        {"Type", "DriverType", 0, 86},
        {"Tour", "TourID", 90, 36},
        {"Tour Name", "TourName", 130, 120},
        {"Customer", "CustomerName", 254, 110},
        {"Bus", "BusName", 368, 90},
        {"Start", "StartDate", 462, 56, Format::Date},
        {"End", "EndDate", 522, 56, Format::Date},
        {"Rate", "DriverRate", 582, 60, Format::Money, Align::Right},
        {"Total", "DriverTotal", 646, 74, Format::Money, Align::Right},
    };
    headings(ph, cols, 44);

    // Grouping by the DriverID text rather than the name keeps two drivers of the same name apart.
    // driverPaySql orders by name and then DriverID, so each driver's rows are contiguous.
    Group& driver = addGroup("Driver", [](const Context& c) { return c.text("DriverID"); });
    Section& dh = driver.header(16);
    dh.field("DriverName", {0, 3, 400, 12}, Style::boldText(9));
    // A driver with no line in the period loses this header; the footer below is hidden the same
    // way.
    dh.suppressIf(noneInPeriod);
    Section& d = detail(12);
    fields(d, cols, 0);
    // Lines whose paid days miss the period are left out.
    d.suppressIf(outsidePeriod);
    Section& df = driver.footer(18);
    df.formula("DriverTotal", {646, 3, 74, 12}, [](const Context& c) { return money(periodTotal(c)); },
               {8, true, false, Align::Right});
    df.suppressIf(noneInPeriod);
    Section& rf = reportFooter(22);
    rf.line({0, 2, 720, 0});
    // The grand total applies the same period rule over all rows, so it equals the sum of the
    // printed driver totals.
    rf.text("Total", {500, 6, 120, 12}, Style::boldText(9))
        .formula("ReportTotal", {646, 6, 74, 12}, [](const Context& c) { return money(periodTotal(c)); },
                 {9, true, false, Align::Right});
    pageFooter(16).pageNofM({580, 2, 140, 11});
}

crptDriverListingReport::crptDriverListingReport()
    : ReportLayout("crptDriverListingReport")
{
    setLandscape(true);
    Section& ph = pageHeader(82);
    header(ph, "Driver Listing", 720);
    const std::vector<Column> cols{
        {"Name", "Name", 0, 130},
        {"Phone", "Phone1", 134, 90},
        {"Phone 2", "Phone2", 228, 90},
        {"E-mail", "Email", 322, 150},
        {"License", "DriversLicenseNo", 476, 90},
        {"Expires", "DriversLicenseExpiration", 570, 70},
        {"Rate", "DefaultRate", 644, 76, Format::Money, Align::Right},
    };
    headings(ph, cols, 64);
    Section& d = detail(24);
    fields(d, cols, 0);
    d.formula(
         "Address", {0, 11, 470, 11},
         [](const Context& c) {
             const QString city = cityLine(c, "City", "State", "Zip");
             QStringList parts;
             for (const QString& p : {c.text("Address1"), c.text("Address2"), city})
                 if (!p.isEmpty())
                     parts << p;
             return parts.join(", ");
         },
         Style::plain(8))
        .formula(
            "Status", {644, 11, 76, 11},
            [](const Context& c) {
                // Any nonzero Inactive prints "Inactive"; an active driver shows nothing here.
                return c.integer("Inactive") != 0 ? QStringLiteral("Inactive") : QString();
            },
            Style::rightText(8));
    pageFooter(16).pageNofM({580, 2, 140, 11});
}

} // namespace reports
