/*
 * Partitions a whole bill between a primary and a secondary HMO. Each grid line carries both
 * accounts' shares and an excess, and each account has an incremental cost. The constructor adds
 * the cost boxes and an excess frame, and unlocks the second-share columns through afterCheck once
 * the secondary account is Found or Inactive. Form_Load restores the stored secondary account and
 * costs, and each cost edit refreshes the total incremental before ComputeTotal sums three columns
 * per grid. Save checks the account and both costs, then replaces the admission's whole allocation
 * with line calls that all carry both accounts and costs.
 */
#include "partition/frmSOABreakDownPartitionVer2.h"

#include "app/text_helpers.h"
#include "app/user_rights.h"
#include "base/typed_amount.h"
#include "partition/account_check.h"
#include "partition/allocation_check.h"
#include "partition/allocation_rules.h"
#include "ui/busy_cursor.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace partition {

using Rules = AllocationRules;

namespace {

// The label and the edit go into a margin-free row widget owned by parent. Adding the edit to the
// layout reparents it into that row.
QWidget* labelled(QWidget* parent, const QString& label, QLineEdit* edit) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, row));
    layout->addWidget(edit);
    return row;
}

} // namespace

frmSOABreakDownPartitionVer2::frmSOABreakDownPartitionVer2(QWidget* parent)
    : WholeBillDialog(QStringLiteral("frmSOABreakDownPartitionVer2"), GridLayout::twoAccounts(),
                      QStringLiteral("TOTAL BALANCE"), parent) {
    txtPrimaryIncremental = amountBox(this, "txtPrimaryIncremental", false);
    // The secondary cost box is parented to Frame3, so enabling or disabling that frame enables or
    // disables it too.
    txtSecondIncremental = amountBox(Frame3, "txtSecondIncremental", false);
    auto* excessFrame = new QGroupBox(QStringLiteral("EXCESS"), this);
    txtTotalExcess = amountBox(excessFrame, "txtTotalExcess");
    txtHBExcess = amountBox(excessFrame, "txtHBExcess");
    txtPFExcess = amountBox(excessFrame, "txtPFExcess");
    txtTotalIncremental = amountBox(excessFrame, "txtTotalIncremental");
    auto* excessLayout = new QVBoxLayout(excessFrame);
    excessLayout->addWidget(totalsRow(excessFrame, txtTotalExcess, txtHBExcess, txtPFExcess));
    // The excess frame stacks the total, hospital and fee excess row above the combined
    // incremental cost.
    excessLayout->addWidget(
        labelled(excessFrame, QStringLiteral("Incremental Cost:"), txtTotalIncremental));

    optOptions[0] = ui::named(new QPushButton(QStringLiteral("&Save"), this), "optOptions", 0);
    optOptions[1] = ui::named(new QPushButton(QStringLiteral("&Cancel"), this), "optOptions", 1);
    optOptions[2] =
        ui::named(new QPushButton(QStringLiteral("Save/&Print"), this), "optOptions", 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 3; ++i) {
        optOptions[i]->setAutoDefault(false);
        buttons->addWidget(optOptions[i]);
        ui::connectGuarded(optOptions[i], &QPushButton::clicked, this,
                           [this, i] { optOptions_Click(i); });
    }
    layOut(labelled(this, QStringLiteral("Incremental Cost"), txtPrimaryIncremental),
           labelled(Frame3, QStringLiteral("Incremental Cost"), txtSecondIncremental), excessFrame,
           buttons);

    ui::connectGuarded(chkMultipleCompany, &QCheckBox::toggled, this,
                       [this] { chkMultipleCompany_Click(); });
    ui::connectGuarded(cmdBuild, &QPushButton::clicked, this, [this] { cmdBuild_Click(); });
    // Outcomes that AccountCheck reports on its own also reach afterCheck, so the second-share
    // columns unlock however the account was confirmed.
    accountCheck->setOnChecked([this](AccountCheck::Outcome outcome) { afterCheck(int(outcome)); });
    // An edit in either cost box recomputes the combined cost and then all totals.
    for (QLineEdit* cost : {txtPrimaryIncremental, txtSecondIncremental})
        ui::connectGuarded(cost, &QLineEdit::textChanged, this, [this] { incrementalChanged(); });
}

bool frmSOABreakDownPartitionVer2::personalPrimary() const {
    return m_accountNum.isEmpty() || m_accountNum == m_hospNumber;
}

// A stored secondary account ticks the box, zeroes the secondary amounts and is validated again,
// which can unlock the second-share columns. ComputeTotal at the end refills the zeroed boxes from
// the grid columns.
void frmSOABreakDownPartitionVer2::Form_Load() {
    Refresh_Data();
    m_secondaryAccount.clear();
    const HmoAllocationStore::Stored stored = store().stored(m_admissionNumber);
    m_secondaryAccount = stored.secondaryAccount;
    txtPrimaryIncremental->setText(Rules::shownAmount(stored.primaryInCost));
    txtSecondIncremental->setText(Rules::shownAmount(stored.secondaryInCost));
    if (!m_secondaryAccount.isEmpty()) {
        chkMultipleCompany->setChecked(true);
        txtSecondaryHB->setText(Rules::shownAmount(base::Money()));
        txtSecondaryPF->setText(Rules::shownAmount(base::Money()));
        txtExcess->setText(Rules::shownAmount(base::Money()));
        txtAccount->setText(m_secondaryAccount);
        txtAccount_Validate();
    }
    ComputeTotal();
}

// The primary share, second share and excess column are summed for each grid.
// Rules::computeTotalsTwoAccounts adds the combined incremental cost and fills all nine amount
// boxes.
void frmSOABreakDownPartitionVer2::ComputeTotal() {
    const GridLayout& l = m_layout;
    const Rules::ColumnSums hospital{hospitalColumnTotal(*grdHospCharges, hosp::Share),
                                     hospitalColumnTotal(*grdHospCharges, l.hospShare2()),
                                     hospitalColumnTotal(*grdHospCharges, l.hospExcess())};
    const Rules::ColumnSums fees{feeColumnTotal(*grdProfFee, fee::Share),
                                 feeColumnTotal(*grdProfFee, l.feeShare2()),
                                 feeColumnTotal(*grdProfFee, l.feeExcess())};
    const Rules::AccountTotals t =
        Rules::computeTotalsTwoAccounts(hospital, fees, txtTotalIncremental->text());
    txtHMOAmount->setText(t.hmoAmount);
    txtPrimaryHB->setText(t.primaryHB);
    txtPrimaryPF->setText(t.primaryPF);
    txtSecondaryHB->setText(t.secondaryHB);
    txtSecondaryPF->setText(t.secondaryPF);
    txtExcess->setText(t.excess);
    txtHBExcess->setText(t.hbExcess);
    txtPFExcess->setText(t.pfExcess);
    txtTotalExcess->setText(t.totalExcess);
}

// The total is rebuilt from the text of both cost boxes before the totals run, so ComputeTotal
// reads the new combined cost.
void frmSOABreakDownPartitionVer2::incrementalChanged() {
    txtTotalIncremental->setText(
        Rules::totalIncremental(txtPrimaryIncremental->text(), txtSecondIncremental->text()));
    ComputeTotal();
}

void frmSOABreakDownPartitionVer2::chkMultipleCompany_Click() {
    AccountCheck::multipleCompanyClicked(Frame3, chkMultipleCompany->isChecked(), false,
                                         txtPrimaryAccountNum->text(), m_hospNumber, txtAccount,
                                         txtCompany);
}

void frmSOABreakDownPartitionVer2::txtAccount_Validate() {
    afterCheck(int(accountCheck->validate()));
}

void frmSOABreakDownPartitionVer2::cmdBuild_Click() {
    afterCheck(int(accountCheck->build()));
}

// Only a Found or Inactive account unlocks the second-share columns. Any other outcome leaves the
// locks as they are and never locks them again.
void frmSOABreakDownPartitionVer2::afterCheck(int outcome) {
    const auto o = AccountCheck::Outcome(outcome);
    if (o != AccountCheck::Outcome::Found && o != AccountCheck::Outcome::Inactive)
        return;
    grdHospCharges->SetColumnLock(m_layout.hospShare2(), false);
    grdProfFee->SetColumnLock(m_layout.feeShare2(), false);
}

// True when either grid's second-share column sums to anything but zero; a blank column sums to
// zero.
bool frmSOABreakDownPartitionVer2::anySecondaryShare() const {
    return !hospitalColumnTotal(*grdHospCharges, m_layout.hospShare2()).isZero() ||
           !feeColumnTotal(*grdProfFee, m_layout.feeShare2()).isZero();
}

// Cancel simply rejects. Save and Save/Print run the same path and then accept, and neither sets a
// print request.
void frmSOABreakDownPartitionVer2::optOptions_Click(int index) {
    if (index == 1) {
        reject();
        return;
    }
    if (!takeOpenCells(*grdHospCharges, *grdProfFee))
        return;
    if (!app::mayProcess(app::postingRights()))
        return;
    // Secondary shares are never stored without the account they belong to.
    const bool noAccount = txtAccount->text().trimmed().isEmpty();
    // Shares already entered in a second-share column block the save even when the box is
    // unticked.
    if (noAccount && (chkMultipleCompany->isChecked() || anySecondaryShare())) {
        ui::message(QStringLiteral("IMPORTANT"),
                    QStringLiteral("Please indicate the secondary account of the patient."),
                    ui::Icon::Information);
        return;
    }
    // An empty result means the text was refused. Focus goes to the first refused box: the
    // secondary one when the primary passed, the primary one otherwise.
    const auto primaryCost = Rules::incrementalValue(txtPrimaryIncremental->text());
    const auto secondaryCost = Rules::incrementalValue(txtSecondIncremental->text());
    if (!primaryCost || !secondaryCost) {
        ui::message(QString(), base::amountRefusedMessage(), ui::Icon::Critical);
        (primaryCost ? txtSecondIncremental : txtPrimaryIncremental)->setFocus();
        return;
    }
    if (!announceSave(save(*primaryCost, *secondaryCost)))
        return;
    accept();
}

// Both account numbers and both costs form one argument list that wholeBillLineCalls attaches to
// every line call. The replacement is a single store call, and any exception becomes false.
bool frmSOABreakDownPartitionVer2::save(double primaryCost, double secondaryCost) {
    const ui::BusyCursor busy;
    const QVariantList accounts{txtPrimaryAccountNum->text().trimmed(),
                                txtAccount->text().trimmed(), primaryCost, secondaryCost};
    const QVector<HmoAllocationStore::Call> calls = wholeBillLineCalls(
        *grdHospCharges, *grdProfFee, m_admissionNumber, m_layout, true, accounts);
    try {
        store().replaceAllocation(m_admissionNumber, calls);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace partition
