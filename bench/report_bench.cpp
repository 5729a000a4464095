// Rendering a 5,000-row report to PDF, beside the bare SQLite query of the same rows.
#include "bench_kit.h"
#include "db/connection.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"
#include "server/server.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int rowCount = 5000;

const char* const userLogsSql =
    "SELECT l.EmployeeID, COALESCE(u.EmployeeName, '') AS Name, l.LoginDate, l.LogOutDate, "
    "COALESCE(l.Remarks, '') AS Remarks FROM tbBilling_UserLogin l LEFT JOIN tbBilling_Users u "
    "ON u.EmployeeID = l.EmployeeID WHERE l.LoginDate BETWEEN ? AND ? "
    "ORDER BY l.LoginDate, l.EmployeeID";

// A data folder whose session log holds 5,000 logins of 50 users over 2023.
struct Hospital {
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> connection = server::open(folder.path());

    Hospital() {
        auto tx = connection->transaction();
        for (int u = 0; u < 50; ++u)
            connection->execute("INSERT INTO Billing..tbBilling_Users (EmployeeID, EmployeeName) "
                                "VALUES (?, ?)",
                                {QStringLiteral("E%1").arg(u, 3, 10, QLatin1Char('0')),
                                 QStringLiteral("CLERK NUMBER %1").arg(u)});
        const QDateTime start(QDate(2023, 1, 1), QTime(7, 0));
        for (int i = 0; i < rowCount; ++i) {
            const QDateTime in = start.addSecs(qint64(i) * 6000);
            connection->execute(
                "INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, LoginDate, LogOutDate, "
                "Remarks) VALUES (?, ?, ?, ?)",
                {QStringLiteral("E%1").arg(i % 50, 3, 10, QLatin1Char('0')),
                 in.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 in.addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 QStringLiteral("Open User Logs; Open Patient Info %1; Print SOA;").arg(900 + i)});
        }
        tx.commit();
    }
};

Hospital& hospital() {
    static Hospital h;
    return h;
}

// Opens the user logs of the whole year and reads its rows, as the service does before any
// viewer, printout or export.
std::shared_ptr<const report::RenderedReport> openUserLogs(benchmark::State& state) {
    report::ReportService service;
    auto& s = service.settings();
    s.connection = hospital().connection.get();
    s.shippedFolder = QStringLiteral(VELMAR_REPORTS_DIR);
    s.company = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    s.companyAddress = QStringLiteral("12 Mabini Street, San Isidro");
    service.LoadReport(
        QStringLiteral("\\listuserlogs.rpt"),
        {"3", "", "01/01/2023", "12/31/2023 23:59:59.99", s.company, s.companyAddress});
    auto rendered = service.current()->rendered(*s.connection);
    if (rendered->sections[0].dataRowCount() != rowCount)
        state.SkipWithError("wrong row count");
    return rendered;
}

void UserLogsToPdf(benchmark::State& state) {
    const QString pdf = QDir(hospital().folder.path()).filePath(QStringLiteral("userlogs.pdf"));
    for (auto _ : state)
        report::writePdf(*openUserLogs(state), pdf);
}
BENCHMARK(UserLogsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void UserLogsRows(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(openUserLogs(state));
}
BENCHMARK(UserLogsRows)->Unit(benchmark::kMillisecond);

void UserLogsBareQuery(benchmark::State& state) {
    hospital();
    {
        QSqlDatabase bare =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        bare.setDatabaseName(QDir(hospital().folder.path()).filePath(QStringLiteral("Billing.db")));
        bare.open();
        for (auto _ : state) {
            QSqlQuery query(bare);
            query.prepare(QString::fromLatin1(userLogsSql));
            query.addBindValue(QStringLiteral("2023-01-01 00:00:00"));
            query.addBindValue(QStringLiteral("2023-12-31 23:59:59"));
            query.exec();
            int rows = 0;
            while (query.next()) {
                for (int c = 0; c < 5; ++c)
                    benchmark::DoNotOptimize(query.value(c));
                ++rows;
            }
            if (rows != rowCount)
                state.SkipWithError("wrong row count");
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
}
BENCHMARK(UserLogsBareQuery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
