// Opening an admission with 5,000 charge lines (times VELMAR_BENCH_SCALE) in the in-patient
// workspace of either generation, offscreen, to the window shown, among the admissions (2,000
// open, 10,000 times the scale discharged, four lines each) and the user log (20,000 log-ins times
// the scale) of a hospital.
#include "app/program_state.h"
#include "bench_kit.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "inpatient/frmInPatient.h"
#include "inpatient/frmInPatientV1.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

// These lines belong to admission 100001, the one the workspace opens; hospital() inserts them one
// statement at a time.
const int kChargeLines = 5000 * bench::scale();
// Not scaled: only the discharged admissions and the log-ins grow with the scale.
const int kOpenAdmissions = 2000;
const int kDischarged = 10000 * bench::scale();
const int kLogIns = 20000 * bench::scale();

// The other admissions, their patients and lines, and the user log's earlier log-ins.
void fillHospital(db::Connection& c) {
    // Each writer is given the number of columns it lists, and every add passes exactly that many
    // values.
    bench::RowWriter patients(
        c, "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName)", 3);
    bench::RowWriter admissions(c,
                                "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, "
                                "RoomID, AdmDate, DcrDate)",
                                6);
    bench::RowWriter lines(c,
                           "INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, "
                           "ItemID, RefNum, TransDate, Amount, DrCr)",
                           8);
    // Admissions 0 to 1999 are open and the rest discharged. Their IDNums start at 300000 and
    // their HospNums are P0, P1 and so on, so none clashes with 100001 or H1.
    for (int a = 0; a < kOpenAdmissions + kDischarged; ++a) {
        const QString idNum = QString::number(300000 + a);
        const QString hospNum = QStringLiteral("P%1").arg(a);
        const bool open = a < kOpenAdmissions;
        // Open admissions start 0 to 9 days before 2026-12-01, discharged ones 10 to 709 days
        // before; e.g. a = 2005 gives -10 - 605 = -615 days.
        const QString admitted =
            QDate(2026, 12, 1).addDays(open ? -(a % 10) : -10 - a % 700).toString(Qt::ISODate);
        patients.add(
            {hospNum, QStringLiteral("SURNAME%1").arg(a % 5000), QStringLiteral("PATIENT")});
        // An open admission gets a null DcrDate; a discharged one is discharged on its admission
        // day at 16:00.
        admissions.add({idNum, hospNum, hospNum, QStringLiteral("%1").arg(200 + a % 300),
                        admitted + QStringLiteral(" 08:00:00"),
                        open ? QVariant() : QVariant(admitted + QStringLiteral(" 16:00:00"))});
        // Four LB lines per admission, with amounts 100 to 103 and unique RefNums such as CX7-2.
        for (int i = 0; i < 4; ++i)
            lines.add({idNum, hospNum, QStringLiteral("LB"), QStringLiteral("ITEM"),
                       QStringLiteral("CX%1-%2").arg(a).arg(i),
                       admitted + QStringLiteral(" 10:00:00"), 100 + i, QStringLiteral("D")});
    }
    patients.finish();
    admissions.finish();
    lines.finish();
    bench::RowWriter logIns(c,
                            "INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, "
                            "LoginDate, LogOutDate, Remarks)",
                            5);
    for (int l = 0; l < kLogIns; ++l) {
        // Forty log-ins per day, counting back from 2026-12-01, so 20,000 log-ins span 500 days.
        const QString day = QDate(2026, 12, 1).addDays(-(l / 40)).toString(Qt::ISODate);
        // Sequences start at 2 because hospital() inserts sequence 1 before calling this. Every
        // seventh log-in is employee 1001; the others are spread over 2000 to 2059.
        logIns.add({l + 2, QString::number(l % 7 == 0 ? 1001 : 2000 + l % 60),
                    day + QStringLiteral(" 07:00:00"), day + QStringLiteral(" 15:00:00"),
                    QString()});
    }
    logIns.finish();
}

bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        // Sequence 1 for employee 1001 gives no login or logout date.
        c.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, Remarks) "
                  "VALUES (1, '1001', '')");
        fillHospital(c);
        const char* const departments[] = {"LB", "XR", "US", "CT", "PH", "RB", "OR2", "HS"};
        for (const char* d : departments)
            c.execute(
                "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                "LGRP) VALUES (?, ?, 'D', 'X')",
                {QString::fromLatin1(d), QStringLiteral("DEPARTMENT ") + QString::fromLatin1(d)});
        // The charge lines cycle through the eight departments by i % 8 and carry amounts 100 to
        // 149, all at one timestamp.
        for (int i = 0; i < kChargeLines; ++i)
            c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, "
                      "TransDate, Amount, DrCr) VALUES ('100001', ?, 'ITEM', ?, "
                      "'2026-12-02 09:00:00', ?, 'D')",
                      {QString::fromLatin1(departments[i % 8]), QStringLiteral("CS%1").arg(i),
                       100 + i % 50});
        // Ten companies, BENCH0 to BENCH9, each in its own account slot 0 to 9 with a 100 hospital
        // bill and no professional fee.
        for (int slot = 0; slot < 10; ++slot) {
            const QString account = QStringLiteral("BENCH%1").arg(slot);
            c.execute("INSERT INTO Build_file..tbcoCompany (AccountNum, Company) VALUES (?, ?)",
                      {account, QStringLiteral("COMPANY ") + account});
            c.execute("INSERT INTO Billing..tbParsAccountSlots (IDNum, AccountIndex, AccountNum, "
                      "Amount, HospBill, ProfFee) VALUES ('100001', ?, ?, 100, 100, 0)",
                      {slot, account});
        }
        c.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
                  "PrimaryAccountAmount) VALUES ('100001', 'H1', 1000)");
        c.execute("INSERT INTO Billing..tbparsmaster (IDNum, isMultiple) VALUES ('100001', 1)");
    });
    return h;
}

// Every benchmark calls this first, so the hospital is built before any timing starts.
void logIn() {
    bench::openWorkspaceComponents(hospital());
}

// One opening of the admission in the workspace `Window`, to the window shown and closed.
template <typename Window> void openOnce() {
    auto* window = new Window;
    window->setAdmissionNumber(QStringLiteral("100001"));
    window->setHospNum(QStringLiteral("H1"));
    window->show();
    // Runs the events queued by show() before the window is closed.
    QApplication::processEvents();
    window->close();
    // Flushes any deletions posted while closing, inside the round that caused them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void OpenAdmissionWorkspace(benchmark::State& state) {
    logIn();
    bench::runAgainstBare(state, openOnce<inpatient::frmInPatientV1>);
}
BENCHMARK(OpenAdmissionWorkspace)->Unit(benchmark::kMillisecond);

// The second generation's workspace over the same shell, beside the first's figure of this run.
void OpenAdmissionSecondGeneration(benchmark::State& state) {
    logIn();
    // Times the first generation again in this same run, outside `state`, as the baseline figure.
    const double firstMs = bench::medianMs(openOnce<inpatient::frmInPatientV1>);
    QElapsedTimer timer;
    timer.start();
    bench::runAgainstBare(state, openOnce<inpatient::frmInPatient>);
    // Total elapsed time over the iterations; e.g. 600 ms over 3 iterations is 200 ms, and with a
    // first-generation median of 100 ms, x_first comes out as 2.0.
    const double ownMs = double(timer.nsecsElapsed()) / 1e6 / double(state.iterations());
    state.counters["first_ms"] = firstMs;
    // A zero baseline reports 0 instead of dividing by zero.
    state.counters["x_first"] = firstMs > 0 ? ownMs / firstMs : 0;
}
BENCHMARK(OpenAdmissionSecondGeneration)->Unit(benchmark::kMillisecond);

// The Refresh of an open second-generation workspace whose ten guarantor slots are filled by
// the ten-account partition.
void RefreshSecondGenerationTenSlots(benchmark::State& state) {
    logIn();
    // The global switch is saved here and restored at the end, so benchmarks run later in the same
    // process see its earlier value.
    const qint16 partitionSwitch = app::gActivatePartitionV2;
    app::gActivatePartitionV2 = 1;
    auto* window = new inpatient::frmInPatient;
    window->setAdmissionNumber(QStringLiteral("100001"));
    window->setHospNum(QStringLiteral("H1"));
    window->show();
    QApplication::processEvents();
    // The window is opened only once, so each round times just the Refresh and the events it
    // queues.
    bench::runAgainstBare(state, [window] {
        window->cmdRefresh_Click();
        QApplication::processEvents();
    });
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::gActivatePartitionV2 = partitionSwitch;
}
BENCHMARK(RefreshSecondGenerationTenSlots)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
