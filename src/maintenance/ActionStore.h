#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The statements of the actions taken on maintenance tickets.
namespace maintenance {

struct ActionRecord {
    qint64 id = 0; // 0: not stored yet
    qint64 ticketId = 0;
    QDate actionDate;
    bool emailDriver = false;
    QString addNotifyEmail;
    bool billable = false;
    double amount = 0;
    QString description;
    QString enteredBy;
    QDateTime enteredDate;
    QString editedBy;
    QDateTime editedDate;
};

std::optional<ActionRecord> loadAction(qint64 id);
// Adds the action (id 0, both stamps) or changes it (edit stamps); returns its id.
qint64 saveAction(const ActionRecord& action, const QString& user, const QDateTime& now);

} // namespace maintenance
