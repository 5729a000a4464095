/*
 * Builds the shared frame of the whole-bill partition dialogs: the primary and secondary account
 * frames, the balance frame and the hospital-charge and professional-fee grids, plus helpers for
 * their boxes and for the per-line save calls. A subclass constructs through the protected
 * constructor, calls layOut with its own extras, and supplies Form_Load, personalPrimary and
 * ComputeTotal. The first show runs Form_Load; Refresh_Data fills both grids from
 * HmoAllocationStore and records the shares, which reject later compares against. Typing into
 * either grid recomputes that line's excess and then the totals.
 */
#include "partition/whole_bill_dialog.h"

#include "app/session.h"
#include "db/recordset.h"
#include "partition/account_check.h"
#include "partition/allocation_rules.h"
#include "ui/column_widths.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace partition {

QWidget* totalsRow(QWidget* parent, QLineEdit* total, QLineEdit* hb, QLineEdit* pf,
                   const QString& totalLabel) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // A null total leaves only the HB and PF boxes, as the balance frame uses it.
    if (total) {
        layout->addWidget(new QLabel(totalLabel, row));
        layout->addWidget(total);
    }
    layout->addWidget(new QLabel(QStringLiteral("HB:"), row));
    layout->addWidget(hb);
    layout->addWidget(new QLabel(QStringLiteral("PF:"), row));
    layout->addWidget(pf);
    return row;
}

QVector<HmoAllocationStore::Call> wholeBillLineCalls(const ui::ctlGrid& hospital,
                                                     const ui::ctlGrid& fees, const QString& idNum,
                                                     const GridLayout& layout, bool stripMarks,
                                                     const QVariantList& accounts) {
    const QString procedure = QStringLiteral("BILLING..sp_BILLING_SaveHMO");
    QVector<HmoAllocationStore::Call> calls;
    // Rows start at 1; a hospital line is saved only with a revenue id, a fee line only with a
    // revenue id and an amount, and every hospital call comes before every fee call.
    for (int row = 1; row < hospital.Rows(); ++row)
        if (!hospital.GetText(row, hosp::RevenueID).trimmed().isEmpty())
            calls.push_back(
                {procedure,
                 hmoHospitalArguments(hospital, row, idNum, layout, stripMarks) + accounts});
    for (int row = 1; row < fees.Rows(); ++row)
        if (!fees.GetText(row, fee::RevenueID).trimmed().isEmpty() &&
            !fees.GetText(row, fee::Amount).trimmed().isEmpty())
            calls.push_back({procedure, hmoFeeArguments(fees, row, idNum, layout) + accounts});
    return calls;
}

QLineEdit* box(QWidget* parent, const char* name, bool readOnly) {
    auto* edit = ui::named(new QLineEdit(parent), QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    return edit;
}

QLineEdit* amountBox(QWidget* parent, const char* name, bool readOnly) {
    QLineEdit* edit = box(parent, name, readOnly);
    // Sized for a negative seven-figure amount in the shown format, so large totals and their sign
    // are not clipped.
    edit->setMinimumWidth(ui::boxWidthFor(*edit, AllocationRules::shownAmount(-9999999.99)));
    return edit;
}

WholeBillDialog::WholeBillDialog(const QString& name, const GridLayout& layout,
                                 const QString& balanceTitle, QWidget* parent)
    : QDialog(parent), m_layout(layout) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Statement of Account"));
    chkMultipleCompany =
        ui::named(new QCheckBox(QStringLiteral("Multiple Company"), this), "chkMultipleCompany");
    txtPrimaryAccountName = box(this, "txtPrimaryAccountName");
    txtPrimaryAccountNum = box(this, "txtPrimaryAccountNum");
    txtHMOAmount = amountBox(this, "txtHMOAmount");
    txtPrimaryHB = amountBox(this, "txtPrimaryHB");
    txtPrimaryPF = amountBox(this, "txtPrimaryPF");
    Frame3 = ui::named(new QGroupBox(QStringLiteral("SECONDARY ACCOUNT"), this), "Frame3");
    txtAccount = box(Frame3, "txtAccount", false);
    cmdBuild = ui::named(new QPushButton(QStringLiteral("..."), Frame3), "cmdBuild");
    cmdBuild->setAutoDefault(false);
    txtCompany = box(Frame3, "txtCompany", false);
    txtExcess = amountBox(Frame3, "txtExcess");
    txtSecondaryHB = amountBox(Frame3, "txtSecondaryHB");
    txtSecondaryPF = amountBox(Frame3, "txtSecondaryPF");
    // The secondary frame starts disabled, so its account and company boxes take no input until it
    // is enabled.
    Frame3->setEnabled(false);
    fraBalance = new QGroupBox(balanceTitle, this);
    txtHospitalBill = amountBox(fraBalance, "txtHospitalBill");
    txtProfFee = amountBox(fraBalance, "txtProfFee");
    grdHospCharges = ui::named(new ui::ctlGrid(this), "grdHospCharges");
    grdProfFee = ui::named(new ui::ctlGrid(this), "grdProfFee");
    accountCheck = new AccountCheck(txtAccount, txtCompany, this);

    // Entry into a category row is cancelled before the cell opens, so those rows cannot be
    // edited.
    connect(grdHospCharges, &ui::ctlGrid::BeforeCellEnter, this, [this](bool& cancel) {
        if (isCategoryRow(*grdHospCharges, grdHospCharges->Row()))
            cancel = true;
    });
    ui::connectGuarded(grdHospCharges, &ui::ctlGrid::AfterEntry, this,
                       [this] { hospitalEdited(); });
    ui::connectGuarded(grdProfFee, &ui::ctlGrid::AfterEntry, this, [this] { feeEdited(); });
}

void WholeBillDialog::layOut(QWidget* primaryExtra, QWidget* secondaryExtra, QWidget* frames,
                             QLayout* buttons) {
    auto* primary = new QGroupBox(QStringLiteral("PRIMARY ACCOUNT"), this);
    auto* primaryLayout = new QVBoxLayout(primary);
    primaryLayout->addWidget(txtPrimaryAccountName);
    primaryLayout->addWidget(txtPrimaryAccountNum);
    primaryLayout->addWidget(totalsRow(primary, txtHMOAmount, txtPrimaryHB, txtPrimaryPF));
    if (primaryExtra)
        primaryLayout->addWidget(primaryExtra);

    auto* secondaryLayout = new QVBoxLayout(Frame3);
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(txtAccount);
    accountRow->addWidget(cmdBuild);
    accountRow->addWidget(txtCompany, 1);
    secondaryLayout->addLayout(accountRow);
    secondaryLayout->addWidget(totalsRow(Frame3, txtExcess, txtSecondaryHB, txtSecondaryPF));
    if (secondaryExtra)
        secondaryLayout->addWidget(secondaryExtra);

    (new QVBoxLayout(fraBalance))
        ->addWidget(totalsRow(fraBalance, nullptr, txtHospitalBill, txtProfFee));

    auto* top = new QHBoxLayout;
    top->addWidget(primary);
    top->addWidget(Frame3);
    if (frames)
        top->addWidget(frames);
    top->addWidget(fraBalance);

    auto* hospitalFrame = new QGroupBox(QStringLiteral("Hospital Charges"), this);
    // The grids were created on the dialog; here they move into their frames, so layOut must run
    // once after construction.
    grdHospCharges->setParent(hospitalFrame);
    (new QVBoxLayout(hospitalFrame))->addWidget(grdHospCharges);
    auto* feeFrame = new QGroupBox(QStringLiteral("Professional Fee"), this);
    grdProfFee->setParent(feeFrame);
    (new QVBoxLayout(feeFrame))->addWidget(grdProfFee);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkMultipleCompany);
    layout->addLayout(top);
    // Hospital charges get three parts of the spare height to the fees' two.
    layout->addWidget(hospitalFrame, 3);
    layout->addWidget(feeFrame, 2);
    layout->addLayout(buttons);
    resize(1100, 720);
}

void WholeBillDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loading waits for the first show because Form_Load is pure virtual and the caller sets the
    // inputs after construction; the flag is set before loading, so a later show, even after a
    // failed load, never reloads.
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] { Form_Load(); });
}

void WholeBillDialog::hospitalEdited() {
    // Uses the grid's current row, the one just edited.
    recomputeHospitalExcess(*grdHospCharges, grdHospCharges->Row(), m_layout);
    ComputeTotal();
}

void WholeBillDialog::feeEdited() {
    recomputeFeeExcess(*grdProfFee, grdProfFee->Row(), m_layout);
    ComputeTotal();
}

HmoAllocationStore WholeBillDialog::store() const {
    return HmoAllocationStore(app::session());
}

void WholeBillDialog::Refresh_Data() {
    txtPrimaryAccountNum->setText(m_accountNum);
    txtPrimaryAccountName->setText(m_accountName);
    // Both grids are emptied before setUpGrids so a second refresh starts from nothing.
    emptyGrid(*grdHospCharges);
    emptyGrid(*grdProfFee);
    const bool personal = personalPrimary();
    setUpGrids(*grdHospCharges, *grdProfFee, m_layout, personal);
    // A personal primary disables the multiple-company box, and Refresh_Data never enables it
    // again.
    if (personal)
        chkMultipleCompany->setEnabled(false);
    HmoAllocationStore allocation = store();
    loadProfessionalFees(*grdProfFee, allocation.professionalFees(m_admissionNumber), m_layout);
    loadHospitalCharges(*grdHospCharges, allocation.hospitalCharges(m_admissionNumber, false),
                        m_layout);
    markCategoryRows(*grdHospCharges, m_layout);
    ComputeTotal();
    // Remembered last, after the totals, so reject compares the clerk's later edits against
    // exactly what was loaded.
    m_sharesAsLoaded.remember(*grdHospCharges, *grdProfFee);
}

void WholeBillDialog::reject() {
    // The dialog closes only when dropUnsavedShares returns true; otherwise it stays open.
    if (dropUnsavedShares(*grdHospCharges, *grdProfFee, m_sharesAsLoaded))
        QDialog::reject();
}

void WholeBillDialog::ComputeTotalPersonal() {
    // The totals come from the share columns of both grids and the balance boxes' text, so those
    // boxes must be filled before this runs.
    const AllocationRules::Totals t = AllocationRules::computeTotalsPersonal(
        hospitalColumnTotal(*grdHospCharges, hosp::Share), feeColumnTotal(*grdProfFee, fee::Share),
        txtHospitalBill->text(), txtProfFee->text());
    txtPrimaryHB->setText(t.primaryHB);
    txtPrimaryPF->setText(t.primaryPF);
    txtHMOAmount->setText(t.hmoAmount);
    txtExcess->setText(t.excess);
    txtSecondaryHB->setText(t.secondaryHB);
    txtSecondaryPF->setText(t.secondaryPF);
}

} // namespace partition
