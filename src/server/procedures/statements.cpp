#include "base/convert.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/counter.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/procedures/ledger.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

// Receipts of payments carry these revenue codes; the posted discount credit lines these.
const char* const kPaymentCodes = "('FP', 'OR', 'PY')";
const char* const kDiscountCodes = "('CF', 'PW', 'FD')";

// The values every work line of one load starts with, in the INSERT's column order.
struct Load {
    QString idNum;
    QString account;
    QString source;
    QString package;
    QString user;

    QVariantList head() const { return {idNum, account, source}; }
    QVariantList tail() const { return {package, user, idNum}; }
};

const char* const kInsert =
    "INSERT INTO Billing..tbSOAWorkData (IDNum, AccountNum, Source, SectionNo, Section, "
    "Description, Amount, Discount, PHIC, HMO, Due, Package, UserID) ";

// `inner` are the values of placeholders between the head and the tail of the SELECT.
void insertLines(db::Connection& c, const Load& load, const QString& select,
                 const QVariantList& extra = {}, const QVariantList& inner = {}) {
    QVariantList args = load.head();
    args << inner << load.tail() << extra;
    c.execute(QLatin1String(kInsert) + onLedger(select, load.idNum), args);
}

// The per-line shares the partition saved, summed over the accounts other than the one
// bound (all of them for ''): each account's latest row of a line counts once. `match` ties
// the rows to the work line's charge rows `B`.
QString savedShare(const char* match) {
    return QStringLiteral(
               "COALESCE((SELECT SUM(H.HMO) FROM Billing..tbBillHMOCharges_Ver1 H "
               "WHERE H.IDNum = B.IDNum AND %1 "
               "AND UPPER(RTRIM(COALESCE(H.Accountnum, ''))) <> UPPER(RTRIM(COALESCE(?, ''))) "
               "AND H.LineID = (SELECT MAX(L.LineID) FROM Billing..tbBillHMOCharges_Ver1 L "
               "WHERE L.IDNum = H.IDNum AND L.RevenueID = H.RevenueID "
               "AND COALESCE(L.ItemID, '') = COALESCE(H.ItemID, '') "
               "AND UPPER(RTRIM(COALESCE(L.Accountnum, ''))) = "
               "UPPER(RTRIM(COALESCE(H.Accountnum, ''))))), 0)")
        .arg(QLatin1String(match));
}

// Replaces the admission's work lines of one procedure and account with what is posted now:
// hospital charges by department and the posted discounts, doctors' fees by doctor,
// payments, and (with shares) the guarantor companies' shares: split by line where the
// partition saved them so, else their slot amounts.
void fillWorkData(db::Connection& c, const QVariantList& a, const QString& source,
                  bool withShares) {
    auto tx = c.transaction();
    const QString idNum = base::toText(a.value(0));
    const QString account = base::toText(a.value(1)).trimmed();
    // One set per admission and procedure, carrying the account it was loaded for.
    c.execute(QStringLiteral("DELETE FROM Billing..tbSOAWorkData WHERE IDNum = ? AND Source = ?"),
              {idNum, source});
    const Load load{idNum, account, source,
                    base::toText(a.value(4)) == u"Y" ? QStringLiteral("Y") : QStringLiteral("N"),
                    base::toText(a.value(3))};

    const QVariantList shareAccount = withShares ? QVariantList{account, account} : QVariantList();
    const QString hospitalShare =
        withShares ? savedShare("H.RevenueID = B.RevenueID AND COALESCE(H.DrCr, '') <> 'P'")
                   : QStringLiteral("0");
    insertLines(
        c, load,
        QStringLiteral("SELECT ?, ?, ?, 1, 'HOSPITAL CHARGES', COALESCE(R.Description, "
                       "B.RevenueID), SUM(B.Amount), 0, COALESCE(M.Amount, 0), %3, "
                       "SUM(B.Amount) - COALESCE(M.Amount, 0) - %3, ?, ? "
                       "FROM Billing..tbBillDailyBill B "
                       "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
                       "LEFT JOIN Medicare..tbMedicareCharges M "
                       "ON M.IDNum = B.IDNum AND M.RevenueID = B.RevenueID "
                       "WHERE B.IDNum = ? AND COALESCE(B.DrCr, '') <> 'P' "
                       "AND B.RevenueID NOT IN %1 AND B.RevenueID NOT IN %2 "
                       "GROUP BY B.RevenueID ORDER BY 6")
            .arg(QLatin1String(kPaymentCodes), QLatin1String(kDiscountCodes), hospitalShare),
        {}, shareAccount);
    insertLines(c, load,
                QStringLiteral("SELECT ?, ?, ?, 1, 'HOSPITAL CHARGES', 'LESS: DISCOUNTS', 0, "
                               "-SUM(Amount), 0, 0, SUM(Amount), ?, ? "
                               "FROM Billing..tbBillDailyBill WHERE IDNum = ? AND RevenueID IN %1 "
                               "HAVING COUNT(*) > 0")
                    .arg(QLatin1String(kDiscountCodes)));
    const QString feeShare =
        withShares ? savedShare("H.ItemID = B.ItemID AND H.DrCr = 'P'") : QStringLiteral("0");
    insertLines(c, load,
                QStringLiteral("SELECT ?, ?, ?, 2, 'PROFESSIONAL FEES', "
                               "COALESCE('DR. ' || D.FirstName || ' ' || D.LastName, B.ItemID), "
                               "SUM(B.Amount), 0, COALESCE(M.Amount, 0), %1, "
                               "SUM(B.Amount) - COALESCE(M.Amount, 0) - %1, ?, ? "
                               "FROM Billing..tbBillDailyBill B "
                               "JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
                               "LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = B.ItemID "
                               "LEFT JOIN Medicare..tbMedicarePF M "
                               "ON M.IDNum = B.IDNum AND M.DoctorCode = B.ItemID "
                               "WHERE B.IDNum = ? AND B.DrCr = 'P' AND R.LGRP = 'F' "
                               "GROUP BY B.ItemID HAVING SUM(B.Amount) <> 0 ORDER BY 6")
                    .arg(feeShare),
                {}, shareAccount);
    insertLines(c, load,
                QStringLiteral("SELECT ?, ?, ?, 3, 'LESS: PAYMENTS', 'OR # ' || RefNum, NULL, "
                               "NULL, NULL, NULL, Amount, ?, ? "
                               "FROM Billing..tbBillDailyBill WHERE IDNum = ? AND RevenueID IN %1 "
                               "ORDER BY TransDate, LineID")
                    .arg(QLatin1String(kPaymentCodes)));
    if (withShares) {
        // The guarantor companies' slots (the primary slot is the patient's remainder); a
        // statement for one account leaves that account's own share in its balance. An
        // account whose share was split by line shows on the lines instead.
        for (int n = 1; n <= 5; ++n) {
            insertLines(
                c, load,
                QStringLiteral("SELECT ?, ?, ?, 4, 'LESS: GUARANTORS'' SHARES', "
                               "COALESCE(C.Company, M.Account%1), NULL, NULL, NULL, "
                               "M.Account%1Amount, -M.Account%1Amount, ?, ? "
                               "FROM Billing..tbParsMultipleCompanyMaster M "
                               "LEFT JOIN Build_File..tbcoCompany C ON C.AccountNum = M.Account%1 "
                               "WHERE M.IDNum = ? AND COALESCE(M.Account%1Amount, 0) <> 0 "
                               "AND COALESCE(M.Account%1, '') <> COALESCE(?, '') "
                               "AND NOT EXISTS (SELECT 1 FROM Billing..tbBillHMOCharges_Ver1 H "
                               "WHERE H.IDNum = M.IDNum AND UPPER(RTRIM(H.Accountnum)) = "
                               "UPPER(RTRIM(M.Account%1)))")
                    .arg(n),
                {account});
        }
    }
    tx.commit();
}

const QStringList& footerColumns() {
    static const QStringList columns = [] {
        QStringList list;
        for (int n = 1; n <= 15; ++n)
            list << QStringLiteral("Footer%1").arg(n);
        for (int n = 1; n <= 10; ++n)
            list << QStringLiteral("UserName%1").arg(n);
        for (int n = 1; n <= 10; ++n)
            list << QStringLiteral("UserID%1").arg(n);
        return list;
    }();
    return columns;
}

} // namespace

void registerStatements(db::ProcedureRegistry& registry) {
    // (IDNum, account, 'N', employee code[, 'Y' package]) nothing back: the admission's SOA
    // work data with the guarantors' shares, by line where split (but the account's own, when
    // one is given).
    registry.add(QStringLiteral("Billing..sp_PARS_LoadSOA"),
                 [](db::Connection& c, const QVariantList& a) {
                     fillWorkData(c, a, QStringLiteral("S"), true);
                     return db::Recordset();
                 });
    // (IDNum, '', 'N', employee code) nothing back: the work data without the shares.
    registry.add(QStringLiteral("Billing..sp_PARS_LoadSOA_NoHMO"),
                 [](db::Connection& c, const QVariantList& a) {
                     fillWorkData(c, a, QStringLiteral("N"), false);
                     return db::Recordset();
                 });
    // (IDNum, '', 'N', employee code[, 'Y' package]) nothing back: the work data of the
    // departmental (block) statements.
    registry.add(QStringLiteral("Billing..sp_PARS_LoadSOA_Ver2"),
                 [](db::Connection& c, const QVariantList& a) {
                     fillWorkData(c, a, QStringLiteral("V"), true);
                     return db::Recordset();
                 });
    // (IDNum) Description: the name of the discount the admission received, by its posted
    // discount lines; no row without one.
    registry.add(QStringLiteral("Billing..sp_Billing_GetDiscountName"), [](db::Connection& c,
                                                                           const QVariantList& a) {
        return c.query(QStringLiteral("SELECT COALESCE(R.Description, B.RevenueID) AS "
                                      "Description FROM Billing..tbBillDailyBill B "
                                      "LEFT JOIN Build_File..tbCoRevenueCode R "
                                      "ON R.RevenueID = B.RevenueID WHERE B.IDNum = ? AND "
                                      "B.RevenueID IN %1 ORDER BY B.LineID LIMIT 1")
                           .arg(QLatin1String(kDiscountCodes)),
                       {a.value(0)});
    });
    // (IDNum) Company, AccountNum: the admission's second HMO (its third account); no row
    // without one.
    registry.add(
        QStringLiteral("Billing..Billing_GetHMO2"), [](db::Connection& c, const QVariantList& a) {
            return c.query(QStringLiteral("SELECT C.Company AS Company, P.accountnumII AS "
                                          "AccountNum FROM Patient_Data..tbPatient P "
                                          "LEFT JOIN Build_File..tbcoCompany C "
                                          "ON C.AccountNum = P.accountnumII WHERE P.IDNum = ? "
                                          "AND COALESCE(P.accountnumII, '') <> ''"),
                           {a.value(0)});
        });
    // (IDNum) the footer row: Footer1-15, UserName1-10, UserID1-10; no row without one.
    registry.add(QStringLiteral("Billing..sp_PARS_LoadSOAFooter"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query(QStringLiteral("SELECT %1 FROM Billing..tbBillFooter "
                                                   "WHERE IDNum = ?")
                                        .arg(footerColumns().join(QStringLiteral(", "))),
                                    {a.value(0)});
                 });
    // (IDNum, text, employee code, line 1-15) writes the line, creating the row; lines 1-10
    // also record the saving user's name and id.
    registry.add(QStringLiteral("Billing..sp_PARS_UpdateFooterNew"), [](db::Connection& c,
                                                                        const QVariantList& a) {
        const int line = base::toInt(a.value(3));
        if (line < 1 || line > 15)
            throw db::DbError(QStringLiteral("Footer line %1 does not exist.").arg(line));
        auto tx = c.transaction();
        const QVariant idNum = a.value(0);
        c.execute(QStringLiteral("INSERT INTO Billing..tbBillFooter (IDNum) SELECT ? "
                                 "WHERE NOT EXISTS (SELECT 1 FROM Billing..tbBillFooter "
                                 "WHERE IDNum = ?)"),
                  {idNum, idNum});
        c.execute(QStringLiteral("UPDATE Billing..tbBillFooter SET Footer%1 = ? WHERE IDNum = ?")
                      .arg(line),
                  {a.value(1), idNum});
        if (line <= 10) {
            const QVariant user = a.value(2);
            c.execute(QStringLiteral("UPDATE Billing..tbBillFooter SET UserID%1 = ?, "
                                     "UserName%1 = (SELECT EmployeeName FROM "
                                     "Billing..tbBilling_Users WHERE EmployeeID = ?) "
                                     "WHERE IDNum = ?")
                          .arg(line),
                      {user, user, idNum});
        }
        tx.commit();
        return db::Recordset();
    });
    // (IDNum, 'Y' final / 'N' temporary) SOANumber: draws the next SOA number and records it
    // for the bill with the flag, in one transaction, so two workstations never share one.
    registry.add(QStringLiteral("BILLING..sp_Billing_GenerateSoaNumber"),
                 [](db::Connection& c, const QVariantList& a) {
                     auto tx = c.transaction();
                     const qint64 last =
                         db::drawCounter(c, QStringLiteral("Billing..tbSOANumberSeries"),
                                         QStringLiteral("LastNumber"));
                     const QString number =
                         QStringLiteral("SOA%1").arg(last, 8, 10, QLatin1Char('0'));
                     c.execute(QStringLiteral("INSERT INTO Billing..tbBillSOANumber (SOANumber, "
                                              "IDNum, FinalSOA, DateGenerated) "
                                              "VALUES (?, ?, ?, GetDate())"),
                               {number, a.value(0), a.value(1)});
                     tx.commit();
                     return db::Recordset({QStringLiteral("SOANumber")}, {{number}});
                 });
    // (IDNum, hospital charges, doctor charges as displayed, employee code) records one
    // print-sequence entry; the totals may carry thousands separators.
    registry.add(QStringLiteral("BILLING..Billing_SetBillingPrintSequence"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute(QStringLiteral("INSERT INTO Billing..tbBillPrintSequence (IDNum, "
                                              "HospitalCharges, DoctorCharges, UserID, PrintDate) "
                                              "VALUES (?, ?, ?, ?, GetDate())"),
                               {a.value(0), base::toNumber(base::toText(a.value(1))),
                                base::toNumber(base::toText(a.value(2))), a.value(3)});
                     return db::Recordset();
                 });
}

} // namespace server
