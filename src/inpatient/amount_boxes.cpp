#include "inpatient/amount_boxes.h"

#include "inpatient/account_rules.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace inpatient {

namespace {

class AmountKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        return text.size() == 1 && !account::amountKeyAccepted(text.at(0));
    }
};

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            static_cast<QLineEdit*>(watched)->selectAll();
        return false;
    }
};

} // namespace

void acceptAmountKeysOnly(QLineEdit* box) {
    box->installEventFilter(new AmountKeys(box));
}

void selectAllOnFocus(QLineEdit* box) {
    box->installEventFilter(new SelectOnFocus(box));
}

} // namespace inpatient
