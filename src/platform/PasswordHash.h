#pragma once

#include <QString>

// Stored passwords are Argon2id hashes; the clear text is never kept.
namespace platform {

QString hashPassword(const QString& password);
bool verifyPassword(const QString& storedHash, const QString& password);

} // namespace platform
