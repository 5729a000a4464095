#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QVector>
#include <vector>

class QPainter;
class QPaintDevice;

namespace report {

struct RenderedReport;
struct Section;

// The report's bands (the hospital's name, each section's title, column headings, group
// headings, rows and totals) measured once for one paint device and placed on pages of
// `pageSize` (device pixels), the headings repeated at the top of every page a table runs onto.
// A row too tall for what is left of a page carries its remaining lines over, as the text
// document that printed these reports before did. A figure never breaks over two lines, nor a
// column heading or a name inside a word: the columns give way to each other, a table the page
// cannot hold so prints in smaller type, and one not even the smallest type holds goes on over
// further pages, a run of its columns on each beside the columns that name the rows.
class BandLayout {
public:
    BandLayout(const RenderedReport& report, QPaintDevice* device, const QSizeF& pageSize);

    int pageCount() const { return int(m_pages.size()); }
    // Paints page `page` (from 0) with its top left at the painter's origin.
    void paintPage(QPainter& painter, int page) const;
    // The page (from 1) on which the named anchor lies; 1 when there is no such anchor.
    int pageOfAnchor(const QString& anchor) const;

private:
    struct Run {
        QPointF baseline;
        QString text;
        int face = 0;
    };
    struct Page {
        QVector<Run> runs;
        QVector<QRectF> rules;
    };
    struct Face {
        QFont font;
        double height = 0;
        double ascent = 0;
    };
    struct LineText {
        QString text;
        double width = 0;
    };
    struct ColumnRun {
        QVector<int> columns; // the section's columns it shows, in their order
        QVector<double> left; // their left edges, then the right edge of the last
    };
    struct Cell {
        QVector<LineText> lines;
        double left = 0;
        double width = 0; // where the text goes, paddings taken off
        bool right = false;
        int face = 0;
    };

    // Lays the report out from its top; true when its last section, a subreport (the sign-off),
    // stands alone on a last page of its own.
    bool layOut(const RenderedReport& report);
    // Lays the report out again, the last rows of the table before the sign-off (and the group
    // headings just above them) starting a page with it, where a row stays behind and the pages
    // do not grow.
    void keepTheSignOffWithTheLastRows(const RenderedReport& report);
    // What is printed on the page: its runs of text and its rules.
    qsizetype marks(int page) const;
    int addFace(const QFont& font);
    // The face of that size and weight, added the first time it is asked.
    int faceOf(double points, bool bold);
    // The width of `text` on one line in `face`, measured the first time it is asked.
    double advance(const QString& text, int face);
    QVector<LineText> wrap(const QString& text, int face, double width);
    int pageOf(double y) const;
    void place(double y, double x, const LineText& line, int face);
    void paragraph(const QString& text, int face, double marginTop);
    void table(const RenderedReport& report, int sectionIndex);
    // The table's rows under the headings of one run of its columns; `anchored`: the group
    // headings are the ones the group list turns to; the line `keptFrom` and those after it start
    // the next page.
    void tableRun(const Section& section, int sectionIndex, const ColumnRun& run, bool anchored,
                  qsizetype keptFrom);
    // The section's columns in runs of a page's width: one run of all of them but where not even
    // the smallest type holds them so; chooses the table's faces.
    QVector<ColumnRun> columnRuns(const Section& section);
    // How narrow each column may be in the table's faces: its widest figure on one line and its
    // heading's longest word, paddings included; with `words`, a text column's longest word too.
    QVector<double> narrowest(const Section& section, bool words);
    // Space kept free below a row's last line on a page.
    double reserve() const;
    // Where the rows start on a page the current table runs onto.
    double contentTop(int page) const;
    void placeHeading(double top);
    // Carries the table's rows on at the top of the next page, below its headings.
    void breakRows();
    // Places a row's cells from m_y; returns the page of its first line.
    int placeRow(const QVector<Cell>& cells);

    QPaintDevice* m_device;
    QSizeF m_pageSize;
    double m_pageHeight;  // where pages break; painting places each page at m_pageSize's height
    double m_px;          // one CSS pixel in device pixels
    double m_padding;     // around the text of a table cell
    double m_tableMargin; // above a table and above its headings on each further page
    QVector<Face> m_faces;
    std::vector<QFontMetricsF> m_metrics;
    // A report repeats its codes, names and headings on every page: each is measured once.
    std::vector<QHash<QString, double>> m_advances;
    QVector<Page> m_pages;
    double m_y = 0; // where the next band starts, pages one after the other
    QHash<QString, int> m_anchors;
    bool m_lastCellEmpty = false;
    // The section whose last rows go over to the sign-off's page, and the first of them.
    int m_keptSection = -1;
    qsizetype m_keptFrom = -1;

    // The table being laid out: its faces of rows and of headings and totals, its headings and
    // the pages that already show them.
    int m_plain = 0;
    int m_strong = 0;
    QVector<Cell> m_heading;
    QVector<double> m_headingLeft; // the columns' left edges, then the right edge of the last
    double m_headingHeight = 0;
    int m_headedPage = -1;
};

} // namespace report
