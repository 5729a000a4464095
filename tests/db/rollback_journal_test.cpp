#include "data_folder.h"
#include "db/db_error.h"
#include "db/sqlite_backend.h"
#include "folder_files.h"
#include "power_cut.h"
#include "server/demo/demo_data.h"
#include "server/server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const db::OpenOptions kExistingOnly{.createMissing = false};
const db::OpenOptions kAtTheStart{.createMissing = false, .checkFiles = true};
const db::OpenOptions kToCopy{.createMissing = false, .checkFiles = true, .readOnly = true};
constexpr int kPageSize = 4096;

// The refusal `open` raised for the folder, or "" when it opened.
db::DbError refusal(const QString& folder, const db::OpenOptions& options) {
    try {
        server::open(folder, options);
    } catch (const db::DbError& e) {
        return e;
    }
    return db::DbError({});
}

int charges(db::Connection& c) {
    return c.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill").toInt();
}

// The charge lines' count and sum: what a save in place changes.
std::string chargeTotals(db::Connection& c) {
    const db::Recordset totals =
        c.query("SELECT COUNT(*), SUM(Amount) FROM Billing..tbBillDailyBill");
    return (totals.field(0).toString() + " / " + totals.field(1).toString()).toStdString();
}

// One save of `count` charge lines.
QStringList chargeLines(int count, const QString& item) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Amount, "
                                "ItemID) VALUES ('260001', 'LB', %1, '%2')")
                     .arg(100 + i)
                     .arg(item);
    return lines;
}

void save(const QString& folder, const QStringList& writes) {
    auto c = server::open(folder, kExistingOnly);
    auto tx = c->transaction();
    for (const QString& sql : writes)
        c->execute(sql);
    tx.commit();
}

bool onBilling(const testkit::DiskStep& step) {
    return step.path.endsWith(QStringLiteral("/Billing.db"));
}

// What the disk holds when the power goes as the save commits, at its first write to
// Billing.db: the journal synced, nothing of the save in the file yet. The save then goes
// through in `folder`.
QMap<QString, QByteArray> cutAtItsCommit(const QString& folder, const QStringList& writes) {
    testkit::PowerCut power(folder, [](const testkit::DiskStep& step) {
        return step.kind == testkit::DiskStep::Kind::Write && onBilling(step);
    });
    save(folder, writes);
    return power.left();
}

bool hot(const QString& journal) {
    QFile file(journal);
    const QByteArray first = file.open(QIODevice::ReadOnly) ? file.read(1) : QByteArray();
    return !first.isEmpty() && first[0] != '\0';
}

// What the disk holds before each step on Billing.db, its journal and its super-journal while
// the journal is hot, from the commit's first step to the journal's deletion: where the power
// or a kill may cut the save. The save then goes through in `folder`; it writes no other file.
QList<QMap<QString, QByteArray>> cutsInItsCommit(const QString& folder,
                                                 const QStringList& writes) {
    const QDir dir(folder);
    QMap<QString, QByteArray> others = testkit::bytesIn(folder);
    others.remove("Billing.db");
    QList<QMap<QString, QByteArray>> cuts;
    testkit::PowerCut power(folder, [&](const testkit::DiskStep& step) {
        if (!step.path.startsWith(dir.filePath("Billing.db")) ||
            !hot(dir.filePath("Billing.db-journal")))
            return false;
        QMap<QString, QByteArray> left = others;
        for (const QString& name : dir.entryList({"Billing.db*"}, QDir::Files)) {
            QFile lying(dir.filePath(name));
            EXPECT_TRUE(lying.open(QIODevice::ReadOnly));
            left[name] = lying.readAll();
        }
        cuts << left;
        return false;
    });
    save(folder, writes);
    return cuts;
}

QByteArray page(const QByteArray& file, int number) {
    return file.mid(qint64(number - 1) * kPageSize, kPageSize);
}

QStringList keptCopies(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.before-rollback*")}, QDir::Files, QDir::Name);
}

QStringList journals(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*-journal")}, QDir::Files, QDir::Name);
}

class JournalBeside : public ::testing::Test {
protected:
    void SetUp() override { SKIP_ON_SERVER(); }
    // A folder of the test's, `bytes` in it.
    QString folderOf(const QString& name, const QMap<QString, QByteArray>& bytes) {
        const QString folder = dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        testkit::putBack(folder, bytes);
        return folder;
    }
    // `folder` holding the folder "origin" of 300 charge lines cut inside a save that changes
    // them in place: its journal lacks the file's first page, so the program cannot tell whose
    // it is.
    void cutInPlaceSave(const QString& folder) {
        const QString origin = dir.filePath("origin");
        {
            auto c = server::open(origin);
            for (int i = 0; i < 300; ++i)
                c->execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Amount, "
                           "HospNum) VALUES ('260001', 'LB', 1, ?)",
                           {QString(400, QChar('a' + i % 26))});
        }
        ASSERT_NO_FATAL_FAILURE(
            testkit::cutSave(QDir(origin).filePath("Billing.db"),
                             {"UPDATE tbBillDailyBill SET HospNum = upper(HospNum)"}, folder));
    }

    QTemporaryDir dir;
};

// The file's own save cut anywhere in its commit (the file grown ahead of its pages, its first
// page written with the counter one up, the pages after it, the file synced, the journal about
// to go) is rolled back in silence, as SQLite does: nothing kept, nothing told, the lines as
// they were before the save.
TEST_F(JournalBeside, TheFilesOwnSaveCutAnywhereInItsCommitIsRolledBackInSilence) {
    const QString origin = dir.filePath("origin");
    server::demo::fillDemoData(*server::open(origin));
    const struct {
        const char* name;
        QStringList writes;
    } saves[] = {
        {"a charge line", chargeLines(1, "CUT")},
        {"400 charge lines, which grow the file", chargeLines(400, "CUT")},
        {"every line changed in place", {"UPDATE Billing..tbBillDailyBill SET Amount = Amount + 1"}},
    };
    for (const auto& s : saves) {
        SCOPED_TRACE(s.name);
        const QString folder = folderOf(s.name, testkit::bytesIn(origin));
        const std::string before = chargeTotals(*server::open(folder, kExistingOnly));
        const QList<QMap<QString, QByteArray>> cuts = cutsInItsCommit(folder, s.writes);
        const std::string after = chargeTotals(*server::open(folder, kExistingOnly));
        ASSERT_GE(cuts.size(), 4);
        for (qsizetype at = 0; at < cuts.size(); ++at) {
            SCOPED_TRACE(at);
            testkit::putBack(folder, cuts[at]);
            auto opened = server::open(folder, kAtTheStart);
            EXPECT_TRUE(opened->openingNotes().isEmpty())
                << opened->openingNotes().join("\n").toStdString();
            EXPECT_TRUE(keptCopies(folder).isEmpty());
            EXPECT_TRUE(journals(folder).isEmpty());
            // Once its super-journal is gone, the save went through.
            EXPECT_EQ(chargeTotals(*opened), cuts[at].keys().join(",").contains("-mj") ? before : after);
        }
    }
}

// Two copies of one folder that went on apart (a folder copied to a second machine) made as
// many saves each, their first pages byte for byte alike; or this one a save more. The other
// copy's journal, cut at its commit, beside this file of as many saves would replace its charge
// lines by the other's: it is played only with the file and the journal kept and told. Where
// this file made a save more, nothing in it tells the other copy's journal from the file's own
// commit under way: it is rolled back as SQLite would, in silence. The file's own journal of a
// save cut at its commit gives back nothing the file does not hold and is rolled back silently;
// where a power cut wrote a later page of that commit before the first, it cannot be told from
// another copy's, and is rolled back as such: refused, it would leave the file half saved.
TEST_F(JournalBeside, AnotherCopysJournalIsNeverPlayedWithoutAWordWhereTheFileTellsIt) {
    const QString origin = dir.filePath("origin");
    server::open(origin);
    const QString ours = folderOf("ours", testkit::bytesIn(origin));
    const QString theirs = folderOf("theirs", testkit::bytesIn(origin));
    save(ours, chargeLines(10, "OURS"));
    save(theirs, chargeLines(5, "THEIRS"));
    const QMap<QString, QByteArray> oursAsSaved = testkit::bytesIn(ours);
    const QMap<QString, QByteArray> theirsCut = cutAtItsCommit(theirs, chargeLines(1, "CUT"));
    ASSERT_TRUE(theirsCut.contains("Billing.db-journal"));
    ASSERT_TRUE(page(oursAsSaved.value("Billing.db"), 1) == page(theirsCut.value("Billing.db"), 1));
    save(ours, chargeLines(1, "OURS AGAIN"));
    const QMap<QString, QByteArray> oursOneMore = testkit::bytesIn(ours);
    // The commit's page written before its first one, the power gone between.
    QMap<QString, QByteArray> reordered = theirsCut;
    const QByteArray committed = testkit::bytesIn(theirs).value("Billing.db");
    for (int n = 2; n * kPageSize <= committed.size(); ++n)
        if (page(committed, n) != page(theirsCut.value("Billing.db"), n)) {
            reordered["Billing.db"].replace(qint64(n - 1) * kPageSize, kPageSize,
                                            page(committed, n));
            break;
        }
    ASSERT_FALSE(reordered == theirsCut);
    // A save of the program's names the super-journal of its files at the end of its journal,
    // by the folder's path: the cases lie where the cut save did.
    QMap<QString, QByteArray> theirJournals = theirsCut;
    for (const QString& name : oursAsSaved.keys())
        theirJournals.remove(name);

    const struct {
        const char* name;
        QMap<QString, QByteArray> files;
        bool told;
    } cases[] = {
        {"the file's own, cut at its commit", theirsCut, false},
        {"the file's own, a later page of the commit written first", reordered, true},
        {"the other copy's, as many saves made", oursAsSaved, true},
        {"the other copy's, this file a save more", oursOneMore, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, QByteArray> files = c.files;
        files.insert(theirJournals);
        testkit::putBack(theirs, files);
        const auto lay = testkit::digestsIn(theirs);

        auto opened = server::open(theirs, kAtTheStart);
        EXPECT_TRUE(journals(theirs).isEmpty());
        // Rolled back: the other copy's lines as they were before its cut save.
        EXPECT_EQ(charges(*opened), 5);
        if (!c.told) {
            EXPECT_TRUE(opened->openingNotes().isEmpty());
            EXPECT_TRUE(keptCopies(theirs).isEmpty());
            continue;
        }
        EXPECT_EQ(opened->openingNotes().size(), 1);
        EXPECT_TRUE(opened->openingNotes().join("").contains(
            "as Billing.db.before-rollback and Billing.db-journal.before-rollback"))
            << opened->openingNotes().join("").toStdString();
        auto now = testkit::digestsIn(theirs);
        EXPECT_EQ(now["Billing.db.before-rollback"], lay.at("Billing.db"));
        EXPECT_EQ(now["Billing.db-journal.before-rollback"], lay.at("Billing.db-journal"));
    }
}

// A journal of a save the file made before a VACUUM, put back beside it, would write its
// pages into the file VACUUM rebuilt and shortened, and leave the rest of the old length
// zeros: it gives back none of the pages the file no longer has, so it cannot be the file's
// own. It is refused, and the file and the journal are kept to the byte.
TEST_F(JournalBeside, AJournalFromBeforeAVacuumIsRefusedAndTheFileKept) {
    const QString folder = dir.filePath("folder");
    server::open(folder);
    QStringList many;
    for (int i = 0; i < 2000; ++i)
        many << QStringLiteral("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, Amount, "
                               "ItemID) VALUES ('260001', 'LB', 1, '%1')")
                    .arg(QString(400, QChar('a' + i % 26)));
    save(folder, many);
    save(folder, {"DELETE FROM Billing..tbBillDailyBill WHERE Amount = 1 AND rowid % 10 <> 0"});
    const QString file = QDir(folder).filePath("Billing.db");
    QStringList growing;
    for (int i = 0; i < 300; ++i)
        growing << QStringLiteral("INSERT INTO tbBillDailyBill (IDNum, RevenueID, Amount, ItemID) "
                                  "VALUES ('260002', 'LB', 2, '%1')")
                       .arg(QString(400, QChar('a' + i % 26)));
    const QString cut = dir.filePath("cut");
    ASSERT_NO_FATAL_FAILURE(testkit::cutSave(file, growing, cut));
    const qint64 pagesThen = QFileInfo(file).size() / kPageSize;
    testkit::changeFileAlone(file, "VACUUM");
    const qint64 pagesNow = QFileInfo(file).size() / kPageSize;
    ASSERT_LT(pagesNow, pagesThen);
    ASSERT_TRUE(QFile::copy(QDir(cut).filePath("Billing.db-journal"), file + "-journal"));

    const auto before = testkit::digestsIn(folder);
    for (const db::OpenOptions& options : {kExistingOnly, kAtTheStart, kToCopy}) {
        const db::DbError e = refusal(folder, options);
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("The database file Billing.db in %1 cannot be opened: beside it lies "
                           "Billing.db-journal, a rollback journal that is not the file's own as "
                           "the file lies now (it was written when the file had %2 pages, and "
                           "it has %3)")
                .arg(QDir::toNativeSeparators(folder))
                .arg(pagesThen)
                .arg(pagesNow)))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Nothing was changed"));
        EXPECT_EQ(testkit::digestsIn(folder), before);
    }
}

// A journal of a save the file made before a VACUUM that left it as many pages long cannot be
// told from the file's own as it lies: kept with the file, it is rolled back, which leaves the
// sound file damaged. The file is checked at once and put back as it lay, the journal set aside
// under its kept name, and the start refused, naming the journal as not the file's own.
TEST_F(JournalBeside, AJournalFromBeforeAVacuumOfTheSameLengthLeavesTheFileAsItLay) {
    const QString folder = dir.filePath("folder");
    server::open(folder);
    const QString file = QDir(folder).filePath("Billing.db");
    const QString cut = dir.filePath("cut");
    ASSERT_NO_FATAL_FAILURE(testkit::cutSave(file, chargeLines(300, "BEFORE").replaceInStrings("Billing..", ""), cut));
    const qint64 pagesThen = QFileInfo(file).size() / kPageSize;
    testkit::changeFileAlone(file, "VACUUM");
    ASSERT_EQ(QFileInfo(file).size() / kPageSize, pagesThen);
    const QByteArray journal = testkit::bytesIn(cut).value("Billing.db-journal");
    const QByteArray sound = testkit::bytesIn(folder).value("Billing.db");

    for (const db::OpenOptions& options : {kExistingOnly, kAtTheStart}) {
        SCOPED_TRACE(options.checkFiles);
        QMap<QString, QByteArray> files = testkit::bytesIn(folder);
        files["Billing.db-journal"] = journal;
        testkit::putBack(folder, files);
        const db::DbError e = refusal(folder, options);
        EXPECT_EQ(e.kind(), db::DbError::Kind::Damaged);
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("The database file Billing.db in %1 cannot be opened: beside it lay "
                           "Billing.db-journal, a rollback journal that is not the file's own: "
                           "played, it left the file damaged (")
                .arg(QDir::toNativeSeparators(folder))))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("The program put the file back as it lay and kept the "
                                         "journal as Billing.db-journal.before-rollback"))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("Restore it from the last backup"));
        const QMap<QString, QByteArray> now = testkit::bytesIn(folder);
        EXPECT_TRUE(now.value("Billing.db") == sound);
        EXPECT_TRUE(now.value("Billing.db-journal.before-rollback") == journal);
        EXPECT_TRUE(journals(folder).isEmpty());
        EXPECT_EQ(keptCopies(folder).join(", ").toStdString(), "Billing.db-journal.before-rollback");
        EXPECT_EQ(charges(*server::open(folder, kAtTheStart)), 0);
    }
}

// Once the file and its journal were kept before a rollback, whatever the opening then meets
// (the file damaged where the journal gives nothing back, another file damaged) is told with
// where the copies lie: the kept file may be all that holds the work.
TEST_F(JournalBeside, AfterCopiesWereKeptEveryFailureOfTheOpeningNamesThem) {
    const QString cut = dir.filePath("cut");
    ASSERT_NO_FATAL_FAILURE(cutInPlaceSave(cut));
    const QString origin = dir.filePath("origin");
    // The first page of a table other than the lines, which the journal does not hold.
    const auto damaged = [&](const QString& database) {
        QMap<QString, QByteArray> files = testkit::bytesIn(cut);
        const QString name = db::databaseFileName(database);
        const QString schema = db::SqliteBackend::schemaName(database);
        auto c = server::open(origin, kExistingOnly);
        const qint64 root =
            c->scalar(QStringLiteral("SELECT MAX(rootpage) FROM %1.sqlite_master WHERE type = "
                                     "'table' AND name <> 'tbBillDailyBill'")
                          .arg(schema))
                .toLongLong();
        files[name].replace((root - 1) * kPageSize, 8, QByteArray(8, '\xff'));
        return files;
    };
    for (const QString database : {"Billing", "Medicare"}) {
        SCOPED_TRACE(database.toStdString());
        const QMap<QString, QByteArray> lay = damaged(database);
        const QString folder = folderOf(database, lay);
        const db::DbError e = refusal(folder, kAtTheStart);
        EXPECT_EQ(e.kind(), db::DbError::Kind::Damaged);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("The database file %1.db in %2 cannot "
                                                          "be read (")
                                               .arg(database, QDir::toNativeSeparators(folder))))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Restore it from the last backup"));
        EXPECT_TRUE(e.message().contains("as Billing.db.before-rollback and "
                                         "Billing.db-journal.before-rollback beside them in " +
                                         QDir::toNativeSeparators(folder)))
            << e.message().toStdString();
        const QMap<QString, QByteArray> now = testkit::bytesIn(folder);
        EXPECT_TRUE(now.value("Billing.db.before-rollback") == lay.value("Billing.db"));
        EXPECT_TRUE(now.value("Billing.db-journal.before-rollback") ==
                    lay.value("Billing.db-journal"));
    }
}

// The copies kept before a rollback are told only where the rollback was made: a start refused
// for another file before it (Medicare.db replaced by a copy of Station.db) leaves none and
// tells none. Copies of the same bytes already lying there (a start stopped between the copies
// and the rollback) are not made again.
TEST_F(JournalBeside, CopiesKeptBeforeARollbackAreToldOnlyOnceItIsMadeAndMadeOnce) {
    const QString folder = dir.filePath("folder");
    ASSERT_NO_FATAL_FAILURE(cutInPlaceSave(folder));
    const QDir at(folder);
    const QByteArray medicare = testkit::bytesIn(folder).value("Medicare.db");
    ASSERT_TRUE(QFile::remove(at.filePath("Medicare.db")));
    ASSERT_TRUE(QFile::copy(at.filePath("Station.db"), at.filePath("Medicare.db")));
    const auto lay = testkit::digestsIn(folder);

    for (int start = 0; start < 2; ++start) {
        const db::DbError e = refusal(folder, kAtTheStart);
        EXPECT_TRUE(e.message().contains("Medicare.db")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("before-rollback")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("rolling back")) << e.message().toStdString();
        EXPECT_EQ(testkit::digestsIn(folder), lay);
    }

    QMap<QString, QByteArray> files = testkit::bytesIn(folder);
    files["Medicare.db"] = medicare;
    files["Billing.db.before-rollback"] = files.value("Billing.db");
    files["Billing.db-journal.before-rollback"] = files.value("Billing.db-journal");
    testkit::putBack(folder, files);
    auto opened = server::open(folder, kAtTheStart);
    EXPECT_TRUE(opened->openingNotes().join("").contains(
        "as Billing.db.before-rollback and Billing.db-journal.before-rollback"))
        << opened->openingNotes().join("").toStdString();
    EXPECT_EQ(keptCopies(folder).join(", ").toStdString(),
              "Billing.db-journal.before-rollback, Billing.db.before-rollback");
}

// A folder's upgrade saves over several files at once: their journals name a super-journal,
// whose deletion is the save's commit. Cut after it, at the journals' own deletion, SQLite
// plays none of the journals left but deletes them: the files are the upgraded ones. Nothing
// is kept and nothing told of a rollback; the copy into a server, which may not delete them,
// refuses the folder.
TEST_F(JournalBeside, AJournalWhoseSuperJournalIsGoneIsNotPlayed) {
    const QString folder = dir.filePath("folder");
    {
        auto c = server::open(folder);
        c->execute("DROP TABLE Station..tbNurseCommunicationFile");
        c->execute("PRAGMA Station.user_version = 0");
        c->execute("DROP TABLE Billing..tbORSchedule");
        c->execute("PRAGMA main.user_version = 12345");
    }
    QMap<QString, QByteArray> left;
    {
        bool superJournalGone = false;
        testkit::PowerCut power(folder, [&](const testkit::DiskStep& step) {
            if (step.kind != testkit::DiskStep::Kind::Delete)
                return false;
            superJournalGone = superJournalGone || step.path.contains("-mj");
            return superJournalGone && step.path.endsWith("-journal");
        });
        server::open(folder, kExistingOnly);
        left = power.left();
    }
    testkit::putBack(folder, left);
    ASSERT_GE(journals(folder).size(), 2);
    ASSERT_TRUE(QDir(folder).entryList({"*-mj*"}, QDir::Files).isEmpty());
    const auto lay = testkit::digestsIn(folder);

    const db::DbError e = refusal(folder, kToCopy);
    EXPECT_TRUE(e.message().contains("cannot be read without writing to it"))
        << e.message().toStdString();
    EXPECT_EQ(testkit::digestsIn(folder), lay);

    auto opened = server::open(folder, kAtTheStart);
    EXPECT_TRUE(opened->openingNotes().isEmpty())
        << opened->openingNotes().join("\n").toStdString();
    // The journals deleted unplayed, every file as it lay.
    auto files = lay;
    std::erase_if(files, [](const auto& file) { return file.first.ends_with("-journal"); });
    EXPECT_EQ(testkit::digestsIn(folder), files);
    EXPECT_TRUE(opened->tableExists("Station", "tbNurseCommunicationFile"));
}

// A new file's creation cut at its commit, before SQLite wrote the first page, leaves beside
// the file a journal of no page, and the file of zeros (sized for the commit) or empty (not yet
// sized): the file's own. The opening rolls it back, which empties the file, and the creation
// takes it up again.
TEST_F(JournalBeside, ANewFilesCreationCutBeforeItsFirstPageIsTheFilesOwn) {
    const QString folder = dir.filePath("folder");
    server::open(folder);
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath("Billing.db")));
    QMap<QString, QByteArray> sized;
    {
        testkit::PowerCut power(folder, [](const testkit::DiskStep& step) {
            return step.kind == testkit::DiskStep::Kind::Write && onBilling(step) &&
                   step.offset == 0;
        });
        server::open(folder);
        sized = power.left();
    }
    const QByteArray zeros = sized.value("Billing.db");
    ASSERT_GT(zeros.size(), 0);
    ASSERT_EQ(zeros.count('\0'), zeros.size());
    ASSERT_TRUE(sized.contains("Billing.db-journal"));
    QMap<QString, QByteArray> notYetSized = sized;
    notYetSized["Billing.db"].clear();

    for (const auto& files : {sized, notYetSized}) {
        SCOPED_TRACE(files.value("Billing.db").size());
        testkit::putBack(folder, files);
        auto opened = server::open(folder);
        EXPECT_TRUE(opened->openingNotes().isEmpty());
        EXPECT_TRUE(keptCopies(folder).isEmpty());
        EXPECT_FALSE(QFile::exists(QDir(folder).filePath("Billing.db-journal")));
        EXPECT_TRUE(opened->tableExists("Billing", "tbBillDailyBill"));
    }
}

// Where the disk of the folder has no room for the copies kept before a rollback, the words
// say so, and nothing is left of them. The folder lies on a disk hardly larger than itself: a
// memory disk mounted for this test alone, in a mount namespace of its own, where the test
// runs again.
TEST_F(JournalBeside, NoRoomForTheCopiesIsSaidInWords) {
    if (const QString disk = qEnvironmentVariable("VELMAR_SMALL_DISK"); !disk.isEmpty()) {
        const auto lay = testkit::digestsIn(disk);
        ASSERT_TRUE(lay.contains("Billing.db-journal"));
        const db::DbError e = refusal(disk, kAtTheStart);
        EXPECT_EQ(e.kind(), db::DbError::Kind::Full);
        EXPECT_TRUE(e.message().contains(
            "(cannot keep a copy of Billing.db as Billing.db.before-rollback: the disk has no "
            "room for it). Nothing was changed. Make room on the disk of the folder"))
            << e.message().toStdString();
        EXPECT_EQ(testkit::digestsIn(disk), lay);
        return;
    }
    const QString folder = dir.filePath("folder");
    ASSERT_NO_FATAL_FAILURE(cutInPlaceSave(folder));
    // Room for the folder and a little more, not for a copy of Billing.db.
    qint64 room = 4 * kPageSize;
    for (const QByteArray& bytes : testkit::bytesIn(folder))
        room += (bytes.size() + kPageSize - 1) / kPageSize * kPageSize;
    const QString disk = dir.filePath("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMAR_SMALL_DISK", disk);
    QProcess onTheDisk;
    onTheDisk.setProcessEnvironment(environment);
    onTheDisk.setProcessChannelMode(QProcess::MergedChannels);
    constexpr int kNoDisk = 97;
    onTheDisk.start("unshare",
                    {"--map-root-user", "--mount", "sh", "-c",
                     QStringLiteral("mount -t tmpfs -o size=$1 tmpfs \"$2\" && cp \"$3\"/* "
                                    "\"$2\"/ || exit %1; exec \"$4\" --gtest_filter=\"$5\"")
                         .arg(kNoDisk),
                     "sh", QString::number(room), disk, folder,
                     QCoreApplication::applicationFilePath(),
                     QStringLiteral("%1.%2").arg(test->test_suite_name(), test->name())});
    if (!onTheDisk.waitForStarted())
        GTEST_SKIP() << "unshare cannot be run here";
    ASSERT_TRUE(onTheDisk.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(onTheDisk.readAll());
    if (onTheDisk.exitCode() == kNoDisk ||
        (onTheDisk.exitCode() != 0 && output.contains("unshare failed")))
        GTEST_SKIP() << "no disk of its own can be mounted here: " << output.toStdString();
    EXPECT_EQ(onTheDisk.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(onTheDisk.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
