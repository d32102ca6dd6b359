/*
 * Turns a lease period and the tour's bus-line rows into one MonthlyBill per calendar month. It
 * first reads each "Per Month" line once, working out which charges the contract pays, the line's
 * dates, its bus number and a cached bus type. It then walks the months, cutting the first and
 * last months to the lease, and prices each billed charge by the share of the month the line
 * overlaps. Due dates advance one month per bill.
 */
#include "invoicing/MonthlyGeneration.h"

#include "core/DateProcedures.h"
#include "invoicing/DailyGeneration.h"
#include "invoicing/TourLineColumns.h"
#include "platform/TextFormat.h"

#include <QHash>

#include <optional>
#include <stdexcept>

namespace invoicing {

int MonthlyBillCount(const QDate& firstDay, const QDate& lastDay)
{
    // Day numbers are ignored. A first day in November and a last day in February of the next year
    // give 12 + (2 − 11) + 1 = 4.
    return (lastDay.year() - firstDay.year()) * 12 + (lastDay.month() - firstDay.month()) + 1;
}

namespace {

using namespace tourline;

const QString kContract = QStringLiteral("Contract");
const QString kPerMonth = QStringLiteral("Per Month");
const QString kMonths = QStringLiteral("Months");

// One kind of monthly line: where its rate and payer stand, and its texts.
struct MonthlyKind {
    int rate;
    int payer;
    bool coach;        // the bus or trailer itself: rounded quantity, bus type and dates
    const char* name;  // before " (" bus name ")"; nullptr: the bus name and the period
    const char* other; // after the bus name
    const char* account;
    int order;
    // Index into MonthlyInputs::taxable for this charge.
    int taxIndex;
};

// The order of this table sets the order of a bus line's charges within each bill.
const MonthlyKind kKinds[] = {
    {colBusRate, colBusPmtMethod, true, nullptr, "", "Truck and Trailer Lease", 1, 0},
    {colDOTRate, colDOTPmtMethod, false, "DOT/IFTA Fee", " - DOT/IFTA Fees", "DOT Fee", 5, 2},
    {colSatelliteRate, colSatellitePmtMethod, false, "Satellite/Internet", " - Satellite/Internet",
     "Satellite", 6, 3},
    // The internet charge is billed as driver services.
    {colInternetRate, colInternetPmtMethod, false, "Driver Services", " - Driver Services", "Driver Services",
     7, 4},
};

// rowNumber is one-based from the line's position in busLines. An invalid date throws
// std::invalid_argument with that row in the message.
QDate lineDate(const QStringList& cells, int col, const char* name, int rowNumber)
{
    const QDate d = core::dateFromText(cell(cells, col));
    if (!d.isValid())
        throw std::invalid_argument(QStringLiteral("The %1 of bus line %2 is not a date.")
                                        .arg(QString::fromLatin1(name))
                                        .arg(rowNumber)
                                        .toStdString());
    return d;
}

QDate endOfMonth(const QDate& d)
{
    // The last day of d's month.
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// One bus line priced by the month, read once for the whole run.
struct MonthlyLine {
    QStringList cells;
    QString bus;
    std::optional<qint64> busId;
    QString busType;
    QDate start;
    QDate end;
    std::vector<const MonthlyKind*> kinds; // those the contract pays
};

} // namespace

std::vector<MonthlyBill> GenerateMonthlyBills(const std::vector<QStringList>& busLines,
                                              const MonthlyInputs& in)
{
    std::vector<MonthlyBill> bills;
    const int n = MonthlyBillCount(in.firstDay, in.lastDay);
    // A last day in an earlier month gives no bills at all.
    if (n < 1)
        return bills;

    QHash<QString, QString> busTypes;
    std::vector<MonthlyLine> lines;
    for (std::size_t i = 0; i < busLines.size(); ++i) {
        const QStringList& cells = busLines[i];
        if (cell(cells, colBusRateType) != kPerMonth)
            continue;
        MonthlyLine l;
        for (const MonthlyKind& k : kKinds) {
            // Only charges whose payer cell reads "Contract" are billed.
            if (cell(cells, k.payer) != kContract)
                continue;
            // A coach without a rate is not billed; the other charges test their rate per line.
            if (k.coach && platform::Val(cell(cells, k.rate)) == 0)
                continue;
            l.kinds.push_back(&k);
        }
        // A line with no billed charge is skipped before its dates are read, so a bad date on that
        // line does not throw.
        if (l.kinds.empty())
            continue;
        const int rowNumber = int(i) + 1;
        l.cells = cells;
        l.bus = cell(cells, colBus);
        l.start = lineDate(cells, colStartDate, "Start Date", rowNumber);
        l.end = lineDate(cells, colEndDate, "End Date", rowNumber);
        const QString idText = cell(cells, colBusID).trimmed();
        if (!idText.isEmpty())
            l.busId = qRound64(platform::Val(idText));
        // Lines without a bus number share the key "0". The busType callback runs once per
        // distinct key, and "?" is used when no callback is given.
        const QString idKey = QString::number(l.busId.value_or(0));
        auto found = busTypes.find(idKey);
        if (found == busTypes.end())
            found = busTypes.insert(idKey, in.busType ? in.busType(idKey) : QStringLiteral("?"));
        l.busType = found.value();
        lines.push_back(std::move(l));
    }

    bills.reserve(n);
    QDate start = in.firstDay;
    // A single bill covers the whole lease; otherwise the first bill ends at the end of the first
    // day's month.
    QDate end = n == 1 ? in.lastDay : endOfMonth(start);
    QDate due = in.firstDueDate;
    for (int m = 1; m <= n; ++m) {
        MonthlyBill bill;
        bill.number = m;
        bill.start = start;
        bill.end = end;
        bill.due = due;
        // The quantity divides the overlap days by this month length. For example, 21 overlapping
        // days in a 30-day month give 0.7.
        const int monthLength = core::DaysInMonth(end);
        const QString period =
            QStringLiteral(" (") + platform::ShortDate(start) + " - " + platform::ShortDate(end) + ")";
        for (const MonthlyLine& b : lines) {
            const int days = OverlapDays(start, end, b.start, b.end);
            for (const MonthlyKind* k : b.kinds) {
                double qty = double(days) / monthLength;
                // Only the coach quantity is rounded, to five places: 10/31 becomes 0.32258.
                if (k->coach)
                    qty = RoundHalfEven(qty, 5);
                const double rate = platform::Val(cell(b.cells, k->rate));
                // This is where the other charges' rates are tested. A zero rate, or a line that
                // does not overlap the period, adds no line.
                if (rate == 0 || qty == 0)
                    continue;
                // The unrounded extension feeds the tax, while the stored priceExt is rounded to
                // cents.
                const double ext = 1 * qty * rate;
                InvoiceItem l;
                l.qty1 = 1;
                l.qty2 = qty;
                l.uom = kMonths;
                l.description = k->coach ? b.bus + period : QString::fromLatin1(k->name) + " (" + b.bus + ")";
                l.rate = RoundHalfEven(rate);
                l.priceExt = RoundHalfEven(ext);
                l.busId = b.busId;
                l.other = b.bus + QString::fromLatin1(k->other);
                l.acct = QString::fromLatin1(k->account);
                l.orderField = k->order;
                l.type = kMonthly;
                l.taxable = in.taxable.at(k->taxIndex);
                if (k->coach) {
                    // The later of the two starts and the earlier of the two ends.
                    l.busType = b.busType;
                    l.startDate = core::CompareDates(start, b.start) < 0 ? b.start : start;
                    l.endDate = core::CompareDates(end, b.end) < 0 ? end : b.end;
                }
                // The subtotal adds the rounded extensions. The tax adds each line's tax rounded
                // separately.
                bill.subTotal += l.priceExt;
                if (l.taxable)
                    bill.tax += RoundHalfEven(in.taxRate / 100 * ext);
                bill.lines.push_back(std::move(l));
            }
        }
        bills.push_back(std::move(bill));

        // The next period starts the day after this one ends. The last period ends on lastDay
        // rather than at the end of its month.
        start = end.addDays(1);
        end = m + 1 == n ? in.lastDay : endOfMonth(start);
        // A day the next month lacks becomes its last day, and the count goes on from there.
        due = due.addMonths(1);
    }
    return bills;
}

} // namespace invoicing
