/*
 * Connects the report menu entries to what they do. Reports that need no extra values go through
 * one table straight to printPatientReport. Six entries with their own handlers go through a table
 * of member pointers, and Refund Voucher is passed to the window. Each print builds a fresh
 * soa::Statements whose inputs come from the statement bar at click time. Handlers that need more
 * values pass a lambda that fills soa::CallValues before printing.
 */
#include "inpatient/reports_menu.h"

#include "app/session.h"
#include "app/user_rights.h"
#include "app/window_opener.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient/statement_bar.h"
#include "soa/patient_reports.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "workspace/admission_header_panel.h"

#include <QAction>
#include <QDate>

namespace inpatient {

ReportsMenu::ReportsMenu(InPatientShell& window, StatementBar& bar)
    : QObject(&window), m_window(window), m_bar(bar) {
    setObjectName(QStringLiteral("reportsMenu"));
    const ReportMenus& m = window.m_menus;
    using soa::PatientReport;
    // A plain report is added with just a new pair here.
    const std::pair<QAction*, PatientReport> reports[] = {
        {m.mnuHistory, PatientReport::RoomHistory},
        {m.mnuConfinementBalances, PatientReport::ConfinementBalances},
        {m.mnuPendingRequest, PatientReport::PendingRequests},
        {m.mnuListofMedicines, PatientReport::Medicines},
        {m.mnuListofRequestsOrders, PatientReport::RequestsOrders},
        {m.mnuCloseOpenAccountHistory, PatientReport::CloseOpenHistory},
        {m.mnuCashBasisHistory, PatientReport::CashBasisHistory},
        {m.mnuListOfAdmission, PatientReport::ClosedBills},
        {m.mnuWelcomeLetter, PatientReport::WelcomeLetter}};
    for (const auto& [action, report] : reports) {
        ui::connectGuarded(action, &QAction::triggered, this,
                           [this, report = report] { statements().printPatientReport(report); });
    }
    // Entries that need prompts, rights or other windows map to member handlers, called through
    // the pointer captured below.
    const std::pair<QAction*, void (ReportsMenu::*)()> commands[] = {
        {m.mnuSC, &ReportsMenu::mnuSC_Click},
        {m.mnuPatients, &ReportsMenu::mnuPatients_Click},
        {m.mnuCashBasisNotice, &ReportsMenu::mnuCashBasisNotice_Click},
        {m.mnuListOfDischarges, &ReportsMenu::mnuListOfDischarges_Click},
        {m.mnuORApproval, &ReportsMenu::mnuORApproval_Click},
        {m.mnuPromisoryNote, &ReportsMenu::mnuPromisoryNote_Click}};
    for (const auto& [action, handler] : commands) {
        ui::connectGuarded(action, &QAction::triggered, this,
                           [this, handler = handler] { (this->*handler)(); });
    }
    // Refund Voucher goes to the window's own handler, not to this object.
    ui::connectGuarded(m.mnuRefundVoucher, &QAction::triggered, this,
                       [this] { m_window.mnuRefundVoucher_Click(); });
}

// A new Statements is built on each call. The bar's inputs are read through the lambda only when
// the statements ask for them, so they are never stale.
soa::Statements ReportsMenu::statements() {
    return soa::Statements([this] { return m_bar.statementInputs(); }, m_state, *m_sink);
}

void ReportsMenu::mnuSC_Click() {
    // The senior discount details are prepared for the admission ID before printing, and today's
    // date is stamped as MM/dd/yyyy.
    statements().printPatientReport(soa::PatientReport::SeniorCitizen, [](soa::CallValues& call) {
        soa::prepareSeniorDiscountDetails(app::session(), call.in.idNum);
        call.today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    });
}

void ReportsMenu::mnuPatients_Click() {
    // Requires the "AKS" right; if it is refused, nothing prints.
    if (!app::mayProcess(QStringLiteral("AKS")))
        return;
    statements().printPatientReport(soa::PatientReport::OldAccounts, [](soa::CallValues& call) {
        std::tie(call.accountName, call.accountAddress) =
            soa::accountNameOf(app::session(), call.in.hospNumText.trimmed());
    });
}

void ReportsMenu::mnuCashBasisNotice_Click() {
    // A cancelled prompt gives an empty date, and the notice prints anyway.
    statements().printPatientReport(soa::PatientReport::CashBasisNotice, [](soa::CallValues& call) {
        call.noticeDate =
            ui::input(QStringLiteral("Date"),
                      QStringLiteral("Please enter the DATE when the Request for Payment "
                                     "was sent."))
                .value_or(QString());
    });
}

void ReportsMenu::mnuListOfDischarges_Click() {
    // Opens as a modeless window, so the workspace stays usable while the report date window is
    // open.
    app::openWindow(QStringLiteral("frmReportDate"), &m_window,
                    {{"ReportType", QStringLiteral("List of Daily Discharges")}},
                    app::Showing::Modeless);
}

void ReportsMenu::mnuORApproval_Click() {
    app::openWindow(QStringLiteral("frmApprovalSlip"), &m_window,
                    {{"IDNum", m_window.m_state.AdmissionNumber}}, app::Showing::Modeless);
}

void ReportsMenu::mnuPromisoryNote_Click() {
    const workspace::AdmissionState& s = m_window.m_state;
    // The header values come from m_state, and the admission date comes from the header box
    // through soa::confinementDate. The window is modal, so the workspace waits for it.
    app::openWindow(
        QStringLiteral("frmPromisory"), &m_window,
        {{"AdmissionNumber", s.AdmissionNumber},
         {"HospNum", s.HospNum},
         {"PatientName", s.PatientFullName},
         {"Address", s.PatientAddress},
         {"TelNum", s.PatientTelNumber},
         {"ConfinementDate", soa::confinementDate(m_window.m_header->txtAdmDate->text())}},
        app::Showing::Modal);
}

} // namespace inpatient
