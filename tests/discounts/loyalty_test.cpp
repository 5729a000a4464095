/*
 * Covers loyalty point redemption in three parts. Pure rules turn card totals and bill amounts
 * into redeemable points, proposals and refusals. Card lookups run against the demo database. The
 * redeem and inquiry dialogs are driven with QTest key presses while a ScriptedResponder captures
 * their messages. The dialogs take their inputs as properties (LoyaltyCode, UsedPoints,
 * ChargeSlip, Amount, CardNo) and answer through Accepted, CardNo and Amount, which the workspace
 * redemption reads before posting points. A card is looked up when focus leaves the card box, so
 * tests tab out and process events before checking.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_registry.h"
#include "discounts/frmLoyaltyCardInquiry.h"
#include "discounts/frmLoyaltyCardRedeem.h"
#include "discounts/loyalty_card.h"
#include "discounts/window_registration.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"
#include "workspace/loyalty_redemption.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using base::Money;
using namespace discounts;

namespace {

TEST(LoyaltyRules, RedeemablePointsAreWholeNumbersOfTheTotalLessTheUsed) {
    const struct {
        double total, used;
        const char* shown;
    } cases[] = {{1000, 100, "900"}, {1000.5, 0, "1001"}, {-200, 0, "-200"}, {80000, 0, "80000"}};
    for (const auto& c : cases)
        EXPECT_EQ(RedeemablePoints(Money::fromDouble(c.total), Money::fromDouble(c.used)),
                  c.shown)
            << c.total;
}

TEST(LoyaltyRules, WholeAmountIsTheWholePartAfterRoundingToCents) {
    // The amount is rounded to cents before the whole part is taken, so 99.999 becomes 100.00 and
    // then 100. Text that is not a number gives zero Money.
    EXPECT_EQ(WholeAmount(QStringLiteral("1234.56")), Money::fromString("1234"));
    EXPECT_EQ(WholeAmount(QStringLiteral("99.999")), Money::fromString("100"));
    EXPECT_EQ(WholeAmount(QStringLiteral("abc")), Money());
    EXPECT_EQ(WholeAmount(Money::fromString("1,234.56")), Money::fromString("1234"));
}

TEST(LoyaltyRules, TheProposalIsTheSmallerOfPointsAndTheBillsWholePart) {
    EXPECT_EQ(ProposedAmount("5000", "1,234.56"), "1234");
    EXPECT_EQ(ProposedAmount("800", "1,234.56"), "800");
    // Not capped: the amount check refuses it.
    EXPECT_EQ(ProposedAmount("80000", "100,000.00"), "80000");
}

TEST(LoyaltyRules, TheAmountCheckNamesTheFirstLimitBroken) {
    const QString slip =
        QStringLiteral("Points to apply must be less than or equal to the amount of charge slip.");
    const QString cap = QStringLiteral("Card holder can only redeem 50,000 points per transaction.");
    const QString points =
        QStringLiteral("Points to apply must be less than or equal to the redeemable points.");
    const QString negative = QStringLiteral("Points to apply must not be negative.");
    const struct {
        const char *p, *b, *a;
        QString refusal;
    } cases[] = {
        {"5000", "1,234.56", "1234.57", slip},
        {"5000", "1,234.56", "1234.56", {}},
        {"100000", "60,000.00", "50001", cap},
        {"80000", "100,000.00", "80000", cap},
        {"80000", "100,000.00", "50000", {}},
        {"300", "300.00", "301", points},
        {"300", "300.00", "300", {}},
        {"300", "300.00", "-1", negative},
        {"-200", "300.00", "0", points},
        {"300", "300.00", "abc", "Please check the amount entered!"},
        {"300", "300.00", "1e20", "Please check the amount entered!"},
        {"300", "300.00", "1,2,3", "Please check the amount entered!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountRefusal(c.a, c.p, c.b), c.refusal) << c.p << " " << c.b << " " << c.a;
}

TEST(LoyaltyRules, AMissingNamePartCountsAsEmpty) {
    // A null middle name counts as empty, and the space after the first name stays.
    EXPECT_EQ(HolderName("DOE", "JOHN", QVariant()), "DOE, JOHN ");
}

// The demo card H000102 (8,000 points earned, some redeemed) and the demo admission 260002.
class DemoLoyalty : public DemoSessionTest {
protected:
    // Waits until the window is active so that key presses and focus changes reach it.
    void activate(QWidget* window) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The demo card's points as the demo leaves them.
    Money cardTotal() {
        // Summed when the test runs, so the expectations follow whatever the demo data holds.
        return Money::fromVariant(db.scalar("SELECT SUM(Points) FROM Billing..CardTransaction "
                                            "WHERE CardNumber = 'H000102'"));
    }
    QString cardPoints(int used = 0) {
        // Rounded to a whole number less the used points, as the dialogs show them.
        return QString::number(qRound(cardTotal().toDouble()) - used);
    }
    // Processing events after Tab lets the focus-out lookup finish before anything is asserted.
    static void tab(QWidget* from) {
        QTest::keyClick(from, Qt::Key_Tab);
        QApplication::processEvents();
    }

    ui::ScriptedResponder responder;
};

TEST_F(DemoLoyalty, CardLookupsReadTheCardTheDoctorAndTheirPoints) {
    CardLookup card = LookupCard(app::session(), "VR", "H000102");
    EXPECT_EQ(card.outcome, CardLookup::Outcome::Found);
    // A found card's total equals the sum of its card transactions.
    EXPECT_EQ(card.total, cardTotal());
    EXPECT_GT(card.total, Money::fromString("1234.56"));
    ASSERT_TRUE(card.holder.has_value());
    EXPECT_FALSE(card.holder->isEmpty());

    // A lower-case number with a trailing space is not found, and the message quotes the number as
    // typed.
    card = LookupCard(app::session(), "VR", "h000102 ");
    EXPECT_EQ(card.outcome, CardLookup::Outcome::NotFound);
    EXPECT_EQ(card.message, "Card number 'h000102 ' is not found on file.");
    EXPECT_EQ(LookupCard(app::session(), "VR", "").outcome, CardLookup::Outcome::Empty);
    // An apostrophe is only a character of the number.
    EXPECT_EQ(LookupCard(app::session(), "VR", "O'1").outcome, CardLookup::Outcome::NotFound);

    // A doctor's card that has earned nothing gives NoPoints but still fills the holder. With the
    // fourth argument true, the same lookup counts as Found.
    card = LookupCard(app::session(), "DL", "D001");
    EXPECT_EQ(card.outcome, CardLookup::Outcome::NoPoints);
    EXPECT_EQ(card.message, "Card did not earned points yet.");
    EXPECT_EQ(*card.holder, "RAMOS, LUIS A");
    EXPECT_EQ(LookupCard(app::session(), "DL", "D001", true).outcome,
              CardLookup::Outcome::Found);
    // After a 1,200 HospitalPoints row is added, a lookup with code "X" reads that total for the
    // doctor.
    db.execute("INSERT INTO Billing..DoctorsLoyaltyTrans (DoctorID, HospitalPoints) "
               "VALUES ('D001', 1200)");
    EXPECT_EQ(LookupCard(app::session(), "X", "D001").total, Money::fromString("1200"));
}

class RedeemDialog : public DemoLoyalty {
protected:
    // The inputs are set as properties before the dialog is shown and activated.
    void open(const QString& code, const QString& bill) {
        window = std::make_unique<frmLoyaltyCardRedeem>();
        window->setProperty("LoyaltyCode", code);
        window->setProperty("UsedPoints", 0);
        window->setProperty("Amount", QVariant::fromValue(Money()));
        window->setProperty("ChargeSlip", QVariant::fromValue(Money::fromString(bill)));
        window->setProperty("CardNo", QString());
        activate(window.get());
    }
    // Ticks the with-card box, types the number and tabs out, which runs the lookup.
    void typeCard(const QString& card) {
        window->chkWithCard->click();
        window->txtCardNo->setFocus();
        QTest::keyClicks(window->txtCardNo, card);
        tab(window->txtCardNo);
    }
    std::unique_ptr<frmLoyaltyCardRedeem> window;
};

TEST_F(RedeemDialog, OpensWithTheBillAndZeroAndLooksTheCardUpOnLeaving) {
    open("VR", "1234.56");
    EXPECT_EQ(window->windowTitle(), "Loyalty Card");
    // The bill is shown with separators, and the amount starts at 0.00.
    EXPECT_EQ(window->txtChargeSlip->text(), "1,234.56");
    EXPECT_EQ(window->txtAmount->text(), "0.00");
    EXPECT_TRUE(window->chkWithCard->hasFocus());
    EXPECT_TRUE(window->txtCardNo->isEnabled());
    EXPECT_FALSE(window->property("Accepted").toBool());
    typeCard("H000102");
    EXPECT_TRUE(responder.prompts().isEmpty()) << responder.texts().join("|").toStdString();
    EXPECT_FALSE(window->txtCardHolder->text().isEmpty());
    EXPECT_EQ(window->txtPoints->text(), cardPoints());
    // The proposal is the smaller of the card's points and the whole part of 1,234.56, which is
    // 1234. The focus then moves to the amount box.
    EXPECT_EQ(window->txtAmount->text(), "1234");
    EXPECT_TRUE(window->txtAmount->hasFocus());
    window->cmdAccept->click();
    EXPECT_TRUE(window->property("Accepted").toBool());
    EXPECT_EQ(window->property("CardNo").toString(), "H000102");
    EXPECT_EQ(Money::fromVariant(window->property("Amount")), Money::fromString("1234"));
}

TEST_F(RedeemDialog, AnUnknownCardKeepsTheFocusAndClearsTheHolder) {
    open("VR", "500");
    typeCard("H999");
    ASSERT_EQ(responder.texts(), QStringList{"Card number 'H999' is not found on file."});
    EXPECT_TRUE(window->txtCardNo->hasFocus());
    EXPECT_TRUE(window->txtCardHolder->text().isEmpty());
    // The failed lookup leaves the amount at its opening 0.00.
    EXPECT_EQ(window->txtAmount->text(), "0.00");
}

TEST_F(RedeemDialog, MoreThanTheBillOrThePointsIsRefusedOnLeavingAndAtAccept) {
    open("VR", "1234.56");
    typeCard("H000102");
    window->txtAmount->setText("1300");
    // Leaving the box with 1300, above the 1,234.56 bill, shows the refusal and keeps the focus in
    // the box.
    tab(window->txtAmount);
    EXPECT_EQ(responder.texts().last(),
              "Points to apply must be less than or equal to the amount of charge slip.");
    EXPECT_TRUE(window->txtAmount->hasFocus());
    // Accept pressed without the focus leaving the box (its access key) runs the check first.
    window->cmdAccept->click();
    // Accept ran the check again, giving a second message, and did not accept.
    EXPECT_EQ(responder.texts().size(), 2);
    EXPECT_FALSE(window->property("Accepted").toBool());
    window->txtAmount->setText("-5");
    window->cmdAccept->click();
    EXPECT_EQ(responder.texts().last(), "Points to apply must not be negative.");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(RedeemDialog, AProposalAboveTheCapIsRefusedAtAccept) {
    // Tops the card up so its total is exactly 80,000, whatever the demo left on it.
    db.execute("INSERT INTO Billing..CardTransaction (CardNumber, Points) VALUES "
               "('H000102', ?)",
               {QVariant::fromValue(Money::fromString("80000") - cardTotal())});
    open("VR", "100000");
    typeCard("H000102");
    EXPECT_EQ(window->txtAmount->text(), "80000");
    window->chkWithCard->setFocus();
    // Accept refuses the uncapped 80,000 proposal and the dialog stays open. An amount of 50,000
    // is then accepted.
    window->cmdAccept->click();
    EXPECT_EQ(responder.texts().last(), "Card holder can only redeem 50,000 points per transaction.");
    EXPECT_FALSE(window->property("Accepted").toBool());
    EXPECT_TRUE(window->isVisible());
    window->txtAmount->setText("50000");
    window->cmdAccept->click();
    EXPECT_TRUE(window->property("Accepted").toBool());
    EXPECT_EQ(Money::fromVariant(window->property("Amount")), Money::fromString("50000"));
}

TEST_F(RedeemDialog, AcceptWithoutTheCardOrEmptyAndRejectAnswerAsTheCallersExpect) {
    open("VR", "500");
    window->chkWithCard->click();
    window->cmdAccept->click();
    // With the box ticked and no number, Accept asks for one and stays open.
    EXPECT_EQ(responder.texts().last(), "Please enter the card number.");
    EXPECT_TRUE(window->isVisible());
    window->txtCardNo->setText("H000102");
    window->chkWithCard->click();
    // Unticking disables the box. Accept then answers not accepted, an empty CardNo and zero
    // Amount, even though a number was typed.
    EXPECT_FALSE(window->txtCardNo->isEnabled());
    window->cmdAccept->click();
    EXPECT_FALSE(window->property("Accepted").toBool());
    EXPECT_EQ(window->property("CardNo").toString(), "");
    EXPECT_EQ(Money::fromVariant(window->property("Amount")), Money());

    open("DL", "500");
    // The DL code gives the doctors' title.
    EXPECT_EQ(window->windowTitle(), "Doctors' Loyalty Program");
    window->setProperty("CardNo", "D001");
    // Escape closes without accepting and leaves the caller's CardNo as it was.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->property("Accepted").toBool());
    EXPECT_EQ(window->property("CardNo").toString(), "D001");
}

// The shared redemption opens the registered dialog by name and posts what it answers.
TEST_F(RedeemDialog, TheWorkspaceRedemptionPostsThePointsAccepted) {
    // Registers the dialogs so the workspace can open the redeem dialog by name.
    registerPackageAndLoyaltyWindows(app::windows());
    const auto sum = [this] {
        return Money::fromVariant(db.scalar("SELECT SUM(Points) FROM Billing..CardTransaction "
                                            "WHERE CardNumber = 'H000102'"));
    };
    const Money before = sum();
    const QString shown = cardPoints();
    QString points;
    // Drives the modal dialog as a user would and returns its own result as the modal answer.
    responder.onModal([&](QDialog& dialog) {
        auto& redeem = dynamic_cast<frmLoyaltyCardRedeem&>(dialog);
        redeem.show();
        redeem.activateWindow();
        if (!QTest::qWaitForWindowActive(&redeem))
            return int(QDialog::Rejected);
        redeem.chkWithCard->click();
        redeem.txtCardNo->setFocus();
        QTest::keyClicks(redeem.txtCardNo, "H000102");
        tab(redeem.txtCardNo);
        points = redeem.txtPoints->text();
        redeem.txtAmount->setText("100");
        redeem.cmdAccept->click();
        return redeem.result();
    });
    workspace::StandardLoyaltyPrompts prompts(nullptr);
    workspace::RedeemLoyaltyPoints(app::session(), "VR", QString(),
                                   {"260002", "H000102", "301", "1001"},
                                   workspace::inPatientLoyalty(), prompts);
    // The dialog showed the same points the test computes, and the posting lowered the card's sum
    // by exactly the 100 accepted.
    EXPECT_EQ(points, shown);
    EXPECT_EQ(sum(), before - Money::fromString("100"));
}

TEST_F(DemoLoyalty, TheInquiryShowsTheRedeemablePointsOnly) {
    frmLoyaltyCardInquiry window;
    // The 250 used points are taken off the shown points.
    window.setProperty("UsedPoints", 250);
    activate(&window);
    EXPECT_TRUE(window.txtCardNo->hasFocus());
    QTest::keyClicks(window.txtCardNo, "H000102");
    // Return runs the lookup and moves the focus to the holder box.
    QTest::keyClick(window.txtCardNo, Qt::Key_Return);
    QApplication::processEvents();
    const QString shown = cardPoints(250);
    EXPECT_EQ(window.txtPoints->text(), shown);
    EXPECT_TRUE(window.txtCardHolder->hasFocus());
    window.txtCardNo->setFocus();
    window.txtCardNo->setText("NOBODY");
    // An unknown number keeps the focus in the card box, clears the holder and leaves the earlier
    // points showing.
    tab(window.txtCardNo);
    EXPECT_EQ(responder.texts().last(), "Card number 'NOBODY' is not found on file.");
    EXPECT_TRUE(window.txtCardNo->hasFocus());
    EXPECT_EQ(window.txtPoints->text(), shown);
    EXPECT_TRUE(window.txtCardHolder->text().isEmpty());
    EXPECT_TRUE(window.LookupDoctorCard() == false);
    window.txtCardNo->setText("D001");
    EXPECT_TRUE(window.LookupDoctorCard());
    // D001 has earned nothing in this data, so its points show 0 − 250 = −250.
    EXPECT_EQ(window.txtPoints->text(), "-250");
    window.setProperty("Accepted", true);
    // Reject clears an Accepted that was already set and hides the window.
    window.cmdReject->click();
    EXPECT_FALSE(window.property("Accepted").toBool());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
