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
        QString HospitalNumber;
        struct AddressRecord {
            QString HouseStreet, Barangay, Town, Province, ZipCode;
        } Address;
    } Patient;
    struct GuarantorRecord {
        QString GuarantorName, GuarantorAddress, GuarantorTelNumber, GuarantorEmployer;
    } Guarantor;
    struct DoctorRecord {
        // As the visit's doctor: "DR. ", first name, middle initial and ".", last name.
        QString CompleteName;
    } AttendingDoctor1;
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

// The out-patient visit the out-patient windows open.
class clsOutPatient : public ConnectedComponent {
public:
    // True when the visit with this number exists; it is then the current visit, whose
    // members follow (emptied when there is none).
    bool OpenOutPatient(const AdmissionNumber& admissionNumber);

    // Dates not set are null.
    QDateTime AdmissionDate;
    QDateTime DischargeDate;
    QDateTime BillingDate;
    struct DoctorRecord {
        // "DR. ", first name, middle initial and ".", last name; "" without a doctor.
        QString CompleteName;
    } Doctor1;
    struct AccountRecord {
        QString AccountNumber;
        QString Company;
    } Account;
    struct ServiceRecord {
        QString Description;
    } Service1;
};

// The patient master record of one hospital number; members empty when there is none.
class clsPatientMaster : public ConnectedComponent {
public:
    void LoadPatient(const QString& hospNum);

    QString HospitalNumber;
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

    // The rest of the record, as the master-file window shows it.
    QDate BirthDate; // null when none is recorded
    QString SSSGSIS;
    struct CodeRecord {
        QString Code;
        QString Description;
        bool isEmpty() const { return Code.isEmpty(); }
    };
    CodeRecord Nationality;
    CodeRecord Religion;
    QString Occupation;
    QString BarangayCaptain;
    struct SpouseRecord {
        QString SpouseName, SpouseAddress, SpouseTelNumber;
    } Spouse;
    struct FatherRecord {
        QString FatherName, FatherAddress, FatherTelNumber;
    } Father;
    struct MotherRecord {
        QString MotherName, MotherAddress, MotherTelNumber;
    } Mother;
    struct EmployerRecord {
        QString EmployerName, EmployerAddress, EmployerTelNumber;
    } Employer;
    struct ContactRecord {
        QString ContactName, ContactAddress, ContactTelNumber, ContactRelationship;
    } Contact;

private:
    void loadRegistration(db::Connection& c, const QString& hospNum);
};

// The patient master record, the admission and the out-patient visit by number.
class clsPatientSearch {
public:
    // Takes the session's connection; false when the patient database cannot serve searches.
    bool InitConnection(db::Connection& connection, const QString& mtsServerName);
    QString MTSServerName() const { return m_mtsServerName; }

    clsAdmission& Admission() { return m_admission; }
    clsPatientMaster& Patientmaster() { return m_patientMaster; }
    clsOutPatient& clsoutpatient() { return m_outPatient; }

private:
    QString m_mtsServerName;
    clsAdmission m_admission;
    clsPatientMaster m_patientMaster;
    clsOutPatient m_outPatient;
};

} // namespace components
