/*
 * Installs a filter, owned by the editor, that turns a left press or double click into select-all
 * and swallows it, so the click places no caret. While the left button is down or being released,
 * moves and releases are swallowed too, so a drag cannot shrink the selection. Other buttons pass
 * through untouched.
 */
#include "ui/cell_editor.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace ui {

namespace {

class ClickSelectsText : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            static_cast<QLineEdit*>(watched)->selectAll();
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            // No drag moves the cursor out of the selection the click made.
            return static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton ||
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        default:
            return false;
        }
    }
};

} // namespace

void clickSelectsCellText(QLineEdit* editor) {
    editor->installEventFilter(new ClickSelectsText(editor));
}

} // namespace ui
