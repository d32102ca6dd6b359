#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Tasks, the user's own dated to-do entries, and the task types they are filed under.
namespace customers {

struct Task {
    qint64 id = 0;
    QString category;
    QString action;
    QDate date;
    QString description;
    QDateTime dateEntered; // invalid when NULL
    QString enteredBy;
};

// The task type names in name order (letter case ignored).
QStringList taskTypes();

// Adds the type with its blanks at either end removed, unless a type of that
// trimmed name exists in any letter case (also one added meanwhile at another
// workstation). True when a row was added.
bool addTaskType(const QString& name);

std::optional<Task> task(qint64 id);

// Adds the task with the moment and user name as its stamps; returns its ID.
qint64 insertTask(const Task& task, const QString& enteredBy,
                  const QDateTime& now = QDateTime::currentDateTime());

// Rewrites the category, action, date and description of row task.id; the
// stamps stay. False when the row no longer exists.
bool updateTask(const Task& task);

} // namespace customers
