#pragma once

#include <QString>

// The plain-text notices mailed when a maintenance ticket or an action on a
// ticket is added. Each recipient gets a message of its own through SendMail,
// so sending failures never reach the caller; database errors do.
namespace core {

// For a new ticket (IsNew true): "New Servolog Ticket - <bus>" to the
// maintenance address and to the ticket's additional notify address.
void SendServologTicketEmail(const QString& TicketID, bool IsNew);

// For a new action (IsNew true): "New Servolog Action - <bus>" to the
// ticket's drivers when the action's EmailDriver is set, and to the action's
// additional notify address.
void SendServologActionEmail(const QString& ActionID, bool IsNew);

} // namespace core
