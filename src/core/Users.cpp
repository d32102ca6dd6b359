#include "core/Users.h"

#include "platform/PasswordHash.h"
#include "platform/db/Database.h"

#include <QDate>

namespace core {

int adminCount()
{
    return db::scalar("SELECT COUNT(*) FROM \"User\" WHERE Type = ?", {QStringLiteral("Admin")}).toInt();
}

qint64 createUser(const QString& name, const QString& username, const QString& password, const QString& type)
{
    return db::insert("\"User\"", {{"Name", name},
                                   {"Username", username},
                                   {"Password", platform::hashPassword(password)},
                                   {"Type", type},
                                   {"Inactive", false},
                                   {"WebPermission", QStringLiteral("None")},
                                   {"DateEntered", QDate::currentDate()}});
}

} // namespace core
