#include "bench_kit.h"

#include "app/program_state.h"
#include "base/password_hash.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "db/backend.h"
#include "db/connection.h"
#include "db/sqlite_backend.h"
#include "db/sqlite_functions.h"
#include "server/server.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QUrl>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

namespace bench {

namespace {

QString serverLocation() {
    return qEnvironmentVariable("VELMAR_BENCH_DATABASE");
}

[[noreturn]] void fail(const QString& what) {
    qFatal("%s", qPrintable(what));
}

// The server connection that creates the run's databases and drops them when it ends.
class ServerDatabases {
public:
    ~ServerDatabases() {
        for (const QString& name : m_made)
            exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        if (m_admin)
            PQfinish(m_admin);
    }
    QString make() {
        const QString name = QStringLiteral("velmar_bench_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(m_made.size() + 1);
        exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        m_made << name;
        QUrl url(serverLocation());
        url.setPath(QLatin1Char('/') + name);
        return url.toString();
    }

private:
    void exec(const QString& sql) {
        if (!m_admin) {
            m_admin = PQconnectdb(serverLocation().toUtf8().constData());
            if (PQstatus(m_admin) != CONNECTION_OK)
                fail(QStringLiteral("VELMAR_BENCH_DATABASE: ") + QString::fromUtf8(PQerrorMessage(m_admin)));
        }
        PGresult* result = PQexec(m_admin, sql.toUtf8().constData());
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

bool onServer() {
    return !serverLocation().isEmpty();
}

QString newServerDatabase() {
    static ServerDatabases databases;
    return databases.make();
}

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

Bare::Bare(db::Connection& opened) : m_opened(opened) {
    const QString location = opened.dataFolder();
    if (opened.onServer()) {
        m_server = PQconnectdb(location.toUtf8().constData());
        if (PQstatus(m_server) != CONNECTION_OK)
            fail(location + QStringLiteral(": ") + QString::fromUtf8(PQerrorMessage(m_server)));
        // Where the program finds its own functions and the caseless collation.
        run("SET search_path = billing, public");
        return;
    }
    if (sqlite3_open(QDir(location).filePath(QStringLiteral("Billing.db")).toUtf8().constData(),
                     &m_file) != SQLITE_OK)
        fail(location + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_file)));
    // Names fold as the program folds them.
    db::registerSqliteFunctions(m_file);
    for (const QString& name : db::databaseNames()) {
        if (name != QLatin1String("Billing"))
            run(sql(QStringLiteral("ATTACH DATABASE ? AS %1").arg(name)),
                {QDir(location).filePath(name + QStringLiteral(".db"))});
        // The cache the program's own connection keeps, so that only the layers above differ.
        const QString schema = db::SqliteBackend::schemaName(name);
        run(QStringLiteral("PRAGMA %1.cache_size = -32768").arg(schema).toUtf8());
        run(QStringLiteral("PRAGMA %1.mmap_size = 268435456").arg(schema).toUtf8());
    }
}

Bare::~Bare() {
    if (m_server)
        PQfinish(m_server);
    if (m_file)
        sqlite3_close(m_file);
}

QByteArray Bare::sql(const QString& programSql) const {
    const QByteArray text = m_opened.backend().translate(programSql).toUtf8();
    return m_server ? numberedPlaceholders(text) : text;
}

int Bare::run(const QByteArray& statement, const QStringList& values) {
    std::vector<QByteArray> texts;
    for (const QString& value : values)
        texts.push_back(value.toUtf8());
    int rows = 0;
    if (m_server) {
        std::vector<const char*> pointers;
        for (const QByteArray& text : texts)
            pointers.push_back(text.constData());
        PGresult* result = PQexecParams(m_server, statement.constData(), int(pointers.size()),
                                        nullptr, pointers.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            fail(QString::fromUtf8(statement) + QStringLiteral(": ") +
                 QString::fromUtf8(PQerrorMessage(m_server)));
        rows = PQntuples(result);
        const int columns = PQnfields(result);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(PQgetvalue(result, row, column));
        PQclear(result);
        return rows;
    }
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(m_file, statement.constData(), int(statement.size()), &prepared,
                           nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(statement) + QStringLiteral(": ") +
             QString::fromUtf8(sqlite3_errmsg(m_file)));
    for (int i = 0; i < int(texts.size()); ++i)
        sqlite3_bind_text(prepared, i + 1, texts[i].constData(), int(texts[i].size()),
                          SQLITE_STATIC);
    int step;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        for (int column = 0, columns = sqlite3_column_count(prepared); column < columns; ++column)
            benchmark::DoNotOptimize(sqlite3_column_text(prepared, column));
        ++rows;
    }
    if (step != SQLITE_DONE)
        fail(QString::fromUtf8(statement) + QStringLiteral(": ") +
             QString::fromUtf8(sqlite3_errmsg(m_file)));
    sqlite3_finalize(prepared);
    return rows;
}

db::Connection& logIn(const QString& location) {
    if (!app::gCurrentUser) {
        app::gCurrentUser = std::make_unique<components::clsCurrentUser>(
            [location] { return server::open(location); });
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

// No one answers a benchmark's messages: the first ends the run with its text, where its dialog
// would wait for ever.
class NoOneAnswers : public ui::Responder {
public:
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
    const ui::ResponderScope answers(noOne);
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
