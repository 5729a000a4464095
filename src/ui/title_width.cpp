#include "ui/title_width.h"

#include <QFontMetrics>
#include <QWidget>

namespace ui {

int titleWidth(const QWidget& window, const QString& title) {
    // Title bars use a bold face; the icon and the three buttons take about 120 px.
    QFont bold = window.font();
    bold.setBold(true);
    constexpr int decoration = 120;
    return QFontMetrics(bold).horizontalAdvance(title) + decoration;
}

} // namespace ui
