// The co-maker master file over 20,000 co-makers: each character typed into the search field
// reloads the list. Beside it, the bare SQLite query that reads the same rows.
#include "accounts/frmCoMakerEntry.h"
#include "bench_kit.h"
#include "db/connection.h"
#include "ui/bound_grid.h"

#include <QDir>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int coMakerCount = 20000;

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

// Typing "DESON1" one character at a time: the list for each prefix.
const QStringList prefixes{"D", "DE", "DES", "DESO", "DESON", "DESON1"};

void TypingIntoTheSearch(benchmark::State& state) {
    bench::logIn(hospital());
    const double bareMs =
        bench::medianMs([] {
            for (const QString& prefix : prefixes) {
                QSqlQuery query(bare());
                query.prepare(
                    "SELECT * FROM tbParsCoMaker WHERE substr(LastName, 1, length(?)) = ? "
                    "ORDER BY code");
                query.addBindValue(prefix);
                query.addBindValue(prefix);
                query.exec();
                while (query.next())
                    for (int c = 0; c < 12; ++c)
                        benchmark::DoNotOptimize(query.value(c));
            }
        }) /
        prefixes.size();
    accounts::frmCoMakerEntry window;
    window.show();
    int i = 0;
    bench::runAgainstBare(
        state, bareMs, [&] { window.txtFileValue[0]->setText(prefixes[i++ % prefixes.size()]); });
    state.counters["rows"] = window.mshFileValue->rows() - 1;
}
BENCHMARK(TypingIntoTheSearch)->Unit(benchmark::kMillisecond);

void TheListProcedureAlone(benchmark::State& state) {
    db::Connection& c = bench::logIn(hospital());
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.call(QStringLiteral("Billing..sp_Pars_Load_CoMakers"),
                                        {prefixes[i++ % prefixes.size()]}));
}
BENCHMARK(TheListProcedureAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
