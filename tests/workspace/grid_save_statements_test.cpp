/*
 * Checks that SaveTransactionEntries writes all of a grid's lines to tbBillDailyBill in a single
 * insert statement and in the grid's order. SetUp turns off the program switches named here, turns
 * on the doctors' VAT switch, and counts matching statements through the statement observer.
 * TearDown unhooks the observer and clears the switch so later tests see neither.
 */
#include "app/program_state.h"
#include "db/statement_observer.h"
#include "session_fixture.h"
#include "workspace/charge_posting.h"
#include "workspace/entry_page.h"

#include <gtest/gtest.h>

using namespace workspace;

namespace {

class GridSaveStatements : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        logIn();
        testkit::addPatient(db);
        testkit::addAdmission(db);
        app::gActivateRevenueMatch = app::gActivatePHICSOA = app::gActivateBIRPrintSequence = 0;
        app::gActivateVatDoctor = 1;
        db::setStatementObserver([this](const db::Connection&, const QString& sql,
                                        const QVariantList&) {
            // Counts only statements that are inserts naming tbBillDailyBill, in any letter case.
            if (sql.contains(QLatin1String("INSERT INTO"), Qt::CaseInsensitive) &&
                sql.contains(QLatin1String("tbBillDailyBill"), Qt::CaseInsensitive))
                ++inserts;
        });
    }
    void TearDown() override {
        // The lambda captures this fixture, so it must be unhooked before the fixture goes.
        db::setStatementObserver({});
        app::gActivateVatDoctor = 0;
        SessionTest::TearDown();
    }

    int inserts = 0;
};

// A full grid waits for the server once for its lines, not once a line: the doctors' VAT lines
// among them, each after its doctor's line, in the grid's order.
TEST_F(GridSaveStatements, AGridsLinesGoInOneStatementInTheirOrder) {
    std::vector<EntryLine> lines(12);
    QStringList expected;
    for (int i = 0; i < int(lines.size()); ++i) {
        const bool doctor = i % 5 == 0;
        EntryLine& l = lines[i];
        l[colDeptCode] = doctor ? QStringLiteral("MD") : QStringLiteral("LB");
        l[colItemCode] = QStringLiteral("ITEM%1").arg(i);
        l[colQuantity] = QStringLiteral("1");
        l[colAmount] = QStringLiteral("1,120.00");
        l[colKind] = doctor ? QStringLiteral("P") : QStringLiteral("D");
        expected << l[colDeptCode] + "|" + l[colItemCode] + "|1120.0000";
        if (doctor)
            expected << "VT|" + l[colItemCode] + "|120.0000";
    }
    SaveTransactionEntries(updateBillMode(),
                           {QStringLiteral("100001"), QStringLiteral("H0001"),
                            QStringLiteral("1001"), QString(), QStringLiteral("101"),
                            QStringLiteral("N")},
                           lines);
    EXPECT_EQ(inserts, 1);
    QStringList posted;
    // Reading back by LineID gives the order the rows were written in.
    for (db::Recordset r = db.query("SELECT RevenueID, ItemID, Amount FROM "
                                    "Billing..tbBillDailyBill ORDER BY LineID");
         !r.eof(); r.next())
        posted << r.text("RevenueID") + "|" + r.text("ItemID") + "|" +
                      r.money("Amount").toFixed4();
    EXPECT_EQ(posted, expected);
}

} // namespace
