/*
 * Puts the title and its grey shadow in one grid cell of a new widget under the title's parent;
 * opposite two-pixel contents margins offset them, and the title, added second, lies over the
 * shadow.
 */
#include "ui/shadowed_title.h"

#include <QGridLayout>
#include <QLabel>

namespace ui {

QWidget* shadowedTitle(QLabel* title, QLabel* shadow) {
    auto* area = new QWidget(title->parentWidget());
    shadow->setFont(title->font());
    shadow->setStyleSheet(QStringLiteral("color: #a0a0a0;"));
    shadow->setContentsMargins(2, 2, 0, 0);
    title->setContentsMargins(0, 0, 2, 2);
    auto* layout = new QGridLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shadow, 0, 0);
    layout->addWidget(title, 0, 0);
    return area;
}

} // namespace ui
