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

// What the program read back goes back as it is: a stored text holding a control character
// (an address an older program took with a vertical tab, a pasted bell) is kept, found and sent
// again on both engines. A NUL, which the server cannot keep, is refused there by name rather
// than cut short, and the connection goes on.
TEST_F(DatabaseTest, StoredControlCharactersGoBackAndForthAsTheyAre) {
    const QString nul = QStringLiteral("ACU") + QChar(0) + QStringLiteral("ÑA");
    const QString cases[] = {
        QStringLiteral("Blk 4") + QChar(0x0b) + QStringLiteral("Lot 7"),
        QStringLiteral("BELL") + QChar(7),
        QChar(0x1b) + QStringLiteral("[2J"),
        nul,
    };
    int serial = 0;
    for (const QString& stored : cases) {
        const QString hospNum = QStringLiteral("C%1").arg(++serial);
        const auto save = [&] {
            db.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName) VALUES (?, ?)",
                       {hospNum, stored});
        };
        if (testkit::onServer() && stored == nul) {
            try {
                save();
                ADD_FAILURE() << "a NUL sent to the server";
            } catch (const db::DbError& e) {
                EXPECT_TRUE(e.message().contains("NUL")) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains("ACU[U+0000]ÑA")) << e.message().toStdString();
            }
            EXPECT_TRUE(
                db.query("SELECT 1 FROM Patient_Data..tbMaster WHERE HospNum = ?", {hospNum})
                    .eof());
            continue;
        }
        save();
        EXPECT_EQ(
            db.scalar("SELECT HospNum FROM Patient_Data..tbMaster WHERE LastName = ?", {stored})
                .toString(),
            hospNum);
        const QString read =
            db.scalar("SELECT LastName FROM Patient_Data..tbMaster WHERE HospNum = ?", {hospNum})
                .toString();
        EXPECT_EQ(read, stored);
        db.execute("UPDATE Patient_Data..tbMaster SET FirstName = ? WHERE HospNum = ?",
                   {read, hospNum});
    }
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM Patient_Data..tbMaster WHERE FirstName = LastName").toInt(),
        testkit::onServer() ? 3 : 4);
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
