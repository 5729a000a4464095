#include "server/demo/demo_visits.h"

#include "db/connection.h"

#include <QVariantList>

namespace server::demo {

namespace {

void post(db::Connection& c, const QVariantList& values) {
    c.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, RefNum, "
              "TransDate, Quantity, Amount, DrCr, UserID) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1001')",
              values);
}

} // namespace

void outPatientVisits(db::Connection& c) {
    // The CT-scan visit paid in full: its doctor and service.
    c.execute("UPDATE Patient_Data..tbOutPatient SET AttendingDr1 = 'D001', ServiceID = 'MED' "
              "WHERE IDNum = '000452B'");

    // An emergency-room visit with a doctor's fee and a credit line, its bill split between
    // the health plan, the hospital's employees' account and the patient's own share.
    c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, "
              "AttendingDr1, ServiceID, CreditLine, isMultiple) VALUES "
              "('000455B', 'H000102', 'C0002', '2026-12-12 02:15:00', 'D002', 'MED', 5000, 1)");
    const QList<QVariantList> lines{
        {"000455B", "H000102", "LB", "CBC", "CS0000040", "2026-12-12 02:40:00", 1, 450, "D"},
        {"000455B", "H000102", "XR", "CHEST PA", "CS0000041", "2026-12-12 03:05:00", 1, 780, "D"},
        {"000455B", "H000102", "PH", "PARACETAMOL", "CS0000042", "2026-12-12 03:10:00", 4, 640,
         "D"},
        {"000455B", "H000102", "MD", "D002", "CS0000043", "2026-12-12 04:00:00", 1, 1500, "P"},
    };
    for (const auto& line : lines)
        post(c, line);
    c.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
              "PrimaryAccountAmount, Account1, Account1Amount, HospBill1, ProfFee1, Account2, "
              "Account2Amount, HospBill2, ProfFee2) VALUES "
              "('000455B', 'H000102', 70, 'C0002', 2000, 1200, 800, 'C0001', 1000, 670, 330)");
}

} // namespace server::demo
