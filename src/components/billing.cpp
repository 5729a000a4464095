#include "components/billing.h"

#include "base/money.h"
#include "db/connection.h"

namespace components {

namespace {

base::Money columnSum(db::Recordset rows, const QString& column) {
    base::Money sum;
    for (; !rows.eof(); rows.next())
        sum += rows.money(column);
    return sum;
}

} // namespace

base::Money clsBilling::hospitalBill(const QString& idNum) const {
    return columnSum(connection().call("Billing..sp_BILLING_LoadCharges", {idNum.trimmed()}),
                     QStringLiteral("Excess"));
}

base::Money clsBilling::totalPayment(const QString& idNum) const {
    return columnSum(connection().call("Billing..sp_BILLING_LoadPayments", {idNum.trimmed()}),
                     QStringLiteral("Amount"));
}

base::Money clsBilling::medicalFee(const QString& idNum) const {
    db::Connection& c = connection();
    const base::Money fees = columnSum(c.call("Billing..sp_BILLING_LoadPF", {idNum.trimmed()}),
                                       QStringLiteral("Excess"));
    // Payments to the doctors are posted as negative amounts.
    const base::Money paid = base::Money::fromVariant(
        c.scalar("SELECT COALESCE(SUM(B.Amount), 0) FROM Billing..tbBillDailyBill B "
                 "JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
                 "WHERE B.IDNum = ? AND B.DrCr = 'P' AND R.LGRP = 'S'",
                 {idNum.trimmed()}));
    return fees + paid;
}

double clsBilling::HospitalBill(const QString& idNum) const {
    return hospitalBill(idNum).toDouble();
}

double clsBilling::TotalPayment(const QString& idNum) const {
    return totalPayment(idNum).toDouble();
}

double clsBilling::MedicalFee(const QString& idNum) const {
    return medicalFee(idNum).toDouble();
}

double clsBilling::TotalBill(const QString& idNum) const {
    return (hospitalBill(idNum) - totalPayment(idNum) + medicalFee(idNum)).toDouble();
}

} // namespace components
