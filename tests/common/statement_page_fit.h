#pragma once

#include "ui/column_widths.h"
#include "ui/tally_grid.h"
#include "workspace/soa_page.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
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

// `box` shows its amount whole and lies whole inside what `area` shows of it.
inline void expectAmountWholeIn(const QLineEdit& box, const QScrollArea& area) {
    const std::string text = box.objectName().toStdString() + ": " + box.text().toStdString();
    EXPECT_GE(box.width(), ui::boxWidthFor(box, box.text())) << text;
    const QRect shown(box.mapTo(area.viewport(), QPoint(0, 0)), box.size());
    EXPECT_TRUE(area.viewport()->rect().contains(shown)) << text;
}

// Every slot amount of `page` shows whole, inside the slot list and the panels as they scroll,
// and so do the professional fees' totals when they show.
inline void expectAmountsWhole(workspace::SOAPage& page) {
    auto* slotList = page.findChild<QScrollArea*>(QStringLiteral("slotScroll"));
    auto* panels = page.findChild<QScrollArea*>(QStringLiteral("panelScroll"));
    for (const int slot : page.slotBoxes.layout().all()) {
        const QLineEdit& box = *page.slotBoxes.txtTransferAmount(slot);
        if (box.text().isEmpty() || !box.isVisibleTo(&page))
            continue;
        // The slot list scrolls up and down only.
        const QRect inList(box.mapTo(slotList->viewport(), QPoint(0, 0)), box.size());
        EXPECT_GE(inList.left(), 0) << box.text().toStdString();
        EXPECT_LE(inList.right(), slotList->viewport()->width() - 1) << box.text().toStdString();
        if (inList.top() >= 0 && inList.bottom() < slotList->viewport()->height())
            expectAmountWholeIn(box, *panels);
    }
    if (page.fraProf->isVisibleTo(&page))
        for (const QLineEdit* total : {page.txtAmountPF, page.txtPHICPF, page.txtExcessPF})
            expectAmountWholeIn(*total, *panels);
}

// Laid out at each screen's size, ten reloads by Refresh leave the statement page of `window`
// as wide as it opened, and every slot amount and fee total whole. Each press fills again the
// payments' total and the slot amounts, emptied before it.
inline void expectWidthKeptOverReloads(QWidget& window) {
    auto* page = window.findChild<workspace::SOAPage*>();
    const auto widths = [page] {
        return QList<int>{page->width(), page->minimumSizeHint().width(),
                          page->lvwCharges->minimumWidth(), page->lvwPayments->minimumWidth(),
                          page->grdPF->minimumWidth()};
    };
    QList<QLineEdit*> reloaded{page->txtAmountPayments, page->txtTotalPayment};
    for (const int slot : page->slotBoxes.layout().all())
        reloaded << page->slotBoxes.txtTransferAmount(slot);
    const auto figures = [&reloaded] {
        QStringList texts;
        for (const QLineEdit* box : reloaded)
            texts << box->text();
        return texts;
    };
    for (const QSize size : {kWorkspaceAt1600x1000, kWorkspaceAt1366x768}) {
        SCOPED_TRACE(size.width());
        statementPageFit(window, size);
        const QList<int> opened = widths();
        const QStringList stored = figures();
        ASSERT_FALSE(stored.first().isEmpty());
        for (int reload = 0; reload < 10; ++reload) {
            for (QLineEdit* box : reloaded)
                box->clear();
            page->cmdRefresh->click();
            QApplication::processEvents();
            ASSERT_EQ(figures(), stored) << reload;
        }
        EXPECT_EQ(widths(), opened);
        expectAmountsWhole(*page);
    }
}

} // namespace testkit
