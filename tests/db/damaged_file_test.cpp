#include "data_folder.h"
#include "db/db_error.h"
#include "server/server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Without checkFiles the damage is only met when a query touches the page; kChecked makes the open
// itself inspect the files.
const db::OpenOptions kUnchecked{.createMissing = false};
const db::OpenOptions kChecked{.createMissing = false, .checkFiles = true};

// A folder whose Billing.db has lost 100 bytes of the daily bill's first page, as a failing
// disk or an interrupted copy leaves it.
class DamagedFolder : public ::testing::Test {
protected:
    DamagedFolder() {
        qint64 offset = 0;
        {
            // The connection lives only in this block, so it is closed before the file is
            // overwritten below.
            auto c = server::open(dir.path());
            for (int i = 0; i < 50; ++i)
                c->execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Amount) "
                           "VALUES ('100001', 'LB', ?)",
                           {i});
            // rootpage counts from 1, so page n starts at (n - 1) * page size: a root page of 3
            // with 4096-byte pages gives offset 8192.
            offset = (c->scalar("SELECT rootpage FROM Billing..sqlite_master WHERE name = "
                                "'tbBillDailyBill'")
                          .toLongLong() -
                      1) *
                     c->scalar("PRAGMA main.page_size").toLongLong();
        }
        QFile file(dir.filePath("Billing.db"));
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(offset);
        // Overwriting the page's start with 0xff bytes leaves a page SQLite reports as malformed.
        file.write(QByteArray(100, '\xff'));
    }

    // Opens its own unchecked connection, so the count is what the files hold, not what the test's
    // connection sees.
    int patients() {
        return server::open(dir.path(), kUnchecked)
            ->scalar("SELECT COUNT(*) FROM Patient_Data..tbMaster")
            .toInt();
    }

    QTemporaryDir dir;
};

TEST_F(DamagedFolder, TheStartRefusesTheDamagedFileByName) {
    try {
        server::open(dir.path(), kChecked);
        FAIL() << "a damaged folder opened";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::Damaged);
        EXPECT_TRUE(e.message().startsWith("The database file Billing.db in " +
                                           QDir::toNativeSeparators(dir.path())))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("system administrator"));
        // The message must name only the damaged file, not the sound ones opened beside it.
        for (const QString other : {"Patient_Data.db", "Build_File.db", "Medicare.db"})
            EXPECT_FALSE(e.message().contains(other));
    }
}

TEST_F(DamagedFolder, AMalformedFileMetLaterIsNamedAndNothingMoreIsWritten) {
    auto c = server::open(dir.path(), kUnchecked);
    QString first;
    try {
        c->query("SELECT * FROM Billing..tbBillDailyBill");
        FAIL() << "read a damaged table";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::Damaged);
        first = e.message();
    }
    EXPECT_TRUE(first.startsWith("The database file Billing.db in ")) << first.toStdString();
    EXPECT_TRUE(first.contains("malformed"));
    EXPECT_TRUE(first.contains("Stop working in the program and call the system administrator"));

    // Saves after it, in a transaction or not and in a sound file too, are refused alike.
    const auto save = [&] {
        // One write runs inside a transaction and the other without one; both must be refused.
        auto tx = c->transaction();
        c->execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName) VALUES ('H1', 'A')");
        tx.commit();
    };
    for (const std::function<void()>& write :
         {std::function<void()>(save), std::function<void()>([&] {
              c->execute("INSERT INTO Patient_Data..tbMaster (HospNum) VALUES ('H2')");
          })}) {
        try {
            write();
            ADD_FAILURE() << "wrote after the damage was found";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.kind(), db::DbError::Kind::Damaged);
            // Each later refusal repeats the first message, so the damaged file is named again.
            EXPECT_TRUE(e.message().contains(first)) << e.message().toStdString();
        }
    }
    // The refused save must not leave its transaction open.
    EXPECT_FALSE(c->inTransaction());
    // What is sound still reads.
    EXPECT_EQ(c->scalar("SELECT COUNT(*) FROM Patient_Data..tbMaster").toInt(), 0);
    // Closing the test's connection first means the fresh count of 0 shows that neither insert
    // reached the file.
    c.reset();
    EXPECT_EQ(patients(), 0);
}

using testkit::DatabaseTest;

// The database answers a write to a folder that turned read-only as it answers a connection
// that may only read.
TEST_F(DatabaseTest, AFolderThatTurnedReadOnlyIsNamedNotQuotedRaw) {
    SKIP_ON_SERVER();
    // query_only makes SQLite refuse writes as it would for a folder it may not write to.
    db.execute("PRAGMA query_only = 1");
    try {
        auto tx = db.transaction();
        db.execute("INSERT INTO Patient_Data..tbMaster (HospNum) VALUES ('H1')");
        tx.commit();
        FAIL() << "saved to a read-only folder";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::ReadOnly);
        EXPECT_TRUE(e.message().startsWith("The data folder " +
                                           QDir::toNativeSeparators(folder.path()) +
                                           " cannot be written"))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("what you typed is still on the screen"));
    }
    // Lifting query_only, this insert shows that the same connection can save again.
    db.execute("PRAGMA query_only = 0");
    db.execute("INSERT INTO Patient_Data..tbMaster (HospNum) VALUES ('H1')");
}

} // namespace
