#include "core/Permissions.h"

#include "core/Globals.h"
#include "platform/db/Database.h"

namespace core {

bool HasPermission(const QString& permissionName)
{
    if (gUserType == QLatin1String("Admin"))
        return true;
    // The first row with the name decides; a name without a row asks for right 0, which nobody holds.
    const auto right =
        db::selectFirst("SELECT ID FROM Permission WHERE Name = ? ORDER BY ID", {permissionName});
    const qint64 rightId = right ? right->integer("ID") : 0;
    return db::selectFirst("SELECT UserID FROM UserPermission WHERE UserID = ? AND PermissionID = ?",
                           {gUserID, rightId})
        .has_value();
}

} // namespace core
