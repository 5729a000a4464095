#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

// The database work of closing the bill and of the clearance papers, on the connection given.
namespace inpatient::account {

// Gives the admission the next in-patient control number, drawn and stored in one
// transaction so that two workstations never share one; a missing counter row starts at 0.
QString assignIPDControlNumber(db::Connection& c, const QString& idNum, const QDate& today);

// Sends the patient the billing text once: only while the admission has not been texted and
// the patient has a cell number. True when it was sent.
bool sendBillingText(db::Connection& c, const QString& idNum, const QString& employeeName,
                     const QString& employeeCode);

// Takes the next clearance certificate number and runs `use` with it inside the same
// transaction; a failure in `use` gives the number back. A missing counter row starts at 0.
qint64 issueCertificate(db::Connection& c, const std::function<void(qint64)>& use);

// The clearance remark of the admission; nullopt when the search finds no admission.
std::optional<QString> clearanceRemarks(db::Connection& c, const QString& idNum);

} // namespace inpatient::account
