#pragma once

#include <QString>
#include <QVariantList>

namespace lookup {

// What a search text is, as ClassifySearchText tells it.
enum class SearchKind { Name = 1, HospitalNumber = 2, AdmissionNumber = 3, Room = 4 };

// The four criteria of a list search; an empty one does not restrict.
struct SearchCriteria {
    QString name;
    QString hospitalNumber;
    QString admissionNumber;
    QString room;
    bool operator==(const SearchCriteria&) const = default;
};

enum class PatientType { InPatient, OutPatient, Both };

// "-305" a room, "905" an admission, "H123" a hospital number, "905B" a visit number,
// anything else a name. `text` is taken as it comes.
SearchKind ClassifySearchText(const QString& text);

// The criteria of the top search: with "Advanced" the text is trimmed, upper-cased and
// classified (its prefix dropped); with any other choice ("Last Name", "Hospital #",
// "Admission #", "Room #") the unchanged text is that one criterion.
SearchCriteria topSearchCriteria(const QString& searchBy, const QString& text);

// A page of the list: the rows after the one with this last name, first name and number in the
// list's order (no number: from the first row), `rows` of them at most, 0 for all.
struct ListPage {
    int rows = 0;
    QString lastName;
    QString firstName;
    QString idNum;
};

// The list procedure for the patient type and its arguments: the first three trimmed, the
// room as it is; the out-patient procedure takes no room. A page, when asked for, follows.
struct ListCall {
    QString procedure;
    QVariantList arguments;
};
ListCall listCall(PatientType type, const SearchCriteria& criteria);
ListCall listCall(PatientType type, const SearchCriteria& criteria, const ListPage& page);

} // namespace lookup
