#include "ui/clerk_actions.h"

#include "db/connection.h"

#include <QCoreApplication>
#include <QEvent>

namespace ui {

namespace {

class ActionCounter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only the window system's: a window the program closes itself, or an event a handler
        // sends, belongs to the action under way.
        if (!event->spontaneous())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Close:
            db::startAction();
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void countClerkActions() {
    static bool counting = false;
    if (counting)
        return;
    counting = true;
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new ActionCounter(application));
}

} // namespace ui
