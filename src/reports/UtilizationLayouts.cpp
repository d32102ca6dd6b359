/*
 * Defines the detail and summary utilization layouts and the day and percentage helpers they
 * share. The detail layout is landscape: it lists each bus's lines with their days in the period,
 * then the bus's days and share. The summary suppresses the detail and prints one footer line per
 * bus, inside owner groups, followed by owner and grand totals. Every percentage is text formatted
 * only when its denominator is positive, and otherwise it is empty.
 */
#include "reports/LayoutParts.h"
#include "reports/Layouts.h"

// The utilization layouts. Every row carries its line's dates (travel days
// in, travel days out less discounted days) and the period; each line counts
// its days inside the period, each bus totals them against TotalDays, and
// the summary totals its owners' buses against TotalDays times their count.
namespace reports {

using namespace layout;

namespace {
// Builds a one-row Context for each row (first, last and current all r), so periodDays sees a
// single line, and sums the results over the group's rows.
int groupDays(const Context& c)
{
    int days = 0;
    for (int r = c.firstRow(); r <= c.lastRow(); ++r)
        days += periodDays(Context(c.layout(), c.data(), r, r, r));
    return days;
}

QString percent(double part, double whole)
{
    return whole > 0 ? platform::FormatNumber(part / whole, "#,##0.0%") : QString();
}

// Days booked and the share of the period, for one bus's rows.
QString busShare(const Context& c)
{
    return percent(groupDays(c), c.number("TotalDays"));
}

// For an owner's rows: every bus counts the whole period once.
QString ownerShare(const Context& c)
{
    // The denominator is TotalDays times the number of distinct bus IDs in the rows. With 3 buses
    // and a 30-day period it is 90, so 45 booked days give 0.5. The report footer reuses this over
    // all rows, which makes it the fleet-wide share.
    return percent(groupDays(c), c.number("TotalDays") * c.countDistinct({"ID"}));
}

QString periodLine(const Context& c)
{
    // A negative row means the context has no current row to read, so the period line stays blank.
    if (c.row() < 0)
        return {};
    return dateText(c, "ReportStart") + " - " + dateText(c, "ReportEnd") + "  (" + c.text("TotalDays") +
           " days)";
}

// The header captions and the detail values both come from this one list, so they stay aligned.
// The Days column at 646 is placed separately by each section.
const std::vector<Column> kLineColumns{
    {"Customer", "CustomerName", 20, 130},     {"Tour", "TourName", 154, 130},
    {"Status", "TourStatus", 288, 100},        {"Start", "StartDate", 392, 56, Format::Date},
    {"End", "EndDate", 452, 56, Format::Date}, {"Rate", "BusRate", 512, 66, Format::Money, Align::Right},
    {"Per", "BusRateType", 582, 60},
};
} // namespace

crptBusTrailerUtilizationReport::crptBusTrailerUtilizationReport()
    : ReportLayout("crptBusTrailerUtilizationReport")
{
    // Landscape leaves room for the line columns plus the Days column, which ends at 646 + 74 =
    // 720.
    setLandscape(true);
    Section& ph = pageHeader(62);
    ph.textObject("txtCompanyName", {0, 0, 300, 16}, Style::boldText(12));
    ph.text("Bus/Trailer Utilization", {400, 0, 320, 20}, {16, true, false, Align::Right});
    ph.formula("Period", {400, 22, 320, 12}, periodLine, Style::rightText(9));
    headings(ph, kLineColumns, 44);
    ph.text("Days", {646, 44, 74, 11}, {8, true, false, Align::Right});

    // The bus group is keyed by ID text, not by name, so two buses with the same name still form
    // separate groups.
    Group& bus = addGroup("Bus", [](const Context& c) { return c.text("ID"); });
    bus.header(16)
        .field("Name", {0, 3, 200, 12}, Style::boldText(9))
        .field("Type", {204, 3, 100, 12}, Style::plain(9))
        .field("Owner", {308, 3, 200, 12}, Style::plain(9));
    Section& d = detail(12);
    fields(d, kLineColumns, 0);
    // Each line's own days inside the period, from periodDays on that single row.
    d.formula(
        "LineDays", {646, 0, 74, 11}, [](const Context& c) { return QString::number(periodDays(c)); },
        Style::rightText(8));
    // A bus without lines has one row with empty tour columns.
    d.suppressIf([](const Context& c) { return c.isNull("ItemID"); });
    Section& bf = bus.footer(18);
    bf.text("Days booked", {450, 3, 120, 12}, Style::rightText(8))
        .formula("BusDays", {574, 3, 66, 12}, [](const Context& c) { return QString::number(groupDays(c)); },
                 {8, true, false, Align::Right})
        .formula("BusUtilization", {646, 3, 74, 12}, busShare, {8, true, false, Align::Right});
    pageFooter(16).pageNofM({580, 2, 140, 11});
}

crptBusTrailerUtilizationSummaryReport::crptBusTrailerUtilizationSummaryReport()
    : ReportLayout("crptBusTrailerUtilizationSummaryReport")
{
    Section& ph = pageHeader(78);
    companyBlock(ph, {"txtCompanyName", "txtCompanyAddress", "txtCompanyCityStateZip"}, 0, 0);
    ph.text("Utilization Summary", {260, 0, 280, 20}, {16, true, false, Align::Right});
    ph.formula("Period", {260, 22, 280, 12}, periodLine, Style::rightText(9));
    const std::vector<Column> cols{
        {"Bus/Trailer", "Name", 20, 180},
        {"Type", "Type", 204, 100},
    };
    headings(ph, cols, 60);
    ph.text("Days", {380, 60, 70, 11}, {8, true, false, Align::Right});
    ph.text("Utilization", {460, 60, 80, 11}, {8, true, false, Align::Right});

    // A null Owner prints as "(No owner)" in the group header.
    Group& owner = addGroup("Owner");
    owner.header(16).formula(
        "OwnerName", {0, 3, 300, 12},
        [](const Context& c) { return c.isNull("Owner") ? QStringLiteral("(No owner)") : c.text("Owner"); },
        Style::boldText(9));
    Group& bus = addGroup("Bus", [](const Context& c) { return c.text("ID"); });
    // One line per bus: its lines are counted, not listed.
    detail().suppress();
    Section& bf = bus.footer(13);
    // The bus's name and type print from the bus footer at y 1, since the detail that would
    // otherwise show them is suppressed.
    fields(bf, cols, 1);
    bf.formula(
          "BusDays", {380, 1, 70, 11}, [](const Context& c) { return QString::number(groupDays(c)); },
          Style::rightText(8))
        .formula("BusUtilization", {460, 1, 80, 11}, busShare, Style::rightText(8));
    Section& of = owner.footer(20);
    // The rule spans 380–540, over the Days and Utilization columns only.
    of.line({380, 2, 160, 0});
    of.formula("OwnerDays", {380, 5, 70, 12}, [](const Context& c) { return QString::number(groupDays(c)); },
               {8, true, false, Align::Right})
        .formula("OwnerUtilization", {460, 5, 80, 12}, ownerShare, {8, true, false, Align::Right});
    Section& rf = reportFooter(22);
    rf.line({0, 2, kWidth, 0});
    // Days are summed over every row in the report, and the share divides by TotalDays times the
    // count of distinct buses across the whole report.
    rf.text("All buses and trailers", {0, 6, 300, 12}, Style::boldText(9))
        .formula("TotalDays", {380, 6, 70, 12},
                 [](const Context& c) { return QString::number(groupDays(c)); },
                 {9, true, false, Align::Right})
        .formula("TotalUtilization", {460, 6, 80, 12}, ownerShare, {9, true, false, Align::Right});
    pageFooter(16).pageNofM({400, 2, 140, 11});
}

} // namespace reports
