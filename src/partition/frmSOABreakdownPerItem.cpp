/*
 * Lets the clerk allocate shares item by item for one payer account at a time, chosen in
 * cboAccount. buildWindow creates the visible grids and amount boxes plus hidden working fields.
 * Form_Load runs on first show: it reads the partition master and the calling workspace's payers,
 * fills ItemAccounts according to the patient kind, resolves the opening account and loads the
 * grids for it. Choosing another account first asks to drop unsaved shares, then resolves and
 * reloads. Save passes the rules gate, checks both grids against stored allocations and saves the
 * lines under gSOAAccountNum through the per-item store tables.
 */
#include "partition/frmSOABreakdownPerItem.h"

#include "app/program_state.h"
#include "app/session.h"
#include "app/text_helpers.h"
#include "app/user_rights.h"
#include "db/recordset.h"
#include "partition/allocation_check.h"
#include "partition/allocation_rules.h"
#include "partition/allocation_store.h"
#include "partition/calling_workspace.h"
#include "partition/partition_grids.h"
#include "partition/whole_bill_dialog.h"
#include "ui/busy_cursor.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "workspace/guarantor_slots.h"
#include "workspace/header_lookups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace partition {

using Rules = AllocationRules;

frmSOABreakdownPerItem::frmSOABreakdownPerItem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSOABreakdownPerItem"));
    setWindowTitle(QStringLiteral("Statement of Account per Item"));
    buildWindow();
    ui::connectGuarded(cboAccount, &QComboBox::activated, this, [this] { cboAccount_Click(); });
    ui::connectGuarded(chkHMO, &QCheckBox::toggled, this, [this] { chkHMO_Click(); });
    ui::connectGuarded(optOptions[0], &QPushButton::clicked, this, [this] { optOptions_Click(0); });
    ui::connectGuarded(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::connectGuarded(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    ui::connectGuarded(optOptionsCancel, &QPushButton::clicked, this,
                       [this] { optOptionsCancel_Click(); });
    // This one connection is not guarded, and the handler refuses cell entry by setting cancel
    // through the reference.
    connect(grdHospCharges, &ui::ctlGrid::BeforeCellEnter, this,
            [this](bool& cancel) { grdHospCharges_EnterCell(cancel); });
    // Each grid's completed entry recomputes that row's excess and refreshes the totals.
    ui::connectGuarded(grdHospCharges, &ui::ctlGrid::AfterEntry, this,
                       [this] { grdHospCharges_AfterValidate(); });
    ui::connectGuarded(grdProfFee, &ui::ctlGrid::AfterEntry, this,
                       [this] { grdProfFee_AfterValidate(); });
}

frmSOABreakdownPerItem::~frmSOABreakdownPerItem() = default;

// Only the account combo, the three amount boxes, both grids and the button row are shown. The
// primary, secondary and balance groups are hidden and hold working values.
void frmSOABreakdownPerItem::buildWindow() {
    cboAccount = ui::named(new QComboBox(this), QStringLiteral("cboAccount"));
    // The combo is not editable, so an account can come only from the list Form_Load builds.
    cboAccount->setEditable(false);
    // The hidden account number box holds the resolved account number, which becomes
    // gSOAAccountNum.
    txtAccountNum = box(this, "txtAccountNum");
    txtAccountNum->hide();
    HMOAmount = amountBox(this, "HMOAmount");
    txtPartitionAmount = amountBox(this, "txtPartitionAmount");
    HMOBalance = amountBox(this, "HMOBalance");
    chkMultipleCompany =
        ui::named(new QCheckBox(QStringLiteral("Multiple Company"), this), "chkMultipleCompany");
    chkMultipleCompany->hide();

    // Working fields the window never shows.
    auto* primary = new QGroupBox(QStringLiteral("PRIMARY ACCOUNT"), this);
    txtPrimaryAccountName = box(primary, "txtPrimaryAccountName");
    txtPrimaryAccountNum = box(primary, "txtPrimaryAccountNum");
    txtHMOAmount = amountBox(primary, "txtHMOAmount");
    txtPrimaryHB = amountBox(primary, "txtPrimaryHB");
    txtPrimaryPF = amountBox(primary, "txtPrimaryPF");
    primary->hide();
    Frame3 = ui::named(new QGroupBox(QStringLiteral("SECONDARY ACCOUNT"), this), "Frame3");
    txtAccount = box(Frame3, "txtAccount");
    txtCompany = box(Frame3, "txtCompany");
    txtExcess = amountBox(Frame3, "txtExcess");
    txtSecondaryHB = amountBox(Frame3, "txtSecondaryHB");
    txtSecondaryPF = amountBox(Frame3, "txtSecondaryPF");
    // The secondary frame is both disabled and hidden; Form_Load may still fill its boxes from the
    // master.
    Frame3->setEnabled(false);
    Frame3->hide();
    auto* balance = new QGroupBox(QStringLiteral("BALANCE"), this);
    txtHospitalBill = amountBox(balance, "txtHospitalBill");
    txtProfFee = amountBox(balance, "txtProfFee");
    balance->hide();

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
        ui::named(new QPushButton(QStringLiteral("&Close"), this), "optOptionsCancel", 1);
    // With auto-default off, pressing Enter in a cell or box does not click a button.
    for (QPushButton* button : {optOptions[0], cmdPrint, cmdReset, optOptionsCancel})
        button->setAutoDefault(false);
    // Close leaves without taking the open cell through its check.
    optOptionsCancel->setFocusPolicy(Qt::NoFocus);

    auto* head = new QFormLayout;
    head->addRow(QStringLiteral("Account Name(s)"), cboAccount);
    head->addRow(QStringLiteral("TOTAL PARTITION :"), txtPartitionAmount);
    head->addRow(QStringLiteral("TOTAL HMO AMOUNT :"), HMOAmount);
    head->addRow(QStringLiteral("TOTAL HMO BALANCE :"), HMOBalance);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkHMO);
    buttons->addStretch();
    for (QPushButton* button : {optOptions[0], cmdPrint, cmdReset, optOptionsCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    // The hospital grid gets three parts of the spare height and the fee grid two.
    layout->addWidget(hospitalFrame, 3);
    layout->addWidget(feeFrame, 2);
    layout->addLayout(buttons);
    resize(1100, 720);
}

void frmSOABreakdownPerItem::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_loaded makes Form_Load run once, on the first show only; later shows do not reload the
    // grids.
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] { Form_Load(); });
}

bool frmSOABreakdownPerItem::isCompanyMultiple(const QString& idNum) const {
    return workspace::isCompanyMultiple(idNum);
}

AllocationStore frmSOABreakdownPerItem::store() const {
    // Each call builds a fresh store over the session with the per-item tables.
    return AllocationStore(app::session(), AllocationTables::perItem());
}

void frmSOABreakdownPerItem::Form_Load() {
    m_printSOA = false;
    double primaryAmount = 0, secondaryAmount = 0;
    // The balances and grid setup come before any account resolution.
    showBillBalance(*txtHospitalBill, *txtProfFee, m_admissionNumber);
    Refresh_Data();

    const workspace::WorkspaceKind kind = callingKind(m_admissionNumber);
    workspace::GuarantorSlots& payers = callingSlots(m_admissionNumber);
    const bool inPatient = kind.patient == workspace::PatientKind::InPatient;
    const auto master = readPartitionMaster(app::session(), m_admissionNumber);
    // With no master, an out-patient's primary amount is the payers' total due and an in-patient's
    // stays 0.
    if (!master) {
        if (!inPatient)
            primaryAmount = app::ToCurrency(payers.totalDueText()).toDouble();
    } else {
        primaryAmount = master->primaryAmount;
        secondaryAmount = master->account1Amount;
        // Secondary boxes are filled only when the master names a first secondary account.
        if (!master->account1.isEmpty()) {
            txtSecondaryHB->setText(Rules::shownAmount(base::Money::fromDouble(master->hospBill1)));
            txtSecondaryPF->setText(Rules::shownAmount(base::Money::fromDouble(master->profFee1)));
            txtExcess->setText(Rules::shownAmount(base::Money::fromDouble(secondaryAmount)));
            txtAccount->setText(master->account1);
            txtCompany->setText(GetCompanyName(app::session(), master->account1));
        }
    }

    ItemAccounts accounts;
    // Only out-patients are checked for multiple companies. A multiple visit lists its master
    // accounts, or none if they cannot be read.
    const bool multiple = !inPatient && isCompanyMultiple(m_admissionNumber);
    if (inPatient)
        accounts.fillInPatient(kind, payers, txtPrimaryAccountName->text(), txtCompany->text());
    else if (multiple)
        accounts.fillMultiple(readMasterAccounts(app::session(), m_admissionNumber)
                                  .value_or(QVector<ItemAccounts::Account>()));
    else
        accounts.fillOutPatient(
            {txtPrimaryAccountName->text(), txtPrimaryAccountNum->text(), primaryAmount},
            {txtCompany->text(), txtAccount->text(), secondaryAmount});
    cboAccount->clear();
    cboAccount->addItems(accounts.list());
    // An empty list leaves currentText empty, and the global account name is not set.
    if (cboAccount->count() > 0) {
        cboAccount->setCurrentIndex(0);
        app::gSOAAccountName = cboAccount->currentText();
        // A multiple visit's first entry resolves as a choice among its master accounts first.
        if (multiple)
            showResolved(accounts.resolveChoice(cboAccount->currentText()));
    }
    // m_accounts is replaced before the opening resolution. A resolved opening then overrides
    // whatever resolveChoice showed, and an empty result keeps it.
    m_accounts = accounts;
    showResolved(m_accounts.resolveOpening(cboAccount->currentText()));
    app::gSOAAccountNum = txtAccountNum->text();
    // The grids are loaded once, for the account the opening resolved.
    loadAccount();
}

void frmSOABreakdownPerItem::Refresh_Data() {
    txtPrimaryAccountNum->setText(m_accountNum);
    txtPrimaryAccountName->setText(m_accountName);
    SetupGrids();
}

void frmSOABreakdownPerItem::SetupGrids() {
    setUpItemGrids(*grdHospCharges, *grdProfFee, ItemGridColumns());
}

// An empty result leaves the previous account number and partition amount in place.
void frmSOABreakdownPerItem::showResolved(const std::optional<ItemAccounts::Resolved>& resolved) {
    if (!resolved)
        return;
    txtAccountNum->setText(resolved->number);
    txtPartitionAmount->setText(resolved->amountText);
}

// Totals are computed after the grids load, and the lock is set last. The shares are then saved as
// the baseline for detecting unsaved edits, and the index is kept so a later switch knows which
// account the grids hold.
void frmSOABreakdownPerItem::loadAccount() {
    LoadHospitalCharges();
    LoadProfessionalFees();
    showCellsWhole(*grdHospCharges);
    showCellsWhole(*grdProfFee);
    ComputeTotal();
    ComputeBalance();
    ValidateHMO();
    m_sharesAsLoaded.remember(*grdHospCharges, *grdProfFee);
    m_loadedAccount = cboAccount->currentIndex();
}

void frmSOABreakdownPerItem::cboAccount_Click() {
    // If the clerk keeps the unsaved shares, no account is resolved and nothing reloads.
    if (!dropUnsavedSharesForAccount(*cboAccount, m_loadedAccount, *grdHospCharges, *grdProfFee,
                                     m_sharesAsLoaded))
        return;
    app::gSOAAccountName = cboAccount->currentText();
    showResolved(m_accounts.resolveChoice(cboAccount->currentText()));
    app::gSOAAccountNum = txtAccountNum->text();
    loadAccount();
}

void frmSOABreakdownPerItem::LoadHospitalCharges() {
    loadItemHospitalCharges(*grdHospCharges,
                            store().hospitalCharges(m_admissionNumber, app::gSOAAccountNum));
}

void frmSOABreakdownPerItem::LoadProfessionalFees() {
    loadItemProfessionalFees(*grdProfFee,
                             store().professionalFees(m_admissionNumber, app::gSOAAccountNum));
}

void frmSOABreakdownPerItem::ComputeTotal() {
    // The same total goes into the hidden HMO amount box and the shown HMO amount box.
    const QString total = Rules::shownAmount(everyRowTotal(*grdHospCharges, itemHosp::Share) +
                                             everyRowTotal(*grdProfFee, itemFee::Share));
    txtHMOAmount->setText(total);
    HMOAmount->setText(total);
}

void frmSOABreakdownPerItem::ComputeBalance() {
    // The balance is derived from the partition amount and the shown HMO amount.
    HMOBalance->setText(Rules::balance(txtPartitionAmount->text(), HMOAmount->text()));
}

void frmSOABreakdownPerItem::ValidateHMO() {
    // Only the hospital Share column is locked, and only while the account already has a stored
    // allocation.
    grdHospCharges->SetColumnLock(
        itemHosp::Share, store().accountHasAllocation(m_admissionNumber, app::gSOAAccountNum));
}

void frmSOABreakdownPerItem::grdHospCharges_EnterCell(bool& cancel) {
    const int row = grdHospCharges->Row();
    // A row with a department but no revenue id cannot be entered.
    if (!grdHospCharges->GetText(row, itemHosp::Department).isEmpty() &&
        grdHospCharges->GetText(row, itemHosp::RevenueID).isEmpty())
        cancel = true;
}

// The row's excess is recomputed before the row is redrawn whole, and only then do the totals
// follow.
void frmSOABreakdownPerItem::grdHospCharges_AfterValidate() {
    recomputeItemHospitalExcess(*grdHospCharges, grdHospCharges->Row());
    showRowWhole(*grdHospCharges, grdHospCharges->Row());
    ComputeTotal();
    ComputeBalance();
}

void frmSOABreakdownPerItem::grdProfFee_AfterValidate() {
    recomputeItemFeeExcess(*grdProfFee, grdProfFee->Row());
    showRowWhole(*grdProfFee, grdProfFee->Row());
    ComputeTotal();
    ComputeBalance();
}

// Apply All here works on the hospital grid only; the fee grid is left as it is.
void frmSOABreakdownPerItem::chkHMO_Click() {
    ui::ctlGrid& g = *grdHospCharges;
    QVector<QString> shares;
    // The current shares are snapshotted so Rules::applyAllClear can decide whether the pass fills
    // or clears.
    for (int row = 1; row < g.Rows(); ++row)
        shares << g.GetText(row, itemHosp::Share);
    switch (applyAllShares(g,
                           {itemHosp::RevenueID,
                            itemHosp::Share,
                            itemHosp::Amount,
                            {itemHosp::Discount, itemHosp::PHIC}},
                           chkHMO->isChecked(), Rules::applyAllClear(shares),
                           [&g](int row) { recomputeItemHospitalExcess(g, row); })) {
    case ApplyAllOutcome::Refused:
        return;
    case ApplyAllOutcome::Stopped:
        // Unticking clears what this pass filled.
        chkHMO->setChecked(false);
        return;
    case ApplyAllOutcome::Done:
        break;
    }
    ComputeTotal();
    ComputeBalance();
}

void frmSOABreakdownPerItem::optOptions_Click(int) {
    const OpenCell open(*grdHospCharges, *grdProfFee);
    if (!saveShares())
        open.reopen();
}

bool frmSOABreakdownPerItem::saveShares() {
    if (!takeOpenCells(*grdHospCharges, *grdProfFee))
        return false;
    if (!app::mayProcess(app::postingRights()))
        return false;
    const QString account = cboAccount->currentText();
    QVector<Rules::SlotAmount> payers;
    // The gate receives the resolved payer slots of this window rather than the workspace master
    // amounts.
    for (const ItemAccounts::Account& slot : m_accounts.payers())
        payers.push_back({slot.name, slot.amount});
    if (!saveGateOpen(Rules::saveGate(account, payers, txtHMOAmount->text(), HMOAmount->text(),
                                      txtPartitionAmount->text(), false)))
        return false;
    showAccountInWorkspace();
    AllocationStore allocations = store();
    const CheckOutcome hospital =
        checkAllocations(*grdHospCharges, {itemHosp::Share, itemHosp::ItemName, itemHosp::ItemCode},
                         allocations, m_admissionNumber, app::gSOAAccountNum);
    const CheckOutcome fees =
        checkAllocations(*grdProfFee, {itemFee::Share, itemFee::Description, itemFee::ItemID},
                         allocations, m_admissionNumber, app::gSOAAccountNum);
    // A refusal in either grid stops the save.
    if (hospital == CheckOutcome::Refused || fees == CheckOutcome::Refused)
        return false;
    // When neither grid has an allowed line, the save stops quietly with nothing written.
    if (hospital == CheckOutcome::NoneAllowed && fees == CheckOutcome::NoneAllowed)
        return false;
    if (!announceSave(SaveAllocation()))
        return false;
    m_printSOA = true;
    accept();
    return true;
}

bool frmSOABreakdownPerItem::SaveAllocation() {
    const ui::BusyCursor busy;
    const QString account = app::gSOAAccountNum;
    // itemSaveLines builds the lines for the current account, and one saveLines call writes them.
    // Any exception becomes false.
    const QVector<AllocationStore::Line> lines =
        itemSaveLines(*grdHospCharges, *grdProfFee, m_admissionNumber, account);
    try {
        store().saveLines(m_admissionNumber, account, lines);
    } catch (const std::exception&) {
        // Rolled back: the account keeps its previous allocation.
        return false;
    }
    return true;
}

void frmSOABreakdownPerItem::showAccountInWorkspace() {
    partition::showAccountInWorkspace(m_admissionNumber, cboAccount->currentText());
}

// Print Only saves nothing; it shows the account and asks the caller to print.
void frmSOABreakdownPerItem::cmdPrint_Click() {
    showAccountInWorkspace();
    m_printSOA = true;
    accept();
}

void frmSOABreakdownPerItem::cmdReset_Click() {
    AllocationStore allocations = store();
    switch (
        resetAllocation(allocations, m_admissionNumber, app::gSOAAccountNum, app::gEmployeeCode)) {
    case ResetOutcome::Declined:
        return;
    // With nothing to revoke the window stays open, and any print request is dropped.
    case ResetOutcome::NothingToRevoke:
        m_printSOA = false;
        return;
    case ResetOutcome::Reset:
        m_printSOA = false;
        accept();
        return;
    }
}

void frmSOABreakdownPerItem::optOptionsCancel_Click() {
    reject();
}

void frmSOABreakdownPerItem::reject() {
    // If the clerk keeps the unsaved shares the window stays open. Otherwise the print request is
    // cleared, so closing never prints.
    if (!dropUnsavedShares(*grdHospCharges, *grdProfFee, m_sharesAsLoaded))
        return;
    m_printSOA = false;
    QDialog::reject();
}

} // namespace partition
