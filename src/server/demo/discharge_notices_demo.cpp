#include "db/connection.h"
#include "server/demo/demo_data.h"

#include <QStringList>

namespace server::demo {

namespace {

const char* const kClearDates[] = {
    "XRClearDate", "USClearDate",  "CTClearDate", "PAClearDate", "PTClearDate",
    "LBClearDate", "CSClearDate",  "DTClearDate", "NUClearDate", "CancerClearDate",
    "ORClearDate", "HSClearDate",  "NICClearDate", "DRClearDate", "AUClearDate",
    "DIClearDate", "PHClearDate",  "ICClearDate", "ERClearDate", "ELClearDate",
    "MMClearDate", "EYClearDate",  "RTClearDate", "CCUClearDate", "LRClearDate",
    "CEClearDate"};

} // namespace

// Clearance by cost centre: the notices whose sheet printed are cleared by every department;
// 260009, waiting for billing, only by X-Ray, Laboratory and Pharmacy; 260008 still has a
// station request pending. Also a pharmacy notice and the clearance cut-off time.
void dischargeNoticesDemo(db::Connection& c) {
    QStringList all;
    for (const char* column : kClearDates)
        all << QStringLiteral("%1 = '2026-12-12 10:00:00'").arg(QString::fromLatin1(column));
    c.execute(QStringLiteral("UPDATE Station..tbNurseDischargeNotice SET %1, AllCleared = 1, "
                             "ClearedBy = '1001' WHERE IDNum IN ('260002', '260008', '260011')")
                  .arg(all.join(QStringLiteral(", "))));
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
