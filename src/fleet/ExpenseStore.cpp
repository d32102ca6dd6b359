/*
 * Reads, saves, lists and deletes expense categories and bus expenses in the ExpenseCategory and
 * BusExpense tables. Saves go through saveRecord, which takes the column values plus who entered
 * them and when. Listing builds one filtered, ordered query with expenseListSql and reads its rows
 * by column position. A category can be deleted only while no expense refers to it.
 */
#include "fleet/ExpenseStore.h"

#include "fleet/FleetStore.h"

namespace fleet {

std::optional<ExpenseCategoryRecord> loadExpenseCategory(qint64 id)
{
    const auto r = db::selectFirst("SELECT ID, Name, Notes FROM ExpenseCategory WHERE ID = ?", {id});
    if (!r)
        return std::nullopt;
    return ExpenseCategoryRecord{r->integer("ID"), r->text("Name"), r->text("Notes")};
}

qint64 saveExpenseCategory(const ExpenseCategoryRecord& c, const QString& enteredBy, const QDateTime& now)
{
    // The name is trimmed before it is stored; the notes are stored as given.
    return saveRecord("ExpenseCategory", "expense category", c.id,
                      {{"Name", storedText(c.name.trimmed())}, {"Notes", storedText(c.notes)}}, enteredBy,
                      now);
}

int expenseCategoryUseCount(qint64 id)
{
    return db::scalar("SELECT COUNT(ID) AS UseCount FROM BusExpense WHERE CategoryID = ?", {id}).toInt();
}

bool deleteExpenseCategory(qint64 id)
{
    // The use check and the delete are one statement, so an expense added between a separate count
    // and delete cannot be left pointing at a removed category. True means the category is gone,
    // whether deleted now or already missing; false means expenses still use it.
    if (db::execute("DELETE FROM ExpenseCategory WHERE ID = ? AND NOT EXISTS "
                    "(SELECT 1 FROM BusExpense WHERE CategoryID = ?)",
                    {id, id}) > 0)
        return true;
    // Nothing deleted: either the category is in use or it was gone already.
    return expenseCategoryUseCount(id) == 0;
}

std::optional<ExpenseRecord> loadExpense(qint64 id)
{
    // All columns are selected and each field is read by name.
    const auto r = db::selectFirst("SELECT * FROM BusExpense WHERE ID = ?", {id});
    if (!r)
        return std::nullopt;
    ExpenseRecord e;
    e.id = r->integer("ID");
    e.expenseDate = r->date("ExpenseDate");
    e.busId = optionalInteger(*r, "BusID");
    e.categoryId = optionalInteger(*r, "CategoryID");
    e.description = r->text("Description");
    e.amount = r->number("Amount");
    e.billable = r->flag("Billable");
    e.enteredBy = r->text("EnteredBy");
    e.dateEntered = r->dateTime("DateEntered");
    return e;
}

qint64 saveExpense(const ExpenseRecord& e, const QString& enteredBy, const QDateTime& now)
{
    return saveRecord("BusExpense", "expense", e.id,
                      {{"ExpenseDate", e.expenseDate},
                       {"BusID", optionalId(e.busId)},
                       {"CategoryID", optionalId(e.categoryId)},
                       {"Description", storedText(e.description)},
                       {"Amount", e.amount},
                       {"Billable", e.billable ? 1 : 0}},
                      enteredBy, now);
}

void deleteExpense(qint64 id)
{
    db::execute("DELETE FROM BusExpense WHERE ID = ?", {id});
}

QString expenseListSql(const ExpenseFilter& filter, db::Params& params)
{
    QString sql = QStringLiteral(
        "SELECT BusExpense.ID, BusExpense.ExpenseDate, BusExpense.Description, BusExpense.Amount, "
        "BusExpense.Billable, BusExpense.DateEntered, BusExpense.EnteredBy, Bus.Name AS BusName, "
        "ExpenseCategory.Name AS CategoryName FROM BusExpense "
        "LEFT OUTER JOIN Bus ON BusExpense.BusID = Bus.ID "
        "LEFT OUTER JOIN ExpenseCategory ON BusExpense.CategoryID = ExpenseCategory.ID");
    // params is cleared so that its order matches the placeholders added below, one for one.
    params.clear();
    // The first condition gets WHERE and each later one gets AND. With a bus and an end date set,
    // the text becomes " WHERE BusExpense.BusID = ? AND BusExpense.ExpenseDate <= ?", and params
    // holds the bus id, then the date.
    const char* joiner = " WHERE ";
    auto where = [&](const QString& condition) {
        sql += joiner;
        sql += condition;
        joiner = " AND ";
    };
    if (filter.busId) {
        where("BusExpense.BusID = ?");
        params.emplace_back(*filter.busId);
    }
    if (filter.categoryId) {
        where("BusExpense.CategoryID = ?");
        params.emplace_back(*filter.categoryId);
    }
    // Both date bounds are inclusive.
    if (filter.from) {
        where("BusExpense.ExpenseDate >= ?");
        params.emplace_back(*filter.from);
    }
    if (filter.to) {
        where("BusExpense.ExpenseDate <= ?");
        params.emplace_back(*filter.to);
    }
    // Names in any letter case sort together; a missing bus or category first on both engines.
    sql += " ORDER BY UPPER(Bus.Name) NULLS FIRST, UPPER(ExpenseCategory.Name) NULLS FIRST, "
           "BusExpense.ExpenseDate, BusExpense.ID";
    return sql;
}

std::vector<ExpenseListRow> listExpenses(const ExpenseFilter& filter)
{
    db::Params params;
    const QString sql = expenseListSql(filter, params);
    db::Query q(sql, std::move(params));
    q.exec();
    std::vector<ExpenseListRow> out;
    // By position, in the order of the select list.
    const QSqlQuery& raw = q.raw();
    // The left joins keep expenses with no bus or category, and those names come back empty.
    while (q.next()) {
        ExpenseListRow e;
        e.id = raw.value(0).toLongLong();
        e.expenseDate = db::toDate(raw.value(1));
        e.description = raw.value(2).toString();
        e.amount = raw.value(3).toDouble();
        // Any non-zero Billable value counts as billable.
        e.billable = raw.value(4).toInt() != 0;
        e.busName = raw.value(7).toString();
        e.categoryName = raw.value(8).toString();
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace fleet
