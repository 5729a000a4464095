/*
 * Shows and saves the patient's personal share of each hospital charge and professional fee line
 * of one admission. The constructor builds the two grids and a single Save button and wires the
 * grid events. The first show loads both grids from the per-item procedures and fills the HB, PF
 * and TOTAL boxes. After each cell entry, that row's excess and the totals are worked out again.
 * Save first takes any open cell, checks posting rights, and then writes every line in one
 * transaction before closing the dialog.
 */
#include "partition/frmSOABreakdownPerItem_QEN.h"

#include "app/session.h"
#include "app/user_rights.h"
#include "db/connection.h"
#include "partition/allocation_check.h"
#include "partition/allocation_rules.h"
#include "partition/partition_grids.h"
#include "partition/whole_bill_dialog.h"
#include "ui/busy_cursor.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace partition {

using Rules = AllocationRules;

// Builds the widgets and layouts only; the grids stay empty until the first show. The hospital
// frame gets a stretch factor of 3 against the fee frame's 2.
frmSOABreakdownPerItem_QEN::frmSOABreakdownPerItem_QEN(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSOABreakdownPerItem_QEN"));
    setWindowTitle(QStringLiteral("Statement of Account per Item"));
    auto* personal = new QGroupBox(QStringLiteral("PERSONAL ACCOUNT"), this);
    txtPrimaryAccountNum = box(personal, "txtPrimaryAccountNum");
    txtPrimaryAccountName = box(personal, "txtPrimaryAccountName");
    txtPrimaryHB = amountBox(personal, "txtPrimaryHB");
    txtPrimaryPF = amountBox(personal, "txtPrimaryPF");
    txtHMOAmount = amountBox(personal, "txtHMOAmount");
    auto* personalLayout = new QVBoxLayout(personal);
    auto* account = new QHBoxLayout;
    account->addWidget(txtPrimaryAccountNum);
    account->addWidget(txtPrimaryAccountName, 1);
    personalLayout->addLayout(account);
    auto* totals = new QFormLayout;
    totals->addRow(QStringLiteral("HB:"), txtPrimaryHB);
    totals->addRow(QStringLiteral("PF:"), txtPrimaryPF);
    totals->addRow(QStringLiteral("TOTAL :"), txtHMOAmount);
    personalLayout->addLayout(totals);

    auto* hospitalFrame = new QGroupBox(QStringLiteral("Hospital Charges"), this);
    grdHospCharges = ui::named(new ui::ctlGrid(hospitalFrame), "grdHospCharges");
    (new QVBoxLayout(hospitalFrame))->addWidget(grdHospCharges);
    auto* feeFrame = new QGroupBox(QStringLiteral("Professional Fee"), this);
    grdProfFee = ui::named(new ui::ctlGrid(feeFrame), "grdProfFee");
    (new QVBoxLayout(feeFrame))->addWidget(grdProfFee);
    // Not auto-default, so pressing Enter inside the dialog does not trigger this button as a
    // default button would.
    optOptions[0] = ui::named(new QPushButton(QStringLiteral("&Save"), this), "optOptions", 0);
    optOptions[0]->setFlat(true);
    optOptions[0]->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(optOptions[0]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(personal);
    layout->addWidget(hospitalFrame, 3);
    layout->addWidget(feeFrame, 2);
    layout->addLayout(buttons);
    resize(1100, 720);

    // Passes index 0, which optOptions_Click treats as a save without printing, because 0 is
    // neither 1 nor 2.
    ui::connectGuarded(optOptions[0], &QPushButton::clicked, this, [this] { optOptions_Click(0); });
    // The handler can set cancel to true to keep the cursor out of the cell it is about to enter.
    connect(grdHospCharges, &ui::ctlGrid::BeforeCellEnter, this,
            [this](bool& cancel) { grdHospCharges_EnterCell(cancel); });
    // The order matters. The recompute first rounds the typed share to centavos and writes the
    // excess. Only then is the column widened to the row, and only then are the totals summed, so
    // they use the rounded share.
    ui::connectGuarded(grdHospCharges, &ui::ctlGrid::AfterEntry, this, [this] {
        recomputeItemHospitalExcess(*grdHospCharges, grdHospCharges->Row());
        showRowWhole(*grdHospCharges, grdHospCharges->Row());
        ComputeTotalPersonal();
    });
    ui::connectGuarded(grdProfFee, &ui::ctlGrid::AfterEntry, this, [this] {
        recomputeItemFeeExcess(*grdProfFee, grdProfFee->Row());
        showRowWhole(*grdProfFee, grdProfFee->Row());
        ComputeTotalPersonal();
    });
}

// Loads only on the first show. m_loaded is set before Form_Load runs, so a load that fails is not
// retried on a later show.
void frmSOABreakdownPerItem_QEN::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] { Form_Load(); });
}

void frmSOABreakdownPerItem_QEN::Form_Load() {
    Refresh_Data();
}

// The grids are laid out before loading so the loaders write into the per-item columns, with
// "PERSONAL" as the share title. Fees are loaded before hospital charges.
void frmSOABreakdownPerItem_QEN::Refresh_Data() {
    txtPrimaryAccountNum->setText(m_accountNum);
    txtPrimaryAccountName->setText(m_accountName);
    setUpItemGrids(*grdHospCharges, *grdProfFee, ItemGridColumns::personal());
    db::Connection& c = app::session();
    loadItemProfessionalFees(*grdProfFee, c.call("Billing..sp_BILLING_LoadProfessionalFees_PerItem",
                                                 {m_admissionNumber}));
    loadItemHospitalCharges(
        *grdHospCharges,
        c.call("Billing..sp_BILLING_LoadHospCharges_Columns_PerItem", {m_admissionNumber}));
    // The per-item loaders do not widen the columns themselves, so both grids are fitted here
    // after loading.
    showCellsWhole(*grdHospCharges);
    showCellsWhole(*grdProfFee);
    ComputeTotalPersonal();
}

// Sums every data row of the share columns. For example, hospital shares of 1,200.50 and fees of
// 800.00 show HB 1,200.50, PF 800.00 and TOTAL 2,000.50.
void frmSOABreakdownPerItem_QEN::ComputeTotalPersonal() {
    const base::Money hospital = everyRowTotal(*grdHospCharges, itemHosp::Share);
    const base::Money fees = everyRowTotal(*grdProfFee, itemFee::Share);
    txtPrimaryHB->setText(Rules::shownAmount(hospital));
    txtPrimaryPF->setText(Rules::shownAmount(fees));
    txtHMOAmount->setText(Rules::shownAmount(hospital + fees));
}

// A row that has a department but no revenue ID cannot be entered.
void frmSOABreakdownPerItem_QEN::grdHospCharges_EnterCell(bool& cancel) {
    const int row = grdHospCharges->Row();
    if (!grdHospCharges->GetText(row, itemHosp::Department).isEmpty() &&
        grdHospCharges->GetText(row, itemHosp::RevenueID).isEmpty())
        cancel = true;
}

// Row 0 holds the titles, so both loops start at row 1. A hospital line is written when its
// revenue ID is not blank. A fee line also needs a non-blank amount.
bool frmSOABreakdownPerItem_QEN::saveItems() {
    const ui::BusyCursor busy;
    db::Connection& c = app::session();
    try {
        auto tx = c.transaction();
        const ui::ctlGrid& h = *grdHospCharges;
        for (int row = 1; row < h.Rows(); ++row)
            if (!h.GetText(row, itemHosp::RevenueID).trimmed().isEmpty())
                c.call("BILLING..sp_BILLING_SavePersonal_Detailed",
                       itemHospitalArguments(h, row, m_admissionNumber));
        const ui::ctlGrid& f = *grdProfFee;
        for (int row = 1; row < f.Rows(); ++row)
            if (!f.GetText(row, itemFee::RevenueID).trimmed().isEmpty() &&
                !f.GetText(row, itemFee::Amount).trimmed().isEmpty())
                c.call("BILLING..sp_BILLING_SaveHMO_Detailed",
                       itemFeeArguments(f, row, m_admissionNumber, true));
        tx.commit();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Index 1 closes without saving. Any other index saves first, and index 2 also sets PrintSOA. The
// Save button passes 0, so it saves and leaves PrintSOA false.
void frmSOABreakdownPerItem_QEN::optOptions_Click(int index) {
    if (index != 1) {
        // The hospital grid gives up its open cell first. If it refuses, the fee grid is not
        // asked, and the dialog stays open.
        if (!takeOpenCells(*grdHospCharges, *grdProfFee))
            return;
        if (!app::mayProcess(app::postingRights()))
            return;
        // When announceSave returns false, the dialog stays open with the grids as they are.
        if (!announceSave(saveItems()))
            return;
    }
    m_printSOA = index == 2;
    accept();
}

} // namespace partition
