// The per-item partition of a bill with 5,000 charge items: loading both grids for an account,
// and saving every item (one transaction, with the allocation checks). Beside each, the bare
// SQLite work that reads or writes the same rows.
#include "app/program_state.h"
#include "bench_kit.h"
#include "components/billing.h"
#include "db/connection.h"
#include "partition/frmSOABreakdownPerItem.h"
#include "ui/scripted_responder.h"
#include "workspace/guarantor_slots.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int itemCount = 5000;
constexpr int departmentCount = 10;

const bench::Hospital& hospital() {
    static const bench::Hospital h([](db::Connection& c) {
        for (int d = 0; d < departmentCount; ++d)
            c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                      "LGRP) VALUES (?, ?, 'D', 'L')",
                      {QStringLiteral("D%1").arg(d), QStringLiteral("DEPARTMENT %1").arg(d)});
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                  "VALUES ('MD', 'DOCTOR''S FEE', 'P', 'F')");
        for (int i = 0; i < itemCount * bench::scale(); ++i)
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

QSqlDatabase bare() {
    const QString name = QStringLiteral("bare");
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name)
                                                   : QSqlDatabase::addDatabase("QSQLITE", name);
    if (!db.isOpen()) {
        db.setDatabaseName(QDir(hospital().path()).filePath("Billing.db"));
        db.open();
    }
    return db;
}

void LoadingBothGrids(benchmark::State& state) {
    logIn();
    Payers payers;
    auto window = openWindow(payers);
    const double bareMs = bench::medianMs([] {
        QSqlQuery query(bare());
        query.exec("SELECT RevenueID, ItemID, SUM(Amount) FROM tbBillDailyBill "
                   "WHERE IDNum = '100001' GROUP BY RevenueID, ItemID ORDER BY RevenueID, ItemID");
        while (query.next())
            benchmark::DoNotOptimize(query.value(2));
    });
    bench::runAgainstBare(state, bareMs, [&] { window->cboAccount_Click(); });
    workspace::unregisterOpenSlots(kKind, &payers);
}
BENCHMARK(LoadingBothGrids)->Unit(benchmark::kMillisecond);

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
    const double bareMs = bench::medianMs(
        [] {
            QSqlDatabase db = bare();
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare("INSERT INTO tbBillHMOChargesDetailed_TEMP (IDNum, RevenueID, ItemID, "
                           "HMO, Accountnum, TransDate) VALUES ('100001', ?, ?, ?, 'BARE', "
                           "'2026-12-01 10:00:00')");
            for (int i = 0; i < itemCount * bench::scale(); ++i) {
                insert.addBindValue(QStringLiteral("D%1").arg(i % departmentCount));
                insert.addBindValue(QStringLiteral("I%1").arg(i));
                insert.addBindValue(100);
                insert.exec();
            }
            db.rollback();
        },
        3);
    bench::runAgainstBare(state, bareMs, [&] { window->optOptions_Click(0); });
    state.counters["saved"] =
        c.scalar("SELECT COUNT(*) FROM Billing..tbBillHMOChargesDetailed_TEMP").toDouble();
    workspace::unregisterOpenSlots(kKind, &payers);
}
BENCHMARK(SavingBothGrids)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
