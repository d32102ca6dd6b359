/*
 * Reads and writes maintenance tickets through the database layer. loadTicket turns one
 * ServologTicket row into a TicketRecord. saveTicket writes one back through saveStamped, which
 * adds the edit stamps on every save and the entry stamps only when it inserts, and it stores the
 * bus's current miles inside the same transaction. everyBusEntry lists every bus as a pick entry
 * made of its name and its ID.
 */
#include "maintenance/TicketStore.h"

#include "core/CurrentMiles.h"
#include "fleet/FleetStore.h"
#include "platform/db/Database.h"

namespace maintenance {

std::vector<core::PickEntry> everyBusEntry()
{
    std::vector<core::PickEntry> out;
    // Sorted by the connection's name ordering and then by ID, so two buses with the same name
    // always keep the same order; both fields go into the entry as text.
    for (const db::Row& r :
         db::select("SELECT ID, Name FROM Bus ORDER BY " + db::Connection::byName("Name") + ", ID"))
        out.push_back({r.text("Name"), r.text("ID")});
    return out;
}

namespace {
// A NULL column and a stored 0 both come back as no driver, so callers test only whether the
// optional has a value.
std::optional<qint64> driverOf(const db::Row& r, const QString& column)
{
    if (r.isNull(column) || r.integer(column) == 0)
        return std::nullopt;
    return r.integer(column);
}

} // namespace

qint64 saveStamped(const QString& table, const QString& what, qint64 id, db::Values values, const QString& user,
                   const QDateTime& now)
{
    values.push_back({"EditedDate", now});
    values.push_back({"EditedBy", user});
    if (id == 0) {
        values.push_back({"EnteredDate", now});
        values.push_back({"EnteredBy", user});
        // When id is 0 the stamps above go in with the values, and the database's new id is
        // returned in place of 0.
        return db::insert(table, values);
    }
    // No changed row means the row is gone, so this throws instead of inserting it again. For
    // example, what "ticket" and id 42 give "The Servolog ticket 42 no longer exists."
    if (db::update(table, values, {{"ID", id}}) == 0)
        throw db::Error({}, QStringLiteral("The Servolog %1 %2 no longer exists.").arg(what).arg(id));
    return id;
}

std::optional<TicketRecord> loadTicket(qint64 id)
{
    // With no row for the id this returns nullopt, not an empty record, so a caller can tell a
    // missing ticket from a new one.
    const auto r = db::selectFirst("SELECT * FROM ServologTicket WHERE ID = ?", {id});
    if (!r)
        return std::nullopt;
    TicketRecord t;
    t.id = r->integer("ID");
    t.busId = r->integer("BusID");
    t.driverId = driverOf(*r, "DriverID");
    t.addDriverId = driverOf(*r, "AddDriverID");
    t.ticketDate = r->date("TicketDate");
    t.miles = r->number("Miles");
    t.location = r->text("Location");
    t.priority = r->text("Priority");
    t.status = r->text("Status");
    t.emailMaintenance = r->flag("EmailMaintenance");
    t.addNotifyEmail = r->text("AddNotifyEmail");
    t.altReplyEmail = r->text("AltReplyEmail");
    t.description = r->text("Description");
    t.enteredBy = r->text("EnteredBy");
    t.enteredDate = r->dateTime("EnteredDate");
    t.editedBy = r->text("EditedBy");
    t.editedDate = r->dateTime("EditedDate");
    return t;
}

qint64 saveTicket(const TicketRecord& t, const QString& milesText, const QString& user, const QDateTime& now)
{
    db::Values values{{"BusID", t.busId},
                      {"DriverID", fleet::optionalId(t.driverId)},
                      {"AddDriverID", fleet::optionalId(t.addDriverId)},
                      {"TicketDate", t.ticketDate},
                      {"Miles", t.miles},
                      {"Location", t.location},
                      {"Priority", t.priority},
                      {"Status", t.status},
                      {"EmailMaintenance", t.emailMaintenance},
                      {"AddNotifyEmail", t.addNotifyEmail},
                      {"AltReplyEmail", t.altReplyEmail},
                      {"Description", t.description}};
    // The ticket and the bus's raised miles stand or fall together.
    db::Transaction tx;
    // The ticket is saved before the miles, and commit is reached only when both calls return. The
    // bus's miles come from milesText, not from t.miles.
    const qint64 id = saveStamped("ServologTicket", "ticket", t.id, std::move(values), user, now);
    core::SaveBusCurrentMiles(QString::number(t.busId), milesText);
    tx.commit();
    return id;
}

} // namespace maintenance
