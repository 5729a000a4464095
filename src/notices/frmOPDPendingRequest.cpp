/*
 * Warns that departments still hold requests for an out-patient visit, lists each department's
 * revenue ID, name and request count, and prints that list on demand. The caller sets IDNum and
 * PatientName before showing the dialog. On the first show the application asks for, the message
 * is built from the name, the four-column grid is laid out, and rows are filled from a billing
 * procedure keyed on IDNum. View Details loads a report with the visit, patient and company
 * details under a busy cursor, then shows it. Close only rejects the dialog.
 */
#include "notices/frmOPDPendingRequest.h"

#include "app/program_state.h"
#include "app/session.h"
#include "base/convert.h"
#include "db/connection.h"
#include "notices/discharge_rules.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace notices {

frmOPDPendingRequest::frmOPDPendingRequest(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOPDPendingRequest"));
    setWindowTitle(QStringLiteral("WARNING!"));
    lblMessage = ui::named(new QLabel(this), QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    // A minimum of five line spacings keeps room for a wrapped notice of several lines.
    lblMessage->setMinimumHeight(5 * lblMessage->fontMetrics().lineSpacing());
    fraDept =
        ui::named(new QGroupBox(QStringLiteral("DEPARTMENT(S)"), this), QStringLiteral("fraDept"));
    grdPendingCharges = ui::named(new ui::ctlGrid(fraDept), QStringLiteral("grdPendingCharges"));
    cmdView = ui::named(new QPushButton(QStringLiteral("&View Details"), this),
                        QStringLiteral("cmdView"));
    cmdFileValue = ui::named(new QPushButton(QStringLiteral("&Close  "), this),
                             QStringLiteral("cmdFileValue"));
    // Both buttons are non-auto-default, so Enter alone fires neither of them.
    for (QPushButton* button : {cmdView, cmdFileValue}) {
        button->setFlat(true);
        button->setAutoDefault(false);
    }

    auto* grid = new QVBoxLayout(fraDept);
    grid->addWidget(grdPendingCharges);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdFileValue);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(fraDept, 1);
    layout->addLayout(buttons);
    resize(520, 380);

    connect(cmdView, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdView_Click(); }); });
    connect(cmdFileValue, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOPDPendingRequest::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Both properties are read only here, on the first show, so changing them afterwards does not
    // refresh the message or the grid.
    if (!m_loaded && !event->spontaneous()) {
        m_loaded = true;
        Form_Load();
    }
}

void frmOPDPendingRequest::Form_Load() {
    lblMessage->setText(pendingRequestNotice(m_patientName));
    InitializeGrid();
    // The grid gets its columns and headers before the guarded load fills rows beneath them.
    ui::guarded([this] { LoadGridData(); });
}

void frmOPDPendingRequest::InitializeGrid() {
    // Column 0 is a narrow blank column that the loader never fills, and row 0 holds the headers.
    grdPendingCharges->setCols(4);
    const int widths[] = {300, 1200, 3500, 800};
    const char* headers[] = {"", "RevenueID", "Department", "#"};
    for (int c = 0; c < 4; ++c) {
        grdPendingCharges->SetColWidth(c, widths[c]);
        grdPendingCharges->SetText(0, c, QString::fromLatin1(headers[c]));
    }
    // The lock loops over Cols(), which was just set to 4, so every column is locked.
    for (int c = 0; c < grdPendingCharges->Cols(); ++c)
        grdPendingCharges->SetColumnLock(c, true);
}

void frmOPDPendingRequest::LoadGridData() {
    db::Recordset rows =
        app::session().call(QStringLiteral("Billing..Billing_CheckOPPendingRequests"), {m_idNum});
    // One extra row is reserved for the header; for example, 3 records give 4 rows, with data in
    // rows 1 to 3.
    grdPendingCharges->ensureRows(rows.recordCount() + 1);
    // Counter is raised before each write, so the first record lands in row 1, under the headers.
    int counter = 0;
    for (rows.moveFirst(); !rows.eof(); rows.next()) {
        ++counter;
        grdPendingCharges->SetText(counter, 1, rows.text(QStringLiteral("RevenueID")));
        grdPendingCharges->SetText(counter, 2, rows.text(QStringLiteral("RevenueName")));
        grdPendingCharges->SetText(counter, 3, rows.text(QStringLiteral("RequestsNumber")));
    }
}

void frmOPDPendingRequest::cmdView_Click() {
    {
        // The inner block ends the busy cursor once the report is loaded, before it is shown.
        const ui::BusyCursor busy;
        // The report gets its parameters in this order: visit ID, patient name, company and
        // company address.
        report::service().LoadReport(app::gReportPath +
                                         QStringLiteral("\\ListofOPDPendingRequests.rpt"),
                                     {m_idNum, m_patientName, app::gCompany, app::gCompanyAddress});
    }
    report::service().ShowReport(false, QStringLiteral("List of OPD Pending Requests"), false,
                                 true);
}

} // namespace notices
