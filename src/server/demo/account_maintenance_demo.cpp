/*
 * Seeds the account-maintenance demo: a revenue code for consolidated out-patient charges,
 * admission 260050 with two ward-rate charges and a recorded move from room 310 to 201, a
 * guarantor for admission 260001, and three co-makers together with the co-maker code counter.
 * Each statement runs on its own through the connection, and fillDemoData calls this after
 * patients() has inserted admission 260001, so the guarantor UPDATE finds its row.
 */
#include "server/demo/account_maintenance_demo.h"

#include "db/connection.h"

namespace server::demo {

void accountMaintenanceDemo(db::Connection& c) {
    // INSERT OR IGNORE skips the row instead of failing when it clashes with a key already in the
    // table, so an 'OC' code that is already present is left as it is.
    c.execute("INSERT OR IGNORE INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
              "LGRP, ItemName, WithItems) VALUES ('OC', 'OUT-PATIENT CHARGES', 'D', 'O', "
              "'OUT-PATIENT CHARGES', 'N')");
    // In codes(), room 310 is the class-E ward at 650 a day and room 201 the class-A private suite
    // at 3,500, so this transfer is what makes the room's rate rise.
    c.execute("INSERT INTO Patient_Data..tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, "
              "Transferdate) VALUES ('260050', '310', '201', '2026-12-10 12:00:00')");
    // Charged at the ward's rates, then moved to a private suite.
    c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
              "AttendingDr1) VALUES ('260050', 'H000104', 'H000104', '201', "
              "'2026-12-08 10:00:00', 'D001')");
    // Both amounts are RateE of codes() for room 310's class E: CBC at 380 instead of the suite's
    // RateA of 450, and CHEST PA at 650 instead of 780.
    c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, RefNum, "
              "TransDate, Quantity, Amount, DrCr, UserID) VALUES "
              "('260050', 'H000104', 'LB', 'CBC', 'CS0000501', '2026-12-08 11:00:00', 1, 380, "
              "'D', '1001'), "
              "('260050', 'H000104', 'XR', 'CHEST PA', 'CS0000502', '2026-12-09 08:00:00', 1, 650, "
              "'D', '1001')");
    // Touches only admission 260001; the UPDATE matches no row unless patients() has run before
    // it.
    c.execute("UPDATE Patient_Data..tbPatient SET GuarantorName = 'PEDRO BAUTISTA', "
              "GuarantorAddress = 'SAN ISIDRO, LAGUNA', GuarantorTelNum = '049-555-0101', "
              "GuarantorEmployer = 'SELF-EMPLOYED' WHERE IDNum = '260001'");
    c.execute("INSERT INTO Billing..tbParsCoMaker (code, LastName, FirstName, MiddleName, "
              "Barangay, ZipCode, TelNo, Relationship, \"Employer Name\", \"Employer Address\", "
              "\"Employer Tel. No.\", Remarks, UserID) VALUES "
              "('000001', 'BAUTISTA', 'PEDRO', 'L', 'BRGY STA. ROSA', '4000', '049-555-0101', "
              "'SON', 'SELF-EMPLOYED', 'SAN ISIDRO', '', '', '1001'), "
              "('000002', 'DELA CRUZ', 'JUAN', 'P', 'BRGY 1', '1100', '02-555-0199', "
              "'NEPHEW', 'METRO BANK', 'QUEZON CITY', '02-555-0100', 'GOOD STANDING', '1001'), "
              "('000003', 'AQUINO', 'TERESA', 'M', 'BRGY MALAYA', '1100', '0917-555-0123', "
              "'SISTER', 'CITY HALL', 'QUEZON CITY', '02-555-0177', '', '1001')");
    // LastCode 3 matches the highest of the three co-maker codes inserted just above, '000003'.
    c.execute("INSERT INTO Billing..tbParsCoMakerCode (LastCode) VALUES (3)");
}

} // namespace server::demo
