/*
 * Hashes passwords with libsodium's Argon2id into self-describing strings and checks passwords
 * against those strings. Both functions first call ensureSodium, whose function-local static runs
 * sodium_init once; if that fails, every call throws.
 */
#include "platform/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace platform {

namespace {
void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    // crypto_pwhash_STRBYTES holds the NUL-terminated ASCII string that carries the algorithm, its
    // limits, the salt and the hash.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& storedHash, const QString& password)
{
    ensureSodium();
    // A stored hash in any other form is refused without calling libsodium.
    if (!storedHash.startsWith("$argon2id$"))
        return false;
    const QByteArray h = storedHash.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size())) == 0;
}

} // namespace platform
