#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace benchmark {
class State;
}
namespace db {
class Connection;
}

// What the benchmark programs share: their data folder, the log-in and the main.
namespace bench {

// A data folder in a temporary directory, made once per run, with user 1001 (password "bench")
// and admission 100001 of patient H1; `fill` adds the benchmark's own rows in the same
// transaction.
class Hospital {
public:
    explicit Hospital(const std::function<void(db::Connection&)>& fill = {});
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

// Adds user 1001 (password "bench") to a folder a benchmark fills itself.
void addUser(db::Connection& c);

// Logs user 1001 in on the folder, on a session connection of its own, the first time only.
db::Connection& logIn(const QString& folder);
inline db::Connection& logIn(const Hospital& hospital) {
    return logIn(hospital.path());
}

// Logs user 1001 in on the hospital and creates, the first time only, the patient-search and
// billing components that a workspace reads; the session's connection.
db::Connection& openWorkspaceComponents(const Hospital& hospital);

// How many times the benchmark's basic data size to use: VELMAR_BENCH_SCALE (1, 4, 16...),
// so that growth can be seen; 1 when unset.
int scale();

// The median wall time of `rounds` runs of `work`, in milliseconds: how a benchmark times the
// bare SQLite query it is compared with.
double medianMs(const std::function<void()>& work, int rounds = 7);

// Runs `step` as the benchmark's timed loop and reports, beside Google Benchmark's own figures,
// the bare query's time (bare_ms) and the step's time as a multiple of it (x_bare).
void runAgainstBare(benchmark::State& state, double bareMs, const std::function<void()>& step);

enum class Application { Core, Widgets };

// Runs the benchmarks chosen on the command line inside the application (widgets on the
// offscreen platform) and releases the program's components before it ends.
int run(int argc, char** argv, Application application = Application::Core);

} // namespace bench
