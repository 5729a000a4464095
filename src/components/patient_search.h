#pragma once

#include "components/connected_component.h"

#include <QString>

namespace components {

// The in-patient admission the in-patient windows open and read.
class clsAdmission : public ConnectedComponent {};

// The patient master record, the admission and the out-patient visit by number.
class clsPatientSearch {
public:
    // Takes the session's connection; false when the patient database cannot serve searches.
    bool InitConnection(db::Connection& connection, const QString& mtsServerName);
    QString MTSServerName() const { return m_mtsServerName; }

    clsAdmission& Admission() { return m_admission; }

private:
    QString m_mtsServerName;
    clsAdmission m_admission;
};

} // namespace components
