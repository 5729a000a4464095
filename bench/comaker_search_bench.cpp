// The co-maker master file over 20,000 co-makers (times the scale): each character typed into the
// search field reloads the list; one run types "DESON1".
#include "accounts/frmCoMakerEntry.h"
#include "bench_kit.h"
#include "db/connection.h"
#include "ui/bound_grid.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

const int coMakerCount = 20000 * bench::scale();

// Last names spread over the alphabet as a hospital's are: "DESON12" and the like.
QString lastName(int i) {
    return QString(QChar('A' + i % 26)) + QChar('A' + (i / 26) % 26) + QStringLiteral("SON") +
           QString::number(i / 676);
}

const bench::Hospital& hospital() {
    static const bench::Hospital h([](db::Connection& c) {
        for (int i = 0; i < coMakerCount; ++i)
            c.execute("INSERT INTO Billing..tbParsCoMaker (code, LastName, FirstName, MiddleName, "
                      "Barangay, ZipCode, TelNo) VALUES (?, ?, ?, 'M', 'BRGY 1', '4000', '0917')",
                      {QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), lastName(i),
                       QStringLiteral("FIRST%1").arg(i)});
    });
    return h;
}

// Typing "DESON1" one character at a time: the list for each prefix.
const QStringList prefixes{"D", "DE", "DES", "DESO", "DESON", "DESON1"};

void TypingIntoTheSearch(benchmark::State& state) {
    bench::logIn(hospital());
    accounts::frmCoMakerEntry window;
    window.show();
    bench::runAgainstBare(state, [&] {
        for (const QString& prefix : prefixes)
            window.txtFileValue[0]->setText(prefix);
    });
    state.counters["rows"] = window.mshFileValue->rows() - 1;
}
BENCHMARK(TypingIntoTheSearch)->Unit(benchmark::kMillisecond);

void TheListProcedureAlone(benchmark::State& state) {
    db::Connection& c = bench::logIn(hospital());
    bench::runAgainstBare(state, [&] {
        for (const QString& prefix : prefixes)
            benchmark::DoNotOptimize(
                c.call(QStringLiteral("Billing..sp_Pars_Load_CoMakers"), {prefix}));
    });
}
BENCHMARK(TheListProcedureAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
