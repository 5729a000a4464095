#include "ui/scrolling_tab.h"

#include <QScrollArea>
#include <QTabWidget>

namespace ui {

void addScrollingTab(QTabWidget& tabs, QWidget* page, const QString& label) {
    auto* area = new QScrollArea(&tabs);
    area->setFrameShape(QFrame::NoFrame);
    // The page's own controls take the focus, not the frame around them.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(page);
    tabs.addTab(area, label);
}

} // namespace ui
