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

} // namespace

void applyPageSetup(QPrinter& printer, const PageSetup& page) {
    printer.setFullPage(false);
    printer.setPageLayout(page.layout());
}

PagedDocument::PagedDocument(const RenderedReport& report, QPrinter& printer)
    : m_width(printer.pageRect(QPrinter::DevicePixel).width()),
      m_footerHeight(QFontMetricsF(footerFont(), &printer).height() * 2),
      m_bodyHeight(printer.pageRect(QPrinter::DevicePixel).height() - m_footerHeight),
      m_layout(report, &printer, QSizeF(m_width, m_bodyHeight)) {}

int PagedDocument::pageCount() const {
    return m_layout.pageCount();
}

PaintOutcome PagedDocument::paint(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return PaintOutcome::NotOpened;
    const int pages = pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer.newPage())
            return PaintOutcome::PageNotStarted;
        m_layout.paintPage(painter, i);
        painter.setFont(footerFont());
        painter.drawText(QRectF(0, m_bodyHeight, m_width, m_footerHeight), Qt::AlignCenter,
                         QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages));
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return PaintOutcome::NotFinished;
    return PaintOutcome::Printed;
}

int PagedDocument::pageOfAnchor(const QString& anchor) const {
    return m_layout.pageOfAnchor(anchor);
}

} // namespace report
