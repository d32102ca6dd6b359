// Co-driver assignments for the generated office: a few a year for a share
// of the drivers, each on one of the driver's contracted lines (some run over
// a month's end), as the driver calendar's frame saves them.
#include "Office.h"

#include "platform/db/Database.h"

#include <QSet>

namespace gendata {

qint64 generateCoDriverAssignments(quint32 seed)
{
    // A stream of its own, so that adding assignments leaves every other row as it was.
    OfficeBuilder draw(seed ^ 0xC0D1u);
    std::vector<qint64> drivers;
    for (const db::Row& r : db::select("SELECT ID FROM Driver ORDER BY ID"))
        drivers.push_back(r.integer("ID"));
    if (drivers.size() < 2)
        return 0;
    QSet<qint64> chosen;
    for (qint64 d : drivers)
        if (draw.chance(35))
            chosen.insert(d);
    const QStringList columns{"DriverID", "CoDriverID", "TourID",      "StartDate", "EndDate",
                              "Notes",    "EnteredBy",  "EnteredDate", "EditedBy",  "EditedDate"};
    static const char* const notes[] = {"Relief driver", "Split overnight legs",
                                        "Second driver for the long haul", "Training run", ""};
    std::vector<db::Params> rows;
    for (const db::Row& r :
         db::select("SELECT TourItems.DriverID, TourItems.TourID, TourItems.StartDate, TourItems.EndDate "
                    "FROM TourItems "
                    "JOIN Tour ON Tour.ID = TourItems.TourID WHERE Tour.Status LIKE 'Contract%' "
                    "AND TourItems.DriverID IS NOT NULL ORDER BY TourItems.TourID, TourItems.ID")) {
        const qint64 driver = r.integer("DriverID");
        if (!chosen.contains(driver) || !draw.chance(6))
            continue;
        const QDate lineStart = r.date("StartDate"), lineEnd = r.date("EndDate");
        if (!lineStart.isValid() || lineEnd < lineStart)
            continue;
        const QDate start = std::min(lineEnd, lineStart.addDays(draw.below(3)));
        const QDate end = std::min(lineEnd, start.addDays(2 + draw.below(14)));
        qint64 coDriver = drivers[size_t(draw.below(int(drivers.size())))];
        if (coDriver == driver)
            coDriver = drivers[(size_t(draw.below(int(drivers.size()) - 1)) + 1) % drivers.size()];
        const QDateTime entered(start.addDays(-7 - draw.below(20)), QTime(10, 0));
        rows.push_back({driver, coDriver, r.integer("TourID"), start, end,
                        QString::fromLatin1(notes[draw.below(5)]), QStringLiteral("admin"), entered,
                        QStringLiteral("admin"), entered});
    }
    db::Transaction t;
    db::insertRows("CoDriverData", columns, rows);
    t.commit();
    return qint64(rows.size());
}

} // namespace gendata
