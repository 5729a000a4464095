#pragma once

#include "workspace/soa_page.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <QScrollArea>
#include <QScrollBar>
#include <QSize>

namespace testkit {

// The workspace's client area when its main window is maximised on a 1600x1000 and on a
// 1366x768 screen (the main window's menu, tool and status bars and the frame taken off).
inline const QSize kWorkspaceAt1600x1000{1600, 920};
inline const QSize kWorkspaceAt1366x768{1366, 690};

// How far the statement page, its panels above the statement buttons and its slot list would
// scroll.
struct PageFit {
    int page;
    int panels;
    int slotList;
};

// Lays `window` out at `size` and tells how far its statement page would scroll.
inline PageFit statementPageFit(QWidget& window, QSize size) {
    window.resize(size);
    QApplication::processEvents();
    auto* page = window.findChild<workspace::SOAPage*>();
    auto* area = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
    auto* panels = page->findChild<QScrollArea*>(QStringLiteral("panelScroll"));
    auto* slotList = page->findChild<QScrollArea*>(QStringLiteral("slotScroll"));
    // A page without its own scrolling parts answers -1 for them.
    const auto reach = [](QAbstractScrollArea* a) { return a ? a->verticalScrollBar()->maximum() : -1; };
    return {reach(area), reach(panels), reach(slotList)};
}

// Maximised on 1600x1000 nothing of the page scrolls; on 1366x768 the statement buttons stay
// in view and only the slot list may scroll.
inline void expectFitsBothScreens(QWidget& window) {
    const PageFit large = statementPageFit(window, kWorkspaceAt1600x1000);
    EXPECT_EQ(large.page, 0);
    EXPECT_EQ(large.panels, 0);
    EXPECT_EQ(large.slotList, 0);
    const PageFit small = statementPageFit(window, kWorkspaceAt1366x768);
    EXPECT_EQ(small.page, 0);
    EXPECT_EQ(small.panels, 0);
}

} // namespace testkit
