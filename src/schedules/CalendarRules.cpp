/*
 * Turns a chosen date into the five-month window the calendars show, and writes the bus calendar
 * into the cells. calendarWindow fixes the months, day counts, titles and column count. columnOf,
 * spanOf and dayColumn map dates onto day columns, and headerRows and startCalendar lay out the
 * three header rows. placeBusSchedule adds a Contracts row and a Quotes row for each bus. It then
 * writes contracts (marking overlaps), quotes and route-leg cities onto those rows, keeping
 * booking keys in twin 1 and cities in twin 2. The key helpers cut apart the colon-joined keys
 * that the frame reads back.
 */
#include "schedules/CalendarRules.h"

#include "core/DateProcedures.h"

#include <QHash>
#include <QVariant>

#include <cmath>

namespace schedules {

using platform::CalendarCells;
using platform::CellColor;

QString MonthTitle(const QDate& date)
{
    // The trailing space in each name separates it from the year that follows, as in "March " plus
    // the year.
    static const char* const names[] = {"January ", "February ", "March ",     "April ",   "May ",      "June ",
                                        "July ",    "August ",   "September ", "October ", "November ", "December "};
    if (!date.isValid())
        return QString();
    return QLatin1String(names[date.month() - 1]) + QString::number(date.year());
}

CalendarWindow calendarWindow(const QDate& chosen)
{
    // The window is the month before the chosen one and the three after it, so a chosen day in
    // March gives February to June. columns counts the fixed columns plus every day of those five
    // months.
    CalendarWindow w;
    w.columns = kFirstDayCol;
    for (int k = 0; k < 5; ++k) {
        w.months[size_t(k)] = chosen.addMonths(k - 1);
        w.days[size_t(k)] = core::DaysInMonth(w.months[size_t(k)]);
        w.titles[size_t(k)] = MonthTitle(w.months[size_t(k)]);
        w.columns += w.days[size_t(k)];
    }
    const QDate& first = w.months[0];
    const QDate& fifth = w.months[4];
    w.firstDay = QDate(first.year(), first.month(), 1);
    w.lastDay = QDate(fifth.year(), fifth.month(), fifth.daysInMonth());
    // startText and endText are month/day/year with no zero padding. They run from day 1 of the
    // first month to the last day of the fifth month.
    w.startText = QStringLiteral("%1/1/%2").arg(first.month()).arg(first.year());
    w.endText = QStringLiteral("%1/%2/%3").arg(fifth.month()).arg(w.days[4]).arg(fifth.year());
    return w;
}

std::optional<int> CalendarWindow::columnOf(const QDate& day) const
{
    if (!day.isValid())
        return std::nullopt;
    // Example: with 29 days in the first month, the 5th of the second month lands at kFirstDayCol
    // + 29 + 4. A date in none of the five months gives nullopt.
    int col = kFirstDayCol;
    for (int k = 0; k < 5; ++k) {
        const QDate& m = months[size_t(k)];
        if (m.year() == day.year() && m.month() == day.month())
            return col + day.day() - 1;
        col += days[size_t(k)];
    }
    return std::nullopt;
}

std::array<QStringList, 3> headerRows(const CalendarWindow& w, const QString& nameHeading)
{
    std::array<QStringList, 3> rows;
    for (QStringList& r : rows)
        r.reserve(w.columns);
    // The first four cells of each header row lie over the fixed columns, and only the third row
    // names them.
    rows[0] << QString() << QString() << QString() << QString();
    rows[1] << QString() << QString() << QString() << QString();
    rows[2] << QStringLiteral("Status") << QStringLiteral("Type") << QStringLiteral("ID") << nameHeading;
    for (int k = 0; k < 5; ++k) {
        const QDate& m = w.months[size_t(k)];
        const QString month = QString::number(m.month()), year = QString::number(m.year());
        for (int d = 1; d <= w.days[size_t(k)]; ++d) {
            const QString day = QString::number(d);
            // Row 0 repeats the month title for every day, and the merge of row 0 joins the copies
            // into one title per month.
            rows[0] << w.titles[size_t(k)];
            rows[1] << core::DayAbbrev(month, day, year);
            rows[2] << day;
        }
    }
    return rows;
}

int dayColumn(const QDate& chosen)
{
    // Counts from the length of the month before the chosen one: the 10th after a 31-day month
    // gives 31 + 10 + 3 = 44.
    return core::DaysInMonth(chosen.addMonths(-1)) + chosen.day() + 3;
}

std::pair<QString, QString> cutBookingKey(const QString& key)
{
    // Splits at the first colon only. "12:7" gives "12" and "7", "12:7:9" gives "12" and "7:9",
    // and "12" gives "12" with an empty item.
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {key, QString()};
    return {key.left(colon), key.mid(colon + 1)};
}

std::pair<QString, QString> cutRouteKey(const QString& key)
{
    // Every colon splits. Missing parts come back empty and parts after the second are dropped, so
    // "5" gives "5" and an empty bus.
    const QStringList parts = key.split(QLatin1Char(':'));
    return {parts.value(0), parts.value(1)};
}

QDate monthStep(const QDate& from, int months)
{
    // addMonths clips the day to the target month's last day.
    return from.addMonths(months);
}

std::optional<Span> spanOf(const CalendarWindow& w, const QDate& start, const QDate& end)
{
    using core::CompareDates;
    // A span with an invalid date, or lying wholly before or after the window, gives nullopt.
    // Otherwise its ends are clipped to the window: a span starting before the window begins at
    // kFirstDayCol, and one ending after it runs to lastColumn.
    if (!start.isValid() || !end.isValid() || CompareDates(start, w.lastDay) > 0 ||
        CompareDates(end, w.firstDay) < 0)
        return std::nullopt;
    const auto col = [&](const QDate& d) { return w.columnOf(d).value_or(kFirstDayCol); };
    const bool startsBefore = CompareDates(start, w.firstDay) < 0;
    const bool endsInside = CompareDates(end, w.lastDay) <= 0;
    if (endsInside && startsBefore)
        return Span{kFirstDayCol, col(end)};
    if (!startsBefore && endsInside)
        return Span{col(start), col(end)};
    if (!startsBefore)
        return Span{col(start), w.lastColumn()};
    return Span{kFirstDayCol, w.lastColumn()};
}

int wholeDays(const QVariant& value)
{
    // Null, invalid and non-numeric values count as 0 days. Numbers are floored, so 2.7 gives 2
    // and -0.5 gives -1.
    if (value.isNull() || !value.isValid())
        return 0;
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? int(std::floor(v)) : 0;
}

void startCalendar(CalendarCells& cells, const CalendarWindow& window, const QString& nameHeading)
{
    cells.setCols(window.columns);
    // The rows are cleared first, so each fill starts from just the three header rows.
    cells.setRows(0);
    const auto header = headerRows(window, nameHeading);
    cells.addItem(header[0]);
    cells.addItem(header[1]);
    cells.addItem(header[2]);
}

std::optional<quint32> busStatusColor(const QString& status)
{
    // The values are given to CellColor::bgr. An unknown status has no colour, and its contract
    // cells stay uncoloured unless they overlap.
    static const QHash<QString, quint32> colors{{"Quote - Active", 0xFFFFC0},       {"Contract - Verbal", 0xC0FFFF},
                                                {"Contract - Committed", 0xC0C0FF}, {"Contract - Signed", 0xC0FFC0},
                                                {"Other", 0x80C0FF},                {"Lead", 0x80C0FF},
                                                {"Contract - Dispatched", 0x8000}};
    const auto it = colors.constFind(status);
    if (it == colors.constEnd())
        return std::nullopt;
    return *it;
}

namespace {

// Twin indices: twin 1 holds the booking key of each written cell, and twin 2 holds the city of a
// route leg.
constexpr int kKeys = 1;
constexpr int kCities = 2;

QString bookingText(const BusBooking& b)
{
    return b.customerName + QStringLiteral(" - ") + b.tourName;
}

QString bookingKey(const BusBooking& b)
{
    // The key has the form tourId:itemId, which cutBookingKey splits back into its two parts.
    return QString::number(b.tourId) + QLatin1Char(':') + QString::number(b.itemId);
}

// A contracted day: "Overlap" where the cell is taken (a travel day's " " counts), else `text`.
bool claim(CalendarCells& cells, int row, int col, const QString& text, const QString& key)
{
    const bool taken = !cells.text(row, col).isEmpty();
    cells.setText(row, col, taken ? QStringLiteral("Overlap") : text);
    // The key is written even on an overlap, so the cell keeps the key of the last booking written
    // there.
    cells.setText(row, col, key, kKeys);
    return taken;
}

// Travel days of a contracted line over the columns from..to: cell by cell
// when all of them lie inside the window, else written first and coloured
// as one range after the colour of the last cell written.
void contractTravel(CalendarCells& cells, int row, int from, int to, bool clipped, const QString& key,
                    quint32 color)
{
    const CellColor overlap = CellColor::bgr(kOverlapColor);
    bool lastTaken = false;
    for (int c = from; c <= to; ++c) {
        lastTaken = claim(cells, row, c, QStringLiteral(" "), key);
        if (!clipped)
            cells.setBack(row, c, c, lastTaken ? overlap : CellColor::bgr(color));
    }
    if (clipped && from <= to)
        cells.setBack(row, from, to, lastTaken ? overlap : CellColor::bgr(color));
}

void quoteTravel(CalendarCells& cells, int row, int from, int to, const QString& key, quint32 color)
{
    // Quote travel days never check for overlap. They overwrite the text and key, and the whole
    // range is coloured in one step.
    for (int c = from; c <= to; ++c) {
        cells.setText(row, c, QStringLiteral(" "));
        cells.setText(row, c, key, kKeys);
    }
    // from is greater than to when the booking starts at the first day column or ends at the last
    // one, and then nothing is written or coloured.
    if (from <= to)
        cells.setBack(row, from, to, CellColor::bgr(color));
}

} // namespace

int placeBusSchedule(CalendarCells& cells, const QDate& chosen, const BusScheduleRows& in)
{
    const CalendarWindow w = calendarWindow(chosen);
    startCalendar(cells, w, QStringLiteral("Truck/Trailer"));
    const int n = int(in.buses.size());
    // Rows are appended one block at a time: every bus's Contracts row, then every bus's Quotes
    // row in the same order.
    for (const char* block : {"Contracts", "Quotes"})
        for (const ActiveBus& bus : in.buses)
            cells.addItem(QStringList{QLatin1String(block), bus.type, QString::number(bus.id),
                                      bus.name + QStringLiteral(" (") + bus.tag + QLatin1Char(')')});
    // Each bus's Contracts row; its Quotes row lies n rows further down.
    QHash<qint64, int> rowOf;
    rowOf.reserve(n);
    // Filling backwards means that when a bus id is listed twice, its earlier row is inserted last
    // and wins.
    for (int k = n - 1; k >= 0; --k)
        rowOf.insert(in.buses[size_t(k)].id, kFirstDataRow + k);
    const int last = w.lastColumn();
    const CellColor overlap = CellColor::bgr(kOverlapColor);

    for (const BusBooking& b : in.contracts) {
        const auto row = rowOf.constFind(b.rowId);
        const auto span = spanOf(w, b.start, b.end);
        // Bookings for a bus not in the list, or lying wholly outside the window, are skipped.
        if (row == rowOf.constEnd() || !span)
            continue;
        const QString text = bookingText(b), key = bookingKey(b);
        const auto status = busStatusColor(b.status);
        for (int c = span->first; c <= span->last; ++c) {
            // An overlapped day takes the overlap colour. A free day takes its status colour, or
            // none for an unknown status.
            if (claim(cells, *row, c, text, key))
                cells.setBack(*row, c, c, overlap);
            else if (status)
                cells.setBack(*row, c, c, CellColor::bgr(*status));
        }
        if (b.travelIn > 0) {
            // inside means the travel start stays at or right of kFirstDayCol. Example:
            // span->first = kFirstDayCol + 2 with travelIn 3 would start at kFirstDayCol - 1, so
            // the two days from kFirstDayCol are written as a clipped range instead.
            const bool inside = span->first - b.travelIn > kFirstDayCol - 1;
            contractTravel(cells, *row, inside ? span->first - b.travelIn : kFirstDayCol, span->first - 1, !inside,
                           key, kTravelBeforeColor);
        }
        if (b.travelOut > 0) {
            // The comparison is strict, so travel that reaches exactly the last column counts as
            // clipped. With span->last = last - 2 and travelOut 2, the cells last - 1 and last are
            // coloured as one range.
            const bool inside = span->last + b.travelOut < last;
            contractTravel(cells, *row, span->last + 1, inside ? span->last + b.travelOut : last, !inside, key,
                           kTravelAfterColor);
        }
    }

    for (const BusBooking& b : in.quotes) {
        const auto row = rowOf.constFind(b.rowId);
        const auto span = spanOf(w, b.start, b.end);
        if (row == rowOf.constEnd() || !span)
            continue;
        // Quotes ignore overlaps. Their text and key are written on every day of the Quotes row,
        // and the status colour covers the whole span at once.
        const int r = *row + n;
        const QString text = bookingText(b), key = bookingKey(b);
        for (int c = span->first; c <= span->last; ++c) {
            cells.setText(r, c, text);
            cells.setText(r, c, key, kKeys);
        }
        if (const auto status = busStatusColor(b.status))
            cells.setBack(r, span->first, span->last, CellColor::bgr(*status));
        if (b.travelIn > 0) {
            const bool inside = span->first - b.travelIn > kFirstDayCol - 1;
            quoteTravel(cells, r, inside ? span->first - b.travelIn : kFirstDayCol, span->first - 1, key,
                        kTravelBeforeColor);
        }
        if (b.travelOut > 0) {
            const bool inside = span->last + b.travelOut < last;
            quoteTravel(cells, r, span->last + 1, inside ? span->last + b.travelOut : last, key, kTravelAfterColor);
        }
    }

    // Route legs write only the city twin of the bus's Contracts row. The row's visible text and
    // colour stay as the contracts left them.
    for (const RouteLeg& leg : in.legs) {
        const auto row = rowOf.constFind(leg.rowId);
        const auto span = spanOf(w, leg.start, leg.end);
        if (row == rowOf.constEnd() || !span)
            continue;
        for (int c = span->first; c <= span->last; ++c)
            cells.setText(*row, c, leg.cityState, kCities);
    }
    // This is the column that JumpTo scrolls to.
    return dayColumn(chosen);
}

} // namespace schedules
