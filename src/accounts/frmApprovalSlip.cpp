/*
 * Keeps one approval-slip window at a time: a function-local QPointer remembers the open one, and
 * sharedInstance either raises it or builds a new one. setIDNum loads an admission's scheduled
 * operations into the grid. Entering a grid cell shows that row in the operation frame. Print
 * sends the current row, the patient's name, app::gCompany and app::gCompanyAddress to the report
 * service.
 */
#include "accounts/frmApprovalSlip.h"

#include "components/current_user.h"
#include "app/program_state.h"
#include "app/session.h"
#include "db/connection.h"
#include "inpatient/or_approval_slip_page.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

namespace {

// QPointer clears itself when the window is deleted, and the window deletes itself on close, so
// after a close sharedInstance builds a fresh window.
QPointer<frmApprovalSlip>& openWindow() {
    static QPointer<frmApprovalSlip> window;
    return window;
}

} // namespace

// Looks up the trimmed IDNum in the inpatient and outpatient tables together, then builds the name
// from the master record with each part trimmed and nulls turned into empty text. A number found
// in neither table gives empty fields.
AdmissionPatient admissionPatient(const QString& idNum) {
    db::Recordset row = app::session().query(
        QStringLiteral(
            "SELECT P.HospNum, TRIM(COALESCE(M.LastName, '')) || ', ' || "
            "TRIM(COALESCE(M.FirstName, '')) || ' ' || TRIM(COALESCE(M.MiddleName, '')) AS Name "
            "FROM (SELECT IDNum, HospNum FROM Patient_Data..tbPatient UNION ALL "
            "SELECT IDNum, HospNum FROM Patient_Data..tbOutPatient) P "
            "LEFT JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum WHERE P.IDNum = ?"),
        {idNum.trimmed()});
    if (row.eof())
        return {};
    return {row.text(QStringLiteral("HospNum")), row.text(QStringLiteral("Name"))};
}

frmApprovalSlip* frmApprovalSlip::sharedInstance(QWidget* parent) {
    if (frmApprovalSlip* open = openWindow()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    return new frmApprovalSlip(parent);
}

frmApprovalSlip::frmApprovalSlip(QWidget* parent) : QDialog(parent) {
    // The window registers itself as the open one first, so a later sharedInstance call finds it.
    openWindow() = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmApprovalSlip"));
    setWindowTitle(QStringLiteral("Form Approval Slip"));
    grdAppSlip = ui::named(new ui::ctlGrid(this), QStringLiteral("grdAppSlip"));
    inpatient::InitializeApprovalGrid(*grdAppSlip);
    grdAppSlip->setRow(1);
    fraOperation = new inpatient::ScheduledOperationFrame(this);
    cmdPrint = ui::named(new QPushButton(QStringLiteral("&Print"), this), "cmdPrint");
    cmdClose = ui::named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdAppSlip, 1);
    layout->addWidget(fraOperation);
    layout->addLayout(buttons);
    resize(900, 400);
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdPrint_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    // Before a grid cell is entered, the frame below is refreshed from the grid.
    connect(grdAppSlip, &ui::ctlGrid::BeforeCellEnter, this,
            [this](bool&) { fraOperation->showRow(*grdAppSlip); });
}

void frmApprovalSlip::setIDNum(const QString& idNum) {
    // The first call loads even when the number is unchanged; after that, only a different number
    // reloads.
    if (m_loaded && idNum == m_idNum)
        return;
    m_idNum = idNum;
    ui::guarded([this] { load(); });
}

// m_loaded is set before the lookup, so a load that fails still counts as loaded for the same
// number.
void frmApprovalSlip::load() {
    m_loaded = true;
    const AdmissionPatient patient = admissionPatient(m_idNum);
    m_patientName = patient.name;
    m_hospNum = patient.hospNum;
    inpatient::InitializeApprovalGrid(*grdAppSlip);
    inpatient::LoadScheduleOperation(*grdAppSlip, m_idNum);
}

void frmApprovalSlip::cmdPrint_Click() {
    // The slip uses the text in column 1 of the grid's current row; with no current user, the
    // employee name is empty.
    const inpatient::ApprovalSlipInputs in{
        m_idNum,
        grdAppSlip->GetText(grdAppSlip->Row(), 1),
        m_patientName,
        m_hospNum,
        app::gCompany,
        app::gCompanyAddress,
        app::gCurrentUser ? app::gCurrentUser->employeename() : QString()};
    {
        // The busy cursor covers only the report load and is restored before ShowReport runs.
        const ui::BusyCursor busy;
        report::service().LoadReport(
            QDir(app::gReportPath).filePath(QStringLiteral("ORApprovalSlip.rpt")),
            inpatient::approvalSlipValues(in));
    }
    report::service().ShowReport(false, QStringLiteral("OR Approval Slip"), false, true);
}

} // namespace accounts
