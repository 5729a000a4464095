#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace components {
class clsPatientMaster;
}

namespace lookup {

// What the master-file window shows of a patient's record, and what it sends back.
struct MasterFileFields {
    enum class Sex { Neither, Male, Female };

    QString Street, Barangay, Town, TelNum, BirthDate, SSS, CivilStatus, Nationality, Religion,
        Occupation, BarangayCaptain;
    Sex sex = Sex::Neither;
    QString SpouseName, SpouseAddress, SpouseTelNum;
    QString FatherName, FatherAddress, FatherTelNum;
    QString MotherName, MotherAddress, MotherTelNum;
    QString EmployerName, EmployerAddress, EmployerTelNum;
    QString ContactName, ContactAddress, ContactTelNum, ContactRelation;

    // The record's values as the window shows them: most trimmed, the telephone and the
    // social-insurance number as stored, the town with its province, the birth date
    // "MM/dd/yyyy".
    static MasterFileFields of(const components::clsPatientMaster& master);
};

MasterFileFields::Sex sexOf(const QString& code);
// Trimmed town, ", ", province as stored.
QString townText(const QString& town, const QString& province);
// The birth date as the update takes it: "" for an empty box, "MM/dd/yyyy" for a date in any
// form the program reads; nullopt when the text is not a date.
std::optional<QString> birthDateArgument(const QString& typed);
// The 27 arguments of the update, texts as typed.
QVariantList updateArguments(const QString& hospNum, const MasterFileFields& fields,
                             const QString& zipCode, const QString& birthDate, bool blocklisted);

} // namespace lookup
