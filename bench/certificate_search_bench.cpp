// Typing into the certificate search over 20,000 saved certificates: each keystroke reloads the
// list. Beside it, the bare SQLite query that fetches the same rows.
#include "bench_kit.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "notices/certificate_lists.h"
#include "notices/certificate_store.h"
#include "notices/frmSearchCert.h"

#include <QDir>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int certificateCount = 20000;

const char* const lastNames[] = {"SANTOS",  "REYES",    "CRUZ",       "BAUTISTA",  "GARCIA",
                                 "MENDOZA", "TORRES",   "AQUINO",     "RAMOS",     "DELA CRUZ",
                                 "FLORES",  "GONZALES", "VILLANUEVA", "CASTILLO",  "NAVARRO",
                                 "PASCUAL", "LOPEZ",    "FERNANDEZ",  "RODRIGUEZ", "PEREZ"};
const char* const procedures[] = {"MRI BRAIN", "CT SCAN", "HEMODIALYSIS", "CHEMOTHERAPY",
                                  "NORMAL DELIVERY PACKAGE"};

const bench::Hospital& hospital() {
    static const bench::Hospital h([](db::Connection& c) {
        for (int i = 0; i < certificateCount; ++i)
            c.execute("INSERT INTO Billing..tbBillProcCert (RecordCount, ReportType, UserID, "
                      "Transdate, LastName, FirstName, MiddleName, ProcName, Amount, Company) "
                      "VALUES (?, 1, '1001', ?, ?, ?, 'M', ?, ?, 'PCSO')",
                      {i + 1, QDate(2023, 1, 1).addDays(i % 700).toString("yyyy-MM-dd 00:00:00"),
                       QString::fromLatin1(lastNames[i % 20]) + QString::number(i % 50),
                       QStringLiteral("PATIENT%1").arg(i), QString::fromLatin1(procedures[i % 5]),
                       1000 + i % 90000});
        c.execute("INSERT INTO Billing..tbBillProcCertNumber (LastNumber) VALUES (?)",
                  {certificateCount});
    });
    return h;
}

// "SANTOS1" narrows step by step: 1,000 certificates after "S", then fewer with each key.
const QString kTyped = QStringLiteral("SANTOS1");

void TypingIntoTheSearch(benchmark::State& state) {
    bench::logIn(hospital());
    notices::frmSearchCert window;
    window.setReportType(1);
    window.show();
    int key = 0;
    for (auto _ : state) {
        window.txtSearch->setText(kTyped.left(key % kTyped.size() + 1));
        ++key;
    }
}
BENCHMARK(TypingIntoTheSearch)->Unit(benchmark::kMillisecond);

void TypingIntoTheSearchBareQuery(benchmark::State& state) {
    hospital();
    QSqlDatabase bare =
        QSqlDatabase::contains(QStringLiteral("bare"))
            ? QSqlDatabase::database(QStringLiteral("bare"))
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
    bare.setDatabaseName(QDir(hospital().path()).filePath(QStringLiteral("Billing.db")));
    bare.open();
    int key = 0;
    for (auto _ : state) {
        const QString typed = kTyped.left(key % kTyped.size() + 1);
        ++key;
        QSqlQuery query(bare);
        query.prepare(QStringLiteral(
            "SELECT RecordCount, LastName, FirstName, MiddleName, ProcName, Amount, Company, "
            "Transdate, UserID FROM tbBillProcCert WHERE ReportType = 1 AND "
            "(CAST(RecordCount AS TEXT) = ? OR substr(LastName || ', ' || FirstName || ' ' || "
            "MiddleName, 1, ?) = ? COLLATE NOCASE) ORDER BY Transdate DESC, RecordCount DESC"));
        query.addBindValue(typed);
        query.addBindValue(int(typed.size()));
        query.addBindValue(typed);
        query.exec();
        while (query.next())
            for (int column = 0; column < 9; ++column)
                benchmark::DoNotOptimize(query.value(column));
    }
}
BENCHMARK(TypingIntoTheSearchBareQuery)->Unit(benchmark::kMillisecond);

// The same keystrokes without the grid: the search and the list's rows as they would be shown.
void TypingIntoTheSearchWithoutTheGrid(benchmark::State& state) {
    db::Connection& c = bench::logIn(hospital());
    int key = 0;
    for (auto _ : state) {
        db::Recordset rows =
            notices::searchCertificates(c, kTyped.left(key % kTyped.size() + 1), 1);
        ++key;
        benchmark::DoNotOptimize(notices::procedureCertificateRows(rows).size());
    }
}
BENCHMARK(TypingIntoTheSearchWithoutTheGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
