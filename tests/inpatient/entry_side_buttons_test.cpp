/*
 * Tests the Transaction Entry page's Delete Doctor and Redeem buttons. The fixture adds four
 * revenue codes, posts a doctor's fee and a laboratory line, and only then opens the workspace, so
 * the page loads both lines. The scripted responder answers each box and records its title, text,
 * icon and default button, so every test checks what the clerk was told as well as what is left in
 * the daily bill table. FirstPosted is set as the revenue pick list before the page opens and
 * removed at tear-down.
 */
#include "app/window_registry.h"
#include "components/billing.h"
#include "inpatient/transaction_entry_page.h"
#include "open_workspace.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// Picks the first posted line offered.
class FirstPosted : public components::RevenuePickList {
public:
    // It never offers a code, so any lookup through this list that needs a revenue code finds
    // none.
    std::optional<QString> pickCode(db::Connection&, const QString&, const QString&,
                                    const components::SearchQuery&) override {
        return std::nullopt;
    }
    std::optional<components::PostedCharge>
    pickPosted(db::Connection& c, const QString&, const QString&,
               const components::SearchQuery& query) override {
        // The query is run exactly as the caller built it, and only the current row is read, which
        // is the first row returned.
        const db::Recordset rows = query.runUnchanged(c);
        // An empty result means nothing matched, so no posted charge is offered.
        if (rows.eof())
            return std::nullopt;
        QStringList columns;
        // Every field of that row is collected as text in column order, and
        // PostedCharge::fromColumns builds the charge from that list.
        for (int i = 0; i < rows.columns().size(); ++i)
            columns << rows.field(i).toString();
        return components::PostedCharge::fromColumns(columns);
    }
};

// The side buttons of the Transaction Entry page on admission 100001: doctor D7's fee is
// posted, and a loyalty redemption.
class EntrySideButtons : public testkit::OpenWorkspaceTest {
protected:
    void SetUp() override {
        OpenWorkspaceTest::SetUp();
        // The pick list must be in place before open(), and TearDown sets it back to nullptr so
        // the shared billing object keeps no pointer to this fixture's member once the fixture is
        // gone.
        app::gBilling->clsRevenueCode.setPickList(&picks);
        // MD and DP are both 'P' lines, LB is a debit and VR a credit. Each test posts against
        // these codes.
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('MD', 'DOCTOR''S FEE', 'P', 'F'), ('DP', 'DOCTOR''S PAYMENT', 'P', "
                   "'S'), ('LB', 'LABORATORY', 'D', 'L'), ('VR', 'LOYALTY POINTS', 'C', 'V')");
        // Doctor D7's fee of 5,000 and a 2,000 laboratory line are posted before open() so the
        // workspace reads them when it loads.
        post("MD", "D7", "CS1", 5000, "P");
        post("LB", "CBC", "CS2", 2000, "D");
        open();
    }
    void TearDown() override {
        app::gBilling->clsRevenueCode.setPickList(nullptr);
        OpenWorkspaceTest::TearDown();
    }
    void post(const char* code, const char* item, const char* ref, double amount,
              const char* drCr) {
        testkit::ChargeSpec line;
        line.revenueId = code;
        line.itemId = item;
        line.refNum = ref;
        line.amount = base::Money::fromDouble(amount);
        line.drCr = drCr;
        testkit::addCharge(db, line);
    }
    // Counts the daily bill rows of one revenue code, which is how the tests see whether a delete
    // removed anything.
    int count(const char* code) {
        return db
            .scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = ?", {code})
            .toInt();
    }
    inpatient::TransactionEntryPage* page() { return window->transactionEntryPage(); }
    // The clerk starts a mode and types a doctor's line.
    void enterDoctor(const QString& doctor) {
        // The mode is set and page 2 selected directly rather than through the option buttons. Row
        // 1 then gets MD and the doctor, the delete button is enabled by hand, and the responder
        // is cleared so each test's prompts start at index 0.
        window->entryState().BillMode = QStringLiteral("UPDATE BILL");
        window->SelectPage(2);
        page()->grid->setCell(1, workspace::colDeptCode, QStringLiteral("MD"));
        page()->grid->setCell(1, workspace::colItemCode, doctor);
        page()->cmdDeleteDoctor->setEnabled(true);
        responder.clear();
    }

    FirstPosted picks;
};

// The first click, answered No, keeps the fee and shows one critical "Warning!" box whose default
// is No. The second click, answered Yes, deletes the fee and resets the page.
TEST_F(EntrySideButtons, DeletingAnUnpaidDoctorsFeeResetsThePage) {
    enterDoctor(QStringLiteral("D7"));
    responder.answer(ui::Answer::No);
    page()->cmdDeleteDoctor->click();
    EXPECT_EQ(count("MD"), 1);
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, QStringLiteral("Warning!"));
    EXPECT_EQ(responder.prompts()[0].defaultButton, ui::Answer::No);
    EXPECT_EQ(responder.icons()[0], ui::Icon::Critical);

    responder.clear();
    responder.answer(ui::Answer::Yes);
    page()->cmdDeleteDoctor->click();
    EXPECT_EQ(count("MD"), 0);
    EXPECT_EQ(responder.texts(),
              (QStringList{"This action cannot be undone. Are you sure?",
                           "Medical Transaction(s) has successfully been deleted."}));
    // Untitled, so the box bears the program's title, and without an icon.
    EXPECT_EQ(responder.prompts()[1].title, QString());
    EXPECT_EQ(responder.icons()[1], ui::Icon::None);
    // A reset returns to tab 0, clears the bill mode, disables Delete Doctor and re-enables the
    // first option button.
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_TRUE(window->state().BillMode.isEmpty());
    EXPECT_FALSE(page()->cmdDeleteDoctor->isEnabled());
    EXPECT_TRUE(window->cmdOption(0)->isEnabled());
    EXPECT_TRUE(newRemarks().contains(
        QStringLiteral("Click Delete Medical Transaction (Transaction Entry Tab);")));
}

TEST_F(EntrySideButtons, APaidDoctorIsRefusedAndNothingIsDeleted) {
    // A DP line for the same doctor D7 with reference OR-9 stands for a payment, and the refusal
    // quotes that reference.
    post("DP", "D7", "OR-9", -1000, "P");
    enterDoctor(QStringLiteral("D7"));
    responder.answer(ui::Answer::Yes);
    page()->cmdDeleteDoctor->click();
    EXPECT_EQ(count("MD"), 1);
    EXPECT_EQ(responder.texts(),
              (QStringList{"This action cannot be undone. Are you sure?",
                           "A payment has been made for this doctor with O.R.# OR-9",
                           "No Record was deleted."}));
    // The third box, "No Record was deleted.", is untitled and carries no icon, like the success
    // box in the test above.
    EXPECT_EQ(responder.prompts()[2].title, QString());
    EXPECT_EQ(responder.icons()[2], ui::Icon::None);
    EXPECT_FALSE(page()->cmdDeleteDoctor->isEnabled());
    // After the refusal the workspace stays on Transaction Entry.
    EXPECT_EQ(tabs()->currentIndex(), 2);
}

// In UPDATE BILL mode, Redeem asks for the window named frmLoyaltyCardRedeem, and this test adds
// none. The only text shown is the registry's not-available message, and no VR line is posted.
TEST_F(EntrySideButtons, RedeemingWaitsForTheDialogAndAnAdjustmentTakesARedemptionBack) {
    window->entryState().BillMode = QStringLiteral("UPDATE BILL");
    page()->cmdRedeem_Click();
    EXPECT_EQ(responder.texts(),
              QStringList{app::WindowRegistry::notAvailableMessage("frmLoyaltyCardRedeem")});
    EXPECT_EQ(count("VR"), 0);

    // A redemption of 300 is posted, and in ADJUST BILL mode Redeem takes it back. The VR lines
    // then sum to 0, and card H0001 holds 300 points again.
    post("VR", "", "CS3", -300, "C");
    window->entryState().BillMode = QStringLiteral("ADJUST BILL");
    page()->cmdRedeem_Click();
    EXPECT_EQ(db.scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE RevenueID = 'VR'")
                  .toDouble(),
              0.0);
    EXPECT_EQ(db.scalar("SELECT Points FROM Billing..CardTransaction WHERE CardNumber = 'H0001'")
                  .toDouble(),
              300.0);
}

} // namespace
