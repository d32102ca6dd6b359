/*
 * Turns the rows of the tour editor's bus-line grid into a run of Daily bills. GenerateDailyBills
 * counts the bills, reads every row once into a BusLine, then for each bill period fills a
 * DailyBill through a BillBuilder. For each bus line, byTheDay adds the per-day bus and driver
 * charges and lumpSums adds the fixed sums. add rounds each line and adds it to the bill's
 * subtotal and tax. OverlapDays decides how many days of a line fall inside a bill.
 */
#include "invoicing/DailyGeneration.h"

#include "core/DateProcedures.h"
#include "invoicing/TourLineColumns.h"
#include "platform/TextFormat.h"

#include <QHash>

#include <cmath>
#include <stdexcept>

namespace invoicing {

int OverlapDays(const QDate& start1, const QDate& end1, const QDate& start2, const QDate& end2)
{
    // Example: a bill of 1 to 7 March and a line of 5 to 20 March clip to 5 to 7 March, which is 2
    // days apart plus 1, so 3 days.
    if (core::CompareDates(start1, end2) > 0 || core::CompareDates(end1, start2) < 0)
        return 0;
    const QDate from = core::CompareDates(start1, start2) > 0 ? start1 : start2;
    const QDate to = core::CompareDates(end1, end2) < 0 ? end1 : end2;
    return int(from.daysTo(to)) + 1;
}

double RoundHalfEven(double value, int places)
{
    // The tolerance grows with the scaled value, so large amounts still count as halves. Example:
    // 1.005 at 2 places scales to just under 100.5; it counts as a half, 100 is even, and the
    // result is 1.00.
    const double scale = std::pow(10.0, places);
    const double scaled = value * scale;
    const double below = std::floor(scaled);
    // The product of a decimal half and the scale lands a hair off .5 at
    // times; such a value is still the half its decimal text shows.
    const double fraction = scaled - below;
    double whole;
    if (std::fabs(fraction - 0.5) < 1e-9 * std::max(1.0, std::fabs(scaled)))
        whole = std::fmod(below, 2.0) == 0 ? below : below + 1;
    else
        whole = std::round(scaled);
    const double result = whole / scale;
    // A small negative such as -0.004 rounds to -0.0, which compares equal to 0, so plain 0.0 is
    // returned instead.
    return result == 0 ? 0.0 : result; // no "-0"
}

int DailyBillCount(const QDate& firstBillDate, const QDate& lastDay, int daysPerBill)
{
    // A zero or negative length yields no bills, because GenerateDailyBills stops when the count
    // is below 1.
    if (daysPerBill < 1)
        return 0;
    // Integer division truncates toward zero, as the count is documented.
    return 1 + int(firstBillDate.daysTo(lastDay) / daysPerBill);
}

namespace {

using namespace tourline;

const QString kContract = QStringLiteral("Contract");
const QString kDays = QStringLiteral("Days");
const QString kEach = QStringLiteral("Each");

// A lump sum: its total and payer columns, texts, account and taxable flag.
struct LumpKind {
    int total;
    int payer;
    bool alwaysSplit;
    bool needsBusRate;
    const char* whole; // nullptr: built from a description column
    const char* split; // after "k/N"
    int descColumn;    // -1: none
    const char* other; // after the bus name
    const char* account;
    int order;
    int taxIndex;
};

// Within one bus line, lump-sum lines are added in this table's order.
const LumpKind kLumps[] = {
    {colFuelTotal, colFuelPmtMethod, true, false, nullptr, " of Fuel", -1, " - Fuel", "Fuel Surcharge.", 14,
     10},
    {colEngineTotal, colEnginePmtMethod, true, true, nullptr, " of Engine Service", -1, " - Fuel Surcharge",
     "Fuel Surcharge.", 15, 11},
    {colHotelBuyOutTotal, colHotelBuyOutPmtMethod, false, false, "Hotel Buy Out", " of Hotel Buy Out", -1,
     " - Hotel Buy Out", "Hotel Buyout", 9, 5},
    {colCarpetTotal, colCarpetPmtMethod, false, false, "Other - (", " of Other - (", colMisc2Description,
     " - Other", "Other", 16, 12},
    {colPermitsTotal, colPermitsPmtMethod, false, false, "Permits/Tolls/Parking", " of Permits/Tolls/Parking",
     -1, " - Permits/Tolls/Parking", "Tolls", 18, 14},
    {colMiscTotal, colMiscPmtMethod, false, false, "Overdrives - (", " of Overdrives - (", colMiscDesc,
     " - Gratuities", "Gratuities", 19, 15},
    {colPayrollFeeTotal, colPayrollFeePmtMethod, false, false, "Other - (", " of Other - (",
     colMisc3Description, " - Other", "Other", 20, 16},
    {colAdminTotal, colAdminPmtMethod, false, false, "Other - (", " of Other - (", colMisc4Description,
     " - Other", "Other", 21, 17},
};

// A whole number of days out of a cell that may hold a fraction.
int dayCount(double value)
{
    // Ties go to the even whole number: 2.5 days gives 2 and 3.5 gives 4.
    return int(RoundHalfEven(value, 0));
}

// One bus line's values that do not change from bill to bill.
struct BusLine {
    QStringList cells;
    QString bus;
    std::optional<qint64> busId;
    QString busType;
    QDate lineStart;
    QDate lineEnd;
    QDate driverEnd;
    double busRate = 0;
};

// The row number is 1-based and appears in the error text. busTypes is shared across all rows, so
// each bus id is looked up once per run.
BusLine readBusLine(const QStringList& cells, int rowNumber, QHash<QString, QString>& busTypes,
                    const DailyInputs& in)
{
    BusLine b;
    b.cells = cells;
    b.bus = cell(cells, colBus);
    const QDate start = core::dateFromText(cell(cells, colStartDate));
    if (!start.isValid())
        throw std::invalid_argument(
            QStringLiteral("The Start Date of bus line %1 is not a date.").arg(rowNumber).toStdString());
    const QString travelIn = cell(cells, colTravelInDays).trimmed();
    if (!travelIn.isEmpty() && !platform::IsNumber(travelIn))
        throw std::invalid_argument(QStringLiteral("The Travel In Days of bus line %1 is not a number.")
                                        .arg(rowNumber)
                                        .toStdString());
    // Travel-in days are billed as lease days, so the line starts that many days earlier: a start
    // of 10 March with 2 travel-in days gives 8 March.
    b.lineStart = start.addDays(-dayCount(platform::Val(travelIn)));
    b.busRate = platform::Val(cell(cells, colBusRate));
    // The line lasts total divided by rate days: a total of 3500 at a rate of 500 gives 7 days,
    // which ends 6 days after lineStart. A rate of 0 gives a one-day line.
    b.lineEnd = b.busRate != 0
                    ? b.lineStart.addDays(dayCount(platform::Val(cell(cells, colBusTotal)) / b.busRate - 1))
                    : b.lineStart;
    // Driver days come from the billed-days cell instead: 5 billed days from 8 March end on 12
    // March.
    b.driverEnd = b.lineStart.addDays(dayCount(platform::Val(cell(cells, colBilledDays))) - 1);
    const QString idText = cell(cells, colBusID).trimmed();
    if (!idText.isEmpty())
        b.busId = qRound64(platform::Val(idText));
    // Rows without a bus id share the key "0" and get the type looked up for it.
    const QString idKey = QString::number(b.busId.value_or(0));
    auto found = busTypes.find(idKey);
    if (found == busTypes.end())
        found = busTypes.insert(idKey, in.busType ? in.busType(idKey) : QStringLiteral("?"));
    b.busType = found.value();
    return b;
}

// Fills one bill. It refers to the inputs and to the bill being built, so it must not outlive
// either. billCount is N, used in the "k/N" texts and to find the final bill.
struct BillBuilder {
    const DailyInputs& in;
    DailyBill& bill;
    int billCount;

    bool within(const QDate& d) const
    {
        // Both ends of the bill are inclusive.
        return core::CompareDates(bill.start, d) <= 0 && core::CompareDates(d, bill.end) <= 0;
    }

    void add(const BusLine& b, double qty2, const QString& uom, const QString& description, double rate,
             const QString& other, bool busLine, const char* account, int order, int taxIndex)
    {
        // A bus line that misses this bill has 0 overlap days and adds no line.
        if (rate == 0 || qty2 == 0)
            return;
        // The unrounded extension feeds the tax, so tax is rounded once per line. For example, at
        // 8.25 percent an extension of 123.456 gives 10.18512, which becomes 10.19.
        const double ext = 1 * qty2 * rate;
        InvoiceItem l;
        l.qty1 = 1;
        l.qty2 = qty2;
        l.uom = uom;
        l.description = description;
        // Rate and extension are rounded separately, so the rounded rate times qty2 can differ
        // from priceExt by a cent.
        l.rate = RoundHalfEven(rate);
        l.priceExt = RoundHalfEven(ext);
        l.busId = b.busId;
        l.other = other;
        l.acct = QString::fromLatin1(account);
        l.orderField = order;
        l.type = kDaily;
        l.taxable = in.taxable.at(taxIndex);
        if (busLine) {
            l.busType = b.busType;
            // The line's dates are clipped to where the bill and the bus line overlap.
            l.startDate = core::CompareDates(bill.start, b.lineStart) < 0 ? b.lineStart : bill.start;
            l.endDate = core::CompareDates(bill.end, b.lineEnd) < 0 ? bill.end : b.lineEnd;
        }
        bill.subTotal += l.priceExt;
        if (l.taxable)
            bill.tax += RoundHalfEven(in.taxRate / 100 * ext);
        bill.lines.push_back(std::move(l));
    }

    QString period(const QString& name, const BusLine& b) const
    {
        // For a bill of 1 to 7 March and a line of 5 to 20 March, the label shows 5 March to 7
        // March.
        const QDate shownStart = within(b.lineStart) ? b.lineStart : bill.start;
        const QDate shownEnd = within(b.lineEnd) ? b.lineEnd : bill.end;
        return name + " (" + platform::ShortDate(shownStart) + " - " + platform::ShortDate(shownEnd) + ")";
    }

    void byTheDay(const BusLine& b)
    {
        const QStringList& c = b.cells;
        // The bus charge is billed for days within lineStart to lineEnd. Both driver charges use
        // the driver range, which ends at driverEnd.
        if (cell(c, colBusPmtMethod) == kContract && b.busRate != 0)
            add(b, OverlapDays(bill.start, bill.end, b.lineStart, b.lineEnd), kDays, period(b.bus, b),
                platform::Val(cell(c, colBusRate)), b.bus, true, "Truck and Trailer Lease", 1, 0);
        const int driverDays = OverlapDays(bill.start, bill.end, b.lineStart, b.driverEnd);
        if (cell(c, colDriverPmtMethod) == kContract)
            add(b, driverDays, kDays, period(cell(c, colDriver), b), platform::Val(cell(c, colDriverRate)),
                b.bus + " - " + cell(c, colDriver), false, "Hotel Buyout", 4, 1);
        if (cell(c, colAddDriverPmtMethod) == kContract)
            add(b, driverDays, kDays, period(cell(c, colAddDriver), b),
                platform::Val(cell(c, colAddDriverRate)), b.bus + " - " + cell(c, colAddDriver), false,
                "Hotel Buyout", 5, 1);
    }

    void lumpSums(const BusLine& b)
    {
        const QStringList& c = b.cells;
        for (const LumpKind& k : kLumps) {
            if (cell(c, k.payer) != kContract || (k.needsBusRate && b.busRate == 0))
                continue;
            const bool split = k.alwaysSplit || in.splitOtherCharges;
            // Without splitting, the whole sum goes on the final bill only.
            if (!split && bill.number != billCount)
                continue;
            QString text = QString::fromLatin1(split ? k.split : k.whole);
            // The column text closes the "(" in the text, giving for example "Other - (Tires) (Bus
            // 12)".
            if (k.descColumn >= 0)
                text += cell(c, k.descColumn) + ") (" + b.bus + ")";
            // Bill 2 of 4 gets for example "2/4 of Fuel".
            if (split)
                text = QString::number(bill.number) + "/" + QString::number(billCount) + text;
            const double amount = platform::Val(cell(c, k.total));
            // The share is not rounded here; add rounds it. For example, 100 over 3 bills puts
            // 33.33 on each bill.
            add(b, 1, kEach, text, split ? amount / billCount : amount, b.bus + QString::fromLatin1(k.other),
                false, k.account, k.order, k.taxIndex);
        }
    }
};

} // namespace

// Every row is read before any bill is built, so a bad cell throws before any bill exists.
std::vector<DailyBill> GenerateDailyBills(const std::vector<QStringList>& busLines, const DailyInputs& in)
{
    std::vector<DailyBill> bills;
    const int n = DailyBillCount(in.firstBillDate, in.lastDay, in.daysPerBill);
    if (n < 1)
        return bills;
    QHash<QString, QString> busTypes;
    std::vector<BusLine> lines;
    lines.reserve(busLines.size());
    for (std::size_t i = 0; i < busLines.size(); ++i)
        lines.push_back(readBusLine(busLines[i], int(i) + 1, busTypes, in));
    bills.reserve(n);
    QDate start = in.firstBillDate;
    for (int k = 1; k <= n; ++k) {
        DailyBill bill;
        bill.number = k;
        bill.start = start;
        // The bills are back to back. With a start of 1 March, 7 days per bill and a last day of
        // 20 March, they run 1–7, 8–14 and 15–21 March, so the last bill runs past the lease.
        bill.end = start.addDays(in.daysPerBill - 1);
        // Each due date steps by the bill length from the first due date. The product is widened
        // to qint64 before the multiplication.
        bill.due = in.firstDueDate.addDays(qint64(k - 1) * in.daysPerBill);
        // The builder writes into bill, which is moved into the list only after every bus line has
        // been added.
        BillBuilder builder{in, bill, n};
        for (const BusLine& b : lines) {
            builder.byTheDay(b);
            builder.lumpSums(b);
        }
        start = bill.end.addDays(1);
        bills.push_back(std::move(bill));
    }
    return bills;
}

} // namespace invoicing
