// Saving a full entry grid (39 lines, doctors' fees with their VAT lines among them) as one
// transaction, on an admission (with each generation's settings) and on a visit that each
// already have 5,000 posted lines (times VELMAR_BENCH_SCALE): every save well under 200 ms.
#include "app/program_state.h"
#include "bench_kit.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "workspace/charge_posting.h"
#include "workspace/entry_page.h"

#include <benchmark/benchmark.h>

namespace {

// Every tenth grid line (i = 0, 10, 20 and 30) is a doctor's fee, so the 39 lines hold 4 MD lines
// of kind P and 35 LB lines of kind D.
constexpr int kLines = 39;
// Each pass of the seeding loop inserts one row for the visit and one for the admission, so each
// account starts with this many lines.
const int kPostedLines = 5000 * bench::scale();

// Being static, the database is seeded once per process and shared by all three benchmarks.
bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) "
                  "VALUES ('000100B', 'H1', 'H1', '2026-12-02 08:00:00')");
        for (int i = 0; i < kPostedLines; ++i) {
            // Both inserts share the reference CS<i> and an amount of 100 + i % 50, which cycles
            // from 100 to 149. For example, i = 53 gives CS53 and 103.
            const QVariantList values{QStringLiteral("CS%1").arg(i), 100 + i % 50};
            c.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, "
                      "RefNum, TransDate, Quantity, Amount, DrCr) VALUES ('000100B', 'H1', 'LB', "
                      "'ITEM', ?, '2026-12-02 09:00:00', 1, ?, 'D')",
                      values);
            c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                      "RefNum, TransDate, Quantity, Amount, DrCr) VALUES ('100001', 'H1', 'LB', "
                      "'ITEM', ?, '2026-12-02 09:00:00', 1, ?, 'D')",
                      values);
        }
    });
    return h;
}

// The doctor VAT flag is set after each log-in and is never cleared in this file.
void logIn() {
    bench::logIn(hospital());
    app::gActivateVatDoctor = 1;
}

std::vector<workspace::EntryLine> fullGrid() {
    std::vector<workspace::EntryLine> lines(kLines);
    for (int i = 0; i < kLines; ++i) {
        workspace::EntryLine& line = lines[i];
        const bool doctor = i % 10 == 0;
        line[workspace::colDeptCode] = doctor ? QStringLiteral("MD") : QStringLiteral("LB");
        line[workspace::colItemCode] = QStringLiteral("ITEM%1").arg(i);
        line[workspace::colQuantity] = QStringLiteral("1");
        // The amount is given as grid text with a thousands separator, not as a number.
        line[workspace::colAmount] = QStringLiteral("1,250.50");
        line[workspace::colKind] = doctor ? QStringLiteral("P") : QStringLiteral("D");
    }
    return lines;
}

void SaveFullEntryGrid(benchmark::State& state) {
    logIn();
    const std::vector<workspace::EntryLine> lines = fullGrid();
    // The fields follow the order of PostingAccount's declaration: the admission 100001, H1, 1001,
    // an empty field, room 101 and "N".
    const workspace::PostingAccount account{QStringLiteral("100001"), QStringLiteral("H1"),
                                            QStringLiteral("1001"),   QString(),
                                            QStringLiteral("101"),    QStringLiteral("N")};
    bench::runAgainstBare(state, [&] {
        workspace::SaveTransactionEntries(workspace::updateBillMode(), account, lines);
    });
}
BENCHMARK(SaveFullEntryGrid)->Unit(benchmark::kMillisecond);

// The second generation's page: its slips carry the BIR mark after the number, and no doctor's
// share was asked yet.
void SaveFullEntryGridSecondGeneration(benchmark::State& state) {
    logIn();
    // The BIR print-sequence flag is turned on only for this benchmark.
    app::gActivateBIRPrintSequence = 1;
    const std::vector<workspace::EntryLine> lines = fullGrid();
    const workspace::PostingAccount account{QStringLiteral("100001"), QStringLiteral("H1"),
                                            QStringLiteral("1001"),   QString(),
                                            QStringLiteral("101"),    QString()};
    // The second generation's posting settings are copied once, outside the timed rounds.
    const workspace::PostingSettings second = workspace::secondInPatientEntryPage().posting;
    bench::runAgainstBare(state, [&] {
        workspace::SaveTransactionEntries(workspace::updateBillMode(), account, lines, second);
    });
    // The flag is cleared again so that benchmarks run later in the same process start with it
    // off.
    app::gActivateBIRPrintSequence = 0;
}
BENCHMARK(SaveFullEntryGridSecondGeneration)->Unit(benchmark::kMillisecond);

void SaveFullEntryGridOnAVisit(benchmark::State& state) {
    logIn();
    const std::vector<workspace::EntryLine> lines = fullGrid();
    // The visit 000100B has no room, so that field is left empty.
    const workspace::PostingAccount account{QStringLiteral("000100B"),
                                            QStringLiteral("H1"),
                                            QStringLiteral("1001"),
                                            QString(),
                                            QString(),
                                            QStringLiteral("N")};
    // The visit posting settings are taken once, before timing.
    const workspace::PostingSettings visit = workspace::visitPosting();
    bench::runAgainstBare(state, [&] {
        workspace::SaveTransactionEntries(workspace::updateBillMode(), account, lines, visit);
    });
}
BENCHMARK(SaveFullEntryGridOnAVisit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Unlike the other benchmark files, this one runs without the widgets application; nothing
    // here shows a window.
    return bench::run(argc, argv);
}
