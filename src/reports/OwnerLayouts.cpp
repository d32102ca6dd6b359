/*
 * Lays out the owner income and expense report: a new page per owner, one detail per bus, and
 * under each bus four subreports. The subreports cover daily income, monthly invoices, manual
 * invoices and billable expenses, and all four come from one subreport class. Each subreport
 * prints a caption, headings, its rows and a total computed by a function it is given. The two
 * income totals count once the rows that the data repeats by joining invoice lines with tour
 * lines.
 */
#include "reports/LayoutParts.h"
#include "reports/Layouts.h"

// The owner income and expense layout: each owner's buses, and under each
// bus its four subreports, totalled per bus.
namespace reports {

using namespace layout;

namespace {
// A subreport: a caption, its columns, and a per-bus total of one amount.
class IncomeSubreport : public ReportLayout {
public:
    IncomeSubreport(const QString& name, const QString& caption, const std::vector<Column>& cols,
                    std::function<double(const Context&)> total)
        : ReportLayout(name)
    {
        Section& rh = reportHeader(26);
        rh.text(caption, {0, 2, 300, 12}, Style::boldText(9));
        headings(rh, cols, 13);
        fields(detail(12), cols, 0);
        Section& rf = reportFooter(16);
        // The caption "Daily income" gives the footer text "Total daily income". The total sits
        // under the 80-wide amount column at x 440.
        rf.text("Total " + caption.toLower(), {200, 2, 240, 12}, Style::rightText(8))
            .formula("Total", {440, 2, 80, 12}, [total](const Context& c) { return money(total(c)); },
                     {8, true, false, Align::Right});
        // Nothing at all for a bus without rows of this kind.
        rh.suppressIf([](const Context& c) { return c.count() == 0; });
        rf.suppressIf([](const Context& c) { return c.count() == 0; });
    }
};

// A line counts once, whichever of its tour's lines it was joined with.
double billedTotal(const Context& c)
{
    // Sums InvoiceItemsPriceExt once per distinct combination of these five values. Rows alike in
    // all five add only once, such as one invoice line repeated for several tour lines.
    return c.sumDistinct("InvoiceItemsPriceExt",
                         {"InvoiceNumber", "InvoiceItemDescription", "InvoiceItemStartDate",
                          "InvoiceItemsEndDate", "InvoiceItemsPriceExt"});
}

// Each day earns the rate of its chosen invoice's line that covers it.
double dailyTotal(const Context& c)
{
    double total = 0;
    QSet<QString> counted;
    for (int r = c.firstRow(); r <= c.lastRow(); ++r) {
        const Context row(c.layout(), c.data(), r, r, r);
        const QDate day = row.date("DateField");
        // The daily data repeats every line of the chosen invoice on each day, so a row whose line
        // does not cover its own day adds nothing.
        if (day < row.date("InvoiceItemStartDate") || day > row.date("InvoiceItemsEndDate"))
            continue;
        // Day, invoice, description and rate identify one day's charge. For example, a line at
        // rate 100 joined with two tour lines gives two rows for the same day, and together they
        // add 100.
        const QString key = row.text("DateField") + '|' + row.text("InvoiceNumber") + '|' +
                            row.text("InvoiceItemDescription") + '|' + row.text("InvoiceItemsRate");
        if (counted.contains(key))
            continue;
        counted.insert(key);
        total += row.number("InvoiceItemsRate");
    }
    return total;
}
} // namespace

crptOwnerIncomeExpenseReport::crptOwnerIncomeExpenseReport()
    : ReportLayout("crptOwnerIncomeExpenseReport")
{
    Section& ph = pageHeader(44);
    ph.textObject("txtCompanyName", {0, 0, 300, 16}, Style::boldText(12));
    ph.text("Owner Income/Expense", {260, 0, 280, 20}, {16, true, false, Align::Right});
    ph.textObject("txtPeriod", {260, 22, 280, 12}, Style::rightText(9));
    ph.line({0, 40, kWidth, 0});

    Group& owner = addGroup("OwnerID");
    Section& oh = owner.header(20);
    // Each owner starts a new page.
    oh.setNewPageBefore(true);
    oh.field("OwnerName", {0, 4, 400, 14}, Style::boldText(11));

    Section& d = detail(18);
    d.field("Name", {10, 3, 200, 12}, Style::boldText(9))
        .field("Type", {214, 3, 100, 12}, Style::plain(9))
        .field("Model", {318, 3, 100, 12}, Style::plain(9))
        .field("CommPercent", {422, 3, 50, 12}, Style::rightText(9), Format::Number2);

    const std::vector<Column> daily{
        {"Day", "DateField", 0, 60, Format::Date},
        {"Invoice", "InvoiceNumber", 64, 44},
        {"Customer", "CustomerName", 112, 110},
        {"Description", "InvoiceItemDescription", 226, 200},
        {"Rate", "InvoiceItemsRate", 440, 80, Format::Money, Align::Right},
    };
    const std::vector<Column> billed{
        {"Date", "InvoiceDate", 0, 60, Format::Date},
        {"Invoice", "InvoiceNumber", 64, 44},
        {"Customer", "CustomerName", 112, 110},
        {"Description", "InvoiceItemDescription", 226, 200},
        {"Amount", "InvoiceItemsPriceExt", 440, 80, Format::Money, Align::Right},
    };
    const std::vector<Column> expenses{
        {"Date", "ExpenseDate", 0, 60, Format::Date},
        {"Category", "CategoryName", 64, 110},
        {"Description", "Description", 178, 258},
        {"Amount", "Amount", 440, 80, Format::Money, Align::Right},
    };
    // The subreports are tied to the bus detail through BusID. Their names must match the ones
    // ShowOwnerIncomeExpenseReport opens to set each data source.
    addSubreport(d, "Subreport1",
                 std::make_unique<IncomeSubreport>("Subreport1", "Daily income", daily, dailyTotal), 20,
                 "BusID");
    addSubreport(d, "Subreport2",
                 std::make_unique<IncomeSubreport>("Subreport2", "Monthly income", billed, billedTotal), 20,
                 "BusID");
    addSubreport(d, "Subreport3",
                 std::make_unique<IncomeSubreport>("Subreport3", "Manual invoices", billed, billedTotal), 20,
                 "BusID");
    addSubreport(d, "Subreport4",
                 std::make_unique<IncomeSubreport>("Subreport4", "Billable expenses", expenses,
                                                   [](const Context& c) { return c.sum("Amount"); }),
                 20, "BusID");
    pageFooter(16).pageNofM({400, 2, 140, 11});
}

} // namespace reports
