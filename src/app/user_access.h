#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace app {

// "Last, First Middle"; a NULL part reads as "" and the separators stay.
QString accessUserName(const QVariant& lastName, const QVariant& firstName,
                       const QVariant& middleName);

// The user's name when the access code (as typed) is the user's own; nullopt otherwise. Both
// are trimmed, the code enciphered with the program's key.
std::optional<QString> checkUserAccess(const QString& userId, const QString& accessCode);

} // namespace app
