// The department totals of a visit with 5,000 posted lines (times the scale) loaded onto
// the discount page.
#include "bench_kit.h"
#include "db/connection.h"
#include "outpatient/visit_discount.h"

#include <benchmark/benchmark.h>

namespace {

const int kPostedLines = 5000 * bench::scale();

bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        // Lines cycle through these eight codes by i % 8, so at scale 1 each department gets 625
        // of the 5,000 lines.
        const char* const departments[] = {"LB", "XR", "US", "CT", "PH", "EC", "OR2", "HS"};
        for (const char* d : departments)
            c.execute(
                "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                "LGRP) VALUES (?, ?, 'D', 'X')",
                {QString::fromLatin1(d), QStringLiteral("DEPARTMENT ") + QString::fromLatin1(d)});
        c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AdmDate) "
                  "VALUES ('000901B', 'H0001', '2026-12-01 08:00:00')");
        // Items cycle over ITEM0 to ITEM39, and amounts over 100 to 149.
        for (int i = 0; i < kPostedLines; ++i)
            c.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RevenueID, ItemID, RefNum, "
                      "TransDate, Quantity, Amount, DrCr) VALUES ('000901B', ?, ?, ?, "
                      "'2026-12-01 09:00:00', 1, ?, 'D')",
                      {QString::fromLatin1(departments[i % 8]),
                       QStringLiteral("ITEM%1").arg(i % 40), QStringLiteral("CS%1").arg(i),
                       100 + i % 50});
    });
    return h;
}

void LoadDepartmentDiscounts(benchmark::State& state) {
    bench::logIn(hospital());
    // The page and its visit are set up once, outside the timed part.
    outpatient::VisitDiscountPage page;
    page.setVisit(QStringLiteral("000901B"), QStringLiteral("H0001"));
    bench::runAgainstBare(state, [&] {
        // Each round initializes the grid before loading it, so every round starts from a freshly
        // initialized grid.
        page.InitializeSeniorDiscountGrid();
        page.LoadSeniorDiscount(QStringLiteral("CE"), 0.05);
        // The total goes through DoNotOptimize so that its computation is kept inside the timed
        // code.
        benchmark::DoNotOptimize(page.totalDiscount());
    });
}
BENCHMARK(LoadDepartmentDiscounts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The widgets application is needed because the discount page is a widget.
    return bench::run(argc, argv, bench::Application::Widgets);
}
