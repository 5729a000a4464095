/*
 * Gives each test its own database. By default this is a temporary SQLite data folder; when
 * VELMAR_TEST_ENGINE is postgresql, it is a fresh database on the test server copied from a shared
 * template. One per-process Admin connection creates and drops those databases. ensureTemplate
 * builds the template once per run under an advisory lock, and freshDatabase copies it under a
 * name unique to the process and the test. DataFolder opens its connection through server::open on
 * the chosen location and, on the server, drops the database when destroyed.
 */
#include "data_folder.h"
#include "checkout_paths.h"

#include "server/server.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>
#include <mutex>

namespace testkit {

namespace {

const QString kTemplate = QStringLiteral("velmar_template");

// The socket folder of the test server: VELMAR_TEST_PGHOST, else the one the build's test
// fixture starts.
QString testHost() {
    return qEnvironmentVariable("VELMAR_TEST_PGHOST", buildPgHost());
}

QString serverAddress(const QString& database) {
    const QString user = qEnvironmentVariable("VELMAR_TEST_PGUSER", QStringLiteral("postgres"));
    const QString host = testHost();
    // The socket folder goes percent-encoded into the query part, where its slashes would
    // otherwise break the address.
    return QStringLiteral("postgresql://%1@localhost/%2?host=%3")
        .arg(user, database, QString::fromLatin1(QUrl::toPercentEncoding(host)));
}

// The maintenance connection that creates and drops the tests' databases; one per process.
class Admin {
public:
    void exec(const QString& sql) {
        // Every query goes through the one named connection, so threads of a process take turns on
        // it.
        std::lock_guard lock(m_mutex);
        QSqlQuery query(database());
        if (!query.exec(sql))
            throw std::runtime_error(
                (sql + QStringLiteral(": ") + query.lastError().text()).toStdString());
    }
    bool exists(const QString& name) {
        std::lock_guard lock(m_mutex);
        QSqlQuery query(database());
        // A failed query also gives false, since next() then has no row.
        query.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(name));
        return query.next();
    }

private:
    QSqlDatabase database() {
        const QString name = QStringLiteral("velmar-test-admin");
        // The named connection is made once and reused by every later call in the process.
        if (QSqlDatabase::contains(name))
            return QSqlDatabase::database(name);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(testHost());
        db.setUserName(qEnvironmentVariable("VELMAR_TEST_PGUSER", QStringLiteral("postgres")));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open())
            throw std::runtime_error("cannot reach the test server (VELMAR_TEST_PGHOST): " +
                                     db.lastError().text().toStdString());
        // Keeps notices, such as the one DROP DATABASE IF EXISTS gives for a missing database, out
        // of the test output.
        QSqlQuery(db).exec(QStringLiteral("SET client_min_messages = warning"));
        return db;
    }
    std::recursive_mutex m_mutex;
};

Admin& admin() {
    static Admin instance;
    return instance;
}

// The schemas are made once, in a template every test's database is copied from; the first
// test process of the run makes it while the others wait on the lock.
void ensureTemplate() {
    static std::once_flag made;
    std::call_once(made, [] {
        // The advisory lock is held server-wide, so parallel test processes see one another: the
        // first builds the template, and the others block here and then find that it exists.
        admin().exec(QStringLiteral("SELECT pg_advisory_lock(5858)"));
        try {
            if (!admin().exists(kTemplate)) {
                // Built under another name and renamed only when complete, so a run cut off midway
                // never leaves a half-built template; the DROP clears such a leftover.
                const QString building = kTemplate + QStringLiteral("_building");
                admin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building));
                admin().exec(QStringLiteral("CREATE DATABASE %1").arg(building));
                // Opening the empty database through server::open gives it the schema; the
                // returned connection is discarded at once, closing it before the rename.
                server::open(serverAddress(building));
                admin().exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, kTemplate));
            }
        } catch (...) {
            // Released before rethrowing, since the admin session lives on and would otherwise
            // keep other processes waiting.
            admin().exec(QStringLiteral("SELECT pg_advisory_unlock(5858)"));
            throw;
        }
        admin().exec(QStringLiteral("SELECT pg_advisory_unlock(5858)"));
    });
}

QString freshDatabase() {
    static std::atomic<int> serial{0};
    ensureTemplate();
    // Process id plus a per-process counter keeps names distinct across parallel test programs and
    // across the tests of one program, e.g. velmar_t4211_3 for the third database of process 4211.
    const QString name = QStringLiteral("velmar_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
    // Cleared first in case an earlier process with the same id left a database of that name.
    admin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    admin().exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, kTemplate));
    return name;
}

} // namespace

QString emptyServerDatabase(const QString& createOptions) {
    static std::atomic<int> serial{0};
    // The "e" prefix keeps these names apart from freshDatabase's "t" ones; no template is used,
    // so the database has no schema.
    const QString name =
        QStringLiteral("velmar_e%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
    admin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    // With empty options this is a plain CREATE DATABASE with a trailing blank.
    admin().exec(QStringLiteral("CREATE DATABASE %1 %2").arg(name, createOptions));
    return serverAddress(name);
}

bool onServer() {
    return qEnvironmentVariable("VELMAR_TEST_ENGINE") == QLatin1String("postgresql");
}

DataFolder::DataFolder() {
    if (onServer()) {
        m_location = serverAddress(freshDatabase());
    } else {
        // The temporary directory is a member in both cases, but it is used, and checked, only for
        // a data folder.
        if (!m_dir.isValid())
            throw std::runtime_error("cannot create a temporary data folder");
        m_location = m_dir.path();
    }
    m_connection = server::open(m_location);
}

DataFolder::~DataFolder() {
    // Closed before the drop, which would otherwise have to end this test's own session too.
    m_connection.reset();
    if (onServer()) {
        try {
            admin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                             .arg(QUrl(m_location).path().mid(1)));
        } catch (const std::exception&) {
            // A database left behind goes with the test server.
        }
    }
}

std::unique_ptr<db::Connection> DataFolder::openAnother() const {
    // Opens the same location string, so on the server it reaches this test's database rather than
    // a new one.
    return server::open(path());
}

} // namespace testkit
