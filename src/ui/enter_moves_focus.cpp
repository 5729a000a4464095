/*
 * Turns Enter and Return pressed in one widget into a Tab press sent back to that same widget, so
 * the focus moves on as Tab would.
 */
#include "ui/enter_moves_focus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

namespace {

class EnterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

} // namespace

void enterMovesFocus(QWidget* box) {
    // The filter is made the widget's child, so it is deleted along with the widget.
    box->installEventFilter(new EnterFilter(box));
}

} // namespace ui
