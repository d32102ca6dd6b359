#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The maintenance navigator's two reads: the tickets that meet the chosen
// criteria, and the actions of one ticket, each as the cells of its grid.
namespace maintenance {

struct DateRange {
    QDate first; // both days included
    QDate last;
};

// The criteria as chosen; an empty or missing one takes no part.
struct TicketCriteria {
    std::optional<qint64> busId;
    std::optional<qint64> driverId;
    std::optional<qint64> addDriverId;
    QString status;
    QString priority;
    std::optional<qint64> ownerId; // of the ticket's bus
    QString ticketNumber;          // as typed: used only when it is a whole number
    std::optional<DateRange> ticketDates;
    std::optional<DateRange> actionDates; // tickets with an action on one of these days
    QString search;                       // within the description, '%' and '_' as wildcards
};

// The ticket number a typed text names: digits only, blanks around them aside.
std::optional<qint64> ticketNumberOf(const QString& text);

// The ticket grid's 13 headers.
QStringList ticketHeaders();
// The action grid's 7 headers.
QStringList actionHeaders();

// Every ticket that meets the criteria, highest number first, as the ticket
// grid's 13 cells. One statement, every value bound.
QList<QStringList> searchTickets(const TicketCriteria& criteria);

// The ticket's actions, oldest first (one day's by id), as the action grid's
// 7 cells. One statement.
QList<QStringList> ticketActions(qint64 ticketId);

// "By - date and time" of a record's stamp; a missing side stays empty.
QString stampText(const QString& by, const QDateTime& when);

} // namespace maintenance
