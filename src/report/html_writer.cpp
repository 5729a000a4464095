/*
 * Builds the report as one HTML string: centred lines for the company and for each section's
 * title, then one table per section with a header row of column headings and a row for each of its
 * lines. Group headings span the whole row and carry a named anchor made from the section and line
 * index, and total lines are bold.
 */
#include "report/html_writer.h"

#include "report/rendered_report.h"

namespace report {

namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString centredLine(const QString& text, const QString& style) {
    // Empty text yields nothing, so a missing address or subtitle adds no blank paragraph.
    return text.isEmpty() ? QString()
                          : QStringLiteral("<p align=\"center\" style=\"margin:0; %1\">%2</p>\n")
                                .arg(style, escaped(text));
}

QString tableStart(const Section& section) {
    int totalWidth = 0;
    for (const auto& c : section.columns)
        totalWidth += c.width;
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" "
                                  "style=\"margin-top:4px\"><thead><tr>");
    for (const auto& c : section.columns)
        html += QStringLiteral("<th width=\"%1%\" align=\"%2\" style=\"border-bottom:1px solid "
                               "black\">%3</th>")
                    .arg(c.width * 100 / totalWidth)
                    .arg(c.numeric ? u"right" : u"left")
                    .arg(escaped(c.heading));
    return html + QStringLiteral("</tr></thead>\n");
}

QString row(const Section& section, const Line& line, const QString& anchor) {
    // Indented 12 px per level, and only the first cell's text is shown.
    if (line.kind == LineKind::GroupHeading)
        return QStringLiteral(
                   "<tr><td colspan=\"%1\" style=\"padding-left:%2px\"><b><a name=\"%3\">"
                   "%4</a></b></td></tr>\n")
            .arg(section.columns.size())
            .arg(line.level * 12)
            .arg(anchor, escaped(line.cells.value(0).text));
    // Group headings have already returned, so any other kind that is not Data is a total line,
    // set in bold.
    const bool total = line.kind != LineKind::Data;
    QString html = QStringLiteral("<tr>");
    for (qsizetype i = 0; i < section.columns.size(); ++i) {
        // value() gives an empty cell where the line has fewer cells than the section has columns.
        const QString text = escaped(line.cells.value(i).text);
        html +=
            QStringLiteral("<td%1>%2</td>")
                .arg(section.columns[i].numeric ? QStringLiteral(" align=\"right\"") : QString(),
                     total ? QStringLiteral("<b>") + text + QStringLiteral("</b>") : text);
    }
    return html + QStringLiteral("</tr>\n");
}

} // namespace

QString toHtml(const RenderedReport& report) {
    QString html = QStringLiteral("<html><body style=\"font-family:'DejaVu Sans',sans-serif; "
                                  "font-size:8pt\">\n");
    html += centredLine(report.company, QStringLiteral("font-size:12pt; font-weight:bold"));
    html += centredLine(report.companyAddress, QString());
    for (qsizetype s = 0; s < report.sections.size(); ++s) {
        const Section& section = report.sections[s];
        html += centredLine(section.title,
                            QStringLiteral("margin-top:8px; font-size:11pt; font-weight:bold"));
        html += centredLine(section.subtitle, QString());
        html += tableStart(section);
        for (qsizetype i = 0; i < section.lines.size(); ++i) {
            html += row(section, section.lines[i], RenderedReport::anchor(int(s), int(i)));
        }
        html += QStringLiteral("</table>\n");
    }
    return html + QStringLiteral("</body></html>\n");
}

} // namespace report
