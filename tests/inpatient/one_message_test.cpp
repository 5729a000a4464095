// One click, one message: the audit remark a click writes never adds a box of its own, a save
// held by another workstation is offered again, and only a save speaks of typed lines.
#include "app/session.h"
#include "inpatient/transaction_entry_page.h"
#include "open_workspace.h"
#include "server_away.h"
#include "staging.h"

#include <QRegularExpression>
#include <QTabWidget>

namespace {

// Each test starts with an active LB code and one typed line in UPDATE BILL mode on page 2. The
// responder is cleared after setup, so it records only the test's own messages.
class OneMessage : public testkit::OpenWorkspaceTest {
protected:
    void SetUp() override {
        OpenWorkspaceTest::SetUp();
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, DrCr, LGRP, "
                   "billingactive) VALUES ('LB', 'LABORATORY', 'D', 'L', 'Y')");
        open();
        // A line typed on the Transaction Entry page.
        shell->entryState().BillMode = QStringLiteral("UPDATE BILL");
        shell->SelectPage(2);
        // Row 1 gets LB, CBC and 250.00, and nothing has been saved at this point.
        page()->grid->setCell(1, 1, "LB");
        page()->grid->setCell(1, 2, "CBC");
        page()->grid->setCell(1, 7, "250.00");
        responder.clear();
    }

    inpatient::TransactionEntryPage* page() { return shell->transactionEntryPage(); }
    void save() { page()->cmdUpdateBill_Click(); }
    // Counts every daily bill row, so a save of the one typed line takes it from 0 to 1.
    int posted() { return db.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill").toInt(); }
};

TEST_F(OneMessage, ARemarkTheDatabaseRefusesAddsNoBoxToTheSave) {
    // Writes that update the login table fail with "the log is full". The save still posts its
    // line and shows only its own success text.
    testkit::refuseWrites(db, "refuseRemarks", "Billing..tbBilling_UserLogin", "UPDATE",
                          "the log is full");
    save();
    EXPECT_EQ(responder.texts(), QStringList({"Data has been successfully saved!"}));
    EXPECT_EQ(posted(), 1);
}

TEST_F(OneMessage, ASaveHeldByAnotherWorkstationIsOfferedAgainInOneBox) {
    // With a busy timeout of 100, the save gives up quickly while a second connection holds a
    // write transaction. Cancel is given as the answer to the retry offer.
    app::session().setBusyTimeout(100);
    auto other = folder.openAnother();
    {
        auto held = other->transaction();
        other->execute("INSERT INTO Patient_Data..tbMaster (HospNum) VALUES ('OTHER')");
        responder.answer(ui::Answer::Cancel);
        save();
    }
    ASSERT_EQ(responder.texts().size(), 1) << responder.texts().join('\n').toStdString();
    const QString said = responder.texts()[0];
    EXPECT_TRUE(said.contains("Retry to try again, or Cancel")) << said.toStdString();
    // The driver's code of the failure is no news to the clerk.
    EXPECT_FALSE(said.contains(QRegularExpression("\\([0-9A-Z]{5}\\)"))) << said.toStdString();
    EXPECT_EQ(posted(), 0);
    // The refused save leaves the typed line on the grid, so the second save, made after the other
    // transaction's scope has ended, posts it.
    EXPECT_EQ(page()->grid->cell(1, 2), "CBC");

    responder.clear();
    save();
    EXPECT_EQ(responder.texts(), QStringList({"Data has been successfully saved!"}));
    EXPECT_EQ(posted(), 1);
}

TEST_F(OneMessage, AReadOnlyServerRefusesTheSaveInOneBoxThatNamesIt) {
    // Read-only transactions and an unreachable server exist only on a server connection, so the
    // test is skipped otherwise.
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    app::session().execute("SET default_transaction_read_only = on");
    save();
    ASSERT_EQ(responder.texts().size(), 1) << responder.texts().join('\n').toStdString();
    const QString said = responder.texts()[0];
    for (const char* phrase : {"read-only", "what you typed is still on the screen"})
        EXPECT_TRUE(said.contains(phrase)) << said.toStdString();
    // The text names the read-only state in plain words and does not pass on the server's raw
    // "cannot execute" wording.
    EXPECT_FALSE(said.contains("cannot execute")) << said.toStdString();
    EXPECT_EQ(posted(), 0);
}

TEST_F(OneMessage, WhileTheServerIsDownEachActionSaysSoOnceAndOnlyASaveSpeaksOfTypedLines) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    // Each action is run while the server is away, and each must show exactly one box saying the
    // server cannot be reached. Only the entry marked saving may add that the typed lines are
    // still on the screen.
    const struct {
        const char* name;
        std::function<void()> action;
        bool saving;
    } actions[] = {
        {"Save", [this] { save(); }, true},
        {"the HBPS tab", [this] { tabs()->setCurrentIndex(3); }, false},
        {"the Close/Open Account tab", [this] { tabs()->setCurrentIndex(4); }, false},
        {"the Request for Payment tab", [this] { tabs()->setCurrentIndex(5); }, false},
        {"Refresh", [this] { tabs()->setCurrentIndex(0); }, false},
    };
    // A reopen wait of 200 keeps each failed attempt short. The ServerAway object lasts for the
    // whole loop, so every action meets the same outage.
    app::session().setReopenWait(200);
    const testkit::ServerAway away(db, app::session());
    for (const auto& a : actions) {
        responder.clear();
        a.action();
        ASSERT_EQ(responder.texts().size(), 1)
            << a.name << ": " << responder.texts().join('\n').toStdString();
        const QString said = responder.texts()[0];
        EXPECT_TRUE(said.contains("cannot be reached")) << a.name << ": " << said.toStdString();
        EXPECT_EQ(said.contains("what you typed is still on the screen"), a.saving)
            << a.name << ": " << said.toStdString();
    }
}

} // namespace
