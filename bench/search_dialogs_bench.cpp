// The pick lists as a clerk meets them: the item help list of 20,000 items narrowing at each of
// six typed characters (under 50 ms each), and the revenue-code list of 5,000 codes reloaded as
// the clerk types (under 100 ms each). Master files do not grow with the hospital's history.
#include "bench_kit.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "lookup/frmHelpSearch.h"
#include "lookup/frmSearch.h"

#include <QLineEdit>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 20000;
constexpr int kCodes = 5000;

bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        for (int i = 0; i < kCodes; ++i)
            c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, DrCr, LGRP, "
                      "billingactive) VALUES (?, ?, 'D', 'X', 'Y')",
                      {QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0')),
                       QStringLiteral("REVENUE CENTRE %1").arg(i)});
    });
    return h;
}

// 20,000 items whose descriptions share long prefixes; the last one alone is "ZINC ...".
void registerItemList() {
    db::ProcedureRegistry::instance().add(
        QStringLiteral("BENCH..sp_Items"), [](db::Connection&, const QVariantList&) {
            db::Recordset rows({QStringLiteral("code"), QStringLiteral("Description")}, {});
            for (int i = 0; i < kItems - 1; ++i)
                rows.addRow(
                    {QStringLiteral("I%1").arg(i),
                     QStringLiteral(" item %1 tablet 500mg").arg(i, 5, 10, QLatin1Char('0'))});
            rows.addRow({QStringLiteral("Z1"), QStringLiteral("ZINC SULFATE 20MG")});
            return rows;
        });
}

void HelpSearchNarrowsPerCharacter(benchmark::State& state) {
    db::Connection& c = bench::logIn(hospital());
    registerItemList();
    lookup::frmHelpSearch list(c);
    list.SQL_Command = {QStringLiteral("BENCH..sp_Items"), {}};
    list.Form_Load();
    // Each character but the last runs through every row before the last one matches; one run
    // types them all.
    const QString typed = QStringLiteral("ZINC S");
    bench::runAgainstBare(state, [&] {
        for (int position = 1; position <= typed.size(); ++position)
            list.txtSearch->setText(typed.left(position));
    });
    if (list.gridRecord->currentRow() != kItems - 1)
        state.SkipWithError("the last row was not found");
}
BENCHMARK(HelpSearchNarrowsPerCharacter)->Unit(benchmark::kMillisecond);

void RevenueCodesReload(benchmark::State& state) {
    db::Connection& c = bench::logIn(hospital());
    lookup::frmSearch search;
    search.setConnection(&c);
    search.SearchCaption = QStringLiteral("Revenue Codes");
    search.Query = {QStringLiteral("BILLING..sp_PARS_SearchAllRevenues"),
                    {QStringLiteral("0"), QStringLiteral("##")}};
    bench::runAgainstBare(state, [&] {
        search.LoadSearchGrid(QString());
        if (search.dataRows() != kCodes)
            state.SkipWithError("wrong row count");
    });
}
BENCHMARK(RevenueCodesReload)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
