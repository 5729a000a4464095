#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/phic_categories.h"
#include "server/procedures/procedures.h"

#include <QHash>

namespace server {

namespace {

QString ledger(const QVariant& idNum) {
    return base::isNumeric(idNum.toString()) ? QStringLiteral("Billing..tbBillDailyBill")
                                             : QStringLiteral("Billing..tbBillOPDailyOut");
}

QVariant firstAmount(const db::Recordset& rows) {
    return rows.eof() ? QVariant(0) : rows.field(QStringLiteral("Amount"));
}

QString doctorName(db::Connection& c, const QVariant& doctorId) {
    const db::Recordset doctor =
        c.query("SELECT LastName, FirstName, MiddleName FROM Build_File..tbCoDoctor "
                "WHERE DoctorID = ?",
                {doctorId});
    if (doctor.eof())
        return doctorId.toString();
    return QStringLiteral("%1, %2 %3")
        .arg(doctor.text("LastName"), doctor.text("FirstName"), doctor.text("MiddleName"))
        .trimmed();
}

// The bill's charges per PHIC category: lines of debit revenue codes, net of their
// cancellations; payments, discounts and doctors' fees are not charges. Beside them, the
// hospital discounts each category's departments received.
db::Recordset actualCharges(db::Connection& c, const QVariantList& a) {
    const QString table = ledger(a.value(0));
    const int lines =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = ?").arg(table), {a.value(0)})
            .toInt();
    db::Recordset result({"RoomBoard", "Drugs", "Others", "OR", "DiscountRoomBoard",
                          "DiscountDrugs", "DiscountOthers", "DiscountOR"},
                         {});
    if (lines == 0)
        return result;
    db::Recordset groups =
        c.query(QStringLiteral("SELECT COALESCE(R.LGRP, '') AS LGRP, SUM(B.Amount) AS Amount "
                               "FROM %1 B LEFT JOIN Build_File..tbCoRevenueCode R "
                               "ON R.RevenueID = B.RevenueID "
                               "WHERE B.IDNum = ? AND COALESCE(B.DrCr, '') = 'D' "
                               "AND COALESCE(R.DrCr, 'D') = 'D' GROUP BY COALESCE(R.LGRP, '')")
                    .arg(table),
                {a.value(0)});
    base::Money sums[4];
    for (; !groups.eof(); groups.next())
        sums[phicCategory(groups.text("LGRP")).toInt() - 1] += groups.money("Amount");
    base::Money discounts[4];
    const QHash<QString, base::Money> given = bill::discountsByDepartment(c, a.value(0).toString());
    for (auto it = given.begin(); it != given.end(); ++it) {
        const QVariant group = c.scalar(
            "SELECT COALESCE(LGRP, '') FROM Build_File..tbCoRevenueCode WHERE RevenueID = ?",
            {it.key()});
        discounts[phicCategory(group.toString()).toInt() - 1] += it.value();
    }
    result.addRow({sums[0].toDouble(), sums[1].toDouble(), sums[2].toDouble(), sums[3].toDouble(),
                   discounts[0].toDouble(), discounts[1].toDouble(), discounts[2].toDouble(),
                   discounts[3].toDouble()});
    return result;
}

// The bill's doctors as the fee list shows them, with the fee and PHIC share the fee look-ups
// give for each and the kind recorded for the bill.
db::Recordset doctorFees(db::Connection& c, const QVariantList& a) {
    db::Recordset fees = c.call("Billing..sp_BILLING_LoadPF", {a.value(0)});
    db::Recordset result({"DoctorID", "DoctorName", "Amount", "Medicare", "DocType"}, {});
    for (; !fees.eof(); fees.next()) {
        const QVariant code = fees.field("ItemID");
        const QVariant kind = c.scalar("SELECT DocType FROM Medicare..tbMedicareDoctorType "
                                       "WHERE IDNum = ? AND DoctorCode = ?",
                                       {a.value(0), code});
        result.addRow({code, doctorName(c, code),
                       firstAmount(c.call("Medicare..Medic_GetPF", {a.value(0), code})),
                       firstAmount(c.call("Medicare..Medic_GetMedicarePF", {a.value(0), code})),
                       kind});
    }
    return result;
}

// Replaces the bill's estimate in one statement; arguments as the estimate window sends them.
db::Recordset saveEstimate(db::Connection& c, const QVariantList& a) {
    QVariantList values;
    for (int i = 0; i < 19; ++i)
        values << a.value(i);
    values << base::sqlDateTime(c.serverNow());
    c.execute("INSERT OR REPLACE INTO Billing..tbBillEstimatedPHIC (IDNum, HospNum, "
              "ActualRoomBoard, ActualDrugs, ActualOthers, ActualOR, MedRoomBoard, MedDrugs, "
              "MedOthers, MedOR, PatRoomBoard, PatDrugs, PatOthers, PatOR, UserID, OptionNo, "
              "InOrOut, RUV, RVS, TransDate) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              values);
    return {};
}

// A line's units with the sign of its amount (a reversal counts against its posting); a line
// without a quantity is one unit.
QString signedUnits(const QString& alias) {
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("(CASE WHEN %1Amount < 0 THEN -1 ELSE 1 END * "
                          "COALESCE(NULLIF(ABS(%1Quantity), 0), 1))")
        .arg(p);
}

// The operating-room lines of the bill still standing, each priced from its relative unit
// value: points times the pesos per unit of the OR fee and of the surgeon's fee; a line without
// points or without a factor keeps what was posted.
db::Recordset computeRUV(db::Connection& c, const QVariantList& a) {
    const db::Recordset factor =
        c.query("SELECT ORFactor, DoctorFactor FROM Build_File..tbCoRUVFactor LIMIT 1");
    // DrCr compared bare (a NULL is no debit either way), so that the server's planner can
    // count the lines it reads and group them without sorting them twice.
    db::Recordset lines = c.query(
        QStringLiteral(
            "SELECT MIN(B.TransDate) AS TransDate, B.RefNum, B.ItemID, "
            "COALESCE(MAX(R.LGRP), '') AS LGRP, SUM(%2) AS Quantity, "
            "SUM(B.Amount) AS Amount, COALESCE(SUM(B.DoctorsFee), 0) AS DoctorsFee, "
            "MAX(B.RequestDocID) AS DoctorID, "
            "COALESCE(MAX(V.Description), MAX(O.Description), B.ItemID) AS RUVDescription, "
            "COALESCE(MAX(V.RUVPoints), 0) AS RUVPoints "
            "FROM %1 B LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
            "LEFT JOIN Build_File..tbCoRUV V ON V.ItemID = B.ItemID "
            "LEFT JOIN Build_File..tbcoOtherRevenue O "
            "ON O.RevenueID = B.RevenueID AND O.ItemID = B.ItemID "
            "WHERE B.IDNum = ? AND B.DrCr = 'D' "
            "GROUP BY B.RefNum, B.ItemID, B.RevenueID HAVING SUM(B.Amount) > 0 "
            "ORDER BY MIN(B.TransDate), B.RefNum")
            .arg(ledger(a.value(0)), signedUnits(QStringLiteral("B"))),
        {a.value(0)});
    db::Recordset result({"TransDate", "Refnum", "ItemID", "RUVDescription", "Quantity",
                          "RUVPoints", "Rate", "DoctorFee", "DoctorName", "DoctorID"},
                         {});
    // A bill's operations are done by a few surgeons: each name is read once, not once a line.
    QHash<QString, QString> surgeons;
    const auto surgeonName = [&](const QString& doctorId) {
        auto it = surgeons.constFind(doctorId);
        if (it == surgeons.constEnd())
            it = surgeons.insert(doctorId, doctorName(c, doctorId));
        return *it;
    };
    for (; !lines.eof(); lines.next()) {
        if (phicCategory(lines.text("LGRP")) != QLatin1String("4"))
            continue;
        const double points = lines.number("RUVPoints");
        const double quantity = lines.number("Quantity") > 0 ? lines.number("Quantity") : 1;
        base::Money rate = lines.money("Amount");
        base::Money doctorFee = lines.money("DoctorsFee");
        if (points > 0 && !factor.eof()) {
            rate = base::Money::fromDouble(points * quantity) * factor.number("ORFactor");
            doctorFee = base::Money::fromDouble(points * quantity) * factor.number("DoctorFactor");
        }
        const QString doctorId = lines.text("DoctorID");
        const auto when = base::parseDateTime(lines.text("TransDate"));
        result.addRow({when ? base::formatDateTime(*when, QStringLiteral("mm/dd/yyyy hh:nn AM/PM"))
                            : lines.text("TransDate"),
                       lines.field("RefNum"), lines.field("ItemID"), lines.field("RUVDescription"),
                       lines.field("Quantity"), lines.field("RUVPoints"), rate.toDouble(),
                       doctorFee.toDouble(), doctorId.isEmpty() ? QString() : surgeonName(doctorId),
                       doctorId});
    }
    return result;
}

// (IDNum, RefNum, ItemID, OR fee, DoctorID, doctor's fee, room, user, HospNum) makes the fees
// the net of the line's postings: each posting and reversal carries its units' part, so a
// reversal still takes back what it reversed; keys that match no line change nothing.
db::Recordset updateRUVAmount(db::Connection& c, const QVariantList& a) {
    db::Recordset lines =
        c.query(QStringLiteral("SELECT LineID, %2 AS Units FROM %1 "
                               "WHERE IDNum = ? AND RefNum = ? AND ItemID = ? AND DrCr = 'D' "
                               "ORDER BY LineID")
                    .arg(ledger(a.value(0)), signedUnits(QString())),
                {a.value(0), a.value(1), a.value(2)});
    double netUnits = 0;
    for (; !lines.eof(); lines.next())
        netUnits += lines.number("Units");
    if (netUnits <= 0)
        return {};
    const base::Money fee = base::Money::fromVariant(a.value(3));
    const base::Money doctorsFee = base::Money::fromVariant(a.value(5));
    base::Money feeLeft = fee;
    base::Money doctorsFeeLeft = doctorsFee;
    int left = lines.recordCount();
    for (lines.moveFirst(); !lines.eof(); lines.next()) {
        const double part = lines.number("Units") / netUnits;
        const base::Money lineFee = --left == 0 ? feeLeft : fee * part;
        const base::Money lineDoctorsFee = left == 0 ? doctorsFeeLeft : doctorsFee * part;
        feeLeft -= lineFee;
        doctorsFeeLeft -= lineDoctorsFee;
        c.execute(QStringLiteral("UPDATE %1 SET Amount = ?, DoctorsFee = ?, "
                                 "RequestDocID = COALESCE(NULLIF(?, ''), RequestDocID) "
                                 "WHERE LineID = ?")
                      .arg(ledger(a.value(0))),
                  {QVariant::fromValue(lineFee), QVariant::fromValue(lineDoctorsFee),
                   a.value(4).toString(), lines.field("LineID")});
    }
    return {};
}

} // namespace

void registerPhicEstimate(db::ProcedureRegistry& registry) {
    // (IDNum) rows CaseType "O", "I", "C" or "D": the PHIC member's case type for the bill.
    registry.add(QStringLiteral("Medicare..Medic_GetMemberCaseType"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT CaseType FROM Medicare..tbMedicareMemberCaseType "
                                    "WHERE IDNum = ? AND COALESCE(CaseType, '') <> ''",
                                    {a.value(0)});
                 });
    // (IDNum) row CaseType "A" to "D": the bill's case-type record; no row when none.
    registry.add(QStringLiteral("Medicare..Medic_GetCaseType"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT CaseType FROM Medicare..tbMedicareBillCaseType "
                                    "WHERE IDNum = ?",
                                    {a.value(0)});
                 });
    // (IDNum) rows DoctorID, DoctorName, Amount, Medicare, DocType: one per doctor of the bill.
    registry.add(QStringLiteral("Medicare..Medic_GetDoctorPF"), doctorFees);
    // (IDNum, user, InOrOut) row RoomBoard, Drugs, Others, OR and the discounts of each
    // (DiscountRoomBoard, ...): the bill's actual charges per PHIC category; no row when the
    // bill has no posted line.
    registry.add(QStringLiteral("Medicare..Medic_GetActualCharges"), actualCharges);
    // 19 arguments: IDNum, HospNum, actual, PHIC and patient amounts (room and board, drugs,
    // others, OR), user, option, InOrOut, RUV, RVS.
    registry.add(QStringLiteral("Billing..Medic_SaveActualComputation_Estimated"), saveEstimate);
    // (IDNum) rows TransDate, Refnum, ItemID, RUVDescription, Quantity, RUVPoints, Rate,
    // DoctorFee, DoctorName, DoctorID.
    registry.add(QStringLiteral("Billing..spBilling_ComputeRUV"), computeRUV);
    registry.add(QStringLiteral("Billing..spBilling_UpdateRUVAmount"), updateRUVAmount);
}

} // namespace server
