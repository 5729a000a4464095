#include "printed_words.h"
#include "report/paged_document.h"
#include "report/printing.h"
#include "report/rendered_report.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Laid {
    QTemporaryDir folder;
    QPrinter printer{QPrinter::HighResolution};

    explicit Laid(const report::RenderedReport& report) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("out.pdf"));
        report::applyPageSetup(printer, report.page);
    }
};

report::Section oneColumn(const QString& heading) {
    report::Section section;
    section.columns.push_back({heading, 1, false});
    return section;
}

// A particulars column of six shares and `figures` columns of one share each under `heading`:
// a line of `figure` in each and a total line of `total` in each.
report::RenderedReport figureColumns(int figures, const QString& heading, const QString& figure,
                                     const QString& total) {
    report::RenderedReport report;
    report.company = "SAN ISIDRO GENERAL HOSPITAL";
    report.companyAddress = "12 Mabini Street, San Isidro";
    report::Section section = oneColumn("Particulars");
    section.columns[0].width = 6;
    report::Line line{report::LineKind::Data, 0, {{"ROOM AND BOARD", std::nullopt}}};
    report::Line sum{report::LineKind::ReportTotal, 0, {{"Grand Total", std::nullopt}}};
    for (int i = 0; i < figures; ++i) {
        section.columns.push_back({heading, 1, true});
        line.cells.push_back({figure, 0});
        sum.cells.push_back({total, 0});
    }
    section.lines = {line, sum};
    report.sections.push_back(section);
    return report;
}

// The height of the first word printed as `text`.
double heightOf(const QVector<testkit::PrintedWord>& words, const QString& text) {
    for (const testkit::PrintedWord& word : words)
        if (word.text == text)
            return word.box.height();
    ADD_FAILURE() << text.toStdString() << " is not printed";
    return 0;
}

} // namespace

TEST(BandLayout, ReportsWithoutRowsColumnsOrSectionsPrintOnePage) {
    report::RenderedReport nothing;
    report::RenderedReport noColumns;
    noColumns.sections.push_back({});
    report::RenderedReport noRows;
    noRows.company = "SAN ISIDRO GENERAL HOSPITAL";
    noRows.sections.push_back(oneColumn("Room"));
    for (const report::RenderedReport* report : {&nothing, &noColumns, &noRows}) {
        Laid laid(*report);
        report::PagedDocument document(*report, laid.printer);
        EXPECT_EQ(document.pageCount(), 1);
        EXPECT_EQ(document.paint(laid.printer), report::PaintOutcome::Printed);
    }
}

TEST(BandLayout, ACellLongerThanAPageRunsOverSeveralPages) {
    report::RenderedReport report;
    report::Section section = oneColumn("Remarks");
    QString remarks;
    for (int i = 0; i < 3000; ++i)
        remarks += QStringLiteral("word%1 ").arg(i);
    section.lines.push_back({report::LineKind::Data, 0, {{remarks, std::nullopt}}});
    section.lines.push_back({report::LineKind::Data, 0, {{"after", std::nullopt}}});
    report.sections.push_back(section);
    Laid laid(report);
    report::PagedDocument document(report, laid.printer);
    EXPECT_GT(document.pageCount(), 2);
    EXPECT_EQ(document.paint(laid.printer), report::PaintOutcome::Printed);
}

// Columns whose figures or heading words are wider than their share of the page take the width
// from the particulars, in the report's type: no figure breaks over two lines, no word inside.
TEST(BandLayout, FiguresAndHeadingWordsTakeTheWidthTheyNeedFromWiderColumns) {
    const report::RenderedReport report =
        figureColumns(4, "CALAMBA MANUFACTURING CORPORATION", "-1,000,000.00", "-4,000,000.00");
    QTemporaryDir folder;
    const QString pdf = folder.filePath("figures.pdf");
    report::writePdf(report, pdf);
    testkit::expectPrintedWhole(report, pdf);
    const QVector<testkit::PrintedWord> words = testkit::printedWords(pdf);
    EXPECT_NEAR(heightOf(words, "-1,000,000.00"), heightOf(words, "Mabini"), 0.01);
}

// A table the page cannot hold so at the report's type prints in smaller type, every figure and
// word whole; the headings above keep theirs.
TEST(BandLayout, ATableThePageCannotHoldPrintsInSmallerType) {
    const report::RenderedReport report = figureColumns(9, "Share", "1,000,000.00", "9,000,000.00");
    QTemporaryDir folder;
    const QString pdf = folder.filePath("smaller.pdf");
    report::writePdf(report, pdf);
    testkit::expectPrintedWhole(report, pdf);
    const QVector<testkit::PrintedWord> words = testkit::printedWords(pdf);
    EXPECT_LT(heightOf(words, "1,000,000.00"), heightOf(words, "Mabini"));
}
