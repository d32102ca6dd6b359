/*
 * Holds the route-editing rules that need no grid: the column header, rolling and total hours and
 * miles, and the turning of a mapped leg into whole miles and hours. It also lists the legs to
 * remeasure after a stop moves or is deleted and reads the row box. checkRoute turns grid text
 * into RouteValues, or into a refusal message naming the first bad cell.
 */
#include "schedules/RouteRules.h"

#include "core/DateProcedures.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace schedules {

namespace {

// Sums of hours given to two decimals: rounding away the binary noise
// keeps 20.1 + 19.9 + 20 at 60 and 5.75 at 5.75.
double clean(double sum)
{
    return std::round(sum * 1e6) / 1e6;
}

std::optional<double> number(const QString& text)
{
    return platform::LenientNumber(text);
}

QString refusal(const QString& what, const QString& text, const QString& kind)
{
    return QStringLiteral("%1: \"%2\" is not %3. Nothing was saved.").arg(what, text, kind);
}

std::optional<int> wholeNumber(double value)
{
    // Non-finite or out-of-range values give nothing rather than an undefined conversion.
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(rounded);
}

} // namespace

QStringList routeHeader()
{
    return {"TourID", "TourLineID", "Row", "City, State", "Start Date", "End Date", "Miles", "Hours", "Running",
            "Notes"};
}

// For each stop, sums its hours with those of all stops from the earliest earlier one whose end
// date is at most kRollingDays before this stop's start; an end after the start also counts. With
// hours 5, 6 and 7, and the first stop's end within reach of the third's start, the third gets 18.
// An invalid start leaves a stop with only its own hours, and unreadable hours count as 0.
std::vector<double> rollingHours(const std::vector<StopTimes>& stops)
{
    std::vector<QDate> starts, ends;
    std::vector<double> hours;
    for (const StopTimes& s : stops) {
        starts.push_back(core::dateFromText(s.startDate));
        ends.push_back(core::dateFromText(s.endDate));
        hours.push_back(number(s.hours).value_or(0));
    }
    std::vector<double> out;
    for (size_t r = 0; r < stops.size(); ++r) {
        size_t j = r;
        if (starts[r].isValid())
            for (size_t k = 0; k < r; ++k)
                if (ends[k].isValid() && ends[k].daysTo(starts[r]) <= kRollingDays) {
                    j = k;
                    break;
                }
        double sum = 0;
        for (size_t k = j; k <= r; ++k)
            sum += hours[k];
        out.push_back(clean(sum));
    }
    return out;
}

RouteTotals routeTotals(const QStringList& milesCells, const QStringList& hoursCells)
{
    RouteTotals t;
    for (const QString& cell : milesCells) {
        // Each mile cell is rounded; unreadable cells count as 0 and out-of-range ones are
        // skipped.
        const auto miles = wholeNumber(number(cell).value_or(0));
        // A leg the map could not place shows -1; it is no distance.
        if (miles && *miles > 0)
            t.miles += *miles;
    }
    double hours = 0;
    // Hours are added as written, negatives included.
    for (const QString& cell : hoursCells)
        hours += number(cell).value_or(0);
    t.hours = clean(hours);
    return t;
}

int legMiles(double miles)
{
    // Checked before the conversion, which is undefined for a value no int holds.
    const double rounded = std::nearbyint(miles);
    if (std::isnan(rounded))
        return std::numeric_limits<int>::max();
    // Values beyond int's range clamp to its limits; NaN, handled above, gives the maximum.
    return int(std::clamp<double>(rounded, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double legHours(double days)
{
    // Turns a driving time in days into hours rounded to two decimals: 0.1 days gives 2.4, and
    // 0.2604 days gives 6.25.
    return std::nearbyint(days * 24.0 * 100.0) / 100.0;
}

std::vector<Leg> legsAfterMoveDown(int r, int n)
{
    if (r < 1 || r >= n)
        return {};
    std::vector<Leg> legs;
    legs.push_back(r > 1 ? Leg{r, r - 1, r} : Leg{r, 0, 0});
    legs.push_back({r + 1, r + 1, r});
    if (r + 2 <= n)
        legs.push_back({r + 2, r + 2, r + 1});
    return legs;
}

std::vector<Leg> legsAfterMoveUp(int r, int n)
{
    if (r < 2 || r > n)
        return {};
    std::vector<Leg> legs;
    legs.push_back(r > 2 ? Leg{r - 1, r - 2, r - 1} : Leg{r - 1, 0, 0});
    legs.push_back({r, r - 1, r});
    if (r + 1 <= n)
        legs.push_back({r + 1, r + 1, r});
    return legs;
}

std::vector<Leg> legsAfterDelete(int k, int n)
{
    // n is the count after removal. A k above n was the old last line, so no following leg is left
    // to remeasure.
    if (n < 1 || k < 1)
        return {};
    if (k == 1)
        return {{1, 0, 0}};
    if (k <= n)
        return {{k, k, k - 1}};
    return {};
}

int pickedLine(const QString& rowIndexText, int lines)
{
    bool ok = false;
    const int k = rowIndexText.trimmed().toInt(&ok);
    // " 3 " with 5 lines gives 3; "7" or "x" gives 0, meaning no line.
    return ok && k >= 1 && k <= lines ? k : 0;
}

CheckedRoute checkRoute(const std::vector<QStringList>& lines, const QString& totalMileage,
                        const QString& totalHours, RouteWrite write)
{
    const QStringList header = routeHeader();
    const bool copy = write == RouteWrite::CopyToAll;
    RouteValues v;

    // An empty total reads as 0. Text that is no number refuses, except in lenient mode, where it
    // also reads as 0.
    const auto total = [&](const QString& text, bool lenient) -> std::optional<int> {
        if (text.trimmed().isEmpty())
            return 0;
        const auto n = number(text);
        if (!n)
            return lenient ? std::optional<int>(0) : std::nullopt;
        return wholeNumber(*n);
    };
    const auto mileage = total(totalMileage, false);
    if (!mileage)
        return {std::nullopt, refusal("Total Mileage", totalMileage, "a number")};
    // Hours are lenient only for Copy To All; mileage never is.
    const auto hours = total(totalHours, copy);
    if (!hours)
        return {std::nullopt, refusal("Total Hours", totalHours, "a number")};
    v.totalMileage = *mileage;
    v.totalHours = *hours;

    for (size_t i = 0; i < lines.size(); ++i) {
        const QStringList& cells = lines[i];
        const auto cell = [&](int col) { return col < cells.size() ? cells[col] : QString(); };
        const auto where = [&](int col) { return QStringLiteral("Line %1, %2").arg(i + 1).arg(header[col]); };
        StopValues s;

        const auto rowNumber = number(cell(colRow));
        const auto row = rowNumber ? wholeNumber(*rowNumber) : std::nullopt;
        if (!row)
            return {std::nullopt, refusal(where(colRow), cell(colRow), "a number")};
        s.row = *row;
        s.cityState = cell(colCityState);
        s.notes = cell(colNotes);

        for (int col : {colStartDate, colEndDate}) {
            QVariant& date = col == colStartDate ? s.startDate : s.endDate;
            // An empty date is stored as a null QDate value rather than refused.
            if (cell(col).trimmed().isEmpty()) {
                date = QVariant(QMetaType::fromType<QDate>());
                continue;
            }
            const QDate d = core::dateFromText(cell(col).trimmed());
            if (!d.isValid())
                return {std::nullopt, refusal(where(col), cell(col), "a date")};
            date = d;
        }

        for (int col : {colMiles, colHours, colRunning}) {
            QVariant& value = col == colMiles ? s.miles : col == colHours ? s.hours : s.running;
            const auto n = number(cell(col));
            // A number is kept as read. For Copy To All, unreadable hours or running cells become
            // 0. Otherwise an empty cell becomes a null double, and any other text ends the check
            // with a refusal.
            if (n) {
                value = *n;
            } else if (copy && col != colMiles) {
                value = 0.0;
            } else if (cell(col).trimmed().isEmpty()) {
                value = QVariant(QMetaType::fromType<double>());
            } else {
                return {std::nullopt, refusal(where(col), cell(col), "a number")};
            }
        }
        v.stops.push_back(s);
    }
    return {v, QString()};
}

} // namespace schedules
