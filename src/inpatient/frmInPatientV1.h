#pragma once

#include "app/user_settings_controls.h"
#include "app/window_registry.h"
#include "inpatient/admission_checks.h"
#include "inpatient/report_menus.h"
#include "inpatient/transaction_entry_page.h"
#include "workspace/admission_state.h"
#include "workspace/page_slots.h"
#include "workspace/statement_period.h"

#include <QWidget>

class QCheckBox;
class QStatusBar;
class QTimer;
class QTabWidget;
class QToolBar;
class QLabel;

namespace workspace {
class KeyDispatcher;
class AdmissionHeaderPanel;
class ActionBar;
class SOAPage;
} // namespace workspace

namespace inpatient {

class ClearancePage;
class HBPSPage;
class CloseOpenAccountPage;
class PaymentRequestPage;
class AcctConfirmationPage;
class ORApprovalSlipPage;
class StatementBar;
class ReportsMenu;
class ClearanceSlip;
class HBPSPrinting;
class PaymentNotices;
struct NoticeInputs;

// The in-patient billing workspace: one admission with its header, summary lists, totals and
// guarantor slots, over eight pages. The caller sets AdmissionNumber and HospNum, then shows
// it; showing loads the admission, and an admission that cannot be opened is said so and the
// window goes without showing. At most one is open; closing it releases the admission.
class frmInPatientV1 : public QWidget,
                       public app::PatientWorkspace,
                       public app::InPatientWorkspaceControls,
                       public workspace::PageSlots,
                       public workspace::StatementPeriod,
                       public TransactionEntryWindow {
    Q_OBJECT
public:
    explicit frmInPatientV1(QWidget* parent = nullptr);
    ~frmInPatientV1() override;

    // app::PatientWorkspace
    void setAdmissionNumber(const QString& admissionNumber) override;
    QString AdmissionNumber() const override { return m_state.AdmissionNumber; }
    void setHospNum(const QString& hospNum) override;
    QString HospNum() const override { return m_state.HospNum; }
    QWidget* widget() override { return this; }

    // workspace::StatementPeriod: the period the date-range dialog hands over.
    QString StartDate() const override { return m_state.StartDate; }
    void setStartDate(const QString& date) override { m_state.StartDate = date; }
    QString EndDate() const override { return m_state.EndDate; }
    void setEndDate(const QString& date) override { m_state.EndDate = date; }

    const workspace::AdmissionState& state() const { return m_state; }

    // app::InPatientWorkspaceControls
    QWidget* cmdOption(int index) override;
    QWidget* cmdStatementOfAccounts(int index) override;
    QWidget* cmdRevoke() override;
    QTabWidget* SSTab1() override { return m_tabs; }
    QWidget* cmdTransfer() override;

    // Reloads the lists, slots and totals of the open admission (the refresh button).
    void cmdRefresh_Click();
    // The header look-ups other windows run on the open workspace.
    void LoadMedicareType();
    void LoadIPDControlNum();
    // Re-reads the billing date into the header after the bill was closed or recalled.
    void GetBillingDate();
    void SelectPage(int page);

    // Closing and recalling the bill, and revoking the admission clearance (action buttons 3
    // and 2, F2, and the final-statement question).
    void CloseOrRecallBill();
    void RevokeAdmissionClearance();
    // The ZUMA close: the balance question, then the discharge procedure.
    bool CloseBill(const QString& strAdmissionNumber, const QString& strDcrDate,
                   const QString& strBillingDate, const QString& HospNum);
    bool Discharge_InPatient(const QString& AdmissionNumber, const QString& HospNum,
                             const QString& dcrDate, const QString& dblHospBill, bool MarkARDate);
    double TotalBill(const QString& AdmissionNumber);
    double HospitalBill(const QString& AdmissionNumber);
    double MedicalFee(const QString& AdmissionNumber);
    void GenerateIPDControlNum();
    bool IsPHClassification(const QString& strPHClassCode);
    void SaveBillingNum(const QString& strPHClassCode);
    void SendSMS();

    void setVisible(bool visible) override;

    // The refund voucher of the admission (F11 and the Reports menu).
    void mnuRefundVoucher_Click();
    // Checks the window offers on the open admission; the per-day limit of the last discount
    // code found stays for the range check.
    bool IsDiscountRevenue(const QString& RevenueID);
    bool IsDiscountRange(const QString& IDNum);
    bool CheckIfVatExemptChargesExists();

    // TransactionEntryWindow (frmInPatientV1_entry.cpp)
    workspace::AdmissionState& entryState() override { return m_state; }
    QString headerText(HeaderBox box) const override;
    void setBillButtonsEnabled(bool updateBill, bool adjustBill) override;
    TransactionEntryPage* transactionEntryPage() const { return m_entry; }
    bool txtOriginalRoom_Validate();
    void cmdSearch_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The opening sequence; false when the admission cannot be opened.
    bool Form_Load();
    void Form_Unload();
    bool OpenPatientInfo();
    void LoadAdmissionHeader();
    void LoadForm1Notice();
    void applyClientAndSettingsVisibility();
    void LoadServerDateTime();
    void giveUp();
    void afterClose();
    void connectEntryPage();
    // The window's keys (frmInPatientV1_keys.cpp).
    void installKeys();
    void ShowMasterFile();

    // Page switching, the action bar and the VIP blink, wired once the admission is open
    // (frmInPatientV1_pages.cpp, frmInPatientV1_actions.cpp).
    void connectPagesAndActions();
    void SSTab1_Click();
    void timerB_Timer();
    void cmdOption_Click(int index);
    void cmdOption_DropDownClick(int index);
    void StartEntryMode(const QString& mode);
    void UpdateAccountNumber();
    void cmdTransfer_Click();
    void Unload();
    // The payment-request and OR-approval pages' commands and the claim-slip box
    // (frmInPatientV1_payers.cpp).
    void connectPayerPages();
    NoticeInputs paymentNoticeInputs() const;
    void cmdAppPrint_Click();
    void chkClaimBillSlip_Click(bool checked);
    // Commands whose windows or procedures come later (frmInPatientV1_pending.cpp).
    void PopUpReportsMenu();

    workspace::AdmissionState m_state;
    bool m_loaded = false;
    bool m_unloaded = false;

    QToolBar* Toolbar1;
    QWidget* Picture4;
    QCheckBox* chkClaimBillSlip;
    workspace::AdmissionHeaderPanel* m_header;
    workspace::ActionBar* m_actions;
    QTabWidget* m_tabs;
    workspace::SOAPage* m_soa;
    ClearancePage* m_clearance;
    TransactionEntryPage* m_entry;
    HBPSPage* m_hbps;
    CloseOpenAccountPage* m_account;
    PaymentRequestPage* m_paymentRequest;
    AcctConfirmationPage* m_confirmation;
    ORApprovalSlipPage* m_approvalSlip;
    QLabel* lblPackage; // lblMedicareType(3)
    QStatusBar* StatusBar1;
    ReportMenus m_menus;
    QTimer* timerB = nullptr;

    // The statement command bar reads the header, pages and state it prints.
    friend class StatementBar;
    friend class ReportsMenu;
    StatementBar* m_statementBar;
    ClearanceSlip* m_clearanceSlip;
    HBPSPrinting* m_hbpsPrinting;
    PaymentNotices* m_paymentNotices = nullptr;
    // Nothing assigns the classification code; the answer about it is kept and not read.
    QString m_phClassCode;
    bool m_allowBillingNum = false;
    workspace::KeyDispatcher* m_keys = nullptr;
    AdmissionChecks m_checks;
};

} // namespace inpatient
