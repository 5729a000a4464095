/*
 * Opens an outpatient visit into the workspace and closes it again. Form_Load runs the whole open
 * inside ui::guarded: InitializeWorkspace fills the header from the visit and patient records held
 * by gPatientSearch, then applyClientVisibility, the discount page and a refresh follow. Only a
 * full success registers the workspace's open slots, which Form_Unload unregisters. Many controls
 * depend on the client code and on global PHIC and HMO switches. Form_Unload acts once, after a
 * load, clearing the visit's identity and the open flag and reactivating the main window.
 */
#include "outpatient/outpatient_shell.h"

#include "app/frmMain.h"
#include "app/program_state.h"
#include "app/user_settings.h"
#include "base/dates.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "inpatient/clearance_page.h"
#include "inpatient/hbps_page.h"
#include "outpatient/visit_discount.h"
#include "outpatient/visit_hbps.h"
#include "outpatient/visit_menus.h"
#include "outpatient/visit_pages.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "ui/standard_icon.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header.h"
#include "workspace/admission_header_panel.h"
#include "workspace/header_lookups.h"
#include "workspace/soa_page.h"
#include "workspace/tool_buttons.h"
#include "workspace/visit_header.h"
#include "workspace/workspace_steps.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>

namespace outpatient {

bool OutPatientShell::Form_Load() {
    bool opened = false;
    // Two failures are told apart: ran is false when the guarded body failed, opened is false when
    // the visit would not open. Only the second gets the notice below, and both clear
    // gOutPatientOpen and return false.
    const bool ran = ui::guarded([this, &opened] {
        // Cleared first because LoadPHICForm1Status decides whether to add its button from whether
        // the toolbar is empty.
        Toolbar1->clear();
        m_tabs->setTabVisible(3, false);
        opened = InitializeWorkspace();
        if (!opened)
            return;
        applyClientVisibility();
        m_discount->setVisit(m_state.AdmissionNumber, m_state.HospNum);
        // Reset before the refresh, since the F5, F7, F9 and F10 keys change it before each
        // statement click.
        m_state.DirectPrintSOA = false;
        cmdRefresh_Click();
    });
    if (ran && !opened)
        ui::message(QStringLiteral("Notification"),
                    QStringLiteral("Visit # %1 could not be opened.").arg(m_state.AdmissionNumber),
                    ui::Icon::Information);
    if (!ran || !opened) {
        app::gOutPatientOpen = false;
        return false;
    }
    workspace::registerOpenSlots(m_settings.page.kind, this);
    m_actions->focusFirstCommand();
    return true;
}

bool OutPatientShell::InitializeWorkspace() {
    m_header->txtHospNum->setText(m_state.HospNum);
    m_header->txtIDNum->setText(m_state.AdmissionNumber);
    // A visit that cannot be opened stops here: an empty header would look like an open bill
    // to the guards of the entry and the fee list.
    if (!OpenVisit())
        return false;
    // These read the header's ID number set above, and the record OpenVisit loaded into
    // gPatientSearch.
    LoadVisit();
    LoadPHIC();
    LoadPatientMaster();
    m_actions->lblDischarge[2]->setText(
        workspace::closeBillCaption(m_header->txtBillingDate->text()));
    ShowPage(0);
    // If the server date does not parse, the clearance dates and times keep their values.
    if (const auto started = base::parseDateTime(app::gServerDate)) {
        m_clearance->dtpDate->setDate(started->date());
        m_clearance->txtTime->setTime(started->time());
        m_clearance->dtpRoomDate->setDate(started->date());
        m_clearance->dtpRoomTime->setTime(started->time());
    }
    m_clearance->dtStartTime->setTime(workspace::timeOfDay(workspace::GetServerTime()));
    m_clearance->dtEndTime->setTime(workspace::timeOfDay(workspace::GetServerTime()));
    app::LoadUserSettingsOutPatient(app::gCurrentUser->employeecode(), QStringLiteral("2"), *this);
    m_hbpsCommands->keepRevokeSetting();
    StatusBar1->showMessage(
        QStringLiteral("Press F1 FUNCTION Key to VIEW Patient Master File Information."));
    // For the RAVO client, button 6 is shown.
    if (app::isClient("RAVO"))
        m_soa->cmdStatementOfAccounts[6]->show();
    // The PRV client returns here, keeping buttons 1 and 3 and the two menu entries below as
    // loaded.
    if (app::isClient("PRV"))
        return true;
    for (QToolButton* button :
         {m_soa->cmdStatementOfAccounts[1], m_soa->cmdStatementOfAccounts[3]}) {
        // Other clients either lose the drop-down on buttons 1 and 3 or, without the plain-buttons
        // setting, get them disabled.
        if (m_settings.plainStatementButtons)
            workspace::switchOffDropDown(button);
        else
            button->setEnabled(false);
    }
    m_menus->mnuOriginalbyDept->setVisible(false);
    m_menus->mnuSOASummary3->setVisible(false);
    return true;
}

bool OutPatientShell::OpenVisit() {
    auto& visit = app::gPatientSearch->clsoutpatient();
    // The open fills the visit record in gPatientSearch that LoadVisit then reads.
    if (!visit.OpenOutPatient(components::AdmissionNumber(m_state.AdmissionNumber)))
        return false;
    return true;
}

void OutPatientShell::LoadVisit() {
    const auto& visit = app::gPatientSearch->clsoutpatient();
    const workspace::VisitRecord record{visit.AdmissionDate,         visit.DischargeDate,
                                        visit.BillingDate,           visit.Doctor1.CompleteName,
                                        visit.Account.AccountNumber, visit.Account.Company,
                                        visit.Service1.Description};
    // readVisitHeader gets m_state as well as the record; the header boxes show only what it
    // returns in h.
    const workspace::VisitHeader h =
        workspace::readVisitHeader(record, m_header->txtIDNum->text(), m_state);
    m_header->txtBillingDate->setText(h.billingDate);
    m_header->txtAdmDate->setText(h.admissionDate);
    m_header->txtDcrDate->setText(h.dischargeDate);
    m_header->txtAttendingDr->setText(h.attendingDoctor);
    m_header->txtAccount->setText(h.account);
    // The account tag goes in the box's Tag property, which the refund voucher sends as
    // AccountNum.
    m_header->txtAccount->setProperty("Tag", h.accountTag);
    m_header->txtRoom->clear();
    m_header->txtCreditLimit->setText(h.creditLimit);
    // The OPD number label and box show only when the visit is consolidated with another number.
    const bool consolidated = !h.consolidatedWith.isEmpty();
    m_soa->lblOPDNum->setVisible(consolidated);
    m_soa->txtOPDNum->setVisible(consolidated);
    m_soa->txtOPDNum->setText(h.consolidatedWith);
    LoadPHICForm1Status();
}

void OutPatientShell::LoadPatientMaster() {
    workspace::readPatientMaster(app::gPatientSearch->Patientmaster(), m_state);
    // With no hospital number after the read, the name boxes are left as they are.
    if (m_state.HospNum.isEmpty())
        return;
    const components::clsPatientMaster& master = app::gPatientSearch->Patientmaster();
    m_header->txtHospNum->setText(m_state.HospNum);
    m_header->txtPatientName[0]->setText(master.LastName.trimmed());
    m_header->txtPatientName[1]->setText(master.FirstName.trimmed());
    m_header->txtPatientName[2]->setText(master.MiddleName.trimmed());
}

void OutPatientShell::LoadPHICForm1Status() {
    // form1Notice is told whether the toolbar is empty; the button is added only when it answers
    // Add.
    const auto notice = workspace::form1Notice(app::gClientCode, m_state.AdmissionNumber,
                                               Toolbar1->actions().isEmpty(), false);
    if (notice != workspace::Form1Notice::Add)
        return;
    QAction* button = Toolbar1->addAction(ui::standardIcon(QStyle::SP_FileDialogInfoView),
                                          QStringLiteral("Form 1 Submitted"));
    button->setObjectName(QStringLiteral("form1"));
}

void OutPatientShell::LoadPHIC() {
    // Showing the stored flag must not store it again.
    const QSignalBlocker quiet(m_soa->chkPHICOptional);
    m_soa->chkPHICOptional->setChecked(workspace::LoadPHIC(m_header->txtIDNum->text().trimmed()));
}

void OutPatientShell::LoadMedicareType() {
    workspace::showMedicareType(*m_soa, m_header->txtIDNum->text().trimmed());
}

void OutPatientShell::LoadOPDControlNum() {
    workspace::showControlNum(*m_soa, m_header->txtIDNum->text().trimmed());
}

void OutPatientShell::applyClientVisibility() {
    // The optional PHIC box is visible only for the KWJ client.
    m_soa->chkPHICOptional->setVisible(app::isClient("KWJ"));
    QToolButton* company = m_soa->cmdStatementOfAccounts[6];
    // The company button ends up visible if RAVO, HMO itemized or HMO tabular holds. For example,
    // with tabular off and itemized on, it is hidden here, keeps its drop-down, and is shown again
    // further down.
    if (!app::gHMOTabular)
        company->hide();
    if (!app::gHMOItemized) {
        m_menus->mnuItemized->setVisible(false);
        workspace::switchOffDropDown(company);
    }
    // Tab 4 is visible only for the TOXA client, which also loads the control number and shows its
    // labels.
    m_tabs->setTabVisible(4, app::isClient("TOXA"));
    if (app::isClient("TOXA")) {
        LoadOPDControlNum();
        m_soa->lblMedicareType[2]->show();
        m_soa->lblControlNum->show();
    }
    LoadMedicareType();
    if (app::isClient("RAVO") || app::gHMOItemized || app::gHMOTabular)
        company->show();
    if (app::gActivatePHICCommunication == 1) {
        m_soa->chkPHICDeductReady->show();
        // With no stored value the box is left as it is; stored 1 or 2 ticks it, and any other
        // value clears it.
        if (const auto ready = workspace::phicReady(m_header->txtIDNum->text().trimmed())) {
            const QSignalBlocker quiet(m_soa->chkPHICDeductReady);
            m_soa->chkPHICDeductReady->setChecked(*ready == 1 || *ready == 2);
        }
    }
    if (app::isClient("BELQUA"))
        m_entry->cmdRedeemDL->setEnabled(false);
    m_entry->cmdRUVCompute->hide();
    // With the PHIC statement switch on, only the PHIC options menu shows; otherwise it is hidden
    // and the other three show.
    const bool phicSoa = app::gActivatePHICSOA == 1;
    m_menus->mnuPHICOptions->setVisible(phicSoa);
    m_menus->mnuPHIC->setVisible(!phicSoa);
    m_menus->mnuPHICSummarySplit->setVisible(!phicSoa);
    m_menus->mnuEstimatedPHIC->setVisible(!phicSoa);
}

void OutPatientShell::Form_Unload() {
    // Unload does its work once, and only after a load.
    if (m_unloaded || !m_loaded)
        return;
    m_unloaded = true;
    m_state.HospNum.clear();
    m_state.AdmissionNumber.clear();
    app::gOutPatientOpen = false;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<app::frmMain*>(top))
            main->FormActivate();
    }
    workspace::unregisterOpenSlots(m_settings.page.kind, this);
}

} // namespace outpatient
