// The payers' statements of an admission with 5,000 charge lines: with three payers (two guarantor
// companies and the patient) the split PHIC summary and the departmental HMO statement of the
// second in-patient window; with eleven, that window's statement in columns for several guarantor
// companies. Each fills its work data and renders to PDF.
#include "app/program_state.h"
#include "app/session.h"
#include "bench_kit.h"
#include "db/connection.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"
#include "soa/statements.h"

#include <QDateTime>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

const int kChargeLines = 5000 * bench::scale();

bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        const char* const departments[] = {"LB", "XR", "US", "CT", "PH", "RB", "OR2", "HS"};
        for (const char* d : departments)
            c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                      "LGRP) VALUES (?, ?, 'D', 'X')",
                      {QString::fromLatin1(d), QStringLiteral("DEPARTMENT ") + d});
        for (int i = 0; i < kChargeLines; ++i)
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
        c.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
                  "('C1', 'ACME HEALTH'), ('C2', 'BETA TRADING')");
        c.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
                  "Account1, Account1Amount, Account2, Account2Amount) "
                  "VALUES ('100001', 'H1', 'C1', 100000, 'C2', 50000)");
    });
    return h;
}

// Renders the statement to PDF where the program would show it.
class PdfSink : public soa::ReportSink {
public:
    PdfSink(db::Connection& session, QString pdf) : m_session(session), m_pdf(std::move(pdf)) {}
    void LoadReport(const QString& file, const QVariantList& values) override {
        report::service().LoadReport(file, values);
    }
    void LoadSubreport(const QString& name, const QVariantList& values) override {
        report::service().LoadSubreport(name, values);
    }
    void ShowReport(bool, const QString&, bool, bool) override {
        auto rendered = report::service().current()->rendered(m_session);
        rows = rendered->sections[0].dataRowCount();
        report::writePdf(*rendered, m_pdf);
    }
    int rows = 0;

private:
    db::Connection& m_session;
    QString m_pdf;
};

// Times `print` over `inputs`, each run rendering the statement to `pdf` in the data folder.
void statementToPdf(benchmark::State& state, const QString& pdf, const soa::StatementInputs& inputs,
                    void (*print)(soa::Statements&)) {
    db::Connection& session = bench::logIn(hospital());
    report::service().settings().connection = &session;
    report::service().settings().shippedFolder = bench::reportsDir();
    PdfSink sink(session, QDir(hospital().path()).filePath(pdf));
    soa::StatementState statementState;
    soa::Statements statements([inputs] { return inputs; }, statementState, sink);
    bench::runAgainstBare(state, [&] {
        print(statements);
        if (sink.rows == 0)
            state.SkipWithError("no lines");
    });
}

soa::StatementInputs admission() {
    soa::StatementInputs in;
    in.idNum = in.idNumText = QStringLiteral("100001");
    in.hospNum = QStringLiteral("H1");
    return in;
}

void PHICSummarySplitToPdf(benchmark::State& state) {
    soa::StatementInputs in = admission();
    in.slotCompany = {QStringLiteral("ACME HEALTH"),
                      QStringLiteral("BETA TRADING"),
                      QString(),
                      QStringLiteral("PERSONAL"),
                      QString(),
                      QString()};
    statementToPdf(state, QStringLiteral("split.pdf"), in,
                   [](soa::Statements& s) { s.PrintPHICSummarySplit(); });
}
BENCHMARK(PHICSummarySplitToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The second window's inputs: the patient in its primary slot 13, the companies in 0 and 1,
// the statement for the company the partition dialog chose.
void HMODepartmentalToPdf(benchmark::State& state) {
    soa::StatementInputs in = admission();
    in.primarySlot = 13;
    in.rememberedOrder = {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    in.slotCompany[13] = QStringLiteral("PERSONAL");
    in.slotCompany[0] = QStringLiteral("ACME HEALTH");
    in.slotCompany[1] = QStringLiteral("BETA TRADING");
    in.slotAmount[0] = QStringLiteral("100,000.00");
    in.slotAmount[1] = QStringLiteral("50,000.00");
    in.accountList = QStringLiteral("ACME HEALTH");
    app::gSOAAccountNum = QStringLiteral("C1");
    statementToPdf(state, QStringLiteral("departmental.pdf"), in,
                   [](soa::Statements& s) { s.PrintHMODepartmental(); });
}
BENCHMARK(HMODepartmentalToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The patient in slot 13 and a company in each of slots 0 to 9: the 51-value statement.
void ColumnsForElevenAccountsToPdf(benchmark::State& state) {
    soa::StatementInputs in = admission();
    in.primarySlot = 13;
    in.rememberedOrder = {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    in.slotCompany[13] = QStringLiteral("PERSONAL");
    in.slotCompanyNames = {in.slotCompany[13]};
    for (int k = 0; k <= 9; ++k) {
        in.slotCompany[k] = QStringLiteral("COMPANY %1").arg(k);
        in.slotAccount[k] = QStringLiteral("K%1").arg(k);
        in.slotAmount[k] = QStringLiteral("1,000.00");
        in.slotCompanyNames << in.slotCompany[k];
    }
    in.accountList = QStringLiteral("PERSONAL");
    statementToPdf(state, QStringLiteral("columns.pdf"), in,
                   [](soa::Statements& s) { s.PrintSOATabularMultiple(); });
}
BENCHMARK(ColumnsForElevenAccountsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
