#include "inpatient/acct_confirmation_page.h"

#include "app/session.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "ui/busy_cursor.h"
#include "ui/named.h"
#include "ui/twips.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace inpatient {

namespace {

using ui::kTwipsPerPixel;

} // namespace

AcctConfirmationPage::AcctConfirmationPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_6"));
    lvwPxCharges = ui::named(new QTreeWidget(this), QStringLiteral("lvwPxCharges"));
    lvwPxCharges->setRootIsDecorated(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwPxCharges);
}

void AcctConfirmationPage::InitConfirmationList() {
    const QStringList headers{QStringLiteral("Department"), QStringLiteral("Date"),
                              QStringLiteral("Ref #"),      QStringLiteral("Description"),
                              QStringLiteral("Qty"),        QStringLiteral("Amount"),
                              QStringLiteral("Rev. Code"),  QStringLiteral("Item Code")};
    const int twips[] = {3000, 1100, 1100, 3000, 500, 1100, 1000, 1000};
    lvwPxCharges->setColumnCount(int(headers.size()));
    lvwPxCharges->setHeaderLabels(headers);
    for (int i = 0; i < headers.size(); ++i)
        lvwPxCharges->setColumnWidth(i, twips[i] / kTwipsPerPixel);
    lvwPxCharges->headerItem()->setTextAlignment(5, Qt::AlignRight);
}

void AcctConfirmationPage::LoadCharges(const QString& admissionNumber) {
    ui::BusyCursor busy;
    lvwPxCharges->setSortingEnabled(false);
    lvwPxCharges->clear();
    db::Recordset rows = app::session().call(
        QStringLiteral("Billing..sp_Billing_LoadAccountConfirmation"), {admissionNumber});
    for (; !rows.eof(); rows.next()) {
        auto* line = new QTreeWidgetItem(lvwPxCharges);
        line->setText(0, rows.text(QStringLiteral("Department")));
        line->setText(1, rows.text(QStringLiteral("TransDate")));
        line->setText(2, rows.text(QStringLiteral("Refnum")));
        line->setText(3, rows.text(QStringLiteral("Description")));
        line->setText(4, rows.text(QStringLiteral("Quantity")));
        line->setText(5, base::formatNumber(rows.money(QStringLiteral("Amount")),
                                            QStringLiteral("#,##0.00")));
        line->setTextAlignment(5, Qt::AlignRight);
        line->setText(6, rows.text(QStringLiteral("RevenueID")));
        line->setText(7, rows.text(QStringLiteral("ItemID")));
        line->setCheckState(0, rows.integer(QStringLiteral("Confirmed")) == 1 ? Qt::Checked
                                                                              : Qt::Unchecked);
    }
    lvwPxCharges->setEnabled(lvwPxCharges->topLevelItemCount() > 0);
    lvwPxCharges->sortItems(0, Qt::AscendingOrder);
}

} // namespace inpatient
