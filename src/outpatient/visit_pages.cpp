#include "outpatient/visit_pages.h"

#include "ui/named.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace outpatient {

namespace {

QPushButton* button(const char* caption, const char* name, QWidget* parent) {
    return ui::named(new QPushButton(QString::fromLatin1(caption), parent),
                     QString::fromLatin1(name));
}

} // namespace

VisitHBPSPage::VisitHBPSPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_1"));
    cmdRevoke = button("Revoke", "cmdRevoke", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmdRevoke, 0, Qt::AlignLeft);
    layout->addStretch();
}

VisitEntryPage::VisitEntryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_2"));
    Label1_1 = ui::named(new QLabel(this), QStringLiteral("Label1"), 1);
    txtRevenueEntry = ui::named(new QLineEdit(this), QStringLiteral("txtRevenueEntry"));
    grdEntry = ui::named(new QWidget(this), QStringLiteral("grdEntry"));
    cmdUpdateBill = button("&Save", "cmdUpdateBill", this);
    cmdPackage = button("Package", "cmdPackage", this);
    cmdDiscount = button("Discount", "cmdDiscount", this);
    cmdRedeem = button("&Redeem Points", "cmdRedeem", this);
    cmdRedeemDL = button("&Doctor's Points", "cmdRedeemDL", this);
    cmdRUVCompute = button("Split PF Charges", "cmdRUVCompute", this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {cmdUpdateBill, cmdPackage, cmdDiscount, cmdRedeem, cmdRedeemDL, cmdRUVCompute})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1_1);
    layout->addWidget(txtRevenueEntry);
    layout->addWidget(grdEntry, 1);
    layout->addLayout(buttons);
    txtRevenueEntry->setEnabled(false);
    grdEntry->setEnabled(false);
}

VisitClearancePage::VisitClearancePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_5"));
    const auto date = [this](const char* name) {
        auto* edit = ui::named(new QDateEdit(this), QString::fromLatin1(name));
        edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        return edit;
    };
    const auto time = [this](const char* name, const char* format) {
        auto* edit = ui::named(new QTimeEdit(this), QString::fromLatin1(name));
        edit->setDisplayFormat(QString::fromLatin1(format));
        return edit;
    };
    dtpDate = date("dtpDate");
    txtTime = time("txtTime", "hh:mm AP");
    dtpRoomDate = date("dtpRoomDate");
    dtpRoomTime = time("dtpRoomTime", "hh:mm AP");
    dtStartTime = time("dtStartTime", "HH:mm:ss");
    dtEndTime = time("dtEndTime", "HH:mm:ss");
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Date"), dtpDate);
    form->addRow(QStringLiteral("Time"), txtTime);
    form->addRow(QStringLiteral("Room Date"), dtpRoomDate);
    form->addRow(QStringLiteral("Room Time"), dtpRoomTime);
    form->addRow(QStringLiteral("Started:"), dtStartTime);
    form->addRow(QStringLiteral("Ended:"), dtEndTime);
}

} // namespace outpatient
