// The summarized statement of a visit with 5,000 posted lines (times VELMAR_BENCH_SCALE): its
// work data filled and the statement rendered to PDF.
#include "app/program_state.h"
#include "app/session.h"
#include "bench_kit.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"
#include "soa/statements.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

// Each line is one minute after 08:00 on 1 December 2026. At scale 1 the last line, i = 4999,
// falls at 2026-12-04 19:19:00.
const int kLines = 5000 * bench::scale();

bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        // Lines cycle through these six codes by i % 6, and this count is what the
        // single-line-per-department check expects.
        const char* const departments[] = {"LB", "XR", "US", "CT", "PH", "HS"};
        for (const char* d : departments)
            c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                      "LGRP) VALUES (?, ?, 'D', 'X')",
                      {QString::fromLatin1(d), QStringLiteral("DEPARTMENT ") + d});
        c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) "
                  "VALUES ('000900B', 'H1', 'H1', '2026-12-01 08:00:00')");
        // Items cycle over ITEM0 to ITEM96, and references are padded to seven digits, as in
        // CS0000042.
        for (int i = 0; i < kLines; ++i)
            c.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID, "
                      "RefNum, TransDate, Quantity, Amount, DrCr, UserID) VALUES ('000900B', 'H1', "
                      "?, ?, ?, ?, 1, ?, 'D', '1001')",
                      {QString::fromLatin1(departments[i % 6]),
                       QStringLiteral("ITEM%1").arg(i % 97),
                       QStringLiteral("CS%1").arg(i, 7, 10, QLatin1Char('0')),
                       QDateTime(QDate(2026, 12, 1), QTime(8, 0))
                           .addSecs(i * 60)
                           .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                       100 + i % 50});
    });
    return h;
}

// Renders what the statement opens and writes it to PDF.
class PdfSink : public soa::ReportSink {
public:
    // The sink keeps a reference to the connection, so the connection must outlive it. The service
    // is pointed at that same connection and at the bench reports folder.
    PdfSink(db::Connection& c, QString pdf) : m_connection(c), m_pdf(std::move(pdf)) {
        m_service.settings().connection = &c;
        m_service.settings().shippedFolder = bench::reportsDir();
    }
    void LoadReport(const QString& file, const QVariantList& values) override {
        m_service.LoadReport(file, values);
    }
    void LoadSubreport(const QString& name, const QVariantList& values) override {
        m_service.LoadSubreport(name, values);
    }
    // The arguments are ignored. The sink renders whatever report the service holds as current, so
    // LoadReport must have run first. It records the row count of the first section, then writes
    // the PDF.
    void ShowReport(bool, const QString&, bool, bool) override {
        const auto rendered = m_service.current()->rendered(m_connection);
        lines = rendered->sections[0].dataRowCount();
        report::writePdf(*rendered, m_pdf);
    }
    // Stays 0 until the first ShowReport. After that it holds the first section's data rows of the
    // last report shown.
    qsizetype lines = 0;

private:
    report::ReportService m_service;
    db::Connection& m_connection;
    QString m_pdf;
};

void VisitSummarizedStatementToPdf(benchmark::State& state) {
    db::Connection& session = bench::logIn(hospital());
    // The statements look up reports through this global, so it is set before they are built.
    app::gReportPath = bench::reportsDir();
    PdfSink sink(session, QDir(hospital().path()).filePath(QStringLiteral("summary.pdf")));
    soa::StatementState statementState;
    soa::StatementInputs inputs;
    inputs.idNum = inputs.idNumText = QStringLiteral("000900B");
    inputs.hospNum = QStringLiteral("H1");
    // The lambda captures the inputs by reference, so later changes to them would be seen. The
    // state and the sink are also held by reference and must outlive the statements.
    soa::Statements statements([&inputs] { return inputs; }, statementState, sink);
    statements.setVisit(true);
    bench::runAgainstBare(state, [&] {
        // Each round fills the work data again, renders the statement and overwrites the same PDF.
        statements.PrintSOADepartmental();
        // One line per department.
        if (sink.lines != 6)
            state.SkipWithError("wrong line count");
    });
}
BENCHMARK(VisitSummarizedStatementToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
