/*
 * Reads the package a bill is posted under and its items, and moves a package statement's work
 * lines into a package section. package() is the single lookup: it takes the code the bill's
 * package save stored and, when that is blank or missing, the code on the admission or visit. It
 * then matches that code against the package master, ignoring case and trailing blanks.
 * packageItems() and sectionPackageLines() both call it first, so every package statement works
 * from the same package.
 */
#include "server/procedures/bill_package.h"

#include "base/numbers.h"
#include "db/connection.h"

namespace server::bill {

Package package(db::Connection& c, const QString& idNum) {
    const QString id = idNum.trimmed();
    // A number that base::isNumeric accepts reads its package from tbPatient2; any other number
    // reads from tbOutPatient.
    const QString given = base::isNumeric(id)
                              ? QStringLiteral("SELECT PackageID FROM Patient_Data..tbPatient2 "
                                               "WHERE IDNum = ?")
                              : QStringLiteral("SELECT PackageID FROM Patient_Data..tbOutPatient "
                                               "WHERE IDNum = ?");
    // NULLIF turns a blank saved code into NULL, so COALESCE falls through to the admission's or
    // visit's own code. Both placeholders bind the trimmed number. If neither code names a row of
    // tbCoAdmPackage, no row comes back and the result is the empty Package. The name falls back
    // to the code.
    const db::Recordset row = c.query(
        QStringLiteral("SELECT K.PackageID AS Code, COALESCE(K.Package, K.PackageID) AS Name "
                       "FROM Build_File..tbCoAdmPackage K WHERE UPPER(RTRIM(K.PackageID)) = "
                       "UPPER(RTRIM(COALESCE((SELECT NULLIF(B.PackageCode, '') FROM "
                       "Billing..tbBillPackage B WHERE B.IDNum = ?), (%1))))")
            .arg(given),
        {id, id});
    if (row.eof())
        return {};
    return {row.text(QStringLiteral("Code")), row.text(QStringLiteral("Name"))};
}

db::Recordset packageItems(db::Connection& c, const QString& idNum) {
    const Package deal = package(c, idNum);
    // The first placeholder binds the package name, so every item row carries it in the Package
    // column.
    return c.query(
        "SELECT ? AS Package, I.RevenueID AS RevenueID, COALESCE(R.Description, I.RevenueID) "
        "AS Department, I.ItemID AS ItemID, I.Description AS Description, I.Qty AS Quantity, "
        "I.Amount AS Amount FROM Build_File..tbcoadmpackage_items I "
        "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = I.RevenueID "
        "WHERE UPPER(RTRIM(I.packageid)) = UPPER(RTRIM(?)) ORDER BY I.ItemOrder",
        {deal.name, deal.code});
}

void sectionPackageLines(db::Connection& c, const QString& idNum, const QString& source) {
    const Package deal = package(c, idNum);
    // A bill with no package has no section to build, so its work lines stay where they are.
    if (deal.code.isEmpty())
        return;
    // The hospital charges are worked out per department under the department's name.
    c.execute("UPDATE Billing..tbSOAWorkData SET SectionNo = 0, Section = ? WHERE IDNum = ? AND "
              "Source = ? AND SectionNo = 1 AND Description IN (SELECT COALESCE(R.Description, "
              "I.RevenueID) FROM Build_File..tbcoadmpackage_items I "
              "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = I.RevenueID "
              "WHERE UPPER(RTRIM(I.packageid)) = UPPER(RTRIM(?)))",
              {QStringLiteral("PACKAGE: ") + deal.name, idNum.trimmed(), source, deal.code});
}

} // namespace server::bill
