/*
 * Fills the pick lists of the report dialogs. It chooses one SELECT for the source, runs it, and
 * turns each row into an id and name pair. Lists without ids select their single value under the
 * alias Name, so one loop reads every kind of list.
 */
#include "reports/ReportDialogStore.h"

#include "platform/db/Database.h"

namespace reports {

std::vector<PickEntry> pickEntries(PickSource source, qint64 ownerId)
{
    QString sql;
    db::Params params;
    // Set to false where the SELECT has no ID column. Those entries keep an empty id instead of
    // reading a column that is absent.
    bool withIds = true;
    switch (source) {
    case PickSource::Owners:
        // The ID after the name keeps rows with equal names in a fixed order.
        sql = "SELECT ID, Name FROM Owner ORDER BY " + db::Connection::byName("Name") + ", ID";
        break;
    case PickSource::OwnerBuses:
        sql = "SELECT ID, Name FROM Bus WHERE OwnerID = ? ORDER BY " + db::Connection::byName("Name") + ", ID";
        // ownerId is the only bound value of any source, and it defaults to 0.
        params.push_back(ownerId);
        break;
    case PickSource::Buses:
        sql = "SELECT ID, Name FROM Bus ORDER BY " + db::Connection::byName("Name") + ", ID";
        break;
    case PickSource::Invoices:
        // Invoice numbers go into the name, highest first.
        sql = "SELECT ID AS Name FROM Invoice ORDER BY ID DESC";
        withIds = false;
        break;
    case PickSource::CustomerNames:
        sql = "SELECT Name FROM Customer ORDER BY " + db::Connection::byName("Name") + ", ID";
        withIds = false;
        break;
    case PickSource::Customers:
        sql = "SELECT ID, Name FROM Customer ORDER BY " + db::Connection::byName("Name") + ", ID";
        break;
    case PickSource::Drivers:
        sql = "SELECT ID, Name FROM Driver ORDER BY " + db::Connection::byName("Name") + ", ID";
        break;
    case PickSource::Statuses:
        sql = "SELECT Status AS Name FROM TourStatus ORDER BY " + db::Connection::byName("Status");
        withIds = false;
        break;
    }
    std::vector<PickEntry> out;
    for (const db::Row& r : db::select(sql, params))
        out.push_back({withIds ? r.text("ID") : QString(), r.text("Name")});
    return out;
}

} // namespace reports
