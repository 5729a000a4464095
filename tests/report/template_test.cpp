/*
 * Checks three things: how template paths are reduced to file names, how findTemplate searches
 * folders, and that template parsing faults name both the file and the fault. Faults arrive as
 * report::ReportError, and errorOf turns a throw into its message so each test can match on text.
 * An empty message means nothing was thrown.
 */
#include "report/report_error.h"
#include "report/report_template.h"
#include "report/template_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates or truncates an empty file at `path`. A failed ASSERT_TRUE here returns only from this
// helper, not from the test that called it.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Runs `action` and returns the message of the report::ReportError it throws, or an empty string
// when it throws nothing. Exceptions of any other type pass through to the test.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const report::ReportError& e) {
        return e.message();
    }
    return {};
}

} // namespace

// The paths use backslashes, then mixed separators, then a single leading backslash, then no
// folder and no extension. The base name drops only the extension, so "PCSOCertRoomAtty" comes
// back unchanged from both calls.
TEST(TemplateFiles, NamesComeFromPathsWrittenEitherWay) {
    const struct {
        const char* path;
        const char* file;
        const char* base;
    } cases[] = {
        {"C:\\Velmar\\REPORTS_DEMO\\ListOfRoomRates.rpt", "ListOfRoomRates.rpt", "ListOfRoomRates"},
        {"/opt/velmar/REPORTS_DEMO\\AdmissionsWithClosedBills.RPT", "AdmissionsWithClosedBills.RPT",
         "AdmissionsWithClosedBills"},
        {"\\listuserlogs.rpt", "listuserlogs.rpt", "listuserlogs"},
        {"PCSOCertRoomAtty", "PCSOCertRoomAtty", "PCSOCertRoomAtty"},
    };
    for (const auto& c : cases) {
        // Adds the path to any failure reported inside this iteration, so a failing case can be
        // told apart from the others.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(report::templateFileName(QString::fromUtf8(c.path)), QString::fromUtf8(c.file));
        EXPECT_EQ(report::templateBaseName(QString::fromUtf8(c.path)), QString::fromUtf8(c.base));
    }
}

// Both folders hold ListOfRoomRates.rpt, and the client copy is expected, so the order of
// `folders` decides which copy is found. The second lookup finds only the shipped copy, because
// the folder part of the requested path is ignored. Each expected path keeps the file's own
// spelling on disk, not the spelling that was asked for.
TEST(TemplateFiles, ClientFolderComesFirstAndCaseDoesNotMatter) {
    QTemporaryDir client;
    QTemporaryDir shipped;
    touch(QDir(client.path()).filePath("ListOfRoomRates.rpt"));
    touch(QDir(shipped.path()).filePath("ListOfRoomRates.rpt"));
    touch(QDir(shipped.path()).filePath("listuserlogs.rpt"));
    const QStringList folders{client.path(), shipped.path()};

    EXPECT_EQ(report::findTemplate("\\LISTOFROOMRATES.RPT", folders),
              QDir(client.path()).filePath("ListOfRoomRates.rpt"));
    EXPECT_EQ(report::findTemplate("C:\\Elsewhere\\ListUserLogs.RPT", folders),
              QDir(shipped.path()).filePath("listuserlogs.rpt"));
}

// The expected message quotes the file name without its folder, and it also lists the folder that
// was searched.
TEST(TemplateFiles, MissingTemplateNamesTheFile) {
    QTemporaryDir client;
    const QString message =
        errorOf([&] { report::findTemplate("\\NoSuchReport.rpt", {client.path()}); });
    EXPECT_TRUE(message.contains("\"NoSuchReport.rpt\" was not found")) << message.toStdString();
    EXPECT_TRUE(message.contains(client.path()));
}

// Each case carries one fault. "{" is not valid JSON, so its case only checks that the file name
// is given. In the third case "SELECT ? AS A" has one placeholder and an empty argument list,
// which yields "1 placeholders for 0 arguments".
TEST(ReportTemplates, FaultsNameTheTemplateAndTheFault) {
    const struct {
        const char* json;
        const char* fault;
    } cases[] = {
        {"{", "Bad.rpt"},
        {R"({"columns": [{"field": "A"}]})", "either \"sql\" or \"procedure\""},
        {R"({"data": {"sql": "SELECT ? AS A", "arguments": []}, "columns": [{"field": "A"}]})",
         "1 placeholders for 0 arguments"},
        {R"({"data": {"sql": "SELECT ? AS A", "arguments": ["X"]}, "columns": [{"field": "A"}]})",
         "\"X\" is not a parameter"},
        {R"({"data": {"sql": "SELECT 1 AS A"}, "columns": [{"field": "A", "type": "money"}]})",
         "unknown type"},
        {R"({"data": {"sql": "SELECT 1 AS A"}, "columns": [{"field": "A"}],
             "totals": [{"field": "A"}]})",
         "cannot be summed"},
        {R"({"data": {"sql": "SELECT 1 AS A"}, "columns": [{"field": "A"}],
             "subreports": [{"data": {"sql": "SELECT 1 AS B"}, "columns": [{"field": "B"}]}]})",
         "subreport has no name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const QString message =
            errorOf([&] { report::parseTemplate(QByteArray(c.json), QStringLiteral("Bad.rpt")); });
        // Every message, whatever the fault, must quote the template's name as passed to
        // parseTemplate.
        EXPECT_TRUE(message.contains("\"Bad.rpt\"")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.fault))) << message.toStdString();
    }
}
