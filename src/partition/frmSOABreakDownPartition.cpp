/*
 * Splits one bill line by line for one paying account at a time. Form_Load shows the bill balance,
 * shapes the grids and fills the account list from the calling workspace's payer slots. It then
 * loads the chosen account's shares. Choosing another account first asks
 * dropUnsavedSharesForAccount whether the loaded shares may go, then reloads through loadAccount.
 * Any grid edit recomputes that row's excess, then the totals, then the balance. The loaders read
 * app::gSOAAccountNum, which must be set before each load. m_sharesAsLoaded keeps the shares as
 * last loaded so unsaved edits can be noticed.
 */
#include "partition/frmSOABreakDownPartition.h"

#include "app/program_state.h"
#include "app/session.h"
#include "db/recordset.h"
#include "partition/account_check.h"
#include "partition/allocation_rules.h"
#include "partition/allocation_store.h"
#include "partition/calling_workspace.h"
#include "partition/partition_grids.h"
#include "partition/payer_slots.h"
#include "partition/whole_bill_dialog.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "workspace/guarantor_slots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace partition {

using Rules = AllocationRules;

// The widgets must exist before connectHandlers wires their signals.
frmSOABreakDownPartition::frmSOABreakDownPartition(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSOABreakDownPartition"));
    setWindowTitle(QStringLiteral("Statement of Account"));
    buildWindow();
    connectHandlers();
}

frmSOABreakDownPartition::~frmSOABreakDownPartition() = default;

void frmSOABreakDownPartition::buildWindow() {
    cboAccount = ui::named(new QComboBox(this), QStringLiteral("cboAccount"));
    // Not editable, so only listed accounts can be chosen.
    cboAccount->setEditable(false);
    txtAccountNum = box(this, "txtAccountNum");
    HMOAmount = amountBox(this, "HMOAmount");
    txtPartitionAmount = amountBox(this, "txtPartitionAmount");
    HMOBalance = amountBox(this, "HMOBalance");
    chkMultipleCompany =
        ui::named(new QCheckBox(QStringLiteral("Multiple Company"), this), "chkMultipleCompany");

    auto* primary = new QGroupBox(QStringLiteral("PRIMARY ACCOUNT"), this);
    txtPrimaryAccountName = box(primary, "txtPrimaryAccountName");
    txtPrimaryAccountNum = box(primary, "txtPrimaryAccountNum");
    txtHMOAmount = amountBox(primary, "txtHMOAmount");
    txtPrimaryHB = amountBox(primary, "txtPrimaryHB");
    txtPrimaryPF = amountBox(primary, "txtPrimaryPF");
    auto* primaryLayout = new QVBoxLayout(primary);
    primaryLayout->addWidget(txtPrimaryAccountName);
    primaryLayout->addWidget(txtPrimaryAccountNum);
    primaryLayout->addWidget(totalsRow(primary, txtHMOAmount, txtPrimaryHB, txtPrimaryPF));

    Frame3 = ui::named(new QGroupBox(QStringLiteral("SECONDARY ACCOUNT"), this), "Frame3");
    txtAccount = box(Frame3, "txtAccount", false);
    cmdBuild = ui::named(new QPushButton(QStringLiteral("..."), Frame3), "cmdBuild");
    txtCompany = box(Frame3, "txtCompany", false);
    txtExcess = amountBox(Frame3, "txtExcess");
    txtSecondaryHB = amountBox(Frame3, "txtSecondaryHB");
    txtSecondaryPF = amountBox(Frame3, "txtSecondaryPF");
    auto* secondaryLayout = new QVBoxLayout(Frame3);
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(txtAccount);
    accountRow->addWidget(cmdBuild);
    accountRow->addWidget(txtCompany, 1);
    secondaryLayout->addLayout(accountRow);
    secondaryLayout->addWidget(totalsRow(Frame3, txtExcess, txtSecondaryHB, txtSecondaryPF));
    // Starts disabled; chkMultipleCompany_Click hands this frame and the tick state to
    // AccountCheck::multipleCompanyClicked.
    Frame3->setEnabled(false);

    auto* balance = new QGroupBox(QStringLiteral("BALANCE"), this);
    txtHospitalBill = amountBox(balance, "txtHospitalBill");
    txtProfFee = amountBox(balance, "txtProfFee");
    auto* balanceLayout = new QFormLayout(balance);
    balanceLayout->addRow(QStringLiteral("HB:"), txtHospitalBill);
    balanceLayout->addRow(QStringLiteral("PF:"), txtProfFee);

    auto* hospitalFrame = new QGroupBox(QStringLiteral("Hospital Charges"), this);
    grdHospCharges = ui::named(new ui::ctlGrid(hospitalFrame), "grdHospCharges");
    (new QVBoxLayout(hospitalFrame))->addWidget(grdHospCharges);
    auto* feeFrame = new QGroupBox(QStringLiteral("Professional Fee"), this);
    grdProfFee = ui::named(new ui::ctlGrid(feeFrame), "grdProfFee");
    (new QVBoxLayout(feeFrame))->addWidget(grdProfFee);

    chkHMO = ui::named(new QCheckBox(QStringLiteral("Apply All"), this), "chkHMO");
    optOptions[0] = ui::named(new QPushButton(QStringLiteral("&Save"), this), "optOptions", 0);
    cmdPrint = ui::named(new QPushButton(QStringLiteral("P&rint Only"), this), "cmdPrint");
    cmdReset = ui::named(new QPushButton(QStringLiteral("&Reset Allocation"), this), "cmdReset");
    optOptionsCancel =
        ui::named(new QPushButton(QStringLiteral("&Close"), this), "optOptionsCancel");
    // Without auto-default, Enter pressed while one of these buttons has focus does not click it.
    for (QPushButton* button : {optOptions[0], cmdPrint, cmdReset, optOptionsCancel})
        button->setAutoDefault(false);
    // Close leaves without taking the open cell through its check: a refused share would keep
    // the focus, and the click, from it.
    optOptionsCancel->setFocusPolicy(Qt::NoFocus);

    auto* head = new QFormLayout;
    auto* accountLine = new QHBoxLayout;
    accountLine->addWidget(cboAccount, 1);
    accountLine->addWidget(txtAccountNum);
    accountLine->addWidget(chkMultipleCompany);
    head->addRow(QStringLiteral("Account Name(s)"), accountLine);
    head->addRow(QStringLiteral("TOTAL HMO AMOUNT :"), HMOAmount);
    head->addRow(QStringLiteral("TOTAL PARTITION :"), txtPartitionAmount);
    head->addRow(QStringLiteral("TOTAL HMO BALANCE :"), HMOBalance);

    auto* frames = new QHBoxLayout;
    frames->addWidget(primary);
    frames->addWidget(Frame3);
    frames->addWidget(balance);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkHMO);
    buttons->addStretch();
    for (QPushButton* button : {optOptions[0], cmdPrint, cmdReset, optOptionsCancel})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(frames);
    // Stretch 3 against 2 gives the hospital grid three fifths of the spare height.
    layout->addWidget(hospitalFrame, 3);
    layout->addWidget(feeFrame, 2);
    layout->addLayout(buttons);
    resize(1000, 700);
}

void frmSOABreakDownPartition::connectHandlers() {
    // activated fires only on a user's choice, not on setCurrentIndex, so Form_Load calls
    // cboAccount_Click itself.
    ui::connectGuarded(cboAccount, &QComboBox::activated, this, [this] { cboAccount_Click(); });
    ui::connectGuarded(chkHMO, &QCheckBox::toggled, this, [this] { chkHMO_Click(); });
    ui::connectGuarded(chkMultipleCompany, &QCheckBox::toggled, this,
                       [this] { chkMultipleCompany_Click(); });
    ui::connectGuarded(cmdBuild, &QPushButton::clicked, this, [this] { cmdBuild_Click(); });
    ui::connectGuarded(optOptions[0], &QPushButton::clicked, this, [this] { optOptions_Click(0); });
    ui::connectGuarded(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::connectGuarded(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    ui::connectGuarded(optOptionsCancel, &QPushButton::clicked, this,
                       [this] { optOptionsCancel_Click(); });
    // The handler refuses entry into category rows by writing cancel through the reference.
    connect(grdHospCharges, &ui::ctlGrid::BeforeCellEnter, this,
            [this](bool& cancel) { grdHospCharges_EnterCell(cancel); });
    ui::connectGuarded(grdHospCharges, &ui::ctlGrid::AfterEntry, this,
                       [this] { grdHospCharges_AfterValidate(); });
    ui::connectGuarded(grdProfFee, &ui::ctlGrid::AfterEntry, this,
                       [this] { grdProfFee_AfterValidate(); });
    // Parented to the dialog, so Qt deletes it with the window; it works on the secondary account
    // and company boxes.
    m_accountCheck = new AccountCheck(txtAccount, txtCompany, this);
    // Any outcome of the check marks the account as validated.
    m_accountCheck->setOnChecked([this](AccountCheck::Outcome) { m_accountValidated = true; });
}

void frmSOABreakDownPartition::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Form_Load runs on the first show only.
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] { Form_Load(); });
}

AllocationStore frmSOABreakDownPartition::store() const {
    // A fresh store on the current session is built for each call.
    return AllocationStore(app::session());
}

workspace::WorkspaceKind frmSOABreakDownPartition::callingKind() const {
    return partition::callingKind(m_admissionNumber);
}

workspace::GuarantorSlots& frmSOABreakDownPartition::callingSlots() const {
    return partition::callingSlots(m_admissionNumber);
}

void frmSOABreakDownPartition::Form_Load() {
    // A statement is printed only when this opening asks for it.
    m_printSOA = false;
    // Shown first because ComputeTotal reads these two boxes as the bill's HB and PF.
    showBillBalance(*txtHospitalBill, *txtProfFee, m_admissionNumber);
    // Must come before accountList below, which reads the primary account name that Refresh_Data
    // fills.
    Refresh_Data();
    // Only ever ticks here; ticking emits toggled, which runs chkMultipleCompany_Click.
    if (store().hasMultipleCompanyRow(m_admissionNumber))
        chkMultipleCompany->setChecked(true);

    const workspace::WorkspaceKind kind = callingKind();
    workspace::GuarantorSlots& payers = callingSlots();
    cboAccount->clear();
    cboAccount->addItems(accountList(kind, payers, txtPrimaryAccountName->text()));
    cboAccount->setCurrentIndex(0);
    // The first entry is loaded through the click handler, since setCurrentIndex emits no
    // activated.
    cboAccount_Click();

    // Once the shared payer slots are filled, the opening-only match and a second load use them.
    sharedPayerSlots().fill(kind, payers, txtPrimaryAccountName->text());
    showChosenAccount(true);
    // Set before loadAccount because the grid loaders read this global.
    app::gSOAAccountNum = txtAccountNum->text();
    loadAccount();
}

void frmSOABreakDownPartition::Refresh_Data() {
    txtPrimaryAccountNum->setText(m_accountNum);
    txtPrimaryAccountName->setText(m_accountName);
    // The account counts as personal when AccountNum is empty, or when it equals HospNum; either
    // case gives the grids their personal shape.
    const bool personal = m_accountNum.isEmpty() || m_accountNum == m_hospNum;
    setUpGrids(*grdHospCharges, *grdProfFee, personal);
    if (personal)
        chkMultipleCompany->setEnabled(false);
}

void frmSOABreakDownPartition::showChosenAccount(bool openingOnly) {
    const auto k =
        PayerSlots::match(callingKind(), callingSlots(), cboAccount->currentText(), openingOnly);
    if (!k)
        return;
    const PayerSlots::Element element = sharedPayerSlots().element(*k);
    txtAccountNum->setText(element.accountNum);
    // The slot's double amount becomes Money and is then formatted for display.
    txtPartitionAmount->setText(Rules::shownAmount(base::Money::fromDouble(element.amount)));
}

void frmSOABreakDownPartition::loadAccount() {
    LoadHospCharges();
    LoadProfessionalFees();
    // ComputeTotal must precede ComputeBalance, which reads the HMOAmount it writes.
    ComputeTotal();
    ComputeBalance();
    ValidateHMO();
    // Taken after loading, so these are the shares the store holds for this account.
    m_sharesAsLoaded.remember(*grdHospCharges, *grdProfFee);
    // Lets the next account change know which entry the grids belong to.
    m_loadedAccount = cboAccount->currentIndex();
}

void frmSOABreakDownPartition::cboAccount_Click() {
    // On refusal nothing else runs, so the globals, boxes and grids keep the earlier account.
    if (!dropUnsavedSharesForAccount(*cboAccount, m_loadedAccount, *grdHospCharges, *grdProfFee,
                                     m_sharesAsLoaded))
        return;
    app::gSOAAccountName = cboAccount->currentText();
    showChosenAccount(false);
    // Read after showChosenAccount, so the global gets the matched slot's number; without a match,
    // it gets the previous text.
    app::gSOAAccountNum = txtAccountNum->text();
    loadAccount();
}

void frmSOABreakDownPartition::LoadHospCharges() {
    loadHospitalCharges(*grdHospCharges,
                        store().hospitalCharges(m_admissionNumber, app::gSOAAccountNum));
}

void frmSOABreakDownPartition::LoadProfessionalFees() {
    loadProfessionalFees(*grdProfFee,
                         store().professionalFees(m_admissionNumber, app::gSOAAccountNum));
}

void frmSOABreakDownPartition::ValidateHMO() {
    // Share columns are locked once this account has a stored allocation. For example, a saved
    // account shows read-only shares, while an unsaved one keeps them editable.
    const bool saved = store().accountHasAllocation(m_admissionNumber, app::gSOAAccountNum);
    grdHospCharges->SetColumnLock(hosp::Share, saved);
    grdProfFee->SetColumnLock(fee::Share, saved);
}

void frmSOABreakDownPartition::ComputeTotal() {
    const Rules::Totals t =
        Rules::computeTotals(hospitalShares(*grdHospCharges), feeShares(*grdProfFee),
                             txtHospitalBill->text(), txtProfFee->text());
    txtHMOAmount->setText(t.hmoAmount);
    txtPrimaryHB->setText(t.primaryHB);
    txtPrimaryPF->setText(t.primaryPF);
    // The head total gets the same HMO amount as the primary frame; ComputeBalance reads this one.
    HMOAmount->setText(t.hmoAmount);
    txtSecondaryHB->setText(t.secondaryHB);
    txtSecondaryPF->setText(t.secondaryPF);
    txtExcess->setText(t.excess);
}

void frmSOABreakDownPartition::ComputeTotalPersonal() {
    // Unlike ComputeTotal, this leaves the head HMOAmount as it was.
    const Rules::Totals t =
        Rules::computeTotalsPersonal(hospitalShares(*grdHospCharges), feeShares(*grdProfFee),
                                     txtHospitalBill->text(), txtProfFee->text());
    txtPrimaryHB->setText(t.primaryHB);
    txtPrimaryPF->setText(t.primaryPF);
    txtHMOAmount->setText(t.hmoAmount);
    txtExcess->setText(t.excess);
    txtSecondaryHB->setText(t.secondaryHB);
    txtSecondaryPF->setText(t.secondaryPF);
}

void frmSOABreakDownPartition::ComputeBalance() {
    // The balance is derived from the partition amount and the head HMO amount, both as displayed
    // text.
    HMOBalance->setText(Rules::balance(txtPartitionAmount->text(), HMOAmount->text()));
}

bool frmSOABreakDownPartition::isCompanyMultiple(const QString& admissionNumber) {
    return store().isCompanyMultiple(admissionNumber);
}

void frmSOABreakDownPartition::grdHospCharges_EnterCell(bool& cancel) {
    if (isCategoryRow(*grdHospCharges, grdHospCharges->Row()))
        cancel = true;
}

void frmSOABreakDownPartition::grdHospCharges_AfterValidate() {
    // The row's excess is recomputed first because the totals read the shares and excess in the
    // grid.
    recomputeHospitalExcess(*grdHospCharges, grdHospCharges->Row());
    ComputeTotal();
    ComputeBalance();
}

void frmSOABreakDownPartition::grdProfFee_AfterValidate() {
    recomputeFeeExcess(*grdProfFee, grdProfFee->Row());
    ComputeTotal();
    ComputeBalance();
}

void frmSOABreakDownPartition::chkMultipleCompany_Click() {
    // The primary account number and the hospital number go to the check together with the
    // secondary boxes it fills.
    AccountCheck::multipleCompanyClicked(Frame3, chkMultipleCompany->isChecked(), true,
                                         txtPrimaryAccountNum->text(), m_hospNumber, txtAccount,
                                         txtCompany);
}

} // namespace partition
