/*
 * Places bookings, travel days, route legs and co-driver spans onto calendar cells, using colours
 * and text layers. Each driver gets two rows, a Contracts row and, n rows below it, a Quotes row.
 * A driver's id maps to the row where it first appears. Items are painted in a fixed order so that
 * later items overwrite earlier ones: bookings, then cities, then co-driver spans. Both builders
 * return the chosen day's column.
 */
#include "schedules/CalendarDriverRules.h"

#include <QHash>

namespace schedules {

using platform::CalendarCells;
using platform::CellColor;

std::optional<quint32> driverStatusColor(const QString& status)
{
    // A status missing from this table gets no colour, so its cells keep their default background.
    static const QHash<QString, quint32> colors{{"Quote - Active", 0xFFFFC0},
                                                {"Contract - Verbal", 0xC0FFFF},
                                                {"Contract - Committed", 0xC0C0FF},
                                                {"Contract - Signed", 0xC0FFC0},
                                                {"Other", 0x80C0FF}};
    const auto it = colors.constFind(status);
    if (it == colors.constEnd())
        return std::nullopt;
    return *it;
}

namespace {

// Walks the ids backwards so that, for a duplicate id, the earliest index is inserted last and
// wins. For example, ids [5, 7, 5] map 5 to kFirstDataRow + 0.
QHash<qint64, int> rowsById(const std::vector<qint64>& ids)
{
    QHash<qint64, int> rows;
    rows.reserve(int(ids.size()));
    // The first row of an id wins, as a search from the top finds it.
    for (int k = int(ids.size()) - 1; k >= 0; --k)
        rows.insert(ids[size_t(k)], kFirstDataRow + k);
    return rows;
}

void paintBooking(CalendarCells& cells, const CalendarWindow& w, int row, const DriverBooking& b)
{
    // A booking with no span in the window paints nothing, not even its travel days.
    const auto span = spanOf(w, b.start, b.end);
    if (!span)
        return;
    const QString text = b.customerName + QStringLiteral(" - ") + b.tourName;
    // The key "tourId:itemId" goes into the kDriverKeys layer on each painted cell, beside the
    // visible "customer - tour" text.
    const QString key = QString::number(b.tourId) + QLatin1Char(':') + QString::number(b.itemId);
    for (int c = span->first; c <= span->last; ++c) {
        cells.setText(row, c, text);
        cells.setText(row, c, key, kDriverKeys);
    }
    if (const auto color = driverStatusColor(b.status))
        cells.setBack(row, span->first, span->last, CellColor::bgr(*color));
    // Travel days count from the painted span, clipped to the window.
    const auto travel = [&](int from, int to) {
        if (from > to)
            return;
        for (int c = from; c <= to; ++c) {
            cells.setText(row, c, QStringLiteral(" "));
            cells.setText(row, c, key, kDriverKeys);
        }
        cells.setBack(row, from, to, CellColor::bgr(kDriverTravelColor));
    };
    if (b.travelIn > 0)
        travel(std::max(span->first - b.travelIn, kFirstDayCol), span->first - 1);
    if (b.travelOut > 0)
        travel(span->last + 1, std::min(span->last + b.travelOut, w.lastColumn()));
}

} // namespace

int placeDriverSchedule(CalendarCells& cells, const QDate& chosen, const DriverScheduleRows& in)
{
    const CalendarWindow w = calendarWindow(chosen);
    startCalendar(cells, w, QStringLiteral("Driver"));
    const int n = int(in.drivers.size());
    std::vector<qint64> ids;
    ids.reserve(size_t(n));
    // Adds every driver once under "Contracts" and then every driver again under "Quotes". A
    // driver at index k therefore has its Quotes row n rows below its Contracts row.
    for (const char* block : {"Contracts", "Quotes"})
        for (const ActiveDriver& d : in.drivers)
            cells.addItem(QStringList{QLatin1String(block), QString(), QString::number(d.id), d.name});
    for (const ActiveDriver& d : in.drivers)
        ids.push_back(d.id);
    // The row map points at the Contracts rows only. Quote bookings add n to reach the driver's
    // Quotes row.
    const QHash<qint64, int> rowOf = rowsById(ids);

    for (const DriverBooking& b : in.contracts)
        if (const auto row = rowOf.constFind(b.rowId); row != rowOf.constEnd())
            paintBooking(cells, w, *row, b);
    for (const DriverBooking& b : in.quotes)
        if (const auto row = rowOf.constFind(b.rowId); row != rowOf.constEnd())
            paintBooking(cells, w, *row + n, b);
    // Legs write only the kDriverCities layer on the Contracts row, leaving the booking text and
    // colour in place.
    for (const DriverLeg& leg : in.legs) {
        const auto row = rowOf.constFind(leg.rowId);
        const auto span = spanOf(w, leg.start, leg.end);
        if (row == rowOf.constEnd() || !span)
            continue;
        for (int c = span->first; c <= span->last; ++c)
            cells.setText(*row, c, leg.cityState, kDriverCities);
    }
    // Co-driver spans last, over the bookings of the Contracts row; the
    // booking's key and city stay in their layers.
    for (const CoDriverSpan& s : in.spans) {
        const auto row = rowOf.constFind(s.driverId);
        const auto span = spanOf(w, s.start, s.end);
        // Besides unknown drivers and spans outside the window, an empty span with first > last is
        // skipped.
        if (row == rowOf.constEnd() || !span || span->first > span->last)
            continue;
        const QString text = s.customerName + QStringLiteral(" - ") + s.tourName;
        const QString id = QString::number(s.id);
        const QString hover = s.coDriverName + QStringLiteral(" - ") + s.notes;
        for (int c = span->first; c <= span->last; ++c) {
            cells.setText(*row, c, id, kCoDriverIds);
            cells.setText(*row, c, hover, kCoDriverTexts);
            cells.setText(*row, c, text);
        }
        cells.setBack(*row, span->first, span->last, CellColor::bgr(kCoDriverSpanColor));
    }
    return dayColumn(chosen);
}

// Gives each active bus one Contracts row and paints each stop in the window with its city and a
// "tour:bus:row" key in the kDriverKeys layer. A bus id listed twice maps to its first row.
int placeRouteSchedule(CalendarCells& cells, const QDate& chosen, const std::vector<ActiveBus>& buses,
                       const std::vector<RouteStop>& stops)
{
    const CalendarWindow w = calendarWindow(chosen);
    startCalendar(cells, w, QStringLiteral("Bus/Trailer"));
    std::vector<qint64> ids;
    ids.reserve(buses.size());
    for (const ActiveBus& bus : buses) {
        cells.addItem(QStringList{QStringLiteral("Contracts"), bus.type, QString::number(bus.id), bus.name});
        ids.push_back(bus.id);
    }
    const QHash<qint64, int> rowOf = rowsById(ids);
    for (const RouteStop& stop : stops) {
        const auto row = rowOf.constFind(stop.busId);
        const auto span = spanOf(w, stop.start, stop.end);
        if (row == rowOf.constEnd() || !span || span->first > span->last)
            continue;
        const QString key = QString::number(stop.tourId) + QLatin1Char(':') + QString::number(stop.busId) +
                            QLatin1Char(':') + QString::number(stop.row);
        for (int c = span->first; c <= span->last; ++c) {
            cells.setText(*row, c, stop.cityState);
            cells.setText(*row, c, key, kDriverKeys);
        }
        // The foreground and background are both set to the highlight colour, so each leg shows as
        // a solid bar.
        cells.setFore(*row, span->first, span->last, CellColor::highlight());
        cells.setBack(*row, span->first, span->last, CellColor::highlight());
    }
    return dayColumn(chosen);
}

} // namespace schedules
