/*
 * Converts between a patient master record and the window's text fields, and builds the argument
 * list that the update procedure takes. of() reads the record into fields. The small helpers
 * normalise sex, town and birth date. updateArguments orders the fields together with the
 * separately supplied zip code, converted birth date and blocklist mark.
 */
#include "lookup/master_file.h"

#include "base/dates.h"
#include "components/patient_search.h"

namespace lookup {

MasterFileFields::Sex sexOf(const QString& code) {
    // The match ignores case, so "m" or "M" gives Male; any other code, empty included, gives
    // Neither.
    const QString upper = code.toUpper();
    if (upper == QLatin1String("M"))
        return MasterFileFields::Sex::Male;
    if (upper == QLatin1String("F"))
        return MasterFileFields::Sex::Female;
    return MasterFileFields::Sex::Neither;
}

QString townText(const QString& town, const QString& province) {
    // Only the town is trimmed: " Town " and "Prov " give "Town, Prov ", and an empty town gives
    // ", Prov ".
    return town.trimmed() + QStringLiteral(", ") + province;
}

std::optional<QString> birthDateArgument(const QString& typed) {
    // An empty box yields an empty string, not nullopt, so the caller can tell a cleared date from
    // text that failed to parse.
    if (typed.isEmpty())
        return QString();
    const auto date = base::parseDateTime(typed);
    if (!date)
        return std::nullopt;
    return base::usDate(date->date());
}

MasterFileFields MasterFileFields::of(const components::clsPatientMaster& m) {
    MasterFileFields f;
    f.Street = m.Address.HouseStreet.trimmed();
    f.Barangay = m.Address.Barangay.trimmed();
    f.Town = townText(m.Address.Town, m.Address.Province);
    f.TelNum = m.TelNumber;
    // Only a valid date is shown; otherwise the field stays empty.
    f.BirthDate = m.BirthDate.isValid() ? base::usDate(m.BirthDate) : QString();
    f.SSS = m.SSSGSIS;
    // Civil status is filled only when the record's civil-status member is not empty; nationality
    // and religion are copied regardless.
    if (!m.CivilStatus.isEmpty())
        f.CivilStatus = m.CivilStatus.Description.trimmed();
    f.Nationality = m.Nationality.Description.trimmed();
    f.Religion = m.Religion.Description.trimmed();
    f.Occupation = m.Occupation.trimmed();
    f.BarangayCaptain = m.BarangayCaptain.trimmed();
    f.sex = sexOf(m.Sex);
    f.SpouseName = m.Spouse.SpouseName.trimmed();
    f.SpouseAddress = m.Spouse.SpouseAddress.trimmed();
    f.SpouseTelNum = m.Spouse.SpouseTelNumber.trimmed();
    f.FatherName = m.Father.FatherName.trimmed();
    f.FatherAddress = m.Father.FatherAddress.trimmed();
    f.FatherTelNum = m.Father.FatherTelNumber.trimmed();
    f.MotherName = m.Mother.MotherName.trimmed();
    f.MotherAddress = m.Mother.MotherAddress.trimmed();
    f.MotherTelNum = m.Mother.MotherTelNumber.trimmed();
    f.EmployerName = m.Employer.EmployerName.trimmed();
    f.EmployerAddress = m.Employer.EmployerAddress.trimmed();
    f.EmployerTelNum = m.Employer.EmployerTelNumber.trimmed();
    f.ContactName = m.Contact.ContactName.trimmed();
    f.ContactAddress = m.Contact.ContactAddress.trimmed();
    f.ContactTelNum = m.Contact.ContactTelNumber.trimmed();
    f.ContactRelation = m.Contact.ContactRelationship.trimmed();
    return f;
}

QVariantList updateArguments(const QString& hospNum, const MasterFileFields& f,
                             const QString& zipCode, const QString& birthDate, bool blocklisted) {
    // The zip code and birth date come from the caller, not from the fields. The blocklist mark is
    // "B" or empty. Civil status, nationality, religion and sex are not sent.
    return {hospNum,
            f.Street,
            f.Barangay,
            zipCode,
            f.TelNum,
            birthDate,
            f.SSS,
            f.Occupation,
            f.BarangayCaptain,
            blocklisted ? QStringLiteral("B") : QString(),
            f.SpouseName,
            f.SpouseAddress,
            f.SpouseTelNum,
            f.FatherName,
            f.FatherAddress,
            f.FatherTelNum,
            f.MotherName,
            f.MotherAddress,
            f.MotherTelNum,
            f.EmployerName,
            f.EmployerAddress,
            f.EmployerTelNum,
            f.ContactName,
            f.ContactAddress,
            f.ContactTelNum,
            f.ContactRelation,
            f.EmployerTelNum};
}

} // namespace lookup
