#include "data_folder.h"
#include "db/db_error.h"

#include <QDir>

namespace {

using testkit::DatabaseTest;

void saveLongNames(db::Connection& c, int count) {
    auto tx = c.transaction();
    for (int i = 0; i < count; ++i)
        c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName) VALUES (?, ?)",
                  {QStringLiteral("H%1").arg(i), QString(4000, QLatin1Char('X'))});
    tx.commit();
}

int patients(db::Connection& c) {
    return c.scalar("SELECT COUNT(*) FROM Patient_Data..tbMaster").toInt();
}

// A data folder whose disk has no room left is named in words the clerk can act on; nothing of
// the save is stored, and the same save goes through once there is room again.
TEST_F(DatabaseTest, AFullDataFolderIsNamedNothingOfTheSaveIsStoredAndSavingResumes) {
    SKIP_ON_SERVER();
    // The file may grow no further than it is: SQLite answers as on a full disk.
    const int pages = db.scalar("PRAGMA Patient_Data.page_count").toInt();
    db.execute(QStringLiteral("PRAGMA Patient_Data.max_page_count = %1").arg(pages));
    try {
        saveLongNames(db, 50);
        FAIL() << "saved into a full folder";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::Full);
        const QString text = e.message();
        EXPECT_TRUE(text.startsWith("The data folder " + QDir::toNativeSeparators(folder.path()) +
                                    " is full"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("nothing of this save was stored")) << text.toStdString();
        EXPECT_TRUE(text.contains("what you typed is still on the screen")) << text.toStdString();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(patients(db), 0);

    db.execute("PRAGMA Patient_Data.max_page_count = 1073741823");
    saveLongNames(db, 50);
    EXPECT_EQ(patients(db), 50);
}

} // namespace
