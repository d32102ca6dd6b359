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

// A reading by its whole value: "1,300" and "$1,300" are 1300, as the
// ticket screen's number test lets them through; any other text by its
// leading number.
double milesOf(const QString& text)
{
    return platform::LenientNumber(text).value_or(platform::Val(text));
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
    return milesOf(Miles) >= milesOf(row->text("FieldValue"));
}

void SaveBusCurrentMiles(const QString& BusID, const QString& Miles)
{
    const auto busId = idFromText(BusID);
    if (!busId)
        return;
    const QString value = platform::NumText(milesOf(Miles));
    const QDateTime stamp = now();
    // The look-up and the write go together: another workstation's reading
    // cannot come between them.
    db::Transaction t;
    if (const auto row = currentMilesRow(*busId)) {
        db::update(QStringLiteral("BusServolog"),
                   {{"EditedDate", stamp}, {"EditedBy", gUsername}, {"FieldValue", value}},
                   {{"ID", row->integer("ID")}});
        t.commit();
        return;
    }
    db::insert(QStringLiteral("BusServolog"), {{"EnteredDate", stamp},
                                               {"EnteredBy", gUsername},
                                               {"EditedDate", stamp},
                                               {"EditedBy", gUsername},
                                               {"BusID", *busId},
                                               {"BusServologFieldID", kCurrentMilesField},
                                               {"FieldValue", value}});
    t.commit();
}

} // namespace core
