/*
 * Shows one admission's pharmacy charges in a locked grid, totals the Amount column, derives the
 * VAT-exempt amount from that total, and saves it when Compute is pressed. Everything loads on the
 * first show from the IDNum and PatientName set before it; later changes to those properties are
 * not picked up. The total is read back from the grid's shown texts and the VAT-exempt amount from
 * the total's shown text. The saved figure is parsed from the VAT-exempt box, so it follows what
 * the clerk sees.
 */
#include "discounts/frmVatExempt.h"

#include "app/program_state.h"
#include "app/session.h"
#include "app/text_helpers.h"
#include "db/connection.h"
#include "discounts/discount_form_rules.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discounts {

namespace {

// The last of the seven grid columns. Column 0 has no heading and zero width.
constexpr int kAmountCol = 6;

} // namespace

frmVatExempt::frmVatExempt(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmVatExempt"));
    setWindowTitle(QStringLiteral("VAT-EXEMPT COMPUTATION"));
    // Every box is disabled and only displays; nothing on the window is typed in.
    const auto box = [this](const QString& name) {
        auto* edit = ui::named(new QLineEdit(this), name);
        edit->setEnabled(false);
        return edit;
    };
    txtIDNum = box(QStringLiteral("txtIDNum"));
    txtPatientName = box(QStringLiteral("txtPatientName"));
    txtTotalCharges = box(QStringLiteral("txtTotalCharges"));
    txtVatExempt = box(QStringLiteral("txtVatExempt"));
    txtTotalCharges->setAlignment(Qt::AlignRight);
    txtVatExempt->setAlignment(Qt::AlignRight);
    auto* frame = new QGroupBox(this);
    grdCharges = ui::named(new ui::ctlGrid(frame), QStringLiteral("grdCharges"));
    (new QVBoxLayout(frame))->addWidget(grdCharges);
    cmdRevoke = ui::named(new QPushButton(QStringLiteral("Compute Vat-Exempt"), this),
                          QStringLiteral("cmdRevoke"));
    cmdRevoke->setFlat(true);
    cmdRevoke->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Adm. #:"), this));
    top->addWidget(txtIDNum);
    top->addWidget(new QLabel(QStringLiteral("Patient Name:"), this));
    top->addWidget(txtPatientName, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("TOTAL CHARGES:"), this));
    bottom->addWidget(txtTotalCharges);
    bottom->addWidget(new QLabel(QStringLiteral("VAT-EXEMPT:"), this));
    bottom->addWidget(txtVatExempt);
    bottom->addStretch();
    bottom->addWidget(cmdRevoke);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    resize(780, 420);
    ui::connectGuarded(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
}

void frmVatExempt::showEvent(QShowEvent* event) {
    // Loads only on the first show, from the properties as they stand then.
    if (!m_loaded) {
        m_loaded = true;
        ui::guarded([this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}

void frmVatExempt::Form_Load() {
    // Order matters: the grid must be shaped before LoadCharges fills it and writes the total, and
    // the VAT-exempt amount is computed from that total's text.
    txtIDNum->setText(m_idNum);
    txtPatientName->setText(m_patientName);
    InitializeGrid();
    LoadCharges(m_idNum);
    txtVatExempt->setText(vatExemptText(ComputeVatExempt()));
}

void frmVatExempt::InitializeGrid() {
    grdCharges->setCols(7);
    const QStringList headings{QString(),
                               QStringLiteral("Trans. Date"),
                               QStringLiteral("REF. #"),
                               QStringLiteral("Item ID"),
                               QStringLiteral("Item Name"),
                               QStringLiteral("Qty"),
                               QStringLiteral("Amount")};
    const int widths[] = {0, 2300, 1200, 800, 4400, 700, 1500};
    // Every column is locked against editing; row 0 holds the headings as plain cell text, and
    // column 0's is left blank.
    for (int c = 0; c < 7; ++c) {
        grdCharges->SetColumnLock(c, true);
        if (c > 0)
            grdCharges->SetText(0, c, headings[c]);
        grdCharges->SetColWidth(c, widths[c]);
    }
}

void frmVatExempt::LoadCharges(const QString& admissionNumber) {
    db::Recordset lines = app::session().call(
        QStringLiteral("Billing..Billing_LoadPharmacyCharges"), {admissionNumber});
    // The grid is reset to the heading plus one blank row. With no charges it returns there, and
    // the total box is not written.
    grdCharges->setRows(2);
    grdCharges->setRow(1);
    if (lines.eof())
        return;
    const QStringList fields{QStringLiteral("TransDate"), QStringLiteral("Refnum"),
                             QStringLiteral("ItemID"), QStringLiteral("Description"),
                             QStringLiteral("Quantity")};
    // Makes room for the heading plus one row per record; for example, 3 records need 4 rows.
    grdCharges->ensureRows(lines.recordCount() + 1);
    // Data starts at row 1 under the heading. The five fields fill columns 1 to 5, and the amount
    // goes to column 6 as pharmacyAmountText formats it.
    for (int n = 1; !lines.eof(); lines.next(), ++n) {
        for (int c = 0; c < fields.size(); ++c)
            grdCharges->SetText(n, c + 1, lines.text(fields[c]));
        grdCharges->SetText(n, kAmountCol, pharmacyAmountText(lines.field("Amount")));
    }
    txtTotalCharges->setText(totalChargesText(GetTotalAmount()));
}

base::Money frmVatExempt::GetTotalAmount() const {
    QStringList amounts;
    // Reads every row below the heading, including the blank one left when nothing loaded, and
    // lets pharmacyTotal sum the texts.
    for (int r = 1; r < grdCharges->Rows(); ++r)
        amounts << grdCharges->GetText(r, kAmountCol);
    return pharmacyTotal(amounts);
}

base::Money frmVatExempt::ComputeVatExempt() const {
    // Works from the total box's text, not from the grid, so it matches the total on screen.
    return vatExemptOf(app::ToCurrency(txtTotalCharges->text()));
}

// Only a save that went through is reported; a failure is shown by the shared guard and the
// window stays open.
void frmVatExempt::cmdRevoke_Click() {
    // Sends the trimmed admission number, the amount parsed from the VAT-exempt box through
    // vatExemptArgument, and the signed-in employee code.
    app::session().call(
        QStringLiteral("Billing..Billing_SaveVatExempt"),
        {txtIDNum->text().trimmed(),
         QVariant::fromValue(base::Money::fromString(vatExemptArgument(txtVatExempt->text()))),
         app::gEmployeeCode});
    ui::message(QStringLiteral("MESSAGE"),
                QStringLiteral("Vat-Exempt has been successfully saved!"), ui::Icon::Information);
    // Closes the dialog with the Accepted result once the message is dismissed.
    accept();
}

} // namespace discounts
