// Two main-menu reports rendered to PDF: the daily income report over a day of 5,000 posted
// lines, and the monthly departmental income over a month of 200,000, in a year of lines that
// grows with the scale (100,000 times the scale on the other months of 2023) beside refund
// vouchers (3,000 times the scale), whose check every income line passes.
#include "bench_kit.h"
#include "db/connection.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

const int kMonthLines = 200000;
const int kDayLines = kMonthLines / 40;
const int kYearLines = 100000 * bench::scale();
const int kVouchers = 3000 * bench::scale();
const char* const kDepartments[] = {"LB", "XR", "US", "CT", "PH", "RB", "OP", "HS"};

// The month's lines over March 2023 and 100 admissions, one in 40 on 03/15; the year's on the
// other months; the vouchers on bills of their own, and one on each of the 100 that posted no
// line of the days read.
bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        QStringList departments;
        for (const char* d : kDepartments)
            departments << QString::fromLatin1(d);
        bench::addDepartmentsAndAdmissions(c, departments, QStringLiteral("2023-02-27 08:00:00"));
        bench::RowWriter lines(c,
                               "INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, "
                               "ItemID, RefNum, TransDate, Quantity, Amount, DrCr, UserID)",
                               10);
        for (int i = 0; i < kMonthLines + kYearLines; ++i) {
            // Every 40th line of the month on the 15th, the others spread over its other days;
            // the year's over the 28 first days of its other months.
            const bool inMonth = i < kMonthLines;
            const int day = !inMonth      ? 1 + i % 28
                            : i % 40 == 0 ? 15
                                          : 1 + (i % 29 < 14 ? i % 29 : i % 29 + 1);
            const int month = inMonth ? 3 : (i % 11 < 2 ? 1 + i % 11 : 2 + i % 11);
            const QString when = QStringLiteral("2023-%1-%2 %3:%4:00")
                                     .arg(month, 2, 10, QLatin1Char('0'))
                                     .arg(day, 2, 10, QLatin1Char('0'))
                                     .arg(7 + i % 12, 2, 10, QLatin1Char('0'))
                                     .arg(i % 60, 2, 10, QLatin1Char('0'));
            lines.add({QString::number(200000 + i % 100), QStringLiteral("H%1").arg(1000 + i % 100),
                       QString::fromLatin1(kDepartments[i % 8]), QStringLiteral("ITEM"),
                       QStringLiteral("CS%1").arg(i), when, 1, 100 + i % 50, QStringLiteral("D"),
                       QStringLiteral("1001")});
        }
        lines.finish();
        bench::RowWriter vouchers(c,
                                  "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, IDNum, "
                                  "HospNum, RefundAmount, TransDate)",
                                  5);
        for (int v = 0; v < kVouchers + 100; ++v) {
            const bool ours = v >= kVouchers;
            vouchers.add({QStringLiteral("RV%1").arg(v, 8, 10, QLatin1Char('0')),
                          QString::number(ours ? 200000 + v - kVouchers : 300000 + v),
                          QStringLiteral("H%1").arg(ours ? 1000 + v - kVouchers : 5000 + v), 500,
                          QStringLiteral("2023-03-01 10:00:00")});
        }
        vouchers.finish();
    });
    return h;
}

// Opens the report and reads its rows, as the service does before any viewer or printout.
std::shared_ptr<const report::RenderedReport> open(benchmark::State& state, const QString& file,
                                                   const QVariantList& values, int rows) {
    return bench::openReport(state, bench::logIn(hospital()), QStringLiteral("\\") + file, values,
                             rows);
}

void DailyAuditTrailToPdf(benchmark::State& state) {
    const QString pdf = QDir(hospital().path()).filePath(QStringLiteral("audit.pdf"));
    bench::runAgainstBare(state, [&] {
        report::writePdf(*open(state, QStringLiteral("DailyAuditTrail.rpt"),
                               {"03/15/2023", "12 Mabini Street", "I"}, kDayLines),
                         pdf);
    });
}
BENCHMARK(DailyAuditTrailToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void MonthlyIncomeSummaryToPdf(benchmark::State& state) {
    const QString pdf = QDir(hospital().path()).filePath(QStringLiteral("monthly.pdf"));
    bench::runAgainstBare(state, [&] {
        report::writePdf(*open(state, QStringLiteral("MonthlyIncomeSummary.rpt"),
                               {"03/01/2023", "03/31/2023", "I", "12 Mabini Street"}, 8),
                         pdf);
    });
}
BENCHMARK(MonthlyIncomeSummaryToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void DailyAuditTrailRows(benchmark::State& state) {
    bench::runAgainstBare(state, [&] {
        benchmark::DoNotOptimize(open(state, QStringLiteral("DailyAuditTrail.rpt"),
                                      {"03/15/2023", "12 Mabini Street", "I"}, kDayLines));
    });
}
BENCHMARK(DailyAuditTrailRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
