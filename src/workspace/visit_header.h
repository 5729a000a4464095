#pragma once

#include "workspace/visit_state.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The header of an out-patient visit and the look-ups on the visit's own record.
namespace workspace {

// What the opened visit gives the header; dates not set are null.
struct VisitRecord {
    QDateTime AdmissionDate;
    QDateTime DischargeDate;
    QDateTime BillingDate;
    QString DoctorName;
    QString AccountNumber;
    QString Company;
    QString ServiceDescription;
};

struct VisitHeader {
    QString account;    // account number, " - ", company
    QString accountTag; // the account number alone
    QString admissionDate;
    QString dischargeDate;
    QString billingDate;
    QString attendingDoctor;
    QString creditLimit;
    // The admission the visit was consolidated into; "" when none.
    QString consolidatedWith;
};

// Reads the opened visit into the header texts and the state: times, doctor, company,
// service, package, rate class, the primary slot's account; `idNumText` is the number box.
VisitHeader readVisitHeader(const VisitRecord& visit, const QString& idNumText, VisitState& state);

// The visit's credit line as "#,##0.00"; "0.00" without a row.
QString visitCreditLimit(const QString& idNum);
// Stores the credit line typed in the box when it is an amount of zero or more (nullopt);
// anything else writes nothing and gives the message that refuses it.
std::optional<QString> saveVisitCreditLimit(const QString& idNum, const QString& boxText);
// "C" when the visit's paying account is an HMO's, else "A".
QString visitRateClass(const QString& idNum);
// "" when the visit was consolidated into no admission.
QString consolidatedNumber(const QString& idNum);
// The visit's "exclude PHIC" flag: only a stored 1 is set.
bool LoadPHIC(const QString& idNum);
// The visit still has nurse requests neither charged nor cancelled.
bool CheckOPDRequests(const QString& idNum);

} // namespace workspace
