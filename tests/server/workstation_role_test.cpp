// A hospital whose workstations log in as a role granted rights on the tables, not as their
// owner: an upgrade keeps every right, and a right that is missing is told in the clerk's words.
#include "data_folder.h"
#include "db/backend.h"
#include "db/db_error.h"
#include "db/postgres_backend.h"
#include "db/server_address.h"
#include "server/schema.h"
#include "server/server.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"

#include <QCoreApplication>

namespace {

class WorkstationRole : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        if (!testkit::onServer())
            GTEST_SKIP() << "what only the server has";
        db.execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
    }
    void TearDown() override {
        if (!testkit::onServer())
            return;
        db.execute(QStringLiteral("DROP OWNED BY %1").arg(role));
        db.execute(QStringLiteral("DROP ROLE %1").arg(role));
    }

    // As an administrator gives a workstation role the hospital's tables.
    void grant(const QString& privileges) {
        for (const QString& database : db::databaseNames()) {
            const QString schema = db::PostgresBackend::schemaName(database);
            db.execute(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role));
            db.execute(QStringLiteral("GRANT %1 ON ALL TABLES IN SCHEMA %2 TO %3")
                           .arg(privileges, schema, role));
        }
    }

    // A workstation's connection, logged in as the role.
    std::unique_ptr<db::Connection> workstation() {
        const QString user = db::ServerAddress::parse(folder.path()).user;
        return server::open(
            QString(folder.path()).replace("://" + user + "@", "://" + role + "@"));
    }

    // A posting and its control number, as a save writes them.
    static void save(db::Connection& c) {
        auto tx = c.transaction();
        c.execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (7)");
        c.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Amount) VALUES "
                  "('260001', 'LB', 450)");
        tx.commit();
    }

    const QString role =
        QStringLiteral("velmar_w%1").arg(QCoreApplication::applicationPid());
};

// The schemas as the program left them before the server counted ledger changes and kept
// save receipts; the workstation role was granted its tables then. Brought up to date by the
// owner, the role saves as before.
TEST_F(WorkstationRole, AnUpgradeGivesWhatItMakesTheRightsOfItsSchema) {
    db.execute("DROP TABLE billing.save_receipt");
    for (const char* ledger : {"tbbilldailybill", "tbbillopdailyout"})
        db.execute(QStringLiteral("DROP TRIGGER count_change ON billing.%1").arg(ledger));
    db.execute("DROP TABLE billing.change_mark");
    db.execute("DROP FUNCTION billing.count_change()");
    db.execute("DELETE FROM Billing..schema_version WHERE step >= 9");
    grant("SELECT, INSERT, UPDATE, DELETE");
    db.schemaChanged();

    server::upgradeSchema(db);
    const int receipts = db.scalar("SELECT COUNT(*) FROM Billing..save_receipt").toInt();

    auto clerk = workstation();
    ui::ScriptedResponder responder;
    EXPECT_TRUE(ui::guarded([&] { save(*clerk); })) << responder.texts().join(" | ").toStdString();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '260001' "
                        "AND Amount = 450")
                  .toInt(),
              1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..save_receipt").toInt(), receipts + 1);
    // What the owner alone holds stays the owner's.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT has_table_privilege('%1', 'billing.save_receipt', "
                                       "'TRUNCATE')")
                            .arg(role))
                  .toBool(),
              false);
}

// A role that may read the tables but not write them: the save says which table, which user,
// that nothing was saved and whom to ask, once, without the server's raw words alone.
TEST_F(WorkstationRole, AMissingRightNamesTheTableTheUserAndWhomToAsk) {
    grant("SELECT");
    auto clerk = workstation();
    ui::ScriptedResponder responder;
    EXPECT_FALSE(ui::guarded([&] { save(*clerk); }));
    ASSERT_EQ(responder.texts().size(), 1) << responder.texts().join(" | ").toStdString();
    const QString said = responder.texts()[0];
    for (const QString& phrase :
         {QStringLiteral("Nothing of this was saved"), QStringLiteral("the database user ") + role,
          QStringLiteral("lacks a right on the table tbparslastnumber"),
          QStringLiteral("what you typed is still on the screen"),
          QStringLiteral("Ask the system administrator"),
          db::ServerAddress::parse(folder.path()).shown()})
        EXPECT_TRUE(said.contains(phrase, Qt::CaseInsensitive))
            << phrase.toStdString() << " in: " << said.toStdString();
    EXPECT_FALSE(said.startsWith("permission denied")) << said.toStdString();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber").toInt(), 0);
}

// Schemas older than the program, met by a role that does not own them: the workstation names
// the owner who brings them up to date, and the administrator's command run as the role names
// the right it lacks and the grant, as a console command does, without a word of typed lines.
TEST_F(WorkstationRole, OlderSchemasNameTheOwnerWhoBringsThemUpToDate) {
    grant("SELECT, INSERT, UPDATE, DELETE");
    db.execute("DELETE FROM Billing..schema_version WHERE step >= 9");
    const QVariant step = db.scalar("SELECT MAX(step) FROM Billing..schema_version");
    const QString owner = db.scalar("SELECT pg_get_userbyid(nspowner) FROM pg_namespace WHERE "
                                    "nspname = 'billing'")
                              .toString();
    const QString user = db::ServerAddress::parse(folder.path()).user;
    const QString asRole = QString(folder.path()).replace("://" + user + "@", "://" + role + "@");
    const struct {
        const char* name;
        bool command;
        QStringList says;
    } cases[] = {
        {"the workstation",
         false,
         {"older than this program", "Ask the system administrator", "as their owner " + owner,
          "postgresql://" + owner + "@"}},
        {"the command",
         true,
         {"may not bring the schemas", "Nothing was changed", "GRANT " + owner + " TO " + role,
          "postgresql://" + owner + "@"}},
    };
    for (const auto& c : cases) {
        try {
            server::open(asRole, {.createMissing = c.command});
            ADD_FAILURE() << c.name << ": opened";
        } catch (const db::DbError& e) {
            for (const QString& phrase : c.says)
                EXPECT_TRUE(e.message().contains(phrase))
                    << c.name << ": " << e.message().toStdString();
            for (const QString& never :
                 {server::createSchemasCommand(asRole), QStringLiteral("What you typed")})
                EXPECT_FALSE(e.message().contains(never))
                    << c.name << ": " << e.message().toStdString();
        }
    }
    EXPECT_EQ(db.scalar("SELECT MAX(step) FROM Billing..schema_version"), step);
}

} // namespace
