#include "data_folder.h"
#include "db/db_error.h"

#include <QElapsedTimer>
#include <QThread>
#include <thread>

namespace {

using testkit::DatabaseTest;

const char* const kAddPatient =
    "INSERT INTO Patient_Data..tbMaster (HospNum, LastName) VALUES (?, ?)";

int patients(db::Connection& c) {
    return c.scalar("SELECT COUNT(*) FROM Patient_Data..tbMaster").toInt();
}

// Another workstation in the middle of reading: it holds a shared lock, so no commit can finish.
std::unique_ptr<db::Connection> readingWorkstation(const testkit::DataFolder& folder) {
    auto reader = folder.openAnother();
    reader->execute("BEGIN");
    patients(*reader);
    return reader;
}

TEST_F(DatabaseTest, ACommitRefusedForALockRollsBackAndTheNextSaveCommits) {
    SKIP_ON_SERVER();
    db.setBusyTimeout(100);
    auto reader = readingWorkstation(folder);
    {
        auto tx = db.transaction();
        db.execute(kAddPatient, {"H1", "REFUSED"});
        try {
            tx.commit();
            FAIL() << "committed while another workstation read";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.kind(), db::DbError::Kind::Busy);
            EXPECT_TRUE(e.message().startsWith("The save failed and nothing of it was stored."))
                << e.message().toStdString();
        }
    }
    EXPECT_FALSE(db.inTransaction());
    reader->execute("COMMIT");

    // The next save is a transaction of its own, not a savepoint of the refused one.
    {
        auto tx = db.transaction();
        db.execute(kAddPatient, {"H2", "SAVED"});
        tx.commit();
    }
    EXPECT_EQ(reader->scalar("SELECT group_concat(HospNum) FROM Patient_Data..tbMaster"), "H2");
    // Nothing of the refused save holds the database: the other workstation writes at once.
    reader->setBusyTimeout(100);
    reader->execute(kAddPatient, {"H3", "OTHER"});
    reader.reset();
    EXPECT_EQ(patients(db), 2);
}

// A poll's wait for another workstation's lock, abandoned as its window or the program closes,
// ends at once rather than at its bound.
TEST_F(DatabaseTest, AnAbandonedWaitForAnotherWorkstationsLockEndsAtOnce) {
    SKIP_ON_SERVER();
    db.setBusyTimeout(60000);
    auto writer = folder.openAnother();
    auto held = writer->transaction();
    writer->execute(kAddPatient, {"H1", "HELD"});
    std::thread closing([this] {
        QThread::msleep(200);
        db.abandonWaits();
    });
    QElapsedTimer took;
    took.start();
    std::optional<db::DbError::Kind> failedAs;
    try {
        db.execute(kAddPatient, {"H2", "WAITED"});
    } catch (const db::DbError& e) {
        failedAs = e.kind();
    }
    closing.join();
    EXPECT_EQ(failedAs, db::DbError::Kind::Busy);
    // Far below the bound of a minute.
    EXPECT_LT(took.elapsed(), 20000);
}

TEST_F(DatabaseTest, AStatementThatWaitedTooLongSaysAnotherWorkstationHoldsTheDatabase) {
    SKIP_ON_SERVER();
    db.setBusyTimeout(100);
    auto writer = folder.openAnother();
    auto held = writer->transaction();
    writer->execute(kAddPatient, {"H1", "PENDING"});
    try {
        db.execute(kAddPatient, {"H2", "WAITED"});
        FAIL() << "wrote past another workstation's write lock";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::Busy);
        EXPECT_TRUE(e.message().contains("Another workstation")) << e.message().toStdString();
    }
    held.commit();
    db.execute(kAddPatient, {"H2", "WAITED"});
    EXPECT_EQ(patients(db), 2);
}

// The layer above shows the busy pointer for exactly the time a statement waits.
TEST_F(DatabaseTest, AWaitForAnotherWorkstationsLockIsToldWhenItStartsAndEnds) {
    SKIP_ON_SERVER();
    QList<bool> told;
    db::setLockWaitObserver([&told](bool waiting) { told << waiting; });
    db.setBusyTimeout(100);
    db.execute(kAddPatient, {"H1", "FREE"});
    EXPECT_TRUE(told.isEmpty());
    {
        auto writer = folder.openAnother();
        auto held = writer->transaction();
        writer->execute(kAddPatient, {"H2", "PENDING"});
        EXPECT_THROW(db.execute(kAddPatient, {"H3", "WAITED"}), db::DbError);
    }
    EXPECT_EQ(told, (QList<bool>{true, false}));
    db::setLockWaitObserver({});
    EXPECT_EQ(patients(db), 1);
}

// Saves go one at a time on either engine: a second waits for the first, then gives up as busy.
TEST_F(DatabaseTest, ASaveThatWaitedTooLongForAnotherSaysSoAndLeavesNothingOpen) {
    db.setBusyTimeout(100);
    auto writer = folder.openAnother();
    auto held = writer->transaction();
    writer->execute(kAddPatient, {"H1", "PENDING"});
    try {
        auto tx = db.transaction();
        FAIL() << "began a save beside another workstation's";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::Busy);
        EXPECT_TRUE(e.message().contains("Another workstation")) << e.message().toStdString();
    }
    EXPECT_FALSE(db.inTransaction());
    held.commit();
    auto tx = db.transaction();
    db.execute(kAddPatient, {"H2", "WAITED"});
    tx.commit();
    EXPECT_EQ(patients(*writer), 2);
}

TEST_F(DatabaseTest, ANestedSaveStillCommitsWithItsOuterTransaction) {
    {
        auto outer = db.transaction();
        {
            auto inner = db.transaction();
            db.execute(kAddPatient, {"H1", "INNER"});
            inner.commit();
        }
        EXPECT_TRUE(db.inTransaction());
        outer.commit();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(patients(*folder.openAnother()), 1);
}

} // namespace
