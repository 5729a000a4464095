#include "builders.h"
#include "db/connection.h"
#include "server/schema.h"
#include "server/server.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// What `sqlite3 <file> "PRAGMA integrity_check"` answers: the library alone, none of the
// program's own SQL functions.
QString standardCheck(const QString& file) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(handle);
        return QStringLiteral("cannot open");
    }
    QStringList answer;
    char* error = nullptr;
    const int rc = sqlite3_exec(
        handle, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            static_cast<QStringList*>(out)->append(QString::fromUtf8(values[0]));
            return 0;
        },
        &answer, &error);
    if (rc != SQLITE_OK)
        answer << QString::fromUtf8(error);
    sqlite3_free(error);
    sqlite3_close(handle);
    return answer.join(' ');
}

void expectEveryFileChecksWithTheStandardTool(const QString& folder) {
    for (const QString& name : db::databaseNames()) {
        const QString file = QDir(folder).filePath(db::databaseFileName(name));
        EXPECT_EQ(standardCheck(file), "ok") << file.toStdString();
    }
}

// The names a clerk finds by typing `typed` in the patient list, in its order.
QStringList found(db::Connection& c, const QString& typed) {
    QStringList names;
    for (db::Recordset r = c.call("Billing..sp_Billing_LoadMasterPatients", {typed, "", "", ""});
         !r.eof(); r.next())
        names << r.text("LastName");
    return names;
}

void addNamedPatients(db::Connection& c) {
    int n = 0;
    for (const char* name : {"ACUÑA", "MUÑOZ", "Muñoz", "MUNOZ", "SANTOS"}) {
        const QString hospNum = QStringLiteral("H%1").arg(++n);
        testkit::addPatient(c, {hospNum, QString::fromUtf8(name), "ANA", "", "F", "1950-01-01"});
        testkit::addAdmission(c, {QStringLiteral("90%1").arg(n), hospNum, "101"});
    }
}

void expectNamesFoundAsTyped(db::Connection& c) {
    EXPECT_EQ(found(c, QString::fromUtf8("ACUÑA")), QStringList{QString::fromUtf8("ACUÑA")});
    EXPECT_EQ(found(c, QString::fromUtf8("MUÑOZ")),
              (QStringList{QString::fromUtf8("MUÑOZ"), QString::fromUtf8("Muñoz")}));
    EXPECT_EQ(found(c, QString::fromUtf8("muñ")),
              (QStringList{QString::fromUtf8("MUÑOZ"), QString::fromUtf8("Muñoz")}));
    EXPECT_EQ(found(c, "munoz"), QStringList{"MUNOZ"});
    EXPECT_EQ(found(c, QString::fromUtf8("Ñ")), QStringList{});
}

TEST(StandardTools, CheckEveryFileOfANewFolder) {
    QTemporaryDir dir;
    {
        auto c = server::open(dir.path());
        addNamedPatients(*c);
        expectNamesFoundAsTyped(*c);
    }
    expectEveryFileChecksWithTheStandardTool(dir.path());
}

TEST(StandardTools, CheckAFolderUpgradedFromTheFoldedNameIndex) {
    QTemporaryDir dir;
    {
        // A folder as the program left it while the name index ran over its own fold.
        auto old = server::open(dir.path());
        addNamedPatients(*old);
        old->execute("DROP INDEX Patient_Data.ixMasterListOrder");
        old->execute("CREATE INDEX Patient_Data.ixMasterLastNameFolded ON tbMaster "
                     "(FoldCase(LastName))");
        old->execute("DELETE FROM Billing..schema_version WHERE step >= 6");
        old->execute("PRAGMA Patient_Data.user_version = 0");
    }
    EXPECT_NE(standardCheck(QDir(dir.path()).filePath("Patient_Data.db")), "ok");
    {
        auto c = server::open(dir.path());
        expectNamesFoundAsTyped(*c);
    }
    expectEveryFileChecksWithTheStandardTool(dir.path());
}

} // namespace
