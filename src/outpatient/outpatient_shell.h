#pragma once

#include "app/user_settings_controls.h"
#include "app/window_registry.h"
#include "soa/statement_command.h"
#include "workspace/bill_windows.h"
#include "workspace/entry_page.h"
#include "workspace/guarantor_slots.h"
#include "workspace/page_slots.h"
#include "workspace/soa_page.h"
#include "workspace/visit_state.h"

#include <QWidget>
#include <memory>

class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolBar;

namespace workspace {
class ActionBar;
class AdmissionHeaderPanel;
class KeyDispatcher;
class SOAPage;
} // namespace workspace

namespace inpatient {
class AcctConfirmationPage;
class ClearancePage;
class HBPSPage;
} // namespace inpatient

namespace outpatient {

class VisitEntryPage;
class VisitDiscountPage;
class VisitHBPS;
class VisitMenus;

// What the two generations of the out-patient workspace differ in.
struct OutPatientShellSettings {
    // The statement page, which carries the workspace's kind and where its guarantor boxes read
    // the bill's accounts; the arrays always read the master's accounts.
    workspace::SOAPageSettings page;
    // Clients other than PRV: statement buttons 1 and 3 lose their drop-down part and stay
    // usable, instead of being disabled.
    bool plainStatementButtons;
    // Page 3 fills its discount types; without, switching to it carries no work.
    bool discountPage;
    // The statements read the master's accounts 1-5 and their amounts from the arrays, as the
    // boxes no longer hold them in slots 0, 1, 2, 4 and 5.
    bool statementSlotsFromArrays;
    // The Transaction Entry page.
    workspace::EntryPageSettings entry;

    static OutPatientShellSettings firstGenerationShell();
    static OutPatientShellSettings secondGenerationShell();
};

// The out-patient billing workspace: one out-patient or emergency visit with its header,
// summary lists, doctors' fees, totals and guarantor slots. The caller sets AdmissionNumber
// and HospNum, then shows it; showing loads the visit, and a visit that cannot be opened is
// said so and the window goes without showing. At most one is open, whatever its generation.
class OutPatientShell : public QWidget,
                        public app::PatientWorkspace,
                        public app::PatientWorkspaceControls,
                        public workspace::PageSlots,
                        public workspace::TransactionEntryWindow,
                        public soa::StatementHost,
                        public app::BillView,
                        public workspace::StatementPageHost {
    Q_OBJECT
public:
    OutPatientShell(const OutPatientShellSettings& settings, QWidget* parent);
    ~OutPatientShell() override;

    // app::PatientWorkspace
    void setAdmissionNumber(const QString& admissionNumber) override;
    QString AdmissionNumber() const override { return m_state.AdmissionNumber; }
    void setHospNum(const QString& hospNum) override;
    QString HospNum() const override { return m_state.HospNum; }
    QWidget* widget() override { return this; }

    const workspace::VisitState& state() const { return m_state; }

    // app::PatientWorkspaceControls
    QWidget* cmdOption(int index) override;
    QWidget* cmdStatementOfAccounts(int index) override;
    QWidget* cmdRevoke() override;
    QTabWidget* SSTab1() override { return m_tabs; }

    // Makes the page current and opens the statement page's frame only on page 0.
    void ShowPage(int page);
    // Reloads the lists, fees, totals, slots and the account list (the refresh button).
    void cmdRefresh_Click();
    // The statement page, when it shows, reloads; another page leaves it to its next opening.
    void showStoredBill() override;
    // workspace::StatementPageHost
    void showStatementPage() override;
    QString hospNumShown() const override;
    void keepAccountMaster(const workspace::AccountMaster& master) override;
    void LoadPHIC();
    // Stores the clerk's PHIC-optional tick on the visit (0, 1, or 2 for a third state).
    void chkPHICOptional_Click();
    void LoadMedicareType();
    void LoadOPDControlNum();

    // The action bar and the statement buttons (F2 to F10 call them).
    void cmdOption_Click(int index);
    void cmdOption_DropDownClick(int index);
    void cmdStatementOfAccounts_Click(int index);

    // workspace::TransactionEntryWindow (outpatient_shell_entry.cpp)
    workspace::AdmissionState& entryState() override { return m_state; }
    QString headerText(HeaderBox box) const override;
    void SelectPage(int page) override { ShowPage(page); }
    void setBillButtonsEnabled(bool updateBill, bool adjustBill) override;

    VisitEntryPage* transactionEntryPage() const { return m_entry; }

    // The action bar's close or recall of the bill (index 2).
    void CloseOrRecallBill() override;

    // soa::StatementHost (outpatient_shell_statements.cpp): the visit as its statements read it.
    soa::StatementInputs statementInputs() const override;
    workspace::AdmissionState& admission() override { return m_state; }
    QWidget* hostWindow() override { return this; }
    // What the statements wrote for this visit; a new visit opens in a new window.
    const soa::StatementState& statementState() const { return m_statementState; }
    soa::StatementCommand& statementCommand() { return *m_command; }
    // The change of paying account (index 6), then the header's account read again.
    void UpdateAccountNumber();
    // The page-2 buttons and the header's letter-of-authority button.
    void cmdDiscount_Click();
    void cmdPackage_Click();
    void cmdSpecialProcedure_Click();
    void cmdRedeem_Click(const QString& kind);
    void cmdLOAInfo_Click();

    // The menu entries that open dialogs (outpatient_shell_menus.cpp).
    void mnuSOAFooter_Click();
    void mnuRefundVoucher_Click();
    void mnuPromisoryNote_Click();
    void mnuEstimatedPHIC_Click();
    void mnuItemized_Click();
    void mnuDepartmental_Click();
    // The signed-in clerk as the visit's own reports print them.
    soa::StatementUser clerk() const;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // outpatient_shell_open.cpp
    bool Form_Load();
    bool InitializeWorkspace();
    bool OpenVisit();
    void LoadVisit();
    void LoadPatientMaster();
    void LoadPHICForm1Status();
    void applyClientVisibility();
    void giveUp();
    void Form_Unload();

    // outpatient_shell_pages.cpp
    void connectControls();
    void SSTab1_Click(int page);
    void LoadStatementPage();
    // The arrays, from the master's accounts; the refresh fills the boxes.
    void LoadGuarantorSlots();
    // The visit's own share, what the other slots leave of AMOUNT DUE: kept for the statements
    // and shown in the primary slot.
    void keepPrimaryShare(const QString& totalDue);
    void SaveCreditLimit();
    void grdPF_KeyDown(int keyCode);

    // outpatient_shell_entry.cpp
    void connectEntryPage();
    void OpenEntryPage();

    // outpatient_shell_menus.cpp
    void connectMenus();
    // Shows the partition dialog of that name on the visit's account; its PrintSOA answer.
    bool askPartition(const QString& name);

    // outpatient_shell_statements.cpp
    void connectStatementMenus();

    // outpatient_shell_keys.cpp
    void installKeys();
    void showMasterFile();

    const OutPatientShellSettings m_settings;
    workspace::VisitState m_state;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_printSOA = false;

    QToolBar* Toolbar1;
    workspace::AdmissionHeaderPanel* m_header;
    QPushButton* cmdLOAInfo;
    workspace::ActionBar* m_actions;
    QTabWidget* m_tabs;
    workspace::SOAPage* m_soa;
    inpatient::HBPSPage* m_hbps;
    VisitHBPS* m_hbpsCommands;
    VisitEntryPage* m_entry;
    VisitDiscountPage* m_discount;
    inpatient::AcctConfirmationPage* m_confirmation;
    inpatient::ClearancePage* m_clearance;
    QStatusBar* StatusBar1;
    VisitMenus* m_menus;
    workspace::KeyDispatcher* m_keys = nullptr;
    soa::StatementState m_statementState;
    std::unique_ptr<soa::StatementCommand> m_command;
};

} // namespace outpatient
