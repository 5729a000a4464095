#include "report/paged_document.h"

#include "report/html_writer.h"
#include "report/rendered_report.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>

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

PagedDocument::PagedDocument(const RenderedReport& report, QPrinter& printer) {
    m_document.documentLayout()->setPaintDevice(&printer);
    m_document.setDocumentMargin(0);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    m_footerHeight = QFontMetricsF(footerFont(), &printer).height() * 2;
    m_bodyHeight = page.height() - m_footerHeight;
    // The page size comes before the content, so the text is laid out once, for these pages.
    m_document.setPageSize(QSizeF(page.width(), m_bodyHeight));
    m_document.setHtml(toHtml(report));
}

int PagedDocument::pageCount() const {
    return m_document.pageCount();
}

PaintOutcome PagedDocument::paint(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return PaintOutcome::NotOpened;
    const int pages = pageCount();
    const double width = m_document.pageSize().width();
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer.newPage())
            return PaintOutcome::PageNotStarted;
        painter.save();
        const QRectF clip(0, i * m_bodyHeight, width, m_bodyHeight);
        painter.translate(0, -clip.top());
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        m_document.documentLayout()->draw(&painter, context);
        painter.restore();

        painter.setFont(footerFont());
        painter.drawText(QRectF(0, m_bodyHeight, width, m_footerHeight), Qt::AlignCenter,
                         QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages));
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return PaintOutcome::NotFinished;
    return PaintOutcome::Printed;
}

int PagedDocument::pageOfAnchor(const QString& anchor) const {
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(anchor)) {
                const QRectF rect = m_document.documentLayout()->blockBoundingRect(block);
                return int(rect.top() / m_bodyHeight) + 1;
            }
        }
    }
    return 1;
}

} // namespace report
