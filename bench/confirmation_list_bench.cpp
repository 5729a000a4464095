// Filling the account-confirmation list of an admission with 5,000 posted lines (times the
// scale).
#include "bench_kit.h"
#include "db/connection.h"
#include "workspace/confirmation_list.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

// This is 5,000 posted lines at scale 1 and 20,000 at scale 4.
const int kPostedLines = 5000 * bench::scale();

bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        // The eight revenue codes are inserted before the lines that name them.
        const char* const departments[] = {"LB", "XR", "US", "CT", "PH", "RB", "OR2", "HS"};
        for (const char* d : departments)
            c.execute(
                "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                "LGRP) VALUES (?, ?, 'D', 'X')",
                {QString::fromLatin1(d), QStringLiteral("DEPARTMENT ") + QString::fromLatin1(d)});
        // Line i goes to department i % 8 and item i % 40, with RefNum "CS<i>". Its day is 1 + i %
        // 28, zero-padded, so i = 30 gives 2026-12-03, and its amount is 100 + i % 50.
        for (int i = 0; i < kPostedLines; ++i) {
            c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, "
                      "TransDate, Quantity, Amount, DrCr) VALUES ('100001', ?, ?, ?, ?, 1, ?, "
                      "'D')",
                      {QString::fromLatin1(departments[i % 8]),
                       QStringLiteral("ITEM%1").arg(i % 40), QStringLiteral("CS%1").arg(i),
                       QStringLiteral("2026-12-%1 09:00:00").arg(1 + i % 28, 2, 10, QChar('0')),
                       100 + i % 50});
            // Every third line (i % 3 == 0) gets a confirmation with the same ItemID and RefNum,
            // which is 1,667 of 5,000.
            if (i % 3 == 0)
                c.execute("INSERT INTO Billing..tbBillChargeConfirmation (IDNum, ItemID, RefNum, "
                          "Confirmed) VALUES ('100001', ?, ?, 1)",
                          {QStringLiteral("ITEM%1").arg(i % 40), QStringLiteral("CS%1").arg(i)});
        }
    });
    return h;
}

// The tree and checkbox are declared before the list, so they are destroyed after it.
void FillConfirmationList(benchmark::State& state) {
    bench::logIn(hospital());
    QTreeWidget tree;
    QCheckBox selectAll;
    workspace::ConfirmationList list(tree, selectAll);
    // Each timed run initializes the list again and then loads admission 100001, which holds every
    // inserted line.
    bench::runAgainstBare(state, [&] {
        list.InitConfirmationList();
        list.LoadCharges(QStringLiteral("100001"));
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    });
}
BENCHMARK(FillConfirmationList)->Unit(benchmark::kMillisecond);

} // namespace

// The Widgets application is needed for the tree and checkbox.
int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
