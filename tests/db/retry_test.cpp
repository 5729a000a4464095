/*
 * Checks db::retrySave. A save body that throws a Conflict is run again, up to kSaveAttempts runs.
 * A Busy error, or a conflict inside the caller's own transaction, is raised after one run. When
 * every run conflicts, the error is raised with the words the clerk sees. Also checks that
 * lockBill refuses to run outside a transaction.
 */
#include "data_folder.h"
#include "db/db_error.h"
#include "db/retry.h"
#include "db/row_lock.h"

#include <gtest/gtest.h>

namespace {

using Kind = db::DbError::Kind;

// One row per case: the body's first failingRuns runs throw kind, and raised is matched exactly
// against the error's message.
struct RetryCase {
    const char* name;
    int failingRuns; // the first runs that fail
    Kind kind;
    bool insideCallersTransaction;
    int expectedRuns;
    const char* raised; // the start of what is raised, "" when the save went through
};

class SaveRetry : public testkit::DatabaseTest {
protected:
    int rows() { return db.scalar("SELECT COUNT(*) FROM Billing..tbParsLastNumber").toInt(); }
};

TEST_F(SaveRetry, OnlyAWholeSaveThatMetAnotherIsRunAgainAndNeverHalfDone) {
    const RetryCase cases[] = {
        {"conflict twice", 2, Kind::Conflict, false, 3, ""},
        {"conflict every time", 100, Kind::Conflict, false, db::kSaveAttempts,
         "The save failed and nothing of it was stored. Other workstations were saving the same "
         "records at the same moment (could not serialize). Save again."},
        {"busy", 1, Kind::Busy, false, 1, "could not serialize"},
        {"conflict inside the caller's save", 1, Kind::Conflict, true, 1, "could not serialize"},
    };
    for (const RetryCase& t : cases) {
        // Emptying the table each time means rows() counts only this case's inserts.
        db.execute("DELETE FROM Billing..tbParsLastNumber");
        std::optional<db::Transaction> outer;
        if (t.insideCallersTransaction)
            outer.emplace(db.transaction());
        int runs = 0;
        QString raised;
        try {
            db::retrySave(db, [&] {
                auto tx = db.transaction();
                db.execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (?)", {++runs});
                // With failingRuns 2, runs 1 and 2 throw and run 3 commits, so runs is 3 and one
                // row is left.
                if (runs <= t.failingRuns)
                    throw db::DbError("could not serialize", {}, t.kind);
                tx.commit();
            });
        } catch (const db::DbError& e) {
            raised = e.message();
        }
        // The outer transaction is committed after retrySave, so any insert left inside it would
        // be counted below.
        if (outer)
            outer->commit();
        EXPECT_EQ(runs, t.expectedRuns) << t.name;
        EXPECT_EQ(raised, t.raised) << t.name;
        // A raised error means no run's insert was kept; a save that went through leaves exactly
        // one row, so failed runs were rolled back.
        EXPECT_EQ(rows(), *t.raised ? 0 : 1) << t.name;
    }
}

TEST_F(SaveRetry, ALockOutsideATransactionIsRefused) {
    // Without a transaction lockBill throws; inside one it returns 0.
    EXPECT_THROW(db::lockBill(db, "260001"), db::DbError);
    auto tx = db.transaction();
    EXPECT_EQ(db::lockBill(db, "260001"), 0);
}

} // namespace
