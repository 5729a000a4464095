/*
 * Exports a rendered report as an .xlsx workbook using the xlsxwriter library, one worksheet per
 * section. The first sheet is named after the report and the rest after their section titles. The
 * workbook is built in a temporary folder, then its bytes are read back and passed to
 * writeWholeFile for the chosen path. Each failure raises ReportError naming that path.
 * spreadsheetPath gives the name to write for what the user picked.
 */
#include "report/spreadsheet_writer.h"

#include "report/rendered_report.h"
#include "report/report_error.h"
#include "report/whole_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace report {

namespace {

// Sheet names are at most 31 characters, without []:*?/\, and unique in the workbook.
QString sheetName(const QString& title, int index, QSet<QString>& used) {
    QString name = title;
    // Removes the characters that sheet names forbid, and the apostrophe as well.
    name.remove(QRegularExpression(QStringLiteral(R"([\[\]:*?/\\'])")));
    name = name.trimmed().left(31);
    // A blank or repeated name, compared without case, falls back to the position: a third section
    // titled like the first becomes "Sheet3".
    if (name.isEmpty() || used.contains(name.toLower()))
        name = QStringLiteral("Sheet%1").arg(index + 1);
    // Stored in lower case so that "Totals" and "TOTALS" count as the same name.
    used.insert(name.toLower());
    return name;
}

void writeCell(lxw_worksheet* sheet, lxw_row_t row, qsizetype column, const Cell& cell,
               lxw_format* format) {
    // A cell with a number is written as a numeric value, so the sheet can calculate with it;
    // empty text writes nothing and leaves the cell blank.
    if (cell.number)
        worksheet_write_number(sheet, row, lxw_col_t(column), *cell.number, format);
    else if (!cell.text.isEmpty())
        worksheet_write_string(sheet, row, lxw_col_t(column), cell.text.toUtf8().constData(),
                               format);
}

// The column headings, then the lines as the page shows them: group headings, data rows and
// the group and grand totals (headings and totals in bold).
void writeSection(lxw_worksheet* sheet, const Section& section, lxw_format* bold) {
    lxw_row_t row = 0;
    for (qsizetype c = 0; c < section.columns.size(); ++c) {
        worksheet_write_string(sheet, row, lxw_col_t(c),
                               section.columns[c].heading.toUtf8().constData(), bold);
        // The sheet's column width grows with the relative width: 1 gives 10 characters and 3
        // gives 18.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             6.0 + 4.0 * section.columns[c].width, nullptr);
    }
    for (const Line& line : section.lines) {
        // Row 0 holds the headings, so the lines start at row 1, one row each.
        ++row;
        lxw_format* format = line.kind == LineKind::Data ? nullptr : bold;
        for (qsizetype c = 0; c < line.cells.size(); ++c)
            writeCell(sheet, row, c, line.cells[c], format);
    }
}

} // namespace

void writeSpreadsheet(const RenderedReport& report, const QString& path) {
    // Assembled in a folder of its own first: the file is written whole, or not at all.
    const QTemporaryDir scratch;
    const QString assembled = scratch.filePath(QStringLiteral("report.xlsx"));
    // A folder that could not be created is treated like a failed workbook_new.
    lxw_workbook* workbook =
        scratch.isValid() ? workbook_new(QFile::encodeName(assembled).constData()) : nullptr;
    if (!workbook)
        throw ReportError(QStringLiteral("The report could not be assembled for %1: the "
                                         "temporary folder cannot be written.")
                              .arg(QDir::toNativeSeparators(path)));
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    QSet<QString> used;
    for (qsizetype s = 0; s < report.sections.size(); ++s) {
        const QString title = s == 0 ? report.name : report.sections[s].title;
        lxw_worksheet* sheet =
            workbook_add_worksheet(workbook, sheetName(title, int(s), used).toUtf8().constData());
        writeSection(sheet, report.sections[s], bold);
    }
    // workbook_close writes the file and frees the workbook; only after it does the assembled file
    // exist in full.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        throw ReportError(
            QStringLiteral("The report could not be assembled for %1: %2.")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(result))));
    QFile workbookFile(assembled);
    if (!workbookFile.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report could not be assembled for %1: %2.")
                              .arg(QDir::toNativeSeparators(path), workbookFile.errorString()));
    writeWholeFile(path, workbookFile.readAll());
}

QString spreadsheetPath(const QString& chosen) {
    // Matching ignores case and keeps the user's spelling: "Name.XLS" becomes "Name.XLSx".
    if (chosen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return chosen;
    if (chosen.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return chosen + u'x';
    return chosen + QStringLiteral(".xlsx");
}

} // namespace report
