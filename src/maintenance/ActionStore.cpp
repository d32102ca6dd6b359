/*
 * Converts a ServologAction row to an ActionRecord and back. Loading reads every column by name.
 * Saving passes only the editable columns to saveStamped, along with the user and the moment, and
 * returns the id that saveStamped reports.
 */
#include "maintenance/ActionStore.h"

#include "maintenance/TicketStore.h"
#include "platform/db/Database.h"

namespace maintenance {

std::optional<ActionRecord> loadAction(qint64 id)
{
    const auto r = db::selectFirst("SELECT * FROM ServologAction WHERE ID = ?", {id});
    // An id with no matching row gives std::nullopt rather than a default record.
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
    a.enteredDate = r->dateTime("EnteredDate");
    a.editedBy = r->text("EditedBy");
    a.editedDate = r->dateTime("EditedDate");
    return a;
}

qint64 saveAction(const ActionRecord& a, const QString& user, const QDateTime& now)
{
    // The four stamp columns are not in the list; saveStamped gets the user and moment instead.
    // Going by the header, an id of 0 adds the row with both stamps, and any other id changes that
    // row with the edit stamps.
    return saveStamped("ServologAction", "action", a.id,
                       {{"TicketID", a.ticketId},
                        {"ActionDate", a.actionDate},
                        {"EmailDriver", a.emailDriver},
                        {"AddNotifyEmail", a.addNotifyEmail},
                        {"Billable", a.billable},
                        {"Amount", a.amount},
                        {"Description", a.description}},
                       user, now);
}

} // namespace maintenance
