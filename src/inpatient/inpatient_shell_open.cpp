/*
 * Opens an admission in the in-patient workspace and fills its pages. Form_Load runs the whole
 * open inside ui::guarded. First, OpenPatientInfo loads the admission, the header, the patient
 * master, the room fees, the clearance clocks and the user settings. Then client codes and
 * settings decide which controls and menus show, and the statement page is refreshed. The window
 * is registered as the open in-patient workspace only after the open has succeeded. The remaining
 * methods reload single parts of the header, statement or clocks on demand.
 */
#include "inpatient/inpatient_shell.h"

#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_settings.h"
#include "app/vip_indicator.h"
#include "base/dates.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "db/connection.h"
#include "inpatient/clearance_page.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/payment_request_page.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "ui/standard_icon.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header.h"
#include "workspace/admission_header_panel.h"
#include "workspace/header_lookups.h"
#include "workspace/soa_page.h"
#include "workspace/tool_buttons.h"
#include "workspace/workspace_steps.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>

namespace inpatient {

bool InPatientShell::Form_Load() {
    bool opened = false;
    // ran is false when the body threw, and opened is false when the admission could not be
    // opened. Only the second case shows the notice below.
    const bool ran = ui::guarded([this, &opened] {
        // Cleared before the open, so LoadForm1Notice, reached through OpenPatientInfo, is given
        // an empty toolbar for this admission.
        Toolbar1->clear();
        opened = OpenPatientInfo();
        if (!opened)
            return;
        // Statements start as non-direct prints until F9 or F10 sets the flag.
        m_state.DirectPrintSOA = false;
        applyClientAndSettingsVisibility();
        workspace::InitProfFeeGrid(*m_soa->grdPF);
        // With the box the clerk asks for the fees; without it they stand on the page.
        if (m_settings.professionalFeeBox)
            m_soa->chkPF->show();
        else
            m_soa->fraProf->show();
        m_soa->lblAccountNum1->show();
        m_soa->chkPHICDeductReady->setVisible(app::gActivatePHICCommunication == 1);
        // Only client RAVO looks up a statement user name for the admission. Every other client
        // uses the logged-in employee's name.
        m_state.SOAUserName = app::isClient("RAVO")
                                  ? workspace::GetSOAUserName(m_header->txtIDNum->text().trimmed(),
                                                              app::gCurrentUser->employeename())
                                  : app::gCurrentUser->employeename();
        m_soa->lblAccountNum1->setText(workspace::GetAccountNum1Company(m_state.AdmissionNumber));
        // The statement page is refreshed last, after visibility and labels are settled.
        cmdRefresh_Click();
    });
    if (ran && !opened)
        ui::message(
            QStringLiteral("Notification"),
            QStringLiteral("Admission # %1 could not be opened.").arg(m_state.AdmissionNumber),
            ui::Icon::Information);
    if (!ran || !opened)
        return false;
    // Set only after a complete open, so a failed load leaves gInPatientOpen and the slot
    // registrations untouched.
    app::gInPatientOpen = true;
    workspace::registerOpenSlots(m_settings.kind, this);
    if (m_settings.offersAdmissionToDiscounts)
        discounts::registerOpenAdmission(this);
    m_actions->focusFirstCommand();
    return true;
}

bool InPatientShell::OpenPatientInfo() {
    // An admission that cannot be opened stops here: a window with an empty header would
    // look like an open bill to the save guards.
    if (!app::gAdmission->OpenAdmission(components::HospitalNumber(m_state.HospNum),
                                        components::AdmissionNumber(m_state.AdmissionNumber)))
        return false;
    // The header boxes are filled first because LoadAdmissionHeader, the log entry and later
    // lookups read the admission number back from txtIDNum.
    m_header->txtHospNum->setText(m_state.HospNum);
    m_header->txtIDNum->setText(m_state.AdmissionNumber);
    app::gPatients.Update_LogFile(app::gEmployeeCode, QStringLiteral("Open Patient Info ") +
                                                          m_header->txtIDNum->text() +
                                                          QLatin1Char(';'));
    LoadAdmissionHeader();
    workspace::readPatientMaster(app::gPatientSearch->Patientmaster(), m_state);
    // Room fees are looked up by the room text that LoadAdmissionHeader has just put in the
    // header, so this step must follow it. A room with no fee row gives default Money values for
    // both fees.
    const db::Recordset fees = app::session().call("Billing..sp_Billing_LoadRoomFees",
                                                   {m_header->txtRoom->text().trimmed()});
    m_state.AnesthesiologyFee = fees.eof() ? base::Money() : fees.money("AnesthesiologyFee");
    m_state.SurgicalFee = fees.eof() ? base::Money() : fees.money("SurgicalFee");

    // If the server date does not parse, the clearance date boxes keep their earlier values. The
    // time boxes below are set either way.
    if (const auto started = base::parseDateTime(app::gServerDate)) {
        m_clearance->dtpDate->setDate(started->date());
        m_clearance->txtTime->setTime(started->time());
        m_clearance->dtpRoomDate->setDate(started->date());
    }
    m_clearance->dtpRoomTime->setTime(workspace::timeOfDay(workspace::GetClearanceTime()));
    m_clearance->dtStartTime->setTime(workspace::timeOfDay(workspace::GetServerTime()));
    m_clearance->dtEndTime->setTime(workspace::timeOfDay(workspace::GetServerTime()));
    m_actions->lblDischarge[3]->setText(
        workspace::closeBillCaption(m_header->txtBillingDate->text()));
    // The user settings can change the current tab, which is why UpdateAccountNumber and
    // connectPagesAndActions block the tab widget's signals around the load.
    app::LoadUserSettingsInPatient(app::gCurrentUser->employeecode(), QStringLiteral("2"), *this);
    StatusBar1->showMessage(
        QStringLiteral("Press F1 FUNCTION Key to VIEW Patient Master File Information."));
    return true;
}

void InPatientShell::LoadAdmissionHeader() {
    const QString idNumText = m_header->txtIDNum->text();
    const workspace::AdmissionHeader header =
        workspace::readAdmissionHeader(*app::gAdmission, idNumText, app::gClientCode, m_state);
    m_header->fill(header);
    // The account tag and company go into whichever slot the layout marks as primary, not into a
    // fixed slot.
    const int primary = m_soa->slotBoxes.layout().primary;
    m_soa->slotBoxes.txtAccountTransfer(primary)->setText(header.accountTag);
    m_soa->slotBoxes.txtCompany(primary)->setText(m_state.AccountCompany);
    // The patient's own account has no company: a reload names it as the open did.
    m_soa->slotBoxes.markPersonal(m_header->txtHospNum->text());
    // The package label and window caption change only when the header found a patient. Otherwise
    // they keep their previous text.
    if (header.hasPatient) {
        lblPackage->setText(header.packageName);
        setWindowTitle(header.windowCaption);
    }
    const workspace::CreditStatus credit =
        workspace::readCreditStatus(app::gAdmission->Creditline, app::gClientCode, m_state);
    m_account->fill(credit);
    // A statement printed before the account page is visited still carries the remark.
    m_account->txtRemark->setText(m_state.AdmissionRemarks);
    // The OPD number label and box show only when the credit status carries a number.
    m_soa->lblOPDNum->setVisible(!credit.opdIdNum.isEmpty());
    m_soa->txtOPDNum->setVisible(!credit.opdIdNum.isEmpty());
    m_soa->txtOPDNum->setText(credit.opdIdNum);
    LoadForm1Notice();
}

void InPatientShell::LoadForm1Notice() {
    const auto notice = workspace::form1Notice(app::gClientCode, m_state.AdmissionNumber,
                                               Toolbar1->actions().isEmpty());
    // Leave keeps the toolbar as it is. Any other notice replaces all its actions with the single
    // Form 1 button.
    if (notice == workspace::Form1Notice::Leave)
        return;
    Toolbar1->clear();
    QAction* button = Toolbar1->addAction(ui::standardIcon(QStyle::SP_FileDialogInfoView),
                                          QStringLiteral("Form 1 Submitted"));
    button->setObjectName(QStringLiteral("form1"));
}

void InPatientShell::applyClientAndSettingsVisibility() {
    const QString idNumText = m_header->txtIDNum->text();
    // Client TOXA gets the control number and medicare label. For any other client, the
    // confirmation-page setting hides tab 6.
    if (app::isClient("TOXA")) {
        LoadIPDControlNum();
        m_soa->lblMedicareType[2]->show();
        m_soa->lblControlNum->show();
    } else if (m_settings.confirmationPage) {
        m_tabs->setTabVisible(6, false);
    }
    LoadMedicareType();
    if (workspace::isVip(idNumText.trimmed()))
        app::showVipLabel(true);

    m_state.PackageName = workspace::GetPackageName(idNumText);
    // An empty package name clears the menu text and disables the package head menu. A name X is
    // shown as ***X***.
    const bool package = !m_state.PackageName.isEmpty();
    m_menus.mnuPackage->setText(
        package ? QStringLiteral("***") + m_state.PackageName + QStringLiteral("***") : QString());
    // Statement button 5 is only ever enabled here, never disabled, so without a package it keeps
    // whatever state it had.
    if (package)
        m_soa->cmdStatementOfAccounts[5]->setEnabled(true);
    m_menus.mnuSOAPackageHead->setEnabled(package);

    if (app::gActivatePHICCommunication == 1) {
        m_soa->chkPHICDeductReady->show();
        // Stored values 1 and 2 both tick the box, and any other value unticks it. No stored value
        // leaves the box as it was.
        if (const auto ready = workspace::phicReady(idNumText.trimmed())) {
            // Showing the stored mark must not store it again.
            const QSignalBlocker quiet(m_soa->chkPHICDeductReady);
            m_soa->chkPHICDeductReady->setChecked(*ready == 1 || *ready == 2);
        }
    }

    // Button 8 is first hidden without HMO tabular, then shown again for client RAVO or when
    // either HMO flag is set. So it ends hidden only when neither flag is set and the client is
    // not RAVO.
    QToolButton* company = m_soa->cmdStatementOfAccounts[8];
    if (!app::gHMOTabular)
        company->hide();
    if (!app::gHMOItemized) {
        m_menus.mnuItemized->setVisible(false);
        workspace::switchOffDropDown(company);
    }
    if (app::isClient("RAVO") || app::gHMOItemized || app::gHMOTabular)
        company->show();
    if (!app::isClient("PRV")) {
        // Their menus hold only the original formats of client PRV: none is offered.
        workspace::switchOffDropDown(m_soa->cmdStatementOfAccounts[1]);
        workspace::switchOffDropDown(m_soa->cmdStatementOfAccounts[3]);
        m_menus.mnuOriginalbyDept->setVisible(false);
        m_menus.mnuSOASummary3->setVisible(false);
        m_menus.mnuPHICPackage->setVisible(false);
    }
    // The three payment options show only for client QEN, and the notices frame only for client
    // SOLIK.
    for (int i = 0; i < 3; ++i)
        m_paymentRequest->optPaymentOption[i]->setVisible(app::isClient("QEN"));
    m_paymentRequest->fraNotices->setVisible(app::isClient("SOLIK"));
    // This runs after the PRV block, so mnuPHICPackage ends visible whenever the PHIC SOA flag is
    // off, for every client.
    const bool phicSoa = app::gActivatePHICSOA == 1;
    m_menus.mnuPHICOptions->setVisible(phicSoa);
    m_menus.mnuPHICPackage->setVisible(!phicSoa);
    m_menus.mnuPHICSummary->setVisible(!phicSoa);
    m_menus.mnuPHICSummarySplit->setVisible(!phicSoa);
    m_menus.mnuEstimatedPHIC->setVisible(!phicSoa);
}

void InPatientShell::LoadMedicareType() {
    workspace::showMedicareType(*m_soa, m_header->txtIDNum->text().trimmed());
}

void InPatientShell::LoadIPDControlNum() {
    workspace::showControlNum(*m_soa, m_header->txtIDNum->text().trimmed());
}

// With no stored billing date, the header date and time boxes keep what they show.
void InPatientShell::GetBillingDate() {
    const auto stored = workspace::storedBillingDate(m_header->txtIDNum->text().trimmed());
    if (!stored)
        return;
    m_header->txtBillingDate->setText(workspace::headerDate(*stored));
    m_header->txtBillingTime->setText(workspace::headerTime(*stored));
}

void InPatientShell::cmdRefresh_Click() {
    m_soa->refresh();
}

QString InPatientShell::hospNumShown() const {
    return m_header->txtHospNum->text();
}

// Refreshes only while page 0 is current. Other pages get a refresh when page 0 is chosen again,
// through SSTab1_Click.
void InPatientShell::showStoredBill() {
    if (m_tabs->currentIndex() == 0)
        cmdRefresh_Click();
}

// When the server time cannot be read, the clearance date and time stay unchanged.
void InPatientShell::showServerClock() {
    if (const auto now = workspace::serverDateTime()) {
        m_clearance->dtpDate->setDate(now->date());
        m_clearance->txtTime->setTime(now->time());
    }
}

} // namespace inpatient
