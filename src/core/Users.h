#pragma once

#include <QString>

#include <optional>

namespace core {

// Number of users of type "Admin".
int adminCount();
// Adds an active user with the password (without its outer blanks) stored as an
// Argon2id hash; returns the new ID.
qint64 createUser(const QString& name, const QString& username, const QString& password, const QString& type);

struct LoginUser {
    qint64 id = 0;
    QString type;
    QString username; // as stored
};

// The active user whose user name matches (without regard to letter case;
// leading and trailing blanks removed) and whose stored hash verifies the
// password (blanks removed as well). Inactive users and users whose Inactive
// holds no value are never found.
std::optional<LoginUser> findLoginUser(const QString& username, const QString& password);

} // namespace core
