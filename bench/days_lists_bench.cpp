// A day's lists over a history of visits and admissions of 2,500 and 1,000 times the scale times
// VELMAR_DAY_HISTORY (built once with 1 and once with 16): today's 30 visits, the 30 admissions
// of a day and the package items they left unused, which should not grow with the history.
#include "base/dates.h"
#include "bench_kit.h"
#include "db/connection.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

// These are the visits of today and the admissions of kPeriodDay that each report must return.
constexpr int kOfTheDay = 30;
// For example, VELMAR_DAY_HISTORY 16 at scale 1 gives 40,000 older visits and 16,000 older
// admissions.
const int kVisitHistory = 2500 * VELMAR_DAY_HISTORY * bench::scale();
const int kAdmissionHistory = 1000 * VELMAR_DAY_HISTORY * bench::scale();
// The history sits a year before this day. The package rows below depend on that gap.
const char* const kPeriodDay = "2026-11-15";

// Each bill with a charge and, every other one, a payment of it all; the history's bills
// registered a year before the day. The day's admissions have a package of three items, one of
// them posted.
bench::Hospital& hospital() {
    // The static means the data is built on the first call only and shared by the three
    // benchmarks.
    static bench::Hospital h([](db::Connection& c) {
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                  "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('XR', 'X-RAY', 'D', 'X'), "
                  "('PY', 'PAYMENT', 'C', 'S')");
        c.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
                  "('C0001', 'FIRST COMPANY')");
        // Package PK1 holds two CBCs, one X-ray and one FBS.
        c.execute("INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package) VALUES "
                  "('PK1', 'CHECK-UP')");
        c.execute("INSERT INTO Build_File..tbcoadmpackage_items (packageid, ItemOrder, "
                  "RevenueID, ItemID, Amount, Qty) VALUES ('PK1', 1, 'LB', 'CBC', 900, 2), "
                  "('PK1', 2, 'XR', 'CHEST', 700, 1), ('PK1', 3, 'LB', 'FBS', 300, 1)");
        // Today's visits are dated from the server's clock, not the local one.
        const QString today = base::sqlDate(c.serverNow().date());
        // There are 997 master patients, and bill i belongs to patient P(i % 997).
        bench::RowWriter master(
            c, "INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName)", 4);
        for (int i = 0; i < 997; ++i)
            master.add({QStringLiteral("P%1").arg(i), QStringLiteral("LAST%1").arg(i),
                        QStringLiteral("PATIENT"), QStringLiteral("M")});
        master.finish();
        // Writes count bills, each with four values. Each bill also gets a 450 CBC charge and,
        // every other time, a payment of the full amount, through RowWriter batches.
        const auto fill = [&c](const char* bills, const char* ledger, int count,
                               const std::function<QString(int)>& idNum,
                               const std::function<QString(int)>& admitted) {
            bench::RowWriter registered(c, QLatin1String(bills), 4);
            bench::RowWriter lines(c,
                                   QStringLiteral("INSERT INTO Billing..%1 (IDNum, HospNum, "
                                                  "RevenueID, ItemID, RefNum, TransDate, "
                                                  "Quantity, Amount, DrCr, UserID)")
                                       .arg(QLatin1String(ledger)),
                                   10);
            for (int i = 0; i < count; ++i) {
                const QString hospNum = QStringLiteral("P%1").arg(i % 997);
                const QString when = admitted(i);
                // Every third bill is charged to company C0001. The rest go to the patient's own
                // account.
                registered.add(
                    {idNum(i), hospNum, i % 3 == 0 ? QStringLiteral("C0001") : hospNum, when});
                // The lines are posted at 10:00 on the day of registration, after the 08:00
                // admission.
                const QString posted = when.left(10) + QStringLiteral(" 10:00:00");
                lines.add({idNum(i), hospNum, QStringLiteral("LB"), QStringLiteral("CBC"),
                           QStringLiteral("CS%1").arg(i), posted, 1, 450, QStringLiteral("D"),
                           QStringLiteral("1001")});
                // The credit of -450 cancels the charge on even bills.
                if (i % 2 == 0)
                    lines.add({idNum(i), hospNum, QStringLiteral("PY"), QStringLiteral("OR"),
                               QStringLiteral("OR%1").arg(i), posted, 1, -450, QStringLiteral("C"),
                               QStringLiteral("1001")});
            }
            // Both writers must be finished, or the last partial batch of each is never inserted.
            registered.finish();
            lines.finish();
        };
        const QString aYearBefore = QStringLiteral("2025-11-15 08:00:00");
        // Visit IDs are seven-digit numbers with a B suffix, so i = 42 gives "0000042B". The last
        // 30 visits fall on today.
        fill(
            "INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate)",
            "tbBillOPDailyOut", kVisitHistory + kOfTheDay,
            [](int i) { return QStringLiteral("%1B").arg(i, 7, 10, QLatin1Char('0')); },
            [&](int i) {
                return i < kVisitHistory ? aYearBefore : today + QStringLiteral(" 08:00:00");
            });
        // Admission IDs run from 300000, and the last 30 admissions fall on kPeriodDay.
        fill(
            "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate)",
            "tbBillDailyBill", kAdmissionHistory + kOfTheDay,
            [](int i) { return QString::number(300000 + i); },
            [&](int i) {
                return i < kAdmissionHistory
                           ? aYearBefore
                           : QLatin1String(kPeriodDay) + QStringLiteral(" 08:00:00");
            });
        // Only the day's 30 admissions pass the date test. "2025-11-15 08:00:00" sorts before
        // "2026-11-15", so the history gets no package.
        c.execute("INSERT INTO Patient_Data..tbPatient2 (IDNum, PackageID) SELECT IDNum, 'PK1' "
                  "FROM Patient_Data..tbPatient WHERE AdmDate >= ?",
                  {QLatin1String(kPeriodDay)});
    });
    return h;
}

// The "history" counter lets runs built with different history sizes be compared.
void TodaysVisitsRows(benchmark::State& state) {
    db::Connection& session = bench::logIn(hospital());
    state.counters["history"] = kVisitHistory;
    bench::runAgainstBare(state, [&] {
        benchmark::DoNotOptimize(bench::openReport(state, session,
                                                   QStringLiteral("\\ListOfDailyCensus.RPT"),
                                                   {"12 Mabini Street"}, kOfTheDay));
    });
}
BENCHMARK(TodaysVisitsRows)->Unit(benchmark::kMillisecond);

// This gives "11/15/2026", which is used as both the start and the end of the period.
const QString kPeriod = QDate::fromString(QLatin1String(kPeriodDay), Qt::ISODate)
                            .toString(QStringLiteral("MM/dd/yyyy"));

void AdmissionsOfADayRows(benchmark::State& state) {
    db::Connection& session = bench::logIn(hospital());
    state.counters["history"] = kAdmissionHistory;
    bench::runAgainstBare(state, [&] {
        // openReport skips the benchmark unless exactly 30 rows come back.
        benchmark::DoNotOptimize(bench::openReport(
            state, session, QStringLiteral("\\DepositAccountsSummary.rpt"),
            {kPeriod, kPeriod, "SAN ROQUE", "12 Mabini Street", "CLERK"}, kOfTheDay));
    });
}
BENCHMARK(AdmissionsOfADayRows)->Unit(benchmark::kMillisecond);

// Each admission of the day left its second CBC, its X-ray and its FBS unused.
void UnusedPackageItemsOfADayRows(benchmark::State& state) {
    db::Connection& session = bench::logIn(hospital());
    // This report reads across both histories, so the counter is their sum.
    state.counters["history"] = kAdmissionHistory + kVisitHistory;
    bench::runAgainstBare(state, [&] {
        benchmark::DoNotOptimize(
            bench::openReport(state, session, QStringLiteral("\\ListOfUnusedPackageItems.rpt"),
                              {kPeriod, kPeriod, "SAN ROQUE", "12 Mabini Street"}, 3 * kOfTheDay));
    });
}
BENCHMARK(UnusedPackageItemsOfADayRows)->Unit(benchmark::kMillisecond);

} // namespace

// The Widgets application is what bench::run is given here.
int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
