#include "data_folder.h"
#include "db/db_error.h"
#include "db/like_pattern.h"

namespace {

using testkit::DatabaseTest;

// What a clerk may type into a name: each is kept as typed and found again by the caseless
// search, and matches nothing else (no quote ends the value, no "%" or "_" is a wildcard).
TEST_F(DatabaseTest, TypedTextIsSavedAndFoundBackExactly) {
    const struct {
        QString typed;
        const char* what;
    } cases[] = {
        {QStringLiteral("O'BRIEN"), "a quote"},
        {QStringLiteral("'; drop table x; --"), "a statement after a quote"},
        {QStringLiteral("%"), "the wildcard of any text"},
        {QStringLiteral("_"), "the wildcard of one character"},
        {QString(5000, QLatin1Char('W')), "5,000 characters"},
        {QStringLiteral("ACUÑA"), "a letter beyond A to Z"},
        {QStringLiteral("漢字"), "letters beyond Latin"},
        {QStringLiteral("TAB\tAND\r\nLINES"), "the control characters a text may hold"},
    };
    // What a wildcard or a cut-off value would find as well.
    db.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName) VALUES ('OTHER', 'X')");
    int serial = 0;
    for (const auto& c : cases) {
        const QString hospNum = QStringLiteral("T%1").arg(++serial);
        db.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName) VALUES (?, ?)",
                   {hospNum, c.typed});
        EXPECT_EQ(
            db.scalar("SELECT LastName FROM Patient_Data..tbMaster WHERE HospNum = ?", {hospNum})
                .toString(),
            c.typed)
            << c.what;
        const db::Recordset found =
            db.query("SELECT HospNum FROM Patient_Data..tbMaster WHERE FoldCase(LastName) LIKE "
                     "FoldCase(?) ESCAPE '\\'",
                     {db::likeLiteral(c.typed.toLower())});
        ASSERT_FALSE(found.eof()) << c.what;
        EXPECT_EQ(found.text("HospNum"), hospNum) << c.what;
        EXPECT_EQ(found.recordCount(), 1) << c.what;
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Patient_Data..tbMaster").toInt(), serial + 1);
}

// A control character is refused by name before anything reaches the database, in a save
// and in a search alike; the save's other rows stay unwritten.
TEST_F(DatabaseTest, TypedControlCharacterIsRefusedClearly) {
    const QString cases[] = {
        QStringLiteral("ACU") + QChar(0) + QStringLiteral("ÑA"),
        QStringLiteral("BELL") + QChar(7),
        QChar(0x1b) + QStringLiteral("[2J"),
    };
    for (const QString& typed : cases) {
        try {
            auto tx = db.transaction();
            db.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName) VALUES ('A', 'A')");
            db.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName) VALUES (?, ?)",
                       {"B", typed});
            tx.commit();
            ADD_FAILURE() << "saved: " << typed.toStdString();
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains("control character")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("[U+00"))) << e.message().toStdString();
        }
        EXPECT_THROW(
            db.query("SELECT HospNum FROM Patient_Data..tbMaster WHERE LastName = ?", {typed}),
            db::DbError);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Patient_Data..tbMaster").toInt(), 0);
    // The connection goes on as before.
    db.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName) VALUES (?, ?)",
               {"C", "ACUÑA"});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Patient_Data..tbMaster").toInt(), 1);
}

// The statement the server receives holds a placeholder where the value was, never the value.
TEST_F(DatabaseTest, ServerReceivesValuesApartFromTheStatement) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    const QString statement =
        db.scalar("SELECT query FROM pg_stat_activity WHERE pid = pg_backend_pid() AND ? <> ''",
                  {"VALUE-KEPT-APART"})
            .toString();
    EXPECT_FALSE(statement.contains("VALUE-KEPT-APART")) << statement.toStdString();
    EXPECT_TRUE(statement.contains("$1")) << statement.toStdString();
}

} // namespace
