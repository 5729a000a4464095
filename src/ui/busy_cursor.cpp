/*
 * Sets Qt's wait override cursor when the guard is built and restores the previous cursor when it
 * is destroyed; the override cursors stack, so guards nest.
 */
#include "ui/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

BusyCursor::BusyCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace ui
