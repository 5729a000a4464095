// The OPD pending-requests window on a visit with pending requests in 1,000 departments (times
// VELMAR_BENCH_SCALE), two each: opening a new window, which lists the departments with their
// counts. Beside it, the bare query of the same rows through the engine's C library.
#include "bench_kit.h"
#include "db/connection.h"
#include "notices/frmOPDPendingRequest.h"

#include <benchmark/benchmark.h>

namespace {

const int departmentCount = 1000 * bench::scale();

const bench::Hospital& hospital() {
    static const bench::Hospital h([](db::Connection& c) {
        c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) "
                  "VALUES ('000100B', 'H1', 'H1', '2026-12-02 08:00:00')");
        for (int d = 0; d < departmentCount; ++d) {
            const QString revenueId = QStringLiteral("R%1").arg(d, 6, 10, QLatin1Char('0'));
            c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                      "LGRP) VALUES (?, ?, 'D', 'L')",
                      {revenueId, QStringLiteral("DEPARTMENT %1").arg(d)});
            // One request still open, one being served, one charged (not pending).
            for (const char* status : {"", "P", "C"})
                c.execute("INSERT INTO Station..tbNurseCommunicationFile (IDNum, RevenueID, "
                          "ItemID, RequestDate, Status) VALUES ('000100B', ?, 'ITEM', "
                          "'2026-12-02 09:00:00', ?)",
                          {revenueId, QString::fromLatin1(status)});
        }
    });
    return h;
}

// A new window each round, shown (which loads it) and closed.
void OpeningOPDPendingRequests(benchmark::State& state) {
    bench::logIn(hospital());
    bench::runAgainstBare(state, [] {
        notices::frmOPDPendingRequest window;
        window.setIDNum(QStringLiteral("000100B"));
        window.setPatientName(QStringLiteral("BENCH, PATIENT"));
        window.show();
        benchmark::DoNotOptimize(window.grdPendingCharges);
    });
    state.counters["departments"] = departmentCount;
}
BENCHMARK(OpeningOPDPendingRequests)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
