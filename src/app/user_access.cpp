/*
 * Checks a typed user ID and access code against the billing database and, on a match, builds the
 * user's display name from the row that comes back.
 */
#include "app/user_access.h"

#include "app/session.h"
#include "app/text_cipher.h"
#include "base/convert.h"
#include "db/connection.h"

namespace app {

QString accessUserName(const QVariant& lastName, const QVariant& firstName,
                       const QVariant& middleName) {
    return base::toText(lastName) + QStringLiteral(", ") + base::toText(firstName) +
           QLatin1Char(' ') + base::toText(middleName);
}

std::optional<QString> checkUserAccess(const QString& userId, const QString& accessCode) {
    // The procedure receives the enciphered code, never the typed one; the code is trimmed both
    // before and after the cipher.
    const QString code =
        EncryptDecrypt(QStringLiteral("E"), accessCodeKey(), accessCode.trimmed()).trimmed();
    const db::Recordset row =
        session().call("Billing..spBilling_CheckUserAccess", {userId.trimmed(), code});
    // An empty result is the refusal: nullopt, and no name is built.
    if (row.eof())
        return std::nullopt;
    return accessUserName(row.field(QStringLiteral("LastName")),
                          row.field(QStringLiteral("FirstName")),
                          row.field(QStringLiteral("MiddleName")));
}

} // namespace app
