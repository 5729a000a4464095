#pragma once

#include "report/report_settings.h"

#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace report {

class ReportView;
struct RenderedReport;

// The viewer that waits: shown modally, with Print, and a panel ("More") that prints without
// closing and exports to a spreadsheet or rich text.
class frmReportViewervbModal : public QDialog {
    Q_OBJECT
public:
    frmReportViewervbModal(std::shared_ptr<const RenderedReport> report, ReportSettings settings,
                           QWidget* parent = nullptr);

    bool ShowGroupTree() const { return m_showGroupTree; }
    void setShowGroupTree(bool show) { m_showGroupTree = show; }
    bool DirectPrint() const { return m_directPrint; }
    void setDirectPrint(bool print) { m_directPrint = print; }

    ReportView* CRViewer1 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdMore = nullptr;
    QFrame* fraMore = nullptr;
    QToolButton* imgPrint = nullptr;
    QToolButton* imgExcel = nullptr;
    QToolButton* imgRTF = nullptr;
    QLabel* lblPrint = nullptr;
    QLabel* lblExcel = nullptr;
    QLabel* lblRTF = nullptr;

    void cmdPrint_Click();
    void cmdMore_Click();
    void imgPrint_Click();
    void imgExcel_Click();
    void imgRTF_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    // The file the clerk chose in the save dialog; empty when cancelled.
    QString chooseFile(const QString& filter, const QString& suffix);

    ReportSettings m_settings;
    bool m_showGroupTree = false;
    bool m_directPrint = false;
    bool m_loaded = false;
};

} // namespace report
