/*
 * Tests RedeemLoyaltyPoints. Under "UPDATE BILL" it posts a points redemption as a credit line and
 * records the points taken off a card or a doctor; under "ADJUST BILL" it takes back a posted
 * redemption that the clerk picks. LoyaltyPrompts plays the clerk: Answers returns scripted dialog
 * and pick replies and logs what it was asked, while FirstPosted picks the first line the
 * posted-charges procedure offers. The fixture seeds admission 1001 and four revenue codes. Its
 * helpers read bill lines, card movements and doctor movements back as '|'-joined rows, and
 * ScriptedResponder collects the message boxes.
 */
#include "app/application_title.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"
#include "workspace/loyalty_redemption.h"

#include <gtest/gtest.h>

using namespace workspace;
using base::Money;

namespace {

// Answers the dialog and the posted-line picker as told, and records what they were asked.
class Answers : public LoyaltyPrompts {
public:
    // Logs the code and the services figure to four places, e.g. "VR|5000.0000" for a 5000 charge,
    // then hands back the scripted reply; an empty reply plays a dialog closed without an answer.
    std::optional<Redemption> redeem(const QString& code, const Money& services) override {
        asked << code + "|" + services.toFixed4();
        return dialog;
    }
    // Logs type|code|admission, e.g. "I|VR|1001" under the in-patient settings; an empty pick
    // means the clerk chose no line.
    std::optional<Posted> pickPosted(const QString& type, const QString& code,
                                     const QString& idNum) override {
        asked << type + "|" + code + "|" + idNum;
        return picked;
    }
    std::optional<Redemption> dialog;
    std::optional<Posted> picked;
    QStringList asked;
};

Money money(double amount) {
    return Money::fromDouble(amount);
}

// The clerk picks the first line "Posted Charges" offers, as the billing component lists it.
class FirstPosted : public Answers {
public:
    explicit FirstPosted(db::Connection& c) : m_c(c) {}
    std::optional<Posted> pickPosted(const QString& type, const QString& code,
                                     const QString& idNum) override {
        // Asks the same procedure the picker lists from and takes its first row; with no row it
        // picks nothing, so the adjustment posts nothing.
        const db::Recordset offered =
            m_c.call(QStringLiteral("BILLING..sp_PARS_LoadPostedCharges"), {type, code, idNum});
        if (offered.eof())
            return std::nullopt;
        return Posted{offered.text("ItemID"), offered.text("RefNum"), offered.money("Amount")};
    }

private:
    db::Connection& m_c;
};

// Counts the VR lines still offered for taking back; the tests expect a line to drop out once its
// reversal is posted.
int offered(db::Connection& c, const QString& type, const QString& idNum) {
    return c.call(QStringLiteral("BILLING..sp_PARS_LoadPostedCharges"), {type, "VR", idNum})
        .recordCount();
}

// Admission 1001 with a laboratory charge; the clerk E1 redeems on it from room 301.
class LoyaltyRedemption : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        logIn();
        testkit::addPatient(db);
        testkit::addAdmission(db, {QStringLiteral("1001")});
        // LB is the debit charge, CF a credit discount that makes a new redemption be refused, and
        // VR and DL are the two redemption codes, both with LGRP 'V'.
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('CF', 'SENIOR', 'C', 'D'), "
                   "('VR', 'LOYALTY POINTS', 'C', 'V'), ('DL', 'DOCTOR''S POINTS', 'C', 'V')");
    }
    void charge(const QString& code, double amount, const QString& idNum = QStringLiteral("1001"),
                const QString& drCr = QStringLiteral("D")) {
        testkit::ChargeSpec line;
        line.idNum = idNum;
        line.revenueId = code;
        line.amount = money(amount);
        // A negative amount is always posted as a credit, so charge("CF", -100) gives a credit
        // line whatever drCr says.
        line.drCr = amount < 0 ? QStringLiteral("C") : drCr;
        testkit::addCharge(db, line);
    }
    void redeem(const QString& code, const QString& mode,
                const LoyaltySettings& settings = inPatientLoyalty(),
                const QString& idNum = QStringLiteral("1001")) {
        // Every call goes through the scripted answers with room 301 and user E1, which the posted
        // lines are expected to carry.
        RedeemLoyaltyPoints(
            db, code, mode,
            {idNum, QStringLiteral("H01"), QStringLiteral("301"), QStringLiteral("E1")}, settings,
            answers);
    }
    // The posted loyalty lines: code|item|amount|DrCr|room|user.
    QStringList lines(const QString& table = QStringLiteral("Billing..tbBillDailyBill")) {
        QStringList out;
        // Only loyalty lines are read, in posting order, so each test compares the whole sequence;
        // the table argument lets the out-patient test read its own bill table.
        for (db::Recordset r = db.query(QStringLiteral("SELECT RevenueID, ItemID, Amount, DrCr, "
                                                       "RoomID, UserID FROM %1 WHERE RevenueID "
                                                       "IN ('VR', 'DL') ORDER BY LineID")
                                            .arg(table));
             !r.eof(); r.next())
            out << QStringList{r.text("RevenueID"), r.text("ItemID"), r.money("Amount").toFixed4(),
                               r.text("DrCr"),      r.text("RoomID"), r.text("UserID")}
                       .join('|');
        return out;
    }
    // The reference of the first line of the code.
    QString reference(const QString& code) {
        // Only the first line counts, so a later line under the same code, such as a reversal, is
        // not looked at.
        return db
            .scalar("SELECT RefNum FROM Billing..tbBillDailyBill WHERE RevenueID = ? "
                    "ORDER BY LineID LIMIT 1",
                    {code})
            .toString();
    }
    // Card movements: card|points|HospNum|IDNum|user.
    QStringList cards() {
        QStringList out;
        for (db::Recordset r = db.query("SELECT CardNumber, Points, HospNum, IDNum, UserID FROM "
                                        "Billing..CardTransaction ORDER BY LineID");
             !r.eof(); r.next())
            out << QStringList{r.text("CardNumber"), r.money("Points").toFixed4(),
                               r.text("HospNum"), r.text("IDNum"), r.text("UserID")}
                       .join('|');
        return out;
    }
    // Doctors' movements: doctor|points|IDNum|type|reference.
    QStringList doctors() {
        QStringList out;
        for (db::Recordset r = db.query("SELECT DoctorID, HospitalPoints, IDNum, PatientType, "
                                        "RefNum FROM Billing..DoctorsLoyaltyTrans ORDER BY LineID");
             !r.eof(); r.next())
            out << QStringList{r.text("DoctorID"), r.money("HospitalPoints").toFixed4(),
                               r.text("IDNum"), r.text("PatientType"), r.text("RefNum")}
                       .join('|');
        return out;
    }

    Answers answers;
    ui::ScriptedResponder responder;
};

TEST_F(LoyaltyRedemption, ARedemptionPostsTheCreditAndTakesThePointsOffTheCard) {
    charge(QStringLiteral("LB"), 5000);
    answers.dialog = LoyaltyPrompts::Redemption{true, QStringLiteral("H01"), money(1234.5)};
    redeem(QStringLiteral("VR"), QStringLiteral("UPDATE BILL"));
    // The dialog is offered the gross charges as the amount the points may pay.
    EXPECT_EQ(answers.asked, QStringList{QStringLiteral("VR|5000.0000")});
    // A credit, stored negative like every credit, under the slip it was posted on.
    EXPECT_EQ(lines(), QStringList{QStringLiteral("VR||-1234.5000|C|301|E1")});
    EXPECT_FALSE(reference(QStringLiteral("VR")).isEmpty());
    // The card loses the same amount, recorded against the admission and the clerk.
    EXPECT_EQ(cards(), QStringList{QStringLiteral("H01|-1234.5000|H01|1001|E1")});
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(LoyaltyRedemption, NothingIsPostedWithoutSomethingToPayOrAnAcceptedAmount) {
    struct Case {
        const char* name;
        double discount;
        double charges;
        std::optional<LoyaltyPrompts::Redemption> dialog;
        bool asksDialog;
        QStringList prompts;
    };
    const QString refusal = QStringLiteral(
        "Redemtion of points is not allowed because the patient availed of other discounts.");
    // A discount line stops the redemption before the dialog, with a refusal. With nothing charged
    // there is neither a dialog nor a message. A declined dialog, zero points or a closed dialog
    // each ask but post nothing.
    const QList<Case> cases{
        {"discount",
         -100,
         5000,
         LoyaltyPrompts::Redemption{true, "H01", money(10)},
         false,
         {refusal}},
        {"nothing to pay", 0, 0, LoyaltyPrompts::Redemption{true, "H01", money(10)}, false, {}},
        {"not accepted", 0, 5000, LoyaltyPrompts::Redemption{false, "", money(0)}, true, {}},
        {"zero points", 0, 5000, LoyaltyPrompts::Redemption{true, "H01", money(0)}, true, {}},
        {"no dialog", 0, 5000, std::nullopt, true, {}},
    };
    for (const Case& c : cases) {
        // Only bill lines are cleared between cases. Card movements are not, so a posting in any
        // case would also fail the cards() check of every later case.
        db.execute("DELETE FROM Billing..tbBillDailyBill");
        if (c.charges)
            charge(QStringLiteral("LB"), c.charges);
        if (c.discount)
            charge(QStringLiteral("CF"), c.discount);
        answers.dialog = c.dialog;
        answers.asked.clear();
        responder.clear();
        // The loop passes an empty mode; the captioned check after it repeats the refusal under
        // "UPDATE BILL".
        redeem(QStringLiteral("VR"), QString());
        EXPECT_EQ(!answers.asked.isEmpty(), c.asksDialog) << c.name;
        EXPECT_EQ(responder.texts(), c.prompts) << c.name;
        EXPECT_TRUE(lines().isEmpty()) << c.name;
        EXPECT_TRUE(cards().isEmpty()) << c.name;
    }
    // The refusal is captioned with the program's title.
    db.execute("DELETE FROM Billing..tbBillDailyBill");
    charge(QStringLiteral("LB"), 5000);
    charge(QStringLiteral("CF"), -100);
    responder.clear();
    redeem(QStringLiteral("VR"), QStringLiteral("UPDATE BILL"));
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, app::applicationTitle());
}

TEST_F(LoyaltyRedemption, AnAdjustmentTakesThePickedRedemptionBackWhateverTheDiscounts) {
    charge(QStringLiteral("LB"), 5000);
    charge(QStringLiteral("CF"), -100);
    // A redemption posted earlier by another clerk under slip S9, stored to three places.
    db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, Quantity, "
               "Amount, DrCr, UserID) VALUES ('1001', 'VR', '', 'S9', 1, -1234.567, 'C', 'E0')");
    answers.picked = LoyaltyPrompts::Posted{QString(), QStringLiteral("S9"), money(-1234.567)};
    // Adjusting is not stopped by the CF discount that refuses a new redemption.
    redeem(QStringLiteral("VR"), QStringLiteral("ADJUST BILL"));
    EXPECT_EQ(answers.asked, QStringList{QStringLiteral("I|VR|1001")});
    // Taken back under the redemption's own reference, to the cent the line shows.
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("VR||-1234.5670|C||E0"),
                                    QStringLiteral("VR||1234.5700|C|301|E1")}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'S9'"), 2);
    // The points go back to the patient's own number, whatever card paid.
    EXPECT_EQ(cards(), QStringList{QStringLiteral("H01|1234.5700|H01|1001|E1")});

    // With no line picked, a second adjustment adds neither a bill line nor a card movement.
    answers.picked.reset();
    redeem(QStringLiteral("VR"), QStringLiteral("ADJUST BILL"));
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(cards().size(), 1);
}

TEST_F(LoyaltyRedemption, ADoctorsPointsNameTheDoctorOnTheLineAndInTheStatement) {
    charge(QStringLiteral("LB"), 5000);
    answers.dialog = LoyaltyPrompts::Redemption{true, QStringLiteral("D5"), money(200)};
    redeem(QStringLiteral("DL"), QStringLiteral("UPDATE BILL"));
    // The new line's reference is read back so the reversal can pick it, as a clerk would.
    const QString slip = reference(QStringLiteral("DL"));
    answers.picked = LoyaltyPrompts::Posted{QStringLiteral("D5"), slip, money(-200)};
    redeem(QStringLiteral("DL"), QStringLiteral("ADJUST BILL"));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("DL|D5|-200.0000|C|301|E1"),
                                    QStringLiteral("DL|D5|200.0000|C|301|E1")}));
    // The redemption's doctor movement has no reference, while the reversal carries the slip; both
    // use patient type I. DL touches no card.
    EXPECT_EQ(doctors(), (QStringList{QStringLiteral("D5|-200.0000|1001|I|"),
                                      QStringLiteral("D5|200.0000|1001|I|") + slip}));
    EXPECT_TRUE(cards().isEmpty());
}

TEST_F(LoyaltyRedemption, AFailingPointsStatementLeavesNoBillLine) {
    charge(QStringLiteral("LB"), 5000);
    answers.dialog = LoyaltyPrompts::Redemption{true, QStringLiteral("H01"), money(100)};
    const QString name = QStringLiteral("Billing..spCash_Insert_CardTransaction_Deduct");
    auto& registry = db::ProcedureRegistry::instance();
    // The stored procedure is copied before it is replaced, so it can be put back for the other
    // tests. EXPECT_THROW does not end the test, so the restore still runs.
    const db::Procedure saved = *registry.find(name);
    registry.add(name, [](db::Connection&, const QVariantList&) -> db::Recordset {
        throw db::DbError(QStringLiteral("The card server is down."));
    });
    EXPECT_THROW(redeem(QStringLiteral("VR"), QStringLiteral("UPDATE BILL")), db::DbError);
    registry.add(name, saved);
    // With the card statement failing, no credit line may remain on the bill.
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(LoyaltyRedemption, TheOutPatientRedemptionShowsTheAmountAndPostsOnTheVisit) {
    testkit::addAdmission(db, {QStringLiteral("1001B")});
    charge(QStringLiteral("LB"), 150, QStringLiteral("1001B"));
    answers.dialog = LoyaltyPrompts::Redemption{true, QStringLiteral("H01"), money(150)};
    // Out-patient settings show the amount as a message and post to the out-patient bill table, on
    // the visit number 1001B.
    redeem(QStringLiteral("VR"), QString(), outPatientLoyalty(), QStringLiteral("1001B"));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("150.00")});
    EXPECT_EQ(lines(QStringLiteral("Billing..tbBillOPDailyOut")),
              QStringList{QStringLiteral("VR||-150.0000|C|301|E1")});
    EXPECT_EQ(cards(), QStringList{QStringLiteral("H01|-150.0000|H01|1001B|E1")});
}

TEST_F(LoyaltyRedemption, ThePointsPayTheChargesLessPhicAndWhatWasRedeemed) {
    charge(QStringLiteral("LB"), 5000);
    // Posted as the redemption posts it.
    charge(QStringLiteral("VR"), -1234.5, QStringLiteral("1001"), QStringLiteral("C"));
    db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
               "VALUES ('1001', 'LB', 1000)");
    // Worked numbers: services are the 5000 charge less the 1000 share in the Medicare charges and
    // the 1234.5 already redeemed, giving 2765.5; the redeemed sum comes back as Loyalty.
    db::Recordset bill =
        db.call(QStringLiteral("Billing..sp_PARS_ComputeHospitalBill_Loyalty"), {"1001"});
    ASSERT_FALSE(bill.eof());
    EXPECT_EQ(bill.money("Services"), money(2765.5));
    EXPECT_EQ(bill.money("Discount"), Money());
    EXPECT_EQ(bill.money("Loyalty"), money(1234.5));
    // The -100 CF credit then shows as a positive Discount of 100.
    charge(QStringLiteral("CF"), -100);
    EXPECT_EQ(db.call(QStringLiteral("Billing..sp_PARS_ComputeHospitalBill_Loyalty"), {"1001"})
                  .money("Discount"),
              money(100));
}

TEST_F(LoyaltyRedemption, ARedemptionLowersTheBillAndItsReversalRestoresItOnce) {
    charge(QStringLiteral("LB"), 5000);
    FirstPosted clerk(db);
    const LoyaltyAccount account{"1001", "H01", "301", "E1"};
    // The balance comes from the server's bill figures, so each step checks the effect on the bill
    // itself.
    const auto balance = [this] { return server::bill::figures(db, "1001").balance(); };
    clerk.dialog = LoyaltyPrompts::Redemption{true, QStringLiteral("H01"), money(1000)};
    RedeemLoyaltyPoints(db, "VR", "UPDATE BILL", account, inPatientLoyalty(), clerk);
    EXPECT_EQ(balance(), money(4000));
    ASSERT_EQ(offered(db, "I", "1001"), 1);
    // The pick is captured before the reversal so it can be replayed later as a stale choice.
    const auto picked = clerk.pickPosted("I", "VR", "1001");

    RedeemLoyaltyPoints(db, "VR", "ADJUST BILL", account, inPatientLoyalty(), clerk);
    EXPECT_EQ(balance(), money(5000));
    EXPECT_EQ(offered(db, "I", "1001"), 0);
    EXPECT_EQ(cards(), (QStringList{QStringLiteral("H01|-1000.0000|H01|1001|E1"),
                                    QStringLiteral("H01|1000.0000|H01|1001|E1")}));

    // A second workstation that listed the line before it was taken back.
    Answers late;
    late.picked = picked;
    // Replaying the taken-back line must only show the message, leaving the balance, the cards and
    // the lines as they were.
    RedeemLoyaltyPoints(db, "VR", "ADJUST BILL", account, inPatientLoyalty(), late);
    EXPECT_EQ(responder.texts(),
              QStringList{QStringLiteral("This redemption was already taken back.")});
    EXPECT_EQ(balance(), money(5000));
    EXPECT_EQ(cards().size(), 2);
    EXPECT_EQ(lines().size(), 2);
}

TEST_F(LoyaltyRedemption, ARedemptionPostedWithoutAReferenceIsTakenBackUnderNone) {
    charge(QStringLiteral("LB"), 5000);
    db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, Quantity, "
               "Amount, DrCr, UserID) VALUES ('1001', 'VR', '', '', 1, -300, 'C', 'E0')");
    FirstPosted clerk(db);
    // A redemption with an empty RefNum is reversed under an empty RefNum too, giving two such
    // lines and a 300-point return to the card.
    RedeemLoyaltyPoints(db, "VR", "ADJUST BILL", {"1001", "H01", "301", "E1"}, inPatientLoyalty(),
                        clerk);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'VR' "
                        "AND RefNum = ''"),
              2);
    EXPECT_EQ(offered(db, "I", "1001"), 0);
    EXPECT_EQ(cards(), QStringList{QStringLiteral("H01|300.0000|H01|1001|E1")});
}

// The demo's card holder: 500 points redeemed on 260002, 300 on the visit 000455B.
class DemoRedemptions : public DemoSessionTest {
protected:
    Money balance(const char* idNum) { return server::bill::figures(db, idNum).balance(); }
    Money points() {
        // Sums every movement on the demo card, so the tests compare the sum before and after
        // rather than against a fixed figure.
        return Money::fromVariant(
            db.scalar("SELECT SUM(Points) FROM Billing..CardTransaction WHERE CardNumber = "
                      "'H000102'"));
    }
    ui::ScriptedResponder responder;
};

TEST_F(DemoRedemptions, TheRedeemedPointsAreTakenOffTheBills) {
    EXPECT_EQ(balance("260002"), money(6750));
    EXPECT_EQ(balance("000455B"), money(3070));
}

TEST_F(DemoRedemptions, TakingBack260002sPointsRestoresTheBillAndTheCardOnce) {
    FirstPosted clerk(db);
    const LoyaltyAccount account{"260002", "H000102", "301", "1001"};
    const Money before = points();
    RedeemLoyaltyPoints(db, "VR", "ADJUST BILL", account, inPatientLoyalty(), clerk);
    // The 500 points come back, 6750 + 500 = 7250, with the reversal filed under the redemption's
    // reference.
    EXPECT_EQ(balance("260002"), money(7250));
    EXPECT_EQ(points(), before + money(500));
    EXPECT_EQ(offered(db, "I", "260002"), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '260002' "
                        "AND RevenueID = 'VR' AND RefNum = 'CS0000060'"),
              2);
    // Nothing is offered any more: a second press posts nothing.
    RedeemLoyaltyPoints(db, "VR", "ADJUST BILL", account, inPatientLoyalty(), clerk);
    EXPECT_EQ(points(), before + money(500));
    EXPECT_EQ(balance("260002"), money(7250));
}

} // namespace
