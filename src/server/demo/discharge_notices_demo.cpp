#include "db/connection.h"
#include "server/demo/demo_data.h"

namespace server::demo {

// Clearance by cost centre: the notices whose sheet printed were cleared by every department;
// 260009, waiting for billing, only by X-Ray, Laboratory and Pharmacy; 260008 still has a
// station request pending. Also a pharmacy notice and the clearance cut-off time.
void dischargeNoticesDemo(db::Connection& c) {
    for (const char* idNum : {"260002", "260008", "260011"})
        c.call(QStringLiteral("Billing..sp_BILLING_AutoClearNotices"),
               {QString::fromLatin1(idNum), QStringLiteral("1001")});
    c.execute("UPDATE Station..tbNurseDischargeNotice SET XRClearDate = '2026-12-12 09:10:00', "
              "LBClearDate = '2026-12-12 09:25:00', PHClearDate = '2026-12-12 09:40:00' "
              "WHERE IDNum = '260009'");
    c.execute("INSERT INTO Station..tbNurseCommunicationFile (IDNum, RevenueID, ItemID, Quantity, "
              "RequestDate) VALUES ('260008', 'LB', 'CBC', 1, '2026-12-12 08:05:00')");
    c.execute("INSERT INTO Billing..tbPharmacyNotice (IDNum, HospNum, Description, Amount, "
              "NoticeDate, Cleared) VALUES ('260001', 'H000101', 'TAKE-HOME MEDICINES', 1250, "
              "'2026-12-12 09:00:00', 0)");
    c.execute("UPDATE Patient_Data..tbHospitalInfo SET CutOffClearanceTime = '17:00:00'");
}

} // namespace server::demo
