/*
 * Hashes and checks passwords with Argon2id through the argon2 library, storing the result in the
 * library's encoded text form. hashPassword draws a fresh 16-byte salt on every call and embeds
 * the cost parameters, salt and hash in that string. verifyPassword needs only the string and
 * reads the parameters back from it, so changing the constants here affects only hashes made
 * afterwards.
 */
#include "base/password_hash.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <argon2.h>

#include <array>
#include <stdexcept>
#include <string>

namespace base {

namespace {

constexpr uint32_t timeCost = 2;
constexpr uint32_t memoryCostKiB = 19456;
constexpr uint32_t parallelism = 1;
constexpr std::size_t saltLength = 16;
constexpr std::size_t hashLength = 32;

} // namespace

QString hashPassword(const QString& password) {
    // Four 32-bit words make up the 16-byte salt, drawn from the system random source.
    std::array<quint32, saltLength / sizeof(quint32)> salt;
    QRandomGenerator::system()->fillRange(salt.data(), salt.size());

    const QByteArray utf8 = password.toUtf8();
    // The buffer is sized by argon2_encodedlen and zero-filled, and fromLatin1 of constData below
    // reads the encoded text up to its first NUL.
    QByteArray encoded(
        static_cast<qsizetype>(argon2_encodedlen(timeCost, memoryCostKiB, parallelism, saltLength,
                                                 hashLength, Argon2_id)),
        '\0');
    const int rc =
        argon2id_hash_encoded(timeCost, memoryCostKiB, parallelism, utf8.constData(),
                              static_cast<std::size_t>(utf8.size()), salt.data(), saltLength,
                              hashLength, encoded.data(), static_cast<std::size_t>(encoded.size()));
    // An empty hash stored for a user would lock them out without a word.
    if (rc != ARGON2_OK)
        throw std::runtime_error(std::string("The password could not be hashed: ") +
                                 argon2_error_message(rc));
    return QString::fromLatin1(encoded.constData());
}

bool verifyPassword(const QString& password, const QString& encoded) {
    // Anything not in encoded Argon2id form, including an empty stored hash, is refused without
    // calling the library.
    if (!encoded.startsWith(QLatin1String("$argon2id$")))
        return false;
    const QByteArray utf8 = password.toUtf8();
    const QByteArray encodedBytes = encoded.toLatin1();
    return argon2id_verify(encodedBytes.constData(), utf8.constData(),
                           static_cast<std::size_t>(utf8.size())) == ARGON2_OK;
}

} // namespace base
