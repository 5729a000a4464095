#include "checkout_paths.h"
#include "data_folder.h"
#include "folder_files.h"
#include "db/db_error.h"
#include "db/server_address.h"
#include "server/demo/demo_data.h"
#include "server/server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

#define SKIP_ON_DATA_FOLDER()                                                                      \
    if (!testkit::onServer())                                                                      \
    GTEST_SKIP() << "what only the server has"

// An address the commands below never reach.
const QString kNoServer = QStringLiteral("postgresql://nobody@localhost/none?host=/nonexistent");

struct Finished {
    int code = -1;
    QString output;
};

// The program as an administrator runs it at a console: no display, no platform chosen.
Finished runAtConsole(const QString& database, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("VELMAR_DATABASE"), database);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(testkit::programPath(), arguments);
    program.waitForFinished(120000);
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAll())};
}

TEST(AdministratorCommands, RunWithoutADisplay) {
    SKIP_ON_DATA_FOLDER();
    const QString database = testkit::emptyServerDatabase();
    const Finished created = runAtConsole(database, {QStringLiteral("--create-schemas")});
    EXPECT_EQ(created.code, 0) << created.output.toStdString();
    EXPECT_TRUE(created.output.contains("The schemas are ready")) << created.output.toStdString();

    QTemporaryDir folder;
    server::open(folder.path());
    const Finished copied =
        runAtConsole(database, {QStringLiteral("--copy-folder"), folder.path()});
    EXPECT_EQ(copied.code, 0) << copied.output.toStdString();
    EXPECT_TRUE(copied.output.contains("Copied")) << copied.output.toStdString();
}

// The copy only reads the workstation's folder: one holding another database's file in the
// place of one, a stray log, a damaged or an older program's file is refused by name, the
// folder kept to the byte and the server neither blamed nor written; the sound folder is
// copied and still kept to the byte.
TEST(AdministratorCommands, CopyingAFolderOnlyReadsItAndRefusesAFileNotItsOwnByName) {
    SKIP_ON_DATA_FOLDER();
    const QString database = testkit::emptyServerDatabase();
    ASSERT_EQ(runAtConsole(database, {QStringLiteral("--create-schemas")}).code, 0);
    QTemporaryDir dir;
    server::demo::fillDemoData(*server::open(dir.path()));
    const QString folder = dir.path();
    const auto at = [&](const QString& name) { return QDir(folder).filePath(name); };
    const QMap<QString, QByteArray> sound = testkit::bytesIn(folder);
    QTemporaryDir other;
    testkit::writeAheadLoggedDatabase(other.filePath("other.db"));
    const QString shown = QDir::toNativeSeparators(folder);
    const struct {
        const char* name;
        std::function<void()> spoil;
        QString told;
    } cases[] = {
        {"Station.db over Build_File.db",
         [&] {
             QFile::remove(at("Build_File.db"));
             QFile::copy(at("Station.db"), at("Build_File.db"));
         },
         "The database file Build_File.db in " + shown +
             " cannot be read (it holds the tables of Station.db)"},
        {"Patient_Data.db over Billing.db",
         [&] {
             QFile::remove(at("Billing.db"));
             QFile::copy(at("Patient_Data.db"), at("Billing.db"));
         },
         "The database file Billing.db in " + shown +
             " cannot be read (it holds the tables of Patient_Data.db)"},
        {"a stray log", [&] { QFile::copy(other.filePath("other.db-wal"), at("Billing.db-wal")); },
         "The database file Billing.db in " + shown + " cannot be opened: beside it lies "
                                                      "Billing.db-wal"},
        {"a current file lacking a table",
         [&] { testkit::changeFileAlone(at("Billing.db"), "DROP TABLE tbBillDailyBill"); },
         "(it lacks the table tbBillDailyBill)"},
        {"an older program's file",
         [&] { testkit::changeFileAlone(at("Station.db"), "PRAGMA user_version = 0"); },
         "The data folder " + shown + " was last used by an older version of the program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        const QMap<QString, QByteArray> before = testkit::bytesIn(folder);
        ASSERT_FALSE(before == sound);
        const Finished run = runAtConsole(database, {QStringLiteral("--copy-folder"), folder});
        EXPECT_EQ(run.code, 1) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(c.told)) << run.output.toStdString();
        EXPECT_FALSE(run.output.contains("database to copy into")) << run.output.toStdString();
        EXPECT_TRUE(testkit::bytesIn(folder) == before);
        EXPECT_TRUE(server::isNewDataFolder(database));
        for (const QString& name : testkit::bytesIn(folder).keys())
            QFile::remove(at(name));
        for (auto file = sound.begin(); file != sound.end(); ++file) {
            QFile restored(at(file.key()));
            ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
            restored.write(file.value());
        }
    }
    const Finished copied = runAtConsole(database, {QStringLiteral("--copy-folder"), folder});
    EXPECT_EQ(copied.code, 0) << copied.output.toStdString();
    EXPECT_TRUE(copied.output.contains("Copied")) << copied.output.toStdString();
    EXPECT_TRUE(testkit::bytesIn(folder) == sound);
    EXPECT_FALSE(server::isNewDataFolder(database));
}

// What --demo does on the server: schemas made by --create-schemas and never filled are
// filled, as a database without schemas is; a database holding a row is left alone.
TEST(AdministratorCommands, DemoFillsSchemasMadeEmpty) {
    SKIP_ON_DATA_FOLDER();
    const QString database = testkit::emptyServerDatabase();
    server::open(database);
    const auto fill = [](db::Connection& c) { server::demo::fillDemoData(c); };
    server::prepareDataFolder(database, fill);
    const auto users = [&] {
        return server::open(database)
            ->scalar("SELECT COUNT(*) FROM Billing..tbBilling_Users")
            .toInt();
    };
    const int filled = users();
    EXPECT_GT(filled, 0);
    server::open(database)->execute(
        "DELETE FROM Billing..tbBilling_Users WHERE EmployeeID = '1001'");
    server::prepareDataFolder(database, fill);
    EXPECT_EQ(users(), filled - 1);
}

// A database keeps the locale it was made with: the advice is a new database, made in the
// place of an empty one, or beside one that holds the hospital's schemas.
TEST(AdministratorCommands, RefuseADatabaseThatFoldsOnlyAToZ) {
    SKIP_ON_DATA_FOLDER();
    for (const bool holdsASchema : {false, true}) {
        const QString database =
            testkit::emptyServerDatabase(QStringLiteral("TEMPLATE template0 LOCALE 'C'"));
        const QString name = db::ServerAddress::parse(database).database;
        if (holdsASchema)
            db::Connection(database).execute("CREATE SCHEMA billing");
        try {
            server::open(database);
            ADD_FAILURE() << "schemas made on a database with the C locale";
        } catch (const db::DbError& e) {
            const QString said = e.message();
            EXPECT_TRUE(said.contains("ACUÑA")) << said.toStdString();
            EXPECT_TRUE(said.contains("--locale=C.UTF-8")) << said.toStdString();
            const qsizetype dropped = said.indexOf("\ndropdb " + name + "\n");
            const qsizetype made = said.indexOf(QRegularExpression("\ncreatedb .* " + name + "\n"));
            if (holdsASchema) {
                EXPECT_EQ(dropped, -1) << said.toStdString();
                EXPECT_EQ(made, -1) << said.toStdString();
                EXPECT_TRUE(said.contains("pg_dump")) << said.toStdString();
            } else {
                EXPECT_GE(dropped, 0) << said.toStdString();
                EXPECT_GT(made, dropped) << said.toStdString();
            }
        }
        EXPECT_EQ(server::isNewDataFolder(database), !holdsASchema);
    }
}

// Typed wrong at a console without a display, or asked for the help with the toolkit's own
// options: the usage, never the display's failure.
TEST(AdministratorCommands, AMistypedOptionShowsTheUsageWithoutADisplay) {
    const struct {
        QStringList arguments;
        int code;
        const char* told;
    } cases[] = {
        {{"--create-schema"}, 1, "create-schema"},
        {{"--copy-folder"}, 1, "copy-folder"},
        {{"--help-all"}, 0, "--copy-folder <folder>"},
    };
    for (const auto& c : cases) {
        const Finished run = runAtConsole(kNoServer, c.arguments);
        const std::string shown = run.output.toStdString();
        EXPECT_EQ(run.code, c.code) << shown;
        EXPECT_TRUE(run.output.contains("Usage:")) << shown;
        EXPECT_TRUE(run.output.contains(c.told)) << shown;
        EXPECT_FALSE(run.output.contains("platform plugin")) << shown;
    }
}

// The administrator copying a folder that is none is told so, naming it, not given a
// workstation's advice.
TEST(AdministratorCommands, CopyingAFolderThatIsNoDataFolderNamesIt) {
    QTemporaryDir dir;
    const struct {
        QString folder;
        const char* told;
    } cases[] = {
        {dir.path() + "/nowhere", "There is no folder"},
        {dir.path(), "holds none of the hospital's database files"},
    };
    for (const auto& c : cases) {
        const Finished run = runAtConsole(kNoServer, {"--copy-folder", c.folder});
        const std::string shown = run.output.toStdString();
        EXPECT_EQ(run.code, 1) << shown;
        EXPECT_TRUE(run.output.contains(c.told)) << shown;
        EXPECT_TRUE(run.output.contains(QDir::toNativeSeparators(c.folder))) << shown;
        EXPECT_TRUE(run.output.contains("--copy-folder")) << shown;
        EXPECT_FALSE(run.output.contains("VELMAR_DATA")) << shown;
        EXPECT_FALSE(run.output.contains("--demo")) << shown;
    }
}

// The port an address gives as an option is the one the connection uses and its messages name.
TEST(ServerAddress, APortGivenAsAnOptionIsTheOneNamed) {
    EXPECT_EQ(db::ServerAddress::parse("postgresql://velmar@db1/velmar?port=6543").shown(),
              "db1:6543/velmar");
    EXPECT_THROW(db::ServerAddress::parse("postgresql://velmar@db1/velmar?port=54x"), db::DbError);
    try {
        db::Connection unreachable("postgresql://velmar@127.0.0.1/velmar?port=9&connect_timeout=2");
        ADD_FAILURE() << "reached a server on port 9";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("127.0.0.1:9/velmar")) << e.message().toStdString();
    }
}

TEST(ServerAddress, RefusesAnOptionTheClientLibraryDoesNotKnowByName) {
    try {
        db::ServerAddress::parse("postgresql://velmar@db1/velmar?sslmod=require");
        ADD_FAILURE() << "unknown option taken";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("\"sslmod\"")) << e.message().toStdString();
    }
    EXPECT_THROW(db::ServerAddress::parse("postgresql://velmar@db1/velmar?password=x"),
                 db::DbError);
}

// The address's options reach the client library: a TLS mode it checks, a name the server
// shows. (The test server listens on a socket only, where TLS has no part.)
TEST(ServerAddress, PassesTheClientLibrarysOptionsThrough) {
    SKIP_ON_DATA_FOLDER();
    testkit::DataFolder folder;
    const QString address = folder.path();
    db::Connection named(address + "&sslmode=require&application_name=ward%203");
    EXPECT_EQ(named.scalar("SELECT current_setting('application_name')").toString(), "ward 3");
    try {
        db::Connection refused(address + "&sslmode=sometimes");
        ADD_FAILURE() << "an sslmode the client library refuses was dropped";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("sslmode")) << e.message().toStdString();
    }
}

} // namespace
