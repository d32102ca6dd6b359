#include "maintenance/ActionStore.h"

#include "platform/db/Database.h"

namespace maintenance {

std::optional<ActionRecord> loadAction(qint64 id)
{
    const auto r = db::selectFirst("SELECT * FROM ServologAction WHERE ID = ?", {id});
    if (!r)
        return std::nullopt;
    ActionRecord a;
    a.id = r->integer("ID");
    a.ticketId = r->integer("TicketID");
    a.actionDate = r->date("ActionDate");
    a.emailDriver = r->flag("EmailDriver");
    a.addNotifyEmail = r->text("AddNotifyEmail");
    a.billable = r->flag("Billable");
    a.amount = r->number("Amount");
    a.description = r->text("Description");
    a.enteredBy = r->text("EnteredBy");
    a.enteredDate = r->isNull("EnteredDate") ? QDateTime() : r->dateTime("EnteredDate");
    a.editedBy = r->text("EditedBy");
    a.editedDate = r->isNull("EditedDate") ? QDateTime() : r->dateTime("EditedDate");
    return a;
}

qint64 saveAction(const ActionRecord& a, const QString& user, const QDateTime& now)
{
    db::Values values{{"TicketID", a.ticketId},       {"ActionDate", a.actionDate},
                      {"EmailDriver", a.emailDriver}, {"AddNotifyEmail", a.addNotifyEmail},
                      {"Billable", a.billable},       {"Amount", a.amount},
                      {"Description", a.description}, {"EditedDate", now},
                      {"EditedBy", user}};
    if (a.id == 0) {
        values.push_back({"EnteredDate", now});
        values.push_back({"EnteredBy", user});
        return db::insert("ServologAction", values);
    }
    if (db::update("ServologAction", values, {{"ID", a.id}}) == 0)
        throw db::Error({}, QStringLiteral("The Servolog action %1 no longer exists.").arg(a.id));
    return a.id;
}

} // namespace maintenance
