/*
 * Keeps installation settings as a name-to-value cache in a function-local static hash, loaded in
 * one pass from the InstallationSetting table and updated by each write.
 */
#include "core/InstallationSettings.h"

#include "platform/db/Database.h"

#include <QHash>

namespace core {

namespace {
QHash<QString, QString>& values()
{
    static QHash<QString, QString> v;
    return v;
}
} // namespace

void InstallationSettings::load()
{
    QHash<QString, QString> read;
    for (const db::Row& r : db::select("SELECT Name, Value FROM InstallationSetting"))
        read.insert(r.text("Name"), r.text("Value"));
    // The map is built first and then moved in, so the cache is replaced in one step; a name read
    // twice keeps the last row's value.
    values() = std::move(read);
}

QString InstallationSettings::value(const QString& name)
{
    return values().value(name);
}

void InstallationSettings::set(const QString& name, const QString& value)
{
    // The delete and the insert share one transaction, so the name keeps exactly one row; the
    // cache changes only after the commit.
    db::Transaction t;
    db::execute("DELETE FROM InstallationSetting WHERE Name = ?", {name});
    db::insertRow("InstallationSetting", {{"Name", name}, {"Value", value}});
    t.commit();
    values().insert(name, value);
}

void InstallationSettings::clear()
{
    values().clear();
}

} // namespace core
