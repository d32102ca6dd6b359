#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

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

// The tickets a search found, in their order, as the values their grid rows
// are made of; cell() makes a row's texts as the grid shows them. Texts that
// repeat from ticket to ticket (a status, a bus, a driver, who entered it) are
// kept once and named by number, and the tickets are kept in blocks of a fixed
// size: none is moved as more come, and the memory of one search serves the next.
class FoundTickets {
public:
    qsizetype size() const { return m_size; }
    // The ticket grid's cell `col` (of 13) of ticket `at`.
    QString cell(qsizetype at, int col) const;

private:
    friend FoundTickets searchTickets(const TicketCriteria& criteria);
    struct Ticket {
        qint64 id = 0;
        qint64 busId = 0;    // 0: none
        qint64 driverId = 0; // 0: none
        double miles = 0;
        QDate date;
        QDate enteredDay; // none when the stamp holds no date
        QDate editedDay;
        QTime enteredTime;
        QTime editedTime;
        QString description;
        // Of the repeated texts:
        int status = 0;
        int priority = 0;
        int busName = 0;
        int driver = 0;
        int location = 0;
        int enteredBy = 0;
        int editedBy = 0;
        bool hasMiles = false;
    };
    Ticket& add();
    const Ticket& operator[](qsizetype at) const { return m_blocks[size_t(at / kBlock)][size_t(at % kBlock)]; }
    // The number of a repeated text, the null text being 0.
    int textNumber(const QVariant& value);

    static constexpr qsizetype kBlock = 4096;
    std::vector<std::vector<Ticket>> m_blocks;
    qsizetype m_size = 0;
    QList<QString> m_texts{QString()};
    QHash<QString, int> m_numbers;
};

// Every ticket that meets the criteria, highest number first. One statement,
// every value bound. The grid's texts are made from the values as the grid
// shows them: a search of every ticket of ten years makes no text of a row
// nobody looks at.
FoundTickets searchTickets(const TicketCriteria& criteria);

// The ticket's actions, oldest first (one day's by id), as the action grid's
// 7 cells. One statement.
QList<QStringList> ticketActions(qint64 ticketId);

// "By - date and time" of a record's stamp; a missing side stays empty.
QString stampText(const QString& by, const QDateTime& when);

} // namespace maintenance
