/*
 * Checks the workspace's action bar, the cmdOption_N buttons with their lblDischarge_N captions,
 * and the PHIC-ready tick. The OpenWorkspaceTest fixture supplies open() and openSecond() for the
 * two generations, logInWithRights, the scripted responder, tabs(), child lookup and newRemarks().
 * Tests click buttons and check whether the user was refused, which bill mode and page resulted,
 * which related buttons were shown or hidden, and how hovering and clicks on captions behave.
 * Several tests change gClientCode to check behaviour that differs by client.
 */
#include "app/application_title.h"
#include "app/user_rights.h"
#include "app/window_registry.h"
#include "open_workspace.h"
#include "staging.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class ActionBar : public testkit::OpenWorkspaceTest {
protected:
    // Action buttons are found by their index suffix, as in cmdOption_0.
    QWidget* button(int index) { return child<QWidget>(QStringLiteral("cmdOption_%1").arg(index)); }
    QWidget* widget(const char* name) { return child<QWidget>(QString::fromLatin1(name)); }
    void click(int index) { QTest::mouseClick(button(index), Qt::LeftButton); }

    // Sends the move straight to the button at local (5, 5). sendEvent is synchronous, so any
    // highlight is already applied when this returns.
    void hover(int index) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5),
                         button(index)->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(button(index), &move);
    }

    // A caption counts as highlighted when its active-group text colour is yellow. A yellow
    // caption must also be underlined, and any other caption must be white.
    bool highlighted(int index) {
        auto* label = child<QLabel>(QStringLiteral("lblDischarge_%1").arg(index));
        // The highlight's colour; a disabled button's caption is drawn greyed whatever it is.
        const QColor colour = label->palette().color(QPalette::Active, QPalette::WindowText);
        const bool yellow = colour == QColor(255, 255, 0);
        EXPECT_EQ(label->font().underline(), yellow) << index;
        EXPECT_TRUE(yellow || colour == QColor(Qt::white)) << index;
        return yellow;
    }

    // Reports whether the button went ahead, and puts the workspace back on its first page.
    bool tryButton(int index) {
        responder.clear();
        click(index);
        const bool refused = responder.texts().contains(app::notAllowedMessage());
        tabs()->setCurrentIndex(0);
        return !refused;
    }
};

// Rights are single letters and case-sensitive: C, T, A and E allow buttons 0 to 2, while K,
// lowercase c and an empty string are refused for all three.
TEST_F(ActionBar, RightsOfUpdateAdjustAndRevoke) {
    open();
    const struct {
        const char* rights;
        bool allowed;
    } cases[] = {{"C", true},  {"T", true},  {"A", true}, {"E", true},
                 {"K", false}, {"c", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        logInWithRights(QString::fromLatin1(c.rights));
        EXPECT_EQ(tryButton(0), c.allowed);
        EXPECT_EQ(tryButton(1), c.allowed);
        EXPECT_EQ(tryButton(2), c.allowed);
    }
}

TEST_F(ActionBar, UpdateBillStartsTheModeOnTheEntryPage) {
    // The discount button is hidden first, so only the click can have shown it again.
    open();
    auto* discount = widget("cmdDiscount");
    discount->hide();
    click(0);
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(window->state().BillMode, QStringLiteral("UPDATE BILL"));
    EXPECT_EQ(tabs()->currentIndex(), 2);
    // Entering the mode disables both mode buttons, so neither mode can be started on top of the
    // other.
    EXPECT_FALSE(button(0)->isEnabled());
    EXPECT_FALSE(button(1)->isEnabled());
    EXPECT_FALSE(discount->isHidden());
}

TEST_F(ActionBar, ARefusedModeOnlyShowsTheDiscountButton) {
    logInWithRights(QStringLiteral("K"));
    open();
    auto* discount = widget("cmdDiscount");
    discount->hide();
    // Even when refused the click shows the discount button, but it sets no mode and leaves page 0
    // and button 0 as they were.
    click(0);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts().front().title, app::applicationTitle());
    EXPECT_EQ(responder.prompts().front().text, app::notAllowedMessage());
    EXPECT_FALSE(discount->isHidden());
    EXPECT_EQ(window->state().BillMode, QString());
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_TRUE(button(0)->isEnabled());
}

TEST_F(ActionBar, AdjustBillTakesRoomUpgradeAwayForZeltaEvenWhenRefused) {
    logInWithRights(QStringLiteral("K"));
    app::gClientCode = QStringLiteral("QEN");
    open();
    // For client QEN the refused Adjust Bill leaves the room-upgrade button visible.
    click(1);
    EXPECT_FALSE(widget("cmdTransfer")->isHidden());

    app::gClientCode = QStringLiteral("ZELTA");
    // For ZELTA the button is hidden even though the click is refused, so the hiding happens
    // before the rights check.
    click(1);
    EXPECT_TRUE(widget("cmdTransfer")->isHidden());
    EXPECT_EQ(responder.texts(), (QStringList{app::notAllowedMessage(), app::notAllowedMessage()}));
    EXPECT_EQ(window->state().BillMode, QString());
}

TEST_F(ActionBar, AdjustBillStartsTheAdjustMode) {
    open();
    click(1);
    EXPECT_EQ(window->state().BillMode, QStringLiteral("ADJUST BILL"));
    EXPECT_EQ(tabs()->currentIndex(), 2);
}

TEST_F(ActionBar, AClickOnACaptionOrPictureActsAsOnTheButton) {
    open();
    // The window is enlarged so that every button and caption lies within it for childAt.
    window->resize(1400, 900);
    for (int index : {0, 1, 5, 7}) {
        auto* caption = child<QLabel>(QStringLiteral("lblDischarge_%1").arg(index));
        auto* face = static_cast<QToolButton*>(button(index));
        EXPECT_FALSE(face->autoRaise()) << index;
        // What a pointer over the caption would hit is the button itself.
        EXPECT_EQ(window->childAt(caption->mapTo(window, caption->rect().center())), face) << index;
        EXPECT_EQ(window->childAt(face->mapTo(window, QPoint(face->width() / 2, 8))), face)
            << index;
    }
    auto* caption = child<QLabel>(QStringLiteral("lblDischarge_0"));
    QWidget* hit = window->childAt(caption->mapTo(window, caption->rect().center()));
    ASSERT_NE(hit, nullptr);
    // A click at the caption's centre, mapped into whatever widget is hit there, must start Update
    // Bill.
    QTest::mouseClick(hit, Qt::LeftButton, {}, caption->mapTo(hit, caption->rect().center()));
    EXPECT_EQ(window->state().BillMode, QStringLiteral("UPDATE BILL"));
}

TEST_F(ActionBar, TheRoomUpgradeButtonCarriesItsAccessKey) {
    open();
    EXPECT_EQ(child<QPushButton>(QStringLiteral("cmdTransfer"))->text(),
              QStringLiteral("&Room Upgrade"));
}

TEST_F(ActionBar, PointerHighlightsOnlyTheCaptionOfTheButtonUnderIt) {
    open();
    // Only the last hovered button stays highlighted, so hovering 6 clears the highlight of 2.
    hover(2);
    hover(6);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(highlighted(i), i == 6) << i;
    // A disabled button raises no move; the last highlight stays.
    button(3)->setEnabled(false);
    hover(3);
    EXPECT_TRUE(highlighted(6));
    EXPECT_FALSE(highlighted(3));
}

TEST_F(ActionBar, CommandsStillToComeSayTheyAreNotAvailable) {
    open();
    // Button 4 and the transfer button open windows that are not registered, so each shows the
    // not-available message. Only button 4 writes a remark, and neither changes the page.
    click(4);
    QTest::mouseClick(widget("cmdTransfer"), Qt::LeftButton);
    EXPECT_EQ(responder.texts(),
              (QStringList{
                  app::WindowRegistry::notAvailableMessage(QStringLiteral("frmUpDateAccountNum")),
                  app::WindowRegistry::notAvailableMessage(QStringLiteral("frmSplitCharges"))}));
    EXPECT_EQ(newRemarks(), QStringLiteral("Click Update Acct.# 100001;"));
    EXPECT_EQ(tabs()->currentIndex(), 0);
}

TEST_F(ActionBar, ReportsOpensOnlyFromItsDropDownPart) {
    open();
    auto* reports = static_cast<QToolButton*>(button(5));
    auto* menu = window->findChild<QMenu*>(QStringLiteral("mnuReports"));
    ASSERT_TRUE(menu);
    // A click near the left edge hits the main part of the button, which opens nothing.
    QTest::mouseClick(reports, Qt::LeftButton, {}, QPoint(4, reports->height() / 2));
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_FALSE(menu->isVisible());
    // Two pixels from the right edge is the drop-down part, which shows the menu without any
    // prompt; the menu is hidden again afterwards.
    QTest::mouseClick(reports, Qt::LeftButton, {},
                      QPoint(reports->width() - 2, reports->height() / 2));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(responder.prompts().isEmpty());
    menu->hide();
}

TEST_F(ActionBar, ExitClosesTheWorkspace) {
    // Buttons 6 and 7 both exit. Each pass reopens the workspace, and flushing deferred deletes
    // lets the QPointer go null and the open flag clear.
    for (int index : {6, 7}) {
        open();
        click(index);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window) << index;
        EXPECT_FALSE(app::gInPatientOpen);
    }
}

// Update Bill for client ZELTA: the second generation offers "Vat-Exempt" before the rights
// check, the first leaves the room-upgrade button alone; other clients never touch it.
TEST_F(ActionBar, UpdateBillOffersVatExemptForZeltaInTheSecondGenerationOnly) {
    struct Case {
        const char* client;
        bool second;
        bool offered;
    };
    // The K right makes every case refuse the mode itself, so only the extra button's state
    // differs between the cases.
    logInWithRights(QStringLiteral("K"));
    for (const Case& c :
         {Case{"ZELTA", true, true}, Case{"QEN", true, false}, Case{"ZELTA", false, false}}) {
        app::gClientCode = QString::fromLatin1(c.client);
        if (c.second)
            openSecond();
        else
            open();
        auto* transfer = static_cast<QPushButton*>(widget("cmdTransfer"));
        // The button starts disabled and hidden, so only Update Bill can enable it, show it and
        // retitle it.
        transfer->setEnabled(false);
        transfer->hide();
        click(0);
        EXPECT_EQ(!transfer->isHidden(), c.offered) << c.client << c.second;
        EXPECT_EQ(transfer->isEnabled(), c.offered) << c.client << c.second;
        EXPECT_EQ(transfer->text() == QStringLiteral("Vat-Exempt"), c.offered) << c.client;
        EXPECT_FALSE(widget("cmdDiscount")->isHidden());
        EXPECT_EQ(shell->state().BillMode, QString());
        EXPECT_EQ(responder.texts(), QStringList{app::notAllowedMessage()});
        // Each case closes its shell so the next one opens fresh for its own client and
        // generation.
        testkit::closeWindow(shell);
    }
}

TEST_F(ActionBar, AdjustBillInTheSecondGenerationTakesVatExemptAwayForZelta) {
    app::gClientCode = QStringLiteral("ZELTA");
    openSecond();
    // Unlike Update Bill, the second generation's Adjust Bill hides the discount button as well as
    // the transfer button.
    click(1);
    EXPECT_TRUE(widget("cmdTransfer")->isHidden());
    EXPECT_EQ(shell->state().BillMode, QStringLiteral("ADJUST BILL"));
    EXPECT_EQ(tabs()->currentIndex(), 2);
    EXPECT_TRUE(widget("cmdDiscount")->isHidden());
}

// The package caption on the menu bar only shows the package: choosing it does nothing.
TEST_F(ActionBar, SecondGenerationPackageCaptionDoesNothing) {
    openSecond();
    // Triggering the package action must write no remark, raise no prompt and leave the page
    // unchanged.
    shell->findChild<QAction*>(QStringLiteral("mnuPackage"))->trigger();
    EXPECT_TRUE(responder.texts().isEmpty());
    EXPECT_EQ(newRemarks(), QString());
    EXPECT_EQ(tabs()->currentIndex(), 0);
}

// Without a settings row the guarded buttons and pages are off and their keys do nothing.
TEST_F(ActionBar, SecondGenerationWithoutUserSettingsDisablesTheGuardedCommands) {
    // With no settings row, only page 2 stays enabled; the update and adjust globals are false and
    // the guarded buttons are off.
    db.execute("DELETE FROM Billing..tbFinancialUserSettings");
    openSecond();
    for (int page : {0, 1, 3, 4, 5})
        EXPECT_FALSE(tabs()->isTabEnabled(page)) << page;
    EXPECT_TRUE(tabs()->isTabEnabled(2));
    for (int index : {0, 1, 3, 4, 5})
        EXPECT_FALSE(button(index)->isEnabled()) << index;
    for (int index : {1, 2, 3, 4, 5, 6, 8})
        EXPECT_FALSE(shell->cmdStatementOfAccounts(index)->isEnabled()) << index;
    EXPECT_FALSE(shell->cmdRevoke()->isEnabled());
    EXPECT_FALSE(shell->cmdTransfer()->isEnabled());
    EXPECT_FALSE(app::gAllowUpdateBill);
    EXPECT_FALSE(app::gAllowAdjustBill);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    // F3 in the ID field starts no bill mode and writes nothing, because the guarded commands are
    // off.
    QTest::keyClick(child<QLineEdit>(QStringLiteral("txtIDNum")), Qt::Key_F3);
    EXPECT_EQ(shell->state().BillMode, QString());
    EXPECT_EQ(newRemarks(), QString());
    EXPECT_TRUE(responder.prompts().isEmpty());
}

class PhicReadyTick : public testkit::OpenWorkspaceTest {
protected:
    // Reads the stored PHICReady value for admission 100001.
    QVariant stored() {
        return db.scalar("SELECT PHICReady FROM Patient_Data..tbPatient WHERE IDNum = '100001'");
    }
};

TEST_F(PhicReadyTick, StoresEveryChangeOfTheTick) {
    open();
    auto* ready = child<QCheckBox>(QStringLiteral("chkPHICDeductReady"));
    // Each toggle is written at once, as "1" when ticked and "0" when cleared, with no prompt.
    ready->setChecked(true);
    EXPECT_EQ(stored().toString(), QStringLiteral("1"));
    ready->setChecked(false);
    EXPECT_EQ(stored().toString(), QStringLiteral("0"));
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(PhicReadyTick, AFailedStoreSaysSoAndPutsTheTickBack) {
    open();
    // Updates of PHICReady on the patient table now fail with the "record locked" text.
    testkit::refuseWrites(db, "tbPatientLocked", "Patient_Data..tbPatient", "UPDATE OF PHICReady",
                          "record locked");
    auto* ready = child<QCheckBox>(QStringLiteral("chkPHICDeductReady"));
    ready->setChecked(true);
    // The tick reverts to match the stored 0, and the one prompt carries the database's message.
    EXPECT_FALSE(ready->isChecked());
    EXPECT_EQ(stored().toInt(), 0);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_TRUE(responder.prompts().front().text.contains(QStringLiteral("record locked")));
}

} // namespace
