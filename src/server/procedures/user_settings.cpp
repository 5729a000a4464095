#include "base/convert.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

QString arg(const QVariantList& args, int position) {
    return position <= args.size() ? args[position - 1].toString() : QString();
}

// The 31 flags in the order the first settings window passes them (arguments 2 to 29, then
// 31, 32 and 34).
const QStringList& savedFlags() {
    static const QStringList flags{
        "Verify",          "Reports",        "BuildFile",      "Discharge",   "Consolidate",
        "PartitionAccount", "UpdateAccount", "SOA",            "UpdateBill",  "AdjustBill",
        "ClearanceSlip",   "ClearanceOverride", "HPBS",        "RevokeHBPS",  "PaymentRequest",
        "ComputeDiscount", "ORCancellation", "Refund",         "ComputerizedOR", "ManualOR",
        "TemporaryOR",     "MasterFile",     "PatientLedger",  "Allocation",  "Blocklist",
        "ManualAR",        "CIFile",         "RecomputeBill",  "RoomUpgrade", "RUVComputation",
        "ResetPartation"};
    return flags;
}

// Inserts or replaces the flags named of the user's row of that kind; others keep their value
// (0 on a new row).
void upsertFlags(db::Connection& c, const QString& userId, const QString& kind,
                 const QStringList& columns, const QVariantList& values) {
    auto tx = c.transaction();
    c.execute(QStringLiteral("INSERT OR IGNORE INTO Billing..tbFinancialUserSettings "
                             "(UserID, FormType) VALUES (?, ?)"),
              {userId, kind});
    QStringList assignments;
    for (const QString& column : columns)
        assignments << column + QStringLiteral(" = ?");
    c.execute(QStringLiteral("UPDATE Billing..tbFinancialUserSettings SET %1 "
                             "WHERE UserID = ? AND FormType = ?")
                  .arg(assignments.join(QStringLiteral(", "))),
              QVariantList(values) << userId << kind);
    tx.commit();
}

} // namespace

void registerUserSettings(db::ProcedureRegistry& registry) {
    // (department, typed text) the department's users whose code is the text or whose last name
    // begins with it, the exact code first; EmployeeID, employeename.
    registry.add(QStringLiteral("Billing..spBilling_SearchFinancialUsers"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString text = arg(a, 2).trimmed();
                     return c.query(
                         "SELECT EmployeeID, EmployeeName AS employeename "
                         "FROM Billing..tbBilling_Users WHERE DepartmentCode = ? AND ? <> '' "
                         "AND (EmployeeID = ? "
                         "OR UPPER(SUBSTR(LastName, 1, LENGTH(?))) = UPPER(?)) "
                         "ORDER BY CASE WHEN EmployeeID = ? THEN 0 ELSE 1 END, LastName, "
                         "FirstName, EmployeeID",
                         {arg(a, 1), text, text, text, text, text});
                 });
    // (user, 28 flags, kind, RoomUpgrade, RUVComputation, unused, ResetPartation, unused) writes
    // the whole row of that kind.
    registry.add(QStringLiteral("Billing..spBilling_SaveUserSettings"),
                 [](db::Connection& c, const QVariantList& a) {
                     QVariantList values;
                     for (int position = 2; position <= 29; ++position)
                         values << a.value(position - 1).toInt();
                     values << a.value(30).toInt() << a.value(31).toInt() << a.value(33).toInt();
                     upsertFlags(c, arg(a, 1), arg(a, 30), savedFlags(), values);
                     return db::Recordset();
                 });
    // (user, kind, nineteen billing flags as truth values) creates or updates those flags.
    registry.add(QStringLiteral("Billing..spBilling_SaveUserSettingsBillingV2"),
                 [](db::Connection& c, const QVariantList& a) {
                     QStringList columns;
                     QVariantList values;
                     for (auto rows = c.query("SELECT Name FROM Billing..tbBillingAccessType "
                                              "WHERE FormType = '2' ORDER BY Position");
                          !rows.eof(); rows.next()) {
                         columns << rows.text(QStringLiteral("Name"));
                         values << (base::toBool(a.value(columns.size() + 1)) ? 1 : 0);
                     }
                     upsertFlags(c, arg(a, 1), arg(a, 2), columns, values);
                     return db::Recordset();
                 });
    // (kind) the access types, Name and Description, in list order.
    registry.add(QStringLiteral("Billing..spBilling_LoadAccessType"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT Name, Description FROM Billing..tbBillingAccessType "
                                    "WHERE FormType = ? ORDER BY Position",
                                    {arg(a, 1)});
                 });
    // (user, kind) one row per access type, Name and isactive, from the user's row of that
    // kind; none when there is no row.
    registry.add(QStringLiteral("Billing..spBilling_getUserSettingsCashV2"),
                 [](db::Connection& c, const QVariantList& a) {
                     const auto row = c.query("SELECT * FROM Billing..tbFinancialUserSettings "
                                              "WHERE UserID = ? AND FormType = ?",
                                              {arg(a, 1), arg(a, 2)});
                     db::Recordset access({QStringLiteral("Name"), QStringLiteral("isactive")},
                                          {});
                     if (row.eof())
                         return access;
                     for (auto types = c.query("SELECT Name FROM Billing..tbBillingAccessType "
                                               "WHERE FormType = ? ORDER BY Position",
                                               {arg(a, 2)});
                          !types.eof(); types.next()) {
                         const QString name = types.text(QStringLiteral("Name"));
                         access.addRow({name, row.hasField(name) && row.flag(name) ? 1 : 0});
                     }
                     return access;
                 });
}

} // namespace server
