/*
 * Installs an event filter on a line edit that selects all of its text each time the box gains the
 * focus.
 */
#include "inpatient/amount_boxes.h"

#include <QEvent>
#include <QLineEdit>

namespace inpatient {

namespace {

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            static_cast<QLineEdit*>(watched)->selectAll();
        // Returning false lets the focus event continue to the line edit as usual.
        return false;
    }
};

} // namespace

void selectAllOnFocus(QLineEdit* box) {
    box->installEventFilter(new SelectOnFocus(box));
}

} // namespace inpatient
