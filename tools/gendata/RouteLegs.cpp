// Route legs for the generated office: the stops of a share of the
// contracted tours' buses, as the route editor saves them (one row per stop,
// numbered from 1 per tour and bus, the route's totals on every row).
#include "Office.h"
#include "Texts.h"

#include "platform/Gazetteer.h"
#include "platform/OfflineMap.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "schedules/RouteRules.h"

#include <algorithm>
#include <cmath>

namespace gendata {

namespace {

// A leg from one town to another as the route editor measures it offline:
// the great-circle miles times the road factor, the driving time at the
// average speed, each rounded by the editor's own rules.
struct Measured {
    int miles = 0;
    double hours = 0;
};

Measured measure(const texts::Place& from, const texts::Place& to)
{
    const platform::OfflineMapSettings settings;
    const double miles =
        platform::greatCircleMiles(from.latitude, from.longitude, to.latitude, to.longitude) *
        settings.roadFactor;
    return {schedules::legMiles(miles), schedules::legHours(miles / settings.averageSpeed / 24.0)};
}

// For each town, the others by distance: a tour goes on to a town near the last.
std::vector<std::vector<size_t>> nearestTowns()
{
    std::vector<std::vector<size_t>> out(texts::kPlaces.size());
    for (size_t a = 0; a < out.size(); ++a) {
        for (size_t b = 0; b < out.size(); ++b)
            if (b != a)
                out[a].push_back(b);
        std::sort(out[a].begin(), out[a].end(), [&](size_t x, size_t y) {
            return measure(texts::kPlaces[a], texts::kPlaces[x]).miles <
                   measure(texts::kPlaces[a], texts::kPlaces[y]).miles;
        });
    }
    return out;
}

QString placeText(const texts::Place& p)
{
    return QString::fromUtf8(p.city) + QStringLiteral(", ") + QString::fromLatin1(p.state);
}

} // namespace

QString townsCsv()
{
    QString out = QStringLiteral("city,state,latitude,longitude\n");
    for (const texts::Place& p : texts::kPlaces)
        out += QStringLiteral("\"%1\",%2,%3,%4\n")
                   .arg(QString::fromUtf8(p.city), QString::fromLatin1(p.state))
                   .arg(p.latitude, 0, 'f', 4)
                   .arg(p.longitude, 0, 'f', 4);
    return out;
}

qint64 generateRouteLegs(quint32 seed, int percent)
{
    // A stream of its own, so that adding legs leaves every other row as it was.
    OfficeBuilder draw(seed ^ 0x52F0u);
    struct Line {
        qint64 tour, bus;
        QDate start, end;
    };
    std::vector<Line> lines;
    for (const db::Row& r :
         db::select("SELECT TourItems.TourID, TourItems.BusID, TourItems.StartDate, TourItems.EndDate FROM "
                    "TourItems "
                    "JOIN Tour ON Tour.ID = TourItems.TourID WHERE Tour.Status LIKE 'Contract%' AND "
                    "TourItems.BusID IS NOT NULL "
                    "ORDER BY TourItems.TourID, TourItems.BusID, TourItems.StartDate, TourItems.ID"))
        lines.push_back({r.integer("TourID"), r.integer("BusID"), r.date("StartDate"), r.date("EndDate")});

    const QStringList columns{"TourID",     "BusID",          "Row",       "CityState",  "StartDate",
                              "EndDate",    "MileageBetween", "Hours",     "CumHours",   "TotalMileage",
                              "TotalHours", "Notes",          "EnteredBy", "EnteredDate"};
    const std::vector<std::vector<size_t>> nearest = nearestTowns();
    std::vector<db::Params> rows;
    qint64 written = 0;
    size_t i = 0;
    while (i < lines.size()) {
        // One route per tour and bus, over all of that bus's lines on the tour.
        size_t j = i;
        while (j < lines.size() && lines[j].tour == lines[i].tour && lines[j].bus == lines[i].bus)
            ++j;
        if (draw.chance(percent)) {
            const size_t first = rows.size();
            std::vector<schedules::StopTimes> times;
            size_t town = size_t(draw.below(int(texts::kPlaces.size())));
            int stop = 0;
            for (size_t k = i; k < j; ++k) {
                if (!lines[k].start.isValid() || lines[k].end < lines[k].start)
                    continue;
                for (QDate day = lines[k].start; day <= lines[k].end;) {
                    const QDate last = std::min(lines[k].end, day.addDays(draw.below(3)));
                    Measured leg;
                    if (stop > 0) {
                        const size_t next = nearest[town][size_t(draw.below(3))];
                        leg = measure(texts::kPlaces[town], texts::kPlaces[next]);
                        town = next;
                    }
                    rows.push_back({lines[i].tour, lines[i].bus, ++stop, placeText(texts::kPlaces[town]), day,
                                    last, leg.miles, leg.hours, 0, 0, 0, QString(), QStringLiteral("admin"),
                                    QDateTime(lines[i].start.addDays(-10), QTime(9, 0))});
                    times.push_back(
                        {platform::ShortDate(day), platform::ShortDate(last), QString::number(leg.hours)});
                    day = last.addDays(1);
                }
            }
            // The route's rolling hours and totals, as the editor saves them on every stop.
            const std::vector<double> rolling = schedules::rollingHours(times);
            QStringList miles, hours;
            for (size_t r = first; r < rows.size(); ++r) {
                miles << rows[r][6].toString();
                hours << rows[r][7].toString();
            }
            const schedules::RouteTotals totals = schedules::routeTotals(miles, hours);
            for (size_t r = first; r < rows.size(); ++r) {
                rows[r][8] = rolling[r - first];
                rows[r][9] = totals.miles;
                rows[r][10] = int(std::nearbyint(totals.hours));
            }
        }
        i = j;
        if (rows.size() >= 5000 || (i == lines.size() && !rows.empty())) {
            db::Transaction t;
            db::insertRows("TourRoute", columns, rows);
            t.commit();
            written += qint64(rows.size());
            rows.clear();
        }
    }
    return written;
}

} // namespace gendata
