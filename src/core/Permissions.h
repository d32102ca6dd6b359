#pragma once

#include <QString>

namespace core {

// True when the logged-in user holds the right of this name: an "Admin"
// user (exact letters and case) holds every right without a query; anyone
// else holds it when UserPermission links the user to the Permission row of
// that name. Asks the database every time; shows nothing.
bool HasPermission(const QString& permissionName);

} // namespace core
