#include "app/bill_views.h"

#include "ui/error_boundary.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace app {

void showStoredBills() {
    QList<QPointer<QWidget>> views;
    for (QWidget* w : QApplication::allWidgets())
        if (dynamic_cast<BillView*>(w))
            views << w;
    // A reload's message may close another view meanwhile.
    for (const QPointer<QWidget>& w : views)
        if (w)
            ui::guarded([&w] { dynamic_cast<BillView*>(w.data())->showStoredBill(); });
}

} // namespace app
