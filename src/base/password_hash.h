#pragma once

#include <QString>

namespace base {

// Argon2id in its standard encoded form ("$argon2id$v=19$m=19456,t=2,p=1$salt$hash"), with a
// fresh random salt each time, so the same password never hashes to the same text twice.
// Raises std::runtime_error when the hash cannot be made.
QString hashPassword(const QString& password);
// False for a wrong password and for text that is not an Argon2id encoding.
bool verifyPassword(const QString& password, const QString& encoded);

} // namespace base
