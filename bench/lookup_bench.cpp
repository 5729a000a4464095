// Searching the patient list of a 200,000-patient hospital by a name prefix, beside the bare
// SQLite query of the same rows.
#include "bench_kit.h"
#include "db/connection.h"
#include "server/server.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int patientCount = 200000;

const char* const firstParts[] = {"BAU", "SAN", "DEL", "MAR", "CRU", "REY", "GAR",
                                  "TOR", "VIL", "MEN", "AQU", "FER", "RAM", "CAS",
                                  "NAV", "PAS", "LOP", "GON", "ROD", "PER"};
const char* const secondParts[] = {"TISTA", "TOS",  "ACRUZ", "TINEZ", "ZADO",   "ES",  "CIA",
                                   "RES",   "LAR",  "DOZA",  "INO",   "NANDEZ", "OS",  "TRO",
                                   "ARRO",  "CUAL", "EZ",    "ZALES", "RIGO",   "EZA", "ANO",
                                   "ILLA",  "ONES", "ERA",   "ADA"};
const char* const firstNames[] = {"ANA",   "JUAN",  "MARIA",  "JOSE", "ROSA",
                                  "PEDRO", "ELENA", "MIGUEL", "LIZA", "DANILO"};

// A hospital of 200,000 patients, each with an admission and every second one with a visit;
// made once in the temporary folder and reused by later runs.
db::Connection& hospital() {
    static const QString folder = QDir::temp().filePath(QStringLiteral("velmar-bench-lookup"));
    static std::unique_ptr<db::Connection> connection = [] {
        const QString done = QDir(folder).filePath(QStringLiteral("complete"));
        const bool filled = QFile::exists(done);
        if (!filled)
            QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        auto c = server::open(folder);
        if (!filled) {
            auto tx = c->transaction();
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

// 400 patients share each last name; the SANTOS have odd numbers, so admissions only.
constexpr int rowsPerName = 400;

void searchByName(benchmark::State& state, const QString& typed, int expectedRows) {
    db::Connection& c = hospital();
    for (auto _ : state) {
        const db::Recordset rows =
            c.call(QStringLiteral("Billing..sp_Billing_LoadMasterPatients"), {typed, "", "", ""});
        if (rows.recordCount() != expectedRows)
            state.SkipWithError("wrong row count");
    }
}

void LastNamePrefix(benchmark::State& state) {
    searchByName(state, QStringLiteral("SANTO"), rowsPerName);
}
BENCHMARK(LastNamePrefix)->Unit(benchmark::kMillisecond);

void LastCommaFirstPrefix(benchmark::State& state) {
    // Of the 400 SANTOS, 40 are called MARIA.
    searchByName(state, QStringLiteral("SANTOS, MAR"), 40);
}
BENCHMARK(LastCommaFirstPrefix)->Unit(benchmark::kMillisecond);

void LastNamePrefixBareQuery(benchmark::State& state) {
    hospital();
    {
        QSqlDatabase bare =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        bare.setDatabaseName(QDir(QDir::temp().filePath(QStringLiteral("velmar-bench-lookup")))
                                 .filePath(QStringLiteral("Patient_Data.db")));
        bare.open();
        const QString sql = QStringLiteral(
            "SELECT p.IDNum, m.LastName, m.FirstName, m.MiddleName, p.BillingDate, p.DcrDate, "
            "p.AccountNum, p.HospNum, p.RoomID FROM tbPatient p JOIN tbMaster m "
            "ON m.HospNum = p.HospNum WHERE m.LastName COLLATE NOCASE >= 'santo' AND "
            "m.LastName COLLATE NOCASE < 'santp' UNION ALL "
            "SELECT o.IDNum, m.LastName, m.FirstName, m.MiddleName, o.BillingDate, o.DcrDate, "
            "o.AccountNum, o.HospNum, '' FROM tbOutPatient o JOIN tbMaster m "
            "ON m.HospNum = o.HospNum WHERE m.LastName COLLATE NOCASE >= 'santo' AND "
            "m.LastName COLLATE NOCASE < 'santp'");
        for (auto _ : state) {
            QSqlQuery query(bare);
            query.exec(sql);
            int rows = 0;
            while (query.next()) {
                for (int column = 0; column < 9; ++column)
                    benchmark::DoNotOptimize(query.value(column));
                ++rows;
            }
            if (rows != rowsPerName)
                state.SkipWithError("wrong row count");
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
}
BENCHMARK(LastNamePrefixBareQuery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv);
}
