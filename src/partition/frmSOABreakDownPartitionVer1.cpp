/*
 * Shows one admission's whole bill split between the primary account's share on each line and one
 * secondary account that takes the rest. Form_Load shows the bill balances and loads the grids
 * through Refresh_Data. If the store already holds a master for the admission, it ticks Multiple
 * Company and treats the partition as existing rather than new. ComputeTotal turns the Share
 * column totals and the bill balances into the primary and secondary amounts. Save and Print send
 * every store call in one replaceAllocation, and m_printSOA tells the caller whether Print closed
 * the window.
 */
#include "partition/frmSOABreakDownPartitionVer1.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/text_helpers.h"
#include "app/user_rights.h"
#include "app/window_opener.h"
#include "partition/account_check.h"
#include "partition/allocation_check.h"
#include "partition/allocation_rules.h"
#include "partition/per_item_accounts.h"
#include "ui/busy_cursor.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace partition {

using Rules = AllocationRules;

// The base class gets the first-generation grid layout and the "BALANCE" caption. The SOA
// Breakdown button sits left of a stretch, and Save, Close and Print sit to the right of it.
frmSOABreakDownPartitionVer1::frmSOABreakDownPartitionVer1(QWidget* parent)
    : WholeBillDialog(QStringLiteral("frmSOABreakDownPartitionVer1"), GridLayout::firstGeneration(),
                      QStringLiteral("BALANCE"), parent) {
    cmdHMODetailed =
        ui::named(new QPushButton(QStringLiteral("SOA &Breakdown"), this), "cmdHMODetailed");
    optOptions[0] = ui::named(new QPushButton(QStringLiteral("&Save"), this), "optOptions", 0);
    optOptions[1] = ui::named(new QPushButton(QStringLiteral("&Close"), this), "optOptions", 1);
    optOptions[2] = ui::named(new QPushButton(QStringLiteral("P&rint"), this), "optOptions", 2);
    auto* buttons = new QHBoxLayout;
    // With auto-default off, pressing Enter while editing a cell or box does not click the button
    // that last had focus.
    cmdHMODetailed->setAutoDefault(false);
    buttons->addWidget(cmdHMODetailed);
    buttons->addStretch();
    for (int i = 0; i < 3; ++i) {
        optOptions[i]->setAutoDefault(false);
        buttons->addWidget(optOptions[i]);
        // Each lambda captures its own copy of i, so index 0 is Save, 1 is Close and 2 is Print.
        ui::connectGuarded(optOptions[i], &QPushButton::clicked, this,
                           [this, i] { optOptions_Click(i); });
    }
    // Only the button row is added; this generation has no extra incremental or excess rows.
    layOut(nullptr, nullptr, nullptr, buttons);
    ui::connectGuarded(chkMultipleCompany, &QCheckBox::toggled, this,
                       [this] { chkMultipleCompany_Click(); });
    ui::connectGuarded(cmdBuild, &QPushButton::clicked, this, [this] { cmdBuild_Click(); });
    ui::connectGuarded(cmdHMODetailed, &QPushButton::clicked, this,
                       [this] { cmdHMODetailed_Click(); });
}

// The patient counts as their own primary payer when no account is set, or when the account number
// is the hospital number.
bool frmSOABreakDownPartitionVer1::personalPrimary() const {
    return m_accountNum.isEmpty() || m_accountNum == m_hospNum;
}

void frmSOABreakDownPartitionVer1::Form_Load() {
    m_printSOA = false;
    showBillBalance(*txtHospitalBill, *txtProfFee, m_admissionNumber);
    Refresh_Data();
    // The stored master and the new flag are reset before the read, so a load that finds no master
    // starts as a fresh partition.
    m_master = {};
    m_newPartition = true;
    const HmoAllocationStore::Master master = store().master(m_admissionNumber);
    if (master.exists) {
        m_master = master;
        chkMultipleCompany->setChecked(true);
        m_newPartition = false;
    }
    // Stored amounts are shown only when the boxes read zero and the master holds a non-zero
    // primary amount, so amounts already on screen are not overwritten.
    if (app::ToCurrency(txtHMOAmount->text()).isZero() && !m_master.primaryAmount.isZero()) {
        chkMultipleCompany->setEnabled(true);
        txtHMOAmount->setText(Rules::shownAmount(m_master.primaryAmount));
        txtPrimaryHB->setText(Rules::shownAmount(m_master.hospitalBillPrimary));
        txtPrimaryPF->setText(Rules::shownAmount(m_master.profFeePrimary));
    }
    // Secondary fields are filled only when the stored master names a first secondary account; the
    // company name is looked up from that account number.
    if (!m_master.account1.isEmpty()) {
        txtSecondaryHB->setText(Rules::shownAmount(m_master.hospBill1));
        txtSecondaryPF->setText(Rules::shownAmount(m_master.profFee1));
        txtExcess->setText(Rules::shownAmount(m_master.account1Amount));
        txtAccount->setText(m_master.account1);
        txtCompany->setText(GetCompanyName(app::session(), txtAccount->text()));
    }
}

// Each grid contributes the sum of its Share column. Rules::computeTotals combines those sums with
// the two bill balances, and every result arrives as text ready for its box.
void frmSOABreakDownPartitionVer1::ComputeTotal() {
    const Rules::Totals t = Rules::computeTotals(hospitalColumnTotal(*grdHospCharges, hosp::Share),
                                                 feeColumnTotal(*grdProfFee, fee::Share),
                                                 txtHospitalBill->text(), txtProfFee->text());
    txtHMOAmount->setText(t.hmoAmount);
    txtPrimaryHB->setText(t.primaryHB);
    txtPrimaryPF->setText(t.primaryPF);
    txtSecondaryHB->setText(t.secondaryHB);
    txtSecondaryPF->setText(t.secondaryPF);
    txtExcess->setText(t.excess);
}

// The tick state, primary account number and hospital number go to AccountCheck, which acts on
// Frame3 and the secondary account and company boxes.
void frmSOABreakDownPartitionVer1::chkMultipleCompany_Click() {
    AccountCheck::multipleCompanyClicked(Frame3, chkMultipleCompany->isChecked(), true,
                                         txtPrimaryAccountNum->text(), m_hospNumber, txtAccount,
                                         txtCompany);
}

void frmSOABreakDownPartitionVer1::txtAccount_Validate() {
    accountCheck->validate();
}

void frmSOABreakDownPartitionVer1::cmdBuild_Click() {
    accountCheck->build();
}

void frmSOABreakDownPartitionVer1::cmdHMODetailed_Click() {
    app::openWindow(QStringLiteral("frmForHMODetailed"), this,
                    {{"AdmissionNumber", m_admissionNumber}, {"HospNumber", m_hospNumber}},
                    app::Showing::Modal);
}

// Close drops the print request. Save and Print run the same save, and only Print (index 2) asks
// for the statement afterwards.
void frmSOABreakDownPartitionVer1::optOptions_Click(int index) {
    if (index == 1) {
        m_printSOA = false;
        reject();
        return;
    }
    // Any cell still being edited must pass its own check first, and only then are posting rights
    // checked.
    if (!takeOpenCells(*grdHospCharges, *grdProfFee))
        return;
    if (!app::mayProcess(app::postingRights()))
        return;
    // The question is asked only for a new partition whose checkbox is enabled but unticked. A Yes
    // ticks the box and moves focus to the account, and the empty-account check below then stops
    // the save if no account has been entered.
    if (m_newPartition && chkMultipleCompany->isEnabled() && !chkMultipleCompany->isChecked() &&
        ui::ask(app::applicationTitle(),
                QStringLiteral("Does the patient belongs to multiple companies?"),
                ui::Buttons::YesNo, ui::Icon::None) == ui::Answer::Yes) {
        chkMultipleCompany->setChecked(true);
        txtAccount->setFocus();
    }
    const bool ticked = chkMultipleCompany->isChecked();
    if (ticked && txtAccount->text().isEmpty()) {
        ui::message(QStringLiteral("IMPORTANT"),
                    QStringLiteral("Please indicate the secondary account of the patient."),
                    ui::Icon::Information);
        return;
    }
    // Asked before anything is written, so that a refused save changes nothing.
    const bool direct =
        ticked && m_newPartition &&
        ui::ask(QStringLiteral("IMPORTANT"),
                QStringLiteral("Do you want to directly partition the allocated amounts?"),
                ui::Buttons::YesNo, ui::Icon::None) == ui::Answer::Yes;
    // Rules decides whether the master statement is written. Its inputs are the tick, the
    // direct-partition answer, whether a master already exists, and whether the account or the
    // excess differs from the stored master.
    const bool masterDue = Rules::masterStatementDue(
        ticked, direct, !m_newPartition, txtAccount->text().trimmed() != m_master.account1,
        app::ToCurrency(txtExcess->text()) != m_master.account1Amount);
    // A failed save keeps the dialog open, and announceSave reports the outcome.
    if (!announceSave(save(masterDue), app::applicationTitle()))
        return;
    m_printSOA = index == 2;
    accept();
}

// Calls are queued in a fixed order: hospital lines, then the optional master, then each fee line
// followed by its excess update. They go to replaceAllocation together, and any exception from it
// becomes a false return.
bool frmSOABreakDownPartitionVer1::save(bool masterDue) {
    const ui::BusyCursor busy;
    const QString saveLine = QStringLiteral("BILLING..sp_BILLING_SaveHMO");
    auto amount = [](const QLineEdit* box) { return app::ToCurrency(box->text()).toDouble(); };
    QVector<HmoAllocationStore::Call> calls;
    // Row 0 is skipped, and Rules::sendsHospitalLine decides from the revenue id and amount text
    // whether a row is sent.
    for (int row = 1; row < grdHospCharges->Rows(); ++row)
        if (Rules::sendsHospitalLine(grdHospCharges->GetText(row, hosp::RevenueID),
                                     grdHospCharges->GetText(row, hosp::Amount)))
            calls.push_back({saveLine, hmoHospitalArguments(*grdHospCharges, row, m_admissionNumber,
                                                            m_layout, true)});
    if (masterDue) {
        // The master arguments are positional, 26 values in all. They are admission, primary
        // account, secondary account, four empty strings, the HMO amount and excess with four
        // zeros, the employee code, then the primary and secondary hospital bill with four zeros,
        // and the primary and secondary fees with four zeros.
        QVariantList master{m_admissionNumber, txtPrimaryAccountNum->text(), txtAccount->text()};
        master << QString() << QString() << QString() << QString();
        master << amount(txtHMOAmount) << amount(txtExcess) << 0 << 0 << 0 << 0;
        master << app::gEmployeeCode;
        master << amount(txtPrimaryHB) << amount(txtSecondaryHB) << 0 << 0 << 0 << 0;
        master << amount(txtPrimaryPF) << amount(txtSecondaryPF) << 0 << 0 << 0 << 0;
        calls.push_back({QStringLiteral("Billing..sp_PARS_MultipleCompany"), master});
    }
    for (int row = 1; row < grdProfFee->Rows(); ++row) {
        // A fee line is sent only when both its revenue id and its amount are non-blank.
        if (!grdProfFee->GetText(row, fee::RevenueID).trimmed().isEmpty() &&
            !grdProfFee->GetText(row, fee::Amount).trimmed().isEmpty())
            calls.push_back(
                {saveLine, hmoFeeArguments(*grdProfFee, row, m_admissionNumber, m_layout)});
        const base::Money excess = app::ToCurrency(grdProfFee->GetText(row, fee::Excess));
        // The excess update is queued independently of the line above: for any fee row with a
        // non-zero excess, but only when the master is due.
        if (masterDue && !excess.isZero())
            calls.push_back({QStringLiteral("Billing..sp_PARS_UpdateAccountProfessionalFees"),
                             {m_admissionNumber, grdProfFee->GetText(row, fee::ItemID),
                              txtAccount->text().trimmed(), txtPrimaryAccountNum->text().trimmed(),
                              excess.toDouble(), app::gEmployeeCode}});
    }
    try {
        store().replaceAllocation(m_admissionNumber, calls);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace partition
