/*
 * Builds three tour report layouts: a driver pickup sheet with a per-bus summary subreport, an
 * investor report grouped by owner and then bus, and a route sheet of stops. Each constructor
 * creates its sections on a fixed point grid, where one column list feeds both `headings` for the
 * captions and `fields` for the values, so the two line up. Totals are formulas evaluated over the
 * rows of their group or report. The investor and route totals count each row only once per key,
 * because their queries repeat invoice lines and stops for every tour line of a bus.
 */
#include "reports/LayoutParts.h"
#include "reports/Layouts.h"

namespace reports {

using namespace layout;

namespace {
// The company text objects that the investor and route page headers both place, right-aligned
// beside the title.
const QStringList kFullBlock{"txtCompanyAddress", "txtCompanyCityStateZip", "txtCompanyPhone",
                             "txtCompanyFax",     "txtCompanyEmail",        "txtCompanyWebsite"};

// The pickup sheet's summary: one line per bus line of the tour.
class PickupSummary : public ReportLayout {
public:
    // The name extends the parent's name, which ties this layout to the subreport that
    // crptDriverPickupSheet adds as "Subreport1". The columns leave a 4-point gap after each one:
    // Bus covers 0 to 100, so Type starts at 104.
    PickupSummary()
        : ReportLayout("crptDriverPickupSheet.Subreport1")
    {
        const std::vector<Column> cols{
            {"Bus", "BusName", 0, 100},
            {"Type", "BusType", 104, 70},
            {"Driver", "DriverName", 178, 110},
            {"Additional driver", "AddDriverName", 292, 110},
            {"Start", "StartDate", 406, 64, Format::Date},
            {"End", "EndDate", 474, 64, Format::Date},
        };
        // The captions sit in the report header, so they print once above the summary lines. Each
        // 12-point detail row then prints one line of the tour.
        headings(reportHeader(16), cols, 0);
        fields(detail(12), cols, 0);
        reportFooter(10);
    }
};

// A labelled value of the pickup details.
void labelled(Section& s, const QString& label, const QString& column, double x, double y, double width = 200)
{
    // The label box is 80 wide and the value starts 2 points past it. For example, labelled(d,
    // "Driver", "DriverName", 0, 26) puts the label at 0–80 and the value at 82–282 with the
    // default width.
    s.text(label, {x, y, 80, 11}, Style::boldText(8)).field(column, {x + 82, y, width, 11}, Style::plain(8));
}
} // namespace

crptDriverPickupSheet::crptDriverPickupSheet()
    : ReportLayout("crptDriverPickupSheet")
{
    Section& ph = pageHeader(40);
    companyBlock(ph, {"txtCompanyName"}, 0, 0);
    ph.text("Driver Pickup Sheet", {270, 0, 270, 20}, {14, true, false, Align::Right});
    ph.line({0, 36, kWidth, 0});

    Section& rh = reportHeader(20);
    rh.text("Customer", {0, 2, 70, 12}, Style::boldText(9))
        .field("CustomerName", {72, 2, 400, 12}, Style::boldText(9));
    // The summary subreport sits in the report header, so it prints once, before the per-bus
    // detail blocks.
    addSubreport(rh, "Subreport1", std::make_unique<PickupSummary>());

    // The positions below trace down through this 172-point block. The headings are at y 44, the
    // seven address rows run from 57 to 134, the contacts and hotel row is at 134, the first-drive
    // row at 145, passengers at 156, and the notes at 169.
    Section& d = detail(172);
    d.line({0, 4, kWidth, 0});
    d.field("BusName", {0, 8, 200, 14}, Style::boldText(11))
        .field("BusType", {204, 10, 100, 11}, Style::plain(8));
    labelled(d, "Driver", "DriverName", 0, 26);
    labelled(d, "Add'l driver", "AddDriverName", 280, 26);
    // A running vertical position, moved down after each row so that the rows never have to be
    // numbered by hand.
    double y = 44;
    d.text("Pickup", {0, y, 200, 11}, Style::boldText(9))
        .text("Drop-off", {280, y, 200, 11}, Style::boldText(9));
    y += 13;
    // Each entry pairs one label with its pickup column and its drop-off column. The same label
    // prints on both sides.
    const std::vector<std::pair<QString, QStringList>> rows{
        {"Date", {"PickupDate", "EndingDate"}},          {"Location", {"PickupLocation", "EndingLocation"}},
        {"Address", {"PickupAddress", "EndingAddress"}}, {"City", {"PickupCity", "EndingCity"}},
        {"State", {"PickupState", "EndingState"}},       {"ZIP", {"PickupZip", "EndingZip"}},
        {"Phone", {"PickupPhone", "EndingPhone"}},
    };
    for (const auto& [label, cols] : rows) {
        // Pickup values go on the left at x 0 with a width of 190. The drop-off values start at
        // 280 and are 170 wide, so their value box ends at 532.
        labelled(d, label, cols[0], 0, y, 190);
        labelled(d, label, cols[1], 280, y, 170);
        y += 11;
    }
    labelled(d, "Contacts", "PickupContacts", 0, y, 190);
    labelled(d, "Hotel room", "HotelRoomAtPickup", 280, y, 170);
    y += 11;
    labelled(d, "First drive", "FirstDrive", 0, y, 190);
    labelled(d, "Min. bunks", "MinimumBunks", 280, y, 170);
    y += 11;
    labelled(d, "Passengers", "Passengers", 0, y, 190);
    // A 13-point step instead of 11 leaves a small gap above the wrapped notes field.
    y += 13;
    d.text("Notes", {0, y, 80, 11}, Style::boldText(8))
        .field("PickupNotes", {82, y, 458, 11}, Style::wrappedText(8));

    pageFooter(16).pageNofM({400, 2, 140, 11});
}

namespace {
// Each invoice line once, though the query repeats it for every tour line of its bus.
const QStringList kInvoiceLine{"InvoiceID", "Row"};

// Sums PriceExt once per distinct (InvoiceID, Row) pair among the context's rows. For example,
// invoice 7 row 1 priced 100 and repeated on three tour lines adds 100, not 300. The same formula
// serves the bus, owner and tour totals; only the rows it sees differ.
Formula distinctTotal()
{
    return [](const Context& c) { return money(c.sumDistinct("PriceExt", kInvoiceLine)); };
}
} // namespace

crptInvestorReport::crptInvestorReport()
    : ReportLayout("crptInvestorReport")
{
    Section& ph = pageHeader(70);
    title(ph, "Investor Report");
    companyBlock(ph, kFullBlock, 280, 0, Align::Right);
    ph.line({0, 66, kWidth, 0});

    Section& rh = reportHeader(20);
    rh.text("Customer", {0, 2, 70, 12}, Style::boldText(8))
        .field("Name", {72, 2, 190, 12}, Style::boldText(9))
        .text("Tour", {280, 2, 50, 12}, Style::boldText(8))
        .field("TourName", {332, 2, 208, 12}, Style::boldText(9));

    // The group key joins the owner's ID and name with the 0x1F separator. Two owners with the
    // same name but different IDs therefore form separate groups, and ID 1 with name "2x" cannot
    // collide with ID 12 with name "x".
    Group& owner =
        addGroup("Owner", [](const Context& c) { return c.text("OwnerID") + '\x1f' + c.text("OwnerName"); });
    Section& oh = owner.header(42);
    oh.line({0, 4, kWidth, 0});
    oh.formula(
          "Owner", {0, 8, 300, 13},
          [](const Context& c) {
              // An empty owner name prints as "(No owner)" instead of a blank heading.
              return c.text("OwnerName").isEmpty() ? QStringLiteral("(No owner)") : c.text("OwnerName");
          },
          Style::boldText(10))
        .field("OwnerAddress1", {0, 21, 300, 10}, Style::plain(8))
        .formula(
            "OwnerCityStateZip", {0, 31, 300, 10},
            [](const Context& c) { return cityLine(c, "OwnerCity", "OwnerState", "OwnerZip"); },
            Style::plain(8));

    // Qty, Rate and Amount are right-aligned so that their figures line up with the right-aligned
    // totals below.
    const std::vector<Column> cols{
        {"Invoice", "InvoiceID", 10, 44},
        {"Date", "InvoiceDate", 56, 56, Format::Date},
        {"Description", "Description", 114, 180},
        {"Qty", "Qty1", 296, 30, Format::Plain, Align::Right},
        {"Qty 2", "Qty2", 328, 30, Format::Plain, Align::Right},
        {"Rate", "Rate", 360, 60, Format::Money, Align::Right},
        {"Amount", "PriceExt", 422, 60, Format::Money, Align::Right},
        {"Driver", "DriverName", 486, 54},
    };
    Group& bus = addGroup("BusName");
    Section& bh = bus.header(32);
    bh.field("BusName", {0, 4, 300, 12}, Style::boldText(9));
    // The captions repeat in every bus header at y 18, under the bus name, so each bus block
    // starts with its own headings.
    headings(bh, cols, 18);

    fields(detail(12), cols, 0);

    Section& bf = bus.footer(18);
    // The rule runs from 360 to 482, across the Rate column (360–420) and the Amount column
    // (422–482). The total box at 362–482 shares Amount's right edge.
    bf.line({360, 2, 122, 0});
    bf.formula(
          "BusLabel", {180, 4, 176, 12}, [](const Context& c) { return "Total " + c.text("BusName"); },
          Style::rightText(8))
        .formula("BusTotal", {362, 4, 120, 12}, distinctTotal(), {8, true, false, Align::Right});

    // The owner total uses the same distinct sum over all of the owner's rows, so an invoice line
    // shared by several buses of that owner still counts once per (InvoiceID, Row).
    Section& of = owner.footer(20);
    of.text("Owner total", {180, 4, 176, 12}, Style::rightText(9))
        .formula("OwnerTotal", {362, 4, 120, 12}, distinctTotal(), {9, true, false, Align::Right});

    Section& rf = reportFooter(24);
    rf.line({0, 4, kWidth, 0});
    rf.text("Tour total", {180, 8, 176, 12}, {9, true, false, Align::Right})
        .formula("TourTotal", {362, 8, 120, 12}, distinctTotal(), {9, true, false, Align::Right});

    pageFooter(16).pageNofM({400, 2, 140, 11});
}

namespace {
// Each stop once, though the query repeats the route for every tour line of the bus.
bool hasStop(const ReportData& d, int r)
{
    // A null RouteRow marks a row that belongs to a bus without route stops.
    return !d.isNull(r, "RouteRow");
}

// Walks the context's rows, skips those without a stop, and adds `column` only the first time each
// RouteRow text appears. For example, stops 1 and 2 with 120 and 80 miles, each repeated on two
// tour lines, total 200, not 400.
QString stopTotal(const Context& c, const QString& column)
{
    QSet<QString> seen;
    double total = 0;
    for (int r = c.firstRow(); r <= c.lastRow(); ++r) {
        if (!hasStop(c.data(), r))
            continue;
        const QString k = c.data().text(r, "RouteRow");
        if (seen.contains(k))
            continue;
        seen.insert(k);
        total += c.data().number(r, column);
    }
    // Rounds to one decimal place: 37.25 hours becomes qRound(372.5) = 373, which is then divided
    // by 10 to give 37.3.
    return platform::NumText(qRound(total * 10) / 10.0);
}
} // namespace

crptBusRouteReport::crptBusRouteReport()
    : ReportLayout("crptBusRouteReport")
{
    Section& ph = pageHeader(70);
    title(ph, "Route Sheet");
    companyBlock(ph, kFullBlock, 280, 0, Align::Right);
    ph.line({0, 66, kWidth, 0});

    // The 96-point header holds the customer, bus, contact and notes block, with the column
    // captions at y 80 beneath it.
    Section& rh = reportHeader(96);
    rh.text("Customer", {0, 4, 70, 11}, Style::boldText(8))
        .field("CustomerName", {72, 4, 200, 11}, Style::boldText(9))
        .text("Tour", {280, 4, 50, 11}, Style::boldText(8))
        .field("TourName", {332, 4, 208, 11}, Style::boldText(9))
        .text("Bus", {0, 18, 70, 11}, Style::boldText(8))
        .field("BusName", {72, 18, 200, 11}, Style::boldText(9))
        .text("Contact", {280, 18, 50, 11}, Style::boldText(8))
        .field("Contact1", {332, 18, 208, 11}, Style::plain(8))
        .text("Phone", {280, 30, 50, 11}, Style::boldText(8))
        .field("Phone1", {332, 30, 208, 11}, Style::plain(8))
        .text("Notes", {0, 44, 70, 11}, Style::boldText(8))
        .field("Notes", {72, 44, 468, 11}, Style::wrappedText(8));
    const std::vector<Column> cols{
        {"Stop", "RouteRow", 0, 30, Format::Plain, Align::Right},
        {"City, State", "RouteCityState", 36, 130},
        {"Arrive", "RouteStart", 170, 56, Format::Date},
        {"Leave", "RouteEnd", 228, 56, Format::Date},
        {"Miles", "RouteMileageBetween", 286, 44, Format::Integer, Align::Right},
        {"Hours", "Hours", 332, 36, Format::Number2, Align::Right},
        {"Cum. hours", "CumHours", 370, 46, Format::Number2, Align::Right},
        {"Notes", "RouteNotes", 422, 118},
    };
    headings(rh, cols, 80);

    Section& d = detail(12);
    fields(d, cols, 0);
    // `back()` is the last item that `fields` added, which is the Notes column. This relies on
    // `fields` appending its items in column order with nothing added after it.
    d.items().back().style.wrap = true;
    // A bus without stops has one row per line with empty route columns.
    d.suppressIf([](const Context& c) { return c.isNull("RouteRow"); });

    // Each total's right edge matches its column: TotalMiles at 270–330 ends where Miles (286–330)
    // ends, and TotalHours at 332–368 matches Hours.
    Section& rf = reportFooter(24);
    rf.line({0, 4, kWidth, 0});
    rf.text("Total", {0, 8, 160, 12}, Style::boldText(9))
        .formula("TotalMiles", {270, 8, 60, 12},
                 [](const Context& c) { return stopTotal(c, "RouteMileageBetween"); },
                 {9, true, false, Align::Right})
        .formula("TotalHours", {332, 8, 36, 12}, [](const Context& c) { return stopTotal(c, "Hours"); },
                 {9, true, false, Align::Right});

    pageFooter(16).pageNofM({400, 2, 140, 11});
}

} // namespace reports
