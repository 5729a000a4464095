/*
 * Checks that numbers drawn by several workstations at once are never handed out twice. Each entry
 * of kSeries wraps one series as a function of a connection, and the parameterized suite runs it
 * from two connections through testkit::drawConcurrently, then checks the count of outcomes, that
 * none contains "error", and that testkit::repeated reports nothing. A second test empties the
 * control-number table each round, so the first draws must create the counter row. A third saves
 * charges concurrently and groups the new lines by RefNum to check that each save got a slip of
 * its own.
 */
#include "app/number_series.h"
#include "app/session_log.h"
#include "concurrent_draws.h"
#include "db/connection.h"
#include "db/counter.h"
#include "workspace/charge_posting.h"
#include "workspace/control_number.h"

#include <gtest/gtest.h>
#include <atomic>

namespace {

class NumberRace : public testkit::DemoFolderTest {};

// The name labels the test instance; draw returns the drawn number as text, so every series is
// compared the same way.
struct Series {
    const char* name;
    std::function<QString(db::Connection&)> draw;
};

// Every number series the workstations draw from, as the program draws it.
const Series kSeries[] = {
    {"ChargeSlip", [](db::Connection& c) { return app::GetChargeSlipNumber(c, false); }},
    {"DiscountControlNumber",
     [](db::Connection& c) { return QString::number(app::GetNewControlNum(c)); }},
    {"BillControlNumber",
     [](db::Connection& c) {
         return workspace::assignControlNumber(c, "260042", QDate(2026, 12, 13));
     }},
    {"Certificate",
     [](db::Connection& c) {
         return QString::number(db::drawCounter(c, "Billing..tbParsLastCertNum", "CertNum"));
     }},
    {"LogSequence",
     [](db::Connection& c) {
         return QString::number(app::openSessionLog(c, "1001", QDateTime::currentDateTime()));
     }},
};

class SeriesRace : public testkit::DemoFolderTest, public ::testing::WithParamInterface<Series> {};

// Two workstations each make kAttemptsEach draws, so drawn must hold one entry per attempt, none
// of them an error.
TEST_P(SeriesRace, NumbersDrawnAtOnceAreNeverDrawnTwice) {
    const QStringList drawn =
        testkit::drawConcurrently(folder, 2, testkit::kAttemptsEach, GetParam().draw);
    EXPECT_EQ(drawn.size(), 2 * testkit::kAttemptsEach);
    EXPECT_EQ(drawn.filter(QStringLiteral("error")), QStringList());
    EXPECT_EQ(testkit::repeated(drawn), "");
}

// The name lambda suffixes each instance with its series, e.g.
// EverySeries/SeriesRace.NumbersDrawnAtOnceAreNeverDrawnTwice/ChargeSlip.
INSTANTIATE_TEST_SUITE_P(EverySeries, SeriesRace, ::testing::ValuesIn(kSeries),
                         [](const auto& info) { return std::string(info.param.name); });

// A counter drawn for the first time has no row to lock yet. Workstations drawing its two
// series at once from no row still draw each number once, and leave the counter one row.
TEST_F(NumberRace, FirstDrawsFromACounterWithoutItsRowAreNeverDrawnTwice) {
    constexpr int kWorkstations = 4;
    constexpr int kDrawsEach = 2;
    // The race on a missing row shows only under some interleavings, so the empty start is
    // repeated 25 times.
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        // With no row left, each round's first draws take the path where there is nothing to lock
        // yet.
        db.execute("DELETE FROM Patient_Data..PxControlNum");
        std::atomic<int> turn = 0;
        const QStringList drawn = testkit::drawConcurrently(
            folder, kWorkstations, kDrawsEach, [&turn](db::Connection& c) {
                // The shared turn alternates across all workstations' calls: even counts draw IPD,
                // odd ones OPD. The prefix keeps IPD1 and OPD1 from counting as a repeat.
                const QString series = turn++ % 2 ? QStringLiteral("OPD") : QStringLiteral("IPD");
                return series + QString::number(
                                    db::drawCounter(c, "Patient_Data..PxControlNum", series));
            });
        EXPECT_EQ(drawn.filter(QStringLiteral("error")), QStringList());
        EXPECT_EQ(testkit::repeated(drawn), "");
        const db::Recordset rows =
            db.query("SELECT COUNT(*) AS n, SUM(IPD) AS IPD, SUM(OPD) AS OPD FROM "
                     "Patient_Data..PxControlNum");
        // Both series must share one row, and their counters together reach the 8 draws, e.g. 4 of
        // each.
        EXPECT_EQ(rows.integer("n"), 1);
        EXPECT_EQ(rows.integer("IPD") + rows.integer("OPD"), kWorkstations * kDrawsEach);
    }
}

// Two workstations post two lines each to one bill 200 times at once: every line is there once,
// each save's lines under a slip of their own.
TEST_F(NumberRace, ChargesPostedAtOnceEachKeepTheirOwnSlip) {
    const auto line = [](const QString& code, const QString& item, const QString& amount) {
        workspace::EntryLine l;
        l[workspace::colDeptCode] = code;
        l[workspace::colItemCode] = item;
        l[workspace::colQuantity] = QStringLiteral("1");
        l[workspace::colAmount] = amount;
        l[workspace::colKind] = QStringLiteral("D");
        return l;
    };
    const std::vector<workspace::EntryLine> lines{line("LB", "CBC", "100.00"),
                                                  line("XR", "CHEST PA", "50.00")};
    const workspace::PostingAccount account{"260042", "H000442", "1001", "310", "310", "N"};
    // Only lines above this LineID belong to the saves below.
    const int before = db.scalar("SELECT MAX(LineID) FROM Billing..tbBillDailyBill").toInt();
    const QStringList outcomes =
        testkit::drawConcurrently(folder, 2, testkit::kAttemptsEach, [&](db::Connection& c) {
            workspace::SaveTransactionEntries(c, workspace::updateBillMode(), account, lines);
            return QStringLiteral("saved");
        });
    // 400 is the two workstations' 200 saves each.
    EXPECT_EQ(outcomes.count(QStringLiteral("saved")), 400) << outcomes.join(u' ').toStdString();
    const db::Recordset slips =
        db.query("SELECT COUNT(*) AS Slips, MIN(Lines) AS Fewest, MAX(Lines) AS Most, "
                 "SUM(Total) AS Total FROM (SELECT RefNum, COUNT(*) AS Lines, SUM(Amount) AS Total "
                 "FROM Billing..tbBillDailyBill WHERE LineID > ? GROUP BY RefNum)",
                 {before});
    // Each save owns one RefNum with exactly its two lines, so the total is 400 × (100 + 50) =
    // 60000.
    EXPECT_EQ(slips.integer("Slips"), 400);
    EXPECT_EQ(slips.integer("Fewest"), 2);
    EXPECT_EQ(slips.integer("Most"), 2);
    EXPECT_EQ(slips.money("Total"), base::Money::fromDouble(60000));
}

} // namespace
