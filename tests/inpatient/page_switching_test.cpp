#include "app/vip_indicator.h"
#include "open_workspace.h"

#include <QTest>
#include <QTreeWidget>

namespace {

class PageSwitching : public testkit::OpenWorkspaceTest {
protected:
    QWidget* widget(const char* name) { return child<QWidget>(QString::fromLatin1(name)); }
};

TEST_F(PageSwitching, LeavingTransactionEntryEndsTheModeAndRefreshesTheSummary) {
    db.execute("UPDATE Billing..tbFinancialUserSettings SET AdjustBill = 0");
    open();
    QWidget* updateBill = widget("cmdOption_0");
    QWidget* adjustBill = widget("cmdOption_1");
    ASSERT_TRUE(updateBill->isEnabled());
    QTest::mouseClick(updateBill, Qt::LeftButton);
    EXPECT_EQ(window->state().BillMode, QStringLiteral("UPDATE BILL"));
    EXPECT_EQ(tabs()->currentIndex(), 2);

    testkit::addCharge(db);
    tabs()->setCurrentIndex(0);
    EXPECT_EQ(window->state().BillMode, QString());
    EXPECT_TRUE(updateBill->isEnabled());
    EXPECT_FALSE(adjustBill->isEnabled());
    EXPECT_EQ(child<QTreeWidget>(QStringLiteral("lvwCharges"))->topLevelItemCount(), 1);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(PageSwitching, TheVipLabelBlinksWhileTheWorkspaceIsOpen) {
    open();
    app::setVipLabelColour(12632319);
    for (int waited = 0; app::vipLabelColour() == 12632319 && waited < 2000; waited += 20)
        QTest::qWait(20);
    EXPECT_EQ(app::vipLabelColour(), 255);
}

} // namespace
