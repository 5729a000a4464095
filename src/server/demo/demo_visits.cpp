#include "server/demo/demo_visits.h"

#include "db/connection.h"
#include "server/demo/demo_data.h"

#include <QVariantList>

namespace server::demo {

namespace {

void post(db::Connection& c, const QVariantList& values) {
    postLine(c, QStringLiteral("Billing..tbBillOPDailyOut"), values);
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

    // A visit the ten-account editor partitioned: three companies in its slots 0, 3 and 7,
    // the patient's own account primary with the doctor's fee; the master row keeps them as
    // accounts 1-3, as the editor's save writes it.
    c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, "
              "AttendingDr1, ServiceID, isMultiple) VALUES "
              "('000462B', 'H000207', 'H000207', '2026-12-11 08:40:00', 'D001', 'MED', 1)");
    const QList<QVariantList> partitioned{
        {"000462B", "H000207", "LB", "CBC", "CS0004621", "2026-12-11 09:00:00", 1, 450, "D"},
        {"000462B", "H000207", "XR", "CHEST PA", "CS0004622", "2026-12-11 09:20:00", 1, 780, "D"},
        {"000462B", "H000207", "MD", "D001", "CS0004623", "2026-12-11 10:00:00", 1, 1000, "P"},
    };
    for (const auto& line : partitioned)
        post(c, line);
    c.execute("INSERT INTO Billing..tbParsAccountSlots (IDNum, AccountIndex, AccountNum, Amount, "
              "HospBill, ProfFee) VALUES ('000462B', 0, 'C0001', 500, 500, 0), "
              "('000462B', 3, 'C0002', 600, 600, 0), ('000462B', 7, 'C0003', 130, 130, 0)");
    c.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
              "PrimaryAccountAmount, HospBillPrimary, ProfFeePrimary, Account1, Account1Amount, "
              "HospBill1, ProfFee1, Account2, Account2Amount, HospBill2, ProfFee2, Account3, "
              "Account3Amount, HospBill3, ProfFee3) VALUES ('000462B', 'H000207', 1000, 0, 1000, "
              "'C0001', 500, 500, 0, 'C0002', 600, 600, 0, 'C0003', 130, 130, 0)");
}

} // namespace server::demo
