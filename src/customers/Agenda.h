#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// The task list's agenda: invoices falling due, bus lines starting and
// ending (their travel days included), and tasks, within a window of days.
namespace customers {

inline constexpr char kAccountsReceivable[] = "Accounts Receivable";
inline constexpr char kTourAction[] = "Tour Action";

// Where a row came from: what it opens, whatever its Category text says
// (a task type may be named like the invoice or tour rows).
enum class AgendaSource { Invoice, TourLine, Task };

struct AgendaRow {
    AgendaSource source = AgendaSource::Task;
    QString category;
    QString action;
    QDate date;
    QString description;
    QString id; // the tour's ID for invoice and tour rows, the task's for tasks
};

// Whole days from 1 January 1980 to the date, negative before it: the sort key.
qint64 DateCalc(const QDate& date);

// Travel days as a whole number of days: the leading number of the stored
// value's text, its fraction dropped; an empty or non-numeric value is 0.
int wholeTravelDays(const QVariant& stored);

// The grid cells of a row: Category, Action, Date ("MM/dd/yyyy"),
// Description, ID, DateCalc.
QStringList agendaCells(const AgendaRow& row);

// The grid's headers.
QStringList agendaHeaders();

// The rows of the window start..end (both days included) for the category
// filter: empty, every source; "Accounts Receivable", invoices due only;
// "Tour Action", tour starts and ends only; any other text, every task of
// the window. Rows come invoices first, then starts, ends and tasks, each
// in date order. At most four statements.
std::vector<AgendaRow> agendaRows(const QString& filter, const QDate& start, const QDate& end);

} // namespace customers
