/*
 * Tests that the report service exports the loaded room-rates report to a spreadsheet only after a
 * yes/no prompt, names the file from the report and a timestamp, and writes rich text with braces
 * and accented letters escaped. The Exports fixture seeds three rooms and loads the template
 * before each test. sheetCells pulls the first worksheet's XML out of the written archive and
 * reads each cell's position, value and whether it was stored as a number. The prompts kept by the
 * responder show what the user was asked and told.
 */
#include "report/report.h"
#include "report/report_error.h"
#include "report/rich_text_writer.h"
#include "report/spreadsheet_writer.h"
#include "report_fixture.h"
#include "xlsx_reader.h"

#include <QDir>
#include <QRegularExpression>

namespace {

class Exports : public ReportTest {
protected:
    Exports() {
        // The braces and the ñ give the rich-text test something to escape, and the two class D
        // rooms give that class a count of two.
        db.execute("INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate, Description) "
                   "VALUES ('201', 'A', 3500, 'PRIVATE {SUITE}'), ('301', 'D', 1200.5, 'WARD ñ'), "
                   "('302', 'D', 980, 'WARD')");
        service.LoadReport(clientFolder.path() + "/ListOfRoomRates.rpt", {hospitalAddress});
    }
};

// One worksheet cell: row number, column letters, whether it had no t attribute (an XLSX cell
// without one is a number), and the raw text of its <v> element.
struct SheetCell {
    int row;
    QString column;
    bool numeric;
    QString value;
};

// The cells of the first sheet, from its XML.
QList<SheetCell> sheetCells(const QString& xlsx) {
    const QString xml = QString::fromUtf8(zipMember(xlsx, "xl/worksheets/sheet1.xml"));
    // Captures column letters, row digits, an optional t="..." type and an optional <v> value; a
    // self-closing <c .../> has no > after its attributes and is not matched, so empty cells are
    // skipped.
    static const QRegularExpression cell(
        QStringLiteral(R"re(<c r="([A-Z]+)(\d+)"(?: s="\d+")?( t="\w+")?>(?:<v>([^<]*)</v>)?)re"));
    QList<SheetCell> cells;
    for (auto it = cell.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        // An empty third capture means no type attribute, so the cell is counted as numeric.
        cells.push_back(
            {m.captured(2).toInt(), m.captured(1), m.captured(3).isEmpty(), m.captured(4)});
    }
    return cells;
}

} // namespace

// The path joins the folder with the template's base name, whatever its separators or extension
// case, and the time as yyyy.MM.dd.hh.mm.ss: 14:05:09 on 15 March 2023 gives
// ListOfRoomRates.2023.03.15.14.05.09.xlsx.
TEST(ExportPath, IsTheReportsNameWithTheTimeItWasWritten) {
    const struct {
        const char* file;
        QDateTime at;
        const char* name;
    } cases[] = {
        {"C:\\Velmar\\REPORTS_DEMO\\ListOfRoomRates.rpt",
         QDateTime(QDate(2023, 3, 15), QTime(14, 5, 9)),
         "ListOfRoomRates.2023.03.15.14.05.09.xlsx"},
        {"/opt/velmar/REPORTS_DEMO/AdmissionsWithClosedBills.RPT",
         QDateTime(QDate(2023, 1, 2), QTime(9, 7, 3)),
         "AdmissionsWithClosedBills.2023.01.02.09.07.03.xlsx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::ReportService::exportPath("/home/clerk/Documents", c.file, c.at),
                  QStringLiteral("/home/clerk/Documents/") + c.name);
}

// An .xls extension becomes .xlsx, .xlsx in any case is kept, and a name without an extension gets
// .xlsx.
TEST(ExportPath, SpreadsheetsAreWrittenAsXlsx) {
    EXPECT_EQ(report::spreadsheetPath("/tmp/Rates.xls"), "/tmp/Rates.xlsx");
    EXPECT_EQ(report::spreadsheetPath("/tmp/Rates.XLSX"), "/tmp/Rates.XLSX");
    EXPECT_EQ(report::spreadsheetPath("/tmp/Rates"), "/tmp/Rates.xlsx");
}

// Declining the one confirmation leaves the documents folder empty, shows no second message and
// keeps the report loaded.
TEST_F(Exports, AnsweringNoWritesNothingAndSaysNothing) {
    responder.answer(ui::Answer::No);
    service.ExportReport(clientFolder.path() + "\\ListOfRoomRates.rpt");
    EXPECT_TRUE(documents().isEmpty());
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Export Report to Disk");
    EXPECT_EQ(responder.prompts()[0].text, "Do you wish to export the report?");
    EXPECT_NE(service.current(), nullptr);
}

TEST_F(Exports, TheSpreadsheetCarriesHeadingsRowsAndTotalsWithNumbersAsNumbers) {
    responder.answer(ui::Answer::Yes);
    service.ExportReport(clientFolder.path() + "\\ListOfRoomRates.rpt");

    ASSERT_EQ(documents().size(), 1);
    const QString file = documents()[0];
    EXPECT_TRUE(
        QRegularExpression(R"(^ListOfRoomRates\.\d{4}\.\d\d\.\d\d\.\d\d\.\d\d\.\d\d\.xlsx$)")
            .match(file)
            .hasMatch())
        << file.toStdString();
    // The second prompt reports the file's full path inside the documents folder.
    ASSERT_EQ(responder.prompts().size(), 2);
    EXPECT_EQ(responder.prompts()[1].title, "Information");
    EXPECT_EQ(responder.prompts()[1].text,
              "Report was successfully exported to " + documentsFolder.filePath(file));
    EXPECT_NE(service.current(), nullptr);

    // Headings, then the report's lines as printed: each room class's heading, rooms and
    // count, then the grand total.
    const QList<SheetCell> cells = sheetCells(documentsFolder.filePath(file));
    QMap<int, QStringList> rates;
    QMap<int, QString> counts;
    int lastRow = 0;
    // Column E below the heading row holds the room rates; numeric cells in column B are the
    // counts.
    for (const SheetCell& c : cells) {
        lastRow = std::max(lastRow, c.row);
        if (c.column == "E" && c.row > 1) {
            EXPECT_TRUE(c.numeric) << "row " << c.row;
            rates[c.row] << c.value;
        }
        if (c.column == "B" && c.numeric)
            counts[c.row] = c.value;
    }
    // Nine rows: the rates sit at rows 3, 6 and 7, the counts 1, 2 and 3 at rows 4, 8 and 9, so
    // class A's heading, room and count fill rows 2 to 4, class D's rows 5 to 8, and the grand
    // total row 9.
    EXPECT_EQ(lastRow, 9);
    EXPECT_EQ(rates, (QMap<int, QStringList>{{3, {"3500"}}, {6, {"1200.5"}}, {7, {"980"}}}));
    EXPECT_EQ(counts, (QMap<int, QString>{{4, "1"}, {8, "2"}, {9, "3"}}));
    // Text cells point into the shared strings table, so headings and labels are looked for there.
    const QString strings =
        QString::fromUtf8(zipMember(documentsFolder.filePath(file), "xl/sharedStrings.xml"));
    for (const char* text : {"Rate", "Room Class A", "Room Class D", "Rooms", "Grand Total"})
        EXPECT_TRUE(strings.contains(QLatin1String(text))) << text;
}

TEST_F(Exports, RichTextCarriesTheRowsEscaped) {
    const auto rendered = service.current()->rendered(db);
    const QString path = documentsFolder.filePath("rates.rtf");
    report::writeRichText(*rendered, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString rtf = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.endsWith("}\n"));
    for (const char* text : {"SAN ISIDRO GENERAL HOSPITAL", "PRIVATE \\{SUITE\\}", "WARD \\u241?",
                             "3,500.00", "\\trowd"})
        EXPECT_TRUE(rtf.contains(text)) << text;

    // A folder that does not exist makes the write raise ReportError.
    EXPECT_THROW(report::writeRichText(*rendered, "/nonexistent/folder/rates.rtf"),
                 report::ReportError);
}
