/*
 * Tests app::openWhenFree, which calls an opener with a short busy wait and, if the database is
 * held by another workstation, asks the clerk whether to retry or cancel. The HeldDatabase
 * fixture's hold() locks the database through a second connection. Its opener() logs each wait it
 * is given and whether the busy pointer was up. HeldDatabaseResponder gives one fixed answer and
 * runs an optional callback first, so the holder can release the lock before openWhenFree tries
 * again. Failures of any other kind must come back as a thrown DbError, with no question asked.
 */
#include "app/startup_connection.h"
#include "components/current_user.h"
#include "db/backend.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "server/server.h"
#include "session_fixture.h"
#include "staging.h"
#include "ui/prompts.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// The check is true only when an override cursor is set and that cursor is the wait cursor. With
// no override cursor the pointer is null and the check is false.
bool busyPointerShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Answers the question about the held database with `answer`, after running `meanwhile` (the
// other workstation letting go, say); records what it was asked and whether the busy pointer
// was still up while it asked.
class HeldDatabaseResponder : public ui::Responder {
public:
    // Members are initialised in declaration order, so m_scope is built from *this after m_answer
    // and m_meanwhile already hold their values.
    HeldDatabaseResponder(ui::Answer answer, std::function<void()> meanwhile = {})
        : m_answer(answer), m_meanwhile(std::move(meanwhile)), m_scope(*this) {}

    ui::Answer message(const QString& title, const QString& text, ui::Icon, ui::Buttons buttons,
                       std::optional<ui::Answer>) override {
        asked << title + ": " + text;
        // The flag is sticky: if any one question was asked under the wait cursor, it stays true
        // for the rest of the test.
        busyWhileAsking = busyWhileAsking || busyPointerShown();
        offered = buttons;
        // The callback runs before the answer is returned. The COMMIT passed in by a test
        // therefore frees the database before openWhenFree acts on the Retry.
        if (m_meanwhile)
            m_meanwhile();
        return m_answer;
    }
    // These tests script no typed text and no dialogs, so input always gives nothing and every
    // modal dialog returns 0.
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    int showModal(QDialog&) override { return 0; }

    QStringList asked;
    bool busyWhileAsking = false;
    // Stays Ok until a message is asked, so a test can tell which buttons the held-database
    // question offered.
    ui::Buttons offered = ui::Buttons::Ok;

private:
    ui::Answer m_answer;
    std::function<void()> m_meanwhile;
    ui::ResponderScope m_scope;
};

class HeldDatabase : public SessionTest {
protected:
    // Another workstation takes the database for itself, so that nobody may even read it: on
    // the server, as bringing the schemas up to date does, by locking every table.
    void hold() {
        holder = folder.openAnother();
        // A data folder only needs BEGIN EXCLUSIVE. On the server, one open transaction locks
        // every table of every database in ACCESS EXCLUSIVE mode, and the locks last until the
        // holder runs COMMIT.
        if (!holder->onServer()) {
            holder->execute("BEGIN EXCLUSIVE");
            return;
        }
        holder->execute("BEGIN");
        for (const QString& database : db::databaseNames())
            for (const QString& table : testkit::tableNames(*holder, database))
                holder->execute(QStringLiteral("LOCK TABLE %1..%2 IN ACCESS EXCLUSIVE MODE")
                                    .arg(database, table));
    }

    app::Opener opener() {
        // Each attempt appends its busy timeout to waits, which lets a test count attempts. For
        // example, {150, 150} means one refused open, one retry, and then success.
        return [this](int busyTimeoutMs) {
            waits << busyTimeoutMs;
            busyWhileOpening = busyWhileOpening || busyPointerShown();
            return server::open(folder.path(), {false, busyTimeoutMs});
        };
    }

    std::unique_ptr<db::Connection> holder;
    QList<int> waits;
    bool busyWhileOpening = false;
};

TEST_F(HeldDatabase, StartUpWaitsUnderTheBusyPointerThenSaysAnotherWorkstationHoldsIt) {
    hold();
    // Retry together with a COMMIT in the callback: the first open is refused, the question comes
    // up once, the holder lets go, and the second open succeeds.
    HeldDatabaseResponder responder(ui::Answer::Retry, [this] { holder->execute("COMMIT"); });
    const auto connection = app::openWhenFree(opener(), 150);

    ASSERT_NE(connection, nullptr);
    ASSERT_EQ(responder.asked.size(), 1);
    EXPECT_TRUE(responder.asked[0].contains("Another workstation holds the database"))
        << responder.asked[0].toStdString();
    if (!testkit::onServer()) {
        EXPECT_TRUE(responder.asked[0].contains("Billing.db"));
    }
    EXPECT_EQ(responder.offered, ui::Buttons::RetryCancel);
    EXPECT_TRUE(busyWhileOpening);
    EXPECT_FALSE(responder.busyWhileAsking);
    EXPECT_FALSE(busyPointerShown());
    // The wait given to the opener applies only while opening; the open connection then uses the
    // default busy timeout from OpenOptions.
    EXPECT_EQ(waits, QList<int>({150, 150}));
    // Once open, the session waits for a lock as long as any session does.
    EXPECT_EQ(connection->busyTimeout(), db::OpenOptions{}.busyTimeoutMs);
}

TEST_F(HeldDatabase, GivingUpLeavesTheLoginWithoutCallingThePasswordWrong) {
    testkit::addUser(db);
    hold();
    HeldDatabaseResponder responder(ui::Answer::Cancel);
    // The user object opens through openWhenFree. Cancel makes LogIn return false, and the single
    // entry in asked shows that no wrong-password message was added.
    components::clsCurrentUser user([this] { return app::openWhenFree(opener(), 100); });
    EXPECT_FALSE(user.LogIn("1001", "billing"));
    EXPECT_FALSE(user.Connected());
    ASSERT_EQ(responder.asked.size(), 1);
    EXPECT_TRUE(responder.asked[0].contains("Another workstation holds the database"));
    EXPECT_FALSE(busyPointerShown());

    holder->execute("COMMIT");
    // Once the holder has committed, the first open succeeds, so asked still has only the one
    // earlier entry.
    EXPECT_TRUE(user.LogIn("1001", "billing"));
    EXPECT_EQ(responder.asked.size(), 1);
}

TEST_F(SessionTest, OtherOpeningFailuresAreNotMistakenForAHeldDatabase) {
    // A Missing-kind DbError has to pass straight through openWhenFree. No question is asked and
    // no busy pointer is left behind.
    const auto failing = [](int) -> std::unique_ptr<db::Connection> {
        throw db::DbError("The database file Medicare.db is missing.", {},
                          db::DbError::Kind::Missing);
    };
    HeldDatabaseResponder responder(ui::Answer::Retry);
    EXPECT_THROW(app::openWhenFree(failing, 100), db::DbError);
    EXPECT_TRUE(responder.asked.isEmpty());
    EXPECT_FALSE(busyPointerShown());
}

} // namespace
