// Route legs for the generated office: the stops of a share of the
// contracted tours' buses, as the route editor saves them (one row per stop,
// numbered from 1 per tour and bus, the route's totals on every row).
#include "Office.h"
#include "Texts.h"

#include "platform/db/Database.h"

#include <cmath>

namespace gendata {

qint64 generateRouteLegs(quint32 seed, int percent)
{
    // A stream of its own, so that adding legs leaves every other row as it was.
    OfficeBuilder draw(seed ^ 0x52F0u);
    struct Line {
        qint64 tour, bus;
        QDate start, end;
    };
    std::vector<Line> lines;
    for (const db::Row& r : db::select(
             "SELECT TourItems.TourID, TourItems.BusID, TourItems.StartDate, TourItems.EndDate FROM TourItems "
             "JOIN Tour ON Tour.ID = TourItems.TourID WHERE Tour.Status LIKE 'Contract%' AND TourItems.BusID IS NOT NULL "
             "ORDER BY TourItems.TourID, TourItems.BusID, TourItems.StartDate, TourItems.ID"))
        lines.push_back({r.integer("TourID"), r.integer("BusID"), r.date("StartDate"), r.date("EndDate")});

    const QStringList columns{"TourID",     "BusID",        "Row",        "CityState", "StartDate", "EndDate",
                              "MileageBetween", "Hours",    "CumHours",   "TotalMileage", "TotalHours", "Notes",
                              "EnteredBy",  "EnteredDate"};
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
            double miles = 0, hours = 0;
            int stop = 0;
            for (size_t k = i; k < j; ++k) {
                if (!lines[k].start.isValid() || lines[k].end < lines[k].start)
                    continue;
                for (QDate day = lines[k].start; day <= lines[k].end;) {
                    const QDate last = std::min(lines[k].end, day.addDays(draw.below(3)));
                    const texts::Place& p = texts::kPlaces[size_t(draw.below(int(texts::kPlaces.size())))];
                    const double between = stop == 0 ? 0 : 40 + draw.below(420);
                    const double h = std::round(between / 55.0 * 10) / 10;
                    miles += between;
                    hours += h;
                    rows.push_back({lines[i].tour, lines[i].bus, ++stop,
                                    QString::fromUtf8(p.city) + QStringLiteral(", ") + QString::fromLatin1(p.state),
                                    day, last, between, h, hours, 0, 0, QString(), QStringLiteral("admin"),
                                    QDateTime(lines[i].start.addDays(-10), QTime(9, 0))});
                    day = last.addDays(1);
                }
            }
            for (size_t r = first; r < rows.size(); ++r) {
                rows[r][9] = int(std::lround(miles));
                rows[r][10] = int(std::lround(hours));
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
