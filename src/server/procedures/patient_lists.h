#pragma once

#include <QString>
#include <QVariantList>

namespace server {

// The statement behind the patient list procedures, given their arguments; a test reads its
// query plan from it.
enum class PatientListKind { OutPatients, InPatients, Both };
struct PatientListQuery {
    QString sql;
    QVariantList params;
};
PatientListQuery patientListQuery(PatientListKind kind, const QVariantList& args);

} // namespace server
