// Searching the patient list of a 200,000-patient hospital (times VELMAR_BENCH_SCALE) by a
// name prefix, to the rows and to the filled, painted list, beside the bare SQLite query of the
// same rows: each benchmark reports the bare query's time and its own multiple of it.
#include "bench_kit.h"
#include "db/connection.h"
#include "db/sqlite_functions.h"
#include "lookup/frmLookUp.h"
#include "server/server.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

const int patientCount = 200000 * bench::scale();

const char* const firstParts[] = {"BAU", "SAN", "DEL", "MAR", "CRU", "REY", "GAR",
                                  "TOR", "VIL", "MEN", "AQU", "FER", "RAM", "CAS",
                                  "NAV", "PAS", "LOP", "GON", "ROD", "PER"};
const char* const secondParts[] = {"TISTA", "TOS",  "ACRUZ", "TINEZ", "ZADO",   "ES",  "CIA",
                                   "RES",   "LAR",  "DOZA",  "INO",   "NANDEZ", "OS",  "TRO",
                                   "ARRO",  "CUAL", "EZ",    "ZALES", "RIGO",   "EZA", "ANO",
                                   "ILLA",  "ONES", "ERA",   "ADA"};
const char* const firstNames[] = {"ANA",   "JUAN",  "MARIA",  "JOSE", "ROSA",
                                  "PEDRO", "ELENA", "MIGUEL", "LIZA", "DANILO"};

QString hospitalFolder() {
    return QDir::temp().filePath(QStringLiteral("velmar-bench-lookup-x%1").arg(bench::scale()));
}

// A hospital of 200,000 patients, each with an admission and every second one with a visit;
// made once in the temporary folder and reused by later runs.
db::Connection& hospital() {
    static const QString folder = hospitalFolder();
    static std::unique_ptr<db::Connection> connection = [] {
        const QString done = QDir(folder).filePath(QStringLiteral("complete"));
        const bool filled = QFile::exists(done);
        if (!filled)
            QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        auto c = server::open(folder);
        if (!filled) {
            auto tx = c->transaction();
            bench::addUser(*c);
            for (int i = 0; i < patientCount; ++i) {
                const QString hospNum = QStringLiteral("H%1").arg(i, 7, 10, QLatin1Char('0'));
                const QString lastName = QString::fromLatin1(firstParts[i % 20]) +
                                         QString::fromLatin1(secondParts[(i / 20) % 25]);
                c->execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, "
                           "MiddleName) VALUES (?, ?, ?, ?)",
                           {hospNum, lastName, QString::fromLatin1(firstNames[(i / 500) % 10]),
                            QStringLiteral("M")});
                c->execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, "
                           "RoomID, AdmDate) VALUES (?, ?, ?, ?, '2023-01-01 08:00:00')",
                           {QString::number(100000 + i), hospNum, hospNum,
                            QString::number(100 + i % 300)});
                if (i % 2 == 0)
                    c->execute(
                        "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, "
                        "AccountNum, AdmDate) VALUES (?, ?, ?, '2023-01-02 08:00:00')",
                        {QStringLiteral("%1B").arg(i, 7, 10, QLatin1Char('0')), hospNum, hospNum});
            }
            tx.commit();
            QFile marker(done);
            marker.open(QIODevice::WriteOnly);
        }
        return c;
    }();
    return *connection;
}

// 400 patients share each last name (times the scale); the SANTOS have odd numbers, so
// admissions only, and so have the 25 names starting "SAN".
int rowsPerName() {
    return 400 * bench::scale();
}

// The median time of the bare query for names from `from` up to `to`, in milliseconds.
double bareQueryMs(const QString& from, const QString& to, int expectedRows) {
    hospital();
    double median = 0;
    {
        QSqlDatabase bare =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        bare.setDatabaseName(QDir(hospitalFolder()).filePath(QStringLiteral("Patient_Data.db")));
        bare.open();
        // The bare query reaches the name index and folds as the program does.
        db::registerSqliteFunctions(db::sqliteHandle(bare));
        const QString sql = QStringLiteral(
            "SELECT p.IDNum, m.LastName, m.FirstName, m.MiddleName, p.BillingDate, p.DcrDate, "
            "p.AccountNum, p.HospNum, p.RoomID FROM tbPatient p JOIN tbMaster m "
            "ON m.HospNum = p.HospNum WHERE m.LastName COLLATE NOCASE >= :from AND "
            "m.LastName COLLATE NOCASE < :to AND FoldCase(m.LastName) >= :from AND "
            "FoldCase(m.LastName) < :to UNION ALL "
            "SELECT o.IDNum, m.LastName, m.FirstName, m.MiddleName, o.BillingDate, o.DcrDate, "
            "o.AccountNum, o.HospNum, '' FROM tbOutPatient o JOIN tbMaster m "
            "ON m.HospNum = o.HospNum WHERE m.LastName COLLATE NOCASE >= :from AND "
            "m.LastName COLLATE NOCASE < :to AND FoldCase(m.LastName) >= :from AND "
            "FoldCase(m.LastName) < :to");
        median = bench::medianMs([&] {
            QSqlQuery query(bare);
            query.prepare(sql);
            query.bindValue(QStringLiteral(":from"), from);
            query.bindValue(QStringLiteral(":to"), to);
            query.exec();
            int rows = 0;
            while (query.next()) {
                for (int column = 0; column < 9; ++column)
                    benchmark::DoNotOptimize(query.value(column));
                ++rows;
            }
            if (rows != expectedRows)
                qFatal("the bare query found %d rows, not %d", rows, expectedRows);
        });
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return median;
}

void searchByName(benchmark::State& state, const QString& typed, int expectedRows,
                  double bareMs = 0) {
    db::Connection& c = hospital();
    bench::runAgainstBare(state, bareMs, [&] {
        const db::Recordset rows =
            c.call(QStringLiteral("Billing..sp_Billing_LoadMasterPatients"), {typed, "", "", ""});
        if (rows.recordCount() != expectedRows)
            state.SkipWithError("wrong row count");
    });
}

void LastNamePrefix(benchmark::State& state) {
    searchByName(state, QStringLiteral("SANTO"), rowsPerName(),
                 bareQueryMs("santo", "santp", rowsPerName()));
}
BENCHMARK(LastNamePrefix)->Unit(benchmark::kMillisecond);

void ThreeLetterPrefix(benchmark::State& state) {
    searchByName(state, QStringLiteral("SAN"), 25 * rowsPerName(),
                 bareQueryMs("san", "sao", 25 * rowsPerName()));
}
BENCHMARK(ThreeLetterPrefix)->Unit(benchmark::kMillisecond);

void LastCommaFirstPrefix(benchmark::State& state) {
    // Of the 400 SANTOS, 40 are called MARIA.
    searchByName(state, QStringLiteral("SANTOS, MAR"), rowsPerName() / 10);
}
BENCHMARK(LastCommaFirstPrefix)->Unit(benchmark::kMillisecond);

// What the clerk waits for: typed text to the list filled and painted.
void filledList(benchmark::State& state, const QString& typed, int expectedRows, double bareMs) {
    hospital();
    bench::logIn(hospitalFolder());
    lookup::frmLookUp list;
    list.resize(1200, 700);
    list.show();
    QApplication::processEvents();
    bench::runAgainstBare(state, bareMs, [&] {
        list.txtSearch->setText(typed);
        list.cmdFind_Click();
        list.grab();
        if (list.lvwLookUp->topLevelItemCount() != expectedRows)
            state.SkipWithError("wrong row count");
    });
}

void FilledListByName(benchmark::State& state) {
    filledList(state, QStringLiteral("SANTO"), rowsPerName(),
               bareQueryMs("santo", "santp", rowsPerName()));
}
BENCHMARK(FilledListByName)->Unit(benchmark::kMillisecond);

void FilledListByThreeLetters(benchmark::State& state) {
    filledList(state, QStringLiteral("SAN"), 25 * rowsPerName(),
               bareQueryMs("san", "sao", 25 * rowsPerName()));
}
BENCHMARK(FilledListByThreeLetters)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
