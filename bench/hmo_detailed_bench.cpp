// The HMO detailed list of an admission with 5,000 charge items (preparing the marks and filling
// the list), and its statement lines through AccountViewing.rpt to PDF (times the scale).
#include "app/session.h"
#include "bench_kit.h"
#include "db/connection.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"
#include "soa/frmForHMODetailed.h"
#include "soa/statements.h"
#include "ui/bound_grid.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

// This is 5,000 charge items at scale 1.
const int kChargeItems = 5000 * bench::scale();

bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        const char* const departments[] = {"LB", "XR", "US", "CT", "PH", "RB", "OR2", "HS"};
        for (const char* d : departments)
            c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, ItemName, "
                      "DrCr, LGRP) VALUES (?, ?, ?, 'D', 'X')",
                      {QString::fromLatin1(d), QStringLiteral("DEPARTMENT ") + d,
                       QStringLiteral("DEPARTMENT ") + d});
        // Item i goes to department i % 8 and item ID i % 97. Its RefNum is "CS" with seven
        // zero-padded digits, so i = 5 gives "CS0000005", and its time is one minute after the
        // previous item's, from 2026-12-01 08:00.
        for (int i = 0; i < kChargeItems; ++i)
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

// Discards what the statement would show: only the filling is measured.
class NoSink : public soa::ReportSink {
    // All three overrides are empty, so opening and showing the statement cost nothing.
    void LoadReport(const QString&, const QVariantList&) override {}
    void LoadSubreport(const QString&, const QVariantList&) override {}
    void ShowReport(bool, const QString&, bool, bool) override {}
};

void HmoDetailedList(benchmark::State& state) {
    bench::logIn(hospital());
    NoSink sink;
    // The window is built inside the timed step, so each run includes its construction and show.
    // processEvents lets queued work finish before the check.
    bench::runAgainstBare(state, [&] {
        soa::frmForHMODetailed window;
        window.setReportSink(sink);
        window.setAdmissionNumber(QStringLiteral("100001"));
        window.setHospNumber(QStringLiteral("H1"));
        window.show();
        QApplication::processEvents();
        // The grid must hold one row more than the charge items. Otherwise the run is reported as
        // an error.
        if (window.grdForHMO->rows() != kChargeItems + 1)
            state.SkipWithError("wrong row count");
    });
}
// Each run is slow enough that the run count is fixed at three.
BENCHMARK(HmoDetailedList)->Unit(benchmark::kMillisecond)->Iterations(3);

void AccountViewingToPdf(benchmark::State& state) {
    db::Connection& session = bench::logIn(hospital());
    // The PDF goes into the hospital's temporary folder and is overwritten on each run.
    const QString pdf = QDir(hospital().path()).filePath(QStringLiteral("viewing.pdf"));
    bench::runAgainstBare(state, [&] {
        // A fresh service is made in each run and pointed at the session and the shipped
        // templates.
        report::ReportService service;
        service.settings().connection = &session;
        service.settings().shippedFolder = bench::reportsDir();
        service.LoadReport(QStringLiteral("AccountViewing.rpt"),
                           {QStringLiteral("100001"), QStringLiteral("U")});
        auto rendered = service.current()->rendered(session);
        // The first section must render one data row for each charge item before the PDF is
        // written.
        if (rendered->sections[0].dataRowCount() != kChargeItems)
            state.SkipWithError("wrong row count");
        report::writePdf(*rendered, pdf);
    });
}
BENCHMARK(AccountViewingToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The Widgets application is needed for the HMO window.
int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
