// Opening an admission with 5,000 charge lines in the in-patient workspace, offscreen, beside
// the bare query that sums the same lines.
#include "app/program_state.h"
#include "base/password_hash.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "db/connection.h"
#include "inpatient/frmInPatientV1.h"
#include "server/server.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kChargeLines = 5000;

struct Hospital {
    QTemporaryDir folder;

    Hospital() {
        auto c = server::open(folder.path());
        auto tx = c->transaction();
        c->execute("INSERT INTO Billing..tbBilling_Users (EmployeeID, EmployeeName, "
                   "DepartmentCode, UserRights, PasswordHash) VALUES ('1001', 'BENCH', '2', "
                   "'ACET', ?)",
                   {base::hashPassword(QStringLiteral("bench"))});
        c->execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, Remarks) "
                   "VALUES (1, '1001', '')");
        c->execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
                   "VALUES ('H1', 'BENCH', 'PATIENT')");
        c->execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
                   "AdmDate) VALUES ('100001', 'H1', 'H1', '101', '2026-12-01 08:00:00')");
        const char* const departments[] = {"LB", "XR", "US", "CT", "PH", "RB", "OR2", "HS"};
        for (const char* d : departments)
            c->execute(
                "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
                "LGRP) VALUES (?, ?, 'D', 'X')",
                {QString::fromLatin1(d), QStringLiteral("DEPARTMENT ") + QString::fromLatin1(d)});
        for (int i = 0; i < kChargeLines; ++i)
            c->execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, "
                       "TransDate, Amount, DrCr) VALUES ('100001', ?, 'ITEM', ?, "
                       "'2026-12-02 09:00:00', ?, 'D')",
                       {QString::fromLatin1(departments[i % 8]), QStringLiteral("CS%1").arg(i),
                        100 + i % 50});
        tx.commit();
    }
};

Hospital& hospital() {
    static Hospital h;
    return h;
}

void logIn() {
    if (app::gCurrentUser)
        return;
    app::gCurrentUser = std::make_unique<components::clsCurrentUser>(
        [] { return server::open(hospital().folder.path()); });
    app::gCurrentUser->LogIn(QStringLiteral("1001"), QStringLiteral("bench"));
    app::gEmployeeCode = QStringLiteral("1001");
    db::Connection& session = app::gCurrentUser->SQLConnection();
    app::gPatientSearch = std::make_unique<components::clsPatientSearch>();
    app::gPatientSearch->InitConnection(session, QString());
    app::gAdmission = &app::gPatientSearch->Admission();
    app::gBilling = std::make_unique<components::clsBilling>();
    app::gBilling->InitConnection(session);
}

void OpenAdmissionWorkspace(benchmark::State& state) {
    logIn();
    for (auto _ : state) {
        auto* window = new inpatient::frmInPatientV1;
        window->setAdmissionNumber(QStringLiteral("100001"));
        window->setHospNum(QStringLiteral("H1"));
        window->show();
        QApplication::processEvents();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(OpenAdmissionWorkspace)->Unit(benchmark::kMillisecond);

void BareChargeQuery(benchmark::State& state) {
    logIn();
    db::Connection& session = app::gCurrentUser->SQLConnection();
    for (auto _ : state) {
        db::Recordset rows = session.query("SELECT RevenueID, SUM(Amount) FROM "
                                           "Billing..tbBillDailyBill WHERE IDNum = '100001' "
                                           "GROUP BY RevenueID");
        benchmark::DoNotOptimize(rows.recordCount());
    }
}
BENCHMARK(BareChargeQuery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app::releaseComponents();
    return 0;
}
