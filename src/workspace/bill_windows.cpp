#include "workspace/bill_windows.h"

#include "ui/error_boundary.h"

#include <QPointer>
#include <QWidget>

namespace workspace {

namespace {

// The workspace holding `widget`: the widget itself or the nearest of its parents.
QWidget* holdingWorkspace(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (dynamic_cast<app::BillView*>(w))
            return w;
    return nullptr;
}

} // namespace

bool openBillWindow(const QString& name, QWidget* opener, const app::WindowProperties& properties,
                    app::Showing showing) {
    QPointer<QWidget> workspace = holdingWorkspace(opener);
    return app::openWindow(name, opener, properties, showing, [workspace] {
        // A workspace closed meanwhile has nothing left to show.
        if (workspace)
            ui::guarded(
                [&workspace] { dynamic_cast<app::BillView*>(workspace.data())->showStoredBill(); });
    });
}

} // namespace workspace
