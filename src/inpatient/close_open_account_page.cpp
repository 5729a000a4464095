#include "inpatient/close_open_account_page.h"

#include "ui/named.h"
#include "workspace/admission_header.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>

namespace inpatient {

CloseOpenAccountPage::CloseOpenAccountPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_4"));
    txtCheck = ui::named(new QLineEdit(this), QStringLiteral("txtCheck"));
    txtCard = ui::named(new QLineEdit(this), QStringLiteral("txtCard"));
    txtLOA = ui::named(new QLineEdit(this), QStringLiteral("txtLOA"));
    txtCreditLimit = ui::named(new QLineEdit(this), QStringLiteral("txtCreditLimit"));
    chkLOADate =
        ui::named(new QCheckBox(QStringLiteral("LOA Date:"), this), QStringLiteral("chkLOADate"));
    dtpLOADate = ui::named(new QDateEdit(this), QStringLiteral("dtpLOADate"));
    dtpLOADate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    txtRemark = ui::named(new QLineEdit(this), QStringLiteral("txtRemark"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Check"), txtCheck);
    form->addRow(QStringLiteral("Card"), txtCard);
    form->addRow(QStringLiteral("LOA"), txtLOA);
    form->addRow(QStringLiteral("Credit Limit"), txtCreditLimit);
    form->addRow(chkLOADate, dtpLOADate);
    form->addRow(QStringLiteral("Remarks"), txtRemark);
}

void CloseOpenAccountPage::fill(const workspace::CreditStatus& status) {
    txtCheck->setText(status.check);
    txtCard->setText(status.card);
    txtLOA->setText(status.loa);
    txtCreditLimit->setText(status.creditLimit);
    chkLOADate->setVisible(status.loaDateShown);
    dtpLOADate->setVisible(status.loaDateShown);
    if (status.loaDateShown) {
        chkLOADate->setChecked(status.loaDateTicked);
        dtpLOADate->setDate(status.loaDate);
    }
}

bool CloseOpenAccountPage::OpenPage() {
    return true;
}

} // namespace inpatient
