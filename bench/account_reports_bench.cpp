// The list of admissions over 5,000 admissions (times the scale) and the patients' account status
// over 2,000 in-patients with 50 posted lines each, rendered to PDF.
#include "bench_kit.h"
#include "db/connection.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QDateTime>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

const int kAdmissions = 5000 * bench::scale();
constexpr int kInPatients = 2000;
constexpr int kLinesEach = 50;

// This object is not const, because render below writes into its folder through path().
bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                  "VALUES ('LB', 'LABORATORY', 'D', 'L')");
        // These are the two company accounts given to every admission that is not its own account.
        c.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Class) VALUES "
                  "('C0001', 'FIRST COMPANY', 'H'), ('C0002', 'SECOND COMPANY', 'I')");
        const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
        QVariantList lines;
        for (int i = 0; i < kAdmissions; ++i) {
            const QString idNum = QString::number(200000 + i);
            const QString hospNum = QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0'));
            const bool inHospital = i < kInPatients;
            c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, "
                      "MiddleName) VALUES (?, ?, 'PATIENT', 'M')",
                      {hospNum, QStringLiteral("LAST%1").arg(i % 977)});
            // For i % 3 == 0 the account is the patient's own; otherwise it alternates, i = 1
            // giving C0002 and i = 2 giving C0001. Admissions start 3,000 / scale seconds apart,
            // so the whole run spans 15,000,000 seconds (about 174 days) at any scale and stays
            // within 2026. A discharged admission leaves one day after it arrives.
            c.execute(
                "INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                "AdmDate, DcrDate, Creditline) VALUES (?, ?, ?, '101', ?, ?, 10000)",
                {idNum, hospNum, i % 3 == 0 ? hospNum : QStringLiteral("C000%1").arg(1 + i % 2),
                 start.addSecs(qint64(i) * 3000 / bench::scale()).toString("yyyy-MM-dd HH:mm:ss"),
                 inHospital ? QVariant()
                            : QVariant(start.addSecs(qint64(i) * 3000 / bench::scale() + 86400)
                                           .toString("yyyy-MM-dd HH:mm:ss"))});
            // Only in-patients get posted lines.
            if (!inHospital)
                continue;
            // RefNum i * 50 + n is unique across all admissions; amounts run from 100 to 149. The
            // nine values follow the column order of the insert below.
            for (int n = 0; n < kLinesEach; ++n)
                lines << idNum << QStringLiteral("CS%1").arg(i * kLinesEach + n) << 100 + n
                      << QStringLiteral("LB") << QStringLiteral("CBC")
                      << QStringLiteral("2026-06-01 09:00:00") << 1 << QStringLiteral("D")
                      << QStringLiteral("1001");
        }
        bench::insertRows(c,
                          "INSERT INTO Billing..tbBillDailyBill (IDNum, RefNum, Amount, RevenueID, "
                          "ItemID, TransDate, Quantity, DrCr, UserID)",
                          9, lines);
    });
    return h;
}

// The kit checks the row count. The PDF goes to one file in the hospital's folder, overwritten on
// each iteration.
void render(db::Connection& session, const QString& file, const QVariantList& values,
            int expectedRows, benchmark::State& state) {
    const auto rendered = bench::openReport(state, session, file, values, expectedRows);
    report::writePdf(*rendered, QDir(hospital().path()).filePath(QStringLiteral("report.pdf")));
}

void ListOfAdmissionsToPdf(benchmark::State& state) {
    db::Connection& session = bench::logIn(hospital());
    bench::runAgainstBare(state, [&] {
        render(session, QStringLiteral("ListofAdmissions.rpt"),
               {QStringLiteral("01/01/2026"), QStringLiteral("12/12/2026"), QString(), QString(),
                QStringLiteral("ADDRESS")},
               kAdmissions + 1, state);
    });
}
// Three fixed iterations, because each renders thousands of rows to PDF.
BENCHMARK(ListOfAdmissionsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void AccountStatusToPdf(benchmark::State& state) {
    db::Connection& session = bench::logIn(hospital());
    // The kit's own admission is in the hospital too.
    const int inPatients =
        session.scalar("SELECT COUNT(*) FROM Patient_Data..tbPatient WHERE DcrDate IS NULL")
            .toInt();
    // The count is at least kInPatients + 1 once the filling ran; the report must show exactly
    // this many rows.
    if (inPatients < kInPatients)
        state.SkipWithError("too few in-patients");
    bench::runAgainstBare(state, [&] {
        render(session, QStringLiteral("PatientsAccountStatusReportByBalance.rpt"),
               {QStringLiteral("ADDRESS"), QStringLiteral("12/12/2026")}, inPatients, state);
    });
}
BENCHMARK(AccountStatusToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// A widgets application, since report rendering and PDF writing run under QApplication.
int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
