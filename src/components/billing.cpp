#include "components/billing.h"

#include "base/dates.h"
#include "base/money.h"
#include "components/code_search_dialog.h"
#include "db/connection.h"
#include "ui/prompts.h"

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

bool clsBilling::CloseBill(const QString& idNum, const QString&, const QString&, const QString&,
                           const QString& employeeCode) {
    db::Connection& c = connection();
    return c.execute("UPDATE Patient_Data..tbPatient SET BillingDate = ?, BillingClerk = ? "
                     "WHERE IDNum = ? AND BillingDate IS NULL",
                     {base::sqlDateTime(c.serverNow()), employeeCode, idNum.trimmed()}) > 0;
}

bool clsBilling::RecallBill(const QString& idNum, const QString&, const QString&, const QString&,
                            const QString&) {
    return connection().execute("UPDATE Patient_Data..tbPatient SET BillingDate = NULL "
                                "WHERE IDNum = ? AND BillingDate IS NOT NULL AND "
                                "COALESCE(DcrDate, '') = ''",
                                {idNum.trimmed()}) > 0;
}

bool clsBilling::SearchApprovedBy(const QString& text) {
    db::Connection& c = connection();
    const char* sql = "SELECT EmployeeID AS Code, COALESCE(EmployeeName, '') AS Description "
                      "FROM Billing..tbBilling_Users ";
    db::Recordset exact = c.query(QString::fromLatin1(sql) + "WHERE EmployeeID = ?", {text});
    if (exact.eof() && !text.isEmpty()) {
        frmCodeSearch dialog(
            QStringLiteral("Approved By"),
            [&c, sql](const QString& typed) {
                const QString pattern = typed.trimmed() + QLatin1Char('%');
                return c.query(QString::fromLatin1(sql) +
                                   "WHERE EmployeeID LIKE ? OR EmployeeName LIKE ? ORDER BY 2",
                               {pattern, pattern});
            },
            text);
        if (ui::showModal(dialog) != QDialog::Accepted || dialog.chosen().eof())
            return false;
        exact = dialog.chosen();
    }
    if (exact.eof())
        return false;
    ApprovedBy = exact.text(QStringLiteral("Code"));
    ApproveByName = exact.text(QStringLiteral("Description"));
    return true;
}

} // namespace components
