#pragma once

#include <QString>

namespace app {

// The program's key and initial value for access codes; every stored access code was
// enciphered with these.
inline QString accessCodeKey() {
    return QStringLiteral("VELMARBILLING");
}
inline constexpr int kCipherInitialValue = 0x5A;

// Mode "E" enciphers `text`, "D" deciphers it; any other mode (also "e") gives "". Characters
// are taken by their Latin-1 code. An enciphered text is the initial value in two hexadecimal
// digits, then two characters per plain character (" X" below 16). Plain codes 1 to 254
// round-trip.
QString EncryptDecrypt(const QString& mode, const QString& key, const QString& text,
                       int initialValue = kCipherInitialValue);

} // namespace app
