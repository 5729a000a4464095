// The over-credit-limit list over 2,000 open admissions with 50 posted lines each, and the
// room-upgrade window filling and re-pricing one admission's 2,000 lines. Beside each, the bare
// SQLite query that reads the same lines.
#include "accounts/frmCashBasisPatients.h"
#include "accounts/frmSplitCharges.h"
#include "bench_kit.h"
#include "db/connection.h"
#include "ui/bound_grid.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int admissionCount = 2000;
constexpr int linesPerAdmission = 50;
constexpr int upgradeLines = 2000;

const bench::Hospital& hospital() {
    static const bench::Hospital h([](db::Connection& c) {
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                  "VALUES ('LB', 'LABORATORY', 'D', 'L')");
        c.execute("INSERT INTO Build_File..tbcoExamination (SectionID, ExamID, Description, RateA, "
                  "RateB, RateC, RateD, RateE, RateF, RateG, RateH) VALUES ('LB', 'CBC', "
                  "'COMPLETE BLOOD COUNT', 450, 450, 400, 380, 380, 350, 350, 320)");
        for (int i = 0; i < admissionCount; ++i) {
            const QString hospNum = QStringLiteral("H%1").arg(i + 10, 6, 10, QLatin1Char('0'));
            const QString idNum = QString::number(300000 + i);
            c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
                      "VALUES (?, ?, ?)",
                      {hospNum, QStringLiteral("PATIENT%1").arg(i % 700),
                       QStringLiteral("NAME%1").arg(i)});
            c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                      "AdmDate, Creditline) VALUES (?, ?, ?, '201', '2024-05-01 08:00:00', ?)",
                      {idNum, hospNum, hospNum, i % 2 == 0 ? 1000 : 100000});
            for (int l = 0; l < linesPerAdmission; ++l)
                c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, "
                          "ItemID, RefNum, TransDate, Quantity, Amount, DrCr) "
                          "VALUES (?, ?, 'LB', 'CBC', ?, '2024-05-02 09:00:00', 1, 450, 'D')",
                          {idNum, hospNum, QStringLiteral("CS%1-%2").arg(i).arg(l)});
        }
        c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                  "AdmDate) VALUES ('400000', 'H1', 'H1', '201', '2024-05-01 08:00:00')");
        for (int l = 0; l < upgradeLines; ++l)
            c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, HospNum, RevenueID, ItemID, "
                      "RefNum, TransDate, Quantity, Amount, DrCr) VALUES ('400000', 'H1', 'LB', "
                      "'CBC', ?, '2024-05-02 09:00:00', 1, ?, 'D')",
                      {QStringLiteral("UP%1").arg(l), l % 10 == 0 ? -450 : 450});
    });
    return h;
}

QSqlDatabase bare() {
    const QString name = QStringLiteral("bare");
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name)
                                                   : QSqlDatabase::addDatabase("QSQLITE", name);
    if (!db.isOpen()) {
        db.setDatabaseName(QDir(hospital().path()).filePath("Billing.db"));
        db.open();
        QSqlQuery attach(db);
        for (const char* other : {"Build_File", "Patient_Data"})
            attach.exec(QStringLiteral("ATTACH DATABASE '%1' AS %2")
                            .arg(QDir(hospital().path()).filePath(QLatin1String(other) + ".db"),
                                 QLatin1String(other)));
    }
    return db;
}

void exhaust(QSqlQuery& query, int columns) {
    while (query.next())
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(query.value(column));
}

const char* const overCreditBare =
    "SELECT P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.Creditline, T.Total FROM "
    "Patient_Data.tbPatient P LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
    "JOIN (SELECT IDNum, SUM(Amount) AS Total FROM tbBillDailyBill GROUP BY IDNum) T "
    "ON T.IDNum = P.IDNum WHERE T.Total > COALESCE(P.Creditline, 0) ORDER BY M.LastName";

void OverCreditList(benchmark::State& state) {
    bench::logIn(hospital());
    QSqlQuery warm(bare());
    warm.exec(overCreditBare);
    exhaust(warm, 6);
    const double bareMs = bench::medianMs([] {
        QSqlQuery query(bare());
        query.exec(overCreditBare);
        exhaust(query, 6);
    });
    accounts::frmCashBasisPatients window;
    window.show();
    bench::runAgainstBare(state, bareMs, [&] { window.Form_Load(); });
    state.counters["rows"] = window.lvwPatients->topLevelItemCount();
}
BENCHMARK(OverCreditList)->Unit(benchmark::kMillisecond);

const char* const upgradeBare =
    "SELECT B.RefNum, B.ItemID, B.Quantity, B.Amount, E.RateA, E.RateB, E.RateC, E.RateD, "
    "E.RateE, E.RateF, E.RateG, E.RateH FROM tbBillDailyBill B LEFT JOIN "
    "Build_File.tbcoExamination E "
    "ON E.SectionID = B.RevenueID AND E.ExamID = B.ItemID WHERE B.IDNum = '400000' "
    "ORDER BY B.TransDate, B.LineID";

void RoomUpgradeFillAndReprice(benchmark::State& state) {
    bench::logIn(hospital());
    const double bareMs = bench::medianMs([] {
        QSqlQuery query(bare());
        query.exec(upgradeBare);
        exhaust(query, 12);
    });
    accounts::frmSplitCharges window;
    window.setIDNum(QStringLiteral("400000"));
    window.show();
    bench::runAgainstBare(state, bareMs, [&] {
        window.Form_Load();
        window.cboRate_Click(QStringLiteral("Rate C"));
    });
    state.counters["rows"] = window.mshPatientCharges->rows() - 1;
}
BENCHMARK(RoomUpgradeFillAndReprice)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
