#pragma once

#include <QString>

namespace core {

// Number of users of type "Admin".
int adminCount();
// Adds an active user with the password stored as an Argon2id hash; returns the new ID.
qint64 createUser(const QString& name, const QString& username, const QString& password, const QString& type);

} // namespace core
