/*
 * A modal dialog that puts the viewer's command bar above the report view and loads the report the
 * first time it is shown.
 */
#include "report/frmReportViewervbModal.h"

#include "report/report_view.h"
#include "report/viewer_commands.h"
#include "ui/error_boundary.h"

#include <QVBoxLayout>

namespace report {

frmReportViewervbModal::frmReportViewervbModal(std::shared_ptr<const RenderedReport> report,
                                               ReportSettings settings, QWidget* parent)
    : QDialog(parent), CRViewer1(new ReportView(std::move(report), this)),
      m_settings(std::move(settings)) {
    setObjectName(QStringLiteral("frmReportViewervbModal"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // Built after CRViewer1, which it takes by reference, and given m_settings because settings
    // has already been moved into it.
    commands = new ViewerCommands(*CRViewer1, m_settings, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(commands);
    layout->addWidget(CRViewer1, 1);
    resize(900, 700);
}

void frmReportViewervbModal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loading waits for the first show, so ShowGroupTree and DirectPrint set before then take
    // effect; later shows do not reload.
    if (!m_loaded) {
        m_loaded = true;
        ui::guarded([this] { Form_Load(); });
    }
}

void frmReportViewervbModal::Form_Load() {
    CRViewer1->load(m_showGroupTree, m_directPrint, m_settings);
    CRViewer1->setZoom(m_settings.viewerZoom);
}

} // namespace report
