#include "inpatient/hbps_page.h"

#include "ui/named.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace inpatient {

HBPSPage::HBPSPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_3"));
    cmdPrint =
        ui::named(new QPushButton(QStringLiteral("&Print"), this), QStringLiteral("cmdPrint"));
    cmdRevoke =
        ui::named(new QPushButton(QStringLiteral("&Revoke"), this), QStringLiteral("cmdRevoke"));
    auto* buttons = new QHBoxLayout(this);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdRevoke);
    buttons->addStretch();
}

} // namespace inpatient
