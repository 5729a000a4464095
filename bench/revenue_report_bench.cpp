// The detailed daily revenue report of a day with 5,000 posted lines rendered to PDF. The day is
// early in a year of lines (100,000 times the scale), so that a report that reads from its day to
// the end of the ledger shows it.
#include "bench_kit.h"
#include "db/connection.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QDate>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

const int kDayLines = 5000;
const int kYearLines = 100000 * bench::scale();
const QDate kDay(2023, 1, 5);

// The day's lines over 100 admissions and eight departments, and the year's on every other day
// of 2023.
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
                      "VALUES (?, ?, ?, '2023-01-01 08:00:00')",
                      {QString::number(200000 + a), hospNum, hospNum});
        }
        bench::RowWriter lines(c,
                               "INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, "
                               "ItemID, RefNum, TransDate, Quantity, Amount, DrCr)",
                               9);
        for (int i = 0; i < kDayLines + kYearLines; ++i) {
            // 364 other days: from 1 January, skipping the report's day.
            QDate day = kDay;
            if (i >= kDayLines) {
                day = QDate(2023, 1, 1).addDays((i - kDayLines) % 364);
                if (day >= kDay)
                    day = day.addDays(1);
            }
            const QString when = QStringLiteral("%1 %2:%3:00")
                                     .arg(day.toString(Qt::ISODate))
                                     .arg(7 + i % 12, 2, 10, QLatin1Char('0'))
                                     .arg(i % 60, 2, 10, QLatin1Char('0'));
            lines.add({QString::number(200000 + i % 100), QStringLiteral("H%1").arg(1000 + i % 100),
                       QString::fromLatin1(departments[i % 8]), QStringLiteral("ITEM"),
                       QStringLiteral("CS%1").arg(i), when, 1, 100 + i % 50, QStringLiteral("D")});
        }
        lines.finish();
    });
    return h;
}

const QVariantList kValues{kDay.toString(QStringLiteral("MM/dd/yyyy")), "ALL", "A",
                           kDay.toString(QStringLiteral("MM/dd/yyyy")), "N"};

// Opens the report and reads its rows, as the service does before any viewer or printout.
std::shared_ptr<const report::RenderedReport> openRevenue(benchmark::State& state) {
    return bench::openReport(state, bench::logIn(hospital()),
                             QStringLiteral("\\DailyRevenueChargesGross.rpt"), kValues, kDayLines);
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
