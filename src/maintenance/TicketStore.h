#pragma once

#include "core/PickLists.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// The maintenance tickets' statements.
namespace maintenance {

struct TicketRecord {
    qint64 id = 0; // 0: not stored yet
    qint64 busId = 0;
    std::optional<qint64> driverId;    // none is stored as NULL; a stored 0 reads as none
    std::optional<qint64> addDriverId;
    QDate ticketDate;
    double miles = 0;
    QString location;
    QString priority;
    QString status;
    bool emailMaintenance = false;
    QString addNotifyEmail;
    QString altReplyEmail;
    QString description;
    QString enteredBy;
    QDateTime enteredDate;
    QString editedBy;
    QDateTime editedDate;
};

// Every bus and trailer, inactive ones included, by name.
// Adds the row of a ticket or action (id 0: with the entry stamps) or
// changes it; both ways with the edit stamps. A row deleted at another
// workstation is an error, never added again. Returns the row's id.
qint64 saveStamped(const QString& table, const QString& what, qint64 id, db::Values values, const QString& user,
                   const QDateTime& now);

std::vector<core::PickEntry> everyBusEntry();

std::optional<TicketRecord> loadTicket(qint64 id);

// Stores the ticket (adding it when its id is 0, with both stamps; else its
// edit stamps) and makes `milesText` the bus's current miles, in one
// transaction. Returns the ticket's id. Throws when the ticket was missing.
qint64 saveTicket(const TicketRecord& ticket, const QString& milesText, const QString& user,
                  const QDateTime& now);

} // namespace maintenance
