/*
 * Builds a window holding a charge tree and a "Select All" box, and gives both to
 * workspace::ConfirmationList, which fills and manages them. Header-click sorting is turned off.
 * LoadCharges passes whatever admission number is stored, so setAdmissionNumber must be called
 * first.
 */
#include "accounts/frmAccountConf.h"

#include "ui/named.h"
#include "workspace/confirmation_list.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace accounts {

frmAccountConf::frmAccountConf(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Account Confirmation"));
    Frame4 = ui::named(new QGroupBox(this), QStringLiteral("Frame4"));
    lvwPxCharges = ui::named(new QTreeWidget(Frame4), QStringLiteral("lvwPxCharges"));
    chkSelectAll = ui::named(new QCheckBox(QStringLiteral("Select All"), Frame4),
                             QStringLiteral("chkSelectAll"));
    auto* frame = new QVBoxLayout(Frame4);
    frame->addWidget(lvwPxCharges);
    frame->addWidget(chkSelectAll);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame4);
    list = new workspace::ConfirmationList(*lvwPxCharges, *chkSelectAll, this);
    list->setColumnClickSorts(false);
    InitializeChargeList();
    resize(900, 450);
}

void frmAccountConf::InitializeChargeList() {
    list->InitConfirmationList();
}

void frmAccountConf::LoadCharges() {
    // If setAdmissionNumber was never called, the number passed here is empty.
    list->LoadCharges(m_admissionNumber);
}

} // namespace accounts
