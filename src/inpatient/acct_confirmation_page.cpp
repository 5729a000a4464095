/*
 * Lays out page 6 with the charge tree above the select-all box and hands both to a
 * ConfirmationList, to which the page's two methods only forward. The page and its two widgets get
 * the object names set here.
 */
#include "inpatient/acct_confirmation_page.h"

#include "ui/named.h"
#include "workspace/confirmation_list.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace inpatient {

AcctConfirmationPage::AcctConfirmationPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_6"));
    lvwPxCharges = ui::named(new QTreeWidget(this), QStringLiteral("lvwPxCharges"));
    chkSelectAll = ui::named(new QCheckBox(QStringLiteral("Select All"), this),
                             QStringLiteral("chkSelectAll"));
    // The list is made after both widgets, which it takes by reference, and is parented to the
    // page.
    list = new workspace::ConfirmationList(*lvwPxCharges, *chkSelectAll, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwPxCharges);
    layout->addWidget(chkSelectAll);
}

void AcctConfirmationPage::InitConfirmationList() {
    list->InitConfirmationList();
}

void AcctConfirmationPage::LoadCharges(const QString& admissionNumber) {
    list->LoadCharges(admissionNumber);
}

} // namespace inpatient
