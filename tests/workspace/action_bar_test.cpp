#include "workspace/action_bar.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A disabled button's caption is drawn from the palette's disabled group: it must not read
// as the enabled white, before or after the pointer highlighted a button.
TEST(ActionBar, ADisabledButtonsCaptionIsGreyed) {
    workspace::ActionBar bar(nullptr, workspace::inPatientActions());
    bar.cmdOption[1]->setEnabled(false);
    const auto shown = [&bar](int i) {
        QLabel* caption = bar.lblDischarge[i];
        return caption->palette().color(
            caption->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    };
    for (int highlighted : {-1, 0, 1}) {
        bar.highlight(highlighted);
        EXPECT_FALSE(bar.lblDischarge[1]->isEnabled());
        EXPECT_NE(shown(1), QColor(Qt::white)) << highlighted;
        EXPECT_NE(shown(1), QColor(255, 255, 0)) << highlighted;
        EXPECT_EQ(shown(2), QColor(Qt::white)) << highlighted;
    }
}

} // namespace
