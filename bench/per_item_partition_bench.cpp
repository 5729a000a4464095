// The per-item partition of a bill with 1,000 charge items (times VELMAR_BENCH_SCALE): opening
// a new window on it, which fills both grids, and saving every item (one transaction, with the
// allocation checks). Beside each, the bare query or inserts of the same rows through the
// engine's C library.
#include "app/program_state.h"
#include "bench_kit.h"
#include "components/billing.h"
#include "db/connection.h"
#include "partition/frmSOABreakdownPerItem.h"
#include "server/procedures/bill_figures.h"
#include "ui/scripted_responder.h"
#include "workspace/guarantor_slots.h"

#include <QCheckBox>
#include <benchmark/benchmark.h>

namespace {

const int itemCount = 1000 * bench::scale();
constexpr int departmentCount = 10;

const bench::Hospital& hospital() {
    static const bench::Hospital h([](db::Connection& c) {
        for (int d = 0; d < departmentCount; ++d)
            c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                      "LGRP) VALUES (?, ?, 'D', 'L')",
                      {QStringLiteral("D%1").arg(d), QStringLiteral("DEPARTMENT %1").arg(d)});
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                  "VALUES ('MD', 'DOCTOR''S FEE', 'P', 'F')");
        for (int i = 0; i < itemCount; ++i)
            c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                      "RefNum, TransDate, Amount, DrCr) VALUES ('100001', 'H1', ?, ?, ?, "
                      "'2026-12-01 10:00:00', ?, 'D')",
                      {QStringLiteral("D%1").arg(i % departmentCount),
                       QStringLiteral("I%1").arg(i, 6, 10, QLatin1Char('0')),
                       QStringLiteral("R%1").arg(i), 100 + i % 900});
        c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                  "RefNum, TransDate, Amount, DrCr) VALUES ('100001', 'H1', 'MD', 'DOC1', 'PF1', "
                  "'2026-12-01 10:00:00', 5000, 'P')");
    });
    return h;
}

// The workspace the window is opened from: one HMO as the primary account.
class Payers : public workspace::GuarantorSlots {
public:
    QString amount;
    QVector<int> slotIndexes() const override { return {3, 0, 1, 2, 4, 5}; }
    int primarySlot() const override { return 3; }
    QString company(int slot) const override { return slot == 3 ? "BENCH HMO" : QString(); }
    QString accountNumber(int slot) const override { return slot == 3 ? "C0001" : QString(); }
    QString amountText(int slot) const override { return slot == 3 ? amount : QString(); }
    QString pfShareTag(int) const override { return {}; }
    QString totalDueText() const override { return {}; }
    QString billingDate() const override { return {}; }
    bool accountListVisible() const override { return false; }
    void setAccountListText(const QString&) override {}
};

db::Connection& logIn() {
    return bench::openWorkspaceComponents(hospital());
}

const workspace::WorkspaceKind kKind{workspace::Generation::First,
                                     workspace::PatientKind::InPatient};

std::unique_ptr<partition::frmSOABreakdownPerItem> openWindow(Payers& payers) {
    workspace::registerOpenSlots(kKind, &payers);
    auto window = std::make_unique<partition::frmSOABreakdownPerItem>();
    window->setProperty("AdmissionNumber", "100001");
    window->setProperty("HospNumber", "H1");
    window->setProperty("AccountNum", "C0001");
    window->setProperty("AccountName", "BENCH HMO");
    window->show();
    return window;
}

// What the clerk waits for: a new window, its grids filled for the first time (and closed again,
// so that every round opens afresh).
void OpeningPerItemPartition(benchmark::State& state) {
    logIn();
    Payers payers;
    bench::runAgainstBare(state, [&] {
        auto window = openWindow(payers);
        benchmark::DoNotOptimize(window->grdHospCharges);
    });
    state.counters["items"] = itemCount;
    workspace::unregisterOpenSlots(kKind, &payers);
}
BENCHMARK(OpeningPerItemPartition)->Unit(benchmark::kMillisecond);

void SavingBothGrids(benchmark::State& state) {
    db::Connection& c = logIn();
    ui::ScriptedResponder responder;
    Payers payers;
    // Every item to the HMO: its amount less PHIC (none here), plus nothing of the fee.
    payers.amount = c.scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill "
                             "WHERE IDNum = '100001' AND DrCr = 'D'")
                        .toString();
    auto window = openWindow(payers);
    window->chkHMO->setChecked(true);
    bench::runAgainstBare(state, [&] { window->optOptions_Click(0); });
    state.counters["saved"] =
        c.scalar("SELECT COUNT(*) FROM Billing..tbBillHMOChargesDetailed_TEMP").toDouble();
    workspace::unregisterOpenSlots(kKind, &payers);
}
BENCHMARK(SavingBothGrids)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
