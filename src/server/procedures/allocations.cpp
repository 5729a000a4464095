/*
 * Serves the allocation of company payments to patient bills through registered procedures.
 * searchPayments lists deposits with what is left of each after its allocations, and
 * patientsOfAccount lists the admissions and visits an account pays for. saveAllocatedCharge
 * records one allocation line in tbParsAllocationLedger and, for a "PY" line, also posts the
 * payment on the admission's bill. updateReceivable then recomputes the balance through
 * bill::figures and keeps it in tbParsReceivableInfo, which patientsOfAccount reads back as
 * Balance. Each handler reads its arguments by one-based position through text().
 */
#include "base/convert.h"
#include "base/money.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/like_pattern.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/ledger.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

// Positions count from 1, as in the procedures' signatures, so position 1 reads a.value(0); a
// missing position hands an invalid QVariant to base::toText.
QString text(const QVariantList& a, int position) {
    return base::toText(a.value(position - 1));
}

// Appends '%' to the text that db::likeLiteral returns, so the LIKE ... ESCAPE '\\' clauses find
// every value beginning with what was typed: "12" finds both "12" and "1234".
QString prefixPattern(const QString& typed) {
    return db::likeLiteral(typed) + QLatin1Char('%');
}

// Newest first; Amount is what is left of the deposit after its "AI" allocations, as plain
// decimal text. Both modes list the same deposits.
db::Recordset searchPayments(db::Connection& c, const QVariantList& a) {
    // The same prefix is bound twice. The first binding limits the summed "AI" ledger lines to
    // documents that can match, and the second picks the deposits. A deposit with no such lines
    // keeps its whole amount through COALESCE. For example, a 5,000 deposit with AI lines of 1,200
    // and 800 shows 3,000.
    db::Recordset found = c.query(
        QStringLiteral(
            "SELECT P.ORNum, P.AccountNum, C.Company, P.TransDate, P.CheckNum, "
            "P.Amount - COALESCE(L.Allocated, 0) AS Remaining, P.CollectorID, P.CompanyID "
            "FROM Billing..tbParsCompanyPayment P "
            "LEFT JOIN (SELECT DocNum, SUM(Amount) AS Allocated "
            "FROM Billing..tbParsAllocationLedger WHERE DocNum LIKE ? ESCAPE '\\' "
            "AND TransCode = 'AI' GROUP BY DocNum) L ON L.DocNum = P.ORNum "
            "LEFT JOIN Build_File..tbcoCompany C ON C.AccountNum = P.AccountNum "
            "WHERE P.ORNum LIKE ? ESCAPE '\\' ORDER BY P.TransDate DESC, P.ORNum DESC"),
        {prefixPattern(text(a, 1)), prefixPattern(text(a, 1))});
    // Located by name so that the copy below converts only that column; the copy also renames it
    // Amount, the name callers read.
    const int remaining = found.indexOf(QStringLiteral("Remaining"));
    db::Recordset rows({QStringLiteral("ORNum"), QStringLiteral("AccountNum"),
                        QStringLiteral("Company"), QStringLiteral("TransDate"),
                        QStringLiteral("CheckNum"), QStringLiteral("Amount"),
                        QStringLiteral("CollectorID"), QStringLiteral("CompanyID")},
                       {});
    for (; !found.eof(); found.next()) {
        QVector<QVariant> row;
        row.reserve(8);
        // Each row keeps its eight fields in place; the remaining amount is read as Money and
        // written back as plain text by base::generalNumber.
        for (int i = 0; i < 8; ++i)
            row << (i == remaining ? QVariant(base::generalNumber(
                                         base::Money::fromVariant(found.field(i)).toDouble()))
                                   : found.field(i));
        rows.addRow(std::move(row));
    }
    return rows;
}

// Admissions and visits paid by the account, by name: HospNum, PatientName, Room, Balance
// (the receivable last worked out, NULL before any), AccountNum, IDNum, AdmDate, DcrDate.
db::Recordset patientsOfAccount(db::Connection& c, const QVariantList& a) {
    const QString account = text(a, 1).trimmed();
    // A blank account returns the eight columns with no rows, without running the query.
    if (account.isEmpty())
        return db::Recordset(
            {QStringLiteral("HospNum"), QStringLiteral("PatientName"), QStringLiteral("Room"),
             QStringLiteral("Balance"), QStringLiteral("AccountNum"), QStringLiteral("IDNum"),
             QStringLiteral("AdmDate"), QStringLiteral("DcrDate")},
            {});
    QString where = QStringLiteral("A.AccountNum = ?");
    QVariantList values{account};
    // Only the first non-blank filter applies, in this order: last-name prefix, then hospital
    // number, then admission number.
    if (!text(a, 2).trimmed().isEmpty()) {
        where += QStringLiteral(" AND M.LastName LIKE ? ESCAPE '\\'");
        values << prefixPattern(text(a, 2).trimmed());
    } else if (!text(a, 3).trimmed().isEmpty()) {
        where += QStringLiteral(" AND A.HospNum = ?");
        values << text(a, 3).trimmed();
    } else if (!text(a, 4).trimmed().isEmpty()) {
        where += QStringLiteral(" AND A.IDNum = ?");
        values << text(a, 4).trimmed();
    }
    // One template serves both tables: %1 is the room (RoomID for tbPatient, blank for visits), %2
    // is the table and %3 is the shared filter. SortName and SortFirst exist only for the outer
    // ORDER BY and are dropped by its select list. Null name parts become blanks.
    const QString select = QStringLiteral(
        "SELECT A.HospNum AS HospNum, COALESCE(M.LastName, '') || ', ' || "
        "COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName, "
        "%1 AS Room, R.Balance AS Balance, A.AccountNum AS AccountNum, A.IDNum AS IDNum, "
        "A.AdmDate AS AdmDate, A.DcrDate AS DcrDate, M.LastName AS SortName, "
        "M.FirstName AS SortFirst FROM %2 A "
        "LEFT JOIN Patient_Data..tbMaster M ON M.HospNum = A.HospNum "
        "LEFT JOIN Billing..tbParsReceivableInfo R ON R.IDNum = A.IDNum WHERE %3");
    // The filter appears in both halves of the UNION ALL, so its values are bound twice, for
    // example {account, hospital #, account, hospital #}.
    db::Recordset found = c.query(
        QStringLiteral("SELECT HospNum, PatientName, Room, Balance, AccountNum, IDNum, AdmDate, "
                       "DcrDate FROM (%1 UNION ALL %2) ORDER BY SortName, SortFirst, IDNum")
            .arg(select.arg(QStringLiteral("A.RoomID"), QStringLiteral("Patient_Data..tbPatient"),
                            where),
                 select.arg(QStringLiteral("''"), QStringLiteral("Patient_Data..tbOutPatient"),
                            where)),
        values + values);
    return found;
}

// Records the line with all its values; the "PY" line also posts the payment on the bill,
// stored negative as the cashier's payments are, so it lowers the balance.
db::Recordset saveAllocatedCharge(db::Connection& c, const QVariantList& a) {
    const QString code = text(a, 4);
    // Checked before the transaction starts, so a "PY" line without an admission writes nothing.
    if (code == QLatin1String("PY") && text(a, 2).trimmed().isEmpty())
        throw db::DbError(QStringLiteral("An allocation needs the admission it is paid to"));
    // Parsed once: the ledger stores it as given and the bill's line stores its negation.
    const base::Money amount = base::Money::fromString(text(a, 5));
    auto tx = c.transaction();
    c.execute(QStringLiteral("INSERT INTO Billing..tbParsAllocationLedger (PatientType, IDNum, "
                             "HospNum, TransCode, Amount, UserID, DrCr, ItemID, ChargeTo, "
                             "PaymentKind, ARCode, CompanyID, DocNum, Receivable, AccountNum, "
                             "TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "GetDate())"),
              {text(a, 1), text(a, 2), text(a, 3), code, QVariant::fromValue(amount), text(a, 6),
               text(a, 7), text(a, 8), text(a, 9), text(a, 10), text(a, 11), text(a, 12),
               text(a, 13), QVariant::fromValue(base::Money::fromString(text(a, 14))),
               text(a, 15)});
    // Both inserts sit in one transaction that is committed after the second, so a "PY" line
    // reaches the ledger and the bill together. Type "I" posts to tbBillDailyBill and any other
    // type to tbBillOPDailyOut. The document number becomes the bill line's RefNum, and Quantity
    // is fixed at 1.
    if (code == QLatin1String("PY")) {
        const QString table = text(a, 1) == QLatin1String("I")
                                  ? QStringLiteral("Billing..tbBillDailyBill")
                                  : QStringLiteral("Billing..tbBillOPDailyOut");
        c.execute(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, RevenueID, ItemID, RefNum, "
                                 "Quantity, Amount, DrCr, ARCode, AccountNum, TransDate, UserID) "
                                 "VALUES (?, ?, 'PY', ?, ?, 1, ?, ?, ?, ?, GetDate(), ?)")
                      .arg(table),
                  {text(a, 2), text(a, 3), text(a, 8), text(a, 13), QVariant::fromValue(-amount),
                   text(a, 7), text(a, 11), text(a, 15), text(a, 6)});
    }
    tx.commit();
    return db::Recordset();
}

// Stores the admission's balance as the bill now reads it.
db::Recordset updateReceivable(db::Connection& c, const QVariantList& a) {
    const QString idNum = text(a, 1).trimmed();
    // The admission must exist in the table accountTable picks for this IDNum; otherwise the call
    // fails before any figure is worked out.
    if (!c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE IDNum = ?").arg(accountTable(idNum)),
                  {idNum})
             .isValid())
        throw db::DbError(QStringLiteral("Admission %1 does not exist.").arg(idNum));
    // Worked out before the transaction opens, from the bill as it is posted so far.
    const base::Money balance = bill::figures(c, idNum).balance();
    auto tx = c.transaction();
    // Delete and then insert inside one transaction, so any earlier row for the admission is
    // replaced rather than joined by a second one.
    c.execute(QStringLiteral("DELETE FROM Billing..tbParsReceivableInfo WHERE IDNum = ?"), {idNum});
    c.execute(QStringLiteral("INSERT INTO Billing..tbParsReceivableInfo (IDNum, Balance, UserID, "
                             "TransDate) VALUES (?, ?, ?, GetDate())"),
              {idNum, QVariant::fromValue(balance), text(a, 3)});
    tx.commit();
    return db::Recordset();
}

} // namespace

void registerAllocations(db::ProcedureRegistry& registry) {
    // (OR # prefix, mode) the company deposits: ORNum, AccountNum, Company, TransDate,
    // CheckNum, Amount (remaining), CollectorID, CompanyID.
    registry.add(QStringLiteral("Billing..sp_PARS_SearchAllocatedPayments"), searchPayments);
    // (account, last name, hospital #, admission #, mode, OR #) the account's patients.
    registry.add(QStringLiteral("Billing..sp_Billing_ListOfPatientsForAllocatedAccount"),
                 patientsOfAccount);
    // (type, IDNum, HospNum, "PY"/"AI", amount, user, DrCr, item, "H", "P", "AR", company,
    // document #, receivable, account) records one line of an allocation.
    registry.add(QStringLiteral("Billing..sp_PARS_SaveAllocatedCharges"), saveAllocatedCharge);
    // (IDNum, -, user) works out and keeps the admission's receivable.
    registry.add(QStringLiteral("Billing..spPars_UpdateReceivableInfo"), updateReceivable);
}

} // namespace server
