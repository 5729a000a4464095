/*
 * Closes and recalls the open admission's bill, revokes its admission clearance and opens the
 * claim-slip notice. CloseOrRecallBill reads the nurse discharge notice, and
 * account::closeOrRecall picks one of three refusals, a close or a recall. A close asks for leave
 * to drop unsaved lines, then closeWhole runs the client's discharge procedure or the billing
 * component's close inside workspace::closeBillWhole. After a close, the header, button caption,
 * account page and entry grid are updated. Bill totals come from two summarizing stored
 * procedures, each counting as 0 when it fails.
 */
#include "inpatient/inpatient_shell.h"

#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "app/window_opener.h"
#include "app/window_registry.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "inpatient/account_actions.h"
#include "inpatient/account_rules.h"
#include "inpatient/clearance_slip.h"
#include "inpatient/close_open_account_page.h"
#include "inpatient/hbps_printing.h"
#include "inpatient/transaction_entry_page.h"
#include "soa/frmBillClaimSlip.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/bill_close.h"
#include "workspace/soa_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace inpatient {

namespace {

// An information box with no icon, used for each outcome message in this file.
void notify(const QString& text) {
    ui::message(QStringLiteral("Notification"), text, ui::Icon::None);
}

// Unticks the box when the claim slip it opened is saved or closed.
class ClaimSlipBox : public QObject, public soa::ClaimSlipOpener {
public:
    // Parented to the checkbox, so it is deleted with it.
    explicit ClaimSlipBox(QCheckBox* box) : QObject(box), m_box(box) {}
    void untickClaimBillSlip() override { m_box->setChecked(false); }

private:
    QCheckBox* m_box;
};

// A summarized bill total; an error is shown and counts as 0.
double summarized(const char* procedure, const char* column, const QString& idNum) {
    // Starts at 0, so a failed call or an empty result both return 0.
    double amount = 0;
    ui::guarded([&] {
        const db::Recordset row = app::session().call(QString::fromLatin1(procedure), {idNum});
        // Only the first row's column is read; with no rows the amount stays 0.
        if (!row.eof())
            amount = row.number(QString::fromLatin1(column));
    });
    return amount;
}

} // namespace

void InPatientShell::connectAccountCommands() {
    const auto selectPage = [this](int page) { SelectPage(page); };
    // Both helpers are created with new and given this window; nothing here keeps their pointers.
    new ClearanceSlip(*m_clearance, m_state, *m_header, selectPage, this,
                      m_settings.certificateBlank);
    new HBPSPrinting(*m_hbps, m_state, *m_header, selectPage, this);
    // Only ticking opens the notice; the notice's own unticking does not.
    connect(chkClaimBillSlip, &QCheckBox::toggled, this, [this](bool checked) {
        // ui::guarded catches an error from opening the slip so it does not escape the Qt signal
        // handler.
        ui::guarded([this, checked] { chkClaimBillSlip_Click(checked); });
    });
}

void InPatientShell::CloseOrRecallBill() {
    // Users without posting rights get no close or recall at all.
    if (!app::mayProcess(app::postingRights()))
        return;
    const QString idNumText = m_header->txtIDNum->text();
    // The nurse discharge notice is looked up by admission number; with no row, RecordStatus is
    // passed as a null QVariant.
    const db::Recordset notice =
        app::session().query("SELECT IDNUM, RecordStatus FROM STATION..TBNURSEDISCHARGENOTICE "
                             "WHERE IDNUM = ?",
                             {m_state.AdmissionNumber});
    // The choice rests on whether the notice exists, its status, and the header's billing and
    // discharge dates.
    const auto action = account::closeOrRecall(
        !notice.eof(), notice.eof() ? QVariant() : notice.field(QStringLiteral("RecordStatus")),
        m_header->txtBillingDate->text(), m_header->txtDcrDate->text());
    switch (action) {
    // The three refusals share one critical box whose text account::refusal supplies.
    case account::BillAction::NoNotice:
    case account::BillAction::NotPrinted:
    case account::BillAction::AlreadyDischarged:
        ui::message(QStringLiteral("Important!"), account::refusal(action), ui::Icon::Critical);
        return;
    case account::BillAction::Close: {
        // Only the discharge procedure closes a ZUMA bill, after its own question.
        const bool throughDischarge = app::isClient("ZUMA");
        // The balance question is asked only on the discharge path; the && skips it otherwise.
        if (throughDischarge &&
            !closeConfirmed(m_state.AdmissionNumber, m_header->txtBillingDate->text()))
            return;
        // A closed bill takes no lines: those typed and not saved go only with the clerk's leave.
        if (!m_entry->dropTypedLines())
            return;
        // On a false result nothing on screen changes, so the bill still reads as open.
        if (!closeWhole(throughDischarge))
            return;
        if (throughDischarge) {
            notify(QStringLiteral("The patient's financial account has been closed."));
            // The billing date shows the server date only when it parses; otherwise the field
            // keeps its text.
            if (const auto started = base::parseDateTime(app::gServerDate))
                m_header->txtBillingDate->setText(
                    base::formatDateTime(*started, QStringLiteral("MM/dd/yyyy")));
            // Action button 3's caption now offers the recall.
            m_actions->lblDischarge[3]->setText(QStringLiteral("Recall"));
            m_account->showClosed();
            m_entry->grid->setEntryEnabled(false);
        } else {
            afterClose();
        }
        m_actions->focusFirstCommand();
        return;
    }
    case account::BillAction::Recall:
        // A failed recall leaves the header and captions as they were.
        if (!app::gBilling->RecallBill(m_state.AdmissionNumber, m_header->txtDcrDate->text(),
                                       m_header->txtBillingDate->text(), app::gServerDate,
                                       app::gCurrentUser->employeecode()))
            return;
        notify(QStringLiteral("The patient's financial account has been opened."));
        app::gPatients.Update_LogFile(app::gEmployeeCode, QStringLiteral("Patient Account "
                                                                         "Re-open.# ") +
                                                              idNumText + QLatin1Char(';'));
        // The billing date is blanked before the header and billing date are read again from the
        // store.
        m_header->txtBillingDate->clear();
        m_actions->lblDischarge[3]->setText(QStringLiteral("Discharge (Close Bill)"));
        LoadAdmissionHeader();
        GetBillingDate();
        m_actions->focusFirstCommand();
        return;
    }
}

bool InPatientShell::closeWhole(bool throughDischarge) {
    const QString idNumText = m_header->txtIDNum->text();
    workspace::BillClosing closing;
    closing.idNum = idNumText;
    closing.logUser = app::gEmployeeCode;
    closing.logRemarks = QStringLiteral("Patient Account Closed.# ") + idNumText +
                         QLatin1Char(';') + m_account->closingRemarks();
    // The statement, control-number and billing-number fields are filled only for the standard
    // close; the discharge path leaves them at their defaults.
    if (!throughDischarge) {
        closing.statementUser = app::isClient("RAVO");
        closing.employeeName = app::gCurrentUser->employeename();
        // A control number is requested only for one client, and only when the statement page
        // shows none yet.
        closing.controlNumber = app::isClient("TOXA") && m_soa->lblControlNum->text().isEmpty();
        closing.today = QDate::currentDate();
        closing.billingNumber = app::gAllowBillingNum;
        closing.phClassCode = m_phClassCode;
        // m_allowBillingNum changes only when the global billing-number flag and this setting are
        // both on.
        if (app::gAllowBillingNum && m_settings.classificationCheckBeforeBillingNumber)
            m_allowBillingNum = IsPHClassification(m_phClassCode);
    }
    workspace::ClosedBill closed;
    {
        const ui::BusyCursor busy;
        // The lambda is the close step closeBillWhole runs with the closing data; it returns false
        // when the bill was not closed.
        closed = workspace::closeBillWhole(
            app::session(),
            [&] {
                if (throughDischarge)
                    return CloseBill(m_state.AdmissionNumber, m_header->txtDcrDate->text(),
                                     m_header->txtBillingDate->text(), m_state.HospNum);
                return app::gBilling->CloseBill(m_state.AdmissionNumber,
                                                m_header->txtDcrDate->text(),
                                                m_header->txtBillingDate->text(), m_state.HospNum,
                                                app::gCurrentUser->employeecode());
            },
            closing);
    }
    // A control number is shown only when the close produced one, so an existing label stays
    // otherwise.
    if (!closed.controlNumber.isEmpty())
        m_soa->lblControlNum->setText(closed.controlNumber);
    return closed.closed;
}

void InPatientShell::afterClose() {
    notify(QStringLiteral("The patient's financial account has been closed."));
    // The close made this user the billing clerk; the admission read at opening does not know.
    app::gAdmission->BillingClerk = app::gCurrentUser->employeecode();
    LoadAdmissionHeader();
    GetBillingDate();
    m_actions->lblDischarge[3]->setText(QStringLiteral("Recall"));
    m_account->showClosed();
    // The close is stored; a text that fails is reported and the close stands.
    if (app::gAllowSendSMS)
        ui::guarded([this] { SendSMS(); });
    // The grid is disabled only while the entry page shows; the discharge path disables it
    // unconditionally.
    if (m_entry->isVisible())
        m_entry->grid->setEntryEnabled(false);
}

bool InPatientShell::closeConfirmed(const QString& strAdmissionNumber,
                                    const QString& strBillingDate) {
    // Already being billed is only reported; the balance check still follows.
    if (!strBillingDate.trimmed().isEmpty())
        notify(QStringLiteral("The patient was already billed."));
    const double total = TotalBill(strAdmissionNumber);
    // Example: a medical fee of 1200 and a hospital bill of 3800 give 5000, so the clerk is asked,
    // with No as the default. A total of 0 or less closes without asking.
    return total <= 0 ||
           ui::ask(QStringLiteral("Verification"),
                   QStringLiteral("The patient still has a balance of P ") +
                       account::balanceText(total) +
                       QStringLiteral(".\nDo you still want to close the patient's bill?"),
                   ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::No) == ui::Answer::Yes;
}

bool InPatientShell::CloseBill(const QString& strAdmissionNumber, const QString& strDcrDate,
                               const QString&, const QString& HospNum) {
    // The hospital bill is formatted with base::generalNumber and passed on as text.
    const QString hospitalBill = base::generalNumber(HospitalBill(strAdmissionNumber));
    // Only an admission is discharged; nothing was closed for any other number.
    if (!base::isNumeric(strAdmissionNumber.trimmed()))
        return false;
    return Discharge_InPatient(strAdmissionNumber, HospNum, strDcrDate, hospitalBill, true);
}

bool InPatientShell::Discharge_InPatient(const QString& AdmissionNumber, const QString&,
                                         const QString&, const QString&, bool) {
    // A failure goes to the close's transaction, which runs again or tells it.
    app::session().call("BILLING..sp_billing_discharge_Inpatient",
                        {AdmissionNumber, app::gCurrentUser->employeecode()});
    return true;
}

double InPatientShell::TotalBill(const QString& AdmissionNumber) {
    // The medical fee is fetched before the hospital bill; either one counts as 0 if its call
    // fails.
    const double fee = MedicalFee(AdmissionNumber);
    return fee + HospitalBill(AdmissionNumber);
}

double InPatientShell::HospitalBill(const QString& AdmissionNumber) {
    return summarized("Billing..sp_PARS_ComputeHospitalBillSummarized", "HospitalBillSummarized",
                      AdmissionNumber);
}

double InPatientShell::MedicalFee(const QString& AdmissionNumber) {
    return summarized("Billing..sp_PARS_ComputeMedicalFeeSummarized", "Medicalfeesummarized",
                      AdmissionNumber);
}

bool InPatientShell::IsPHClassification(const QString& strPHClassCode) {
    try {
        // A classification counts as valid when the procedure returns at least one row for the
        // trimmed code.
        return app::session()
                   .call("Billing..Billing_CheckPHClassification", {strPHClassCode.trimmed()})
                   .recordCount() > 0;
    } catch (const db::DbError&) {
        // Any database error counts as no classification rather than reaching the close.
        return false;
    }
}

void InPatientShell::SendSMS() {
    account::sendBillingText(app::session(), m_header->txtIDNum->text(),
                             app::gCurrentUser->employeename(), app::gCurrentUser->employeecode());
}

void InPatientShell::RevokeAdmissionClearance() {
    // Revoking is refused once both the billing and discharge dates say the patient left.
    if (account::dischargedByBoth(m_header->txtBillingDate->text(), m_header->txtDcrDate->text())) {
        notify(QStringLiteral("The patient has been discharged by both billing and admitting. "
                              "Admission cannot be revoked."));
        return;
    }
    // No is the default, so pressing Enter keeps the clearance.
    if (ui::ask(QStringLiteral("Verification"),
                QStringLiteral("Are you sure you want to revoke the patient's \nadmission "
                               "clearance ?"),
                ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::No) != ui::Answer::Yes)
        return;
    const QString idNum = m_state.AdmissionNumber;
    // account::revokeClearance decides from the stored clearance remarks and the billing
    // component's total; any other outcome only shows its message.
    const auto outcome = account::revokeClearance(account::clearanceRemarks(app::session(), idNum),
                                                  app::gBilling->TotalBill(idNum));
    if (outcome.kind != account::RevokeOutcome::Revoke) {
        notify(outcome.message);
        return;
    }
    {
        const ui::BusyCursor busy;
        // The revocation is written as a remark built from the admission number and the current
        // user's code.
        app::session().call(
            "Billing..sp_billing_update_remark",
            {idNum, account::revocationMarker(idNum, app::gCurrentUser->employeecode()), 1});
    }
    notify(QStringLiteral("Admission clearance was revoked."));
}

void InPatientShell::chkClaimBillSlip_Click(bool checked) {
    // Unticking, whether by the clerk or by the slip, opens nothing.
    if (!checked)
        return;
    const QString name = QStringLiteral("frmBillClaimSlip");
    QWidget* window = app::windows().createWindow(name, this);
    // A window the registry cannot create is reported by name, and nothing else happens.
    if (!window) {
        app::WindowRegistry::sayNotAvailable(name);
        return;
    }
    window->setProperty("IDNum", m_header->txtIDNum->text());
    // The name joins header boxes 1, 2 and 0 in that order, separated by single spaces.
    window->setProperty("PatientName", m_header->txtPatientName[1]->text() + QLatin1Char(' ') +
                                           m_header->txtPatientName[2]->text() + QLatin1Char(' ') +
                                           m_header->txtPatientName[0]->text());
    window->setProperty("RoomNo", m_header->txtRoom->text());
    // Only a real frmBillClaimSlip gets the opener that unticks the box when the slip is saved or
    // closed.
    if (auto* slip = qobject_cast<soa::frmBillClaimSlip*>(window)) {
        static const char* const kOpener = "claimSlipOpener";
        // One ClaimSlipBox is kept on the checkbox as a dynamic property: it is made on the first
        // tick and reused afterwards, so repeated ticks create no more.
        auto* box =
            static_cast<ClaimSlipBox*>(chkClaimBillSlip->property(kOpener).value<QObject*>());
        if (!box) {
            box = new ClaimSlipBox(chkClaimBillSlip);
            chkClaimBillSlip->setProperty(kOpener, QVariant::fromValue<QObject*>(box));
        }
        slip->setOpener(chkClaimBillSlip, box);
    }
    // The slip opens modeless, so the workspace stays usable while it is open.
    app::showWindow(window, app::Showing::Modeless);
}

} // namespace inpatient
