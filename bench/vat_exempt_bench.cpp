// The VAT-exempt window on an admission with 1,000 pharmacy lines (times VELMAR_BENCH_SCALE):
// opening a new window, which lists every line and totals them. Beside it, the bare query of
// the same lines through the engine's C library.
#include "bench_kit.h"
#include "db/connection.h"
#include "discounts/frmVatExempt.h"

#include <benchmark/benchmark.h>

namespace {

const int lineCount = 1000 * bench::scale();

const bench::Hospital& hospital() {
    static const bench::Hospital h([](db::Connection& c) {
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                  "VALUES ('PH', 'PHARMACY', 'D', 'D')");
        for (int i = 0; i < lineCount; ++i)
            c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                      "RefNum, TransDate, Quantity, Amount, DrCr) VALUES ('100001', 'H1', 'PH', "
                      "?, ?, ?, 2, ?, 'D')",
                      {QStringLiteral("MED%1").arg(i % 500), QStringLiteral("PH%1").arg(i),
                       QStringLiteral("2026-12-01 %1:%2:00")
                           .arg(8 + i / 3600 % 12, 2, 10, QLatin1Char('0'))
                           .arg(i / 60 % 60, 2, 10, QLatin1Char('0')),
                       50 + i % 450});
    });
    return h;
}

// A new window each round, shown (which loads it) and closed.
void OpeningVatExempt(benchmark::State& state) {
    bench::logIn(hospital());
    bench::runAgainstBare(state, [] {
        discounts::frmVatExempt window;
        window.setIDNum(QStringLiteral("100001"));
        window.setPatientName(QStringLiteral("BENCH, PATIENT"));
        window.show();
        benchmark::DoNotOptimize(window.grdCharges);
    });
    state.counters["lines"] = lineCount;
}
BENCHMARK(OpeningVatExempt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
