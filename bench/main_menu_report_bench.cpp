// Two main-menu reports rendered to PDF, beside the bare SQLite query of their lines: the daily
// income report over a day of 5,000 posted lines, and the monthly departmental income over a
// month of 200,000.
#include "bench_kit.h"
#include "db/connection.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDayLines = 5000;
constexpr int kMonthLines = 200000;
const char* const kDepartments[] = {"LB", "XR", "US", "CT", "PH", "RB", "OP", "HS"};

// 200,000 lines over March 2023 and 100 admissions, 5,000 of them on 03/15.
bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        for (const char* d : kDepartments)
            c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, ItemName, "
                      "DrCr, LGRP) VALUES (?, ?, ?, 'D', 'X')",
                      {QString::fromLatin1(d), QStringLiteral("DEPARTMENT ") + QLatin1String(d),
                       QStringLiteral("DEPARTMENT ") + QLatin1String(d)});
        for (int a = 0; a < 100; ++a) {
            const QString hospNum = QStringLiteral("H%1").arg(1000 + a);
            c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
                      "VALUES (?, ?, 'PATIENT')",
                      {hospNum, QStringLiteral("SURNAME%1").arg(a)});
            c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate) "
                      "VALUES (?, ?, ?, '2023-02-27 08:00:00')",
                      {QString::number(200000 + a), hospNum, hospNum});
        }
        for (int i = 0; i < kMonthLines; ++i) {
            // Every 40th line on the 15th, the others spread over the other days.
            const int day = i % 40 == 0 ? 15 : 1 + (i % 29 < 14 ? i % 29 : i % 29 + 1);
            const QString when = QStringLiteral("2023-03-%1 %2:%3:00")
                                     .arg(day, 2, 10, QLatin1Char('0'))
                                     .arg(7 + i % 12, 2, 10, QLatin1Char('0'))
                                     .arg(i % 60, 2, 10, QLatin1Char('0'));
            c.execute(
                "INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                "RefNum, TransDate, Quantity, Amount, DrCr, UserID) VALUES (?, ?, ?, 'ITEM', ?, "
                "?, 1, ?, 'D', '1001')",
                {QString::number(200000 + i % 100), QStringLiteral("H%1").arg(1000 + i % 100),
                 QString::fromLatin1(kDepartments[i % 8]), QStringLiteral("CS%1").arg(i), when,
                 100 + i % 50});
        }
    });
    return h;
}

// Opens the report and reads its rows, as the service does before any viewer or printout.
std::shared_ptr<const report::RenderedReport> open(benchmark::State& state, const QString& file,
                                                   const QVariantList& values, int rows) {
    db::Connection& session = bench::logIn(hospital());
    report::ReportService service;
    auto& s = service.settings();
    s.connection = &session;
    s.shippedFolder = QStringLiteral(VELMAR_REPORTS_DIR);
    s.company = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    s.companyAddress = QStringLiteral("12 Mabini Street, San Isidro");
    service.LoadReport(QStringLiteral("\\") + file, values);
    auto rendered = service.current()->rendered(session);
    if (rendered->sections[0].dataRowCount() != rows)
        state.SkipWithError("wrong row count");
    return rendered;
}

void DailyAuditTrailToPdf(benchmark::State& state) {
    const QString pdf = QDir(hospital().path()).filePath(QStringLiteral("audit.pdf"));
    for (auto _ : state)
        report::writePdf(*open(state, QStringLiteral("DailyAuditTrail.rpt"),
                               {"03/15/2023", "12 Mabini Street", "I"}, kDayLines),
                         pdf);
}
BENCHMARK(DailyAuditTrailToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void MonthlyIncomeSummaryToPdf(benchmark::State& state) {
    const QString pdf = QDir(hospital().path()).filePath(QStringLiteral("monthly.pdf"));
    for (auto _ : state)
        report::writePdf(*open(state, QStringLiteral("MonthlyIncomeSummary.rpt"),
                               {"03/01/2023", "03/31/2023", "I", "12 Mabini Street"}, 8),
                         pdf);
}
BENCHMARK(MonthlyIncomeSummaryToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void DailyAuditTrailRows(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(open(state, QStringLiteral("DailyAuditTrail.rpt"),
                                      {"03/15/2023", "12 Mabini Street", "I"}, kDayLines));
}
BENCHMARK(DailyAuditTrailRows)->Unit(benchmark::kMillisecond);

// The same lines read with no report around them.
void bareQuery(benchmark::State& state, const char* sql, const QString& from, const QString& to,
               int expected) {
    hospital();
    {
        QSqlDatabase bare =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        bare.setDatabaseName(QDir(hospital().path()).filePath(QStringLiteral("Billing.db")));
        bare.open();
        for (auto _ : state) {
            QSqlQuery query(bare);
            query.prepare(QLatin1String(sql));
            query.addBindValue(from);
            query.addBindValue(to);
            query.exec();
            int rows = 0;
            while (query.next()) {
                for (int c = 0; c < query.record().count(); ++c)
                    benchmark::DoNotOptimize(query.value(c));
                ++rows;
            }
            if (rows != expected)
                state.SkipWithError("wrong row count");
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
}

void DayBareQuery(benchmark::State& state) {
    bareQuery(state,
              "SELECT TransDate, IDNum, RevenueID, ItemID, RefNum, Quantity, Amount, UserID "
              "FROM tbBillDailyBill WHERE TransDate >= ? AND TransDate <= ? "
              "ORDER BY TransDate, LineID",
              QStringLiteral("2023-03-15 00:00:00"), QStringLiteral("2023-03-15 23:59:59"),
              kDayLines);
}
BENCHMARK(DayBareQuery)->Unit(benchmark::kMillisecond);

void MonthBareQuery(benchmark::State& state) {
    bareQuery(state,
              "SELECT RevenueID, COUNT(*), SUM(Quantity), SUM(Amount) FROM tbBillDailyBill "
              "WHERE TransDate >= ? AND TransDate <= ? GROUP BY RevenueID",
              QStringLiteral("2023-03-01 00:00:00"), QStringLiteral("2023-03-31 23:59:59"), 8);
}
BENCHMARK(MonthBareQuery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
