/*
 * Builds an RTF document from a rendered report as one string. It starts with a header sized to
 * the report's paper and margins, then the company lines, then each section as a title, a subtitle
 * and a table. Column edges are spread over the printable width in proportion to the column
 * widths. All text goes through escaped, which leaves only ASCII, so writeRichText can encode the
 * whole string as Latin-1.
 */
#include "report/rich_text_writer.h"

#include "report/rendered_report.h"
#include "report/whole_file.h"

#include <QRectF>

namespace report {

namespace {

QString escaped(const QString& text) {
    QString out;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\' + QString(ch);
        else if (c == u'\n')
            out += QStringLiteral("\\line ");
        else if (c < 0x80)
            out += ch;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(c)); // RTF wants signed 16-bit
    }
    return out;
}

// Empty text gives no paragraph at all, so a missing subtitle or address leaves no blank line;
// after its text the style resets to 8-point plain.
QString paragraph(const QString& text, const QString& style) {
    return text.isEmpty()
               ? QString()
               : QStringLiteral("\\pard\\qc%1 %2\\plain\\fs16\\par\n").arg(style, escaped(text));
}

// Every row restates its cell edges because each RTF row stands on its own; a missing entry in
// right reads false, which aligns the cell left.
QString tableRow(const QVector<int>& edges, const QStringList& texts, const QVector<bool>& right,
                 bool bold) {
    QString rtf = QStringLiteral("\\trowd\\trgaph60");
    for (const int edge : edges)
        rtf += QStringLiteral("\\cellx%1").arg(edge);
    rtf += u'\n';
    for (qsizetype i = 0; i < texts.size(); ++i)
        rtf += QStringLiteral("\\pard\\intbl%1%2 %3\\plain\\fs16\\cell\n")
                   .arg(right.value(i) ? QStringLiteral("\\qr") : QStringLiteral("\\ql"),
                        bold ? QStringLiteral("\\b") : QString(), escaped(texts[i]));
    return rtf + QStringLiteral("\\row\n");
}

// Edges are cumulative twips: a width of 9000 with column widths 1, 2 and 1 (total 4) gives 2250,
// 6750 and 9000. max(1, total) keeps all-zero widths from dividing by zero.
QString section(const Section& s, int width) {
    int total = 0;
    for (const auto& c : s.columns)
        total += c.width;
    QVector<int> edges;
    QVector<bool> right;
    QStringList headings;
    int edge = 0;
    for (const auto& c : s.columns) {
        edge += width * c.width / std::max(1, total);
        edges << edge;
        right << c.numeric;
        headings << c.heading;
    }
    QString rtf =
        paragraph(s.title, QStringLiteral("\\b\\fs22")) + paragraph(s.subtitle, QString());
    rtf += tableRow(edges, headings, right, true);
    for (const Line& line : s.lines) {
        if (line.kind == LineKind::GroupHeading) {
            // A group heading fills one cell that spans the table up to the last edge.
            rtf += tableRow({edges.last()}, {line.cells.value(0).text}, {false}, true);
            continue;
        }
        QStringList texts;
        for (const Cell& cell : line.cells)
            texts << cell.text;
        // Data lines are plain, and every other kind of line is bold.
        rtf += tableRow(edges, texts, right, line.kind != LineKind::Data);
    }
    return rtf + QStringLiteral("\\pard\\par\n");
}

} // namespace

// Page sizes are taken in points and multiplied by 20 for RTF twips, so a 612-point Letter width
// gives \paperw12240.
QString toRichText(const RenderedReport& report) {
    const QPageLayout layout = report.page.layout();
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    QString rtf =
        QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n"
                       "\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7\\fs16\n")
            .arg(int(paper.width() * 20))
            .arg(int(paper.height() * 20))
            .arg(int(margins.left() * 20))
            .arg(int(margins.right() * 20))
            .arg(int(margins.top() * 20))
            .arg(int(margins.bottom() * 20))
            .arg(report.page.orientation == QPageLayout::Landscape ? QStringLiteral("\\landscape")
                                                                   : QString());
    rtf += paragraph(report.company, QStringLiteral("\\b\\fs24"));
    rtf += paragraph(report.companyAddress, QString());
    // Tables take the printable width, so they fill the space between the margins.
    const int width = int(layout.paintRect(QPageLayout::Point).width() * 20);
    for (const Section& s : report.sections)
        rtf += section(s, width);
    return rtf + QStringLiteral("}\n");
}

void writeRichText(const RenderedReport& report, const QString& path) {
    writeWholeFile(path, toRichText(report).toLatin1());
}

} // namespace report
