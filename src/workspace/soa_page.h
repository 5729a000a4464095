#pragma once

#include "workspace/account_chooser.h"
#include "workspace/guarantor_slot_boxes.h"
#include "workspace/summary_lists.h"
#include "workspace/summary_totals.h"
#include "workspace/workspace_kind.h"

#include <QVector>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QScrollArea;
class QTreeWidget;

namespace ui {
class TallyGrid;
}

namespace workspace {

struct AccountMaster;
struct AdmissionState;

// What the workspaces' statement pages differ in.
struct SOAPageSettings {
    WorkspaceKind kind;
    SummaryListSettings lists;
    // Captions of the statement buttons by index; an empty caption has no button.
    QStringList statementCaptions;
    QString consolidatedCaption;
    // The out-patient page: AMOUNT DUE (hospital bill and the fee list's excess) instead of
    // the professional fee, the slots' account numbers shown, the account list's caption
    // shown with the list, the PHIC exclusion box, and fees typed over in the fee list.
    bool visit;
    // The caption of the primary slot's row; the others are numbered from "1.".
    QString primaryCaption = QStringLiteral("Primary");
    // The slots' account numbers shown beside their companies, the account list above them.
    bool slotAccountNumbers = false;
    // The caption of the account list.
    QString accountsCaption = QStringLiteral("Account Name(s)");
    // Where the slots read the bill's paying accounts; with `slotsByPartitionSwitch` the
    // partition editor's slots instead while ActivatePartitionV2 is 1.
    GuarantorProcedure slotProcedure = GuarantorProcedure::Ver2;
    bool slotsByPartitionSwitch = false;
    // The slots keep each account's professional-fee part as the amount box's tag.
    bool slotFeeTags = true;
};
SOAPageSettings inPatientStatementPage();
SOAPageSettings secondInPatientStatementPage();
SOAPageSettings outPatientStatementPage();
// The second generation's visit page: eleven slots and its own caption of the account list.
SOAPageSettings secondOutPatientStatementPage();

// What the statement page's refresh asks of the workspace around it.
class StatementPageHost {
public:
    virtual ~StatementPageHost() = default;
    // Makes page 0 current; a visit's page loads its lists, fees and totals as it comes.
    virtual void showStatementPage() = 0;
    // The hospital number the header shows.
    virtual QString hospNumShown() const = 0;
    // A visit keeps the accounts of its partition master for its statements.
    virtual void keepAccountMaster(const AccountMaster& master) { Q_UNUSED(master); }
    // The workspace's date and time pickers take the server's clock.
    virtual void showServerClock() {}
};

// What the page shows of the bill, as Refresh would show it now: the totals, and each payer
// slot's account, company and amount (by slot index), the payers the layout has no slot for (a
// first-generation page of a bill split among more than five companies) after its last slot,
// in the bill's order.
struct StoredStatement {
    SummaryTotals totals;
    struct Slot {
        QString account;
        QString company;
        QString amount;
    };
    QVector<Slot> payers;
};

// Page 0, the statement of account: the summary lists and totals, the professional fees, the
// statement buttons and the receivable distribution among the guarantor slots.
class SOAPage : public QWidget {
    Q_OBJECT
public:
    SOAPage(workspace::AdmissionState& state, QWidget* parent = nullptr,
            const SOAPageSettings& settings = inPatientStatementPage());

    const SOAPageSettings& settings() const { return m_settings; }

    // The workspace the refresh button reloads; set once, before the first refresh.
    void setHost(StatementPageHost& host) { m_host = &host; }
    // The refresh button: the page shows the bill as stored (lists, slots, totals, the
    // account list and its choice, the fees), page 0 current.
    void refresh();

    workspace::ChargeList charges() const;
    workspace::PaymentList payments() const;
    workspace::ProfFeeList profFees() const;
    // Totals, professional fee and the primary slot's share, from the lists as they stand and
    // the payers' shares as Refresh read them; the out-patient page shows AMOUNT DUE and leaves
    // the slots to its window.
    SummaryTotals ComputeSummaryTotals();
    // The bill's totals and payer slots read as stored, the page left as it
    // is: what a statement printed without Refresh reads, so that every figure of it comes from
    // the database beside the lines it reads there.
    StoredStatement storedStatement() const;
    void chkPF_Click();
    // Stores the PHIC-ready mark of the admission as the tick now shows it.
    void chkPHICDeductReady_Click();

    QGroupBox* fraProf;
    ui::TallyGrid* grdPF;
    QLineEdit* txtAmountPF;
    QLineEdit* txtPHICPF;
    QLineEdit* txtExcessPF;
    QCheckBox* chkPF;
    QCheckBox* chkPHICDeductReady;
    QTreeWidget* lvwCharges;
    QLineEdit* txtAmountCharges;
    QLineEdit* txtPHICCharges;
    QLineEdit* txtExcessCharges;
    QTreeWidget* lvwPayments;
    QLineEdit* txtAmountPayments;
    QLineEdit* txtTotalCharges;
    QLineEdit* txtTotalPayment;
    QLineEdit* txtTotalMedicare;
    QLineEdit* txtTotalHospbill;
    QLineEdit* txtProfFee;
    QLineEdit* txtTotalDue;
    QLabel* lblOPDNum;
    QLineEdit* txtOPDNum;
    // In-patient: elements 1 to 6 and 8, element 0 standing on the action bar; out-patient:
    // elements 1 to 6.
    std::array<QToolButton*, 9> cmdStatementOfAccounts{};
    QPushButton* cmdRefresh;
    std::array<QLabel*, 3> lblMedicareType; // 0 type, 1 "Medicare Type:", 2 "Control #:"
    QLabel* lblControlNum;
    QLabel* lblAccountNum1;
    QComboBox* cboAccount;
    QLabel* lblAccountNames; // Lable1(9)
    QCheckBox* chkPHICOptional;
    workspace::GuarantorSlotBoxes slotBoxes;
    workspace::AccountChooser chooser;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Widens the slot columns to what they hold, names up to a long company's name.
    void fitSlotColumns();
    // Keeps room for the slot list as it now lays out (its boxes, the account list's names), so
    // that it does not scroll sideways.
    void keepSlotListInView();
    GuarantorProcedure slotProcedure() const;

    workspace::AdmissionState& m_state;
    SOAPageSettings m_settings;
    QScrollArea* m_slotScroll = nullptr;
    StatementPageHost* m_host = nullptr;
    // What each payer but the primary carries, as Refresh last read the bill: the primary's share
    // is what all of them leave, those the slots do not show too.
    QStringList m_companyShares;
};

} // namespace workspace
