#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// The expense categories and the expenses booked against each bus or trailer.
// The category list itself is fleet::expenseCategoryEntries (FleetStore.h).
namespace fleet {

struct ExpenseCategoryRecord {
    qint64 id = 0; // 0: not saved yet
    QString name, notes;
};

std::optional<ExpenseCategoryRecord> loadExpenseCategory(qint64 id);
// Saves the category and returns its id: the name trimmed, the notes as typed;
// a new row gets the entry stamps. Throws db::Error when the row to change is gone.
qint64 saveExpenseCategory(const ExpenseCategoryRecord& category, const QString& enteredBy,
                           const QDateTime& now);
// How many expenses are booked under the category.
int expenseCategoryUseCount(qint64 id);
// Deletes the category unless an expense uses it, in one statement, so an
// expense booked meanwhile at another workstation keeps its category.
// False when an expense uses it (nothing is deleted); true when it is gone.
bool deleteExpenseCategory(qint64 id);

struct ExpenseRecord {
    qint64 id = 0; // 0: not saved yet
    QDate expenseDate;
    std::optional<qint64> busId, categoryId;
    QString description;
    double amount = 0;
    bool billable = false;
    // Read back only: a save writes the stamps of a new row itself.
    QString enteredBy;
    QDateTime dateEntered;
};

std::optional<ExpenseRecord> loadExpense(qint64 id);
// Saves the expense and returns its id; a new row gets the entry stamps,
// which a later save keeps. Throws db::Error when the row to change is gone.
qint64 saveExpense(const ExpenseRecord& expense, const QString& enteredBy, const QDateTime& now);
void deleteExpense(qint64 id);

// The navigator's filters; an empty one puts no condition. The dates are
// whole days, both ends included.
struct ExpenseFilter {
    std::optional<qint64> busId, categoryId;
    std::optional<QDate> from, to;
};

// One expense as the navigator lists it; a bus or category that is gone gives an empty name.
struct ExpenseListRow {
    qint64 id = 0;
    QDate expenseDate;
    QString busName, categoryName, description;
    double amount = 0;
    bool billable = false;
};

// The navigator's statement for the filter, with its values to bind in order:
// the expenses by bus name, category name and date, missing names first.
QString expenseListSql(const ExpenseFilter& filter, db::Params& params);
// The expenses the filter lets through, in that order, from one statement.
std::vector<ExpenseListRow> listExpenses(const ExpenseFilter& filter);

} // namespace fleet
