/*
 * Reads and writes the financial user-settings rows through db::Connection. It covers a user
 * search by department, one row's flags keyed by the columns that settingsBoxes lists, and the
 * first window's save procedure. For the second window it loads the access types and a user's
 * rights. saveAccessRights chooses between column-by-column updates of an existing billing row and
 * the creation procedure, all inside one transaction.
 */
#include "mainmenu/user_settings_store.h"

#include "db/connection.h"
#include "mainmenu/user_settings_rules.h"

#include <algorithm>

namespace mainmenu {

namespace {

// The table name passed to Connection::columns, which lists the columns the update path may write.
const QString kSettingsTable = QStringLiteral("tbFinancialUserSettings");

// Matched case-insensitively, so no spelling of the two key columns can be rewritten through a
// tick.
bool isKeyColumn(const QString& name) {
    return name.compare(QLatin1String("UserID"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("FormType"), Qt::CaseInsensitive) == 0;
}

// True as soon as the query returns any row; the number of matches does not matter.
bool hasRow(db::Connection& c, const QString& userId, const QString& kind) {
    return !c.query(QStringLiteral("SELECT 1 FROM BILLING..tbFinancialUserSettings "
                                   "WHERE UserID = ? AND FormType = ?"),
                    {userId, kind})
                .eof();
}

} // namespace

std::optional<FinancialUser> searchFinancialUser(db::Connection& c, const QString& department,
                                                 const QString& typed) {
    const auto rows =
        c.call(QStringLiteral("BILLING..spBilling_SearchFinancialUsers"), {department, typed});
    // Only the first row is used, and any further matches are dropped.
    if (rows.eof())
        return std::nullopt;
    return FinancialUser{rows.text(QStringLiteral("EmployeeID")),
                         rows.text(QStringLiteral("employeename"))};
}

std::optional<QHash<QString, bool>> loadSettingsRow(db::Connection& c, const QString& userId,
                                                    const QString& kind) {
    const auto row = c.query(QStringLiteral("SELECT * FROM Billing..tbFinancialUserSettings "
                                            "WHERE UserID = ? AND FormType = ?"),
                             {userId, kind});
    if (row.eof())
        return std::nullopt;
    QHash<QString, bool> flags;
    // Every column named in settingsBoxes is read whatever the kind, so one row fills the names of
    // all three pages. A column listed on several pages is simply read again.
    for (const SettingsBox& box : settingsBoxes())
        flags.insert(QLatin1String(box.column), row.flag(QLatin1String(box.column)));
    return flags;
}

void saveUserSettings(db::Connection& c, const QVariantList& arguments) {
    c.call(QStringLiteral("BILLING..spBilling_SaveUserSettings"), arguments);
}

QList<AccessType> loadAccessTypes(db::Connection& c, const QString& kind) {
    QList<AccessType> types;
    // Rows are kept in the order the procedure returns them.
    for (auto rows = c.call(QStringLiteral("billing..spBilling_LoadAccessType"), {kind});
         !rows.eof(); rows.next())
        types.push_back(
            {rows.text(QStringLiteral("Name")), rows.text(QStringLiteral("Description"))});
    return types;
}

QHash<QString, bool> loadUserAccess(db::Connection& c, const QString& userId,
                                    const QString& kind) {
    QHash<QString, bool> access;
    for (auto rows =
             c.call(QStringLiteral("Billing..spBilling_getUserSettingsCashV2"), {userId, kind});
         !rows.eof(); rows.next()) {
        const QString name = rows.text(QStringLiteral("Name"));
        // A later row with the same name overwrites the earlier row's flag.
        if (!name.isEmpty())
            access.insert(name, rows.flag(QStringLiteral("isactive")));
    }
    return access;
}

AccessSave saveAccessRights(db::Connection& c, const QString& userId,
                            const QList<QPair<QString, bool>>& ticks) {
    // The second window only edits billing rows, so the kind is fixed to "2".
    const QString kind = QStringLiteral("2");
    auto tx = c.transaction();
    if (hasRow(c, userId, kind)) {
        // The column list is read once per save, before the loop.
        const QStringList columns = c.columns(QStringLiteral("Billing"), kSettingsTable);
        for (const auto& [name, ticked] : ticks) {
            // The column name comes from data: only a flag column of the table is written,
            // spelt as the table spells it (the server's in lower case).
            const auto column = std::find_if(columns.begin(), columns.end(), [&](const QString& spelt) {
                return spelt.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (isKeyColumn(name) || column == columns.end())
                continue;
            // The interpolated name is always one taken from the table's own column list, never
            // the tick's text.
            c.execute(QStringLiteral("UPDATE BILLING..tbFinancialUserSettings SET \"%1\" = ? "
                                     "WHERE UserID = ? AND FormType = ?")
                          .arg(*column),
                      {ticked ? 1 : 0, userId, kind});
        }
        // Commits only after every tick is handled; an exception along the way leaves the
        // transaction uncommitted.
        tx.commit();
        return AccessSave::RowUpdated;
    }
    // Duplicate names collapse to the last tick given. Names outside billingFlagsV2 are then
    // passed over by billingV2Arguments.
    QHash<QString, bool> remembered;
    for (const auto& [name, ticked] : ticks)
        remembered.insert(name, ticked);
    c.call(QStringLiteral("Billing..spBilling_SaveUserSettingsBillingV2"),
           billingV2Arguments(userId, remembered));
    tx.commit();
    return AccessSave::RowCreated;
}

} // namespace mainmenu
