#include "server/demo/visit_pages_demo.h"

#include "db/connection.h"

namespace server::demo {

void visitPagesDemo(db::Connection& c) {
    // The CT-scan visit is sent home by the nurse: its bill processing sheet may print.
    c.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, NoticeDate, OrderedDate, "
              "nurse, FinalDiagnosis, Procedures, MedicalFees, Remarks) VALUES ('000452B', "
              "'2026-12-12 09:05:00', '2026-12-12 08:55:00', 'NURSE ANA CRUZ', 'TENSION "
              "HEADACHE', 'CRANIAL CT SCAN', 'NONE', 'FOR HOME MEDICATION')");
    // The emergency-room visit of the card holder: 300 points paid part of the bill.
    c.execute("INSERT INTO Billing..CardTransaction (CardNumber, Points, HospNum, IDNum, UserID, "
              "TransDate) VALUES ('H000102', -300, 'H000102', '000455B', '1001', "
              "'2026-12-12 04:30:00')");
    c.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, RefNum, "
              "TransDate, Quantity, Amount, DrCr, RoomID, UserID) VALUES ('000455B', 'H000102', "
              "'VR', '', 'CS0000061', '2026-12-12 04:30:00', 1, -300, 'C', '', '1001')");
}

} // namespace server::demo
