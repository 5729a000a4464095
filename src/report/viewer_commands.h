#pragma once

#include "report/report_settings.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace report {

class ReportView;

// The commands of both viewer windows: "&Print" (the window closes once it printed), "&More",
// and the panel "&More" shows and hides, which prints without closing and exports to a
// spreadsheet or rich text.
class ViewerCommands : public QWidget {
    Q_OBJECT
public:
    ViewerCommands(ReportView& view, ReportSettings settings, QWidget* window);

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

private:
    // The file the clerk chose in the save dialog; empty when cancelled.
    QString chooseFile(const QString& filter, const QString& suffix);

    ReportView& m_view;
    ReportSettings m_settings;
    QWidget* m_window;
};

} // namespace report
