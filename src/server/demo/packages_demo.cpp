/*
 * Marks ultrasound a special procedure, adds two package revenue codes and the PKG02 package,
 * files item rows under PKG01 and PKG02, and opens visit 000461B of H000103 with four charges.
 * Each item row and each charge row goes through its own bound INSERT.
 */
#include "server/demo/packages_demo.h"

#include "db/connection.h"

#include <QVariantList>

namespace server::demo {

void packagesDemo(db::Connection& c) {
    // specialProceduresDemo runs the same UPDATE. Setting 'Y' a second time changes nothing, so
    // the order of the two does not matter.
    c.execute("UPDATE Build_File..tbCoRevenueCode SET SpecialProcedure = 'Y' "
              "WHERE RevenueID = 'US'");

    c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, ItemName, DrCr, "
              "LGRP, WithItems) VALUES ('EP', 'PACKAGE DEAL INCOME (DISCOUNT)', 'PACKAGE DEAL "
              "INCOME (DISCOUNT)', 'C', 'K', 'N'), ('PK', 'PACKAGE ITEMS NOT CHARGED', 'PACKAGE "
              "ITEMS NOT CHARGED', 'D', 'K', 'N')");
    // Only PKG02 is created here; the PKG01 rows below are filed under an ID this function does
    // not insert.
    c.execute("INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package, Sex) VALUES "
              "('PKG02', 'EXECUTIVE CHECK-UP', '')");
    // Fields follow the INSERT's column order, and TotalGross repeats on each row of a package.
    // PKG02's amounts sum to 400 + 700 + 300 + 600 + 250 + 1,500 = 3,750 against its 3,000, and G1
    // groups its FBS, lipid and uric acid lines.
    const QList<QVariantList> items{
        {"PKG01", 1, "OP", "ORUSE", "OPERATING ROOM USE", 5000, 1, "", 25000},
        {"PKG01", 2, "LB", "CBC", "COMPLETE BLOOD COUNT", 450, 1, "", 25000},
        {"PKG01", 3, "RB", "", "ROOM AND BOARD, 2 DAYS", 7000, 2, "", 25000},
        {"PKG02", 1, "LB", "CBC", "COMPLETE BLOOD COUNT", 400, 1, "", 3000},
        {"PKG02", 2, "XR", "CHEST PA", "CHEST X-RAY PA", 700, 1, "", 3000},
        {"PKG02", 3, "LB", "FBS", "FASTING BLOOD SUGAR", 300, 1, "G1", 3000},
        {"PKG02", 4, "LB", "LIPID", "LIPID PROFILE", 600, 1, "G1", 3000},
        {"PKG02", 5, "LB", "URIC", "URIC ACID", 250, 1, "G1", 3000},
        {"PKG02", 6, "US", "WHOLE ABDOMEN", "WHOLE ABDOMEN ULTRASOUND", 1500, 1, "", 3000},
    };
    for (const auto& row : items)
        c.execute("INSERT INTO Build_File..tbcoadmpackage_items (packageid, ItemOrder, "
                  "RevenueID, ItemID, Description, Amount, Qty, GroupCode, TotalGross) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  row);

    c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, "
              "ServiceID) VALUES ('000461B', 'H000103', 'H000103', '2026-12-12 06:50:00', 'MED')");
    // CBC, chest PA and FBS match PKG02 items but are priced 450, 780 and 320 against 400, 700 and
    // 300. Paracetamol is in neither package.
    const QList<QVariantList> lines{
        {"LB", "CBC", "CS0000070", "2026-12-12 07:05:00", 1, 450},
        {"XR", "CHEST PA", "CS0000071", "2026-12-12 07:20:00", 1, 780},
        {"LB", "FBS", "CS0000072", "2026-12-12 07:25:00", 1, 320},
        {"PH", "PARACETAMOL", "CS0000073", "2026-12-12 08:00:00", 2, 160},
    };
    for (const auto& line : lines)
        c.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, "
                  "RefNum, TransDate, Quantity, Amount, DrCr, UserID) VALUES ('000461B', "
                  "'H000103', ?, ?, ?, ?, ?, ?, 'D', '1001')",
                  line);
}

} // namespace server::demo
