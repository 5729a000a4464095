// Rendering the year's user logs (5,000 rows times the scale) to PDF.
#include "bench_kit.h"
#include "db/connection.h"
#include "report/paged_document.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QDir>
#include <QPrinter>
#include <benchmark/benchmark.h>

namespace {

const int rowCount = 5000 * bench::scale();

// The session log holds the logins of 50 clerks, 100 minutes apart from the first of January.
bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        for (int u = 0; u < 50; ++u)
            c.execute("INSERT INTO Billing..tbBilling_Users (EmployeeID, EmployeeName) "
                      "VALUES (?, ?)",
                      {QStringLiteral("E%1").arg(u, 3, 10, QLatin1Char('0')),
                       QStringLiteral("CLERK NUMBER %1").arg(u)});
        const QDateTime start(QDate(2023, 1, 1), QTime(7, 0));
        for (int i = 0; i < rowCount; ++i) {
            const QDateTime in = start.addSecs(qint64(i) * 6000);
            c.execute(
                "INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, LoginDate, "
                "LogOutDate, Remarks) VALUES (?, ?, ?, ?)",
                {QStringLiteral("E%1").arg(i % 50, 3, 10, QLatin1Char('0')),
                 in.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 in.addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 QStringLiteral("Open User Logs; Open Patient Info %1; Print SOA;").arg(900 + i)});
        }
    });
    return h;
}

// The last login's day, so that every row falls in the range.
QString lastDay() {
    const QDateTime last =
        QDateTime(QDate(2023, 1, 1), QTime(7, 0)).addSecs(qint64(rowCount) * 6000);
    return last.date().toString(QStringLiteral("MM/dd/yyyy"));
}

// Opens the user logs of the whole range and reads its rows, as the service does before any
// viewer, printout or export.
std::shared_ptr<const report::RenderedReport> openUserLogs(benchmark::State& state) {
    return bench::openReport(state, bench::logIn(hospital()), QStringLiteral("\\listuserlogs.rpt"),
                             {"3", "", "01/01/2023", lastDay() + " 23:59:59.99",
                              "SAN ISIDRO GENERAL HOSPITAL", "12 Mabini Street, San Isidro"},
                             rowCount);
}

QString pdfPath() {
    return QDir(hospital().path()).filePath(QStringLiteral("userlogs.pdf"));
}

// From the clerk's click to the PDF file written: rows read, laid out, painted.
void UserLogsToPdf(benchmark::State& state) {
    bench::runAgainstBare(state, [&] { report::writePdf(*openUserLogs(state), pdfPath()); });
    state.counters["rows"] = rowCount;
}
BENCHMARK(UserLogsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// Its parts: the rows read and formatted, the pages laid out, the PDF painted.
void UserLogsRows(benchmark::State& state) {
    bench::runAgainstBare(state, [&] { benchmark::DoNotOptimize(openUserLogs(state)); });
}
BENCHMARK(UserLogsRows)->Unit(benchmark::kMillisecond);

void UserLogsLayout(benchmark::State& state) {
    const auto rendered = openUserLogs(state);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath());
    report::applyPageSetup(printer, rendered->page);
    bench::runAgainstBare(state, [&] {
        report::PagedDocument document(*rendered, printer);
        benchmark::DoNotOptimize(document.pageCount());
    });
}
BENCHMARK(UserLogsLayout)->Unit(benchmark::kMillisecond);

void UserLogsLayoutAndPaint(benchmark::State& state) {
    const auto rendered = openUserLogs(state);
    bench::runAgainstBare(state, [&] { report::writePdf(*rendered, pdfPath()); });
}
BENCHMARK(UserLogsLayoutAndPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
