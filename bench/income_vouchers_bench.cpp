// The daily income report's rows over a day of 5,000 posted lines, beside a history of refund
// vouchers of 3,000 times the scale times VELMAR_VOUCHER_HISTORY (built once with 1 and once with
// 100): every income line passes the voucher check, which should not grow with the vouchers.
#include "bench_kit.h"
#include "db/connection.h"
#include "report/report.h"
#include "report/report_service.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kDayLines = 5000;
const int kVouchers = 3000 * VELMAR_VOUCHER_HISTORY * bench::scale();
const char* const kDepartments[] = {"LB", "XR", "US", "CT", "PH", "RB", "OP", "HS"};

// The day's lines over 100 admissions; the vouchers on bills of their own but one on each of
// the 100, under a number no line of the day carries.
bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        QStringList departments;
        for (const char* d : kDepartments)
            departments << QString::fromLatin1(d);
        bench::addDepartmentsAndAdmissions(c, departments, QStringLiteral("2023-03-13 08:00:00"));
        bench::RowWriter lines(c,
                               "INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, "
                               "ItemID, RefNum, TransDate, Quantity, Amount, DrCr, UserID)",
                               10);
        for (int i = 0; i < kDayLines; ++i)
            lines.add({QString::number(200000 + i % 100), QStringLiteral("H%1").arg(1000 + i % 100),
                       QString::fromLatin1(kDepartments[i % 8]), QStringLiteral("ITEM"),
                       QStringLiteral("CS%1").arg(i),
                       QStringLiteral("2023-03-15 %1:%2:00")
                           .arg(7 + i % 12, 2, 10, QLatin1Char('0'))
                           .arg(i % 60, 2, 10, QLatin1Char('0')),
                       1, 100 + i % 50, QStringLiteral("D"), QStringLiteral("1001")});
        lines.finish();
        bench::RowWriter written(c,
                                 "INSERT INTO Billing..tbBillRefundVoucher (VoucherNum, IDNum, "
                                 "HospNum, RefundAmount, TransDate)",
                                 5);
        for (int v = 0; v < kVouchers + 100; ++v) {
            const bool ours = v >= kVouchers;
            written.add({QStringLiteral("RV%1").arg(v, 8, 10, QLatin1Char('0')),
                         QString::number(ours ? 200000 + v - kVouchers : 300000 + v),
                         QStringLiteral("H%1").arg(ours ? 1000 + v - kVouchers : 5000 + v), 500,
                         QStringLiteral("2023-03-01 10:00:00")});
        }
        written.finish();
    });
    return h;
}

void DailyIncomeRowsAmongVouchers(benchmark::State& state) {
    db::Connection& session = bench::logIn(hospital());
    state.counters["vouchers"] = kVouchers;
    bench::runAgainstBare(state, [&] {
        benchmark::DoNotOptimize(
            bench::openReport(state, session, QStringLiteral("\\DailyAuditTrail.rpt"),
                              {"03/15/2023", "12 Mabini Street", "I"}, kDayLines));
    });
}
BENCHMARK(DailyIncomeRowsAmongVouchers)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
