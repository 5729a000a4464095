/*
 * Registers billing procedures by name on a registry. Each takes a connection and positional
 * arguments and returns a Recordset, which is empty for the commands that only write. Most
 * arguments are read 1-based through arg(), where a missing argument reads as an empty string.
 * Reads either reshape posted ledger lines into the columns callers expect, or combine
 * bill::hospitalCharges with bill::figures. Writes insert or update rows; confirmCharges does its
 * update and insert in one transaction.
 */
#include "base/money.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/ledger.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

// Positions count from 1, as the callers number their arguments, so arg(args, 1) is args[0]; a
// position past the end gives an empty string rather than failing.
QString arg(const QVariantList& args, int position) {
    return position <= args.size() ? args[position - 1].toString() : QString();
}

// Posted lines of either ledger, every one but the payments, with what names them.
db::Recordset loadAccountConfirmation(db::Connection& c, const QVariantList& args) {
    const QString idNum = arg(args, 1);
    // COALESCE keeps lines with no RevenueID, which NOT IN alone would drop. Confirmation rows are
    // matched with null ItemID or RefNum read as '', so a line without a reference finds a row
    // saved with an empty one.
    db::Recordset found = c.query(
        onLedger(QStringLiteral(
                     "SELECT R.Description AS Department, B.RevenueID, B.ItemID, B.RefNum, "
                     "B.TransDate, B.Quantity, B.Amount, X.Description AS ExamName, "
                     "O.Description AS OtherName, D.LastName, D.FirstName, K.Confirmed "
                     "FROM Billing..tbBillDailyBill B "
                     "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
                     "LEFT JOIN Build_File..tbcoExamination X ON X.SectionID = B.RevenueID "
                     "AND X.ExamID = B.ItemID "
                     "LEFT JOIN Build_File..tbcoOtherRevenue O ON O.RevenueID = B.RevenueID "
                     "AND O.ItemID = B.ItemID "
                     "LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = B.ItemID "
                     "AND B.DrCr = 'P' "
                     "LEFT JOIN Billing..tbBillChargeConfirmation K ON K.IDNum = B.IDNum "
                     "AND K.ItemID = COALESCE(B.ItemID, '') AND K.RefNum = COALESCE(B.RefNum, '') "
                     "WHERE B.IDNum = ? AND COALESCE(B.RevenueID, '') NOT IN ('FP', 'OR', 'PY') "
                     "ORDER BY B.LineID"),
                 idNum),
        {idNum});
    db::Recordset rows(
        {QStringLiteral("Department"), QStringLiteral("Confirmed"), QStringLiteral("TransDate"),
         QStringLiteral("Refnum"), QStringLiteral("Description"), QStringLiteral("Quantity"),
         QStringLiteral("Amount"), QStringLiteral("RevenueID"), QStringLiteral("ItemID")},
        {});
    // Column positions are looked up once, before the loop, so each row reads its fields by index.
    const int department = found.indexOf(QStringLiteral("Department"));
    const int revenue = found.indexOf(QStringLiteral("RevenueID"));
    const int item = found.indexOf(QStringLiteral("ItemID"));
    const int ref = found.indexOf(QStringLiteral("RefNum"));
    const int date = found.indexOf(QStringLiteral("TransDate"));
    const int quantity = found.indexOf(QStringLiteral("Quantity"));
    const int amount = found.indexOf(QStringLiteral("Amount"));
    const int exam = found.indexOf(QStringLiteral("ExamName"));
    const int other = found.indexOf(QStringLiteral("OtherName"));
    const int last = found.indexOf(QStringLiteral("LastName"));
    const int first = found.indexOf(QStringLiteral("FirstName"));
    const int confirmed = found.indexOf(QStringLiteral("Confirmed"));
    for (; !found.eof(); found.next()) {
        // The name comes from the examination, else the other-revenue item, else the doctor. For
        // example, with no exam or item name, LastName "L" and FirstName "F" give "DR. L, F". The
        // doctor join only matches DrCr 'P' lines.
        QString name = found.field(exam).toString();
        if (name.isEmpty())
            name = found.field(other).toString();
        if (name.isEmpty() && !found.field(last).isNull())
            name = QStringLiteral("DR. ") + found.field(last).toString() + QStringLiteral(", ") +
                   found.field(first).toString();
        // A line whose revenue code has no description shows the code itself as its department.
        const QVariant departmentName =
            found.field(department).isNull() ? found.field(revenue) : found.field(department);
        // Confirmed is 1 only when the stored value is 1. With no confirmation row the field is
        // null and reads as 0. An empty name is output as null.
        rows.addRow({departmentName, found.field(confirmed).toInt() == 1 ? 1 : 0, found.field(date),
                     found.field(ref), name.isEmpty() ? QVariant() : QVariant(name),
                     found.field(quantity), found.field(amount), found.field(revenue),
                     found.field(item)});
    }
    return rows;
}

// Arguments are (IDNum, ItemID, RefNum, user, state), and key holds the first three. state is 1
// only when a fifth argument exists and equals 1, so a missing state clears the confirmation.
void confirmCharges(db::Connection& c, const QVariantList& args) {
    const QVariantList key{arg(args, 1), arg(args, 2), arg(args, 3)};
    const int state = args.size() >= 5 && args[4].toInt() == 1 ? 1 : 0;
    auto tx = c.transaction();
    const int changed =
        c.execute(QStringLiteral("UPDATE Billing..tbBillChargeConfirmation SET Confirmed = ?, "
                                 "UserID = ?, ConfirmDate = GetDate() "
                                 "WHERE IDNum = ? AND ItemID = ? AND RefNum = ?"),
                  QVariantList{state, arg(args, 4)} + key);
    // When the update matched no row for the key, the confirmation is inserted instead. Both
    // statements run inside the transaction, so only one of them takes effect.
    if (changed == 0)
        c.execute(QStringLiteral("INSERT INTO Billing..tbBillChargeConfirmation (IDNum, ItemID, "
                                 "RefNum, Confirmed, UserID, ConfirmDate) "
                                 "VALUES (?, ?, ?, ?, ?, GetDate())"),
                  key + QVariantList{state, arg(args, 4)});
    tx.commit();
}

// The doctor's fee lines of the account: the fees and their VAT lines, never what was paid.
void deleteDoctorTransaction(db::Connection& c, const QVariantList& args) {
    // Only "I" selects the in-patient ledger; any other value, an empty one included, selects the
    // out-patient ledger.
    const QString table = arg(args, 3) == QLatin1String("I")
                              ? QStringLiteral("Billing..tbBillDailyBill")
                              : QStringLiteral("Billing..tbBillOPDailyOut");
    // Only the doctor code is trimmed before matching; the IDNum is bound exactly as passed.
    c.execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ? AND ItemID = ? AND DrCr = 'P' "
                             "AND RevenueID NOT IN (SELECT RevenueID FROM "
                             "Build_File..tbCoRevenueCode WHERE LGRP = 'S')")
                  .arg(table),
              {arg(args, 1), arg(args, 2).trimmed()});
}

// Services: what the bill's hospital lines leave after their PHIC shares, the credits of the
// points already redeemed included; Discount: the hospital's and the doctors' discounts;
// Loyalty: what stays redeemed (positive).
db::Recordset hospitalBillLoyalty(db::Connection& c, const QVariantList& args) {
    const QString idNum = arg(args, 1);
    // Services is the sum over every hospital charge line of Amount minus PHIC. Loyalty is the
    // negated sum of the redemption lines alone. For example, redemption lines of -300 and +100
    // give a Loyalty of 200.
    base::Money services;
    base::Money loyalty;
    for (db::Recordset d = bill::hospitalCharges(c, idNum); !d.eof(); d.next()) {
        const base::Money amount = d.money(QStringLiteral("Amount"));
        services += amount - d.money(QStringLiteral("PHIC"));
        if (bill::isRedemption(d.text(QStringLiteral("RevenueID"))))
            loyalty -= amount;
    }
    const bill::Figures figures = bill::figures(c, idNum);
    db::Recordset row(
        {QStringLiteral("Services"), QStringLiteral("Discount"), QStringLiteral("Loyalty")}, {});
    // Discount adds the doctors' discounts from bill::figures to the hospital's. All three figures
    // go out through toFixed4().
    row.addRow({services.toFixed4(), (figures.discounts + figures.doctorDiscounts).toFixed4(),
                loyalty.toFixed4()});
    return row;
}

// Arguments are (HospNum, IDNum, user, IDNum, card, amount). The card is arg(args, 5), the fifth
// argument, while the amount is args.value(5), the sixth. The second IDNum is not read. The amount
// is stored negated, so deducting 100 writes -100.
void cardDeduct(db::Connection& c, const QVariantList& args) {
    const base::Money points = base::Money::fromVariant(args.value(5));
    c.execute(
        QStringLiteral("INSERT INTO Billing..CardTransaction (CardNumber, Points, HospNum, "
                       "IDNum, UserID, TransDate) VALUES (?, ?, ?, ?, ?, GetDate())"),
        {arg(args, 5), QVariant::fromValue(-points), arg(args, 1), arg(args, 2), arg(args, 3)});
}

// Arguments are (doctor, IDNum, type, reference, -, amount). args.value(5) is the sixth, the
// amount, stored negated like a card deduction. The fifth and seventh arguments are not read.
void doctorsLoyaltyRedeem(db::Connection& c, const QVariantList& args) {
    const base::Money points = base::Money::fromVariant(args.value(5));
    c.execute(
        QStringLiteral("INSERT INTO Billing..DoctorsLoyaltyTrans (DoctorID, HospitalPoints, "
                       "IDNum, PatientType, RefNum, TransDate) "
                       "VALUES (?, ?, ?, ?, ?, GetDate())"),
        {arg(args, 1), QVariant::fromValue(-points), arg(args, 2), arg(args, 3), arg(args, 4)});
}

} // namespace

void registerWorkspaceCommands(db::ProcedureRegistry& registry) {
    // (IDNum or visit number) Department, Confirmed, TransDate, Refnum, Description, Quantity,
    // Amount, RevenueID, ItemID: the account's posted lines but payments, in posting order.
    registry.add(QStringLiteral("Billing..sp_Billing_LoadAccountConfirmation"),
                 loadAccountConfirmation);
    // (IDNum, item code, reference, user, 1 or 0) sets or clears the lines' confirmation.
    registry.add(QStringLiteral("Billing..sp_Billing_ConfirmCharges"),
                 [](db::Connection& c, const QVariantList& args) {
                     confirmCharges(c, args);
                     return db::Recordset();
                 });
    // (IDNum, doctor code, "I" or "O") deletes the doctor's fee lines of the account.
    registry.add(QStringLiteral("Billing..spBilling_DeleteDoctorTransaction"),
                 [](db::Connection& c, const QVariantList& args) {
                     deleteDoctorTransaction(c, args);
                     return db::Recordset();
                 });
    // (IDNum or visit number) Services, Discount, Loyalty: what points may pay.
    registry.add(QStringLiteral("Billing..sp_PARS_ComputeHospitalBill_Loyalty"),
                 hospitalBillLoyalty);
    // (HospNum, IDNum, user, IDNum, card, amount) takes the points off the card (a negative
    // amount gives them back).
    registry.add(QStringLiteral("Billing..spCash_Insert_CardTransaction_Deduct"),
                 [](db::Connection& c, const QVariantList& args) {
                     cardDeduct(c, args);
                     return db::Recordset();
                 });
    // (doctor, IDNum, type, reference, -, amount, 0.00) takes the points off the doctor's.
    registry.add(QStringLiteral("Billing..spDoctors_LoyaltyRedeem"),
                 [](db::Connection& c, const QVariantList& args) {
                     doctorsLoyaltyRedeem(c, args);
                     return db::Recordset();
                 });
    // (IDNum) a row when a VAT-exempt amount other than 0 was saved for the account.
    registry.add(QStringLiteral("Billing..Billing_CheckVatExemptCharge"),
                 [](db::Connection& c, const QVariantList& args) {
                     // Amount <> 0 also leaves out a row whose Amount is null, since that
                     // comparison is never true.
                     return c.query(QStringLiteral("SELECT IDNum FROM Billing..tbBillVatExempt "
                                                   "WHERE IDNum = ? AND Amount <> 0"),
                                    {arg(args, 1).trimmed()});
                 });
}

} // namespace server
