// The original ledger by department of an admission with 5,000 posted lines, with its
// hospital-bill and fee subreports, rendered to PDF.
#include "app/session.h"
#include "bench_kit.h"
#include "db/connection.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

const int kPostedLines = 5000 * bench::scale();

// Builds the data once per process: eight revenue codes, then kPostedLines lines, all on admission
// 100001.
bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        const char* const departments[] = {"LB", "XR", "US", "CT", "PH", "RB", "OR2", "HS"};
        for (const char* d : departments)
            c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, ItemName, "
                      "DrCr, LGRP) VALUES (?, ?, ?, 'D', 'X')",
                      {QString::fromLatin1(d), QStringLiteral("DEPARTMENT ") + d,
                       QStringLiteral("DEPARTMENT ") + d});
        // Line i goes to department i % 8, is stamped one minute after the last, starting
        // 2026-12-01 08:00, and costs 100 + i % 50; at scale 1 that gives 625 lines per department
        // over about 83 hours.
        for (int i = 0; i < kPostedLines; ++i)
            c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, "
                      "TransDate, Quantity, Amount, DrCr, UserID) VALUES ('100001', ?, ?, ?, ?, "
                      "1, ?, 'D', '1001')",
                      {QString::fromLatin1(departments[i % 8]),
                       QStringLiteral("ITEM%1").arg(i % 97),
                       QStringLiteral("CS%1").arg(i, 7, 10, QLatin1Char('0')),
                       QDateTime(QDate(2026, 12, 1), QTime(8, 0))
                           .addSecs(i * 60)
                           .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                       100 + i % 50});
    });
    return h;
}

void LedgerByDepartmentToPdf(benchmark::State& state) {
    db::Connection& session = bench::logIn(hospital());
    const QString pdf = QDir(hospital().path()).filePath(QStringLiteral("departmental.pdf"));
    // The service is made inside the timed lambda, so each iteration times loading, binding both
    // subreports, rendering and writing the PDF.
    bench::runAgainstBare(state, [&] {
        report::ReportService service;
        service.settings().connection = &session;
        service.settings().shippedFolder = bench::reportsDir();
        service.LoadReport(QStringLiteral("SOA_Departmental.rpt"),
                           {QStringLiteral("100001"), QStringLiteral("N")});
        service.LoadSubreport(QStringLiteral("HospitalBill"), {QStringLiteral("100001")});
        service.LoadSubreport(QStringLiteral("MedicalFee"), {QStringLiteral("100001")});
        // The subreports are loaded before this call, so the render takes them with the main
        // report.
        auto rendered = service.current()->rendered(session);
        // The first section should have one data row per posted line; any other count marks the
        // run as an error.
        if (rendered->sections[0].dataRowCount() != kPostedLines)
            state.SkipWithError("wrong row count");
        report::writePdf(*rendered, pdf);
    });
}
// Three fixed iterations, since each one renders every posted line to PDF.
BENCHMARK(LedgerByDepartmentToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
