#include "base/dates.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/procedures.h"


namespace server {
namespace {

// The bill's posted lines, then what PHIC takes of each department and each doctor as credit
// lines of their own, so that the lines add up to the bill's balance.
db::Recordset linesWithPhic(db::Connection& c, const QString& idNum, const QString& order) {
    db::Recordset rows =
        c.query(QStringLiteral("SELECT B.TransDate, B.RefNum, B.RevenueID, "
                               "COALESCE(R.Description, B.RevenueID) AS Description, "
                               "B.Quantity, B.Amount, B.ItemID, B.DrCr, B.UserID, "
                               "B.LineID FROM %1 B LEFT JOIN Build_File..tbCoRevenueCode "
                               "R ON R.RevenueID = B.RevenueID WHERE B.IDNum = ? "
                               "ORDER BY %2")
                    .arg(bill::ledgerTable(idNum), order),
                {idNum.trimmed()});
    const auto phic = [&rows](const db::Recordset& r, const QVariant& item, const char* drCr) {
        const base::Money share = r.money(QStringLiteral("PHIC"));
        if (!share.isZero())
            rows.addRow({QVariant(), QStringLiteral("PHIC"), r.field("RevenueID"),
                         r.field("Description"), QVariant(), QVariant::fromValue(-share), item,
                         QString::fromLatin1(drCr), QVariant(), QVariant()});
    };
    for (db::Recordset r = bill::hospitalCharges(c, idNum); !r.eof(); r.next())
        phic(r, QString(), "C");
    for (db::Recordset r = bill::doctorFees(c, idNum); !r.eof(); r.next())
        phic(r, r.field("ItemID"), "P");
    return rows;
}

// An item's reference, revenue code and item as columns of K that hold no NULL (a NULL stands
// apart from every text, '' included). Matched by plain equalities, which the server hashes
// and SQLite looks up through an index it builds once; nullable columns compared with IS NOT
// DISTINCT FROM get neither and are compared for every pair of items.
QString itemKey(const QString& refNum, const QString& revenueId, const QString& itemId) {
    return QStringLiteral("COALESCE(%1, '') AS Ref, %1 IS NULL AS NoRef, COALESCE(%2, '') AS "
                          "Rev, %2 IS NULL AS NoRev, %3 AS Item")
        .arg(refNum, revenueId, itemId);
}

// K holds the item of these columns.
QString sameItem(const QString& refNum, const QString& revenueId, const QString& itemId) {
    return QStringLiteral("K.Ref = COALESCE(%1, '') AND K.NoRef = (%1 IS NULL) AND K.Rev = "
                          "COALESCE(%2, '') AND K.NoRev = (%2 IS NULL) AND K.Item = %3")
        .arg(refNum, revenueId, itemId);
}

} // namespace


void registerHmoStatements(db::ProcedureRegistry& registry) {
    // (IDNum) nothing back: the bill's charge items in Billing..tmpHMO, keeping the marks of
    // items already there, new ones unmarked, items no longer billed dropped.
    registry.add(
        QStringLiteral("Billing..sp_PARS_RepStatementOfAccountForHMODetailed"),
        [](db::Connection& c, const QVariantList& a) {
            const QString idNum = a.value(0).toString().trimmed();
            const QString charges =
                QStringLiteral("FROM %1 B LEFT JOIN Build_File..tbCoRevenueCode R "
                               "ON R.RevenueID = B.RevenueID WHERE B.IDNum = ? AND %2")
                    .arg(bill::ledgerTable(idNum), bill::hospitalChargeLine());
            auto tx = c.transaction();
            c.execute(QStringLiteral("WITH K AS MATERIALIZED (SELECT %1 %2) DELETE FROM "
                                     "Billing..tmpHMO AS T WHERE T.IDNum = ? AND NOT EXISTS "
                                     "(SELECT 1 FROM K WHERE %3)")
                          .arg(itemKey(QStringLiteral("B.RefNum"), QStringLiteral("B.RevenueID"),
                                       QStringLiteral("COALESCE(B.ItemID, '')")),
                               charges,
                               sameItem(QStringLiteral("T.Refnum"), QStringLiteral("T.RevenueID"),
                                        QStringLiteral("T.ItemID"))),
                      {idNum, idNum});
            c.execute(QStringLiteral("WITH K AS MATERIALIZED (SELECT %1 FROM Billing..tmpHMO "
                                     "WHERE IDNum = ?) INSERT INTO Billing..tmpHMO (IDNum, "
                                     "Refnum, RevenueID, ItemID, isHMO, Amount, TransDate, "
                                     "Department, Quantity, ItemName, DepartmentName, UserID) "
                                     "SELECT B.IDNum, B.RefNum, B.RevenueID, "
                                     "COALESCE(B.ItemID, ''), '', B.Amount, B.TransDate, "
                                     "B.RevenueID, B.Quantity, B.ItemID, COALESCE(R.Description, "
                                     "B.RevenueID), B.UserID %2 AND NOT EXISTS (SELECT 1 FROM K "
                                     "WHERE %3) ORDER BY B.LineID")
                          .arg(itemKey(QStringLiteral("Refnum"), QStringLiteral("RevenueID"),
                                       QStringLiteral("ItemID")),
                               charges,
                               sameItem(QStringLiteral("B.RefNum"), QStringLiteral("B.RevenueID"),
                                        QStringLiteral("COALESCE(B.ItemID, '')"))),
                      {idNum, idNum});
            tx.commit();
            return db::Recordset();
        });
    // (IDNum, revenue code or '' for all) 13 columns: picture (''), date, time, department,
    // Refnum, quantity, item, amount, ItemID, RevenueID, department name, user, isHMO; by
    // department and date.
    registry.add(QStringLiteral("Billing..sp_PARS_RepStatementOfAccountTempHMO"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query(
                         "SELECT '' AS Pic, substr(TransDate, 1, 10) AS TransDate, "
                         "substr(TransDate, 12, 5) AS TransTime, Department, Refnum, Quantity, "
                         "ItemName, Amount, ItemID, RevenueID, DepartmentName, UserID, "
                         "COALESCE(isHMO, '') AS isHMO FROM Billing..tmpHMO "
                         "WHERE IDNum = ? AND (? = '' OR RevenueID = ?) "
                         "ORDER BY Department, TransDate, rowid",
                         {a.value(0).toString(), a.value(1).toString(), a.value(1).toString()});
                 });
    // (IDNum, sort type) the bill's posted lines: date, reference, department, description,
    // quantity, amount, item, DrCr, user, line; "U" by user, any other by date; then PHIC's
    // shares as credit lines (reference "PHIC").
    registry.add(QStringLiteral("Billing..sp_PARS_RepStatementOfAccountViewing"),
                 [](db::Connection& c, const QVariantList& a) {
                     return linesWithPhic(c, a.value(0).toString(),
                                          a.value(1).toString() == QLatin1String("U")
                                              ? QStringLiteral("B.UserID, B.TransDate, B.LineID")
                                              : QStringLiteral("B.TransDate, B.LineID"));
                 });
    // (IDNum, clerk, call time, call date, window, pick-up time, room time) the admission's
    // claim slip notice, sent now.
    registry.add(QStringLiteral("Billing..sp_Bill_InsertBillClaimSlip"),
                 [](db::Connection& c, const QVariantList& a) {
                     QVariantList v{a.value(0).toString(), QStringLiteral("SENT"),
                                    base::sqlDateTime(c.serverNow())};
                     for (int i = 1; i < 7; ++i)
                         v << a.value(i).toString();
                     c.execute("INSERT OR REPLACE INTO Billing..tbBillClaimSlip (IDNum, Status, "
                               "TransDate, BillingClerk, CallReceivedTime, CallReceivedDate, "
                               "Window, PickUpTime, RoomTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               v);
                     return db::Recordset();
                 });
}

} // namespace server
