#include "inpatient/account_actions.h"

#include "db/connection.h"
#include "inpatient/account_rules.h"

namespace inpatient::account {

namespace {

// Adds one to the one-row counter, creating the row when the table is empty.
qint64 nextOf(db::Connection& c, const QString& table, const QString& column) {
    if (c.execute(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1").arg(table, column)) == 0)
        c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(table, column));
    return c.scalar(QStringLiteral("SELECT %2 FROM %1").arg(table, column)).toLongLong();
}

} // namespace

QString assignIPDControlNumber(db::Connection& c, const QString& idNum, const QDate& today) {
    auto tx = c.transaction();
    const QString number = ipdControlNumber(
        today, nextOf(c, QStringLiteral("Patient_Data..PxControlNum"), QStringLiteral("IPD")));
    c.execute("UPDATE Patient_Data..tbPatient SET ControlNum = ? WHERE IDNum = ?",
              {number, idNum.trimmed()});
    tx.commit();
    return number;
}

bool sendBillingText(db::Connection& c, const QString& idNum, const QString& employeeName,
                     const QString& employeeCode) {
    const db::Recordset row =
        c.query("SELECT COALESCE(z.IsSendSMS, 0) AS IsSendSMS, COALESCE(y.CellNum, '') AS CellNum "
                "FROM Patient_Data..tbPatient z LEFT JOIN Patient_Data..tbMaster y "
                "ON z.HospNum = y.HospNum WHERE z.IDNum = ?",
                {idNum.trimmed()});
    if (row.eof() || row.integer(QStringLiteral("IsSendSMS")) == 1 ||
        row.text(QStringLiteral("CellNum")).isEmpty())
        return false;
    c.call("Patient_Data..sp_Adm_SentSMS_toPatient",
           {employeeName, row.text(QStringLiteral("CellNum")), employeeCode});
    c.execute("UPDATE Patient_Data..tbPatient SET IsSendSMS = 1 WHERE IDNum = ?",
              {idNum.trimmed()});
    return true;
}

qint64 issueCertificate(db::Connection& c, const std::function<void(qint64)>& use) {
    auto tx = c.transaction();
    const qint64 number =
        nextOf(c, QStringLiteral("Billing..tbParsLastCertNum"), QStringLiteral("CertNum"));
    use(number);
    tx.commit();
    return number;
}

std::optional<QString> clearanceRemarks(db::Connection& c, const QString& idNum) {
    const db::Recordset row = c.call("Billing..sp_billing_searchinpatient", {idNum, QString(), 10});
    if (row.eof())
        return std::nullopt;
    return row.text(QStringLiteral("Remarks"));
}

} // namespace inpatient::account
