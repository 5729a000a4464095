// The bookkeeping of a clerk's clicks and saves, which must not grow with a session or a week:
// the audit remark of a click appended to a session's remarks, first click against the last of
// a session of 2,000; and on the server the week's prune of the save receipts at a session's
// first save, among 200,000 receipts (times VELMAR_BENCH_SCALE), with and without the index
// on their time.
#include "app/patients.h"
#include "bench_kit.h"
#include "db/connection.h"
#include "server/server.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kClicks = 2000;

// Remarks as a session gathers them, about 35 characters a click.
QString remarksAfter(int clicks) {
    QString remarks = QStringLiteral("LogIn (BILLING):");
    for (int i = 0; i < clicks; ++i)
        remarks += i % 2 ? QStringLiteral("Click Update Bill.# %1;").arg(260000 + i)
                         : QStringLiteral("Open Patient Info %1;").arg(260000 + i);
    return remarks;
}

bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        c.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, LoginDate, "
                  "Remarks) VALUES (1, '1001', '2026-12-14 08:00:00', 'LogIn (BILLING):')");
        if (bench::onServer())
            // Made over the last week, none old enough to be pruned.
            c.execute(QStringLiteral("INSERT INTO Billing..save_receipt (receipt, made) SELECT "
                                     "gen_random_uuid(), now() - g * interval '1 second' * %1 "
                                     "FROM generate_series(1, %2) g")
                          .arg(3.0 / bench::scale())
                          .arg(200000 * bench::scale()));
    });
    return h;
}

// The remark of one click after `clicks` earlier clicks of the session.
void ClickRemark(benchmark::State& state) {
    db::Connection& session = bench::logIn(hospital());
    const QString earlier = remarksAfter(int(state.range(0)));
    const auto restore = [&] {
        session.execute("UPDATE Billing..tbBilling_UserLogin SET Remarks = ? WHERE LogSequence = 1",
                        {earlier});
    };
    restore();
    bench::runAgainstBare(
        state, [] { app::gPatients.Update_LogFile("1001", "Open Patient Info 260001;"); }, restore);
}
BENCHMARK(ClickRemark)->Arg(0)->Arg(kClicks)->Unit(benchmark::kMicrosecond);

// A session's first save, whose receipt prunes those older than a week: 0 as the schema was
// before the index on their time, 1 with it.
void FirstSaveOfASession(benchmark::State& state) {
    const QString location = hospital().location();
    {
        const auto admin = server::open(location);
        admin->execute(state.range(0) ? QStringLiteral("CREATE INDEX IF NOT EXISTS "
                                                       "save_receipt_made ON "
                                                       "billing.save_receipt (made)")
                                      : QStringLiteral("DROP INDEX IF EXISTS "
                                                       "billing.save_receipt_made"));
        admin->execute("ANALYZE billing.save_receipt");
    }
    std::unique_ptr<db::Connection> workstation = server::open(location);
    bench::runAgainstBare(
        state,
        [&] {
            auto tx = workstation->transaction();
            workstation->execute("UPDATE Billing..tbBilling_UserLogin SET LoginDate = LoginDate "
                                 "WHERE LogSequence = 1");
            tx.commit();
        },
        [&] { workstation = server::open(location); });
}

} // namespace

int main(int argc, char** argv) {
    // Receipts are the server's alone.
    if (bench::onServer())
        benchmark::RegisterBenchmark("FirstSaveOfASession", FirstSaveOfASession)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
    return bench::run(argc, argv);
}
