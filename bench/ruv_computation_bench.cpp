// The RUV computation window on an admission with 1,000 operating-room lines (times
// VELMAR_BENCH_SCALE), each priced from its relative unit value and with its surgeon: opening a
// new window, which lists and totals them. Beside it, the bare query of the same lines through
// the engine's C library.
#include "bench_kit.h"
#include "db/connection.h"
#include "phic/frmRUVComputation.h"

#include <benchmark/benchmark.h>

namespace {

const int lineCount = 1000 * bench::scale();
constexpr int procedureCount = 200;
constexpr int surgeonCount = 20;

const bench::Hospital& hospital() {
    static const bench::Hospital h([](db::Connection& c) {
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                  "VALUES ('OP', 'OPERATING ROOM', 'D', 'O')");
        c.execute("INSERT INTO Build_File..tbCoRUVFactor (ORFactor, DoctorFactor) "
                  "VALUES (160, 200)");
        for (int p = 0; p < procedureCount; ++p)
            c.execute("INSERT INTO Build_File..tbCoRUV (ItemID, RVSCode, Description, RUVPoints) "
                      "VALUES (?, ?, ?, ?)",
                      {QStringLiteral("PROC%1").arg(p), QString::number(40000 + p),
                       QStringLiteral("PROCEDURE %1").arg(p), 20 + p % 130});
        for (int d = 0; d < surgeonCount; ++d)
            c.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, "
                      "MiddleName) VALUES (?, ?, 'SURGEON', 'M')",
                      {QStringLiteral("S%1").arg(d), QStringLiteral("DOCTOR%1").arg(d)});
        for (int i = 0; i < lineCount; ++i)
            c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                      "RefNum, TransDate, Quantity, Amount, DrCr, RequestDocID) VALUES "
                      "('100001', 'H1', 'OP', ?, ?, ?, 1, ?, 'D', ?)",
                      {QStringLiteral("PROC%1").arg(i % procedureCount),
                       QStringLiteral("OR%1").arg(i, 6, 10, QLatin1Char('0')),
                       QStringLiteral("2026-12-01 %1:%2:00")
                           .arg(8 + i / 3600 % 12, 2, 10, QLatin1Char('0'))
                           .arg(i / 60 % 60, 2, 10, QLatin1Char('0')),
                       5000 + i % 20000, QStringLiteral("S%1").arg(i % surgeonCount)});
    });
    return h;
}

// A new window each round, shown (which loads it) and closed.
void OpeningRUVComputation(benchmark::State& state) {
    bench::logIn(hospital());
    bench::runAgainstBare(state, [] {
        phic::frmRUVComputation window;
        window.setHospNum(QStringLiteral("H1"));
        window.setIDNum(QStringLiteral("100001"));
        window.setLastName(QStringLiteral("BENCH"));
        window.setFirstName(QStringLiteral("PATIENT"));
        window.setRoom(QStringLiteral("101"));
        window.show();
    });
    state.counters["lines"] = lineCount;
}
BENCHMARK(OpeningRUVComputation)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
