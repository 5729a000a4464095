#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

struct pg_conn;
struct sqlite3;

namespace benchmark {
class State;
}
namespace db {
class Connection;
}

// What the benchmark programs share: their data folder, the log-in and the main.
namespace bench {

// Where the benchmarks keep their databases: VELMAR_BENCH_DATABASE, the postgresql:// address
// of a database on a server where the run may create databases of its own, else data folders.
bool onServer();

// A new, empty database on the benchmark server for one data set; dropped when the run ends.
QString newServerDatabase();

// A hospital made once per run, with user 1001 (password "bench") and admission 100001 of
// patient H1; `fill` adds the benchmark's own rows in the same transaction.
class Hospital {
public:
    explicit Hospital(const std::function<void(db::Connection&)>& fill = {});
    // Where its databases are: a data folder, or a database of its own on the server.
    QString location() const { return m_location; }
    // A temporary folder for the files a benchmark writes (off the server, also the databases').
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QString m_location;
};

// The databases of a location reached through the engine's own C library, SQLite's C API on a
// data folder or libpq on a server, without the program's data layer: what a benchmark's own
// time is compared with.
class Bare {
public:
    // Opens again what `opened` opened, whose dialect turns the program's SQL into the engine's.
    explicit Bare(db::Connection& opened);
    ~Bare();
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;

    // The program's SQL (Database..table, ? for each value) in the engine's words.
    QByteArray sql(const QString& programSql) const;
    // Runs a statement of `sql`, the values bound as text in order, and reads every column of
    // every row; the number of rows.
    int run(const QByteArray& statement, const QStringList& values = {});

private:
    db::Connection& m_opened;
    sqlite3* m_file = nullptr;
    pg_conn* m_server = nullptr;
};

// Adds user 1001 (password "bench") to a folder a benchmark fills itself.
void addUser(db::Connection& c);

// Logs user 1001 in on the location, on a session connection of its own, the first time only.
db::Connection& logIn(const QString& location);
inline db::Connection& logIn(const Hospital& hospital) {
    return logIn(hospital.location());
}

// Logs user 1001 in on the hospital and creates, the first time only, the patient-search and
// billing components that a workspace reads; the session's connection.
db::Connection& openWorkspaceComponents(const Hospital& hospital);

// How many times the benchmark's basic data size to use: VELMAR_BENCH_SCALE (1, 4, 16...),
// so that growth can be seen; 1 when unset.
int scale();

// The median wall time of `rounds` runs of `work`, in milliseconds: how a benchmark times the
// bare query it is compared with.
double medianMs(const std::function<void()>& work, int rounds = 7);

// Runs `step` as the benchmark's timed loop and reports, beside Google Benchmark's own figures,
// the bare query's time (bare_ms) and the step's time as a multiple of it (x_bare).
void runAgainstBare(benchmark::State& state, double bareMs, const std::function<void()>& step);

enum class Application { Core, Widgets };

// Runs the benchmarks chosen on the command line inside the application (widgets on the
// offscreen platform) and releases the program's components before it ends.
int run(int argc, char** argv, Application application = Application::Core);

} // namespace bench
