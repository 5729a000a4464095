/*
 * Checks the package lookup in two ways: the rows of the search procedure, and
 * ChargeEntryGrid::LoadPackageItems filling the grid from them. The fixture stores two packages
 * whose items are inserted out of their ItemOrder, including a line with a quantity above one and
 * a negative line.
 */
#include "session_fixture.h"
#include "stub_grid_host.h"
#include "ui/scripted_responder.h"
#include "workspace/charge_entry_grid.h"

#include <QTableWidget>

using namespace workspace;

namespace {

class PackageLookUp : public SessionTest {
protected:
    void SetUp() override {
        logIn();
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr) "
                   "VALUES ('LB', 'LABORATORY', 'D'), ('DS', 'PACKAGE DISCOUNT', 'C')");
        // RB has no revenue-code row, yet the search still gives its line a D.
        db.execute("INSERT INTO Build_File..tbcoadmpackage_items (packageid, ItemOrder, "
                   "RevenueID, ItemID, Description, Amount, Qty) VALUES "
                   "('PKG01', 2, 'RB', '', 'ROOM AND BOARD, 2 DAYS', 7000, 2), "
                   "('PKG01', 1, 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 450, 1), "
                   "('PKG01', 3, 'DS', 'LESS', 'PACKAGE LESS', -500, 1), "
                   "('PKG02', 1, 'XR', 'CHEST PA', 'CHEST X-RAY PA', 700, 1)");
    }

    ui::ScriptedResponder responder;
    testkit::StubGridHost host{QStringLiteral("100001")};
};

TEST_F(PackageLookUp, TheSearchGivesThePackagesItemsInOrderAsEntryLines) {
    QStringList lines;
    for (db::Recordset r = db.call("Billing..sp_BILLING_SearchPackage", {"pkg01 "}); !r.eof();
         r.next())
        lines << QStringList{r.text("RevenueID"), r.text("ItemID"),   r.text("Description"),
                             r.text("Price"),     r.text("Quantity"), r.text("DrCr")}
                     .join('|');
    // Rows come in ItemOrder, and the price is the amount per unit, 7000 / 2 = 3500. The
    // lower-case code with a trailing blank still finds PKG01.
    EXPECT_EQ(lines, (QStringList{"LB|CBC|COMPLETE BLOOD COUNT|450|1|D",
                                  "RB||ROOM AND BOARD, 2 DAYS|3500|2|D",
                                  "DS|LESS|PACKAGE LESS|-500|1|C"}));
    EXPECT_TRUE(db.call("Billing..sp_BILLING_SearchPackage", {"PKG09"}).eof());
}

TEST_F(PackageLookUp, ThePackageCodeFillsTheGridFromTheCurrentLine) {
    ChargeEntryGrid grid{host, {}};
    grid.setCurrentCell(1, colDeptCode);
    // Filling starts at the current row 1 and takes one row per item, so rows 1-3 hold the package
    // and row 4 stays empty. Prices are shown with a thousands separator and two decimals.
    grid.LoadPackageItems(QStringLiteral("PKG01"));
    EXPECT_EQ(grid.cell(1, colItemCode), "CBC");
    EXPECT_EQ(grid.cell(2, colDeptCode), "RB");
    EXPECT_EQ(grid.cell(2, colPrice), "3,500.00");
    EXPECT_EQ(grid.cell(2, colQuantity), "2");
    EXPECT_EQ(grid.cell(3, colKind), "C");
    EXPECT_EQ(grid.cell(4, colDeptCode), "");
    EXPECT_TRUE(responder.prompts().isEmpty());
}

} // namespace
