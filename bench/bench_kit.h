#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace benchmark {
class State;
}
namespace db {
class Connection;
}
namespace report {
struct RenderedReport;
}
struct sqlite3;
struct pg_conn;

// What the benchmark programs share: their data folder, the log-in and the main.
namespace bench {

// The shipped report templates. Only bench_kit.cpp is compiled with the checkout's path: a path
// compiled into every benchmark would keep the compiler cache from serving a clone elsewhere.
QString reportsDir();

// The rows of the shipped report `file` ("\\name.rpt") opened with `values` on `session`, as the
// report service reads them before any viewer, printout or export, under the demo's letterhead;
// the benchmark is skipped with an error when they are not `rows`.
std::shared_ptr<const report::RenderedReport> openReport(benchmark::State& state,
                                                         db::Connection& session,
                                                         const QString& file,
                                                         const QVariantList& values, int rows);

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

// Inserts rows of `columns` values each (`values` holds them one row after another) a few hundred
// to a statement, so that a hospital sixteen times the size still fills in minutes.
// `insertInto` ends before VALUES: "INSERT INTO Billing..tbX (A, B)".
void insertRows(db::Connection& c, const QString& insertInto, int columns,
                const QVariantList& values);

// Rows added one at a time and inserted with insertRows as they gather, so that a fill of millions
// of rows holds only a few hundred at once. finish() inserts the last of them.
class RowWriter {
public:
    RowWriter(db::Connection& c, QString insertInto, int columns)
        : m_connection(c), m_insertInto(std::move(insertInto)), m_columns(columns) {}
    void add(const QVariantList& row);
    void finish();

private:
    db::Connection& m_connection;
    QString m_insertInto;
    int m_columns;
    QVariantList m_values;
};

// Adds user 1001 (password "bench") to a folder a benchmark fills itself.
void addUser(db::Connection& c);

// The income reports' hospital: the departments as revenue codes, and 100 patients
// (H1000-H1099) admitted on admDate as 200000-200099.
void addDepartmentsAndAdmissions(db::Connection& c, const QStringList& departments,
                                 const QString& admDate);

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

// The databases of a location reached through the engine's own C library, SQLite's C API on a
// data folder or libpq on a server, with the settings the program's connection gives them and
// without the program's data layer: what a benchmark's own time is compared with.
class Bare {
public:
    // The settings the program's connection gives: made here, or among the recorded statements
    // of a connection the step opened.
    enum class Setup { Here, Recorded };
    explicit Bare(const QString& location, Setup setup = Setup::Here);
    ~Bare();
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;

    // Runs a statement in the engine's words (? for each value), each value bound as the
    // program binds it, and reads every column of every row; the number of rows. `first`, when
    // given, receives the first row's first value as text.
    int replay(const QString& statement, const QVariantList& values = {}, QString* first = nullptr);

    // How long a statement waits for another connection's lock on a data folder (3 s, as the
    // program's connection); it waits as the program does, polling.
    void setBusyTimeout(int milliseconds) { m_busyTimeoutMs = milliseconds; }

private:
    static int waitForLock(void* bare, int attempt);
    int runOnServer(const QByteArray& statement,
                    const std::vector<std::optional<QByteArray>>& texts, QString* first);

    sqlite3* m_file = nullptr;
    pg_conn* m_server = nullptr;
    int m_busyTimeoutMs = 3000;
    qint64 m_lockWaitStart = 0;
};

// The median wall time of `rounds` runs of `work`, in milliseconds.
double medianMs(const std::function<void()>& work, int rounds = 7);

// Runs `step` as the benchmark's timed loop, beside its bare figure: every statement that one
// run of `step` sent to the database (a second run, recorded after a first that warms what the
// program keeps), replayed in order through the engine's own library. Reports the step's and
// the bare's wall and CPU times per run (own_ms, own_cpu_ms, bare_ms, bare_cpu_ms; CPU time is
// this process's, all threads, so a server's own work shows in wall time only) and their
// ratios (x_bare, x_bare_cpu). `between` runs untimed after each run of `step` and each replay:
// what puts back the rows a run wrote under keys of its own, which a replay writes again.
void runAgainstBare(benchmark::State& state, const std::function<void()>& step,
                    const std::function<void()>& between = {});

enum class Application { Core, Widgets };

// Runs the benchmarks chosen on the command line inside the application (widgets on the
// offscreen platform) and releases the program's components before it ends.
int run(int argc, char** argv, Application application = Application::Core);

} // namespace bench
