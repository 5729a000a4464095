#pragma once

#include <QString>

namespace ui {

// Gives a control the name tests and handlers know it by; a control array's element i is
// named "name_i".
template <typename Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}
template <typename Widget> Widget* named(Widget* widget, const QString& name, int index) {
    widget->setObjectName(name + QLatin1Char('_') + QString::number(index));
    return widget;
}

} // namespace ui
