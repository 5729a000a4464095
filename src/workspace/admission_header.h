#pragma once

#include "workspace/admission_state.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace components {
class clsAdmission;
class clsPatientMaster;
} // namespace components

namespace workspace {

// The texts of the admission header, as read from the opened admission.
struct AdmissionHeader {
    QString account;    // account number, " - ", company
    QString accountTag; // the account number alone
    QString room;
    QString roomRate;
    QString admissionDate, admissionTime;
    QString dischargeDate, dischargeTime;
    QString billingDate, billingTime;
    QString attendingDoctor;
    QString billingClerk;
    QString dischargeClerk;
    // Filled only with a hospital number.
    bool hasPatient = false;
    QString lastName, firstName, middleName;
    QString packageName;
    QString windowCaption;
};

// Reads the opened admission into the header texts and the state (steps that need the
// window's own controls stay with the window). `idNumText` is the admission-number box.
AdmissionHeader readAdmissionHeader(const components::clsAdmission& admission,
                                    const QString& idNumText, const QString& clientCode,
                                    AdmissionState& state);

// The patient values of the state from the master record of state.HospNum.
void readPatientMaster(components::clsPatientMaster& master, AdmissionState& state);

// The admission's saved credit status, as the account-status page shows it.
struct CreditStatus {
    QString check, card, loa;
    QString creditLimit;
    bool loaDateShown = false;
    bool loaDateTicked = false;
    QDate loaDate;
    QString opdIdNum; // empty: no visit consolidated
};
// Reads the credit status of state.AdmissionNumber into the state's flags; `creditLine` is the
// admission's credit line.
CreditStatus readCreditStatus(double creditLine, const QString& clientCode, AdmissionState& state);

// The rules the header applies, each in one place.
QString patientClassCaption(const QString& patientClass, const QString& clientCode);
QString patientFullName(const QString& last, const QString& first, const QString& middle);
QString patientAddress(const QString& houseStreet, const QString& barangay, const QString& town,
                       const QString& province, const QString& zipCode);
// "MM/dd/yyyy" and "hh:mm AM/PM"; a date not set gives "".
QString headerDate(const QDateTime& value);
QString headerTime(const QDateTime& value);
// The caption under the close-bill button: a bill with a billing date is closed.
QString closeBillCaption(const QString& billingDateText);
// KWJ keeps an LOA date (1900-01-01 = none: unticked, `today`); other clients hide it.
void applyLoaDate(const QString& clientCode, const QDate& stored, const QDate& today,
                  CreditStatus& status);

} // namespace workspace
