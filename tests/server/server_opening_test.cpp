#include "data_folder.h"
#include "db/db_error.h"
#include "server/demo/demo_data.h"
#include "server/server.h"

namespace {

class ServerOpening : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testkit::onServer())
            GTEST_SKIP() << "the server's own refusals";
    }
    static db::DbError refusal(const QString& address) {
        try {
            server::open(address, {.createMissing = false});
        } catch (const db::DbError& e) {
            return e;
        }
        ADD_FAILURE() << "opened " << address.toStdString();
        return db::DbError({});
    }
    static int schemas(const QString& address) {
        db::Connection c(address);
        return c.scalar("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname IN "
                        "('billing', 'patient_data', 'build_file', 'medicare', 'station', "
                        "'prepaid')")
            .toInt();
    }
};

TEST_F(ServerOpening, AnEmptyDatabaseIsRefusedWithTheCommandThatCreatesItsSchemas) {
    const QString address = testkit::emptyServerDatabase();
    EXPECT_TRUE(server::isNewDataFolder(address));
    const db::DbError e = refusal(address);
    EXPECT_EQ(e.kind(), db::DbError::Kind::Missing);
    EXPECT_TRUE(e.message().contains("holds none of the hospital's schemas"))
        << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(server::createSchemasCommand(address)));
    EXPECT_EQ(schemas(address), 0);
    // The command's own opening creates all six.
    server::open(address);
    EXPECT_EQ(schemas(address), 6);
    EXPECT_NO_THROW(server::open(address, {.createMissing = false}));
}

TEST_F(ServerOpening, OlderSchemasAreRefusedUntilTheCommandBringsThemUpToDate) {
    testkit::DataFolder folder;
    folder.connection().execute("COMMENT ON SCHEMA station IS '1'");
    const db::DbError e = refusal(folder.path());
    EXPECT_TRUE(e.message().contains("older than this program")) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(server::createSchemasCommand(folder.path())));
    server::open(folder.path());
    EXPECT_NO_THROW(server::open(folder.path(), {.createMissing = false}));
}

TEST_F(ServerOpening, AServerThatCannotBeReachedIsNamed) {
    const QString address = "postgresql://velmar@localhost:5999/velmar?host=%2Fnowhere";
    const db::DbError e = refusal(address);
    EXPECT_TRUE(e.message().startsWith("The database server /nowhere:5999/velmar cannot be "
                                       "reached as user velmar"))
        << e.message().toStdString();
}

TEST_F(ServerOpening, ThePasswordIsNeverPartOfTheAddress) {
    const db::DbError e = refusal("postgresql://velmar:secret@localhost/velmar");
    EXPECT_FALSE(e.message().contains("secret")) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains("PGPASSWORD"));
}

TEST_F(ServerOpening, TheDemoFillsAnEmptyDatabaseOnlyOnce) {
    const QString address = testkit::emptyServerDatabase();
    int filled = 0;
    const auto fill = [&](db::Connection& c) {
        ++filled;
        server::demo::fillDemoData(c);
    };
    server::prepareDataFolder(address, fill);
    server::prepareDataFolder(address, fill);
    EXPECT_EQ(filled, 1);
    auto c = server::open(address, {.createMissing = false});
    // The status bar names the host: here the test server's socket folder.
    EXPECT_TRUE(c->serverName().startsWith("/")) << c->serverName().toStdString();
    EXPECT_GT(c->scalar("SELECT COUNT(*) FROM Patient_Data..tbPatient").toInt(), 10);
}

} // namespace
