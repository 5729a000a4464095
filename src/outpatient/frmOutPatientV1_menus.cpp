// The workspace's menu entries: patient reports, and the dialogs opened by name around the
// visit's bill.
#include "outpatient/frmOutPatientV1.h"

#include "app/program_state.h"
#include "app/window_opener.h"
#include "app/window_registry.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "outpatient/visit_menus.h"
#include "outpatient/visit_reports.h"
#include "soa/frmSOAFooter.h"
#include "soa/patient_reports.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "workspace/admission_header_panel.h"
#include "workspace/soa_page.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <memory>

namespace outpatient {

// Collects the report fields at call time from four sources: the kept visit state (patient, times,
// doctor, class), the header boxes as currently shown (ids, name parts, dates, account), the
// statement page's totals, and the signed-in user.
VisitReportInputs frmOutPatientV1::reportInputs() const {
    const workspace::AdmissionHeaderPanel& h = *m_header;
    VisitReportInputs in;
    in.admissionNumber = m_state.AdmissionNumber;
    in.hospNum = m_state.HospNum;
    in.patientName = m_state.PatientFullName;
    in.patientAddress = m_state.PatientAddress;
    in.companyName = m_state.AccountCompany;
    in.room = m_state.Room;
    in.admissionTime = m_state.AdmissionTimeText;
    in.dischargeTime = m_state.DischargeTimeText;
    in.billingTime = m_state.BillingTimeText;
    in.telNumber = m_state.PatientTelNumber;
    in.age = m_state.PatientAge;
    in.attendingDoctor = m_state.AttendingDoctorName;
    in.patientClass = m_state.PatientClass;
    in.idNumText = h.txtIDNum->text();
    in.hospNumText = h.txtHospNum->text();
    in.lastName = h.txtPatientName[0]->text();
    in.firstName = h.txtPatientName[1]->text();
    in.middleName = h.txtPatientName[2]->text();
    in.roomText = h.txtRoom->text();
    in.accountText = h.txtAccount->text();
    in.accountTag = h.txtAccount->property("Tag").toString();
    in.admDate = h.txtAdmDate->text();
    in.dcrDate = h.txtDcrDate->text();
    in.billingDate = h.txtBillingDate->text();
    // The credit-limit box may be absent from the header; its field is then an empty string.
    in.creditLimit = h.txtCreditLimit ? h.txtCreditLimit->text() : QString();
    in.totalHospBill = m_soa->txtTotalHospbill->text();
    in.excessPF = m_soa->txtExcessPF->text();
    in.employeeName = app::gCurrentUser->employeename();
    in.employeeCode = app::gCurrentUser->employeecode();
    return in;
}

void frmOutPatientV1::connectMenus() {
    // Every menu action is wired the same way, with its handler run inside ui::guarded when
    // triggered.
    const auto on = [this](QAction* action, std::function<void()> handler) {
        connect(action, &QAction::triggered, this,
                [handler = std::move(handler)] { ui::guarded(handler); });
    };
    VisitMenus& m = *m_menus;
    on(m.mnuCalculator, [] { startCalculator(); });
    on(m.mnuSOAFooter, [this] { mnuSOAFooter_Click(); });
    on(m.mnuRefundVoucher, [this] { mnuRefundVoucher_Click(); });
    on(m.mnuPromisoryNote, [this] { mnuPromisoryNote_Click(); });
    on(m.mnuListOfDailyCensus, [] { printListOfDailyCensus(); });
    on(m.mnuCashBasisNotice, [this] { printCashBasisNotice(reportInputs()); });
    on(m.mnuEstimatedPHIC, [this] { mnuEstimatedPHIC_Click(); });
    on(m.mnuItemized, [this] { mnuItemized_Click(); });
    on(m.mnuDepartmental, [this] { mnuDepartmental_Click(); });
    connectStatementMenus();
    // Statement buttons are numbered 1 to 6. Each button present gets the drop-down menu of the
    // same number, and a null slot is skipped.
    for (int i = 1; i <= 6; ++i)
        if (QToolButton* button = m_soa->cmdStatementOfAccounts[i])
            button->setMenu(m.statementMenu(i));
}

void frmOutPatientV1::mnuSOAFooter_Click() {
    soa::showSOAFooter(m_header->txtIDNum->text(), m_soa->txtExcessPF->text(),
                       m_soa->txtTotalHospbill->text(), this);
}

// The account number passed is the account box's Tag property, not its visible text. The hospital
// bill is asked of the billing component at click time for the kept admission number.
void frmOutPatientV1::mnuRefundVoucher_Click() {
    app::openWindow(QStringLiteral("frmRefundVoucher"), this,
                    {{"IDNum", m_header->txtIDNum->text()},
                     {"HospNum", m_header->txtHospNum->text()},
                     {"AccountNum", m_header->txtAccount->property("Tag").toString()},
                     {"HospitalBill", app::gBilling->TotalBill(m_state.AdmissionNumber)}},
                    app::Showing::Modeless);
}

void frmOutPatientV1::mnuPromisoryNote_Click() {
    app::openWindow(QStringLiteral("frmPromisory"), this,
                    {{"AdmissionNumber", m_state.AdmissionNumber},
                     {"HospNum", m_state.HospNum},
                     {"PatientName", m_state.PatientFullName},
                     {"Address", m_state.PatientAddress},
                     {"TelNum", m_state.PatientTelNumber},
                     {"ConfinementDate", soa::confinementDate(m_header->txtAdmDate->text())}});
}

void frmOutPatientV1::mnuEstimatedPHIC_Click() {
    // The statement prints whatever the estimate dialog did.
    app::openWindow(QStringLiteral("frmMedComputation"), this,
                    {{"IDNum", m_state.AdmissionNumber}, {"HospNum", m_state.HospNum}});
    printEstimatedPhicStatement(reportInputs());
}

// The window is created by name and held in a unique_ptr, so it is deleted when this returns.
// Anything that is not a QDialog, including nothing, is reported as not available and answers
// false. Its PrintSOA property is read after the modal showing ends, before the deletion.
bool frmOutPatientV1::askPartition(const QString& name) {
    std::unique_ptr<QWidget> window(app::windows().createWindow(name, this));
    auto* dialog = qobject_cast<QDialog*>(window.get());
    if (!dialog) {
        app::WindowRegistry::sayNotAvailable(name);
        return false;
    }
    const QString tag = m_header->txtAccount->property("Tag").toString();
    QString company = m_state.AccountCompany;
    // Only leading whitespace is dropped from the company; trailing spaces stay. For example, "
    // ACME  " becomes "ACME  ", while the account tag is trimmed on both sides.
    int leading = 0;
    while (leading < company.size() && company[leading].isSpace())
        ++leading;
    dialog->setProperty("AdmissionNumber", m_state.AdmissionNumber);
    dialog->setProperty("HospNumber", m_state.HospNum);
    dialog->setProperty("AccountNum", tag.trimmed());
    dialog->setProperty("AccountName", company.mid(leading));
    ui::showModal(*dialog);
    return dialog->property("PrintSOA").toBool();
}

void frmOutPatientV1::mnuItemized_Click() {
    // The dialog's answer is kept in m_printSOA. The refresh below runs whether or not anything
    // printed.
    m_printSOA = askPartition(QStringLiteral("frmSOABreakdownPerItem"));
    if (m_printSOA)
        printHmoItemized(reportInputs());
    cmdRefresh_Click();
}

void frmOutPatientV1::mnuDepartmental_Click() {
    // Same as the itemized entry, but with the partition dialog; a yes prints the HMO ledger
    // statement through the statement command.
    m_printSOA = askPartition(QStringLiteral("frmSOABreakDownPartition"));
    if (m_printSOA)
        m_command->statements().PrintSOAPatientsLedgerHMO();
    cmdRefresh_Click();
}

} // namespace outpatient
