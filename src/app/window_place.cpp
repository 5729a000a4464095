/*
 * Restores and saves the main window's geometry in the workstation settings under a single key.
 */
#include "app/window_place.h"

#include "app/printer_setting.h"

#include <QWidget>

namespace app {

namespace {

const QString kWindowPlace = QStringLiteral("Settings/MainWindowPlace");

} // namespace

void showAtLastPlace(QWidget& window) {
    const QByteArray place = workstationSettings().value(kWindowPlace).toByteArray();
    // An empty or unreadable setting falls back to maximised, keeping any state flags the window
    // already has.
    if (place.isEmpty() || !window.restoreGeometry(place))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.show();
}

void saveWindowPlace(const QWidget& window) {
    workstationSettings().setValue(kWindowPlace, window.saveGeometry());
}

} // namespace app
