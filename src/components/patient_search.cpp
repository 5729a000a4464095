#include "components/patient_search.h"

#include "db/connection.h"

namespace components {

bool clsPatientSearch::InitConnection(db::Connection& connection, const QString& mtsServerName) {
    for (const char* table : {"tbMaster", "tbPatient", "tbOutPatient"}) {
        if (!connection.tableExists(QStringLiteral("Patient_Data"), QString::fromLatin1(table)))
            return false;
    }
    m_mtsServerName = mtsServerName;
    m_admission.InitConnection(connection);
    return true;
}

} // namespace components
