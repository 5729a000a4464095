// Opening a visit with 5,000 charge lines (times the scale) in either generation of the
// out-patient workspace, offscreen.
#include "app/program_state.h"
#include "bench_kit.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "outpatient/frmOutPatient.h"
#include "outpatient/frmOutPatientV1.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// These lines all belong to visit 000100B; the count grows with the scale.
const int kChargeLines = 5000 * bench::scale();

bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        // Log-in sequence 1 is for employee 1001.
        c.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, Remarks) "
                  "VALUES (1, '1001', '')");
        // The only visit; its IDNum and HospNum are the ones the benchmark passes to the window.
        c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) "
                  "VALUES ('000100B', 'H1', 'H1', '2026-12-02 08:00:00')");
        const char* const departments[] = {"LB", "XR", "US", "CT", "PH", "ER", "HS", "PT"};
        for (const char* d : departments)
            c.execute(
                "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                "LGRP) VALUES (?, ?, 'D', 'X')",
                {QString::fromLatin1(d), QStringLiteral("DEPARTMENT ") + QString::fromLatin1(d)});
        // One insert per line, cycling the eight departments by i % 8, with RefNums CS0, CS1 and
        // so on, and amounts from 100 to 149.
        for (int i = 0; i < kChargeLines; ++i)
            c.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RevenueID, ItemID, RefNum, "
                      "TransDate, Amount, DrCr) VALUES ('000100B', ?, 'ITEM', ?, "
                      "'2026-12-02 09:00:00', ?, 'D')",
                      {QString::fromLatin1(departments[i % 8]), QStringLiteral("CS%1").arg(i),
                       100 + i % 50});
    });
    return h;
}

void logIn() {
    bench::openWorkspaceComponents(hospital());
}

// Both window types run the same body; only `Window` changes.
template <typename Window> void OpenVisitWorkspace(benchmark::State& state) {
    logIn();
    bench::runAgainstBare(state, [&] {
        auto* window = new Window;
        window->setAdmissionNumber(QStringLiteral("000100B"));
        window->setHospNum(QStringLiteral("H1"));
        window->show();
        QApplication::processEvents();
        window->close();
        // Deletions posted during close are processed here, within the timed round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}
// Registered first generation first, so it is listed before the second in the output.
BENCHMARK_TEMPLATE(OpenVisitWorkspace, outpatient::frmOutPatientV1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(OpenVisitWorkspace, outpatient::frmOutPatient)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
