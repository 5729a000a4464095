/*
 * Checks that the per-item allocation store writes the rows and the per-account summary that a
 * bill's item grids produce. ItemGrids loads one account's hospital-charge and professional-fee
 * grids from an AllocationStore, sets shares on chosen lines, and passes the lines from
 * itemSaveLines to saveLines. storedRows and summaryRows read the temp and summary tables back as
 * pipe-joined text, which the tests compare with expected lists. The tests cover two companies
 * saving in turn, bills that span several insert statements, and a statement count that must not
 * grow with the number of items.
 */
#include "base/money.h"
#include "base/numbers.h"
#include "builders.h"
#include "data_folder.h"
#include "db/connection.h"
#include "db/statement_observer.h"
#include "partition/allocation_rules.h"
#include "partition/allocation_store.h"
#include "partition/partition_grids.h"
#include "session_fixture.h"
#include "ui/ctlGrid.h"

#include <QStringList>
#include <algorithm>

namespace {

using partition::AllocationStore;
using partition::AllocationTables;
namespace itemHosp = partition::itemHosp;
namespace itemFee = partition::itemFee;

// The account's per-item grids as the window loads them.
struct ItemGrids {
    // Only the constructor fills these; share edits them in place and save reads them, so share
    // must run before save for its shares to be stored.
    ui::ctlGrid hospital, fees;

    // Lays out the columns before loading, then fills each grid from what the store returns for
    // this admission and account.
    ItemGrids(AllocationStore& store, const QString& idNum, const QString& account) {
        partition::setUpItemGrids(hospital, fees, partition::ItemGridColumns());
        partition::loadItemHospitalCharges(hospital, store.hospitalCharges(idNum, account));
        partition::loadItemProfessionalFees(fees, store.professionalFees(idNum, account));
    }

    // Every `nth` line (counted from `first`) takes the share `part` of what it has left.
    void share(int first, int nth, double part) {
        // Rows run from 1 + first in steps of nth, so row 0 is never touched. share(0, 2, 1.0)
        // gives rows 1, 3, 5… their whole excess, and share(0, 1, 0.5) halves every row. Rows with
        // no RevenueID are skipped.
        for (int row = 1 + first; row < hospital.Rows(); row += nth)
            if (!hospital.GetText(row, itemHosp::RevenueID).isEmpty()) {
                // The share is read from the Excess cell before the excess is recomputed, so part
                // applies to what the line had left. For example, ROOM AND BOARD 10,500 − 3,000
                // PHIC − 500 discount leaves 7,000, and all of it becomes the first account's
                // share.
                hospital.SetText(row, itemHosp::Share, partOf(hospital, row, itemHosp::Excess, part));
                partition::recomputeItemHospitalExcess(hospital, row);
            }
        // Fee lines step the same way but are counted from their own row 1. On 260001 the first
        // pass shares S001 (11,000) and A001 (3,300) but not D001.
        for (int row = 1 + first; row < fees.Rows(); row += nth)
            if (!fees.GetText(row, itemFee::RevenueID).isEmpty()) {
                fees.SetText(row, itemFee::Share, partOf(fees, row, itemFee::Excess, part));
                partition::recomputeItemFeeExcess(fees, row);
            }
    }

    // Builds the save lines from both grids' current text and stores them for this admission and
    // account in one saveLines call.
    void save(AllocationStore& store, const QString& idNum, const QString& account) {
        store.saveLines(idNum, account, partition::itemSaveLines(hospital, fees, idNum, account));
    }

private:
    // Strips thousands commas before parsing, rounds the product through Money and formats it the
    // way the grid shows amounts; 85.50 × 0.5 gives 42.75.
    static QString partOf(const ui::ctlGrid& grid, int row, int col, double part) {
        return partition::AllocationRules::shownAmount(
            base::Money::fromDouble(base::toNumber(grid.GetText(row, col).remove(',')) * part));
    }
};

// The rows a bill's per-item allocation keeps, in the order they were stored, each its values
// as text (amounts to the centavo), the time of the save aside.
QStringList storedRows(db::Connection& c, const QString& idNum) {
    // Returns one pipe-joined string per stored row, ordered by LineID. Amounts are fixed to two
    // decimals so they compare as text, and a NULL ExcessHMO reads as the word null so it cannot
    // pass for 0.00.
    QStringList rows;
    for (db::Recordset r = c.query("SELECT IDNum, RevenueID, ItemID, Description, Amount, PHIC, "
                                   "HMO, Excess, Discount, DrCr, LGRP, Payment, MedicareType, "
                                   "Accountnum, ExcessHMO FROM "
                                   "Billing..tbBillHMOChargesDetailed_TEMP WHERE IDNum = ? "
                                   "ORDER BY LineID",
                                   {idNum});
         !r.eof(); r.next()) {
        QStringList values;
        for (const char* text : {"IDNum", "RevenueID", "ItemID", "Description"})
            values << r.text(QLatin1String(text));
        for (const char* amount : {"Amount", "PHIC", "HMO", "Excess", "Discount"})
            values << QString::number(r.number(QLatin1String(amount)), 'f', 2);
        for (const char* text : {"DrCr", "LGRP"})
            values << r.text(QLatin1String(text));
        values << QString::number(r.number("Payment"), 'f', 2) << r.text("MedicareType")
               << r.text("Accountnum")
               << (r.isNull("ExcessHMO") ? QStringLiteral("null")
                                         : QString::number(r.number("ExcessHMO"), 'f', 2));
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// Returns per-account totals ordered by account, so C0001 comes before C0002 whatever order the
// saves ran in.
QStringList summaryRows(db::Connection& c, const QString& idNum) {
    QStringList rows;
    for (db::Recordset r = c.query("SELECT Accountnum, HospitalBill, ProfFee, Total FROM "
                                   "Billing..tbBillHMOChargesDetailedSummary WHERE IDNum = ? "
                                   "ORDER BY Accountnum",
                                   {idNum});
         !r.eof(); r.next())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(r.text("Accountnum"))
                    .arg(r.number("HospitalBill"), 0, 'f', 2)
                    .arg(r.number("ProfFee"), 0, 'f', 2)
                    .arg(r.number("Total"), 0, 'f', 2);
    return rows;
}

class PerItemSave : public DemoSessionTest {
protected:
    // Bound to the per-item tables on the fixture's connection; every save in these tests goes
    // through it.
    AllocationStore store{db, AllocationTables::perItem()};
};

// Two companies save their shares of a demo admission's items in turn, the second held to what
// the first left: the rows stored and the summary are those the save stored one statement a
// line.
TEST_F(PerItemSave, StoresTheDemoBillsRowsAsOneStatementALineDid) {
    // One admission, with the exact rows and summary expected after both saves.
    struct Case {
        const char* idNum;
        QStringList rows;
        QStringList summary;
    };
    // Traced: C0002 takes the whole excess of CBC 250, RECOV 1,500 and RB 7,000, so its
    // HospitalBill is 8,750, and its fees are 11,000 + 3,300 = 14,300. C0001 halves every line.
    // Its ExcessHMO is what C0002 left minus its own share, so CBC is 0 − 125 = −125 and
    // APPENDECTOMY is 12,000 − 6,000 = 6,000.
    const QList<Case> cases{
        {"260001",
         {
          "260001|LB|CBC|COMPLETE BLOOD COUNT|450.00|200.00|250.00|0.00|0.00|D|L|0.00||C0002|0.00",
          "260001|OP|APPEN|APPENDECTOMY|12000.00|0.00|0.00|12000.00|0.00|D|O|0.00||C0002|12000.00",
          "260001|OP|RECOV|RECOVERY ROOM USE|1500.00|0.00|1500.00|0.00|0.00|D|O|0.00||C0002|0.00",
          "260001|PH|PARACETAMOL|PHARMACY|85.50|0.00|0.00|85.50|0.00|D|D|0.00||C0002|85.50",
          "260001|RB|201|ROOM AND BOARD|10500.00|3000.00|7000.00|0.00|500.00|D|R|0.00||C0002|0.00",
          "260001|XR|CHEST PA|CHEST PA VIEW|780.00|0.00|0.00|780.00|0.00|D|X|0.00||C0002|780.00",
          "260001|MD|S001|DR. ERNESTO NAVARRO|20000.00|9000.00|11000.00|0.00|0.00|P|F|0.00||C0002|0.00",
          "260001|MD|D001|DR. LUIS RAMOS|5000.00|1500.00|0.00|2500.00|0.00|P|F|1000.00||C0002|2500.00",
          "260001|MD|A001|DR. MARIBEL CASTILLO|6000.00|2700.00|3300.00|0.00|0.00|P|F|0.00||C0002|0.00",
          "260001|LB|CBC|COMPLETE BLOOD COUNT|450.00|200.00|125.00|125.00|0.00|D|L|0.00||C0001|-125.00",
          "260001|OP|APPEN|APPENDECTOMY|12000.00|0.00|6000.00|6000.00|0.00|D|O|0.00||C0001|6000.00",
          "260001|OP|RECOV|RECOVERY ROOM USE|1500.00|0.00|750.00|750.00|0.00|D|O|0.00||C0001|-750.00",
          "260001|PH|PARACETAMOL|PHARMACY|85.50|0.00|42.75|42.75|0.00|D|D|0.00||C0001|42.75",
          "260001|RB|201|ROOM AND BOARD|10500.00|3000.00|3500.00|3500.00|500.00|D|R|0.00||C0001|-3500.00",
          "260001|XR|CHEST PA|CHEST PA VIEW|780.00|0.00|390.00|390.00|0.00|D|X|0.00||C0001|390.00",
          "260001|MD|S001|DR. ERNESTO NAVARRO|20000.00|9000.00|5500.00|5500.00|0.00|P|F|0.00||C0001|-5500.00",
          "260001|MD|D001|DR. LUIS RAMOS|5000.00|1500.00|1250.00|1250.00|0.00|P|F|1000.00||C0001|1250.00",
          "260001|MD|A001|DR. MARIBEL CASTILLO|6000.00|2700.00|1650.00|1650.00|0.00|P|F|0.00||C0001|-1650.00"},
         {
          "C0001|10807.75|8400.00|19207.75",
          "C0002|8750.00|14300.00|23050.00"}},
        {"260003",
         {
          "260003|LB|CBC|COMPLETE BLOOD COUNT|450.00|0.00|450.00|0.00|0.00|D|L|0.00||C0002|0.00",
          "260003|PH|OXYTOCIN|PHARMACY|320.00|0.00|0.00|320.00|0.00|D|D|0.00||C0002|320.00",
          "260003|RB|202|ROOM AND BOARD|5000.00|0.00|5000.00|0.00|0.00|D|R|0.00||C0002|0.00",
          "260003|US|WHOLE ABDOMEN|WHOLE ABDOMEN ULTRASOUND|1850.00|0.00|0.00|1850.00|0.00|D|U|0.00||C0002|1850.00",
          "260003|MD|D003|DR. ANTONIO MENDOZA|15000.00|0.00|15000.00|0.00|0.00|P|F|0.00||C0002|0.00",
          "260003|MD|D001|DR. LUIS RAMOS|4000.00|0.00|0.00|4000.00|0.00|P|F|0.00||C0002|4000.00",
          "260003|LB|CBC|COMPLETE BLOOD COUNT|450.00|0.00|225.00|225.00|0.00|D|L|0.00||C0001|-225.00",
          "260003|PH|OXYTOCIN|PHARMACY|320.00|0.00|160.00|160.00|0.00|D|D|0.00||C0001|160.00",
          "260003|RB|202|ROOM AND BOARD|5000.00|0.00|2500.00|2500.00|0.00|D|R|0.00||C0001|-2500.00",
          "260003|US|WHOLE ABDOMEN|WHOLE ABDOMEN ULTRASOUND|1850.00|0.00|925.00|925.00|0.00|D|U|0.00||C0001|925.00",
          "260003|MD|D003|DR. ANTONIO MENDOZA|15000.00|0.00|7500.00|7500.00|0.00|P|F|0.00||C0001|-7500.00",
          "260003|MD|D001|DR. LUIS RAMOS|4000.00|0.00|2000.00|2000.00|0.00|P|F|0.00||C0001|2000.00"},
         {
          "C0001|3810.00|9500.00|13310.00",
          "C0002|5450.00|15000.00|20450.00"}},
    };
    // The order matters: C0002 saves first, then C0001 loads and saves, and the stored rows list
    // C0002's lines before C0001's.
    for (const Case& c : cases) {
        const QString idNum = QString::fromLatin1(c.idNum);
        ItemGrids first(store, idNum, "C0002");
        first.share(0, 2, 1.0);
        first.save(store, idNum, "C0002");
        ItemGrids second(store, idNum, "C0001");
        // The second account takes half of every line in both grids.
        second.share(0, 1, 0.5);
        second.save(store, idNum, "C0001");
        // The admission number is streamed so that a failure names its case.
        EXPECT_EQ(storedRows(db, idNum), c.rows) << c.idNum;
        EXPECT_EQ(summaryRows(db, idNum), c.summary) << c.idNum;
    }
}

// A bill of more items than one statement of the engine takes is stored in several: every row
// asked for is stored once and in its order, at and across the statements' bounds (1,875 rows
// each).
TEST_F(PerItemSave, StoresEveryLineOfABillLargerThanAStatement) {
    const QString idNum = QStringLiteral("260001");
    const QString account = QStringLiteral("C0002");
    // 1,875 rows fill one statement exactly and 1,876 spills one row into a second; 3,750 and
    // 3,751 do the same at the next bound.
    for (const int items : {1875, 1876, 3750, 3751}) {
        // Clears the previous pass's rows so storedRows sees only this pass.
        db.execute("DELETE FROM Billing..tbBillHMOChargesDetailed_TEMP WHERE IDNum = ?", {idNum});
        QVector<AllocationStore::Line> lines;
        QStringList asked;
        for (int i = 0; i < items; ++i) {
            const QString item = QStringLiteral("T%1").arg(i);
            const QString amount = QString::number(100 + i) + QStringLiteral(".00");
            const QString share = QString::number(i % 100) + QStringLiteral(".00");
            // The values follow i so every row differs and its place can be checked; i = 150 gives
            // amount 250.00, share 50.00 and excess 200.00.
            const QString excess = QString::number(100 + i - i % 100) + QStringLiteral(".00");
            // After the row's own values, the line repeats its item, excess and share.
            lines.push_back({{idNum, "LB", item, "TEST " + item, amount, "0.00", share, excess,
                              "0.00", "D", "L", "0", "", account},
                             item, excess, share});
            // The expected text follows storedRows' format: the payment "0" reads back as 0.00,
            // and ExcessHMO equals the line's excess.
            asked << QStringList{idNum, "LB", item, "TEST " + item, amount, "0.00", share,
                                 excess, "0.00", "D", "L", "0.00", "", account, excess}
                         .join(QLatin1Char('|'));
        }
        store.saveLines(idNum, account, lines);
        const QStringList stored = storedRows(db, idNum);
        // The four-iterator mismatch stops at the end of the shorter list, so a missing or extra
        // row shows up at the first index past that list.
        const auto differ = std::mismatch(stored.cbegin(), stored.cend(), asked.cbegin(),
                                          asked.cend());
        // Only the first differing pair is printed; an end iterator prints as an empty string.
        EXPECT_TRUE(stored == asked)
            << items << " items, " << stored.size() << " rows stored; first apart at row "
            << differ.first - stored.cbegin() << ": "
            << (differ.first == stored.cend() ? QString() : *differ.first).toStdString()
            << " where asked "
            << (differ.second == asked.cend() ? QString() : *differ.second).toStdString();
    }
}

// A save sends as many statements for a bill of 24 items as for one of 4.
TEST(PerItemSaveStatements, DoNotGrowWithTheItems) {
    // Each call builds its own data folder, so the counts for the two sizes cannot affect each
    // other.
    const auto statementsToSave = [](int items) {
        testkit::DataFolder folder;
        db::Connection& c = folder.connection();
        testkit::addPatient(c);
        testkit::addAdmission(c);
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                  "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('MD', 'DOCTOR''S FEE', 'P', 'F')");
        testkit::ChargeLines charges(c);
        // Adds items lab charges of 100, 101… and one doctor's fee of 5,000, so the bill has items
        // + 1 lines.
        for (int i = 0; i < items; ++i)
            charges.add("LB", 100 + i, QByteArray("T" + QByteArray::number(i)).constData());
        charges.add("MD", 5000, "D1", "P");
        AllocationStore store(c, AllocationTables::perItem());
        ItemGrids grids(store, "100001", "C1");
        grids.share(0, 1, 1.0);
        // The lines are built before the observer is installed, so only statements sent by
        // saveLines are counted.
        const QVector<AllocationStore::Line> lines =
            partition::itemSaveLines(grids.hospital, grids.fees, "100001", "C1");
        int statements = 0;
        db::setStatementObserver(
            [&statements](const db::Connection&, const QString&, const QVariantList&) {
                ++statements;
            });
        store.saveLines("100001", "C1", lines);
        // Removes the observer before the COUNT query, which would otherwise be counted too.
        db::setStatementObserver({});
        // Confirms every line was stored, so equal counts cannot come from a save that dropped
        // lines.
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Billing..tbBillHMOChargesDetailed_TEMP").toInt(),
                  items + 1);
        return statements;
    };
    // 24 items and 4 items must produce the same number of statements.
    EXPECT_EQ(statementsToSave(24), statementsToSave(4));
}

} // namespace
