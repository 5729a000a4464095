/*
 * Seeds refund and allocation cases: a refund voucher series with no number set, doctor D004 with
 * a 0.10 withholding rate, three patients with one admission each, their daily-bill lines, and two
 * LMHP deposits on company account C0002. Each bill line goes in through its own bound INSERT.
 */
#include "server/demo/refund_allocation_demo.h"

#include "db/connection.h"

namespace server::demo {

void refundAndAllocationDemo(db::Connection& c) {
    // The series row exists with no last voucher number set.
    c.execute("INSERT INTO Billing..tbBillRefundVoucherNumber (LastRVNum) VALUES (NULL)");
    c.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, "
              "PHICExpireDate, WithHoldingRate) VALUES "
              "('D004', 'SALAZAR', 'RODRIGO', 'M', '2028-12-31', 0.10)");
    c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
              "BirthDate, ZipCode) VALUES "
              "('H000441', 'BAUTISTA', 'LORNA', 'G', 'F', '1979-02-14', '4000'), "
              "('H000442', 'LACSON', 'DANILO', 'R', 'M', '1962-07-30', '4000'), "
              "('H000443', 'LACSON', 'MILAGROS', 'T', 'F', '1964-11-03', '1100')");
    // 260041 is discharged and billed to its own account, with D004 attending. 260042 and 260043
    // are still in (DcrDate NULL), and both are billed to C0002.
    c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
              "DcrDate, AttendingDr1) VALUES "
              "('260041', 'H000441', 'H000441', '301', '2026-12-07 10:15:00', "
              "'2026-12-10 11:00:00', 'D004'), "
              "('260042', 'H000442', 'C0002', '310', '2026-12-09 14:00:00', NULL, 'D001'), "
              "('260043', 'H000443', 'C0002', '202', '2026-12-10 08:45:00', NULL, 'D002')");
    // 260041 nets 3,600 + 400 − 5,250 = −1,250. The two C0002 admissions owe 1,950 + 780 = 2,730
    // and 5,000, which is 7,730 together.
    const QList<QVariantList> lines{
        // Paid 1,250.00 more than the bill.
        {"260041", "H000441", "RB", "301", "CS0000441", "2026-12-07 10:15:00", 3, 3600, "D"},
        {"260041", "H000441", "LB", "CBC", "CS0000442", "2026-12-08 07:00:00", 1, 400, "D"},
        {"260041", "H000441", "PY", "OR-100601", "OR-100601", "2026-12-10 10:30:00", 1, -5250,
         "C"},
        {"260042", "H000442", "RB", "310", "CS0000443", "2026-12-09 14:00:00", 3, 1950, "D"},
        {"260042", "H000442", "XR", "CHEST PA", "CS0000444", "2026-12-09 16:00:00", 1, 780, "D"},
        {"260043", "H000443", "RB", "202", "CS0000445", "2026-12-10 08:45:00", 2, 5000, "D"},
    };
    for (const auto& line : lines)
        c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, RefNum, "
                  "TransDate, Quantity, Amount, DrCr, UserID) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1001')",
                  line);
    // The deposits total 33,000, well above the 7,730 the C0002 admissions owe. The first deposit
    // predates both admissions and the second follows them. Collector 2001 is the cashier that
    // userSettingsDemo adds.
    c.execute("INSERT INTO Billing..tbParsCompanyPayment (ORNum, AccountNum, CompanyID, "
              "TransDate, CheckNum, Amount, CollectorID) VALUES "
              "('OR-700101', 'C0002', 'LMHP', '2026-12-05 09:00:00', 'BPI-558201', 25000, '2001'), "
              "('OR-700102', 'C0002', 'LMHP', '2026-12-11 15:30:00', 'BPI-558247', 8000, '2001')");
}

} // namespace server::demo
