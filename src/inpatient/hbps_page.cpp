#include "inpatient/hbps_page.h"

#include "ui/named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace inpatient {

HBPSPage::HBPSPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_3"));
    cmdPrint =
        ui::named(new QPushButton(QStringLiteral("&Print"), this), QStringLiteral("cmdPrint"));
    cmdRevoke =
        ui::named(new QPushButton(QStringLiteral("&Revoke"), this), QStringLiteral("cmdRevoke"));
    cmdCancelHBPS = ui::named(new QPushButton(QStringLiteral("&Cancel"), this),
                              QStringLiteral("cmdCancelHBPS"));
    cmdUpdateBilled = ui::named(new QPushButton(QStringLiteral("Update Billed Info"), this),
                                QStringLiteral("cmdUpdateBilled"));
    lblBilledUpTo = ui::named(new QLabel(this), QStringLiteral("lblBilledUpTo"));
    txtRemarks = ui::named(new QTextEdit(this), QStringLiteral("txtRemarks"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtRemarks);
    layout->addWidget(lblBilledUpTo);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdRevoke);
    buttons->addWidget(cmdUpdateBilled);
    buttons->addStretch();
    buttons->addWidget(cmdCancelHBPS);
    layout->addLayout(buttons);
}

} // namespace inpatient
