/*
 * Turns on the hospital's loyalty-card flag and adds two credit revenue codes for redemptions. It
 * then gives patient H000102 a card whose point ledger and bill agree on one redemption.
 */
#include "server/demo/loyalty_demo.h"

#include "db/connection.h"

namespace server::demo {

void loyaltyDemo(db::Connection& c) {
    c.execute("UPDATE Patient_Data..tbHospitalInfo SET isLoyaltyCard = 1");
    // The doubled quotes escape the apostrophe in DOCTOR'S inside the SQL literal.
    c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, ItemName, DrCr, "
              "LGRP, billingactive, WithItems, ARCode) VALUES ('VR', 'LOYALTY POINTS "
              "REDEMPTION', 'LOYALTY POINTS REDEMPTION', 'C', 'V', 'Y', 'N', 'AR1'), ('DL', "
              "'DOCTOR''S LOYALTY POINTS', 'DOCTOR''S LOYALTY POINTS', 'C', 'V', 'Y', 'N', 'AR1')");
    c.execute("INSERT INTO Patient_Data..tbCardMaster (HospNum) VALUES ('H000102')");
    // Points earned, then 500 of them redeemed on the admission as the redemption posts it.
    c.execute("INSERT INTO Billing..CardTransaction (CardNumber, Points, HospNum, IDNum, UserID, "
              "TransDate) VALUES ('H000102', 8000, 'H000102', NULL, '1001', "
              "'2026-11-20 10:00:00'), ('H000102', -500, 'H000102', '260002', '1001', "
              "'2026-12-11 11:00:00')");
    // This -500 credit on 260002's bill matches the -500 card transaction at the same time and
    // uses the VR code added above, which leaves the card with 8000 - 500 = 7500 points.
    c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, RefNum, "
              "TransDate, Quantity, Amount, DrCr, RoomID, UserID) VALUES ('260002', 'H000102', "
              "'VR', '', 'CS0000060', '2026-12-11 11:00:00', 1, -500, 'C', '301', '1001')");
}

} // namespace server::demo
