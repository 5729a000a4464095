/*
 * Registers database procedure handlers for three kinds of work: moving an outpatient visit's
 * unbilled balance onto an open admission, keeping account and credit settings, and repricing room
 * charges after a room transfer. Each handler takes a connection and a positional argument list
 * and returns a recordset; write-only handlers return the empty one from nothing(). A
 * consolidation runs openConsolidation, which records the admission–visit pair under a newly drawn
 * reference number, and then postHospitalPart and postFeePart, which post matching lines on both
 * bills under that reference. UnConsolidate later finds those lines through the same reference.
 * Multi-step writes call commit only after their last step, so a DbError thrown midway skips it.
 */
#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/counter.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/consolidation_rules.h"
#include "server/procedures/ledger.h"
#include "server/procedures/procedures.h"

namespace server {

using base::Money;

// Pairs each unbilled visit that has lines in tbBillOPDailyOut with an admission of the same
// HospNum that has no BillingDate or DcrDate and whose IDNum is non-empty and all digits, because
// GLOB '*[^0-9]*' matches any text containing a non-digit. Pairs where either side already has a
// consolidation record are left out. The join is on HospNum only, so one visit can pair with
// several open admissions, and one admission with several visits.
QString consolidationCandidatesSql() {
    return QStringLiteral(
        "SELECT o.IDNum AS OPDIDNum, o.HospNum AS HospNum, p.IDNum AS IDNum, "
        "p.AdmDate AS AdmDate, o.AdmDate AS OPDDate, p.RoomID AS RoomID "
        "FROM Patient_Data..tbOutPatient o "
        "JOIN Patient_Data..tbPatient p ON p.HospNum = o.HospNum "
        "AND p.BillingDate IS NULL AND p.DcrDate IS NULL "
        "AND p.IDNum <> '' AND p.IDNum NOT GLOB '*[^0-9]*' "
        "AND NOT EXISTS (SELECT 1 FROM Billing..tbBillConsolidation a WHERE a.IDNum = p.IDNum) "
        "WHERE o.BillingDate IS NULL "
        "AND EXISTS (SELECT 1 FROM Billing..tbBillOPDailyOut l WHERE l.IDNum = o.IDNum) "
        "AND NOT EXISTS (SELECT 1 FROM Billing..tbBillConsolidation k "
        "WHERE k.OPDIDNum = o.IDNum)");
}

namespace {

// Takes the time from the database server rather than the local clock, formatted as SQL date-time
// text.
QString now(db::Connection& c) {
    return base::sqlDateTime(c.serverNow());
}

// Reads the value as Money before it becomes a double, so the value is interpreted the same way as
// the stored amounts, and then passes it to base::generalNumber.
QVariant plain(const QVariant& number) {
    return base::generalNumber(Money::fromVariant(number).toDouble());
}

// Looks the ID up in the table that accountTable chooses for it and is true when at least one row
// matches.
bool billExists(db::Connection& c, const QString& idNum) {
    return !c.query(QStringLiteral("SELECT 1 FROM %1 WHERE IDNum = ?").arg(accountTable(idNum)),
                    {idNum})
                .eof();
}

// The hospital's part of the balance and the doctors' fees still owed: what a consolidation
// moves.
db::Recordset confinementBill(db::Connection& c, const QVariantList& a) {
    // Trimmed because callers may pass padded IDs, and the bill lookup compares the ID exactly.
    const QString idNum = a.value(0).toString().trimmed();
    // Both columns are set before the existence check, so an unknown ID yields a recordset with
    // the right columns and no rows instead of an error.
    db::Recordset row({QStringLiteral("HospitalBill"), QStringLiteral("ProfFee")}, {});
    if (!billExists(c, idNum))
        return row;
    // Both totals come from one bill::figures call, so the hospital part and the fee part reflect
    // the same state of the bill.
    const bill::Figures f = bill::figures(c, idNum);
    row.addRow({f.hospitalBill().toDouble(), f.medicalFee().toDouble()});
    return row;
}

// Checks the consolidation record before checking that the rows exist. The OR also refuses an
// admission that is already paired with any other visit, so this path never gives an admission or
// a visit a second record.
void refuseUnlessOpenPair(db::Connection& c, const QString& admission, const QString& visit) {
    if (!c.query("SELECT 1 FROM Billing..tbBillConsolidation WHERE IDNum = ? OR OPDIDNum = ?",
                 {admission, visit})
             .eof())
        throw db::DbError(QStringLiteral("Admission %1 or visit %2 is already consolidated.")
                              .arg(admission, visit));
    if (c.query("SELECT 1 FROM Patient_Data..tbPatient WHERE IDNum = ?", {admission}).eof())
        throw db::DbError(QStringLiteral("No admission %1").arg(admission));
    if (c.query("SELECT 1 FROM Patient_Data..tbOutPatient WHERE IDNum = ?", {visit}).eof())
        throw db::DbError(QStringLiteral("No visit %1").arg(visit));
}

// One line on the admission and its credit on the visit, under the consolidation's reference.
void postPair(db::Connection& c, const QVariantList& a, const QString& refNum,
              const QString& revenueId, const QString& itemId, const QString& drCr,
              const Money& amount) {
    // The time is read once, so both lines of the pair carry the same TransDate.
    const QString when = now(c);
    // %1 is replaced by the target table, and Quantity is always 1. The arguments used are the
    // admission (0), the visit (1), the HospNum (2) and the employee code (4).
    const char* insert = "INSERT INTO %1 (IDNum, HospNum, RevenueID, ItemID, RefNum, TransDate, "
                         "Quantity, Amount, DrCr, UserID) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?)";
    c.execute(QString::fromLatin1(insert).arg("Billing..tbBillDailyBill"),
              {a.value(0), a.value(2), revenueId, itemId, refNum, when, QVariant::fromValue(amount),
               drCr, a.value(4)});
    // The visit line carries the negated amount with the same DrCr, so the two lines sum to zero.
    // For a balance of 1,500, the admission gets +1,500 and the visit gets −1,500.
    c.execute(QString::fromLatin1(insert).arg("Billing..tbBillOPDailyOut"),
              {a.value(1), a.value(2), revenueId, itemId, refNum, when,
               QVariant::fromValue(-amount), drCr, a.value(4)});
}

// The visit's hospital balance moves whole: its payments and discounts go with its charges,
// so the admission owes afterwards what both owed before.
void postHospitalPart(db::Connection& c, const QVariantList& a, const QString& refNum) {
    // Only a zero balance is skipped; a negative one, where the visit holds a credit, is still
    // posted. The line uses RevenueID "OC" and the visit's number as its ItemID.
    const Money hb = bill::hospitalFigures(c, a.value(1).toString()).hospitalBill();
    if (!hb.isZero())
        postPair(c, a, refNum, QStringLiteral("OC"), a.value(1).toString(), QStringLiteral("D"),
                 hb);
}

// Each doctor's fee still owed moves as that doctor's fee line.
void postFeePart(db::Connection& c, const QVariantList& a, const QString& refNum) {
    // For each doctor's row the amount owed is Excess minus Payment: Excess 2,000 with Payment 500
    // posts 1,500 under "MD" with that doctor's ItemID and DrCr "P". A zero amount is skipped; a
    // negative one is posted.
    for (db::Recordset d = bill::doctorFees(c, a.value(1).toString()); !d.eof(); d.next()) {
        const Money owed = d.money("Excess") - d.money("Payment");
        if (!owed.isZero())
            postPair(c, a, refNum, QStringLiteral("MD"), d.text("ItemID"), QStringLiteral("P"),
                     owed);
    }
}

// (admission, visit, HospNum, amount, employee code): the record, the visit's link and the
// admission's credit-status row; returns the record's reference.
QString openConsolidation(db::Connection& c, const QVariantList& a) {
    const QString admission = a.value(0).toString();
    const QString visit = a.value(1).toString();
    // The checks run before the counter is drawn and before anything is written, so a refused pair
    // throws before any row is inserted.
    refuseUnlessOpenPair(c, admission, visit);
    // The reference comes from the Refnum counter in tbPARSLastRefNum and ties the record to every
    // line that postPair writes under it.
    const QString refNum = QString::number(
        db::drawCounter(c, QStringLiteral("Billing..tbPARSLastRefNum"), QStringLiteral("Refnum")));
    // The Amount is the caller's figure (argument 3) read as Money, not a total computed here.
    // Consolidate_PF later adds to it.
    c.execute("INSERT INTO Billing..tbBillConsolidation (IDNum, OPDIDNum, HospNum, RefNum, "
              "Amount, UserID, ConsolidationDate) VALUES (?, ?, ?, ?, ?, ?, ?)",
              {admission, visit, a.value(2), refNum,
               QVariant::fromValue(Money::fromVariant(a.value(3))), a.value(4), now(c)});
    // The visit's AdmNum points to the admission; UnConsolidate sets it back to NULL.
    c.execute("UPDATE Patient_Data..tbOutPatient SET AdmNum = ? WHERE IDNum = ?",
              {admission, visit});
    // Inserts an empty credit-status row only when none exists, so the update below always has a
    // row to change and any existing row keeps its other columns.
    c.execute("INSERT INTO Billing..tbBillCreditStatus (IDNum) SELECT ? WHERE NOT EXISTS "
              "(SELECT 1 FROM Billing..tbBillCreditStatus WHERE IDNum = ?)",
              {admission, admission});
    c.execute("UPDATE Billing..tbBillCreditStatus SET OPDIDNum = ? WHERE IDNum = ?",
              {visit, admission});
    return refNum;
}

// Returned by handlers whose only effect is on the database.
db::Recordset nothing() {
    return db::Recordset();
}

// Rows of a recordset with the named columns turned into plain number text.
db::Recordset withPlainNumbers(db::Recordset rows, const QStringList& numeric) {
    db::Recordset out(rows.columns(), {});
    QList<int> at;
    // Column positions are found once, before the row loop, instead of looking names up in every
    // row.
    for (const QString& name : numeric)
        at << rows.indexOf(name);
    for (; !rows.eof(); rows.next()) {
        QVector<QVariant> row;
        for (int i = 0; i < rows.columns().size(); ++i)
            row << (at.contains(i) ? plain(rows.field(i)) : rows.field(i));
        out.addRow(row);
    }
    return out;
}

// Joins a bill line B to its department description and to its catalog entry. For an examination
// the match is SectionID to RevenueID and ExamID to ItemID; for other revenue it is RevenueID and
// ItemID. All three are LEFT JOINs, so unmatched lines stay in the result unless the caller
// filters them out.
const char* const kRatedItem =
    "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
    "LEFT JOIN Build_File..tbcoExamination E ON E.SectionID = B.RevenueID AND E.ExamID = B.ItemID "
    "LEFT JOIN Build_File..tbcoOtherRevenue O ON O.RevenueID = B.RevenueID AND O.ItemID = "
    "B.ItemID ";

// Builds the price expression for one rate letter. The examination rate wins, then the
// other-revenue rate, then 0; for 'C' the result is COALESCE(E.RateC, O.RateC, 0).
QString rate(QChar letter) {
    return QStringLiteral("COALESCE(E.Rate%1, O.Rate%1, 0)").arg(letter);
}

void registerConsolidationWork(db::ProcedureRegistry& registry) {
    // All three procedure names share one handler and return the same two figures.
    for (const char* name :
         {"Billing..sp_PARS_LoadConfinementBill", "Billing..sp_PARS_LoadConfinementBill_GUTE",
          "Billing..sp_PARS_LoadConfinementBill_OutPatient"})
        registry.add(QString::fromLatin1(name), confinementBill);

    registry.add(
        QStringLiteral("Billing..sp_BILLING_LoadPatientForConsolidation"),
        [](db::Connection& c, const QVariantList&) {
            db::Recordset out({"HospNum", "OPDIDNum", "IDNum", "PatientName", "AdmDate", "OPDDate",
                               "RoomID", "OPDTotalBill"},
                              {});
            // Computes the figures of every candidate visit in one call, keyed by visit IDNum,
            // instead of querying once per output row.
            const QHash<QString, bill::Figures> figures = bill::figuresOf(
                c, "SELECT OPDIDNum AS IDNum FROM (" + consolidationCandidatesSql() + ") k", {});
            // Groups by admission and HospNum. When an admission pairs with several visits, MAX
            // keeps the highest visit number and the latest dates, so each admission appears once.
            db::Recordset rows =
                c.query("SELECT k.HospNum, MAX(k.OPDIDNum) AS OPDIDNum, k.IDNum, "
                        "MAX(TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') "
                        "|| ' ' || COALESCE(m.MiddleName, ''))) AS PatientName, "
                        "MAX(k.AdmDate) AS AdmDate, MAX(k.OPDDate) AS OPDDate, "
                        "MAX(k.RoomID) AS RoomID FROM (" +
                        consolidationCandidatesSql() +
                        ") k LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = k.HospNum "
                        "GROUP BY k.IDNum, k.HospNum ORDER BY k.IDNum");
            for (; !rows.eof(); rows.next()) {
                const QString visit = rows.text("OPDIDNum");
                // Returns an empty string for a value that does not parse as a date-time;
                // otherwise it formats the value as MM/dd/yyyy.
                const auto date = [&](const char* column) {
                    const auto when = base::parseDateTime(rows.text(column));
                    return when ? base::formatDateTime(*when, "MM/dd/yyyy") : QString();
                };
                out.addRow({rows.field("HospNum"), visit, rows.field("IDNum"),
                            rows.field("PatientName"), date("AdmDate"), date("OPDDate"),
                            rows.field("RoomID"),
                            base::formatNumber(figures.value(visit.trimmed()).balance(),
                                               "#,##0.00")});
            }
            return out;
        });

    // Lists a visit's lines except those whose RefNum belongs to a consolidation of that visit,
    // which hides the credit lines that postPair wrote. NULL RefNums are compared as ''.
    // Department falls back to RevenueID and Description to ItemID.
    registry.add(QStringLiteral("BILLING..sp_BILLING_LoadOPDCharges"),
                 [](db::Connection& c, const QVariantList& a) {
                     return withPlainNumbers(
                         c.query("SELECT B.IDNum, B.TransDate, "
                                 "COALESCE(R.Description, B.RevenueID) AS Department, B.RefNum, "
                                 "B.Quantity, B.Amount, "
                                 "COALESCE(E.Description, O.Description, B.ItemID) AS Description, "
                                 "B.RevenueID FROM Billing..tbBillOPDailyOut B " +
                                     QString::fromLatin1(kRatedItem) +
                                     "WHERE B.IDNum = ? AND COALESCE(B.RefNum, '') NOT IN "
                                     "(SELECT COALESCE(RefNum, '') FROM "
                                     "Billing..tbBillConsolidation WHERE OPDIDNum = B.IDNum) "
                                     "ORDER BY B.TransDate, B.LineID",
                                 {a.value(0).toString().trimmed()}),
                         {"Quantity", "Amount"});
                 });

    // Arguments are (admission, visit, HospNum, amount, employee code). The record is opened first
    // because both posting steps need its reference, and all three steps share one transaction.
    registry.add(QStringLiteral("Billing..sp_BILLING_Consolidate"),
                 [](db::Connection& c, const QVariantList& a) {
                     auto tx = c.transaction();
                     const QString refNum = openConsolidation(c, a);
                     postHospitalPart(c, a, refNum);
                     postFeePart(c, a, refNum);
                     tx.commit();
                     return nothing();
                 });
    // Moves only the hospital part. Doctors' fees can be moved later by Consolidate_PF under the
    // same record.
    registry.add(QStringLiteral("Billing..sp_BILLING_Consolidate_HB"),
                 [](db::Connection& c, const QVariantList& a) {
                     auto tx = c.transaction();
                     postHospitalPart(c, a, openConsolidation(c, a));
                     tx.commit();
                     return nothing();
                 });
    registry.add(QStringLiteral("Billing..sp_BILLING_Consolidate_PF"), [](db::Connection& c,
                                                                          const QVariantList& a) {
        auto tx = c.transaction();
        // Looks up the record for this exact admission–visit pair. When no row or a NULL is found,
        // the result is an empty string, which the check below refuses.
        const QString refNum = c.scalar("SELECT RefNum FROM Billing..tbBillConsolidation "
                                        "WHERE IDNum = ? AND OPDIDNum = ?",
                                        {a.value(0), a.value(1)})
                                   .toString();
        if (refNum.isEmpty())
            throw db::DbError(QStringLiteral("Admission %1 has no consolidation with visit %2")
                                  .arg(a.value(0).toString(), a.value(1).toString()));
        postFeePart(c, a, refNum);
        // Adds the caller's amount to the record's total. COALESCE lets a NULL Amount count as 0,
        // so 0 plus 300 gives 300.
        c.execute("UPDATE Billing..tbBillConsolidation SET Amount = "
                  "COALESCE(Amount, 0) + ? WHERE RefNum = ?",
                  {QVariant::fromValue(Money::fromVariant(a.value(3))), refNum});
        tx.commit();
        return nothing();
    });
    // (admission IDNum, HospNum, employee code) undoes the admission's consolidations: the
    // lines on both bills, the visits' links and the records, all or nothing.
    registry.add(QStringLiteral("Billing..sp_BILLING_UnConsolidate"),
                 [](db::Connection& c, const QVariantList& a) {
                     auto tx = c.transaction();
                     // Selects the references of this admission's records for this HospNum. It is
                     // spliced into both DELETEs, so its two placeholders are bound again for each
                     // one.
                     const char* mine = "(SELECT RefNum FROM Billing..tbBillConsolidation "
                                        "WHERE IDNum = ? AND HospNum = ?)";
                     // Lines are deleted before the records, because every subquery here reads
                     // tbBillConsolidation; deleting the records first would leave the lines
                     // unmatched.
                     c.execute(QStringLiteral("DELETE FROM Billing..tbBillDailyBill "
                                              "WHERE IDNum = ? AND RefNum IN %1")
                                   .arg(mine),
                               {a.value(0), a.value(0), a.value(1)});
                     // The bindings follow the placeholder order: first the admission and HospNum
                     // for the visit subquery, then the same two for the reference subquery.
                     c.execute(QStringLiteral("DELETE FROM Billing..tbBillOPDailyOut WHERE IDNum "
                                              "IN (SELECT OPDIDNum FROM "
                                              "Billing..tbBillConsolidation WHERE IDNum = ? AND "
                                              "HospNum = ?) AND RefNum IN %1")
                                   .arg(mine),
                               {a.value(0), a.value(1), a.value(0), a.value(1)});
                     c.execute("UPDATE Patient_Data..tbOutPatient SET AdmNum = NULL WHERE IDNum "
                               "IN (SELECT OPDIDNum FROM Billing..tbBillConsolidation "
                               "WHERE IDNum = ? AND HospNum = ?)",
                               {a.value(0), a.value(1)});
                     // Clears the credit-status link only when it points to one of the visits
                     // being released; a link to any other visit is kept.
                     c.execute("UPDATE Billing..tbBillCreditStatus SET OPDIDNum = NULL "
                               "WHERE IDNum = ? AND OPDIDNum IN (SELECT OPDIDNum FROM "
                               "Billing..tbBillConsolidation WHERE IDNum = ? AND HospNum = ?)",
                               {a.value(0), a.value(0), a.value(1)});
                     c.execute("DELETE FROM Billing..tbBillConsolidation "
                               "WHERE IDNum = ? AND HospNum = ?",
                               {a.value(0), a.value(1)});
                     tx.commit();
                     return nothing();
                 });
}

void registerAccountWork(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Billing..sp_PARS_LoadAccountNumFromtbPatient"),
                 [](db::Connection& c, const QVariantList& a) {
                     // Company is 'PERSONAL' when the admission is charged to the patient's own
                     // HospNum; otherwise it is the matching company name, or '' when there is
                     // none. An unknown IDNum returns no row.
                     return c.query(
                         "SELECT COALESCE(p.AccountNum, '') AS AccountNum, "
                         "CASE WHEN p.AccountNum = p.HospNum THEN 'PERSONAL' "
                         "ELSE COALESCE(k.Company, '') END AS Company "
                         "FROM Patient_Data..tbPatient p LEFT JOIN Build_File..tbcoCompany k "
                         "ON k.AccountNum = p.AccountNum WHERE p.IDNum = ?",
                         {a.value(0)});
                 });
    registry.add(QStringLiteral("Billing..sp_PARS_LoadOutPatientGuarantor"),
                 [](db::Connection& c, const QVariantList& a) {
                     // Returns the visit's guarantor details with NULLs turned into ''. Company
                     // follows the same 'PERSONAL' rule used for admissions.
                     return c.query(
                         "SELECT COALESCE(o.GuarantorName, '') AS GuarantorName, "
                         "COALESCE(o.GuarantorAddress, '') AS GuarantorAddress, "
                         "COALESCE(o.GuarantorTelNum, '') AS GuarantorTelNum, "
                         "COALESCE(o.GuarantorEmployer, '') AS GuarantorEmployer, "
                         "COALESCE(o.EmployerAddress, '') AS EmployerAddress, "
                         "COALESCE(o.AccountNum, '') AS AccountNum, "
                         "CASE WHEN o.AccountNum = o.HospNum THEN 'PERSONAL' "
                         "ELSE COALESCE(k.Company, '') END AS Company "
                         "FROM Patient_Data..tbOutPatient o LEFT JOIN Build_File..tbcoCompany k "
                         "ON k.AccountNum = o.AccountNum WHERE o.IDNum = ?",
                         {a.value(0)});
                 });
    registry.add(QStringLiteral("Billing..sp_Billing_UpdateAccountNum"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString id = a.value(0).toString();
                     // Updates whichever table accountTable picks for the ID. A result of zero
                     // changed rows means the ID does not exist there and is reported as an error.
                     if (c.execute(QStringLiteral("UPDATE %1 SET AccountNum = ? WHERE IDNum = ?")
                                       .arg(accountTable(id)),
                                   {a.value(1), id}) == 0)
                         throw db::DbError(QStringLiteral("No admission or visit %1").arg(id));
                     return nothing();
                 });
    registry.add(
        QStringLiteral("Billing..sp_Billing_LoadPatientsWithBalancesHigherThanCreditLimit"),
        [](db::Connection& c, const QVariantList&) {
            db::Recordset out({"BillingDate", "IDNum", "AskCashBasis", "LastName", "FirstName",
                               "MiddleName", "TotalBill", "CreditLimit"},
                              {});
            // isAdmissionNumberSql limits the rows to admission numbers, and a NULL Creditline is
            // read as a limit of 0.
            db::Recordset rows =
                c.query(QStringLiteral(
                            "SELECT p.IDNum, p.BillingDate, COALESCE(p.CashBasis, 0) AS CashBasis, "
                            "COALESCE(m.LastName, '') AS LastName, COALESCE(m.FirstName, '') AS "
                            "FirstName, COALESCE(m.MiddleName, '') AS MiddleName, "
                            "COALESCE(p.Creditline, 0) AS Limit_ FROM Patient_Data..tbPatient p "
                            "LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum WHERE %1 "
                            "ORDER BY p.IDNum")
                            .arg(isAdmissionNumberSql(QStringLiteral("p.IDNum"))));
            // Balances for all admissions are loaded once; an ID missing from the hash gets a
            // default-constructed Money.
            const QHash<QString, Money> balances = bill::admissionBalances(c);
            for (; !rows.eof(); rows.next()) {
                const QString id = rows.text("IDNum");
                const Money balance = balances.value(id);
                const Money limit = rows.money("Limit_");
                // Only balances strictly above the limit are listed: with a limit of 0, a balance
                // of 0.01 is listed and a balance of 0 is not.
                if (balance <= limit)
                    continue;
                const auto billed = base::parseDateAndTime(rows.text("BillingDate"));
                // AskCashBasis is reduced to 1 or 0, and a BillingDate that does not parse is
                // shown as an empty string.
                out.addRow({billed ? base::formatDateTime(*billed, "MM/dd/yyyy") : QString(), id,
                            rows.integer("CashBasis") != 0 ? 1 : 0, rows.field("LastName"),
                            rows.field("FirstName"), rows.field("MiddleName"),
                            base::generalNumber(balance.toDouble()),
                            base::generalNumber(limit.toDouble())});
            }
            return out;
        });
    registry.add(QStringLiteral("Billing..sp_Billing_UpdateCreditBasis"),
                 [](db::Connection& c, const QVariantList& a) {
                     // Arguments are (IDNum, flag); any non-zero flag is stored as 1. An admission
                     // that does not exist raises an error instead of changing nothing.
                     if (c.execute("UPDATE Patient_Data..tbPatient SET CashBasis = ? "
                                   "WHERE IDNum = ?",
                                   {a.value(1).toInt() != 0 ? 1 : 0, a.value(0)}) == 0)
                         throw db::DbError(
                             QStringLiteral("No admission %1").arg(a.value(0).toString()));
                     return nothing();
                 });
    registry.add(QStringLiteral("BILLING..sp_BILLING_LoadCashBasisInfoOthers"),
                 [](db::Connection& c, const QVariantList& a) {
                     // NULL flags read as 0. An admission with no credit-status row returns no row
                     // at all.
                     return c.query("SELECT COALESCE(OkeyNeuro, 0) AS OkeyNeuro, "
                                    "COALESCE(OkeyCathLab, 0) AS OkeyCathLab, "
                                    "COALESCE(OkeyRR, 0) AS OkeyRR "
                                    "FROM Billing..tbBillCreditStatus WHERE IDNum = ?",
                                    {a.value(0)});
                 });
    // (IDNum, Neuro, Recovery Room, Cath Lab)
    registry.add(QStringLiteral("Billing..sp_BILLING_CloseOpenAccountOthers"),
                 [](db::Connection& c, const QVariantList& a) {
                     auto tx = c.transaction();
                     // Creates the status row when it is missing, so the update that follows
                     // always applies. The argument order is Neuro, then Recovery Room, then Cath
                     // Lab.
                     c.execute("INSERT INTO Billing..tbBillCreditStatus (IDNum) SELECT ? WHERE "
                               "NOT EXISTS (SELECT 1 FROM Billing..tbBillCreditStatus "
                               "WHERE IDNum = ?)",
                               {a.value(0), a.value(0)});
                     c.execute("UPDATE Billing..tbBillCreditStatus SET OkeyNeuro = ?, OkeyRR = ?, "
                               "OkeyCathLab = ? WHERE IDNum = ?",
                               {a.value(1).toInt() != 0 ? 1 : 0, a.value(2).toInt() != 0 ? 1 : 0,
                                a.value(3).toInt() != 0 ? 1 : 0, a.value(0)});
                     tx.commit();
                     return nothing();
                 });
}

void registerRoomWork(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Billing..Billing_patientGetCharges"), [](db::Connection& c,
                                                                          const QVariantList& a) {
        // Adds eight price columns, RateA to RateH. Each is the item's rate times its quantity,
        // with a NULL quantity counted as 1: a RateB of 250 with Quantity 3 gives RateB 750.
        QString prices;
        for (QChar letter : QStringLiteral("ABCDEFGH"))
            prices += QStringLiteral(", %1 * COALESCE(B.Quantity, 1) AS Rate%2")
                          .arg(rate(letter), letter);
        const QStringList numeric{"Quantity", "Amount", "RateA", "RateB", "RateC",
                                  "RateD",    "RateE",  "RateF", "RateG", "RateH"};
        // Mark and Marked are constant columns. Lines with no examination or other-revenue entry
        // are dropped, so every row has catalog rates.
        return withPlainNumbers(
            c.query(
                QStringLiteral("SELECT '' AS Mark, B.TransDate, B.RefNum, "
                               "COALESCE(E.Description, O.Description, B.ItemID) AS Description, "
                               "B.Quantity, B.ItemID, B.DrCr, B.RevenueID, "
                               "COALESCE(B.PPCode, '') AS PPCode, '0' AS Marked, B.Amount%1 "
                               "FROM Billing..tbBillDailyBill B %2 WHERE B.IDNum = ? AND %3 "
                               "AND (E.ExamID IS NOT NULL OR O.ItemID IS NOT NULL) "
                               "ORDER BY B.TransDate, B.LineID")
                    .arg(prices, QString::fromLatin1(kRatedItem), bill::hospitalChargeLine()),
                {a.value(0).toString().trimmed()}),
            numeric);
    });
    registry.add(
        QStringLiteral("Billing..sp_Billing_LoadClinicalCharges"),
        [](db::Connection& c, const QVariantList& a) {
            const QString id = a.value(0).toString().trimmed();
            // Only the most recent transfer is used. Its new room's class selects the rate, and
            // its date is the cut-off for the lines below.
            const db::Recordset transfer =
                c.query("SELECT t.Transferdate, COALESCE(r.RoomClassID, '') AS RoomClassID "
                        "FROM Patient_Data..tbAdmRoomTransfer t LEFT JOIN Build_File..tbcoRoom r "
                        "ON r.RoomID = t.NewRoomID WHERE t.IDNum = ? "
                        "ORDER BY t.Transferdate DESC LIMIT 1",
                        {id});
            db::Recordset out({"TransDate", "RevenueID", "Refnum", "ItemID", "Description",
                               "Quantity", "Amount", "NewAmount", "Diff"},
                              {});
            // An admission without a transfer returns the columns and no rows.
            if (transfer.eof())
                return out;
            const QString roomClass = transfer.text("RoomClassID");
            const QString letters = QStringLiteral("ABCDEFGH");
            // Only a room class that is a single letter from A to H is spliced into the SQL. Any
            // other class gives a constant price of 0.
            const QString newRate = roomClass.size() == 1 && letters.contains(roomClass)
                                        ? rate(roomClass[0])
                                        : QStringLiteral("0");
            // Returns the rated hospital lines dated before the transfer, each priced at the new
            // room's rate times its quantity.
            db::Recordset rows = c.query(
                QStringLiteral("SELECT B.TransDate, B.RevenueID, B.RefNum, B.ItemID, "
                               "COALESCE(E.Description, O.Description, B.ItemID) AS Description, "
                               "B.Quantity, B.Amount, B.NewAmount, "
                               "%1 * COALESCE(B.Quantity, 1) AS Price "
                               "FROM Billing..tbBillDailyBill B %2 WHERE B.IDNum = ? AND %3 "
                               "AND (E.ExamID IS NOT NULL OR O.ItemID IS NOT NULL) "
                               "AND B.TransDate < ? ORDER BY B.TransDate, B.LineID")
                    .arg(newRate, QString::fromLatin1(kRatedItem), bill::hospitalChargeLine()),
                {id, transfer.text("Transferdate")});
            for (; !rows.eof(); rows.next()) {
                // A line that already has a NewAmount counts as repriced: its price equals that
                // amount, so its Diff is 0. Otherwise, Amount 1,000 with Price 1,200 gives
                // NewAmount 1,200 and Diff 200.
                const bool repriced = !rows.isNull("NewAmount");
                const Money amount = repriced ? rows.money("NewAmount") : rows.money("Amount");
                const Money price = repriced ? amount : rows.money("Price");
                out.addRow({rows.field("TransDate"), rows.field("RevenueID"), rows.field("RefNum"),
                            rows.field("ItemID"), rows.field("Description"),
                            plain(rows.field("Quantity")), plain(QVariant::fromValue(amount)),
                            plain(QVariant::fromValue(price)),
                            plain(QVariant::fromValue(price - amount))});
            }
            return out;
        });
    registry.add(QStringLiteral("Billing..sp_Billing_LoadTransferTrail"),
                 [](db::Connection& c, const QVariantList& a) {
                     // Amount totals the bill lines whose RefNum equals the entry's DebitMemo; an
                     // empty or NULL memo gives 0. The newest entries come first, and HistoryID
                     // breaks ties on equal TransDate.
                     return withPlainNumbers(
                         c.query("SELECT h.Status, COALESCE(h.DebitMemo, '') AS DebitMemo, "
                                 "h.OldRoomID, h.NewRoomID, h.UserID, h.TransDate, "
                                 "COALESCE((SELECT SUM(b.Amount) FROM Billing..tbBillDailyBill b "
                                 "WHERE b.IDNum = h.IDNum AND h.DebitMemo <> '' "
                                 "AND b.RefNum = h.DebitMemo), 0) AS Amount "
                                 "FROM Billing..tbBillRoomTransferHistory h WHERE h.IDNum = ? "
                                 "ORDER BY h.TransDate DESC, h.HistoryID DESC",
                                 {a.value(0).toString().trimmed()}),
                         {"Amount"});
                 });
    registry.add(QStringLiteral("Billing..sp_BILLING_GetNewRUControlNum"),
                 [](db::Connection& c, const QVariantList&) {
                     // Advances the ControlNum counter in tbBillRoomUpgrade; the drawn value is
                     // not put into the result.
                     db::drawCounter(c, QStringLiteral("Billing..tbBillRoomUpgrade"),
                                     QStringLiteral("ControlNum"));
                     return nothing();
                 });
    // (admission, RefNum, ItemID, old amount, new amount, debit memo)
    registry.add(QStringLiteral("Billing..sp_Billing_UpdateAmountRoomTransfer"),
                 [](db::Connection& c, const QVariantList& a) {
                     // The NewAmount IS NULL condition changes only lines not yet repriced, so a
                     // repeated call keeps the first new amount.
                     c.execute("UPDATE Billing..tbBillDailyBill SET NewAmount = ?, DebitMemo = ? "
                               "WHERE IDNum = ? AND RefNum = ? AND ItemID = ? "
                               "AND NewAmount IS NULL",
                               {QVariant::fromValue(Money::fromVariant(a.value(4))), a.value(5),
                                a.value(0), a.value(1), a.value(2)});
                     return nothing();
                 });
    // (admission, RefNum, ItemID, difference, employee code, debit memo, old, new)
    registry.add(
        QStringLiteral("Billing..sp_Billing_InsertTransferDifference"),
        [](db::Connection& c, const QVariantList& a) {
            // HospNum and RevenueID are copied from the original line, so the difference line
            // lands in the same department.
            const db::Recordset line =
                c.query("SELECT HospNum, RevenueID FROM Billing..tbBillDailyBill "
                        "WHERE IDNum = ? AND RefNum = ? AND ItemID = ? LIMIT 1",
                        {a.value(0), a.value(1), a.value(2)});
            if (line.eof())
                throw db::DbError(
                    QStringLiteral("Admission %1 has no line %2 %3")
                        .arg(a.value(0).toString(), a.value(1).toString(), a.value(2).toString()));
            // The difference is posted as a debit with Quantity 0 under the debit memo as its
            // RefNum, with the original ItemID. This is the line that LoadTransferTrail totals and
            // RevokedTranferAmount deletes.
            c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                      "RefNum, TransDate, Quantity, Amount, DrCr, UserID) "
                      "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 'D', ?)",
                      {a.value(0), line.field("HospNum"), line.field("RevenueID"), a.value(2),
                       a.value(5), now(c), QVariant::fromValue(Money::fromVariant(a.value(3))),
                       a.value(4)});
            return nothing();
        });
    registry.add(QStringLiteral("Billing..sp_Billing_RevokedTranferAmount"),
                 [](db::Connection& c, const QVariantList& a) {
                     auto tx = c.transaction();
                     // Picks the latest pending ('P') transfer whose memo still appears on a bill
                     // line, either as a DebitMemo or as a RefNum. With no such transfer the memo
                     // is empty and nothing changes.
                     const QString memo =
                         c.scalar("SELECT DebitMemo FROM Billing..tbBillRoomTransferHistory h "
                                  "WHERE h.IDNum = ? AND h.Status = 'P' AND EXISTS (SELECT 1 FROM "
                                  "Billing..tbBillDailyBill b WHERE b.IDNum = h.IDNum AND "
                                  "(b.DebitMemo = h.DebitMemo OR b.RefNum = h.DebitMemo)) "
                                  "ORDER BY h.TransDate DESC, h.HistoryID DESC LIMIT 1",
                                  {a.value(0)})
                             .toString();
                     if (!memo.isEmpty()) {
                         // Removes the difference lines posted under the memo, then clears the
                         // repricing on the lines that carry it, so those lines return to their
                         // original Amount.
                         c.execute(
                             "DELETE FROM Billing..tbBillDailyBill WHERE IDNum = ? AND RefNum = ?",
                             {a.value(0), memo});
                         c.execute("UPDATE Billing..tbBillDailyBill SET NewAmount = NULL, "
                                   "DebitMemo = NULL WHERE IDNum = ? AND DebitMemo = ?",
                                   {a.value(0), memo});
                     }
                     tx.commit();
                     return nothing();
                 });
}

} // namespace

// Registers all three groups on one registry.
void registerAccountMaintenance(db::ProcedureRegistry& registry) {
    registerConsolidationWork(registry);
    registerAccountWork(registry);
    registerRoomWork(registry);
}

} // namespace server
