// The over-credit-limit list over 2,000 open admissions with 50 posted lines each (and as many
// discharged ones times the scale less one), and the room-upgrade window filling and re-pricing
// one admission's 2,000 lines (times the scale).
#include "accounts/frmCashBasisPatients.h"
#include "accounts/frmSplitCharges.h"
#include "bench_kit.h"
#include "db/connection.h"
#include "ui/bound_grid.h"

#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

// The open admissions stay as many as a hospital's beds hold; the discharged ones before them
// grow with the scale.
constexpr int openAdmissions = 2000;
// Admissions 0 to 1999 stay open and every later one is discharged; at scale 3 that makes 6,000
// admissions, 4,000 of them discharged.
const int admissionCount = openAdmissions * bench::scale();
constexpr int linesPerAdmission = 50;
// These lines all belong to the one admission 400000 that the upgrade benchmark opens.
const int upgradeLines = 2000 * bench::scale();

// The hospital is built once, on the first call, and both benchmarks share it; the kit runs this
// filling inside the transaction that creates the hospital.
const bench::Hospital& hospital() {
    static const bench::Hospital h([](db::Connection& c) {
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                  "VALUES ('LB', 'LABORATORY', 'D', 'L')");
        c.execute("INSERT INTO Build_File..tbcoExamination (SectionID, ExamID, Description, RateA, "
                  "RateB, RateC, RateD, RateE, RateF, RateG, RateH) VALUES ('LB', 'CBC', "
                  "'COMPLETE BLOOD COUNT', 450, 450, 400, 380, 380, 350, 350, 320)");
        QVariantList lines;
        for (int i = 0; i < admissionCount; ++i) {
            // The number is zero-padded to six digits from i + 10, so i = 0 gives H000010; IDNum
            // runs from 300000.
            const QString hospNum = QStringLiteral("H%1").arg(i + 10, 6, 10, QLatin1Char('0'));
            const QString idNum = QString::number(300000 + i);
            c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
                      "VALUES (?, ?, ?)",
                      {hospNum, QStringLiteral("PATIENT%1").arg(i % 700),
                       QStringLiteral("NAME%1").arg(i)});
            // The credit line alternates with the parity of i. Fifty lines of 450 make 22,500,
            // which is over an even admission's 1,000 but under an odd one's 100,000.
            c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                      "AdmDate, DcrDate, Creditline) VALUES (?, ?, ?, '201', "
                      "'2024-05-01 08:00:00', ?, ?)",
                      {idNum, hospNum, hospNum,
                       i < openAdmissions ? QVariant() : QVariant("2024-05-09 08:00:00"),
                       i % 2 == 0 ? 1000 : 100000});
            // Nine values per line, in the order of the nine columns named in the insertRows call
            // below; the two must stay in step.
            for (int l = 0; l < linesPerAdmission; ++l)
                lines << idNum << hospNum << QStringLiteral("CS%1-%2").arg(i).arg(l)
                      << QStringLiteral("LB") << QStringLiteral("CBC")
                      << QStringLiteral("2024-05-02 09:00:00") << 1 << 450 << QStringLiteral("D");
        }
        bench::insertRows(c,
                          "INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RefNum, "
                          "RevenueID, ItemID, TransDate, Quantity, Amount, DrCr)",
                          9, lines);
        // A separate open admission under the kit's own patient H1, which holds the lines that are
        // re-priced.
        c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                  "AdmDate) VALUES ('400000', 'H1', 'H1', '201', '2024-05-01 08:00:00')");
        // Each line is its own statement. Every tenth line (l % 10 == 0) is a -450, so 2,000 lines
        // give 200 at -450 and 1,800 at 450.
        for (int l = 0; l < upgradeLines; ++l)
            c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                      "RefNum, TransDate, Quantity, Amount, DrCr) VALUES ('400000', 'H1', 'LB', "
                      "'CBC', ?, '2024-05-02 09:00:00', 1, ?, 'D')",
                      {QStringLiteral("UP%1").arg(l), l % 10 == 0 ? -450 : 450});
    });
    return h;
}

void OverCreditList(benchmark::State& state) {
    bench::logIn(hospital());
    accounts::frmCashBasisPatients window;
    window.show();
    // Only Form_Load is timed, once per iteration, and it is compared against a direct replay of
    // the statements it sends.
    bench::runAgainstBare(state, [&] { window.Form_Load(); });
    // The count of listed admissions left by the last run.
    state.counters["rows"] = window.lvwPatients->topLevelItemCount();
}
BENCHMARK(OverCreditList)->Unit(benchmark::kMillisecond);

void RoomUpgradeFillAndReprice(benchmark::State& state) {
    bench::logIn(hospital());
    accounts::frmSplitCharges window;
    // The admission must be set before Form_Load, which fills the grid from it.
    window.setIDNum(QStringLiteral("400000"));
    window.show();
    bench::runAgainstBare(state, [&] {
        window.Form_Load();
        // The fill and the re-pricing to Rate C are timed together as one step.
        window.cboRate_Click(QStringLiteral("Rate C"));
    });
    // The count is one less than the grid's rows.
    state.counters["rows"] = window.mshPatientCharges->rows() - 1;
}
BENCHMARK(RoomUpgradeFillAndReprice)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
