/*
 * Works out bill figures from ledger lines. Predicates such as hospitalChargeLine and
 * doctorFeeLine sort each line into a hospital charge, a hospital discount, a payment, or a
 * doctor's fee, discount or payment. The *Sums builders turn lines read through a SummedLines
 * source into one row per bill and department or doctor, with PHIC's share joined on. The list
 * functions query those sums for display. readFigures runs them together under one materialized
 * CTE and folds the rows into a Figures per bill, from which balances, the primary payer's share
 * and the spread of discounts over departments are derived.
 */
#include "server/procedures/bill_figures.h"

#include "base/numbers.h"
#include "db/connection.h"
#include "db/row.h"
#include "server/procedures/ledger.h"
#include "server/procedures/summed_lines.h"

namespace server::bill {

namespace {

using base::Money;

// Receipts of the cashier; the senior and PWD discounts count as discounts even where their
// codes are not kept as discount types.
const char* const kPaymentCodes = "('FP', 'OR', 'PY')";
// The codes of redemption lines; redemptionLine builds the SQL test and isRedemption the in-code
// test from this one list.
QStringList redemptionCodes() {
    return {QStringLiteral("VR"), QStringLiteral("DL")};
}

// The lines of `table` with their revenue codes.
QString fromTable(const QString& table) {
    // The trailing space lets callers append WHERE or another JOIN directly; every predicate below
    // refers to B for the line and R for its revenue code.
    return QStringLiteral("FROM %1 B LEFT JOIN Build_File..tbCoRevenueCode R "
                          "ON R.RevenueID = B.RevenueID ")
        .arg(table);
}

QString fromLedger(const QString& idNum) {
    return fromTable(ledgerTable(idNum));
}

// The bill's posted lines, or those posted up to a cut-off (then the cut-off binds before the
// bill's number).
QString fromLedger(const QString& idNum, const QString& postedUpTo) {
    // With a cut-off, its placeholder sits inside the subquery and so comes before the bill's own
    // placeholder; binds() returns the values in that order.
    if (postedUpTo.isEmpty())
        return fromLedger(idNum);
    return QStringLiteral("FROM (SELECT * FROM %1 WHERE TransDate <= ?) B LEFT JOIN "
                          "Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID ")
        .arg(ledgerTable(idNum));
}

// For example, IDNum " A12 " with a cut-off binds {cut-off, "A12"}.
QVariantList binds(const QString& idNum, const QString& postedUpTo) {
    if (postedUpTo.isEmpty())
        return {idNum.trimmed()};
    return {postedUpTo, idNum.trimmed()};
}

// A refund's "FP" line of kind "D" gives back part of what was paid to the doctor it names: a
// payment to that doctor taken back, whatever the sign it was posted with.
QString feeRefundLine() {
    return QStringLiteral("(B.RevenueID = 'FP' AND COALESCE(B.DrCr, '') = 'D')");
}

// What a doctor's payment line paid the doctor, as a posted (negative) amount.
QString doctorPaidAmount() {
    // Only refund lines have their sign flipped; every other doctor payment line passes through as
    // posted.
    return QStringLiteral("CASE WHEN %1 THEN -B.Amount ELSE B.Amount END").arg(feeRefundLine());
}

// A missing doctor row or a null name part makes the concatenation null, so the doctor's ItemID
// shows instead.
const QString kDoctorName =
    QStringLiteral("COALESCE('DR. ' || D.FirstName || ' ' || D.LastName, B.ItemID)");

// The readings of the summaries over sums `from` (see SummedLines), one row per bill and
// department or doctor: what a bill's lists show and what the figures of one bill or of every
// admission add up.

// PHIC's share is joined to the sums once they are summed, each by its key (one row of
// tbMedicareCharges per bill and department, of tbMedicarePF per bill and doctor): a look-up per
// sum that a server plans as a scan of the whole table each time where the table is small.

// IDNum, RevenueID, LGRP, CodeDrCr, Description, Amount, PHIC: the hospital charges.
QString chargeSums(const QString& from) {
    // Lines are first grouped per bill and revenue code. MAX only picks the code's attributes,
    // with LGRP defaulting to blank, DrCr to 'D' and the description to the code itself. The share
    // is then joined per group, and a group that PHIC does not cover gets 0.
    return QStringLiteral("SELECT G.IDNum AS IDNum, G.RevenueID AS RevenueID, G.LGRP AS LGRP, "
                          "G.CodeDrCr AS CodeDrCr, G.Description AS Description, "
                          "G.Amount AS Amount, COALESCE(M.Amount, 0) AS PHIC FROM ("
                          "SELECT B.IDNum AS IDNum, B.RevenueID AS RevenueID, "
                          "MAX(COALESCE(R.LGRP, '')) AS LGRP, MAX(COALESCE(R.DrCr, 'D')) AS "
                          "CodeDrCr, MAX(COALESCE(R.Description, B.RevenueID)) AS Description, "
                          "SUM(B.Amount) AS Amount ") +
           from +
           QStringLiteral("WHERE %1 GROUP BY B.IDNum, B.RevenueID) G "
                          "LEFT JOIN Medicare..tbMedicareCharges M ON M.IDNum = G.IDNum "
                          "AND M.RevenueID = G.RevenueID")
               .arg(hospitalChargeLine());
}

// IDNum, RevenueID, Description, Amount (positive): the hospital discounts.
QString discountSums(const QString& from) {
    // The sum is negated so that discounts read positive: lines of -300 and -200 give 500. A code
    // whose lines sum to zero is dropped by the HAVING.
    return QStringLiteral("SELECT B.IDNum AS IDNum, B.RevenueID AS RevenueID, "
                          "MAX(COALESCE(R.ItemName, R.Description, B.RevenueID)) "
                          "AS Description, -SUM(B.Amount) AS Amount ") +
           from +
           QStringLiteral("WHERE %1 GROUP BY B.IDNum, B.RevenueID HAVING SUM(B.Amount) <> 0")
               .arg(hospitalDiscountLine());
}

// IDNum, Amount (positive): the hospital payments.
QString paymentSums(const QString& from) {
    // One row per bill, negated so that payments read positive.
    return QStringLiteral("SELECT B.IDNum AS IDNum, -SUM(B.Amount) AS Amount ") + from +
           QStringLiteral("WHERE %1 GROUP BY B.IDNum").arg(paymentLine());
}

// IDNum, ItemID, Description, Amount (fees), Discount, Payment, PHIC, RevenueID: the doctors.
QString feeSums(const QString& from) {
    // Each doctor's lines are split by kind into fee, discount and payment totals in one pass.
    // RevenueID is the lowest fee code, and is null for a doctor with only discounts or payments.
    // The outer WHERE drops doctors whose three totals are all zero, and PHIC's share is matched
    // per bill and doctor code.
    return QStringLiteral("SELECT G.IDNum AS IDNum, G.ItemID AS ItemID, "
                          "G.Description AS Description, G.Amount AS Amount, "
                          "G.Discount AS Discount, G.Payment AS Payment, "
                          "COALESCE(M.Amount, 0) AS PHIC, G.RevenueID AS RevenueID FROM ("
                          "SELECT B.IDNum AS IDNum, B.ItemID AS ItemID, "
                          "MAX(%1) AS Description, "
                          "SUM(CASE WHEN %2 THEN B.Amount ELSE 0 END) AS Amount, "
                          "-SUM(CASE WHEN %3 THEN B.Amount ELSE 0 END) AS Discount, "
                          "-SUM(CASE WHEN %4 THEN %5 ELSE 0 END) AS Payment, "
                          "MIN(CASE WHEN %2 THEN B.RevenueID END) AS RevenueID ")
               .arg(kDoctorName, doctorFeeLine(), doctorDiscountLine(), doctorPaymentLine(),
                    doctorPaidAmount()) +
           from +
           QStringLiteral("LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = B.ItemID "
                          "WHERE (%1 OR %2 OR %3) GROUP BY B.IDNum, B.ItemID) G "
                          "LEFT JOIN Medicare..tbMedicarePF M ON M.IDNum = G.IDNum "
                          "AND M.DoctorCode = G.ItemID "
                          "WHERE G.Amount <> 0 OR G.Discount <> 0 OR G.Payment <> 0")
               .arg(doctorFeeLine(), doctorDiscountLine(), doctorPaymentLine());
}

// Bit flags: Both is Hospital | Doctors, which readFigures tests with &.
enum class Sides { Hospital = 1, Doctors = 2, Both = 3 };

// The figures of each bill the sums hold, in one statement: the sums are read once and each of
// the side's readings adds its amounts, after the bill's number and the reading's place.
QHash<QString, Figures> readFigures(db::Connection& c, const SummedLines& sums, Sides sides) {
    // A reading pairs one summary query with the four columns it contributes and the function that
    // adds them into a bill's Figures; every reading yields the same column count so that UNION
    // ALL can join them.
    struct Reading {
        QString sql;
        const char* amounts;
        void (*add)(Figures&, const db::Row&);
    };
    // Sums over the CTE S that carry no binds of their own, so the whole statement takes only
    // sums.binds.
    const SummedLines once{QStringLiteral("S"), {}};
    QVector<Reading> readings;
    if (int(sides) & int(Sides::Hospital))
        readings << Reading{chargeSums(once.from()), "Amount, PHIC, 0, 0",
                            [](Figures& f, const db::Row& r) {
                                f.charges += Money::fromVariant(r.value(2));
                                f.phicCharges += Money::fromVariant(r.value(3));
                            }}
                 << Reading{discountSums(once.from()), "Amount, 0, 0, 0",
                            [](Figures& f, const db::Row& r) {
                                f.discounts += Money::fromVariant(r.value(2));
                            }}
                 << Reading{paymentSums(once.from()), "Amount, 0, 0, 0",
                            [](Figures& f, const db::Row& r) {
                                f.payments += Money::fromVariant(r.value(2));
                            }};
    if (int(sides) & int(Sides::Doctors))
        readings << Reading{feeSums(once.from()), "Amount, Discount, PHIC, Payment",
                            [](Figures& f, const db::Row& r) {
                                f.fees += Money::fromVariant(r.value(2));
                                f.doctorDiscounts += Money::fromVariant(r.value(3));
                                f.phicFees += Money::fromVariant(r.value(4));
                                f.doctorPayments += Money::fromVariant(r.value(5));
                            }};
    // Each part tags its rows with the reading's index, so a row holds IDNum, the index, then four
    // amounts at positions 2 to 5. With Sides::Hospital, a row ("A12", 1, 300, 0, 0, 0) comes from
    // the discounts and adds 300 to A12's discounts.
    QStringList parts;
    for (int i = 0; i < readings.size(); ++i)
        parts << QStringLiteral("SELECT IDNum, %1 AS Reading, %2 FROM (%3) A%1")
                     .arg(i)
                     .arg(QLatin1String(readings[i].amounts), readings[i].sql);
    QHash<QString, Figures> out;
    // out[...] creates an empty Figures the first time a bill appears, so only bills with at least
    // one row end up in the result.
    c.forEachRow(QStringLiteral("WITH S AS MATERIALIZED %1 %2")
                     .arg(sums.sums, parts.join(QLatin1String(" UNION ALL "))),
                 sums.binds,
                 [&](const db::Row& r) { readings[r.value(1).toInt()].add(out[r.text(0)], r); });
    return out;
}

// The figures of one bill: its sums name no other.
Figures billFigures(db::Connection& c, const QString& idNum, const QString& postedUpTo,
                    Sides sides) {
    const QHash<QString, Figures> read = readFigures(c, summedLines(c, idNum, postedUpTo), sides);
    // A bill with no summarised rows reads as an empty Figures; otherwise the hash holds that bill
    // alone.
    return read.isEmpty() ? Figures() : read.cbegin().value();
}

// The payments among the lines `from` reads of the bills `which` keeps, in posting order; with
// `byBill` also each one's bill, by bill.
QString paymentsSql(const QString& from, const QString& which, bool byBill) {
    // With byBill, the trimmed IDNum becomes the first column and leads the ordering, so each
    // bill's payments come together; ties on TransDate are broken by LineID.
    const QString bill = byBill ? QStringLiteral("TRIM(B.IDNum)") : QString();
    return QStringLiteral("SELECT %1B.RefNum AS RefNum, -B.Amount AS Amount, "
                          "B.TransDate AS TransDate ")
               .arg(byBill ? bill + QStringLiteral(" AS IDNum, ") : QString()) +
           from +
           QStringLiteral("WHERE %1 AND %2 ORDER BY %3B.TransDate, B.LineID")
               .arg(which, paymentLine(), byBill ? bill + QStringLiteral(", ") : QString());
}

} // namespace

QString ledgerTable(const QString& idNum) {
    // Trims first, so " A12" and "A12" pick the same table.
    return server::ledgerTable(idNum.trimmed());
}

QString paymentLine() {
    // Receipts are the payment codes less the refund lines, which are FP lines marked 'D' or 'P'.
    return QStringLiteral("(B.RevenueID IN %1 AND NOT %2)")
        .arg(QLatin1String(kPaymentCodes), refundLine());
}

QString refundLine() {
    return QStringLiteral("(B.RevenueID = 'FP' AND COALESCE(B.DrCr, '') IN ('D', 'P'))");
}

QString hospitalDiscountLine() {
    // Any non-doctor line outside the payment codes that is CF or PW, or whose revenue code has
    // LGRP 'D' and DrCr 'C'.
    return QStringLiteral("(COALESCE(B.DrCr, '') <> 'P' AND B.RevenueID NOT IN %1 AND "
                          "(B.RevenueID IN ('CF', 'PW') OR (COALESCE(R.LGRP, '') = 'D' AND "
                          "COALESCE(R.DrCr, '') = 'C')))")
        .arg(QLatin1String(kPaymentCodes));
}

QString doctorDiscountLine() {
    return QStringLiteral("(B.DrCr = 'P' AND B.RevenueID = 'FD')");
}

QString doctorPaymentLine() {
    // A doctor line whose revenue code has LGRP 'S', or a refund of kind 'D', whose sign
    // doctorPaidAmount flips.
    return QStringLiteral("((B.DrCr = 'P' AND COALESCE(R.LGRP, '') = 'S') OR %1)")
        .arg(feeRefundLine());
}

QString doctorFeeLine() {
    return QStringLiteral("(B.DrCr = 'P' AND COALESCE(R.LGRP, '') = 'F' AND B.RevenueID <> 'FD')");
}

QString hospitalChargeLine() {
    // The complement of the discount test among non-doctor, non-payment lines, so each such line
    // counts as a charge or as a discount, never as both.
    return QStringLiteral("(COALESCE(B.DrCr, '') <> 'P' AND B.RevenueID NOT IN %1 AND NOT %2)")
        .arg(QLatin1String(kPaymentCodes), hospitalDiscountLine());
}

QString redemptionLine() {
    // Yields B.RevenueID IN ('VR', 'DL').
    return QStringLiteral("B.RevenueID IN ('%1')")
        .arg(redemptionCodes().join(QLatin1String("', '")));
}

bool isRedemption(const QString& revenueId) {
    // Compared trimmed and upper-cased, so " vr" counts.
    return redemptionCodes().contains(revenueId.trimmed().toUpper());
}

db::Recordset hospitalCharges(db::Connection& c, const QString& idNum, const QString& postedUpTo) {
    const SummedLines sums = summedLines(c, idNum, postedUpTo);
    // Excess is what PHIC leaves: 2,000 charged with 1,500 covered leaves 500.
    return c.query(
        QStringLiteral("SELECT RevenueID, Description, Amount, PHIC, Amount - PHIC AS "
                       "Excess, LGRP, CodeDrCr FROM (%1) ORDER BY Description, RevenueID")
            .arg(chargeSums(sums.from())),
        sums.binds);
}

db::Recordset hospitalDiscounts(db::Connection& c, const QString& idNum,
                                const QString& postedUpTo) {
    const SummedLines sums = summedLines(c, idNum, postedUpTo);
    return c.query(QStringLiteral("SELECT RevenueID, Description, Amount FROM (%1) "
                                  "ORDER BY RevenueID")
                       .arg(discountSums(sums.from())),
                   sums.binds);
}

db::Recordset doctorFees(db::Connection& c, const QString& idNum, const QString& postedUpTo) {
    const SummedLines sums = summedLines(c, idNum, postedUpTo);
    // Excess takes the discount and PHIC off the fee: 10,000 less 1,000 and 4,000 leaves 5,000.
    // LGRP and DrCr are fixed because every row is a doctor's.
    return c.query(QStringLiteral("SELECT ItemID, Description, Amount, Discount, PHIC, Payment, "
                                  "Amount - Discount - PHIC AS Excess, 'F' AS LGRP, 'P' AS DrCr, "
                                  "RevenueID FROM (%1) ORDER BY Description, ItemID")
                       .arg(feeSums(sums.from())),
                   sums.binds);
}

db::Recordset payments(db::Connection& c, const QString& idNum, const QString& postedUpTo) {
    return c.query(paymentsSql(fromLedger(idNum, postedUpTo), QStringLiteral("B.IDNum = ?"), false),
                   binds(idNum, postedUpTo));
}

db::Recordset admissionPayments(db::Connection& c, const QString& admissions,
                                const QVariantList& binds) {
    // `admissions` is SQL that selects an IDNum column, and its placeholders are filled from
    // `binds`. Only tbBillDailyBill is read, and its IDNum is matched against the trimmed IDs.
    return c.query(
        paymentsSql(fromTable(QStringLiteral("Billing..tbBillDailyBill")),
                    QStringLiteral("B.IDNum IN (SELECT TRIM(IDNum) FROM (%1) A)").arg(admissions),
                    true),
        binds);
}

db::Recordset doctorPayments(db::Connection& c, const QString& idNum) {
    // Lists each doctor payment line as posted, with no cut-off, and negates its amount for
    // display.
    return c.query(QStringLiteral("SELECT B.RefNum AS RefNum, B.ItemID AS ItemID, %1 AS "
                                  "Description, -(%2) AS Amount, B.TransDate AS TransDate ")
                           .arg(kDoctorName, doctorPaidAmount()) +
                       fromLedger(idNum) +
                       QStringLiteral("LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = "
                                      "B.ItemID WHERE B.IDNum = ? AND %1 "
                                      "ORDER BY B.TransDate, B.LineID")
                           .arg(doctorPaymentLine()),
                   {idNum.trimmed()});
}

Figures hospitalFigures(db::Connection& c, const QString& idNum, const QString& postedUpTo) {
    return billFigures(c, idNum, postedUpTo, Sides::Hospital);
}

Figures doctorFigures(db::Connection& c, const QString& idNum, const QString& postedUpTo) {
    return billFigures(c, idNum, postedUpTo, Sides::Doctors);
}

Figures figures(db::Connection& c, const QString& idNum, const QString& postedUpTo) {
    return billFigures(c, idNum, postedUpTo, Sides::Both);
}

QHash<QString, Figures> figuresOf(db::Connection& c, const QString& bills,
                                  const QVariantList& binds, const QString& postedUpTo) {
    return readFigures(c, billSums(bills, binds, postedUpTo), Sides::Both);
}

QHash<QString, Money> admissionBalances(db::Connection& c) {
    QHash<QString, Money> balances;
    const QHash<QString, Figures> all = readFigures(c, admissionSums(c), Sides::Both);
    for (auto i = all.cbegin(); i != all.cend(); ++i)
        balances.insert(i.key(), i.value().balance());
    return balances;
}

QString payersOf(const QString& idNum) {
    const QString slotTable = QStringLiteral("Billing..tbParsAccountSlots");
    const QString held = QStringLiteral("TRIM(COALESCE(%1, '')) <> ''");
    // `idNum` is pasted in as SQL, either a placeholder or a column. The admission's rows in
    // tbParsAccountSlots list the payers when there are any. Otherwise each of Account1 to
    // Account5 in tbParsMultipleCompanyMaster becomes a row with PayerOrder 1 to 5. NOT EXISTS
    // keeps the two sources from both counting, and blank accounts are left out.
    QStringList parts{QStringLiteral("SELECT S.IDNum, S.AccountIndex AS PayerOrder, S.AccountNum, "
                                     "S.Amount, S.HospBill, S.ProfFee FROM %1 S "
                                     "WHERE S.IDNum = %2 AND %3")
                          .arg(slotTable, idNum, held.arg(QLatin1String("S.AccountNum")))};
    for (int n = 1; n <= 5; ++n)
        parts << QStringLiteral("SELECT P.IDNum, %1 AS PayerOrder, P.Account%1, P.Account%1Amount, "
                                "P.HospBill%1, P.ProfFee%1 "
                                "FROM Billing..tbParsMultipleCompanyMaster P "
                                "WHERE P.IDNum = %2 AND %3 "
                                "AND NOT EXISTS (SELECT 1 FROM %4 S WHERE S.IDNum = %2)")
                     .arg(n)
                     .arg(idNum, held.arg(QStringLiteral("P.Account%1").arg(n)), slotTable);
    return QStringLiteral("(SELECT * FROM (%1) Payers)")
        .arg(parts.join(QLatin1String(" UNION ALL ")));
}

db::Recordset payers(db::Connection& c, const QString& idNum) {
    const QString sql = QStringLiteral("SELECT * FROM %1 Bill ORDER BY PayerOrder")
                            .arg(payersOf(QStringLiteral("?")));
    // Every '?' takes the same trimmed IDNum: one for the slots part and two for each of the five
    // account parts, eleven in all.
    return c.query(sql, QVariantList(sql.count(u'?'), idNum.trimmed()));
}

QString companiesShares() {
    // A correlated subquery on M.IDNum; no payers, or payers with null amounts, give 0.
    return QStringLiteral("(SELECT COALESCE(SUM(COALESCE(Companies.Amount, 0)), 0) FROM %1 "
                          "Companies)")
        .arg(payersOf(QStringLiteral("M.IDNum")));
}

std::optional<Money> visitPrimaryShare(db::Connection& c, const QString& idNum) {
    // An IDNum made only of digits gets no primary share here.
    if (base::isNumeric(idNum.trimmed()))
        return std::nullopt;
    return primaryShare(c, idNum);
}

std::optional<Money> primaryShare(db::Connection& c, const QString& idNum) {
    const db::Recordset split =
        c.query(QStringLiteral("SELECT %1 AS Companies FROM Billing..tbParsMultipleCompanyMaster "
                               "M WHERE M.IDNum = ?")
                    .arg(companiesShares()),
                {idNum.trimmed()});
    // Without a row in tbParsMultipleCompanyMaster there is no split and so no share, even when
    // the admission has slots.
    if (split.eof())
        return std::nullopt;
    // The primary payer takes what the companies leave of the whole balance: 10,000 less 6,000 and
    // 1,500 leaves 2,500.
    return figures(c, idNum).balance() - split.money(QStringLiteral("Companies"));
}

QHash<QString, Money> discountsByDepartment(db::Connection& c, const QString& idNum) {
    QHash<QString, Money> given;
    Money left = hospitalDiscounts(c, idNum).sum(QStringLiteral("Amount"));
    if (left.isZero())
        return given;
    db::Recordset departments = hospitalCharges(c, idNum);
    // The details of the discounts still on the bill, per department.
    QHash<QString, Money> detailed;
    // Senior discount details count only where their discount code still has a discount line on
    // the bill, and are summed per department (LineRevenueID).
    for (db::Recordset d = c.query(
             QStringLiteral("SELECT S.LineRevenueID AS RevenueID, SUM(S.Discount) AS Discount "
                            "FROM Billing..tbBillSeniorDiscount S WHERE S.IDNum = ? "
                            "AND S.RevenueID IN (SELECT B.RevenueID ") +
                 fromLedger(idNum) +
                 QStringLiteral("WHERE B.IDNum = ? AND %1) GROUP BY S.LineRevenueID")
                     .arg(hospitalDiscountLine()),
             {idNum.trimmed(), idNum.trimmed()});
         !d.eof(); d.next())
        detailed.insert(d.text("RevenueID"), d.money("Discount"));
    // Each grant is capped at what is left to spread and skipped when it is zero or negative, so
    // the grants never add up to more than the bill's discounts.
    const auto give = [&](const QString& revenueId, Money amount) {
        if (amount > left)
            amount = left;
        if (amount <= Money())
            return;
        given[revenueId] += amount;
        left -= amount;
    };
    // First pass: each charged department gets its detailed discount; details for departments with
    // no charge are ignored.
    for (departments.moveFirst(); !departments.eof(); departments.next())
        give(departments.text("RevenueID"), detailed.value(departments.text("RevenueID")));
    // The second pass fills each department up to its Excess. Take 1,000 to spread, Lab with
    // Excess 600 and 200 detailed, and Pharmacy with Excess 300. Lab gets 200 and then 400,
    // Pharmacy gets 300, and 100 is left for the step below.
    for (departments.moveFirst(); !departments.eof(); departments.next()) {
        const QString revenueId = departments.text("RevenueID");
        give(revenueId, departments.money("Excess") - given.value(revenueId));
    }
    // More discount than the charges leave: the last department carries it.
    if (left > Money() && departments.recordCount() > 0) {
        // Steps to the last row in the charges' Description order; with no charges, the remainder
        // goes to no department.
        departments.moveFirst();
        for (int i = 1; i < departments.recordCount(); ++i)
            departments.next();
        given[departments.text("RevenueID")] += left;
    }
    return given;
}

} // namespace server::bill
