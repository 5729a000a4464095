// Twenty workstations posting 39-line saves at the same moment, each on a bill of its own, each
// save drawing a charge-slip number first and writing it on its lines, as an entry grid's save
// does: saves per second (items_per_second) over the run's wall time, with CPU time beside it.
// Three ways of taking turns: the program's (its connection, the one write turn of every save),
// and through the engine's own library the same statements under the one turn, and under locks
// scoped to what a save touches (its bill and the number series it draws; server only). The bare
// saves send what the program's save sends: the turn asked for free first and waited for only
// when taken, the draw in a savepoint of its own (on the server after looking for the series'
// row), the number drawn on the lines and, on the server, the save's receipt before its commit,
// with the week's prune of the receipts at a session's first save and every thousandth after.
// They leave out what a session asks once, before its first receipt (whether the server keeps
// receipts, and the session's own process and start).
#include "bench_kit.h"
#include "db/connection.h"
#include "db/counter.h"

#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWorkstations = 20;
constexpr int kLines = 39;

const char* const kLine =
    "INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, RefNum, "
    "TransDate, Quantity, Amount, DrCr) VALUES (?, 'H1', 'LB', ?, ?, '2026-12-02 09:00:00', 1, "
    "1250.5, 'D')";

bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        c.execute("INSERT INTO Billing..tbBillChargeSlip (LastChargeSlipNumber) VALUES (0)");
        for (int w = 0; w < kWorkstations; ++w)
            c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                      "AdmDate) VALUES (?, 'H1', 'H1', '101', '2026-12-01 08:00:00')",
                      {QString::number(200001 + w)});
    });
    return h;
}

// The bill of the benchmark thread.
QString billOf(const benchmark::State& state) {
    return QString::number(200001 + state.thread_index());
}

std::unique_ptr<db::Connection> workstation() {
    auto c = std::make_unique<db::Connection>(hospital().location());
    // A turn waited for is the figure, never a refusal.
    c->setBusyTimeout(600000);
    return c;
}

void finish(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations());
}

void ProgramSavesOneTurn(benchmark::State& state) {
    const auto c = workstation();
    const QString bill = billOf(state);
    for (auto _ : state) {
        auto tx = c->transaction();
        const QString slip =
            QString::number(db::drawCounter(*c, QStringLiteral("Billing..tbBillChargeSlip"),
                                            QStringLiteral("LastChargeSlipNumber")));
        for (int i = 0; i < kLines; ++i)
            c->execute(kLine, {bill, QStringLiteral("ITEM%1").arg(i), slip});
        tx.commit();
    }
    finish(state);
}

enum class Turn { One, Scoped };

void bareSaves(benchmark::State& state, Turn turn) {
    const auto c = workstation();
    if (turn == Turn::Scoped && !c->onServer()) {
        state.SkipWithError("not applicable: a data folder has one write lock");
        return;
    }
    bench::Bare bare(c->dataFolder());
    const db::Backend& engine = c->backend();
    const auto sql = [&engine](const char* programSql) { return engine.translate(programSql); };
    bare.setBusyTimeout(600000);
    const QString bill = billOf(state);
    const bool onServer = c->onServer();
    // Granted or not, as the program's free-turn question tells it: a row when granted.
    const QString freeTurn = "SELECT 1 WHERE pg_try_advisory_xact_lock(5801)";
    const QString oneTurn = engine.writeTurnSql();
    const QString billTurn = sql("SELECT pg_advisory_xact_lock(hashtext(?))");
    const QString seriesRow = sql("SELECT 1 FROM Billing..tbBillChargeSlip");
    const QString draw = sql("UPDATE Billing..tbBillChargeSlip SET LastChargeSlipNumber "
                             "= COALESCE(LastChargeSlipNumber, 0) + 1");
    const QString drawn = sql("SELECT LastChargeSlipNumber FROM Billing..tbBillChargeSlip");
    const QString line = sql(kLine);
    const QString receipt = sql("INSERT INTO Billing..save_receipt (receipt) SELECT CAST(? AS "
                                "uuid) WHERE pg_current_xact_id_if_assigned() IS NOT NULL");
    const QString prune =
        sql("DELETE FROM Billing..save_receipt WHERE made < now() - interval '7 days'");
    int saves = 0;
    for (auto _ : state) {
        bare.replay(engine.beginTransactionSql());
        if (onServer && turn == Turn::One && bare.replay(freeTurn) == 0)
            bare.replay(oneTurn);
        if (onServer && turn == Turn::Scoped)
            bare.replay(billTurn, {QStringLiteral("bill ") + bill});
        bare.replay(engine.savepointSql(QStringLiteral("sp_1")));
        if (onServer)
            bare.replay(seriesRow);
        // The series row's own lock is the series' turn.
        bare.replay(draw);
        QString slip;
        bare.replay(drawn, {}, &slip);
        bare.replay(engine.releaseSql(QStringLiteral("sp_1")));
        for (int i = 0; i < kLines; ++i)
            bare.replay(line, {bill, QStringLiteral("ITEM%1").arg(i), slip});
        if (onServer && saves++ % 1000 == 0)
            bare.replay(prune);
        if (onServer)
            bare.replay(receipt, {QUuid::createUuid().toString(QUuid::WithoutBraces)});
        bare.replay("COMMIT");
    }
    finish(state);
}

void BareSavesOneTurn(benchmark::State& state) {
    bareSaves(state, Turn::One);
}

void BareSavesScopedLocks(benchmark::State& state) {
    bareSaves(state, Turn::Scoped);
}

// All workstations at once, for the run's wall time.
void atTheSameMoment(benchmark::internal::Benchmark* b) {
    b->Threads(kWorkstations)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(ProgramSavesOneTurn)->Apply(atTheSameMoment);
BENCHMARK(BareSavesOneTurn)->Apply(atTheSameMoment);
BENCHMARK(BareSavesScopedLocks)->Apply(atTheSameMoment);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv);
}
