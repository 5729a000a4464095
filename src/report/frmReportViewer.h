#pragma once

#include "report/report_settings.h"

#include <QWidget>
#include <memory>

namespace report {

class ReportView;
class ViewerCommands;
struct RenderedReport;

// The viewer that does not wait: shown beside the caller, it keeps its own report until the
// clerk closes it, so several can be open at once. It has the modal viewer's commands.
class frmReportViewer : public QWidget {
    Q_OBJECT
public:
    frmReportViewer(std::shared_ptr<const RenderedReport> report, ReportSettings settings,
                    QWidget* parent = nullptr);

    bool ShowGroupTree() const { return m_showGroupTree; }
    void setShowGroupTree(bool show) { m_showGroupTree = show; }
    bool DirectPrint() const { return m_directPrint; }
    void setDirectPrint(bool print) { m_directPrint = print; }

    ReportView* CRViewer1 = nullptr;
    ViewerCommands* commands = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    ReportSettings m_settings;
    bool m_showGroupTree = false;
    bool m_directPrint = false;
    bool m_loaded = false;
};

} // namespace report
