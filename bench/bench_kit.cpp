/*
 * Gives each benchmark a freshly filled hospital, either as a new database on the server named by
 * VELMAR_BENCH_DATABASE or in a local folder, and logs in a global bench user against it.
 * runAgainstBare runs a step once, records every statement it sends through the statement
 * observer, and replays them through libpq or sqlite3 directly with Bare. It then times the step
 * in the benchmark loop and reports the program's time next to the bare replay's. Server databases
 * are dropped at process exit by a static ServerDatabases. run builds the Qt application and
 * installs a responder under which any message box ends the run.
 */
#include "bench_kit.h"

#include "app/program_state.h"
#include "base/password_hash.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "db/backend.h"
#include "db/connection.h"
#include "db/lock_wait.h"
#include "db/server_address.h"
#include "db/sqlite_backend.h"
#include "db/sqlite_functions.h"
#include "db/statement_cache.h"
#include "db/statement_observer.h"
#include "report/report.h"
#include "report/report_service.h"
#include "server/server.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QUrl>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace bench {

namespace {

// An empty value means the hospitals live in local folders instead of on a server.
QString serverLocation() {
    return qEnvironmentVariable("VELMAR_BENCH_DATABASE");
}

// qFatal aborts the process, so any failed setup or statement ends the whole run.
[[noreturn]] void fail(const QString& what) {
    qFatal("%s", qPrintable(what));
}

// The server connection that creates the run's databases and drops them when it ends.
class ServerDatabases {
public:
    // This runs at static teardown. FORCE drops each made database even while connections to it
    // are open; only databases made here are dropped.
    ~ServerDatabases() {
        for (const QString& name : m_made)
            exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        if (m_admin)
            PQfinish(m_admin);
    }
    QString make() {
        // For example, process 4242's second database is velmar_bench_4242_2.
        const QString name = QStringLiteral("velmar_bench_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(m_made.size() + 1);
        // A leftover database of the same name is dropped first so that CREATE cannot fail on it.
        exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        m_made << name;
        // The result is the server's own URL, with the database path replaced by the new name.
        QUrl url(serverLocation());
        url.setPath(QLatin1Char('/') + name);
        return url.toString();
    }

private:
    void exec(const QString& sql) {
        // The admin connection is opened lazily, at the first statement.
        if (!m_admin) {
            m_admin = PQconnectdb(serverLocation().toUtf8().constData());
            if (PQstatus(m_admin) != CONNECTION_OK)
                fail(QStringLiteral("VELMAR_BENCH_DATABASE: ") +
                     QString::fromUtf8(PQerrorMessage(m_admin)));
        }
        PGresult* result = PQexec(m_admin, sql.toUtf8().constData());
        // Only PGRES_COMMAND_OK is accepted; these statements return no rows.
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!ok)
            fail(sql + QStringLiteral(": ") + QString::fromUtf8(PQerrorMessage(m_admin)));
    }

    PGconn* m_admin = nullptr;
    QStringList m_made;
};

// ? in order to the server's $1, $2...; quoted text kept as it is.
QByteArray numberedPlaceholders(const QByteArray& sql) {
    // Each apostrophe flips the quoted state, so a doubled '' leaves it unchanged. For example, a
    // = ? AND b = '?' becomes a = $1 AND b = '?'.
    QByteArray out;
    int number = 0;
    bool quoted = false;
    for (const char ch : sql) {
        if (ch == '\'')
            quoted = !quoted;
        if (ch == '?' && !quoted)
            out += '$' + QByteArray::number(++number);
        else
            out += ch;
    }
    return out;
}

} // namespace

QString reportsDir() {
    return QStringLiteral(VELMAR_REPORTS_DIR);
}

// On a row-count mismatch the benchmark is marked skipped, but the rendered report is still
// returned and written.
std::shared_ptr<const report::RenderedReport> openReport(benchmark::State& state,
                                                         db::Connection& session,
                                                         const QString& file,
                                                         const QVariantList& values, int rows) {
    report::ReportService service;
    auto& s = service.settings();
    s.connection = &session;
    s.shippedFolder = reportsDir();
    s.company = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    s.companyAddress = QStringLiteral("12 Mabini Street, San Isidro");
    service.LoadReport(file, values);
    auto rendered = service.current()->rendered(session);
    // Only the first section's data rows are counted.
    if (rendered->sections[0].dataRowCount() != rows)
        state.SkipWithError("wrong row count");
    return rendered;
}

bool onServer() {
    return !serverLocation().isEmpty();
}

QString newServerDatabase() {
    static ServerDatabases databases;
    return databases.make();
}

// The kit's user, patient H1 and admission 100001 go in before the caller's filling, all in one
// transaction, so a failed filling leaves nothing committed.
Hospital::Hospital(const std::function<void(db::Connection&)>& fill)
    : m_location(onServer() ? newServerDatabase() : m_folder.path()) {
    auto c = server::open(m_location);
    auto tx = c->transaction();
    addUser(*c);
    c->execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
               "VALUES ('H1', 'BENCH', 'PATIENT')");
    c->execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, "
               "AdmDate) VALUES ('100001', 'H1', 'H1', '101', '2026-12-01 08:00:00')");
    if (fill)
        fill(*c);
    tx.commit();
    // A server's autovacuum would have seen a filling this large by the clerk's first reading:
    // statistics for the planner, and the visibility map that lets the sums read the index alone.
    if (c->onServer())
        c->execute("VACUUM ANALYZE");
}

// values is flat, columns per row, and its size is expected to be a multiple of columns. With 9
// columns and 100,000 rows, each statement takes 3,600 values, which makes 250 statements.
void insertRows(db::Connection& c, const QString& insertInto, int columns,
                const QVariantList& values) {
    constexpr int kRowsPerStatement = 400;
    const QString row =
        QStringLiteral("(?") + QStringLiteral(", ?").repeated(columns - 1) + QLatin1Char(')');
    for (qsizetype first = 0; first < values.size();
         first += qsizetype(kRowsPerStatement) * columns) {
        const QVariantList part = values.mid(first, qsizetype(kRowsPerStatement) * columns);
        QStringList rows;
        for (qsizetype i = 0; i < part.size(); i += columns)
            rows << row;
        // The last chunk may be short; its placeholder count comes from part.size().
        c.execute(insertInto + QStringLiteral(" VALUES ") + rows.join(QLatin1Char(',')), part);
    }
}

// The row's values are appended to the flat buffer, which is written once it holds 4,000 rows.
// Rows still buffered are written only when finish is called.
void RowWriter::add(const QVariantList& row) {
    m_values << row;
    if (m_values.size() >= 4000 * m_columns)
        finish();
}

// With an empty buffer, insertRows sends nothing.
void RowWriter::finish() {
    insertRows(m_connection, m_insertInto, m_columns, m_values);
    m_values.clear();
}

void addDepartmentsAndAdmissions(db::Connection& c, const QStringList& departments,
                                 const QString& admDate) {
    for (const QString& d : departments)
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, ItemName, "
                  "DrCr, LGRP) VALUES (?, ?, ?, 'D', 'X')",
                  {d, QStringLiteral("DEPARTMENT ") + d, QStringLiteral("DEPARTMENT ") + d});
    // Patients H1000 to H1099 get admissions 200000 to 200099, all with the same admission date.
    for (int a = 0; a < 100; ++a) {
        const QString hospNum = QStringLiteral("H%1").arg(1000 + a);
        c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName) "
                  "VALUES (?, ?, 'PATIENT')",
                  {hospNum, QStringLiteral("SURNAME%1").arg(a)});
        c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, AdmDate) "
                  "VALUES (?, ?, ?, ?)",
                  {QString::number(200000 + a), hospNum, hospNum, admDate});
    }
}

void addUser(db::Connection& c) {
    // The hashed password is the one logIn uses.
    c.execute("INSERT INTO Billing..tbBilling_Users (EmployeeID, EmployeeName, "
              "DepartmentCode, UserRights, PasswordHash) VALUES ('1001', 'BENCH', '2', "
              "'ACET', ?)",
              {base::hashPassword(QStringLiteral("bench"))});
}

// An unset, zero, negative or non-numeric VELMAR_BENCH_SCALE gives 1.
int scale() {
    const int value = qEnvironmentVariableIntValue("VELMAR_BENCH_SCALE");
    return value > 0 ? value : 1;
}

// Setup::Recorded skips the session settings and attachments, because a connection the step opened
// itself has those statements among its recording.
Bare::Bare(const QString& location, Setup setup) {
    if (db::isServerLocation(location)) {
        m_server = PQconnectdb(location.toUtf8().constData());
        if (PQstatus(m_server) != CONNECTION_OK)
            fail(location + QStringLiteral(": ") + QString::fromUtf8(PQerrorMessage(m_server)));
        if (setup == Setup::Recorded)
            return;
        // Where the program finds its own functions and the caseless collation.
        replay(QStringLiteral("SET search_path = billing, public"));
        replay(QStringLiteral("SET client_min_messages = warning"));
        return;
    }
    if (sqlite3_open(QDir(location).filePath(QStringLiteral("Billing.db")).toUtf8().constData(),
                     &m_file) != SQLITE_OK)
        fail(location + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_file)));
    // Names fold as the program folds them; a lock is waited for and rows are checked against
    // their keys as the program's connection does.
    db::registerSqliteFunctions(m_file);
    // The handler is given this object so that it can track when waiting began.
    sqlite3_busy_handler(m_file, &Bare::waitForLock, this);
    if (setup == Setup::Recorded)
        return;
    replay(QStringLiteral("PRAGMA foreign_keys = ON"));
    for (const QString& name : db::databaseNames()) {
        const QString schema = db::SqliteBackend::schemaName(name);
        if (name != QLatin1String("Billing"))
            replay(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema),
                   {QDir(location).filePath(db::databaseFileName(name))});
        // The journal and cache the program's own connection keeps, so that only the layers
        // above differ.
        replay(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(schema));
        replay(QStringLiteral("PRAGMA %1.cache_size = -32768").arg(schema));
        replay(QStringLiteral("PRAGMA %1.mmap_size = 268435456").arg(schema));
    }
}

// Attempt 0 marks the start of the wait. The function returns 1 to retry while
// db::waitForLockAgain allows the elapsed time; 0 makes the step fail with busy, which replay then
// treats as fatal.
int Bare::waitForLock(void* bare, int attempt) {
    auto* self = static_cast<Bare*>(bare);
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    if (attempt == 0)
        self->m_lockWaitStart = now;
    return db::waitForLockAgain(now - self->m_lockWaitStart, self->m_busyTimeoutMs) ? 1 : 0;
}

Bare::~Bare() {
    if (m_server)
        PQfinish(m_server);
    if (m_file)
        sqlite3_close(m_file);
}

int Bare::runOnServer(const QByteArray& statement,
                      const std::vector<std::optional<QByteArray>>& texts, QString* first) {
    std::vector<const char*> pointers;
    for (const std::optional<QByteArray>& text : texts)
        pointers.push_back(text ? text->constData() : nullptr);
    // Every parameter is text with no declared type, and a null optional becomes SQL NULL.
    PGresult* result = PQexecParams(m_server, statement.constData(), int(pointers.size()), nullptr,
                                    pointers.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        fail(QString::fromUtf8(statement) + QStringLiteral(": ") +
             QString::fromUtf8(PQerrorMessage(m_server)));
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    // Every cell is read, so the replay pays for fetching as the program does.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(PQgetvalue(result, row, column));
    if (first && rows > 0 && columns > 0)
        *first = QString::fromUtf8(PQgetvalue(result, 0, 0));
    PQclear(result);
    return rows;
}

// The function returns the number of rows; first receives column 0 of row 0 if there is one.
int Bare::replay(const QString& statement, const QVariantList& values, QString* first) {
    if (m_server) {
        // Text values as the program splices them; the server infers each one's type.
        std::vector<std::optional<QByteArray>> texts;
        for (const QVariant& value : values)
            texts.push_back(value.isNull() ? std::nullopt
                                           : std::optional(value.toString().toUtf8()));
        return runOnServer(numberedPlaceholders(statement.toUtf8()), texts, first);
    }
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(m_file, text.constData(), int(text.size()), &prepared, nullptr) !=
        SQLITE_OK)
        fail(statement + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_file)));
    for (int i = 0; i < int(values.size()); ++i)
        db::bindSqliteValue(prepared, i + 1, values[i]);
    int rows = 0;
    int step;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        for (int column = 0, columns = sqlite3_column_count(prepared); column < columns; ++column)
            benchmark::DoNotOptimize(sqlite3_column_text(prepared, column));
        if (first && rows == 0 && sqlite3_column_count(prepared) > 0)
            *first =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0)));
        ++rows;
    }
    sqlite3_finalize(prepared);
    // Any result other than SQLITE_DONE after the rows ends the run.
    if (step != SQLITE_DONE)
        fail(statement + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_file)));
    return rows;
}

db::Connection& logIn(const QString& location) {
    // Only the first call logs in. Later calls return the same session whatever location they
    // pass, so one process serves one hospital.
    if (!app::gCurrentUser) {
        app::gCurrentUser = std::make_unique<components::clsCurrentUser>(
            [location] { return server::open(location); });
        app::gCurrentUser->LogIn(QStringLiteral("1001"), QStringLiteral("bench"));
        app::gEmployeeCode = QStringLiteral("1001");
        // The hospitals whose clicks write remarks hold the session's row as 1.
        app::gLogSequence = 1;
    }
    return app::gCurrentUser->SQLConnection();
}

namespace {

// This counts CPU time of all the process's threads, not only the caller's.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Times {
    double wallMs = 0;
    double cpuMs = 0;
};

Times timed(const std::function<void()>& work) {
    const double cpu = processCpuMs();
    QElapsedTimer timer;
    timer.start();
    work();
    return {double(timer.nsecsElapsed()) / 1e6, processCpuMs() - cpu};
}

// What one run of a step sent to the database, each statement with its connection's location.
struct Recorded {
    QString connection; // each connection of the step has a bare one of its own
    QString location;
    QString sql;
    QVariantList values;
};

// The observer is cleared after the step so that later runs are not recorded.
std::vector<Recorded> record(const std::function<void()>& step) {
    std::vector<Recorded> statements;
    db::setStatementObserver(
        [&statements](const db::Connection& c, const QString& sql, const QVariantList& values) {
            statements.push_back({c.uniqueName(), c.dataFolder(), sql, values});
        });
    step();
    db::setStatementObserver({});
    return statements;
}

// A connection the step opened itself: the statements that set it up are among the recorded.
bool opensInStep(const std::vector<Recorded>& statements, const QString& connection) {
    return std::any_of(statements.begin(), statements.end(), [&](const Recorded& r) {
        return r.connection == connection && (r.sql.startsWith(QLatin1String("ATTACH DATABASE")) ||
                                              r.sql.startsWith(QLatin1String("SET search_path")));
    });
}

// The median of a few replays of `statements` through the engine's own library; a replay that
// takes long is repeated less. A connection the step opened is opened again in each replay.
Times bareTimes(const std::vector<Recorded>& statements, const std::function<void()>& between) {
    if (statements.empty())
        return {};
    // Connections opened before the step get one Bare each, built untimed here and reused by every
    // replay.
    QHash<QString, std::shared_ptr<Bare>> opened;
    QHash<QString, QString> openedInStep;
    for (const Recorded& r : statements) {
        if (opened.contains(r.connection) || openedInStep.contains(r.connection))
            continue;
        if (opensInStep(statements, r.connection))
            openedInStep.insert(r.connection, r.location);
        else
            opened.insert(r.connection, std::make_shared<Bare>(r.location));
    }
    const auto replay = [&] {
        const Times one = timed([&] {
            QHash<QString, std::shared_ptr<Bare>> bareOf = opened;
            for (auto it = openedInStep.cbegin(); it != openedInStep.cend(); ++it)
                bareOf.insert(it.key(), std::make_shared<Bare>(it.value(), Bare::Setup::Recorded));
            for (const Recorded& r : statements)
                bareOf.value(r.connection)->replay(r.sql, r.values);
        });
        if (between)
            between();
        return one;
    };
    std::vector<Times> rounds{replay()};
    // A first replay over 500 ms gives 3 rounds, otherwise 7. After sorting by wall time, index 3
    // of 7 or 1 of 3 is the median, and its CPU time comes with it.
    const int count = rounds[0].wallMs > 500 ? 3 : 7;
    while (int(rounds.size()) < count)
        rounds.push_back(replay());
    std::sort(rounds.begin(), rounds.end(),
              [](const Times& a, const Times& b) { return a.wallMs < b.wallMs; });
    return rounds[rounds.size() / 2];
}

} // namespace

// rounds is expected to be at least one. An even count takes the upper middle, so 4 rounds give
// index 2.
double medianMs(const std::function<void()>& work, int rounds) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round)
        times.push_back(timed(work).wallMs);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void runAgainstBare(benchmark::State& state, const std::function<void()>& step,
                    const std::function<void()>& between) {
    // This first untimed run warms caches, so the recording and the loop see the step's steady
    // state; between restores data the step changed.
    step();
    if (between)
        between();
    const std::vector<Recorded> statements = record(step);
    if (between)
        between();
    const Times bare = bareTimes(statements, between);
    Times own;
    // between runs with timing paused, so only the step is counted.
    for (auto _ : state) {
        const Times one = timed(step);
        own.wallMs += one.wallMs;
        own.cpuMs += one.cpuMs;
        if (between) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
    }
    // The maximum with 1 avoids a division by zero.
    const double runs = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["own_ms"] = own.wallMs / runs;
    state.counters["own_cpu_ms"] = own.cpuMs / runs;
    state.counters["bare_ms"] = bare.wallMs;
    state.counters["bare_cpu_ms"] = bare.cpuMs;
    state.counters["statements"] = double(statements.size());
    // For example, a mean of 12 ms against a bare 4 ms gives 3.0. The value is 0 when the step
    // sent no statements.
    state.counters["x_bare"] = bare.wallMs > 0 ? own.wallMs / runs / bare.wallMs : 0;
    state.counters["x_bare_cpu"] = bare.cpuMs > 0 ? own.cpuMs / runs / bare.cpuMs : 0;
}

// The components are made once per process, guarded by gBilling, and share the logged-in session.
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

// No one answers a benchmark's messages: the first ends the run with its text, where its dialog
// would wait for ever.
class NoOneAnswers : public ui::Responder {
public:
    // fail never returns, so these need no answer; modal dialogs are passed on to the ordinary
    // dialog responder.
    ui::Answer message(const QString& title, const QString& text, ui::Icon, ui::Buttons,
                       std::optional<ui::Answer>) override {
        fail(title + QStringLiteral(": ") + text);
    }
    std::optional<QString> input(const QString& title, const QString& prompt, const QString&,
                                 bool) override {
        fail(title + QStringLiteral(": ") + prompt);
    }
    int showModal(QDialog& dialog) override { return ui::dialogResponder().showModal(dialog); }
};

int runBenchmarks(int& argc, char** argv) {
    NoOneAnswers noOne;
    // The scope spans every benchmark run.
    const ui::ResponderScope answers(noOne);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The program's global components are released before the Qt application goes away.
    app::releaseComponents();
    return 0;
}

} // namespace

int run(int argc, char** argv, Application application) {
    if (application == Application::Core) {
        QCoreApplication app(argc, argv);
        return runBenchmarks(argc, argv);
    }
    // The offscreen platform must be set before QApplication is constructed, so that widgets need
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

} // namespace bench
