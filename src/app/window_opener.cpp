/*
 * Shows windows that are created by name from the registry. A modal dialog runs until it closes
 * and is then deleted. Any other window opens modeless and is deleted when it closes, shown as a
 * subwindow of the main window's MDI area when one exists.
 */
#include "app/window_opener.h"

#include "app/application_title.h"
#include "app/window_registry.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace app {

namespace {

// Finds the first top-level QMainWindow whose central widget is a QMdiArea; gives nullptr when
// there is none.
QMdiArea* mainWindowArea() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(top))
            if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget()))
                return area;
    return nullptr;
}

} // namespace

void showWindow(QWidget* window, Showing showing, const WindowClosed& closed) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog && showing == Showing::Modal) {
        ui::showModal(*dialog);
        // deleteLater rather than delete, so any events for the dialog still queued are delivered
        // before it goes.
        dialog->deleteLater();
        if (closed)
            closed();
        return;
    }
    // A shared window opened again while open runs each opener's `closed` once.
    if (dialog && closed)
        QObject::connect(dialog, &QDialog::finished, dialog, closed, Qt::SingleShotConnection);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* area = dialog ? nullptr : mainWindowArea();
    // A window that already sits inside a subwindow is not wrapped a second time.
    if (area && !qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        area->addSubWindow(window)->setAttribute(Qt::WA_DeleteOnClose);
    else if (!dialog && window->parentWidget() && !window->isWindow())
        window->setParent(window->parentWidget(), Qt::Window);
    window->show();
}

bool openWindow(const QString& name, QWidget* parent, const WindowProperties& properties,
                Showing showing, const WindowClosed& closed) {
    // Gives nullptr for a name that is not registered, which the next lines handle.
    QWidget* window = windows().createWindow(name, parent);
    if (!window) {
        ui::message(applicationTitle(), WindowRegistry::notAvailableMessage(name),
                    ui::Icon::Information);
        return false;
    }
    // Properties are set before showing and in list order, so a later pair with the same name
    // overrides an earlier one.
    for (const auto& [property, value] : properties)
        window->setProperty(property.constData(), value);
    showWindow(window, showing, closed);
    return true;
}

} // namespace app
