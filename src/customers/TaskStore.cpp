/*
 * Reads and writes the task tables: TaskType holds the type names and Tasks holds the dated
 * entries, each mapped to the Task struct. Text fields pass through text() so they are stored as
 * empty strings. Insert and update share taskValues for the four editable columns.
 */
#include "customers/TaskStore.h"

#include "platform/db/Database.h"

namespace customers {

namespace {

// A null QString would be bound as NULL; this turns it into empty text.
QVariant text(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

db::Values taskValues(const Task& t)
{
    return {{"Category", text(t.category)},
            {"TaskAction", text(t.action)},
            {"TaskDate", t.date},
            {"Description", text(t.description)}};
}

} // namespace

QStringList taskTypes()
{
    QStringList names;
    // The second key orders names that differ only in letter case, such as "call" and "Call", the
    // same way each time.
    for (const db::Row& r : db::select("SELECT TaskType FROM TaskType ORDER BY UPPER(TaskType), TaskType"))
        names << r.text("TaskType");
    return names;
}

bool addTaskType(const QString& name)
{
    const QString trimmed = name.trimmed();
    // The count ignores letter case, so with "Call" stored, " call " trims to "call", counts 1 and
    // adds nothing.
    const QString exists =
        "SELECT COUNT(*) FROM TaskType WHERE " + db::gConn().caseInsensitiveEquals("TaskType");
    if (db::scalar(exists, {trimmed}).toInt() > 0)
        return false;
    try {
        db::insertRow("TaskType", {{"TaskType", trimmed}});
    } catch (const db::Error& e) {
        // Another workstation added the same name since the look-up.
        if (e.isDuplicate())
            return false;
        throw;
    }
    return true;
}

std::optional<Task> task(qint64 id)
{
    const auto r = db::selectFirst("SELECT * FROM Tasks WHERE ID = ?", {id});
    if (!r)
        return std::nullopt;
    Task t;
    t.id = r->integer("ID");
    t.category = r->text("Category");
    t.action = r->text("TaskAction");
    t.date = r->date("TaskDate");
    t.description = r->text("Description");
    t.dateEntered = r->dateTime("DateEntered");
    t.enteredBy = r->text("EnteredBy");
    return t;
}

qint64 insertTask(const Task& t, const QString& enteredBy, const QDateTime& now)
{
    db::Values v = taskValues(t);
    v.push_back({"DateEntered", now});
    v.push_back({"EnteredBy", text(enteredBy)});
    return db::insert("Tasks", v);
}

bool updateTask(const Task& t)
{
    return db::update("Tasks", taskValues(t), {{"ID", t.id}}) > 0;
}

} // namespace customers
