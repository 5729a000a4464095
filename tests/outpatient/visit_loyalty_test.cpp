/*
 * Tests for outpatient::RedeemVisitPoints, run against a session database that holds outpatient
 * visit OP7 of H01 with a 500.00 laboratory charge. VR and DL are set up as loyalty credit codes.
 * Answers stands in for the loyalty dialogs, and ui::ScriptedResponder records any notification.
 * One test expects a billed visit to be refused before any dialog or posting. The other redeems
 * doctor's points on an open visit and then reverses them.
 */
#include "outpatient/visit_billing.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"
#include "workspace/loyalty_redemption.h"

#include <gtest/gtest.h>

using base::Money;

namespace {

class Answers : public workspace::LoyaltyPrompts {
public:
    // Counts each call so a test can prove that no redemption dialog was shown.
    std::optional<Redemption> redeem(const QString&, const Money&) override {
        ++dialogs;
        return dialog;
    }
    // Returns the scripted entry that an ADJUST BILL run reverses.
    std::optional<Posted> pickPosted(const QString&, const QString&, const QString&) override {
        return picked;
    }
    std::optional<Redemption> dialog;
    std::optional<Posted> picked;
    int dialogs = 0;
};

// Visit OP7 of H01 with a 500.00 laboratory charge.
class VisitLoyalty : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        logIn();
        testkit::addPatient(db);
        testkit::addAdmission(db, {QStringLiteral("OP7"), QStringLiteral("H01")});
        // Both loyalty codes are credits in group V. The doubled quote escapes the apostrophe
        // inside the SQL literal.
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('VR', 'LOYALTY POINTS', 'C', 'V'), "
                   "('DL', 'DOCTOR''S POINTS', 'C', 'V')");
        testkit::ChargeSpec line;
        line.idNum = QStringLiteral("OP7");
        line.amount = Money::fromDouble(500);
        testkit::addCharge(db, line);
    }
    // Every call targets the same visit identifiers, so tests vary only the kind, the mode and the
    // billing date.
    bool redeem(const QString& kind, const QString& mode, const QString& billingDate = {}) {
        return outpatient::RedeemVisitPoints(db, kind, mode, billingDate,
                                             {QStringLiteral("OP7"), QStringLiteral("H01"),
                                              QStringLiteral("ER"), QStringLiteral("E1")},
                                             answers);
    }
    // code|item|amount of the visit's loyalty lines.
    QStringList lines() {
        // Ordering by LineID puts a reversal after the line it cancels, and toFixed4 fixes the
        // text at four decimals.
        QStringList out;
        for (db::Recordset r = db.query("SELECT RevenueID, ItemID, Amount FROM "
                                        "Billing..tbBillOPDailyOut WHERE RevenueID IN ('VR', 'DL') "
                                        "ORDER BY LineID");
             !r.eof(); r.next())
            out << r.text("RevenueID") + "|" + r.text("ItemID") + "|" +
                       r.money("Amount").toFixed4();
        return out;
    }
    // The table name is spliced into the SQL as given.
    int rows(const char* table) {
        return db.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table)).integer("n");
    }
    Answers answers;
    ui::ScriptedResponder responder;
};

TEST_F(VisitLoyalty, ABilledVisitIsRefusedBeforeAnythingIsAskedOrPosted) {
    for (const QString& mode : {QStringLiteral("UPDATE BILL"), QStringLiteral("ADJUST BILL")}) {
        // Clearing the responder per mode makes the size check count only this mode's
        // notifications.
        responder.clear();
        answers.dialog = workspace::LoyaltyPrompts::Redemption{true, "C9", Money::fromDouble(150)};
        answers.picked = workspace::LoyaltyPrompts::Posted{{}, "R1", Money::fromDouble(150)};
        EXPECT_FALSE(redeem(QStringLiteral("VR"), mode, QStringLiteral(" 12/05/2026 ")));
        ASSERT_EQ(responder.prompts().size(), 1);
        EXPECT_EQ(responder.prompts()[0].title, QStringLiteral("Notification"));
        EXPECT_TRUE(responder.prompts()[0].text.startsWith(
            QStringLiteral("The patient's account was already closed (BILLED).")));
    }
    // Dialogs stay at zero across both modes, so the refusal comes before any question.
    EXPECT_EQ(answers.dialogs, 0);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(rows("Billing..CardTransaction"), 0);
}

TEST_F(VisitLoyalty, AnOpenVisitRedeemsOnItsOwnLedgerAndTakesItBack) {
    answers.dialog = workspace::LoyaltyPrompts::Redemption{true, "D7", Money::fromDouble(150)};
    // A whitespace-only billing date is expected to count as an open visit.
    EXPECT_TRUE(redeem(QStringLiteral("DL"), QStringLiteral("UPDATE BILL"), QStringLiteral("  ")));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("DL|D7|-150.0000")});
    const QString slip =
        db.scalar("SELECT RefNum FROM Billing..tbBillOPDailyOut WHERE RevenueID = 'DL'").toString();
    // The picked amount is off by a fraction, yet the expected reversal below is exactly 150.0000.
    answers.picked = workspace::LoyaltyPrompts::Posted{"D7", slip, Money::fromDouble(-150.004)};
    EXPECT_TRUE(redeem(QStringLiteral("DL"), QStringLiteral("ADJUST BILL")));
    EXPECT_EQ(lines(),
              (QStringList{QStringLiteral("DL|D7|-150.0000"), QStringLiteral("DL|D7|150.0000")}));
    // The original redemption and its reversal each add one row to the doctor's ledger.
    EXPECT_EQ(rows("Billing..DoctorsLoyaltyTrans"), 2);
}

} // namespace
