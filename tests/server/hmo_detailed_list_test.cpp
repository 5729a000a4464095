#include "builders.h"
#include "data_folder.h"
#include "db/connection.h"

#include <QStringList>

namespace {

// The HMO detailed list of admission 100001: each charge item once, by reference, code and item,
// a reference or code that is missing (NULL) standing apart from an empty one.
class HmoDetailedList : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db);
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('XR', 'X-RAY', 'D', 'X'), "
                   "('EM', 'EMPLOYEE', 'C', 'D')");
        post("'CS1'", "'LB'", "'CBC'");
        post("NULL", "'XR'", "'CXR'");
        post("''", "'XR'", "'CXR'");
        post("'CS4'", "NULL", "'GLU'");
        post("'CS5'", "'LB'", "NULL");
        post("'CS6'", "'EM'", "''", -100); // a discount: no charge item
    }

    void post(const char* refNum, const char* revenueId, const char* itemId, int amount = 500) {
        db.execute(QStringLiteral("INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, RevenueID, "
                                  "ItemID, Amount, DrCr, TransDate) VALUES ('100001', %1, %2, %3, "
                                  "?, 'D', '2026-12-01 09:00:00')")
                       .arg(QLatin1String(refNum), QLatin1String(revenueId), QLatin1String(itemId)),
                   {amount});
    }

    // The list's items as "reference code item mark", "-" for a NULL.
    QStringList prepared() {
        db.call("Billing..sp_PARS_RepStatementOfAccountForHMODetailed", {"100001"});
        QStringList items;
        const auto text = [](const db::Recordset& r, const char* column) {
            return r.isNull(column) ? QStringLiteral("-") : r.text(column);
        };
        for (db::Recordset r = db.query("SELECT Refnum, RevenueID, ItemID, isHMO FROM "
                                        "Billing..tmpHMO WHERE IDNum = '100001'");
             !r.eof(); r.next())
            items << QStringList{text(r, "Refnum"), text(r, "RevenueID"), text(r, "ItemID"),
                                 text(r, "isHMO")}
                         .join(u' ');
        items.sort();
        return items;
    }
};

TEST_F(HmoDetailedList, KeepsTheMarksOfItemsStillBilledAndDropsTheOthers) {
    // A line without a revenue code is no charge item.
    EXPECT_EQ(prepared(), QStringList({" XR CXR ", "- XR CXR ", "CS1 LB CBC ", "CS5 LB  "}));
    EXPECT_EQ(prepared().size(), 4); // prepared again, each item stays once
    db.execute("UPDATE Billing..tmpHMO SET isHMO = '1' WHERE Refnum IS NULL OR Refnum = 'CS1'");
    db.execute("DELETE FROM Billing..tbBillDailyBill WHERE RefNum IN ('', 'CS1')");
    db.execute("UPDATE Billing..tbBillDailyBill SET RevenueID = 'LB' WHERE RefNum = 'CS4'");
    post("'CS7'", "'XR'", "'CXR'");
    EXPECT_EQ(prepared(), QStringList({"- XR CXR 1", "CS4 LB GLU ", "CS5 LB  ", "CS7 XR CXR "}));
}

} // namespace
