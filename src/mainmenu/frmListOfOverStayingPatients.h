#pragma once

#include "soa/statements.h"

#include <QDialog>

class QPushButton;

namespace ui {
class BoundGrid;
}

namespace mainmenu {

// "List Of MGH Patients": the admissions staying past the time their discharge notice allows,
// and "&Print" for the same list as a report. With nobody over-staying, or when the list cannot
// be read, it says so and does not open.
class frmListOfOverStayingPatients : public QDialog {
    Q_OBJECT
public:
    explicit frmListOfOverStayingPatients(QWidget* parent = nullptr,
                                          soa::ReportSink& sink = soa::serviceSink());

    ui::BoundGrid* grdMain;
    QPushButton* cmdPrint;

    void cmdPrint_Click();
    // The list is read before the window first shows; false when it must not show.
    bool Form_Load();

    int exec() override;
    void setVisible(bool visible) override;

private:
    soa::ReportSink& m_sink;
    bool m_loaded = false;
    bool m_noList = false;
};

} // namespace mainmenu
