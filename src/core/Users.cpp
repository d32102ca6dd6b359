/*
 * Reads and writes "User" rows for login and first-time set-up: it counts admins, adds a user with
 * a hashed password, and finds the user a login belongs to. Both the password path and the login
 * path trim outer blanks, so what is hashed matches what is later verified.
 */
#include "core/Users.h"

#include "platform/PasswordHash.h"
#include "platform/db/Database.h"

#include <QDate>

namespace core {

int adminCount()
{
    // The type must be exactly "Admin"; the count comes back as a variant and is converted to int.
    return db::scalar("SELECT COUNT(*) FROM \"User\" WHERE Type = ?", {QStringLiteral("Admin")}).toInt();
}

qint64 createUser(const QString& name, const QString& username, const QString& password, const QString& type)
{
    // The login compares the password without its outer blanks, so that is what is hashed.
    return db::insert("\"User\"", {{"Name", name},
                                   {"Username", username},
                                   {"Password", platform::hashPassword(password.trimmed())},
                                   {"Type", type},
                                   {"Inactive", false},
                                   {"WebPermission", QStringLiteral("None")},
                                   {"DateEntered", QDate::currentDate()}});
}

std::optional<LoginUser> findLoginUser(const QString& username, const QString& password)
{
    const QString name = username.trimmed();
    const QString pw = password.trimmed();
    // Several rows may match a name that differs only in case. Each row is tried in ID order, and
    // the first whose hash verifies the password wins.
    const auto rows =
        db::select("SELECT ID, Type, Username, Password, SalesOrderPrintQty, InvoicePrintQty, "
                   "PackingSlipPrintQty, PickTicketPrintQty FROM \"User\" WHERE " +
                       db::gConn().caseInsensitiveEquals("Username") + " AND Inactive <> 1 ORDER BY ID",
                   {name});
    for (const db::Row& r : rows) {
        if (platform::verifyPassword(r.text("Password"), pw))
            return LoginUser{r.integer("ID"), r.text("Type"), r.text("Username")};
    }
    return std::nullopt;
}

} // namespace core
