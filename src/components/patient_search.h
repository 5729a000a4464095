#pragma once

#include "components/connected_component.h"

#include <QDateTime>
#include <QString>

namespace components {

// The two keys of an admission, typed so that no caller can pass one for the other.
struct HospitalNumber {
    explicit HospitalNumber(QString number) : value(std::move(number)) {}
    QString value;
};
struct AdmissionNumber {
    explicit AdmissionNumber(QString number) : value(std::move(number)) {}
    QString value;
};

// The in-patient admission the in-patient windows open and read. Members describe the last
// admission opened; dates not set are null.
class clsAdmission : public ConnectedComponent {
public:
    // Loads the admission with this number of this patient; false (members emptied) when
    // there is none.
    bool OpenAdmission(const HospitalNumber& hospitalNumber,
                       const AdmissionNumber& admissionNumber);

    struct AccountRecord {
        QString AccountNumber;
        QString Company;
    } Account;
    struct RoomRecord {
        QString RoomID;
        QString roomClassID;
        double RoomRate = 0;
    } Room;
    QDateTime AdmissionDate;
    QDateTime DischargeDate;
    QDateTime BillingDate;
    double Creditline = 0;
    QString BillingClerk;
    QString DischargeClerk;
    QString Remarks;
    struct ServiceRecord {
        QString Description;
    } Service;
    // "H" house case, "P" private case, "S" service patient.
    QString PatientClass;
    struct PatientRecord {
        QString LastName;
        QString FirstName;
        QString MiddleName;
    } Patient;
    // Cost centres that may charge the admission on credit, and the cash-basis tag.
    bool OkeyPH = false;
    bool okeyct = false;
    bool okeyhs = false;
    bool okeylab = false;
    bool okeynu = false;
    bool okeypt = false;
    bool okeycs = false;
    bool okeyultra = false;
    bool okeyxray = false;
    bool okeyau = false;
    bool okeyrts = false;
    bool cashbasis = false;
};

// The patient master record of one hospital number; members empty when there is none.
class clsPatientMaster : public ConnectedComponent {
public:
    void LoadPatient(const QString& hospNum);

    QString Age;
    QString Sex;
    QString TelNumber;
    struct CivilStatusRecord {
        QString Code;
        QString Description;
        bool isEmpty() const { return Code.isEmpty(); }
    } CivilStatus;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    struct AddressRecord {
        QString HouseStreet;
        QString Barangay;
        QString Town;
        QString Province;
        QString ZipCode;
    } Address;
};

// The patient master record, the admission and the out-patient visit by number.
class clsPatientSearch {
public:
    // Takes the session's connection; false when the patient database cannot serve searches.
    bool InitConnection(db::Connection& connection, const QString& mtsServerName);
    QString MTSServerName() const { return m_mtsServerName; }

    clsAdmission& Admission() { return m_admission; }
    clsPatientMaster& Patientmaster() { return m_patientMaster; }

private:
    QString m_mtsServerName;
    clsAdmission m_admission;
    clsPatientMaster m_patientMaster;
};

} // namespace components
