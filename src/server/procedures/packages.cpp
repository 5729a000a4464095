/*
 * Registers the billing procedures for packages: finding packages and their items, showing a
 * visit's posted lines against a package, and storing package lines, unused items, charges and the
 * bill's package. Handlers read their arguments by 1-based position through text, and code
 * comparisons go through same, so trailing blanks and letter case are ignored. ledgerOf picks the
 * ledger from the IDNum. Lines flagged 'PK' belong to the package save: the visit-line searches
 * leave them out, and the two reverse procedures cancel them.
 */
#include "base/numbers.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

// Positions are 1-based, as the argument comments count them: position 1 reads a[0]. A missing
// argument becomes an empty string, because QVariantList::value returns an invalid QVariant past
// the end.
QString text(const QVariantList& a, int position) {
    return a.value(position - 1).toString();
}

// An admission (numeric number) posts to the daily bill, a visit to the out-patient one.
QString ledgerOf(const QString& idNum) {
    return base::isNumeric(idNum) ? QStringLiteral("Billing..tbBillDailyBill")
                                  : QStringLiteral("Billing..tbBillOPDailyOut");
}

// Codes compare as the server compares them: trailing blanks and letter case do not count.
const QString kSameCode = QStringLiteral("UPPER(RTRIM(%1)) = UPPER(RTRIM(%2))");

// Fills the template with two SQL expressions, e.g. same("I.packageid", "?") gives
// "UPPER(RTRIM(I.packageid)) = UPPER(RTRIM(?))", so each "?" side uses up one bound parameter.
QString same(const QString& left, const QString& right) {
    return kSameCode.arg(left, right);
}

// The nine columns both package searches return for the visit's posted lines; the item of
// the package named by the second parameter gives the description and group, when there is one.
QString chargeColumns() {
    // %1 is the column to read. %2 to %4 tie the item to the package and to the posted line B.
    // LIMIT 1 with ItemOrder picks the first item when a package lists the same revenue and item
    // more than once.
    const QString item = QStringLiteral(
        "(SELECT I.%1 FROM Build_File..tbcoadmpackage_items I WHERE %2 AND %3 AND %4 "
        "ORDER BY I.ItemOrder LIMIT 1)");
    // The multi-argument arg fills %1 to %4 in one pass, so passing "%1" puts the placeholder back
    // unchanged and leaves it for the column name below.
    const QString match = item.arg(QStringLiteral("%1"), same("I.packageid", "?"),
                                   same("I.RevenueID", "B.RevenueID"),
                                   same("I.ItemID", "B.ItemID"));
    // Each of the two subqueries holds one "?" for the package code, description first and group
    // second. This is why every caller binds the code twice before the IDNum. Description falls
    // back to the revenue code's ItemName, then its Description. TransDate keeps the first 19
    // characters with a 'T' separator turned into a blank, so fractional seconds are dropped. A
    // blank group reads as '0'.
    return QStringLiteral(
               "B.RevenueID AS RevID, B.ItemID AS Code, COALESCE(%1, R.ItemName, R.Description, "
               "'') AS Description, B.Amount AS Amount, B.Quantity AS Qty, B.RefNum AS RefNum, "
               "COALESCE(B.RequestDocID, '') AS RequestNo, "
               "REPLACE(SUBSTR(B.TransDate, 1, 19), 'T', ' ') AS TransDate, "
               "COALESCE(NULLIF(TRIM(%2), ''), '0') AS GroupCode")
        .arg(match.arg(QStringLiteral("Description")), match.arg(QStringLiteral("GroupCode")));
}

db::Recordset visitCharges(db::Connection& c, const QString& idNum, const QString& packageCode,
                           bool packageItemsOnly) {
    // Lines flagged 'PK' are the package postings and their reversals, so both searches show only
    // real charges.
    QString sql = QStringLiteral("SELECT %1 FROM %2 B LEFT JOIN Build_File..tbCoRevenueCode R "
                                 "ON R.RevenueID = B.RevenueID WHERE B.IDNum = ? AND "
                                 "COALESCE(B.PackageFlag, '') <> 'PK'")
                      .arg(chargeColumns(), ledgerOf(idNum));
    // The order follows the placeholders: the two in the columns, then the IDNum in WHERE, then
    // the optional one in EXISTS appended below.
    QVariantList params{packageCode, packageCode, idNum};
    if (packageItemsOnly) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM Build_File..tbcoadmpackage_items I "
                              "WHERE %1 AND %2 AND %3)")
                   .arg(same("I.packageid", "?"), same("I.RevenueID", "B.RevenueID"),
                        same("I.ItemID", "B.ItemID"));
        params << packageCode;
    }
    // LineID breaks ties between lines posted at the same TransDate, so rows come back in a fixed
    // order.
    sql += QStringLiteral(" ORDER BY B.TransDate, B.LineID");
    return c.query(sql, params);
}

// Withdraws the visit's earlier package postings: one line of the negated net per slip,
// revenue and item still standing.
void reversePackage(db::Connection& c, const QVariantList& a) {
    // Arguments are (IDNum, user). The user is bound first because UserID's placeholder comes
    // before the WHERE clause.
    const QString id = text(a, 1);
    const QString ledger = ledgerOf(id);
    // Each slip, revenue and item group gets one new 'PK' line with the negated quantity and
    // amount sums, bringing its net to zero. Example: PK lines of 100 and 50 on one slip and item
    // insert -150. A second call then finds the sum at 0, and HAVING skips the group, so repeated
    // reversals add nothing. The other columns take MAX because they are not grouped.
    c.execute(QStringLiteral(
                  "INSERT INTO %1 (IDNum, HospNum, RefNum, RevenueID, ItemID, Quantity, Amount, "
                  "RoomID, DrCr, PackageCode, AccountNum, PackageFlag, UserID, TransDate) "
                  "SELECT IDNum, MAX(HospNum), RefNum, RevenueID, ItemID, -SUM(Quantity), "
                  "-SUM(Amount), MAX(RoomID), MAX(DrCr), MAX(PackageCode), MAX(AccountNum), "
                  "'PK', ?, GetDate() FROM %1 WHERE IDNum = ? AND PackageFlag = 'PK' "
                  "GROUP BY IDNum, RefNum, RevenueID, ItemID HAVING ROUND(SUM(Amount), 4) <> 0")
                  .arg(ledger),
              {text(a, 2), id});
}

} // namespace

void registerPackages(db::ProcedureRegistry& registry) {
    // (mode '1' exact / '2' list, code, sex) the packages open to the sex: code, Description.
    registry.add(QStringLiteral("Build_file.dbo.Help_SearchAdmPackage"),
                 [](db::Connection& c, const QVariantList& a) {
                     // A package with no sex set is open to everyone.
                     QString sql = QStringLiteral(
                         "SELECT PackageID AS code, Package AS Description FROM "
                         "Build_File..tbCoAdmPackage WHERE (COALESCE(Sex, '') = '' OR "
                         "UPPER(Sex) = UPPER(?))");
                     // The sex is bound first because its placeholder comes first. In mode "1" the
                     // code's placeholder follows it, and any other mode lists every package open
                     // to the sex.
                     QVariantList params{text(a, 3)};
                     if (text(a, 1) == QLatin1String("1")) {
                         sql += QStringLiteral(" AND ") + same("PackageID", "?");
                         params << text(a, 2);
                     }
                     return c.query(sql + QStringLiteral(" ORDER BY Package, PackageID"), params);
                 });
    // (package code) its items in order: RevID, Code, Description, Amount, Qty, GroupCode.
    registry.add(QStringLiteral("BILLING..spPre_SearchPackageDetailsII"),
                 [](db::Connection& c, const QVariantList& a) {
                     // Amount and Qty are returned as stored, so Amount is the line total rather
                     // than a unit price.
                     return c.query(QStringLiteral("SELECT RevenueID AS RevID, ItemID AS Code, "
                                                   "Description, Amount, Qty, "
                                                   "COALESCE(GroupCode, '') AS GroupCode FROM "
                                                   "Build_File..tbcoadmpackage_items WHERE ") +
                                        same("packageid", "?") +
                                        QStringLiteral(" ORDER BY ItemOrder"),
                                    {text(a, 1)});
                 });
    // (package code) its items as entry lines, in order: RevenueID, ItemID, Description,
    // Price (of one), Quantity and the revenue code's DrCr (a debit when it has none).
    registry.add(QStringLiteral("Billing..sp_BILLING_SearchPackage"),
                 [](db::Connection& c, const QVariantList& a) {
                     // Price is the amount for one unit, rounded to 4 places. Example: Amount 300
                     // with Qty 4 gives 75. When Qty is 0 or NULL, the whole Amount is used, which
                     // avoids dividing by zero. A revenue code with no DrCr, or no matching
                     // revenue row, reads as a debit 'D'.
                     return c.query(
                         QStringLiteral(
                             "SELECT I.RevenueID, I.ItemID, I.Description, CASE WHEN "
                             "COALESCE(I.Qty, 0) = 0 THEN I.Amount ELSE ROUND(I.Amount * 1.0 / "
                             "I.Qty, 4) END AS Price, I.Qty AS Quantity, "
                             "COALESCE(NULLIF(TRIM(R.DrCr), ''), 'D') AS DrCr FROM "
                             "Build_File..tbcoadmpackage_items I LEFT JOIN "
                             "Build_File..tbCoRevenueCode R ON R.RevenueID = I.RevenueID WHERE ") +
                             same("I.packageid", "?") + QStringLiteral(" ORDER BY I.ItemOrder"),
                         {text(a, 1)});
                 });
    // Returns an empty recordset and never touches the database.
    registry.add(QStringLiteral("BILLING..spPre_SearchPackageDetails_WithUpdate"),
                 [](db::Connection&, const QVariantList&) { return db::Recordset(); });
    // (IDNum, package code) the visit's posted lines that are items of the package.
    registry.add(QStringLiteral("BILLING..spPre_MyPackage"),
                 [](db::Connection& c, const QVariantList& a) {
                     // Keeps only the lines whose revenue and item appear among the package's
                     // items, through the extra EXISTS.
                     return visitCharges(c, text(a, 1), text(a, 2), true);
                 });
    // (IDNum) every posted line of the visit but the package save's own.
    registry.add(QStringLiteral("BILLING..spLoadAllPackageII"),
                 [](db::Connection& c, const QVariantList& a) {
                     // With an empty package code, the description and group subqueries match only
                     // items whose package id is blank. Otherwise they fall back to the revenue
                     // code's name and '0'.
                     return visitCharges(c, text(a, 1), QString(), false);
                 });
    // (IDNum) the package registered for the visit: PackageId, Package.
    registry.add(QStringLiteral("Prepaid..spPre_GetPackage"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query(QStringLiteral(
                                        "SELECT B.PackageCode AS PackageId, P.Package AS Package "
                                        "FROM Billing..tbBillPackage B LEFT JOIN "
                                        "Build_File..tbCoAdmPackage P ON ") +
                                        same("P.PackageID", "B.PackageCode") +
                                        QStringLiteral(" WHERE B.IDNum = ?"),
                                    {text(a, 1)});
                 });
    // (IDNum, package code) the package lines saved for that code, summaries left out.
    registry.add(QStringLiteral("Billing..SearchPackageTransaction"),
                 [](db::Connection& c, const QVariantList& a) {
                     // The IDNum is trimmed before it is bound. Rows with a blank RevenueID are
                     // the summaries and are left out. GroupCode is always '0' here, unlike the
                     // visit-line searches.
                     return c.query(
                         QStringLiteral("SELECT RevenueID AS RevID, ItemID AS Code, Description, "
                                        "Amount, Qty, RefNum, RequestNum AS RequestNo, "
                                        "ChargeDate AS TransDate, '0' AS GroupCode FROM "
                                        "Billing..tbPackage_Transaction WHERE IDNum = ? AND ") +
                             same("PackageCode", "?") +
                             QStringLiteral(" AND COALESCE(RevenueID, '') <> '' ORDER BY LineID"),
                         {text(a, 1).trimmed(), text(a, 2)});
                 });
    // Takes (IDNum, user) and cancels the visit's package postings in the ledger that the IDNum
    // selects.
    registry.add(QStringLiteral("BILLING..spPre_SavePDeal_Reverse"),
                 [](db::Connection& c, const QVariantList& a) {
                     reversePackage(c, a);
                     return db::Recordset();
                 });
    // Uses the same reversal as the admission version. ledgerOf still picks the ledger from the
    // IDNum, not from which procedure was called.
    registry.add(QStringLiteral("BILLING..spPre_SavePDealOut_Reverse"),
                 [](db::Connection& c, const QVariantList& a) {
                     reversePackage(c, a);
                     return db::Recordset();
                 });
    registry.add(QStringLiteral("BILLING..spPre_ClearPackageUnused"),
                 [](db::Connection& c, const QVariantList& a) {
                     // Removes every unused row of the visit, whatever its package code.
                     c.execute(QStringLiteral("DELETE FROM Billing..tbPackage_Unused WHERE "
                                              "IDNum = ?"),
                               {text(a, 1)});
                     return db::Recordset();
                 });
    // (IDNum, RevID, Code, Description, Amount, Qty, package code)
    registry.add(QStringLiteral("BILLING..spPre_SavePackageUnused"),
                 [](db::Connection& c, const QVariantList& a) {
                     // A plain insert: unless the clear procedure runs first, saving again adds
                     // duplicate rows. Every value, Amount and Qty included, is bound as text.
                     c.execute(QStringLiteral("INSERT INTO Billing..tbPackage_Unused (IDNum, "
                                              "RevenueID, ItemID, Description, Amount, Qty, "
                                              "PackageCode) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               {text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5),
                                text(a, 6), text(a, 7)});
                     return db::Recordset();
                 });
    registry.add(QStringLiteral("BILLING..spPre_ClearPackage"),
                 [](db::Connection& c, const QVariantList& a) {
                     // Removes every saved package line of the visit, for all package codes,
                     // before a new set is saved.
                     c.execute(QStringLiteral("DELETE FROM Billing..tbPackage_Transaction WHERE "
                                              "IDNum = ?"),
                               {text(a, 1)});
                     return db::Recordset();
                 });
    // (IDNum, RevID, Code, Description, Amount, Qty, package code, RefNum, request, date)
    registry.add(QStringLiteral("BILLING..spPre_SavePackage"),
                 [](db::Connection& c, const QVariantList& a) {
                     // SavedAt takes the server's time at the insert. ChargeDate is the tenth
                     // argument, bound as sent.
                     c.execute(QStringLiteral(
                                   "INSERT INTO Billing..tbPackage_Transaction (IDNum, "
                                   "RevenueID, ItemID, Description, Amount, Qty, PackageCode, "
                                   "RefNum, RequestNum, ChargeDate, SavedAt) VALUES (?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?, GetDate())"),
                               {text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5),
                                text(a, 6), text(a, 7), text(a, 8), text(a, 9), text(a, 10)});
                     return db::Recordset();
                 });
    // (HospNum, IDNum, request, item, amount, doctor, user, RefNum, account, revenue, package,
    // quantity) records one charge.
    registry.add(QStringLiteral("PrePaid..spPre_SaveBillingChargesAndDepartmentsMaster"),
                 [](db::Connection& c, const QVariantList& a) {
                     // a.value counts from 0, so a.value(4) is the fifth argument (amount, as a
                     // number) and a.value(11) is the twelfth (quantity, as an integer), while
                     // text counts from 1.
                     c.execute(QStringLiteral(
                                   "INSERT INTO Prepaid..tbPreBillingCharges (HospNum, IDNum, "
                                   "RequestNum, ItemID, Amount, DoctorID, UserID, RefNum, "
                                   "AccountNum, RevenueID, PackageID, Qty, TransDate) VALUES (?, "
                                   "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GetDate())"),
                               {text(a, 1), text(a, 2), text(a, 3), text(a, 4),
                                a.value(4).toDouble(), text(a, 6), text(a, 7), text(a, 8),
                                text(a, 9), text(a, 10), text(a, 11), a.value(11).toInt()});
                     return db::Recordset();
                 });
    // (package code, IDNum) ties the package to the bill, replacing an earlier one.
    registry.add(QStringLiteral("BILLING..sp_Bill_SavePackage"),
                 [](db::Connection& c, const QVariantList& a) {
                     // The arguments arrive as (package code, IDNum) but the columns are listed
                     // IDNum first, so they are bound in swapped order. INSERT OR REPLACE replaces
                     // a row only when the new one clashes with a unique key on the table.
                     c.execute(QStringLiteral("INSERT OR REPLACE INTO Billing..tbBillPackage "
                                              "(IDNum, PackageCode) VALUES (?, ?)"),
                               {text(a, 2), text(a, 1)});
                     return db::Recordset();
                 });
}

} // namespace server
