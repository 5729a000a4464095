#include "notices/return_watch.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void activate(QWidget& window) {
    window.activateWindow();
    QApplication::processEvents();
}

TEST(ReturnWatch, CountsReturnsFromOtherWindowsButNotFromMessagesOrOwnDialogs) {
    QWidget watched;
    int returns = 0;
    new notices::ReturnWatch(&watched, [&] { ++returns; });
    QWidget other;
    other.show();
    activate(other);
    watched.show();
    activate(watched);
    if (QGuiApplication::focusWindow() != watched.windowHandle())
        GTEST_SKIP() << "this platform does not move the focus between windows";
    EXPECT_EQ(returns, 0) << "the first showing is not a return";

    activate(other);
    activate(watched);
    EXPECT_EQ(returns, 1);

    QMessageBox box;
    box.show();
    activate(box);
    box.hide();
    activate(watched);
    EXPECT_EQ(returns, 1) << "closing a message box is no return";

    QDialog own(&watched);
    own.show();
    activate(own);
    own.hide();
    activate(watched);
    EXPECT_EQ(returns, 1) << "the window reloads after its own dialogs itself";

    activate(other);
    activate(watched);
    EXPECT_EQ(returns, 2);
}

} // namespace
