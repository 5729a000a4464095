#include "report/paged_document.h"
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
