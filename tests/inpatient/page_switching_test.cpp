/*
 * Tests what switching tabs does: leaving Transaction Entry ends the bill mode and reloads the
 * summary, Clearance writes its remark before checking the user's rights, and the VIP label
 * changes colour on its own while the workspace is open.
 */
#include "app/application_title.h"
#include "app/user_rights.h"
#include "app/vip_indicator.h"
#include "base/numbers.h"
#include "open_workspace.h"

#include <QTest>
#include <QTreeWidget>

namespace {

class PageSwitching : public testkit::OpenWorkspaceTest {
protected:
    QWidget* widget(const char* name) { return child<QWidget>(QString::fromLatin1(name)); }
};

TEST_F(PageSwitching, LeavingTransactionEntryEndsTheModeAndRefreshesTheSummary) {
    // With AdjustBill off in the user's settings, the second option button stays disabled after
    // the mode ends.
    db.execute("UPDATE Billing..tbFinancialUserSettings SET AdjustBill = 0");
    open();
    QWidget* updateBill = widget("cmdOption_0");
    QWidget* adjustBill = widget("cmdOption_1");
    ASSERT_TRUE(updateBill->isEnabled());
    QTest::mouseClick(updateBill, Qt::LeftButton);
    EXPECT_EQ(window->state().BillMode, QStringLiteral("UPDATE BILL"));
    EXPECT_EQ(tabs()->currentIndex(), 2);

    // The charge is added after the mode starts, so seeing it on the summary proves the switch to
    // tab 0 reloaded the list.
    testkit::addCharge(db);
    tabs()->setCurrentIndex(0);
    EXPECT_EQ(window->state().BillMode, QString());
    EXPECT_TRUE(updateBill->isEnabled());
    EXPECT_FALSE(adjustBill->isEnabled());
    EXPECT_EQ(child<QTreeWidget>(QStringLiteral("lvwCharges"))->topLevelItemCount(), 1);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(PageSwitching, ClearanceAsksItsRightAfterTheRemark) {
    open();
    const struct {
        const char* rights;
        bool allowed;
    } cases[] = {{"T", true}, {"C", true}, {"A", true}, {"a", false}, {"K", false}, {"", false}};
    int charges = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        logInWithRights(QString::fromLatin1(c.rights));
        responder.clear();
        const QString before = newRemarks();
        // Each pass adds a 500 charge, so the summary total of 500 times the pass count shows it
        // was reloaded, both by the explicit return and by the refusal's bounce.
        testkit::addCharge(db);
        ++charges;
        tabs()->setCurrentIndex(1);
        EXPECT_EQ(newRemarks().mid(before.size()), QStringLiteral("Click Clearance Tab;"));
        if (c.allowed) {
            EXPECT_EQ(tabs()->currentIndex(), 1);
            EXPECT_TRUE(responder.prompts().isEmpty());
            tabs()->setCurrentIndex(0);
        } else {
            // Back on the summary, which its own run refreshed.
            EXPECT_EQ(tabs()->currentIndex(), 0);
            ASSERT_EQ(responder.prompts().size(), 1);
            EXPECT_EQ(responder.prompts().front().title, app::applicationTitle());
            EXPECT_EQ(responder.prompts().front().text, app::notAllowedMessage());
        }
        EXPECT_EQ(child<QTreeWidget>(QStringLiteral("lvwCharges"))->topLevelItem(0)->text(1),
                  base::formatNumber(500.0 * charges, QStringLiteral("#,##0.00")));
    }
}

TEST_F(PageSwitching, TheVipLabelBlinksWhileTheWorkspaceIsOpen) {
    open();
    app::setVipLabelColour(12632319);
    // The colour is polled in 20 ms steps for up to 2 seconds, until it leaves 12632319. The first
    // change must be to 255.
    for (int waited = 0; app::vipLabelColour() == 12632319 && waited < 2000; waited += 20)
        QTest::qWait(20);
    EXPECT_EQ(app::vipLabelColour(), 255);
}

} // namespace
