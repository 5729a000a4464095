/*
 * Seeds a multiple-account admission. The tbPatient row sets isMultiple with C0002 as accountnum1,
 * four bill lines post the charges, and the same split is written to the slot table, the
 * multiple-company master and tbparsmaster.
 */
#include "server/demo/ten_account_admission_demo.h"

#include "db/connection.h"

namespace server::demo {

void tenAccountAdmissionDemo(db::Connection& c) {
    c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
              "AttendingDr1, isMultiple, accountnum1) VALUES ('260004', 'H000104', 'H000104', "
              "'301', '2026-12-11 08:00:00', 'D002', 1, 'C0002')");
    // The three 'D' lines give 3,000 + 450 + 780 = 4,230, and the doctor's 2,000 line is DrCr 'P'.
    const QList<QVariantList> lines{
        {"260004", "H000104", "RB", "301", "CS0000041", "2026-12-11 08:00:00", 1, 3000, "D"},
        {"260004", "H000104", "LB", "CBC", "CS0000042", "2026-12-11 09:00:00", 1, 450, "D"},
        {"260004", "H000104", "XR", "CHEST PA", "CS0000043", "2026-12-11 10:00:00", 1, 780, "D"},
        {"260004", "H000104", "MD", "D002", "CS0000044", "2026-12-11 11:00:00", 1, 2000, "P"},
    };
    for (const auto& line : lines)
        c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                  "RefNum, TransDate, Quantity, Amount, DrCr, UserID) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1001')",
                  line);
    // 4,230.00 of hospital charges and 2,000.00 of fees; the patient keeps what the three
    // companies do not carry.
    c.execute("INSERT INTO Billing..tbParsAccountSlots (IDNum, AccountIndex, AccountNum, Amount, "
              "HospBill, ProfFee) VALUES ('260004', 0, 'C0002', 1500, 1000, 500), "
              "('260004', 3, 'C0001', 1000, 1000, 0), ('260004', 7, 'C0003', 800, 500, 300)");
    // The primary share is what the slots leave. Hospital: 4,230 − (1,000 + 1,000 + 500) = 1,730.
    // Fees: 2,000 − (500 + 0 + 300) = 1,200. Together they make 2,930. Account1 to Account3 repeat
    // slots 0, 3 and 7 in that order, and each amount equals its HospBill plus ProfFee.
    c.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
              "PrimaryAccountAmount, HospBillPrimary, ProfFeePrimary, Account1, Account1Amount, "
              "HospBill1, ProfFee1, Account2, Account2Amount, HospBill2, ProfFee2, Account3, "
              "Account3Amount, HospBill3, ProfFee3) VALUES ('260004', 'H000104', 2930, 1730, "
              "1200, 'C0002', 1500, 1000, 500, 'C0001', 1000, 1000, 0, 'C0003', 800, 500, 300)");
    c.execute("INSERT INTO Billing..tbparsmaster (IDNum, isMultiple) VALUES ('260004', 1)");
}

} // namespace server::demo
