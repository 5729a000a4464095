#include "data_folder.h"
#include "db/db_error.h"
#include "server/schema.h"
#include "server/server.h"

#include <QTemporaryDir>

namespace {

TEST(Schema, SplitsStatementsOutsideQuotesAndComments) {
    const QStringList s = server::splitStatements(
        "-- a comment; with a semicolon\nCREATE TABLE a (x TEXT DEFAULT ';');\n\n"
        "CREATE INDEX ix ON a (x) -- trailing\n;");
    ASSERT_EQ(s.size(), 2);
    EXPECT_TRUE(s[0].endsWith("DEFAULT ';')"));
    EXPECT_TRUE(s[1].startsWith("CREATE INDEX ix"));
}

TEST(Schema, UpgradingAnOlderFolderKeepsItsRows) {
    QTemporaryDir dir;
    {
        // A folder written before tbMaster had SeniorCitizenID and before tbPatient2 existed.
        db::Connection old(dir.path());
        old.execute("CREATE TABLE Patient_Data..tbMaster (HospNum TEXT PRIMARY KEY, "
                    "LastName TEXT)");
        old.execute("INSERT INTO Patient_Data..tbMaster VALUES ('H1', 'SANTOS')");
    }
    auto c = server::open(dir.path());
    EXPECT_EQ(c->scalar("SELECT LastName FROM Patient_Data..tbMaster WHERE HospNum = 'H1'"),
              "SANTOS");
    EXPECT_TRUE(c->columnExists("Patient_Data", "tbMaster", "SeniorCitizenID"));
    EXPECT_TRUE(c->tableExists("Patient_Data", "tbPatient2"));
    EXPECT_EQ(c->scalar("SELECT MAX(step) FROM Billing..schema_version").toInt(),
              server::currentSchemaVersion());

    // Opening again changes nothing and records no step twice.
    c.reset();
    c = server::open(dir.path());
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM Billing..schema_version").toInt(),
              server::currentSchemaVersion());
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM Patient_Data..tbMaster").toInt(), 1);
}

TEST(Schema, EveryDatabaseIsItsOwnFile) {
    QTemporaryDir dir;
    server::open(dir.path());
    for (const char* name :
         {"Billing", "Patient_Data", "Build_File", "Medicare", "Station", "Prepaid"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("%1.db").arg(name)))) << name;
    EXPECT_FALSE(server::isNewDataFolder(dir.path()));
}

} // namespace
