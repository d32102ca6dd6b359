#include "core/CurrentMiles.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <QDateTime>

namespace core {

namespace {

std::optional<db::Row> currentMilesRow(qint64 busId)
{
    return db::selectFirst(QStringLiteral("SELECT ID, FieldValue FROM BusServolog WHERE BusID = ? AND "
                                          "BusServologFieldID = ? ORDER BY ID LIMIT 1"),
                           {busId, kCurrentMilesField});
}

QDateTime now()
{
    const QDateTime t = QDateTime::currentDateTime();
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

} // namespace

bool IsValidMileage(const QString& BusID, const QString& Miles)
{
    const auto busId = idFromText(BusID);
    if (!busId)
        return true; // no such bus: it has no current miles
    const auto row = currentMilesRow(*busId);
    if (!row)
        return true;
    return platform::Val(Miles) >= platform::Val(row->text("FieldValue"));
}

void SaveBusCurrentMiles(const QString& BusID, const QString& Miles)
{
    const auto busId = idFromText(BusID);
    if (!busId)
        return;
    const QString value = platform::NumText(platform::Val(Miles));
    const QDateTime stamp = now();
    if (const auto row = currentMilesRow(*busId)) {
        db::update(QStringLiteral("BusServolog"),
                   {{"EditedDate", stamp}, {"EditedBy", gUsername}, {"FieldValue", value}},
                   {{"ID", row->integer("ID")}});
        return;
    }
    db::insert(QStringLiteral("BusServolog"), {{"EnteredDate", stamp},
                                               {"EnteredBy", gUsername},
                                               {"EditedDate", stamp},
                                               {"EditedBy", gUsername},
                                               {"BusID", *busId},
                                               {"BusServologFieldID", kCurrentMilesField},
                                               {"FieldValue", value}});
}

} // namespace core
