#include "data_folder.h"
#include "db/db_error.h"
#include "db/server_address.h"
#include "server/demo/demo_data.h"
#include "server/server.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

#define SKIP_ON_DATA_FOLDER()                                                                      \
    if (!testkit::onServer())                                                                      \
    GTEST_SKIP() << "what only the server has"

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
    program.start(QStringLiteral(VELMAR_PROGRAM), arguments);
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

TEST(AdministratorCommands, RefuseADatabaseThatFoldsOnlyAToZ) {
    SKIP_ON_DATA_FOLDER();
    const QString database =
        testkit::emptyServerDatabase(QStringLiteral("TEMPLATE template0 LOCALE 'C'"));
    try {
        server::open(database);
        ADD_FAILURE() << "schemas made on a database with the C locale";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("ACUÑA")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("--locale=C.UTF-8")) << e.message().toStdString();
    }
    EXPECT_TRUE(server::isNewDataFolder(database));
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
