/*
 * Lays the report out for one paged device and paints it: the body is the margin rectangle less
 * two lines of 7-point footer, so BandLayout breaks pages above the strip where "Page n of m" is
 * drawn.
 */
#include "report/paged_document.h"

#include "report/rendered_report.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace report {

namespace {

QFont footerFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(7);
    return font;
}

// The page within its margins, in the device's pixels.
QRectF bodyRect(const QPagedPaintDevice& device) {
    return device.pageLayout().paintRectPixels(device.logicalDpiX());
}

} // namespace

void applyPageSetup(QPagedPaintDevice& device, const PageSetup& page) {
    // Without full-page mode, painting starts inside the printable area rather than at the paper's
    // edge.
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(false);
    device.setPageLayout(page.layout());
}

PagedDocument::PagedDocument(const RenderedReport& report, QPagedPaintDevice& device)
    : m_width(bodyRect(device).width()),
      m_footerHeight(QFontMetricsF(footerFont(), &device).height() * 2),
      m_bodyHeight(bodyRect(device).height() - m_footerHeight),
      m_layout(report, &device, QSizeF(m_width, m_bodyHeight)) {}

int PagedDocument::pageCount() const {
    return m_layout.pageCount();
}

PaintOutcome PagedDocument::paint(QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device))
        return PaintOutcome::NotOpened;
    const int pages = pageCount();
    for (int i = 0; i < pages; ++i) {
        // The device starts on the first page, so only later pages call newPage.
        if (i > 0 && !device.newPage())
            return PaintOutcome::PageNotStarted;
        m_layout.paintPage(painter, i);
        painter.setFont(footerFont());
        painter.drawText(QRectF(0, m_bodyHeight, m_width, m_footerHeight), Qt::AlignCenter,
                         QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages));
    }
    const auto* printer = dynamic_cast<const QPrinter*>(&device);
    // Both a failed end and a printer left in its Error state count as an unfinished printout.
    if (!painter.end() || (printer && printer->printerState() == QPrinter::Error))
        return PaintOutcome::NotFinished;
    return PaintOutcome::Printed;
}

int PagedDocument::pageOfAnchor(const QString& anchor) const {
    return m_layout.pageOfAnchor(anchor);
}

} // namespace report
