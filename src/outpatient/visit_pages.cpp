/*
 * Builds the visit's transaction entry page on top of the shared entry page. It adds the visit's
 * five extra buttons and lays them out with the controls inherited from the base page. The page
 * opens with revenue entry in the grid switched off.
 */
#include "outpatient/visit_pages.h"

#include "ui/named.h"
#include "workspace/charge_entry_grid.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace outpatient {

namespace {

// Creates a named button with a Latin-1 caption and name; the parent widget owns it.
QPushButton* button(const char* caption, const char* name, QWidget* parent) {
    return ui::named(new QPushButton(QString::fromLatin1(caption), parent),
                     QString::fromLatin1(name));
}

} // namespace

VisitEntryPage::VisitEntryPage(workspace::TransactionEntryWindow& window,
                               const workspace::EntryPageSettings& settings, QWidget* parent)
    : workspace::EntryPage(window, settings, parent) {
    cmdPackage = button("&Package Entry", "cmdPackage", this);
    cmdSpecialProcedure = button("&Special Procedure", "cmdSpecialProcedure", this);
    cmdRedeem = button("&Redeem Points", "cmdRedeem", this);
    cmdRedeemDL = button("&Doctor's Points", "cmdRedeemDL", this);
    cmdRUVCompute = button("Split PF Charges", "cmdRUVCompute", this);
    grid->txtRevenueEntry->setText(QStringLiteral("Entry"));
    // The grid's entry starts disabled whenever this page is built.
    grid->setEntryEnabled(false);

    auto* gross = new QHBoxLayout;
    gross->addStretch(1);
    gross->addWidget(new QLabel(QStringLiteral("Total Amount"), this));
    gross->addWidget(txtGross);
    auto* side = new QVBoxLayout;
    // The buttons stack down the right column in this order; cmdDiscount, cmdDeleteDoctor,
    // cmdDeleteRow, cmdUpdateBill and cmdCancel come from the base page.
    for (QPushButton* b : {cmdDiscount, cmdPackage, cmdSpecialProcedure, cmdRedeem, cmdRedeemDL,
                           cmdRUVCompute, cmdDeleteDoctor, cmdDeleteRow, cmdUpdateBill, cmdCancel})
        side->addWidget(b);
    side->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblMode, 0, 0);
    layout->addWidget(grid, 1, 0);
    layout->addLayout(gross, 2, 0);
    // The side column spans rows 1 and 2, beside both the grid and the total line, while the mode
    // label sits above the grid alone.
    layout->addLayout(side, 1, 1, 2, 1);
}

} // namespace outpatient
