#pragma once

#include "app/user_settings_controls.h"
#include "app/window_registry.h"
#include "discounts/inpatient_admission.h"
#include "inpatient/admission_checks.h"
#include "inpatient/report_menus.h"
#include "inpatient/transaction_entry_page.h"
#include "workspace/admission_state.h"
#include "workspace/bill_windows.h"
#include "workspace/page_slots.h"
#include "workspace/soa_page.h"
#include "workspace/statement_period.h"
#include "workspace/workspace_kind.h"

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
} // namespace workspace

namespace inpatient {

class ClearancePage;
class HBPSPage;
class CloseOpenAccountPage;
class PaymentRequestPage;
class StatementBar;
class ReportsMenu;
struct NoticeInputs;

// What the two generations of the in-patient workspace differ in.
struct InPatientShellSettings {
    QString objectName;
    // The window's caption until an admission's class replaces it.
    QString caption;
    workspace::WorkspaceKind kind;
    workspace::SOAPageSettings statementPage;
    // Page 6 ("Acct Confirmation") is offered to client TOXA only.
    bool confirmationPage;
    // The "SHOW PROF. FEE CHARGES" box shows the fee panel; without it the panel always shows.
    bool professionalFeeBox;
    bool hidesClaimSlipAtUnload;
    // Client ZELTA: Update Bill offers the "Vat-Exempt" button.
    bool vatExemptOnUpdateBill;
    // The room-upgrade button stands on the Transaction Entry page instead of the header.
    bool transferOnEntryPage;
    // The discount window reads the open admission of this workspace.
    bool offersAdmissionToDiscounts;
    // A key pressed on the Laboratory box of page 4 says "keypress".
    bool laboratoryKeyMessage;
    // The clearance slip prints its certificate number after a blank.
    bool certificateBlank;
    // The billing number is saved only after the classification check ran.
    bool classificationCheckBeforeBillingNumber;
    // The payment letters keep the trailing blanks of the last payer's name.
    bool noticePayersKeepTrailingBlanks;
    // "SOA Options" offers "Departmental Format".
    bool departmentalFormatEntry;
    // Page 5's Verify button shows only with the notices' frame (client SOLIK).
    bool verifyInNoticeFrame;
    // Page 5's tab caption.
    QString paymentRequestCaption;
    // The Reports menu lists "Billing Letter", which does nothing: the letter prints from
    // statement button 0.
    bool billingLetterEntry;
    // The Transaction Entry page's settings.
    workspace::EntryPageSettings entryPage;

    static InPatientShellSettings firstGenerationShell();
    static InPatientShellSettings secondGenerationShell();
};

// The in-patient billing workspace both generations share: one admission with its header,
// summary lists, totals and guarantor slots, over its pages. The caller sets AdmissionNumber
// and HospNum, then shows it; showing loads the admission, and an admission that cannot be
// opened is said so and the window goes without showing. At most one is open, whatever its
// generation; closing it releases the admission. Its statements, reports, payment requests and
// refund voucher serve both generations, their differences in the settings.
class InPatientShell : public QWidget,
                       public app::PatientWorkspace,
                       public app::InPatientWorkspaceControls,
                       public workspace::PageSlots,
                       public workspace::StatementPeriod,
                       public TransactionEntryWindow,
                       public discounts::InPatientAdmission,
                       public app::BillView,
                       public workspace::StatementPageHost {
    Q_OBJECT
public:
    InPatientShell(const InPatientShellSettings& settings, QWidget* parent);
    ~InPatientShell() override;

    const InPatientShellSettings& settings() const { return m_settings; }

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

    // discounts::InPatientAdmission
    QString idNum() const override;
    QString room() const override;

    const workspace::AdmissionState& state() const { return m_state; }

    // app::InPatientWorkspaceControls
    QWidget* cmdOption(int index) override;
    QWidget* cmdStatementOfAccounts(int index) override;
    QWidget* cmdRevoke() override;
    QTabWidget* SSTab1() override { return m_tabs; }
    QWidget* cmdTransfer() override;

    // Reloads the lists, slots and totals of the open admission (the refresh button).
    void cmdRefresh_Click();
    // workspace::StatementPageHost
    void showStatementPage() override { SelectPage(0); }
    QString hospNumShown() const override;
    void showServerClock() override;
    // The summary page, when it shows, reloads; another page leaves it to its next opening.
    void showStoredBill() override;
    // The header look-ups other windows run on the open workspace.
    void LoadMedicareType();
    void LoadIPDControlNum();
    // Re-reads the billing date into the header after the bill was closed or recalled.
    void GetBillingDate();
    void SelectPage(int page);

    // Closing and recalling the bill (action button 3, F2), revoking the admission clearance
    // (button 2) and what the close runs (inpatient_shell_account.cpp).
    void CloseOrRecallBill();
    void RevokeAdmissionClearance();
    // The ZUMA close: the balance question (closeConfirmed), then the discharge procedure
    // (CloseBill), which asks nothing.
    bool closeConfirmed(const QString& strAdmissionNumber, const QString& strBillingDate);
    bool CloseBill(const QString& strAdmissionNumber, const QString& strDcrDate,
                   const QString& strBillingDate, const QString& HospNum);
    bool Discharge_InPatient(const QString& AdmissionNumber, const QString& HospNum,
                             const QString& dcrDate, const QString& dblHospBill, bool MarkARDate);
    double TotalBill(const QString& AdmissionNumber);
    double HospitalBill(const QString& AdmissionNumber);
    double MedicalFee(const QString& AdmissionNumber);
    bool IsPHClassification(const QString& strPHClassCode);
    void SendSMS();

    // The statement buttons (F5, F7, F9, F10).
    void cmdStatementOfAccounts_Click(int index);
    // The refund voucher of the admission (F11 and the Reports menu).
    void mnuRefundVoucher_Click();

    void setVisible(bool visible) override;

    // TransactionEntryWindow (inpatient_shell_entry.cpp)
    workspace::AdmissionState& entryState() override { return m_state; }
    QString headerText(HeaderBox box) const override;
    void setBillButtonsEnabled(bool updateBill, bool adjustBill) override;
    TransactionEntryPage* transactionEntryPage() const { return m_entry; }
    bool txtOriginalRoom_Validate();
    void cmdSearch_Click();

    // Checks the window offers on the open admission (inpatient_shell_checks.cpp); the
    // per-day limit of the last discount code found stays for the range check.
    bool IsDiscountRevenue(const QString& RevenueID);
    bool IsDiscountRange(const QString& IDNum);
    bool CheckIfVatExemptChargesExists();
    // The doctor's PHIC accreditation ends within 30 days (its date kept for the entry
    // grid's message), or has ended.
    bool IsPhicExpiredAlert(const QString& doctorCode);
    bool IsPhicExpired(const QString& doctorCode);
    bool isCompanyMultiple() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A page of the generation's own, beyond the six shared ones, was chosen.
    virtual void openOwnPage(int page) { Q_UNUSED(page); }

    bool OpenPatientInfo();
    void LoadAdmissionHeader();

    workspace::AdmissionState m_state;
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
    ReportMenus m_menus;
    // The statement command bar reads the header, pages and state it prints.
    friend class StatementBar;
    StatementBar* m_statementBar;
    friend class ReportsMenu;
    ReportsMenu* m_reportsMenu;

private:
    // The opening sequence; false when the admission cannot be opened.
    bool Form_Load();
    void Form_Unload();
    void LoadForm1Notice();
    void applyClientAndSettingsVisibility();
    void giveUp();
    void connectEntryPage();
    // The window's keys (inpatient_shell_keys.cpp).
    void installKeys();
    void ShowMasterFile();

    // Page switching, the action bar and the VIP blink, wired once the admission is open
    // (inpatient_shell_pages.cpp, inpatient_shell_actions.cpp).
    void connectPagesAndActions();
    void SSTab1_Click();
    void timerB_Timer();
    void cmdOption_Click(int index);
    void cmdOption_DropDownClick(int index);
    void StartEntryMode(const QString& mode);
    void UpdateAccountNumber();
    void cmdTransfer_Click();
    void Unload();
    void PopUpReportsMenu();
    // The account commands' wiring (inpatient_shell_account.cpp).
    void connectAccountCommands();
    // Closes the bill with everything the close stores, as one transaction; false when it was
    // not closed.
    bool closeWhole(bool throughDischarge);
    void afterClose();
    void chkClaimBillSlip_Click(bool checked);
    // The Request for Payment page's commands (inpatient_shell_reports.cpp).
    void connectPaymentNotices();
    NoticeInputs paymentNoticeInputs() const;

    InPatientShellSettings m_settings;
    bool m_loaded = false;
    bool m_unloaded = false;
    QLabel* lblPackage; // lblMedicareType(3)
    QStatusBar* StatusBar1;
    QTimer* timerB = nullptr;
    workspace::KeyDispatcher* m_keys = nullptr;
    // Nothing assigns the classification code; the answer about it is kept and not read.
    QString m_phClassCode;
    bool m_allowBillingNum = false;
    AdmissionChecks m_checks;
};

} // namespace inpatient
