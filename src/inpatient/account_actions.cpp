/*
 * Runs the database side of the in-patient account actions: drawing and storing a control number,
 * sending the billing text, issuing a certificate number and reading the clearance remark. The
 * three writes each open a transaction on the given connection and commit it only as their last
 * step.
 */
#include "inpatient/account_actions.h"

#include "db/connection.h"
#include "db/counter.h"
#include "inpatient/account_rules.h"

namespace inpatient::account {

QString assignIPDControlNumber(db::Connection& c, const QString& idNum, const QDate& today) {
    auto tx = c.transaction();
    const QString number =
        ipdControlNumber(today, db::drawCounter(c, QStringLiteral("Patient_Data..PxControlNum"),
                                                QStringLiteral("IPD")));
    // The counter is drawn before the update, so an ID matching no admission still uses up a
    // number.
    c.execute("UPDATE Patient_Data..tbPatient SET ControlNum = ? WHERE IDNum = ?",
              {number, idNum.trimmed()});
    tx.commit();
    return number;
}

bool sendBillingText(db::Connection& c, const QString& idNum, const QString& employeeName,
                     const QString& employeeCode) {
    // Read, queue and mark in one transaction: the text goes out once, or not at all.
    auto tx = c.transaction();
    const db::Recordset row =
        c.query("SELECT COALESCE(z.IsSendSMS, 0) AS IsSendSMS, COALESCE(y.CellNum, '') AS CellNum "
                "FROM Patient_Data..tbPatient z LEFT JOIN Patient_Data..tbMaster y "
                "ON z.HospNum = y.HospNum WHERE z.IDNum = ?",
                {idNum.trimmed()});
    // Already texted (IsSendSMS 1) or no cell number returns false before the commit, so nothing
    // is queued or marked.
    if (row.eof() || row.integer(QStringLiteral("IsSendSMS")) == 1 ||
        row.text(QStringLiteral("CellNum")).isEmpty())
        return false;
    c.call("Patient_Data..sp_Adm_SentSMS_toPatient",
           {employeeName, row.text(QStringLiteral("CellNum")), employeeCode});
    c.execute("UPDATE Patient_Data..tbPatient SET IsSendSMS = 1 WHERE IDNum = ?",
              {idNum.trimmed()});
    tx.commit();
    return true;
}

qint64 issueCertificate(db::Connection& c, const std::function<void(qint64)>& use) {
    auto tx = c.transaction();
    const qint64 number =
        db::drawCounter(c, QStringLiteral("Billing..tbParsLastCertNum"), QStringLiteral("CertNum"));
    // The caller's work runs between drawing and committing, so whatever `use` writes is committed
    // together with the counter.
    use(number);
    tx.commit();
    return number;
}

std::optional<QString> clearanceRemarks(db::Connection& c, const QString& idNum) {
    // Only the first row's Remarks is read.
    const db::Recordset row = c.call("Billing..sp_billing_searchinpatient", {idNum, QString(), 10});
    if (row.eof())
        return std::nullopt;
    return row.text(QStringLiteral("Remarks"));
}

} // namespace inpatient::account
