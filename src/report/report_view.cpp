/*
 * Shows a rendered report in a print preview beside a tree of its group headings, with a zoom box
 * above them. The constructor builds the widgets around the view's own high-resolution printer,
 * set to the report's page. The preview asks for pages through paintPages, which lays the report
 * out into a PagedDocument and keeps it. A click in the tree asks that document for the page of
 * the group's anchor, so jumping works only after a paint. setZoom keeps the combo box in step
 * with the preview.
 */
#include "report/report_view.h"

#include "base/numbers.h"
#include "report/paged_document.h"
#include "report/printing.h"
#include "report/rendered_report.h"
#include "ui/error_boundary.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {

// Data of the "Page Width" entry; setZoom treats any level of 1 or less as fit-to-width.
const QString fitWidth = QStringLiteral("1");
// Item data role that holds each heading's anchor, which PagedDocument maps to a page.
constexpr int anchorRole = Qt::UserRole;

} // namespace

ReportView::ReportView(std::shared_ptr<const RenderedReport> report, QWidget* parent)
    : QWidget(parent), m_report(std::move(report)), m_printer(QPrinter::HighResolution),
      m_zoom(new QComboBox(this)), m_groups(new QTreeWidget(this)),
      m_preview(new QPrintPreviewWidget(&m_printer, this)) {
    setObjectName(QStringLiteral("CRViewer1"));
    // The printer must carry the report's page before the preview first paints, because the layout
    // is built against it.
    applyPageSetup(m_printer, m_report->page);

    m_zoom->setObjectName(QStringLiteral("cboZoom"));
    // Each entry's data is the string that setZoom takes, so the box and callers share one format.
    m_zoom->addItem(QStringLiteral("Page Width"), fitWidth);
    for (const int percent : {25, 50, 75, 100, 150, 200, 400})
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), QString::number(percent));
    m_groups->setObjectName(QStringLiteral("tvwGroups"));
    m_groups->setHeaderHidden(true);
    m_preview->setObjectName(QStringLiteral("pvwPages"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_groups);
    splitter->addWidget(m_preview);
    // Only the preview grows with the window; the tree keeps its width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 600});
    auto* tools = new QHBoxLayout;
    tools->addWidget(m_zoom);
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addWidget(splitter, 1);

    // The tree is filled once, from the report this view keeps.
    fillGroups();
    // Looks up the preview's graphics view; if none is found, no left-edge scrolling happens.
    if (auto* pages = m_preview->findChild<QGraphicsView*>())
        connect(pages->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
                [this] { showFromLeftEdge(); });
    // Each preview update rebuilds the document in paintPages, so m_document matches the latest
    // layout.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportView::paintPages);
    ui::connectGuarded(m_groups, &QTreeWidget::itemClicked, this,
                       [this] { showGroup(m_groups->currentItem()); });
    ui::connectGuarded(m_zoom, &QComboBox::activated, this,
                       [this] { setZoom(m_zoom->currentData().toString()); });
}

ReportView::~ReportView() = default;

// Fit-to-width is set before the first paint. When printing directly, the preview is not updated
// here, so no PagedDocument is built by this call.
void ReportView::load(bool showGroupTree, bool directPrint, const ReportSettings& settings) {
    setZoom(fitWidth);
    m_groups->setVisible(showGroupTree);
    m_groups->setEnabled(showGroupTree);
    if (directPrint)
        printReport(*m_report, settings);
    else
        m_preview->updatePreview();
}

void ReportView::setZoom(const QString& level) {
    const int percent = int(base::leadingNumber(level));
    // Levels of 1 or less fit the width and select the first entry of the box.
    if (percent <= 1) {
        m_preview->fitToWidth();
        m_zoom->setCurrentIndex(0);
        return;
    }
    // "150" gives a factor of 1.5.
    m_preview->setZoomFactor(percent / 100.0);
    // Zooming keeps the middle of the view: the left edge would go out of sight.
    showFromLeftEdge();
    const QString value = QString::number(percent);
    // A percentage missing from the list, such as "120", is appended so the box can show it; an
    // existing entry is never added twice.
    if (m_zoom->findData(value) < 0)
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), value);
    m_zoom->setCurrentIndex(m_zoom->findData(value));
}

void ReportView::showFromLeftEdge() {
    // A page wider than the window (a landscape report, a zoom) shows from its left edge, where
    // its first columns and headings are, not centred.
    if (auto* pages = m_preview->findChild<QGraphicsView*>())
        pages->horizontalScrollBar()->setValue(pages->horizontalScrollBar()->minimum());
}

double ReportView::zoomFactor() const {
    return m_preview->zoomFactor();
}

bool ReportView::fitsWidth() const {
    return m_preview->zoomMode() == QPrintPreviewWidget::FitToWidth;
}

int ReportView::pageCount() const {
    return m_preview->pageCount();
}

int ReportView::currentPage() const {
    return m_preview->currentPage();
}

void ReportView::paintPages(QPrinter* printer) {
    // Rebuilt on every paint request against the printer being painted, so anchors resolve to the
    // pages as currently laid out.
    m_document = std::make_unique<PagedDocument>(*m_report, *printer);
    m_document->paint(*printer);
}

void ReportView::showGroup(QTreeWidgetItem* item) {
    // Ignored for a null item and before the first paint, when there is no document yet.
    if (item && m_document)
        m_preview->setCurrentPage(m_document->pageOfAnchor(item->data(0, anchorRole).toString()));
}

// Keeps a stack of open headings by level: a heading of level n goes under the last heading of
// level n-1. Levels 0, 1, 1, 0 give a root with two children and then a second root.
void ReportView::fillGroups() {
    // The stack is reset for each section, so headings never nest across sections.
    for (qsizetype s = 0; s < m_report->sections.size(); ++s) {
        QVector<QTreeWidgetItem*> parents;
        const auto& lines = m_report->sections[s].lines;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].kind != LineKind::GroupHeading)
                continue;
            const int level = lines[i].level;
            parents.resize(level);
            auto* item = parents.isEmpty() ? new QTreeWidgetItem(m_groups)
                                           : new QTreeWidgetItem(parents.last());
            item->setText(0, lines[i].cells.value(0).text);
            // The anchor is built from the heading's section and line index.
            item->setData(0, anchorRole, RenderedReport::anchor(int(s), int(i)));
            parents.push_back(item);
        }
    }
}

} // namespace report
