/*
 * Keeps each standard icon, keyed by picture, in a static hash filled on first request.
 */
#include "ui/standard_icon.h"

#include <QApplication>
#include <QHash>

namespace ui {

QIcon standardIcon(QStyle::StandardPixmap picture) {
    static QHash<int, QIcon> made;
    auto found = made.constFind(picture);
    if (found == made.constEnd())
        found = made.insert(picture, QApplication::style()->standardIcon(picture));
    return *found;
}

} // namespace ui
