/*
 * Reads a PDF's words from pdftotext's bounding-box output and checks a rendered report against
 * them. printedWords runs the tool and parses its XML stream, numbering pages from 0 and giving
 * each word its box. expectPrintedWhole gathers the report's words, and the number of times each
 * numeric column figure appears, from the company lines and the sections. It then compares these
 * with the printed words, and checks that each box lies inside the page body and overlaps no later
 * word on the same page.
 */
#include "printed_words.h"

#include <QHash>
#include <QPageLayout>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace testkit {

namespace {

QStringList wordsOf(const QString& text) {
    // Splits on single spaces and drops empty pieces, so "10.00  Room" gives two words.
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Page numbers are shown counting from 1, as the page footer prints them.
QString where(const PrintedWord& word) {
    return QStringLiteral("\"%1\" on page %2 at %3,%4")
        .arg(word.text)
        .arg(word.page + 1)
        .arg(word.box.left())
        .arg(word.box.top());
}

} // namespace

QVector<PrintedWord> printedWords(const QString& pdfPath) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // A missing tool is recorded as a non-fatal failure with an empty result, which
    // expectPrintedWhole's assertion then stops on.
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is needed: run scripts/setup";
        return {};
    }
    QProcess process;
    // With "-bbox" each word carries its box as attributes, and "-" sends the output to standard
    // output.
    process.start(tool, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                         pdfPath, QStringLiteral("-")});
    // A run longer than 60 seconds is recorded as a failure, but parsing goes on with whatever
    // output there is.
    EXPECT_TRUE(process.waitForFinished(60000));
    QVector<PrintedWord> words;
    QXmlStreamReader xml(process.readAllStandardOutput());
    // Starts at -1 so that the first page element makes it 0.
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            ++page;
        } else if (xml.name() == u"word") {
            const auto at = [&xml](const char* name) {
                return xml.attributes().value(QLatin1String(name)).toDouble();
            };
            const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
            // readElementText reads the word's text and moves past its end tag.
            words.push_back({xml.readElementText(), page, box});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return words;
}

void expectPrintedWhole(const report::RenderedReport& report, const QString& pdfPath) {
    const QVector<PrintedWord> words = printedWords(pdfPath);
    ASSERT_FALSE(words.isEmpty());

    QSet<QString> known;         // the report's words
    QHash<QString, int> figures; // each figure of the columns, as often as the report holds it
    for (const QString& text : {report.company, report.companyAddress})
        for (const QString& word : wordsOf(text))
            known << word;
    for (const report::Section& section : report.sections) {
        for (const QString& word : wordsOf(section.title) + wordsOf(section.subtitle))
            known << word;
        for (const report::SectionColumn& column : section.columns)
            for (const QString& word : wordsOf(column.heading))
                known << word;
        for (const report::Line& line : section.lines)
            for (qsizetype i = 0; i < line.cells.size(); ++i) {
                for (const QString& word : wordsOf(line.cells[i].text))
                    known << word;
                // Group-heading lines and empty cells are not counted as figures. value(i) gives a
                // default column when a line has more cells than the section has columns.
                if (line.kind != report::LineKind::GroupHeading &&
                    section.columns.value(i).numeric && !line.cells[i].text.isEmpty())
                    ++figures[line.cells[i].text];
            }
    }

    // Footer words allowed are "Page", "of" and every page number up to the last word's page.
    // words.last() is reached only after the assertion that words is not empty.
    QSet<QString> foot{QStringLiteral("Page"), QStringLiteral("of")};
    for (int page = 1; page <= words.last().page + 1; ++page)
        foot << QString::number(page);
    QHash<QString, int> printed;
    for (const PrintedWord& word : words) {
        ++printed[word.text];
        EXPECT_TRUE(known.contains(word.text) || foot.contains(word.text))
            << "not a whole word: " << where(word).toStdString();
    }
    for (const QString& word : known)
        EXPECT_TRUE(printed.contains(word)) << "not printed: " << word.toStdString();
    for (auto figure = figures.cbegin(); figure != figures.cend(); ++figure)
        EXPECT_GE(printed.value(figure.key()), figure.value())
            << figure.key().toStdString() << " is not printed whole each time";

    // A box reaches a little above and below its line's glyphs: a point either way is allowed.
    const QRectF body = report.page.layout().paintRect(QPageLayout::Point).adjusted(-1, -1, 1, 1);
    // Words arrive in page order, so the inner loop stops at the first word of another page, and
    // each pair on a page is compared once.
    for (qsizetype i = 0; i < words.size(); ++i) {
        EXPECT_TRUE(body.contains(words[i].box))
            << "past the margins: " << where(words[i]).toStdString();
        for (qsizetype j = i + 1; j < words.size() && words[j].page == words[i].page; ++j) {
            const QRectF both = words[i].box.intersected(words[j].box);
            const double lower = std::min(words[i].box.height(), words[j].box.height());
            // Boxes count as running over only if they share more than half a point across and
            // more than half the shorter box's height. Two boxes 10 points high that overlap 3
            // points vertically therefore pass.
            EXPECT_FALSE(both.width() > 0.5 && both.height() > lower / 2)
                << where(words[i]).toStdString() << " runs over " << where(words[j]).toStdString();
        }
    }
}

} // namespace testkit
