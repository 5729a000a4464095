#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Connection;
}

namespace mainmenu {

// The rows of Billing..tbFinancialUserSettings as the settings windows read and write them.

struct FinancialUser {
    QString employeeId;
    QString employeeName;
};
// The first user of the department that the typed text finds; nullopt when nobody matched.
std::optional<FinancialUser> searchFinancialUser(db::Connection& c, const QString& department,
                                                 const QString& typed);

// The flags of the user's row of that kind, by column; nullopt when the user has none.
std::optional<QHash<QString, bool>> loadSettingsRow(db::Connection& c, const QString& userId,
                                                    const QString& kind);

// Saves one page of the first settings window (the 35 arguments of its procedure).
void saveUserSettings(db::Connection& c, const QVariantList& arguments);

struct AccessType {
    QString name; // a flag column of the settings table
    QString description;
};
QList<AccessType> loadAccessTypes(db::Connection& c, const QString& kind);
// The rights the user holds, by access-type name; rows without a name are passed over.
QHash<QString, bool> loadUserAccess(db::Connection& c, const QString& userId, const QString& kind);

enum class AccessSave { RowUpdated, RowCreated };
// Writes the ticks of the second settings window into the user's billing row in one
// transaction: column by column when the row exists (a name that is no column is passed over),
// else through the procedure that creates it.
AccessSave saveAccessRights(db::Connection& c, const QString& userId,
                            const QList<QPair<QString, bool>>& ticks);

} // namespace mainmenu
