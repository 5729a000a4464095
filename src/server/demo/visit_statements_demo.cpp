/*
 * Opens visit 000460B of H000103 under D001 and posts five lines to it: two LB charges, one XR
 * charge, an MD fee and a PY payment.
 */
#include "server/demo/visit_statements_demo.h"

#include "db/connection.h"

#include <QVariantList>

namespace server::demo {

void visitStatementsDemo(db::Connection& c) {
    c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, "
              "AttendingDr1, ServiceID) VALUES "
              "('000460B', 'H000103', 'H000103', '2026-12-12 10:00:00', 'D001', 'MED')");
    // HospNum is fixed in the INSERT, so each row starts at IDNum. Charges of 450 + 320 + 780 =
    // 1,550 plus the 1,200 fee make 2,750, and the −1,000 payment leaves 1,750.
    const QList<QVariantList> lines{
        {"000460B", "LB", "CBC", "CS0004601", "2026-12-12 10:20:00", 1, 450, "D"},
        {"000460B", "LB", "FBS", "CS0004602", "2026-12-12 10:25:00", 1, 320, "D"},
        {"000460B", "XR", "CHEST PA", "CS0004603", "2026-12-12 10:50:00", 1, 780, "D"},
        {"000460B", "MD", "D001", "CS0004604", "2026-12-12 11:30:00", 1, 1200, "P"},
        {"000460B", "PY", "OR-100460", "OR-100460", "2026-12-12 12:00:00", 1, -1000, "C"},
    };
    for (const auto& line : lines)
        c.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, "
                  "RefNum, TransDate, Quantity, Amount, DrCr, UserID) "
                  "VALUES (?, 'H000103', ?, ?, ?, ?, ?, ?, ?, '1001')",
                  line);
}

} // namespace server::demo
