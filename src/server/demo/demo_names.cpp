/*
 * Adds three patients whose surnames carry Ñ, so the name search has rows beyond plain A to Z. Two
 * of them are admitted and one comes as an out-patient visit, and the admissions get bill lines
 * and a ward request.
 */
#include "server/demo/demo_names.h"

#include "db/connection.h"

namespace server::demo {

void namesBeyondAToZ(db::Connection& c) {
    // Each row follows the insert's column order: hospital number, last, first and middle name,
    // sex, birth date and zip code.
    const QList<QVariantList> masters{
        {"H000501", "ACUÑA", "MARIA LOURDES", "S", "F", "1948-03-22", "4000"},
        {"H000502", "MUÑOZ", "FRANCISCO", "D", "M", "1979-07-14", "1100"},
        {"H000503", "PEÑA", "JOSEFINA", "R", "F", "1990-12-01", "4000"},
    };
    for (const auto& row : masters)
        c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, "
                  "Sex, BirthDate, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  row);
    // The admissions fall three days and one day before kWrittenOn, and both rooms and doctors
    // come from the demo's code tables.
    c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
              "AttendingDr1) VALUES "
              "('260031', 'H000501', 'H000501', '203', '2026-12-09 07:45:00', 'D002'), "
              "('260032', 'H000502', 'H000502', '310', '2026-12-11 19:05:00', 'D001')");
    c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) "
              "VALUES ('000531B', 'H000503', 'H000503', '2026-12-12 08:30:00')");
    // 260031's room line bills 3 days of room 203 at 7500 in all, and 260032's lab line falls
    // after its admission time.
    c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, RefNum, "
              "TransDate, Quantity, Amount, DrCr, UserID) VALUES "
              "('260031', 'H000501', 'RB', '203', 'CS0000531', '2026-12-09 07:45:00', 3, 7500, "
              "'D', '1001'), "
              "('260032', 'H000502', 'LB', 'CBC', 'CS0000532', '2026-12-11 20:00:00', 1, 450, "
              "'D', '1001')");
    // A request the ward has not yet seen charged.
    c.execute("INSERT INTO Station..tbNurseCommunicationFile (IDNum, RevenueID, ItemID, Quantity, "
              "RequestDate) VALUES ('260032', 'XR', 'CHEST PA', 1, '2026-12-12 07:10:00')");
}

} // namespace server::demo
