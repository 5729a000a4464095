/*
 * Lays a rendered report out as positioned text runs and black rule rectangles on fixed-size
 * pages, then paints any one page. The constructor measures four faces and calls layOut, which
 * flows the company lines and each section's title, subtitle and table down one continuous y
 * coordinate; pageOf cuts that coordinate into page-height bands. A table takes the largest type,
 * down to 5.5 points, whose columns fit across the page, or else spreads its columns over further
 * pages. Rows that would reach a page's foot move below headings repeated on the next page. When
 * the last section lands alone on a new page, the layout is redone with the previous section's
 * last rows forced over to join it, and the redo is kept only if it adds no page.
 */
#include "report/band_layout.h"

#include "report/column_widths.h"
#include "report/rendered_report.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace report {

namespace {

// Indexes of the four faces the constructor adds, in this order.
enum FaceIndex { Regular, Bold, Company, Title };

// A table's type, and the smallest it is set in to hold its figures and heading words whole.
constexpr double kTablePoints = 8;
constexpr double kSmallestTablePoints = 5.5;

// The text document measured in steps of 1/64 pixel; page breaks and column widths follow it.
double fixedStep(double v) {
    // Rounds to 1/64: 100.3 gives round(6419.2) / 64 = 100.296875.
    return std::round(v * 64) / 64;
}

QFont sized(double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

BandLayout::BandLayout(const RenderedReport& report, QPaintDevice* device, const QSizeF& pageSize)
    : m_device(device), m_pageSize(pageSize), m_pageHeight(fixedStep(pageSize.height())),
      m_px(device->logicalDpiY() / 96.0), m_padding(2 * m_px), m_tableMargin(4 * m_px) {
    addFace(sized(kTablePoints, false));
    addFace(sized(kTablePoints, true));
    addFace(sized(12, true));
    addFace(sized(11, true));

    if (layOut(report))
        keepTheSignOffWithTheLastRows(report);
}

void BandLayout::keepTheSignOffWithTheLastRows(const RenderedReport& report) {
    // The section before the last. layOut returns true only when that last section has index above
    // 0, so this index is never negative.
    const int rows = int(report.sections.size()) - 2;
    const QVector<Line>& lines = report.sections[rows].lines;
    const auto isRow = [](const Line& line) { return line.kind == LineKind::Data; };
    qsizetype from = lines.size() - 1;
    // Walks back to the last data row, then up over any group headings directly above it, so the
    // headings travel with their rows.
    while (from >= 0 && !isRow(lines[from]))
        --from;
    while (from > 0 && lines[from - 1].kind == LineKind::GroupHeading)
        --from;
    // Nothing to move when there are no data rows before that point: the whole table would go
    // over, leaving no rows behind.
    if (from <= 0 || std::none_of(lines.begin(), lines.begin() + from, isRow))
        return;
    const QVector<Page> alone = m_pages;
    const QHash<QString, int> anchors = m_anchors;
    m_keptSection = rows;
    m_keptFrom = from;
    layOut(report);
    // The forced break may push the rows over while leaving the section alone on a further page;
    // then the first layout and its anchors are restored.
    if (m_pages.size() > alone.size()) {
        m_pages = alone;
        m_anchors = anchors;
    }
}

// Starts over from y 0, so keepTheSignOffWithTheLastRows can run it twice. The value returned is
// computed for each section, but only the last one's counts: it is true when that section opened a
// new page and added no mark to the page it began on.
bool BandLayout::layOut(const RenderedReport& report) {
    m_pages.clear();
    m_anchors.clear();
    m_y = 0;
    m_lastCellEmpty = false;
    m_headedPage = -1;
    paragraph(report.company, Company, 0);
    paragraph(report.companyAddress, Regular, 0);
    bool alone = false;
    for (qsizetype s = 0; s < report.sections.size(); ++s) {
        const int before = pageCount() - 1;
        const qsizetype held = before < 0 ? 0 : marks(before);
        paragraph(report.sections[s].title, Title, 8 * m_px);
        paragraph(report.sections[s].subtitle, Regular, 0);
        table(report, int(s));
        alone = s > 0 && before >= 0 && pageCount() == before + 2 && marks(before) == held;
    }
    if (m_pages.isEmpty())
        m_pages.resize(1);
    return alone;
}

qsizetype BandLayout::marks(int page) const {
    // The number of things placed on a page, used to tell whether a section added anything to the
    // page it began on.
    return m_pages[page].runs.size() + m_pages[page].rules.size();
}

int BandLayout::addFace(const QFont& font) {
    // A laid-out line gives the height the text document gave each line of this font.
    QTextLayout probe(QStringLiteral("X"), font, m_device);
    // The width of 1e6 keeps the probe on one line, so its height and ascent are those of a single
    // line of the font.
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLineWidth(1e6);
    probe.endLayout();
    m_faces.push_back({font, line.height(), line.ascent()});
    // m_metrics and m_advances run parallel to m_faces, indexed by the face number returned.
    m_metrics.emplace_back(font, m_device);
    m_advances.emplace_back();
    return int(m_faces.size()) - 1;
}

int BandLayout::faceOf(double points, bool bold) {
    // Sizes are compared exactly; the quarter-point steps of columnRuns give the same values on
    // each pass, so faces are reused rather than added again.
    for (qsizetype i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].font.pointSizeF() == points && m_faces[i].font.bold() == bold)
            return int(i);
    return addFace(sized(points, bold));
}

double BandLayout::advance(const QString& text, int face) {
    QHash<QString, double>& known = m_advances[face];
    // Widths are cached per face and text, since the same words are measured for both column
    // widths and wrapping.
    if (const auto found = known.constFind(text); found != known.cend())
        return *found;
    const double width = m_metrics[face].horizontalAdvance(text);
    known.insert(text, width);
    return width;
}

QVector<BandLayout::LineText> BandLayout::wrap(const QString& raw, int face, double width) {
    // Runs of blanks show as one, as in the rich text these reports were printed from.
    const QString text = raw.simplified();
    const double natural = advance(text, face);
    // Text that fits comes back as one line; empty text gives one empty line, which place then
    // skips.
    if (natural <= width)
        return {{text, natural}};
    QVector<LineText> lines;
    QTextLayout layout(text, m_faces[face].font, m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = text.mid(line.textStart(), line.textLength());
        while (part.endsWith(u' '))
            part.chop(1);
        lines.push_back({part, line.naturalTextWidth()});
    }
    layout.endLayout();
    return lines;
}

int BandLayout::pageOf(double y) const {
    // Negative y maps to page 0.
    return std::max(0, int(std::floor(y / m_pageHeight)));
}

void BandLayout::place(double y, double x, const LineText& line, int face) {
    if (line.text.isEmpty())
        return;
    const int page = pageOf(y);
    if (page >= m_pages.size())
        m_pages.resize(page + 1);
    // Baselines are stored relative to their page, with the ascent added to the line's top.
    const double top = y - page * m_pageSize.height();
    m_pages[page].runs.push_back({QPointF(x, top + m_faces[face].ascent), line.text, face});
}

void BandLayout::paragraph(const QString& text, int face, double marginTop) {
    if (text.isEmpty())
        return;
    // After a table whose last cell is empty, the margin is skipped and the flag is reset, so it
    // affects only the first paragraph that follows.
    m_y += m_lastCellEmpty ? 0 : marginTop;
    m_lastCellEmpty = false;
    const double height = m_faces[face].height;
    for (const LineText& line : wrap(text, face, m_pageSize.width())) {
        // A line that would cross the bottom of its page band starts at the top of the next page;
        // each line is centred on the page width.
        if (m_y + height > (pageOf(m_y) + 1) * m_pageHeight)
            m_y = (pageOf(m_y) + 1) * m_pageHeight;
        place(m_y, (m_pageSize.width() - line.width) / 2, line, face);
        m_y += height;
    }
}

void BandLayout::table(const RenderedReport& report, int sectionIndex) {
    const Section& section = report.sections[sectionIndex];
    const QVector<ColumnRun> runs = columnRuns(section);
    if (runs.isEmpty())
        return;
    for (qsizetype r = 0; r < runs.size(); ++r) {
        // A further run of the columns goes on over the next page, a table of its own.
        if (r > 0)
            m_y = (pageOf(m_y) + 1) * m_pageHeight;
        const bool lastRun = r + 1 == runs.size();
        tableRun(section, sectionIndex, runs[r], r == 0,
                 lastRun && sectionIndex == m_keptSection ? m_keptFrom : -1);
    }
    // The rich text these reports were printed from lost the top margin of the paragraph after
    // a table whose last cell is empty; the titles that follow keep their place.
    const Line* last = section.lines.isEmpty() ? nullptr : &section.lines.last();
    const QString& lastText = !last ? section.columns.last().heading
                              : last->kind == LineKind::GroupHeading
                                  ? last->cells.value(0).text
                                  : last->cells.value(section.columns.size() - 1).text;
    m_lastCellEmpty = lastText.simplified().isEmpty();
    m_heading.clear();
}

void BandLayout::tableRun(const Section& section, int sectionIndex, const ColumnRun& run,
                          bool anchored, qsizetype keptFrom) {
    const QVector<double>& left = run.left;
    // Cell i of a run spans from left[k] to left[k + 1], inset by the padding on both sides, and
    // the text wraps within that inner width.
    auto cellsOf = [&](const Line& line, int face, bool heading) {
        QVector<Cell> cells;
        for (qsizetype k = 0; k < run.columns.size(); ++k) {
            const int i = run.columns[k];
            const double width = left[k + 1] - left[k] - 2 * m_padding;
            const QString& text = heading ? section.columns[i].heading : line.cells.value(i).text;
            cells.push_back({wrap(text, face, width), left[k] + m_padding, width,
                             section.columns[i].numeric, face});
        }
        return cells;
    };

    m_heading = cellsOf(Line(), m_strong, true);
    int headingLines = 1;
    for (const Cell& c : m_heading)
        headingLines = std::max(headingLines, int(c.lines.size()));
    // The heading band is padded on both sides, holds its tallest cell, and adds one rounded pixel
    // for the rule: two lines of 12-pixel height at m_px 1 give 2 + 2 + 24 + 1 = 29.
    m_headingHeight = 2 * m_padding + headingLines * m_faces[m_strong].height + std::round(m_px);
    m_headingLeft = left;

    m_lastCellEmpty = false;
    m_y += m_tableMargin;
    // A table starts only where its heading and one plain row fit above the foot reserve;
    // otherwise it moves to the next page below a margin.
    const double firstRow = m_headingHeight + m_padding + m_faces[m_plain].height + reserve();
    if (m_y + firstRow > (pageOf(m_y) + 1) * m_pageHeight)
        m_y = (pageOf(m_y) + 1) * m_pageHeight + m_tableMargin;
    placeHeading(m_y);
    m_y += m_headingHeight;

    const double spanned = left.last();
    for (qsizetype i = 0; i < section.lines.size(); ++i) {
        const Line& line = section.lines[i];
        if (i == keptFrom)
            breakRows();
        if (line.kind == LineKind::GroupHeading) {
            // Group headings span the whole run from an indent of 12 pixels per level, in the bold
            // face.
            const double indent = line.level * 12 * m_px;
            const double width = spanned - indent - m_padding;
            const QVector<Cell> cells{
                {wrap(line.cells.value(0).text, m_strong, width), indent, width, false, m_strong}};
            const int page = placeRow(cells);
            // Anchors are recorded only for the first run of columns and store the 1-based page of
            // the heading's first line.
            if (anchored)
                m_anchors.insert(RenderedReport::anchor(sectionIndex, int(i)), page + 1);
        } else {
            placeRow(cellsOf(line, line.kind == LineKind::Data ? m_plain : m_strong, false));
        }
    }
}

QVector<BandLayout::ColumnRun> BandLayout::columnRuns(const Section& section) {
    const double pageWidth = fixedStep(m_pageSize.width());
    // Whole percentages of the page, as the columns always had.
    const auto sharesOf = [&](const QVector<int>& columns) {
        int totalWidth = 0;
        for (const int i : columns)
            totalWidth += section.columns[i].width;
        QVector<double> shares;
        for (const int i : columns)
            shares << fixedStep((section.columns[i].width * 100 / std::max(1, totalWidth)) *
                                pageWidth / 100);
        return shares;
    };
    const auto runOf = [](const QVector<int>& columns, const QVector<double>& widths) {
        ColumnRun run{columns, {0}};
        for (const double width : widths)
            run.left.push_back(run.left.last() + fixedStep(width));
        return run;
    };
    if (section.columns.isEmpty())
        return {};
    QVector<int> all(section.columns.size());
    std::iota(all.begin(), all.end(), 0);
    const QVector<double> shares = sharesOf(all);
    for (double points = kTablePoints;;) {
        m_plain = faceOf(points, false);
        m_strong = faceOf(points, true);
        const QVector<double> least = narrowest(section, true);
        if (const auto widths = fittedWidths(shares, least, pageWidth))
            return {runOf(all, *widths)};
        if (points <= kSmallestTablePoints)
            break;
        double needed = 0;
        for (const double width : least)
            needed += width;
        // In quarter points, smaller each round: the paddings do not shrink with the type.
        points = std::max(kSmallestTablePoints,
                          std::min(points - 0.25, std::floor(points * pageWidth / needed * 4) / 4));
    }
    // Where not even the smallest type holds the table on one page, its columns go on over
    // further pages, the columns that name the rows on each.
    const QVector<double> least = narrowest(section, true);
    const QVector<double> whole = narrowest(section, false);
    // The leading non-numeric columns name the rows and are passed to splitColumns.
    int naming = 0;
    while (naming < section.columns.size() && !section.columns[naming].numeric)
        ++naming;
    QVector<ColumnRun> runs;
    for (const QVector<int>& columns : splitColumns(least, naming, pageWidth)) {
        const auto of = [&columns](const QVector<double>& widths) {
            QVector<double> picked;
            for (const int i : columns)
                picked << widths[i];
            return picked;
        };
        // A word longer than its column can be breaks; the figures and the headings' words do
        // not, unless not even one of them fits beside the naming columns.
        const QVector<double> runShares = sharesOf(columns);
        runs << runOf(
            columns,
            fittedWidths(runShares, of(least), pageWidth)
                .value_or(fittedWidths(runShares, of(whole), pageWidth).value_or(runShares)));
    }
    return runs;
}

// Gives each column's least width. With words true, every cell's longest word counts. With words
// false, only the numeric columns look at their cells, and text columns look only at their heading
// words. Figures are always measured whole, since they do not break.
QVector<double> BandLayout::narrowest(const Section& section, bool words) {
    const auto longestWord = [this](const QString& text, int face) {
        double widest = 0;
        for (const QString& word : text.simplified().split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, advance(word, face));
        return widest;
    };
    QVector<double> least;
    for (qsizetype i = 0; i < section.columns.size(); ++i) {
        const bool numeric = section.columns[i].numeric;
        double widest = longestWord(section.columns[i].heading, m_strong);
        if (numeric || words)
            for (const Line& line : section.lines) {
                if (line.kind == LineKind::GroupHeading)
                    continue;
                const QString& text = line.cells.value(i).text;
                const int face = line.kind == LineKind::Data ? m_plain : m_strong;
                widest = std::max(widest, numeric ? advance(text.simplified(), face)
                                                  : longestWord(text, face));
            }
        // A pixel to spare: the line breaker may measure a word a fraction wider than this.
        least << widest + 2 * m_padding + m_px;
    }
    return least;
}

double BandLayout::reserve() const {
    // Room kept clear at a page's foot, below the last row.
    return m_padding + m_tableMargin;
}

double BandLayout::contentTop(int page) const {
    // The y of the first row's text on a page, under the repeated heading.
    return page * m_pageHeight + m_tableMargin + m_headingHeight + m_padding;
}

void BandLayout::placeHeading(double top) {
    const int page = pageOf(top);
    for (const Cell& cell : m_heading) {
        double y = top + m_padding;
        for (const LineText& line : cell.lines) {
            place(y, cell.right ? cell.left + cell.width - line.width : cell.left, line, cell.face);
            y += m_faces[cell.face].height;
        }
    }
    if (page >= m_pages.size())
        m_pages.resize(page + 1);
    const double border = std::round(m_px);
    // The rule lies under the heading band, one rounded pixel thick, and spans every column of the
    // run.
    const double ruleTop = top - page * m_pageSize.height() + m_headingHeight - border;
    for (qsizetype i = 0; i + 1 < m_headingLeft.size(); ++i)
        m_pages[page].rules.push_back(
            QRectF(m_headingLeft[i], ruleTop, m_headingLeft[i + 1] - m_headingLeft[i], border));
    // Lets placeRow know this page already has headings, so a row that moves over does not repeat
    // them.
    m_headedPage = page;
}

void BandLayout::breakRows() {
    const int next = pageOf(m_y) + 1;
    placeHeading(next * m_pageHeight + m_tableMargin);
    // Sets m_y so that the next row's top plus its padding lands on the content top of the new
    // page.
    m_y = contentTop(next) - m_padding;
}

int BandLayout::placeRow(const QVector<Cell>& cells) {
    const double top = m_y;
    double bottom = top;
    // Each cell breaks on its own, so the row ends at its tallest cell. The page returned is where
    // the row's first line lands, for anchors.
    int firstPage = pageOf(top + m_padding);
    for (const Cell& cell : cells) {
        const double height = m_faces[cell.face].height;
        double y = top + m_padding;
        for (qsizetype i = 0; i < cell.lines.size(); ++i) {
            const int page = pageOf(y);
            // A line that would reach into the foot goes over to the next page, below the
            // headings, unless it already starts that page's rows.
            if (y + height + reserve() > (page + 1) * m_pageHeight && y > contentTop(page)) {
                y = contentTop(page + 1);
                if (page + 1 > m_headedPage)
                    placeHeading((page + 1) * m_pageHeight + m_tableMargin);
                if (i == 0)
                    firstPage = page + 1;
            }
            const LineText& line = cell.lines[i];
            place(y, cell.right ? cell.left + cell.width - line.width : cell.left, line, cell.face);
            y += height;
        }
        bottom = std::max(bottom, y + m_padding);
    }
    m_y = bottom;
    return firstPage;
}

void BandLayout::paintPage(QPainter& painter, int page) const {
    // A page outside the layout paints nothing.
    if (page < 0 || page >= m_pages.size())
        return;
    const Page& p = m_pages[page];
    for (const QRectF& rule : p.rules)
        painter.fillRect(rule, Qt::black);
    // Rules are drawn first, and the font is changed only when a run's face differs from the one
    // before it.
    int face = -1;
    for (const Run& run : p.runs) {
        if (run.face != face) {
            face = run.face;
            painter.setFont(m_faces[face].font);
        }
        painter.drawText(run.baseline, run.text);
    }
}

int BandLayout::pageOfAnchor(const QString& anchor) const {
    // An unknown anchor points to page 1.
    return m_anchors.value(anchor, 1);
}

} // namespace report
