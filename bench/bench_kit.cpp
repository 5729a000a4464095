#include "bench_kit.h"

#include "app/program_state.h"
#include "base/password_hash.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "db/connection.h"
#include "server/server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace bench {

Hospital::Hospital(const std::function<void(db::Connection&)>& fill) {
    auto c = server::open(m_folder.path());
    auto tx = c->transaction();
    addUser(*c);
    c->execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
               "VALUES ('H1', 'BENCH', 'PATIENT')");
    c->execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
               "AdmDate) VALUES ('100001', 'H1', 'H1', '101', '2026-12-01 08:00:00')");
    if (fill)
        fill(*c);
    tx.commit();
}

void addUser(db::Connection& c) {
    c.execute("INSERT INTO Billing..tbBilling_Users (EmployeeID, EmployeeName, "
              "DepartmentCode, UserRights, PasswordHash) VALUES ('1001', 'BENCH', '2', "
              "'ACET', ?)",
              {base::hashPassword(QStringLiteral("bench"))});
}

int scale() {
    const int value = qEnvironmentVariableIntValue("VELMAR_BENCH_SCALE");
    return value > 0 ? value : 1;
}

db::Connection& logIn(const QString& folder) {
    if (!app::gCurrentUser) {
        app::gCurrentUser =
            std::make_unique<components::clsCurrentUser>([folder] { return server::open(folder); });
        app::gCurrentUser->LogIn(QStringLiteral("1001"), QStringLiteral("bench"));
        app::gEmployeeCode = QStringLiteral("1001");
    }
    return app::gCurrentUser->SQLConnection();
}

double medianMs(const std::function<void()>& work, int rounds) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void runAgainstBare(benchmark::State& state, double bareMs, const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        step();
    const double ownMs = double(timer.nsecsElapsed()) / 1e6 / double(state.iterations());
    state.counters["bare_ms"] = bareMs;
    state.counters["x_bare"] = bareMs > 0 ? ownMs / bareMs : 0;
}

db::Connection& openWorkspaceComponents(const Hospital& hospital) {
    db::Connection& session = logIn(hospital);
    if (app::gBilling)
        return session;
    app::gPatientSearch = std::make_unique<components::clsPatientSearch>();
    app::gPatientSearch->InitConnection(session, QString());
    app::gAdmission = &app::gPatientSearch->Admission();
    app::gBilling = std::make_unique<components::clsBilling>();
    app::gBilling->InitConnection(session);
    return session;
}

namespace {

int runBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app::releaseComponents();
    return 0;
}

} // namespace

int run(int argc, char** argv, Application application) {
    if (application == Application::Core) {
        QCoreApplication app(argc, argv);
        return runBenchmarks(argc, argv);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

} // namespace bench
