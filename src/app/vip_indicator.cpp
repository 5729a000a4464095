#include "app/vip_indicator.h"

#include <QPointer>
#include <QWidget>

namespace app {

namespace {

QPointer<QWidget>& vipLabel() {
    static QPointer<QWidget> label;
    return label;
}

} // namespace

void setVipLabel(QWidget* label) {
    vipLabel() = label;
}

void showVipLabel(bool visible) {
    if (vipLabel())
        vipLabel()->setVisible(visible);
}

} // namespace app
