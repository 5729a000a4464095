/*
 * Shows and saves what an HMO covers of each bill line, in two grids: hospital charges and
 * professional fees. Both grids are shaped by the fixed m_layout. On first show, Form_Load fills
 * the grids from HmoAllocationStore. Edits recompute category totals or fee excess in place. Save
 * takes the open cells, checks posting rights, then replaces the admission's whole stored
 * allocation before accepting. Ticking the estimate box reveals a button that opens the PHIC
 * computation window and reloads both grids when it closes.
 */
#include "partition/frmSOABreakDown.h"

#include "app/session.h"
#include "app/user_rights.h"
#include "app/window_opener.h"
#include "db/recordset.h"
#include "partition/allocation_check.h"
#include "partition/hmo_allocation_store.h"
#include "partition/whole_bill_dialog.h"
#include "ui/busy_cursor.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace partition {

frmSOABreakDown::frmSOABreakDown(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSOABreakDown"));
    setWindowTitle(QStringLiteral("Statement of Account"));

    auto* hospitalFrame = new QGroupBox(QStringLiteral("Hospital Charges"), this);
    grdHospCharges = ui::named(new ui::ctlGrid(hospitalFrame), "grdHospCharges");
    (new QVBoxLayout(hospitalFrame))->addWidget(grdHospCharges);
    auto* feeFrame = new QGroupBox(QStringLiteral("Professional Fee"), this);
    grdProfFee = ui::named(new ui::ctlGrid(feeFrame), "grdProfFee");
    (new QVBoxLayout(feeFrame))->addWidget(grdProfFee);

    chkMedEstimated = ui::named(new QCheckBox(QStringLiteral("Include Estimated PHIC"), this),
                                "chkMedEstimated");
    cmdComputePHIC = ui::named(
        new QPushButton(QStringLiteral("Compute Estimated PHIC Amount"), this), "cmdComputePHIC");
    // Hidden until chkMedEstimated is ticked; chkMedEstimated_Click toggles its visibility.
    cmdComputePHIC->hide();
    optOptions[0] = ui::named(new QPushButton(QStringLiteral("&Save"), this), "optOptions", 0);
    optOptions[1] = ui::named(new QPushButton(QStringLiteral("&Cancel"), this), "optOptions", 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkMedEstimated);
    buttons->addWidget(cmdComputePHIC);
    buttons->addStretch();
    for (QPushButton* button : optOptions) {
        // Without auto-default, a button that takes focus does not become the dialog's default, so
        // Enter does not press Save or Cancel.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    // Stretch 3 against the fee frame's 2 gives the hospital grid three fifths of the spare
    // height.
    layout->addWidget(hospitalFrame, 3);
    layout->addWidget(feeFrame, 2);
    layout->addLayout(buttons);
    resize(1000, 650);

    ui::connectGuarded(chkMedEstimated, &QCheckBox::toggled, this,
                       [this] { chkMedEstimated_Click(); });
    ui::connectGuarded(cmdComputePHIC, &QPushButton::clicked, this,
                       [this] { cmdComputePHIC_Click(); });
    for (int i = 0; i < 2; ++i)
        ui::connectGuarded(optOptions[i], &QPushButton::clicked, this,
                           [this, i] { optOptions_Click(i); });
    // The handler writes cancel through the reference to refuse entry into category rows, so those
    // heading lines can't be edited.
    connect(grdHospCharges, &ui::ctlGrid::BeforeCellEnter, this, [this](bool& cancel) {
        if (isCategoryRow(*grdHospCharges, grdHospCharges->Row()))
            cancel = true;
    });
    // Only the category of the edited row is re-totalled, read from that row's
    // m_layout.hospCategory() column.
    ui::connectGuarded(grdHospCharges, &ui::ctlGrid::AfterEntry, this, [this] {
        computeCategoryTotals(
            *grdHospCharges,
            grdHospCharges->GetText(grdHospCharges->Row(), m_layout.hospCategory()), m_layout);
    });
    // Only the edited row's excess is recomputed.
    ui::connectGuarded(grdProfFee, &ui::ctlGrid::AfterEntry, this,
                       [this] { recomputeFeeExcess(*grdProfFee, grdProfFee->Row(), m_layout); });
}

void frmSOABreakDown::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Form_Load runs on the first show only; later shows keep whatever the grids hold.
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] { Form_Load(); });
}

void frmSOABreakDown::Form_Load() {
    Refresh_Data();
    // Estimated reads false after loading until the checkbox is toggled.
    m_estimated = false;
}

void frmSOABreakDown::Refresh_Data() {
    // A reload after the estimate must not leave lines of the earlier load to be saved.
    emptyGrid(*grdHospCharges);
    emptyGrid(*grdProfFee);
    // The grids are shaped again after being emptied, before any rows are added.
    setUpGrids(*grdHospCharges, *grdProfFee, m_layout, false);
    HmoAllocationStore store(app::session());
    loadProfessionalFees(*grdProfFee, store.professionalFees(m_admissionNumber), m_layout);
    loadHospitalCharges(*grdHospCharges,
                        store.hospitalCharges(m_admissionNumber, chkMedEstimated->isChecked()),
                        m_layout);
    // Runs after both loads so the rows just added are marked; the BeforeCellEnter handler depends
    // on these marks.
    markCategoryRows(*grdHospCharges, m_layout);
}

void frmSOABreakDown::chkMedEstimated_Click() {
    // Mirrors the tick into the Estimated property and shows the compute button only while ticked.
    m_estimated = chkMedEstimated->isChecked();
    cmdComputePHIC->setVisible(m_estimated);
}

void frmSOABreakDown::cmdComputePHIC_Click() {
    // The computation window opens modally, so Refresh_Data below runs only after it closes and
    // picks up whatever it stored.
    app::openWindow(QStringLiteral("frmMedComputation"), this,
                    {{"IDNum", m_admissionNumber}, {"HospNum", m_hospNumber}},
                    app::Showing::Modal);
    Refresh_Data();
}

void frmSOABreakDown::optOptions_Click(int index) {
    // Index 1 is Cancel and goes through reject, which clears PrintSOA.
    if (index == 1) {
        reject();
        return;
    }
    // Each refusal from here down returns with the dialog still open and the typing kept.
    if (!takeOpenCells(*grdHospCharges, *grdProfFee))
        return;
    if (!app::mayProcess(app::postingRights()))
        return;
    // announceSave is handed save's result; when it returns false, the dialog stays open.
    if (!announceSave(save()))
        return;
    // PrintSOA is false after Save as well as after Cancel.
    m_printSOA = false;
    accept();
}

bool frmSOABreakDown::save() {
    // Shows the busy cursor for as long as this scope lasts.
    const ui::BusyCursor busy;
    const QVector<HmoAllocationStore::Call> calls =
        wholeBillLineCalls(*grdHospCharges, *grdProfFee, m_admissionNumber, m_layout, false);
    try {
        // The admission's stored allocation is replaced by these calls as a whole.
        HmoAllocationStore(app::session()).replaceAllocation(m_admissionNumber, calls);
    } catch (const std::exception&) {
        // Rolled back: the stored allocation is as it was and the grids keep the typing.
        return false;
    }
    return true;
}

void frmSOABreakDown::reject() {
    // Runs for Cancel and for the window's close box alike.
    m_printSOA = false;
    QDialog::reject();
}

} // namespace partition
