/*
 * Runs the workspace's pages and the edits made on the statement page. connectControls wires the
 * tabs, action bar, statement buttons, fee grid, PHIC box and credit-limit box to their handlers,
 * most through ui::guarded. ShowPage switches the tab; the tab change reaches SSTab1_Click, which
 * loads the chosen page and leaves bill mode on every page except the entry page. The statement
 * page's total due feeds keepPrimaryShare, which stores the primary slot's remainder in
 * SlotAmount[3] and shows it. A fee edited in grdPF posts an adjustment and feeds the same path.
 */
#include "outpatient/outpatient_shell.h"

#include "app/application_title.h"
#include "app/frmAcctConfirmationPassword.h"
#include "app/lookups.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "app/window_registry.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "inpatient/acct_confirmation_page.h"
#include "outpatient/visit_discount.h"
#include "outpatient/visit_hbps.h"
#include "outpatient/visit_pages.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "ui/tally_grid.h"
#include "workspace/action_bar.h"
#include "workspace/admission_header_panel.h"
#include "workspace/fee_adjustment.h"
#include "workspace/header_lookups.h"
#include "workspace/soa_page.h"
#include "workspace/summary_totals.h"
#include "workspace/summary_lists.h"
#include "workspace/visit_header.h"
#include "workspace/visit_slots.h"
#include "workspace/workspace_steps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace outpatient {

namespace {

const char* const kClosedBill = "The patient's account was already closed (BILLED). Use the "
                                "RECALL option to adjust transactions.";

// Saves the credit limit on Enter and whenever the clerk leaves the box.
class CreditLimitWatcher : public QObject {
public:
    // Parented to the box, so it is destroyed with the box.
    CreditLimitWatcher(QLineEdit* box, std::function<void()> save)
        : QObject(box), m_save(std::move(save)) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (ui::leavesTheControl(*event))
            ui::guarded(m_save);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ui::guarded(m_save);
        }
        // The event is never consumed, so the box still handles every key and focus change.
        return false;
    }

private:
    std::function<void()> m_save;
};

} // namespace

void OutPatientShell::connectControls() {
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this](int page) { ui::guarded([this, page] { SSTab1_Click(page); }); });
    connect(m_actions, &workspace::ActionBar::clicked, this,
            [this](int index) { ui::guarded([this, index] { cmdOption_Click(index); }); });
    connect(m_actions, &workspace::ActionBar::dropDownClicked, this,
            [this](int index) { ui::guarded([this, index] { cmdOption_DropDownClick(index); }); });
    // Statement buttons 1 to 6 are wired; index 0 has no button here.
    for (int i = 1; i <= 6; ++i) {
        ui::connectGuarded(m_soa->cmdStatementOfAccounts[i], &QToolButton::clicked, this,
                           [this, i] { cmdStatementOfAccounts_Click(i); });
    }
    connect(m_soa->grdPF, &ui::TallyGrid::keyDown, this,
            [this](int keyCode) { ui::guarded([this, keyCode] { grdPF_KeyDown(keyCode); }); });
    // Only the clerk's own click stores; the load's settings write nothing.
    connect(m_soa->chkPHICOptional, &QCheckBox::clicked, this, [this] { chkPHICOptional_Click(); });
    // Owned by the credit-limit box through its parent.
    new CreditLimitWatcher(m_header->txtCreditLimit, [this] { SaveCreditLimit(); });
    connectEntryPage();
    connectMenus();
}

void OutPatientShell::chkPHICOptional_Click() {
    QCheckBox& box = *m_soa->chkPHICOptional;
    const Qt::CheckState shown = box.checkState();
    // Without posting rights nothing is written and stored is false. The written value is "1" for
    // checked, "2" for partly checked and "0" otherwise; stored is also false when the guarded
    // update fails.
    const bool stored = app::mayProcess(app::postingRights()) && ui::guarded([this, shown] {
        app::session().execute("UPDATE Patient_Data..tbOutPatient SET isPHIC = ? WHERE IDNum = ?",
                               {shown == Qt::Checked            ? QStringLiteral("1")
                                : shown == Qt::PartiallyChecked ? QStringLiteral("2")
                                                                : QStringLiteral("0"),
                                m_header->txtIDNum->text().trimmed()});
    });
    if (!stored) {
        // The tick shows what is stored.
        const QSignalBlocker quiet(box);
        // A refused tick goes back to unchecked; a refused untick or partial state goes back to
        // checked.
        box.setCheckState(shown == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void OutPatientShell::ShowPage(int page) {
    m_tabs->setCurrentIndex(page);
    // Only page 0 enables the statement page.
    m_soa->setEnabled(page == 0);
}

void OutPatientShell::SSTab1_Click(int page) {
    // Leaving bill mode on every page except the entry page ends a mode started by
    // cmdOption_Click.
    if (page != 2)
        workspace::leaveBillMode(m_state, *m_actions);
    switch (page) {
    case 0:
        LoadStatementPage();
        break;
    case 1:
        m_hbpsCommands->LoadNotice();
        break;
    case 2:
        OpenEntryPage();
        break;
    case 3:
        // Discount types load only when the discount-page setting is on.
        if (m_settings.discountPage)
            m_discount->LoadDiscountTypes();
        break;
    case 4: {
        // Page 4 asks for the auditor password. A refused prompt goes back to page 0, whose tab
        // change loads the statement page.
        app::GetAuditorPassword();
        app::frmAcctConfirmationPassword prompt(this);
        prompt.setPassword(app::gAuditorPassword);
        ui::showModal(prompt);
        if (!prompt.AccessGranted()) {
            ShowPage(0);
            return;
        }
        m_confirmation->InitConfirmationList();
        m_confirmation->LoadCharges(m_state.AdmissionNumber);
        break;
    }
    default:
        break;
    }
}

void OutPatientShell::LoadStatementPage() {
    const workspace::SummaryListSettings lists = workspace::outPatientLists();
    const QString idNum = m_state.AdmissionNumber;
    workspace::InitProfFeeGrid(*m_soa->grdPF, lists);
    // Column 2 is the fee column that grdPF_KeyDown reads back through editText.
    m_soa->grdPF->setEditableColumn(2);
    workspace::LoadChargeSummary(m_soa->charges(), idNum, lists);
    workspace::LoadProfFees(m_soa->profFees(), idNum);
    workspace::LoadPaymentList(m_soa->payments(), idNum, lists);
    // The other slots as stored now, so that the share they leave is today's.
    LoadGuarantorSlots();
    // The totals are computed only after the lists and the slots are loaded, so the primary share
    // reflects both.
    keepPrimaryShare(m_soa->ComputeSummaryTotals().totalDue);
}

void OutPatientShell::keepPrimaryShare(const QString& totalDue) {
    // The remainder is worked from the total due and the other slots held in m_state; index 3 is
    // the primary slot.
    m_state.SlotAmount[3] = workspace::primaryRemainder(totalDue, m_state);
    // After a save, a refresh or a fee change the primary slot shows the share its statement
    // prints.
    m_soa->slotBoxes.txtTransferAmount(m_soa->slotBoxes.layout().primary)
        ->setText(workspace::amountText(m_state.SlotAmount[3]));
}

void OutPatientShell::LoadGuarantorSlots() {
    workspace::loadSlotArrays(workspace::loadGuarantorRows(m_state.AdmissionNumber), m_state);
}

void OutPatientShell::cmdRefresh_Click() {
    m_soa->refresh();
}

void OutPatientShell::showStatementPage() {
    ShowPage(0);
    SSTab1_Click(0);
}

QString OutPatientShell::hospNumShown() const {
    return m_header->txtHospNum->text();
}

void OutPatientShell::keepAccountMaster(const workspace::AccountMaster& master) {
    workspace::keepAccountMaster(master, m_state);
}

void OutPatientShell::showStoredBill() {
    // A refresh happens only while the statement page is showing.
    if (m_tabs->currentIndex() == 0)
        cmdRefresh_Click();
}

void OutPatientShell::SaveCreditLimit() {
    // With no visit open there is nothing to save to.
    if (m_state.AdmissionNumber.isEmpty())
        return;
    QLineEdit& box = *m_header->txtCreditLimit;
    if (!app::CheckUserRights(app::postingRights())) {
        // Passing through the box is looking. A changed amount goes back with the refusal, so
        // that leaving the box after it saves nothing.
        const bool changed = box.text() != m_state.CreditLimitText;
        box.setText(m_state.CreditLimitText);
        if (changed)
            app::refuseNotAllowed();
        return;
    }
    // A returned message means the save was refused; with none, the new text becomes the stored
    // text that later checks compare against.
    if (const auto refused = workspace::saveVisitCreditLimit(m_state.AdmissionNumber, box.text())) {
        // The stored limit goes back with the refusal.
        box.setText(m_state.CreditLimitText);
        ui::message(app::applicationTitle(), *refused, ui::Icon::Information);
        return;
    }
    m_state.CreditLimitText = box.text();
}

void OutPatientShell::grdPF_KeyDown(int keyCode) {
    // Only key code 13 adjusts a fee; every other key is ignored.
    if (keyCode != 13)
        return;
    ui::TallyGrid& grid = *m_soa->grdPF;
    const int r = grid.row();
    // adjustFee takes the billing date, the row's cells 2, 3 and 5, the edited text and the three
    // totals, and returns an outcome with the new texts.
    const workspace::FeeAdjustment result =
        workspace::adjustFee({m_header->txtBillingDate->text(), grid.text(r, 2), grid.text(r, 3),
                              grid.text(r, 5), grid.editText(), m_soa->txtAmountPF->text(),
                              m_soa->txtExcessPF->text(), m_soa->txtTotalDue->text()});
    switch (result.outcome) {
    case workspace::FeeOutcome::BillClosed:
        ui::message(QStringLiteral("Notification"), QString::fromLatin1(kClosedBill),
                    ui::Icon::None);
        return;
    case workspace::FeeOutcome::NotANumber:
        ui::message(app::applicationTitle(), QStringLiteral("Please enter the fee as a number."),
                    ui::Icon::Information);
        return;
    // Posting comes first, then the row's cells 2 and 4 and the totals are updated, and the
    // primary share is recomputed from the new total due.
    case workspace::FeeOutcome::Posted:
        workspace::PostProfessionalFeeAdjustment(m_state.AdmissionNumber, m_state.HospNum,
                                                 grid.text(r, 5), result.changeText,
                                                 app::gCurrentUser->employeecode());
        grid.setText(r, 2, result.amountCell);
        grid.setText(r, 4, result.excessCell);
        m_soa->txtAmountPF->setText(result.amountPF);
        m_soa->txtExcessPF->setText(result.excessPF);
        m_soa->txtTotalDue->setText(result.totalDue);
        keepPrimaryShare(result.totalDue);
        break;
    case workspace::FeeOutcome::Unchanged:
    case workspace::FeeOutcome::NoDoctor:
        break;
    }
    // Except for the closed-bill and not-a-number cases, the cursor moves to column 2 of the next
    // row. On the last row, r + 1 equals the row count, so a row is added first.
    if (r + 1 >= grid.rows())
        grid.setRows(grid.rows() + 1);
    grid.setRow(r + 1);
    grid.setCol(2);
}

} // namespace outpatient
