// Searching the patient list of a 200,000-patient hospital (times VELMAR_BENCH_SCALE) by a
// name prefix, to the rows, to the list's first screen filled and painted and to its last row,
// beside the program's own statements of the same run replayed bare: each benchmark reports
// the bare time and its own multiple of it.
#include "bench_kit.h"
#include "db/connection.h"
#include "lookup/found_patients.h"
#include "lookup/frmLookUp.h"
#include "server/server.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <algorithm>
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

// The patients' rows, 500 to a statement.
void fillPatients(db::Connection& c) {
    constexpr int kBatch = 500;
    for (int first = 0; first < patientCount; first += kBatch) {
        QStringList masters, admissions, visits;
        QVariantList masterValues, admissionValues, visitValues;
        for (int i = first; i < std::min(first + kBatch, patientCount); ++i) {
            const QString hospNum = QStringLiteral("H%1").arg(i, 7, 10, QLatin1Char('0'));
            const QString lastName = QString::fromLatin1(firstParts[i % 20]) +
                                     QString::fromLatin1(secondParts[(i / 20) % 25]);
            masters << QStringLiteral("(?, ?, ?, 'M')");
            masterValues << hospNum << lastName << QString::fromLatin1(firstNames[(i / 500) % 10]);
            admissions << QStringLiteral("(?, ?, ?, ?, '2023-01-01 08:00:00')");
            admissionValues << QString::number(100000 + i) << hospNum << hospNum
                            << QString::number(100 + i % 300);
            if (i % 2 == 0) {
                visits << QStringLiteral("(?, ?, ?, '2023-01-02 08:00:00')");
                visitValues << QStringLiteral("%1B").arg(i, 7, 10, QLatin1Char('0')) << hospNum
                            << hospNum;
            }
        }
        c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, "
                  "MiddleName) VALUES " +
                      masters.join(QLatin1Char(',')),
                  masterValues);
        c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                  "AdmDate) VALUES " +
                      admissions.join(QLatin1Char(',')),
                  admissionValues);
        c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) "
                  "VALUES " +
                      visits.join(QLatin1Char(',')),
                  visitValues);
    }
}

// One run at a time has the data folder: another waits for it, rather than filling the folder
// beside it or timing beside it. A run that died leaves no lock behind.
void holdTheFolder() {
    static QLockFile lock(hospitalFolder() + QStringLiteral(".lock"));
    lock.setStaleLockTime(24 * 3600 * 1000);
    if (!lock.tryLock(0)) {
        qInfo("Another run has %s: waiting for it.", qPrintable(hospitalFolder()));
        if (!lock.lock())
            qFatal("cannot lock %s", qPrintable(lock.fileName()));
    }
}

// A hospital of 200,000 patients, each with an admission and every second one with a visit;
// a data folder is made once in the temporary folder and reused by later runs, a server
// database is made afresh.
db::Connection& hospital() {
    static std::unique_ptr<db::Connection> connection = [] {
        const bool onServer = bench::onServer();
        if (!onServer)
            holdTheFolder();
        const QString done = QDir(hospitalFolder()).filePath(QStringLiteral("complete"));
        const bool filled = !onServer && QFile::exists(done);
        if (!onServer && !filled) {
            QDir(hospitalFolder()).removeRecursively();
            QDir().mkpath(hospitalFolder());
        }
        auto c = server::open(onServer ? bench::newServerDatabase() : hospitalFolder());
        if (!filled) {
            auto tx = c->transaction();
            bench::addUser(*c);
            fillPatients(*c);
            tx.commit();
            // What a server's autovacuum would have done by the clerk's first search: the
            // planner's statistics.
            if (onServer)
                c->execute("VACUUM ANALYZE");
            else
                QFile(done).open(QIODevice::WriteOnly);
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

void searchByName(benchmark::State& state, const QString& typed, int expectedRows) {
    db::Connection& c = hospital();
    bench::runAgainstBare(state, [&] {
        const db::Recordset rows =
            c.call(QStringLiteral("Billing..sp_Billing_LoadMasterPatients"), {typed, "", "", ""});
        if (rows.recordCount() != expectedRows)
            state.SkipWithError("wrong row count");
    });
}

void LastNamePrefix(benchmark::State& state) {
    searchByName(state, QStringLiteral("SANTO"), rowsPerName());
}
BENCHMARK(LastNamePrefix)->Unit(benchmark::kMillisecond);

void ThreeLetterPrefix(benchmark::State& state) {
    searchByName(state, QStringLiteral("SAN"), 25 * rowsPerName());
}
BENCHMARK(ThreeLetterPrefix)->Unit(benchmark::kMillisecond);

void LastCommaFirstPrefix(benchmark::State& state) {
    // Of the 400 SANTOS, 40 are called MARIA.
    searchByName(state, QStringLiteral("SANTOS, MAR"), rowsPerName() / 10);
}
BENCHMARK(LastCommaFirstPrefix)->Unit(benchmark::kMillisecond);

// The rows the list shows at first: a batch.
int firstScreenRows(int expectedRows) {
    return std::min(expectedRows, lookup::FoundPatients::kBatch);
}

// What the clerk waits for: typed text to the list's first screen filled and painted, and with
// `toTheEnd`, on to the last row found (End).
void filledList(benchmark::State& state, const QString& typed, int expectedRows,
                bool toTheEnd = false) {
    bench::logIn(hospital().dataFolder());
    lookup::frmLookUp list;
    list.resize(1200, 700);
    list.show();
    QApplication::processEvents();
    const int shown = toTheEnd ? expectedRows : firstScreenRows(expectedRows);
    bench::runAgainstBare(state, [&] {
        list.txtSearch->setText(typed);
        list.cmdFind_Click();
        if (toTheEnd) {
            QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
            QApplication::sendEvent(list.lvwLookUp, &end);
        }
        list.grab();
        if (list.lvwLookUp->topLevelItemCount() != shown)
            state.SkipWithError("wrong row count");
    });
}

void FilledListByName(benchmark::State& state) {
    filledList(state, QStringLiteral("SANTO"), rowsPerName());
}
BENCHMARK(FilledListByName)->Unit(benchmark::kMillisecond);

void FilledListByThreeLetters(benchmark::State& state) {
    filledList(state, QStringLiteral("SAN"), 25 * rowsPerName());
}
BENCHMARK(FilledListByThreeLetters)->Unit(benchmark::kMillisecond);

void LastRowByThreeLetters(benchmark::State& state) {
    filledList(state, QStringLiteral("SAN"), 25 * rowsPerName(), true);
}
BENCHMARK(LastRowByThreeLetters)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
