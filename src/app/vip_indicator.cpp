/*
 * Holds the main window's VIP label and its back colour in function-local statics, and steps that
 * colour through a fixed blinking cycle. The colour is stored even without a label, and
 * setVipLabel does not reapply it.
 */
#include "app/vip_indicator.h"

#include <QColor>
#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace app {

namespace {

QPointer<QWidget>& vipLabel() {
    // QPointer turns null when the label is destroyed, so later calls skip the label instead of
    // using a dangling pointer.
    static QPointer<QWidget> label;
    return label;
}

int& colour() {
    static int bgr = 0;
    return bgr;
}

constexpr int kLightRed = 12632319;
constexpr int kRed = 255;
constexpr int kDarkRed = 192;
constexpr int kDeepRed = 128;

} // namespace

void setVipLabel(QWidget* label) {
    vipLabel() = label;
}

void showVipLabel(bool visible) {
    if (vipLabel())
        vipLabel()->setVisible(visible);
}

int vipLabelColour() {
    return colour();
}

void setVipLabelColour(int bgr) {
    colour() = bgr;
    QWidget* label = vipLabel();
    if (!label)
        return;
    QPalette palette = label->palette();
    // The 0xBBGGRR value is split low byte first: red from bits 0 to 7, green from bits 8 to 15,
    // blue from bits 16 to 23.
    palette.setColor(QPalette::Window, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    label->setPalette(palette);
    // Without autofill, the Window colour is not painted behind the label.
    label->setAutoFillBackground(true);
}

int nextVipColour(int bgr) {
    switch (bgr) {
    case kLightRed:
        return kRed;
    case kRed:
        return kDarkRed;
    case kDarkRed:
        return kDeepRed;
    // Any value outside the cycle, 0 included, restarts the cycle at kLightRed.
    default:
        return kLightRed;
    }
}

} // namespace app
