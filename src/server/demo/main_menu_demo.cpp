/*
 * Adds two admissions and one visit, each dated relative to the clock's time of day on kWrittenOn,
 * together with their bill lines, a cash-basis flag and a discharge notice. This gives lists keyed
 * to recent days and hours rows to show.
 */
#include "server/demo/main_menu_demo.h"

#include "base/dates.h"
#include "db/connection.h"
#include "server/demo/demo_day.h"

namespace server::demo {

void mainMenuDemo(db::Connection& c) {
    const QDateTime now = writtenNow(c);
    const QDate today = now.date();
    // For example, at(3, "15:20:00") gives the date three days before kWrittenOn as sqlDate
    // formats it, followed by a space and that time.
    const auto at = [&](int daysBack, const char* time) {
        return base::sqlDate(today.addDays(-daysBack)) + QLatin1Char(' ') + QLatin1String(time);
    };
    c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
              "BirthDate, ZipCode) VALUES "
              "('H000401', 'MERCADO', 'JOSEFINA', 'L', 'F', '1966-08-09', '4000'), "
              "('H000402', 'REYES', 'ARTURO', 'P', 'M', '1990-05-22', '1100'), "
              "('H000403', 'DIZON', 'FELIPE', 'C', 'M', '1955-12-01', '4000')");
    // 260010 is admitted three days back and is discharged and billed just after midnight today.
    // 260011 stays open, with no discharge or billing date.
    c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
              "DcrDate, BillingDate, AttendingDr1) VALUES "
              "('260010', 'H000401', 'H000401', '302', ?, ?, ?, 'D002'), "
              "('260011', 'H000403', 'H000403', '203', ?, NULL, NULL, 'D001')",
              {at(3, "15:20:00"), at(0, "00:05:00"), at(0, "00:01:00"), at(4, "08:10:00")});
    // The visit is admitted at 00:02, billed at 00:03 and discharged at 00:04, all on kWrittenOn.
    c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, "
              "DcrDate, BillingDate) VALUES ('000456B', 'H000402', 'H000402', ?, ?, ?)",
              {at(0, "00:02:00"), at(0, "00:04:00"), at(0, "00:03:00")});
    // %1 takes the table name, so one statement serves both bill tables; UserID is fixed to 1001.
    const QString insertLine = QStringLiteral(
        "INSERT INTO %1 (IDNum, HospNum, RevenueID, ItemID, RefNum, TransDate, Quantity, Amount, "
        "DrCr, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1001')");
    const QString inpatient = insertLine.arg(QStringLiteral("Billing..tbBillDailyBill"));
    // 260010's payment of -3920 equals its 3600 room charge plus its 320 lab charge, which leaves
    // its bill at zero.
    const QList<QVariantList> lines{
        {"260010", "H000401", "RB", "302", "CS0000050", at(3, "15:20:00"), 3, 3600, "D"},
        {"260010", "H000401", "LB", "FBS", "CS0000051", at(2, "07:00:00"), 1, 320, "D"},
        {"260010", "H000401", "PY", "OR-100520", "OR-100520", at(0, "00:04:00"), 1, -3920, "C"},
        {"260011", "H000403", "RB", "203", "CS0000052", at(4, "08:10:00"), 4, 10000, "D"},
        {"260011", "H000403", "HS", "ECG", "CS0000053", at(3, "09:30:00"), 1, 350, "D"},
    };
    for (const auto& line : lines)
        c.execute(inpatient, line);
    // The visit's single charge goes to the out-patient bill table, dated at its admission time.
    c.execute(
        insertLine.arg(QStringLiteral("Billing..tbBillOPDailyOut")),
        {"000456B", "H000402", "XR", "SKULL AP", "CS0000054", at(0, "00:02:00"), 1, 950, "D"});
    // A patient billed on cash basis: the cash-basis lists show him.
    c.execute("UPDATE Patient_Data..tbPatient SET CashBasis = 1 WHERE IDNum = '260011'");
    // The nurse let the patient stay up to five hours ago.
    c.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, Status, NoticeDate, "
              "RecordStatus, OrderedDate, BillUpTo, HourlyRate, Remarks, nurse) VALUES "
              "('260011', 'N', ?, 'P', ?, ?, 150, 'MAY GO HOME', 'RN SANTOS')",
              {at(1, "18:00:00"), at(1, "17:30:00"), base::sqlDateTime(now.addSecs(-5 * 3600))});
}

} // namespace server::demo
