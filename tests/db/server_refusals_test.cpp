// What the clerk and the administrator read when the server refuses: what happened, which
// server, what to do; never the server's raw words, a trigger's statement or a driver's code.
#include "data_folder.h"
#include "db/db_error.h"
#include "db/server_address.h"
#include "db/server_refusal.h"
#include "server/server.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"

#include <QCoreApplication>

namespace {

// Fixture for tests that need a real server; every role made through addressAsNewRole is recorded
// in `roles` so TearDown can drop it.
class ServerRefusal : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        // The skip in SetUp covers every test of this fixture, so none of them runs without a
        // server.
        if (!testkit::onServer())
            GTEST_SKIP() << "what only the server does";
    }
    void TearDown() override {
        // The drops use IF EXISTS, so a role that is already gone does not fail teardown.
        for (const QString& role : std::as_const(roles))
            db.execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    }

    // The address of `location` for a new login role made with `options`.
    QString addressAsNewRole(const QString& location, const QString& options) {
        // The role name joins the process id with the count of roles made so far. For example,
        // process 4242's second role is velmar_r4242_1, which is unique within one run and across
        // test processes running side by side.
        const QString role = QStringLiteral("velmar_r%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(roles.size());
        db.execute(QStringLiteral("CREATE ROLE %1 LOGIN %2").arg(role, options));
        // The role is recorded before the address is returned, so TearDown drops it even when the
        // test fails afterwards.
        roles << role;
        const QString user = db::ServerAddress::parse(location).user;
        return QString(location).replace("://" + user + "@", "://" + role + "@");
    }

    // The one message a save on `c` shows.
    static QString saveSays(db::Connection& c) {
        ui::ScriptedResponder responder;
        // ui::guarded returns false when the action fails; here the save must fail and the
        // boundary must show its message.
        EXPECT_FALSE(ui::guarded([&c] {
            auto tx = c.transaction();
            c.execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (1)");
            // The commit is inside the guarded action, so the refusal counts whether it comes at
            // the INSERT or at the COMMIT.
            tx.commit();
        }));
        // Exactly one message must be shown. If there is none, value(0) gives an empty string, so
        // the phrase checks fail instead of reading past the list.
        EXPECT_EQ(responder.texts().size(), 1);
        return responder.texts().value(0);
    }

    QStringList roles;
};

TEST_F(ServerRefusal, ASaveTheServerRefusesSaysWhyAndWhatToDo) {
    const struct {
        const char* name;
        const char* setting;
        QStringList says;
        QStringList never;
    } cases[] = {
        {"read-only",
         "SET default_transaction_read_only = on",
         {"takes no changes just now: it is read-only", "what you typed is still on the screen",
          "system administrator"},
         {"cannot execute", "ERROR"}},
        {"time limit",
         "SET statement_timeout = 100",
         {"stopped this before it was finished (canceling statement due to statement timeout)",
          "what you typed is still on the screen", "time limit"},
         {"Another workstation", "pg_sleep", "PL/pgSQL", "Retry"}},
    };
    // Every line takes a while, in a trigger of its own.
    db.execute("CREATE FUNCTION billing.slow_line() RETURNS trigger LANGUAGE plpgsql AS "
               "'BEGIN PERFORM pg_sleep(1); RETURN NEW; END'");
    // Each row's trigger sleeps 1 second, ten times the 100 ms statement_timeout of the time-limit
    // case, so the server cancels that INSERT itself.
    db.execute("CREATE TRIGGER slow_line BEFORE INSERT ON billing.tbParsLastNumber FOR EACH ROW "
               "EXECUTE FUNCTION billing.slow_line()");
    // Every case's message must also name this server, as it is shown to the clerk.
    const QString server = db::ServerAddress::parse(folder.path()).shown();
    for (const auto& c : cases) {
        // Each case gets a new connection, so the SET of one case does not carry into the next.
        auto workstation = folder.openAnother();
        workstation->execute(QString::fromLatin1(c.setting));
        const QString said = saveSays(*workstation);
        for (const QString& phrase : c.says + QStringList{server})
            EXPECT_TRUE(said.contains(phrase)) << c.name << ": " << said.toStdString();
        for (const QString& phrase : c.never)
            EXPECT_FALSE(said.contains(phrase)) << c.name << ": " << said.toStdString();
    }
    // Neither refused save left a row behind, counted on the fixture's own connection.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber").toInt(), 0);
}

// What the client library says when no session opens becomes one sentence in the program's
// words: a server away, one that took the connection and never answered, or one starting that
// only wants a moment.
TEST(ConnectionRefusal, SaysWhatHappenedAndWhatToDoInOneSentence) {
    const db::ServerAddress address =
        db::ServerAddress::parse("postgresql://velmar@db1:5432/velmar");
    const QString away = "The database server db1:5432/velmar cannot be reached as user velmar "
                         "(connection to server at \"db1\" (10.0.0.5), port 5432 failed: "
                         "Connection refused). Check that the server runs and that VELMAR_DATABASE "
                         "names it; the password comes from PGPASSWORD or ~/.pgpass.";
    const QString starting = "The database server db1:5432/velmar is starting and takes no "
                             "connections yet. Try again in a moment.";
    const QString silent = "The database server db1:5432/velmar did not answer for 10 seconds. "
                           "Try again in a moment; should it keep not answering, ask the system "
                           "administrator.";
    const struct {
        const char* why;
        QString says;
    } cases[] = {
        {"connection to server at \"db1\" (10.0.0.5), port 5432 failed: Connection refused\n"
         "\tIs the server running on that host and accepting TCP/IP connections?\n",
         away},
        {"connection to server at \"db1\" (10.0.0.5), port 5432 failed: timeout expired\n", silent},
        {"timeout expired", silent},
        {"connection to server at \"db1\" (10.0.0.5), port 5432 failed: FATAL:  the database "
         "system is starting up\n",
         starting},
        {"connection to server at \"db1\" (10.0.0.5), port 5432 failed: FATAL:  the database "
         "system is not yet accepting connections\nDETAIL:  Consistent recovery state has not "
         "been yet reached.\n",
         starting},
        {"FATAL:  the database system is in recovery mode\n", starting},
        {"connection to server at \"db1\" (10.0.0.5), port 5432 failed: FATAL:  too many "
         "connections for role \"clerk\"\n",
         "The database user clerk already holds as many connections to the database server "
         "db1:5432/velmar as it is allowed. Close the program on a workstation that is not in use "
         "and try again, or ask the system administrator to allow the user more connections."},
    };
    // The bare "timeout expired" and the FATAL line without a "connection to server at" prefix
    // show that the mapping does not depend on that prefix.
    for (const auto& c : cases)
        EXPECT_EQ(db::connectionRefusalText(address, QString::fromUtf8(c.why)), c.says) << c.why;
}

// A lock refused at its bound after the server had not answered for long is the server's
// silence, not another workstation's save.
TEST(LockRefusal, AServerThatDidNotAnswerIsToldApartFromAnotherWorkstationsLock) {
    // With 3000 as the second argument, a first argument of 3000 or 4500 is still taken as a lock,
    // while 9400 counts as silence.
    EXPECT_FALSE(db::serverWasSilent(3000, 3000));
    EXPECT_FALSE(db::serverWasSilent(4500, 3000));
    EXPECT_TRUE(db::serverWasSilent(9400, 3000));
    const db::ServerAddress address =
        db::ServerAddress::parse("postgresql://velmar@db1:5432/velmar");
    // A wait of 9400 ms is written as "9 seconds".
    EXPECT_EQ(db::silentServerText(address, 9400, true),
              "The database server db1:5432/velmar did not answer for 9 seconds. Nothing of it was "
              "saved, and what you typed is still on the screen. Try again in a moment; should it "
              "keep not answering, ask the system administrator.");
}

// A database out of connections is a full server; a user at its own limit is told as such.
TEST_F(ServerRefusal, AFullServerSaysSoAndToTryAgainOrAskTheAdministrator) {
    // The braced cases are initialised in order, so roles.last() in the second case names the role
    // its own addressAsNewRole call has just added.
    const struct {
        const char* name;
        QString address;
        QStringList says;
    } cases[] = {
        {"the database's limit",
         addressAsNewRole(testkit::emptyServerDatabase("CONNECTION LIMIT 0"), {}),
         {"is full", "Try again", "system administrator"}},
        {"the user's limit",
         addressAsNewRole(folder.path(), "CONNECTION LIMIT 0"),
         {"already holds as many connections", roles.last(), "allow the user more connections"}},
    };
    for (const auto& c : cases) {
        try {
            // Opening the connection must throw DbError, because each limit is 0.
            db::Connection refused(c.address);
            // This is reached only when the open got past the limit.
            ADD_FAILURE() << c.name << ": connected past the limit";
        } catch (const db::DbError& e) {
            for (const QString& phrase : c.says)
                EXPECT_TRUE(e.message().contains(phrase))
                    << c.name << ": " << e.message().toStdString();
            // A full server must not be told as one that cannot be reached, and must not use the
            // server's own words.
            for (const char* never : {"Check that the server runs", "too many connections"})
                EXPECT_FALSE(e.message().contains(never))
                    << c.name << ": " << e.message().toStdString();
        }
    }
}

TEST_F(ServerRefusal, CreatingSchemasWithoutTheRightNamesTheGrant) {
    // A role made with no options on a new, empty database, so server::open has to create its
    // schemas without the right to.
    const QString empty = testkit::emptyServerDatabase();
    try {
        server::open(addressAsNewRole(empty, {}));
        ADD_FAILURE() << "schemas made without the right to";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("may not create schemas")) << e.message().toStdString();
        // The message names the grant the administrator should give, not the server's raw
        // "permission denied".
        EXPECT_TRUE(e.message().contains("GRANT CREATE ON DATABASE")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("permission denied")) << e.message().toStdString();
    }
}

} // namespace
