// The detailed daily revenue report of a day with 5,000 posted lines (times the scale) rendered
// to PDF.
#include "bench_kit.h"
#include "db/connection.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

const int kDayLines = 5000 * bench::scale();

// 5,000 lines (times the scale) on 03/15/2023 over 100 admissions and eight departments, and as
// many on the days around it.
bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        const char* const departments[] = {"LB", "XR", "US", "CT", "PH", "RB", "OR", "HS"};
        for (const char* d : departments)
            c.execute(
                "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, DrCr, LGRP) "
                "VALUES (?, ?, 'D', 'X')",
                {QString::fromLatin1(d), QStringLiteral("DEPARTMENT ") + QString::fromLatin1(d)});
        for (int a = 0; a < 100; ++a) {
            const QString hospNum = QStringLiteral("H%1").arg(1000 + a);
            c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
                      "VALUES (?, ?, 'PATIENT')",
                      {hospNum, QStringLiteral("SURNAME%1").arg(a)});
            c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate) "
                      "VALUES (?, ?, ?, '2023-03-10 08:00:00')",
                      {QString::number(200000 + a), hospNum, hospNum});
        }
        for (int i = 0; i < 2 * kDayLines; ++i) {
            const bool onTheDay = i % 2 == 0;
            const QString when = QStringLiteral("2023-03-%1 %2:%3:00")
                                     .arg(onTheDay ? 15 : 14 + (i % 4 < 2 ? 0 : 2))
                                     .arg(7 + i % 12, 2, 10, QLatin1Char('0'))
                                     .arg(i % 60, 2, 10, QLatin1Char('0'));
            c.execute(
                "INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                "RefNum, TransDate, Quantity, Amount, DrCr) VALUES (?, ?, ?, 'ITEM', ?, ?, 1, "
                "?, 'D')",
                {QString::number(200000 + i % 100), QStringLiteral("H%1").arg(1000 + i % 100),
                 QString::fromLatin1(departments[i % 8]), QStringLiteral("CS%1").arg(i), when,
                 100 + i % 50});
        }
    });
    return h;
}

const QVariantList kValues{"03/15/2023", "ALL", "A", "03/15/2023", "N"};

// Opens the report and reads its rows, as the service does before any viewer or printout.
std::shared_ptr<const report::RenderedReport> openRevenue(benchmark::State& state) {
    db::Connection& session = bench::logIn(hospital());
    report::ReportService service;
    auto& s = service.settings();
    s.connection = &session;
    s.shippedFolder = QStringLiteral(VELMAR_REPORTS_DIR);
    s.company = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    s.companyAddress = QStringLiteral("12 Mabini Street, San Isidro");
    service.LoadReport(QStringLiteral("\\DailyRevenueChargesGross.rpt"), kValues);
    auto rendered = service.current()->rendered(session);
    if (rendered->sections[0].dataRowCount() != kDayLines)
        state.SkipWithError("wrong row count");
    return rendered;
}

void DailyRevenueGrossToPdf(benchmark::State& state) {
    const QString pdf = QDir(hospital().path()).filePath(QStringLiteral("revenue.pdf"));
    bench::runAgainstBare(state, [&] { report::writePdf(*openRevenue(state), pdf); });
}
BENCHMARK(DailyRevenueGrossToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void DailyRevenueGrossRows(benchmark::State& state) {
    bench::runAgainstBare(state, [&] { benchmark::DoNotOptimize(openRevenue(state)); });
}
BENCHMARK(DailyRevenueGrossRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
