/*
 * Turns the clerk's search text into list criteria, then into the stored-procedure call that loads
 * the list. topSearchCriteria uses ClassifySearchText only for choices other than the four named
 * ones. listCall picks the procedure by patient type and appends a page when one is given.
 */
#include "lookup/search_criteria.h"

#include "base/numbers.h"

namespace lookup {

SearchKind ClassifySearchText(const QString& text) {
    // Order matters: a leading '-' marks a room even when digits follow, and a plain number is
    // checked before the H and B forms.
    if (text.startsWith(QLatin1Char('-')))
        return SearchKind::Room;
    if (base::isNumeric(text))
        return SearchKind::AdmissionNumber;
    if (text.startsWith(QLatin1Char('H')) && base::isNumeric(text.mid(1)))
        return SearchKind::HospitalNumber;
    // "905B" is an admission number, and topSearchCriteria keeps the B in the criterion.
    if (text.endsWith(QLatin1Char('B')) && base::isNumeric(text.chopped(1)))
        return SearchKind::AdmissionNumber;
    return SearchKind::Name;
}

SearchCriteria topSearchCriteria(const QString& searchBy, const QString& text) {
    SearchCriteria c;
    if (searchBy == QLatin1String("Last Name")) {
        c.name = text;
    } else if (searchBy == QLatin1String("Hospital #")) {
        c.hospitalNumber = text;
    } else if (searchBy == QLatin1String("Admission #")) {
        c.admissionNumber = text;
    } else if (searchBy == QLatin1String("Room #")) {
        c.room = text;
    } else {
        const QString typed = text.trimmed().toUpper();
        switch (ClassifySearchText(typed)) {
        case SearchKind::Room:
            c.room = typed.mid(1);
            break;
        case SearchKind::AdmissionNumber:
            c.admissionNumber = typed;
            break;
        case SearchKind::HospitalNumber:
            c.hospitalNumber = typed.mid(1);
            break;
        case SearchKind::Name:
            c.name = typed;
            break;
        }
    }
    return c;
}

ListCall listCall(PatientType type, const SearchCriteria& c) {
    QVariantList arguments{c.name.trimmed(), c.hospitalNumber.trimmed(),
                           c.admissionNumber.trimmed()};
    if (type == PatientType::OutPatient)
        return {QStringLiteral("Billing..sp_Billing_LoadOutPatients"), arguments};
    // The room goes untrimmed as the fourth argument, for in-patient and master lists only.
    arguments << c.room;
    return {type == PatientType::InPatient
                ? QStringLiteral("Billing..sp_Billing_LoadInPatients")
                : QStringLiteral("Billing..sp_Billing_LoadMasterPatients"),
            arguments};
}

ListCall listCall(PatientType type, const SearchCriteria& criteria, const ListPage& page) {
    ListCall call = listCall(type, criteria);
    // The paging fields follow the base arguments, giving 7 arguments for out-patients and 8
    // otherwise.
    call.arguments << page.rows << page.lastName << page.firstName << page.idNum;
    return call;
}

} // namespace lookup
