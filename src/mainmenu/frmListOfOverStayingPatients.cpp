/*
 * Lists the admissions returned by a billing stored procedure in a bound grid, with a Print button
 * that loads and shows the ListOfMGHorOverstayingPx report. Form_Load reads the list before the
 * first show, whether the dialog is opened through exec() or setVisible(). When the call fails or
 * returns no rows, m_noList makes both refuse to show, and exec() returns Rejected at once.
 */
#include "mainmenu/frmListOfOverStayingPatients.h"

#include "app/program_state.h"
#include "app/session.h"
#include "db/connection.h"
#include "mainmenu/dialog_parts.h"
#include "ui/bound_grid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainmenu {

frmListOfOverStayingPatients::frmListOfOverStayingPatients(QWidget* parent, soa::ReportSink& sink)
    : QDialog(parent), m_sink(sink) {
    setObjectName(QStringLiteral("frmListOfOverStayingPatients"));
    setWindowTitle(QStringLiteral("List Of MGH Patients"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    grdMain = ui::named(new ui::BoundGrid(this), QStringLiteral("grdMain"));
    cmdPrint =
        ui::named(new QPushButton(QStringLiteral("&Print"), this), QStringLiteral("cmdPrint"));
    cmdPrint->setFlat(true);
    cmdPrint->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdMain, 1);
    layout->addLayout(buttons);
    resize(680, 360);
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdPrint_Click(); }); });
}

bool frmListOfOverStayingPatients::Form_Load() {
    // The flag is set before reading, so a failed load is not retried on later calls. m_noList
    // carries the result.
    m_loaded = true;
    m_noList = false;
    db::Recordset rows;
    // A false result from guarded counts as a list that could not be read.
    if (!ui::guarded([&] {
            rows = app::session().call(
                QStringLiteral("BILLING..sp_Billing_List_Of_Overstaying_Patients"));
        })) {
        m_noList = true;
        return false;
    }
    if (rows.eof()) {
        // Unbinding leaves no earlier rows in the grid.
        grdMain->unbind();
        ui::message(QStringLiteral("Notification"), QStringLiteral("There are no MGH patients"),
                    ui::Icon::None);
        m_noList = true;
        return false;
    }
    grdMain->bind(rows);
    grdMain->setFormatString(
        QStringLiteral("<Dumm|<Patient Name|>Adm. No.|>Admitted|>Billed|>Excess"));
    // Column 0 gets width 0 so it takes no room. The patient name column is the widest.
    const int widths[] = {0, 5000, 1200, 1200, 1200, 1200};
    for (int c = 0; c < 6; ++c)
        grdMain->setColWidth(c, widths[c]);
    grdMain->selectCells(1, 1, 5);
    return true;
}

int frmListOfOverStayingPatients::exec() {
    if (!m_loaded)
        Form_Load();
    if (m_noList)
        return QDialog::Rejected;
    centreOnScreen(this);
    return QDialog::exec();
}

void frmListOfOverStayingPatients::setVisible(bool visible) {
    if (visible && !m_loaded)
        Form_Load();
    // Refusing the show keeps an empty window from appearing. Hiding is never blocked.
    if (visible && m_noList)
        return;
    QDialog::setVisible(visible);
}

void frmListOfOverStayingPatients::cmdPrint_Click() {
    // The report is given the company name and address as its values.
    m_sink.LoadReport(app::gReportPath + QStringLiteral("\\ListOfMGHorOverstayingPx.rpt"),
                      {app::gCompany, app::gCompanyAddress});
    m_sink.ShowReport(false, QStringLiteral("List of MGH"), false, true);
}

} // namespace mainmenu
