/*
 * Checks that shadowedTitle returns one widget that stacks a title label over its shadow label:
 * both share one parent and one geometry, but differ in text colour.
 */
#include "ui/shadowed_title.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(ShadowedTitle, TheTitleLiesOverItsShadowAndReadsOnce) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* title = new QLabel(QStringLiteral("Aging Report"), &window);
    auto* shadow = new QLabel(QStringLiteral("Aging Report"), &window);
    layout->addWidget(ui::shadowedTitle(title, shadow));
    layout->addWidget(new QLabel(QStringLiteral("Report Period"), &window));
    window.show();
    // Processing events lets the layout give both labels their geometry before they are compared.
    QApplication::processEvents();
    EXPECT_EQ(title->parentWidget(), shadow->parentWidget());
    EXPECT_EQ(title->geometry(), shadow->geometry());
    // The colours differ, so the shadow stays visible behind the title.
    EXPECT_NE(title->palette().color(QPalette::WindowText),
              shadow->palette().color(QPalette::WindowText));
}

} // namespace
