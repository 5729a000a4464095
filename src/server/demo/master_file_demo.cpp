#include "db/connection.h"

namespace server::demo {

// The master file of the first admission's patient in full, a patient marked blocklisted, and
// the receivable adjustment codes of the revenue codes.
void masterFileDemo(db::Connection& c) {
    c.execute("UPDATE Build_File..tbCoRevenueCode SET ARAdjustCode = 'AJ1' WHERE ARCode = 'AR1'");
    c.execute("UPDATE Patient_Data..tbMaster SET SSSGSIS = '03-9182736-4', Nationality = 'FIL', "
              "Religion = 'RC', Occupation = 'RETIRED TEACHER', "
              "BarangayCaptain = 'HON. RENATO DIZON', SpouseName = 'ERNESTO BAUTISTA', "
              "SpouseAddress = '45 Rizal Street, San Isidro', SpouseTelNum = '(049) 501-2345', "
              "EmployerName = 'DEPED LAGUNA DIVISION', EmployerAddress = 'Sta. Cruz, Laguna', "
              "EmployerTelNum = '(049) 808-1100', ContactName = 'CARMELA B. REYES', "
              "ContactAddress = '8 Mabini Street, San Isidro', ContactTelNum = '0917-555-0142', "
              "ContactRelationship = 'DAUGHTER' WHERE HospNum = 'H000101'");
    c.execute("UPDATE Patient_Data..tbMaster SET PatientStatus = 'B' WHERE HospNum = 'H000104'");
}

} // namespace server::demo
