/*
 * Drives the visit window end to end for both generations of its entry grid. Keys go into the
 * grid's entry box, FirstEntry answers revenue-code and posted-charge lists, the responder answers
 * modal dialogs and prompts, and posted lines are read back from the daily-out table.
 * FailingProcedure wraps a stored procedure so chosen calls throw, to show that a failing
 * statement leaves nothing posted. VisitEntry seeds codes, an exam and a doctor, opens visit OP1
 * in the generation under test and installs the code search and pick list. VisitBill adds a fixed
 * server date for closing and recalling the bill.
 */
#include "app/session.h"
#include "base/dates.h"
#include "components/billing.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "db/recordset.h"
#include "open_visit.h"
#include "outpatient/visit_pages.h"
#include "pick_list.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

namespace {

// Picks the first entry of every revenue-code pick list.
class FirstEntry : public components::RevenuePickList {
public:
    std::optional<QString> pickCode(db::Connection& connection, const QString&,
                                    const QString& criterion,
                                    const components::SearchQuery& query) override {
        // Runs the list's query with the typed criterion. It returns column 1 of the first row, or
        // nullopt when nothing matches.
        const db::Recordset rows = query.run(connection, criterion);
        if (rows.eof())
            return std::nullopt;
        return rows.field(1).toString();
    }
    std::optional<components::PostedCharge>
    pickPosted(db::Connection& connection, const QString& caption, const QString&,
               const components::SearchQuery& query) override {
        captions << caption;
        const db::Recordset rows = query.runUnchanged(connection);
        if (rows.eof())
            return std::nullopt;
        QStringList columns;
        for (int c = 0; c < rows.columns().size(); ++c)
            columns << rows.field(c).toString();
        return components::PostedCharge::fromColumns(columns);
    }
    QStringList captions;
};

// Makes a stored procedure fail where `fails` says, until the end of the scope.
class FailingProcedure {
public:
    // The wrapper captures its own copy of the original and calls it whenever fails says no, so
    // passing calls still post normally.
    FailingProcedure(const QString& name, std::function<bool(const QVariantList&)> fails)
        : m_name(name), m_original(*db::ProcedureRegistry::instance().find(name)) {
        db::ProcedureRegistry::instance().add(
            name, [original = m_original, fails](db::Connection& c, const QVariantList& args) {
                if (fails(args))
                    throw db::DbError(QStringLiteral("statement refused"));
                return original(c, args);
            });
    }
    // Re-registers the original when the scope ends, so a failure set up inside a loop body lasts
    // one iteration only.
    ~FailingProcedure() { db::ProcedureRegistry::instance().add(m_name, m_original); }
    // Copying is deleted so that only one object restores the procedure.
    FailingProcedure(const FailingProcedure&) = delete;
    FailingProcedure& operator=(const FailingProcedure&) = delete;

private:
    QString m_name;
    db::Procedure m_original;
};

// Visit OP1 (rate class "A"): a laboratory exam, a pharmacy department without items, a
// doctor.
class VisitEntry : public testkit::OpenVisitTest,
                   public testing::WithParamInterface<workspace::Generation> {
protected:
    // Update and Adjust Bill are allowed, and the BIR and VAT flags are cleared, before the visit
    // opens. The CBC exam has RateA 200 and RateB 250, so rate class A prices it at 200.00. MD has
    // kind P.
    void SetUp() override {
        OpenVisitTest::SetUp();
        app::gAllowUpdateBill = app::gAllowAdjustBill = true;
        app::gActivateBIRPrintSequence = app::gActivateVatDoctor = 0;
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, Description, "
                   "WithItems, SearchInventory, DrCr, LGRP, billingactive) VALUES "
                   "('LB', 'LABORATORY', 'LABORATORY', 'N', 0, 'D', 'L', 'Y'), "
                   "('PH', 'PHARMACY', 'PHARMACY', 'N', 0, 'D', 'M', 'Y'), "
                   "('MD', 'DOCTOR''S FEE', 'DOCTOR''S FEE', 'N', 0, 'P', 'F', 'Y')");
        db.execute("INSERT INTO Build_File..tbcoExamination (SectionID, ExamID, Description, "
                   "RateA, RateB) VALUES ('LB', 'CBC', 'COMPLETE BLOOD COUNT', 200, 250)");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
                   "VALUES ('D7', 'JUAN', 'CRUZ')");
        open(QStringLiteral("OP1"), GetParam());
        app::gCodeSearch = std::make_unique<components::clsCodeSearch>();
        app::gCodeSearch->setConnection(app::gCurrentUser->SQLConnection());
        // picks is a fixture member so the pick list it registers outlives every call the window
        // makes during the test.
        app::gBilling->clsRevenueCode.setPickList(&picks);
    }
    // Resets the globals these tests set so the other generation's run and later tests start
    // clean.
    void TearDown() override {
        app::gAllowPhicExpiration = false;
        app::gActivateBillingAutoDiscountFilter = 0;
        app::gServerDate.clear();
        OpenVisitTest::TearDown();
    }

    outpatient::VisitEntryPage* page() { return window->transactionEntryPage(); }
    workspace::ChargeEntryGrid* grid() { return page()->grid; }
    QLineEdit* box() { return grid()->txtRevenueEntry; }
    QString cell(int row, int column) { return grid()->cell(row, column); }
    QTabWidget* tabs() { return window->SSTab1(); }

    // Cancel as the clerk who means it: yes to discarding the lines typed.
    void discardAndCancel() {
        // Yes is queued only when a discard question will come, so no answer is left over for a
        // later prompt.
        if (grid()->hasTypedLines())
            responder.answer(ui::Answer::Yes);
        page()->cmdCancel_Click();
    }
    // An empty text only presses Return, which accepts the cell as it stands and moves on.
    void type(const QString& text) {
        if (!text.isEmpty())
            QTest::keyClicks(box(), text);
        QTest::keyClick(box(), Qt::Key_Return);
    }
    void pickFirst() {
        // Queues an answer for the next modal dialog; cancelList queues a rejection instead.
        responder.onModal([](QDialog& dialog) { return testkit::pickFirstRow(dialog); });
    }
    void cancelList() {
        responder.onModal([](QDialog&) { return int(QDialog::Rejected); });
    }
    // Keeps message prompts only and drops questions.
    QStringList messages() {
        QStringList out;
        for (const ui::Prompt& p : responder.prompts())
            if (p.kind == ui::Prompt::Kind::Message)
                out << p.text;
        return out;
    }
    QStringList posted() {
        QStringList out;
        for (db::Recordset r = db.query("SELECT RevenueID, ItemID, RefNum, Quantity, Amount FROM "
                                        "Billing..tbBillOPDailyOut WHERE IDNum = 'OP1' "
                                        "ORDER BY LineID");
             !r.eof(); r.next())
            out << QStringList{r.text("RevenueID"), r.text("ItemID"), r.text("RefNum"),
                               r.text("Quantity"), r.money("Amount").toString()}
                       .join('|');
        return out;
    }
    // Finds the action bar's button by its object name, cmdOption_ followed by the index.
    void clickOption(int index) {
        QTest::mouseClick(
            window->findChild<QToolButton*>(QStringLiteral("cmdOption_%1").arg(index)),
            Qt::LeftButton);
    }
    QString billingDate() {
        return db.scalar("SELECT BillingDate FROM Patient_Data..tbOutPatient WHERE IDNum = 'OP1'")
            .toString();
    }
    QString headerText(const char* name) {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }

    FirstEntry picks;
};

// Option 0 opens Update Bill on tab 2 with the 16-column grid. Three lines are typed and saved,
// then Adjust Bill cancels the first one.
TEST_P(VisitEntry, ThreeLinesTypedAreSavedUnderOneSlipAndOneIsCancelled) {
    clickOption(0);
    ASSERT_EQ(tabs()->currentIndex(), 2);
    EXPECT_EQ(page()->lblMode->text(), "UPDATE BILL");
    EXPECT_EQ(grid()->grdRevenueEntry->columnCount(), 16);

    // An exam from its pick list, priced at the visit's rate letter.
    type("lb");
    // Queued before the Return that opens the exam list.
    pickFirst();
    type("");
    EXPECT_EQ(cell(1, 2), "CBC");
    // 200.00 is CBC's RateA, the visit's rate letter.
    EXPECT_EQ(cell(1, 5), "200.00");
    EXPECT_EQ(grid()->currentColumn(), 3);
    type(""); // Doc. Num: the exam's price is passed over
    EXPECT_EQ(grid()->currentColumn(), 6);
    type("");
    EXPECT_EQ(cell(1, 7), "200.00");
    type(""); // Amount
    // Leaving Amount opens a list, which is cancelled so Req. Doc. stays empty.
    cancelList();
    type(""); // Req. Doc.
    EXPECT_EQ(grid()->currentRow(), 2);

    // A department without items: its amount is typed.
    type("ph");
    EXPECT_EQ(grid()->currentColumn(), 3);
    type("");
    EXPECT_EQ(grid()->currentColumn(), 6); // a fixed price is passed over after Doc. Num too
    // Quantity 2, then an amount of 120, which the Amount cell shows as 120.00.
    type("2");
    type("120");
    EXPECT_EQ(cell(2, 7), "120.00");
    cancelList();
    type("");

    // A doctor's fee from the doctor list: no fee price for a visit.
    type("md");
    EXPECT_TRUE(page()->cmdDeleteDoctor->isEnabled());
    pickFirst();
    type("");
    EXPECT_EQ(cell(3, 2), "D7");
    EXPECT_EQ(cell(3, 4), "DR. CRUZ, JUAN");
    EXPECT_TRUE(cell(3, 5).isEmpty());
    type(""); // Doc. Num, then the fee's amount
    EXPECT_EQ(grid()->currentColumn(), 7);
    type("1500");
    // Gross is 200 + 120 + 1500 = 1,820.00.
    EXPECT_EQ(page()->txtGross->text(), "1,820.00");
    EXPECT_TRUE(page()->cmdUpdateBill->isEnabled());

    responder.clear();
    QTest::mouseClick(page()->cmdUpdateBill, Qt::LeftButton);
    EXPECT_TRUE(messages().contains("Data has been successfully saved!"))
        << messages().join('\n').toStdString();
    // All three lines share the one slip C000001BI.
    const QStringList saved{"LB|CBC|C000001BI|1|200.00", "PH||C000001BI|2|120.00",
                            "MD|D7|C000001BI|1|1500.00"};
    EXPECT_EQ(posted(), saved);
    EXPECT_TRUE(window->state().BillMode.isEmpty());
    EXPECT_EQ(tabs()->currentIndex(), 0);
    // The header total is 200 + 120 = 320.00, so the doctor's fee is not counted.
    EXPECT_EQ(headerText("txtTotalCharges"), "320.00");

    // Adjust Bill picks the posted exam and cancels it.
    clickOption(1);
    EXPECT_EQ(window->state().BillMode, "ADJUST BILL");
    type("LB");
    // Typing LB opens the posted-charge list once. FirstEntry picks the CBC line, and the cursor
    // lands on Quantity.
    EXPECT_EQ(picks.captions.size(), 1);
    EXPECT_EQ(grid()->currentColumn(), 6);
    type("");
    type("");
    cancelList();
    type("");
    QTest::mouseClick(page()->cmdUpdateBill, Qt::LeftButton);
    // The cancellation posts the exam line negated under its original slip.
    EXPECT_EQ(posted(), saved + QStringList{"LB|CBC|C000001BI|1|-200.00"});
}

TEST_P(VisitEntry, NextCellLimitAndEscape) {
    window->cmdOption_Click(0);
    workspace::ChargeEntryGrid* g = grid();
    // Leaves the current cell, moves to the given cell, asks for the next entry cell and returns
    // where the cursor landed.
    const auto from = [g](int row, int column) {
        g->LeaveCell();
        g->setCurrentCell(row, column);
        g->MoveToNextEntryCell();
        return std::make_pair(g->currentRow(), g->currentColumn());
    };
    EXPECT_EQ(from(1, 1), std::make_pair(1, 2));
    // Doc. Num skips to Quantity, Amount goes to Req. Doc., and Req. Doc. wraps to the next row's
    // Code.
    EXPECT_EQ(from(1, 3), std::make_pair(1, 6));
    EXPECT_EQ(from(1, 7), std::make_pair(1, 15));
    EXPECT_EQ(from(1, 15), std::make_pair(2, 1));
    // The first generation's grid runs to line 39, the second's to line 15; each Delete
    // brings the limit a line earlier until the next Update Bill.
    const int last = GetParam() == workspace::Generation::First ? 39 : 15;
    for (const int limit : {last, last - 1}) {
        ASSERT_EQ(g->lastRow(), limit);
        page()->cmdUpdateBill->setEnabled(false);
        responder.clear();
        // At the last row, moving on from Req. Doc. stays put, shows the limit message and enables
        // Update Bill. From the row before, it goes to the last row's Code.
        EXPECT_EQ(from(limit, 15), std::make_pair(limit, 15));
        EXPECT_EQ(messages(), QStringList({"Data entry is limited to 15 items only."}));
        EXPECT_TRUE(page()->cmdUpdateBill->isEnabled());
        EXPECT_EQ(from(limit - 1, 15), std::make_pair(limit, 1));
        g->LeaveCell();
        g->setCurrentCell(2, 1);
        // Deleting row 2 moves the limit up one row for the second round.
        g->DeleteRow();
    }
    discardAndCancel();
    window->cmdOption_Click(0);
    // Cancelling and reopening restores the full limit.
    EXPECT_EQ(g->lastRow(), last);

    // Esc puts the cell's text back into the box, which stays open.
    g->setCell(2, 6, "3");
    g->setCurrentCell(2, 6);
    g->EnterCell();
    QTest::keyClicks(box(), "9");
    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_FALSE(box()->isHidden());
    EXPECT_EQ(box()->text(), "3");
    EXPECT_TRUE(window->isVisible());
}

// A department whose WithItems is empty: the first generation leaves the locks as they were
// and goes to Item Code; the second locks and moves on by the code's kind, as for "N".
TEST_P(VisitEntry, ADepartmentWithoutAWithItemsValue) {
    db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, Description, "
               "WithItems, SearchInventory, DrCr, LGRP, billingactive) VALUES "
               "('XR', 'X-RAY', 'X-RAY', '', 0, 'D', 'X', 'Y'), "
               "('RM', 'ROOM', 'ROOM', '', 0, 'D', 'R', 'Y')");
    const bool second = GetParam() == workspace::Generation::Second;
    const struct {
        const char* code;
        bool lockPrice, lockItemCode;
        int next;
    } cases[] = {
        {"xr", true, !second, 2},
        {"rm", !second, true, second ? 3 : 2},
    };
    for (const auto& c : cases) {
        window->cmdOption_Click(0);
        // Both locks are set first, so a rule that leaves a lock alone shows as true.
        grid()->EntryColumnLocked[workspace::colPrice] = true;
        grid()->EntryColumnLocked[workspace::colItemCode] = true;
        type(c.code);
        EXPECT_EQ(cell(1, 1), QString::fromLatin1(c.code).toUpper());
        EXPECT_EQ(grid()->EntryColumnLocked[workspace::colPrice], c.lockPrice) << c.code;
        EXPECT_EQ(grid()->EntryColumnLocked[workspace::colItemCode], c.lockItemCode) << c.code;
        EXPECT_EQ(grid()->currentColumn(), c.next) << c.code;
        discardAndCancel();
    }
}

// Each case sets row 1's flag, kind and WithItems columns and enters a cell without the page's own
// moves. The cell counts as passed over when the current column changes. Price (5) is passed over
// only with price flag N. Amount (7) is passed over only for a D-kind line whose WithItems is Y.
TEST_P(VisitEntry, FixedPricesAndItemisedAmountsArePassedOverAfterThePagesOwnMoves) {
    window->cmdOption_Click(0);
    // Price open, as the Doc. Num step leaves it for a department without items.
    grid()->EntryColumnLocked[workspace::colPrice] = false;
    const struct {
        int column;
        const char *priceFlag, *kind, *withItems;
        bool passed;
    } cases[] = {
        {5, "N", "D", "N", true},  {5, "Y", "D", "N", false}, {7, "N", "D", "Y", true},
        {7, "N", "P", "Y", false}, {7, "N", "D", "N", false},
    };
    for (const auto& c : cases) {
        grid()->LeaveCell();
        grid()->setCell(1, workspace::colPriceFlag, c.priceFlag);
        grid()->setCell(1, workspace::colKind, c.kind);
        grid()->setCell(1, workspace::colWithItems, c.withItems);
        grid()->setCurrentCell(1, c.column);
        grid()->EnterCell(false);
        EXPECT_EQ(grid()->currentColumn() != c.column, c.passed)
            << c.column << c.priceFlag << c.kind << c.withItems;
    }
}

// With this client code, leaving Amount skips Req. Doc. and goes to the next row's Code.
TEST_P(VisitEntry, WithWOBReqDocIsPassedOver) {
    app::gClientCode = "WOB";
    window->cmdOption_Click(0);
    grid()->LeaveCell();
    grid()->setCurrentCell(1, 7);
    grid()->MoveToNextEntryCell();
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), 1);
}

// An expiry on or before today is refused: the doctor code is cleared and the cursor stays on Item
// Code. An expiry within 30 days warns with the date in General Date format and keeps the doctor.
// Thirty-one days ahead, or no expiry, passes silently. Each case cancels before the next.
TEST_P(VisitEntry, ADoctorsAccreditation) {
    app::gAllowPhicExpiration = true;
    const QDate today = QDate::currentDate();
    struct Case {
        QVariant expiry;
        QString message; // "" none
        bool kept;
    };
    const QString refusal =
        QStringLiteral("Cannot proceed on charging PHIC Expiration date has reached its limit!");
    const QString soon = QStringLiteral("PHIC Expiration date will expired on %1!");
    const Case cases[] = {
        {today.toString("yyyy-MM-dd"), refusal, false},
        {today.addDays(-1).toString("yyyy-MM-dd"), refusal, false},
        {today.addDays(1).toString("yyyy-MM-dd") + " 14:30:00",
         soon.arg(base::formatDateTime(QDateTime(today.addDays(1), QTime(14, 30)), "General Date")),
         true},
        {today.addDays(30).toString("yyyy-MM-dd"),
         soon.arg(base::formatDateTime(QDateTime(today.addDays(30), QTime()), "General Date")),
         true},
        {today.addDays(31).toString("yyyy-MM-dd"), {}, true},
        {QVariant(), {}, true},
    };
    for (const Case& c : cases) {
        db.execute("UPDATE Build_File..tbCoDoctor SET PHICExpireDate = ?", {c.expiry});
        window->cmdOption_Click(0);
        type("md");
        pickFirst();
        responder.clear();
        pickFirst();
        type("");
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.expiry.toString().toStdString();
        EXPECT_EQ(cell(1, 2), c.kept ? "D7" : "") << c.expiry.toString().toStdString();
        EXPECT_EQ(grid()->currentColumn(), c.kept ? 3 : 2);
        // Price, Quantity and Amount keep their locks whatever happened.
        EXPECT_FALSE(grid()->EntryColumnLocked[workspace::colQuantity]);
        EXPECT_FALSE(grid()->EntryColumnLocked[workspace::colAmount]);
        discardAndCancel();
    }
}

// The lines are set straight into the cells, with BAD as the third line's item. The refused save
// shows the error as a message, posts nothing and writes no slip. It keeps the lines, stays in
// Update Bill and stays on the entry tab.
TEST_P(VisitEntry, ASaveWhoseThirdLineFailsPostsNothingAndKeepsTheLines) {
    // The save's lines go together: one of them refused refuses them all.
    FailingProcedure failing(QStringLiteral("Billing..sp_PARS_SaveChargeLines"),
                             [](const QVariantList& lines) {
                                 return std::any_of(lines.begin(), lines.end(),
                                                    [](const QVariant& line) {
                                                        return line.toList().value(5) == "BAD";
                                                    });
                             });
    window->cmdOption_Click(0);
    const char* items[] = {"CBC", "X1", "BAD"};
    for (int r = 1; r <= 3; ++r) {
        grid()->setCell(r, 1, "LB");
        grid()->setCell(r, 2, items[r - 1]);
        grid()->setCell(r, 6, "1");
        grid()->setCell(r, 7, "10.00");
    }
    const int before = posted().size();
    responder.clear();
    page()->cmdUpdateBill_Click();
    EXPECT_EQ(messages(), QStringList({"statement refused"}));
    EXPECT_EQ(posted().size(), before);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillChargeSlip").toInt(), 0);
    EXPECT_EQ(cell(3, 2), "BAD");
    EXPECT_EQ(window->state().BillMode, "UPDATE BILL");
    EXPECT_EQ(tabs()->currentIndex(), 2);
}

// With Adjust Bill not allowed, the delete-doctor press raises one prompt, and the cancel asks to
// discard the typed line. Cancelling clears the mode and the line, disables delete-doctor, returns
// to tab 0, and enables only the Update Bill option. No Transaction Entry remark is logged.
TEST_P(VisitEntry, CancelAndTheDoctorDeletionCommand) {
    app::gAllowAdjustBill = false;
    window->cmdOption_Click(0);
    grid()->setCell(1, 1, "LB");
    page()->cmdDeleteDoctor->setEnabled(true);
    responder.clear();
    page()->cmdDeleteDoctor->click();
    EXPECT_EQ(responder.texts().size(), 1);
    discardAndCancel();
    EXPECT_EQ(responder.texts().last(), "Discard the lines not yet saved?");
    EXPECT_TRUE(window->state().BillMode.isEmpty());
    EXPECT_TRUE(cell(1, 1).isEmpty());
    EXPECT_FALSE(page()->cmdDeleteDoctor->isEnabled());
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_TRUE(window->cmdOption(0)->isEnabled());
    EXPECT_FALSE(window->cmdOption(1)->isEnabled());
    // The visit's page writes no remarks of its own.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBilling_UserLogin WHERE Remarks LIKE "
                        "'%Transaction Entry%'")
                  .toInt(),
              0);
}

// Two MD fees are posted under CS1, one for each doctor on the grid. When D8's delete call fails,
// the error and then 'No Record was deleted.' are shown, and both fees remain, so D7's deletion
// was undone as well. When nothing fails, both fees are gone.
TEST_P(VisitEntry, ADoctorDeletionFailingMidwayDeletesNothing) {
    db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
               "VALUES ('D8', 'ANA', 'REYES')");
    for (const char* doctor : {"D7", "D8"})
        testkit::addCharge(db, {.idNum = "OP1",
                                .revenueId = "MD",
                                .itemId = doctor,
                                .refNum = "CS1",
                                .amount = base::Money::fromDouble(1000),
                                .drCr = "P"});
    const auto fees = [this] {
        return db.scalar("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE RevenueID = 'MD'")
            .toInt();
    };
    for (const bool fails : {true, false}) {
        window->cmdOption_Click(0);
        grid()->setCell(1, 1, "MD");
        grid()->setCell(1, 2, "D7");
        grid()->setCell(2, 1, "MD");
        grid()->setCell(2, 2, "D8");
        page()->cmdDeleteDoctor->setEnabled(true);
        // Declared inside the loop body, so each round gets a fresh wrapper that is removed at the
        // end of the round.
        FailingProcedure failing(
            QStringLiteral("Billing..spBilling_DeleteDoctorTransaction"),
            [fails](const QVariantList& args) { return fails && args.value(1) == "D8"; });
        responder.clear();
        responder.answer(ui::Answer::Yes);
        QTest::mouseClick(page()->cmdDeleteDoctor, Qt::LeftButton);
        if (fails) {
            EXPECT_TRUE(responder.texts().contains("statement refused"));
            EXPECT_EQ(responder.texts().last(), "No Record was deleted.");
            EXPECT_EQ(fees(), 2);
            discardAndCancel();
        } else {
            EXPECT_EQ(responder.texts().last(),
                      "Medical Transaction(s) has successfully been deleted.");
            EXPECT_EQ(fees(), 0);
        }
    }
}

// Redeem Points in Adjust Bill takes back a redemption posted on this visit; a failing points
// statement leaves nothing posted.
TEST_P(VisitEntry, RedeemPointsTakesTheVisitsRedemptionBack) {
    db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, Description, DrCr, "
               "LGRP, billingactive) VALUES ('VR', 'LOYALTY POINTS', 'LOYALTY POINTS', 'C', 'V', "
               "'Y')");
    db.execute("INSERT INTO Patient_Data..tbCardMaster (HospNum) VALUES ('H0001')");
    testkit::addCharge(db, {.idNum = "OP1",
                            .revenueId = "VR",
                            .itemId = "",
                            .refNum = "R1",
                            .amount = base::Money::fromDouble(-500),
                            .drCr = "C"});
    clickOption(1);
    ASSERT_TRUE(page()->cmdRedeem->isEnabled());
    const QStringList before = posted();
    const auto cards = [this] {
        return db.scalar("SELECT COUNT(*) FROM Billing..CardTransaction").toInt();
    };
    {
        // Every deduct call fails while this scope lasts, and the real procedure is back for the
        // second press.
        FailingProcedure failing(QStringLiteral("Billing..spCash_Insert_CardTransaction_Deduct"),
                                 [](const QVariantList&) { return true; });
        QTest::mouseClick(page()->cmdRedeem, Qt::LeftButton);
    }
    EXPECT_EQ(picks.captions.size(), 1);
    EXPECT_EQ(posted(), before);
    EXPECT_EQ(cards(), 0);
    QTest::mouseClick(page()->cmdRedeem, Qt::LeftButton);
    EXPECT_EQ(picks.captions.size(), 2);
    // The redemption of -500 is taken back as a VR line of +500.00 under R1, and one card
    // transaction is written.
    EXPECT_EQ(posted(), before + QStringList{"VR||R1|1|500.00"});
    EXPECT_EQ(cards(), 1);
}

TEST_P(VisitEntry, TheDiscountWindowUnlessAnAutoDiscountStands) {
    QStringList opened;
    // The discount window is registered as a plain dialog. When it finishes, it records the visit,
    // the account and whether PerItemVisible was set.
    app::windows().addWindow(QStringLiteral("frmDiscountComputation"), [&opened](QWidget*) {
        auto* dialog = new QDialog;
        QObject::connect(dialog, &QDialog::finished, dialog, [&opened, dialog] {
            opened << dialog->property("IDNum").toString() + "|" +
                          dialog->property("Account").toString() + "|" +
                          QString::number(
                              dialog->dynamicPropertyNames().contains("PerItemVisible"));
        });
        return dialog;
    });
    db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, billingactive) "
               "VALUES ('CF', 'SENIOR', 'Y')");
    const struct {
        qint16 filter;
        const char* control;
        bool refused;
    } cases[] = {{1, "D12", true}, {1, "X12", false}, {0, "D12", false}, {2, "D12", false}};
    for (const auto& c : cases) {
        db.execute("DELETE FROM Billing..tbBillSeniorDiscount");
        db.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, ControlNum) "
                   "VALUES ('OP1', 'CF', ?)",
                   {c.control});
        app::gActivateBillingAutoDiscountFilter = c.filter;
        opened.clear();
        responder.clear();
        responder.onModal([](QDialog& dialog) {
            dialog.reject();
            return int(QDialog::Rejected);
        });
        window->cmdDiscount_Click();
        // Runs the deferred deletions queued so far before the case is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.refused) {
            EXPECT_EQ(messages(), QStringList({"Auto Discount for CF-SENIOR computation found. "
                                               "Please cancel the first discount and try again."}));
            EXPECT_TRUE(opened.isEmpty());
        } else {
            EXPECT_EQ(opened, QStringList({"OP1|" + headerText("txtAccount") + "|0"})) << c.control;
        }
    }
}

// The windows the page and the header open, with what they are given.
TEST_P(VisitEntry, PageButtonsOpenTheirWindowsWithTheVisit) {
    db.execute("UPDATE Patient_Data..tbMaster SET Sex = 'F'");
    // QPointer becomes null if a made widget is deleted, so the close loop skips it.
    QList<QPointer<QWidget>> made;
    for (const char* name : {"frmPackageEntry", "frmSpecialProcedures", "frmLOAInfo"})
        app::windows().addWindow(QString::fromLatin1(name), [&made](QWidget*) {
            auto* w = new QWidget;
            made << w;
            return w;
        });
    const auto properties = [](QWidget* w) {
        QStringList out;
        for (const QByteArray& name : w->dynamicPropertyNames())
            out << QString::fromLatin1(name) + "=" + w->property(name.constData()).toString();
        return out;
    };
    window->cmdPackage_Click();
    window->cmdSpecialProcedure_Click();
    window->cmdLOAInfo_Click();
    ASSERT_EQ(made.size(), 3);
    const QString account = headerText("txtAccount");
    // The package window gets its five properties in the order they were set, with Room empty for
    // a visit. The procedure window gets only the admission number.
    EXPECT_EQ(properties(made[0]), QStringList({"IDNum=OP1", "Gender=F", "Room=", "HospNum=H0001",
                                                "AccountNum=" + account}));
    EXPECT_EQ(properties(made[1]), QStringList({"AdmissionNumber=OP1"}));
    const QStringList loa = properties(made[2]);
    EXPECT_EQ(loa.first(), "IDNum=OP1");
    EXPECT_TRUE(loa.contains(
        "AccountNum=" + window->findChild<QLineEdit*>("txtAccount")->property("Tag").toString()));
    for (QWidget* w : made)
        if (w)
            w->close();
}

TEST_P(VisitEntry, AChangedAccountIsReadBackIntoTheHeader) {
    db.execute("INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('H', 'HMO')");
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Class) VALUES "
               "('A001', 'ACME', 'H')");
    // The factory changes the account in the database, standing in for the clerk's choice.
    // Accepting the dialog makes the window read it back into the header text, the Tag, the
    // company name and rate class C.
    app::windows().addWindow(QStringLiteral("frmUpDateAccountNum"), [this](QWidget*) {
        auto* dialog = new QDialog;
        db.execute("UPDATE Patient_Data..tbOutPatient SET AccountNum = 'A001'");
        return dialog;
    });
    responder.onModal([](QDialog& dialog) {
        dialog.accept();
        return int(QDialog::Accepted);
    });
    window->cmdOption_Click(6);
    EXPECT_EQ(headerText("txtAccount"), "A001 - ACME");
    EXPECT_EQ(window->findChild<QLineEdit*>("txtAccount")->property("Tag").toString(), "A001");
    EXPECT_EQ(window->state().AccountCompany, "ACME");
    EXPECT_EQ(window->state().RoomClassID, "C");
    EXPECT_EQ(tabs()->currentIndex(), 0);
}

// Closing and recalling the visit's bill from the action bar.
class VisitBill : public VisitEntry {
protected:
    void SetUp() override {
        VisitEntry::SetUp();
        // A fixed server date gives a known closing date for the header to show.
        app::gServerDate = QStringLiteral("2026-12-05 10:00:00");
    }
    QString caption() {
        return window->findChild<QLabel*>(QStringLiteral("lblDischarge_2"))->text();
    }
};

// The first press of option 2 closes the bill: it sets the billing date, shows it in the header,
// changes the caption to Recall and stores the user's name with its apostrophe intact. The second
// press recalls the bill and undoes each of these.
TEST_P(VisitBill, CloseAndRecall) {
    app::gClientCode = "RAVO";
    db.execute("UPDATE Billing..tbBilling_Users SET EmployeeName = 'O''BRIEN, ANA'");
    ASSERT_TRUE(app::gCurrentUser->LogIn("1001", "billing"));
    window->cmdOption_Click(2);
    EXPECT_EQ(responder.prompts().last().text, "The patient's financial account has been closed.");
    EXPECT_FALSE(billingDate().isEmpty());
    EXPECT_EQ(headerText("txtBillingDate"), "12/05/2026");
    EXPECT_EQ(caption(), "Recall");
    EXPECT_EQ(db.scalar("SELECT SOAUserName FROM Patient_Data..tbOutPatient").toString(),
              "O'BRIEN, ANA");

    responder.clear();
    window->cmdOption_Click(2);
    EXPECT_EQ(responder.texts(), QStringList({"The patient's financial account has been opened."}));
    EXPECT_TRUE(billingDate().isEmpty());
    EXPECT_TRUE(headerText("txtBillingDate").isEmpty());
    EXPECT_EQ(caption(), "Discharge (Close Bill)");
}

// A pending nurse request refuses the close. An expiration later than the visit's start refuses it
// on account of the deposit. An expiration at or before the start, or none at all, lets it close.
// Each refusal is titled Important! and leaves the billing date empty. Last, a visit with an
// admission number is refused recall.
TEST_P(VisitBill, ARefusedCloseOrRecallChangesNothing) {
    const QString pending = QStringLiteral(
        "You are not allowed to Close Bill. The Patient still have pending requests!.\nContact "
        "Assigned Department for further notice!");
    const QString deposit = QStringLiteral(
        "You are not allowed to Close Bill. The Patient has been tag for Deposit with "
        "Expiration!.\nContact OPD Department for further notice!");
    const struct {
        bool request;
        QVariant expiration;
        QString message; // "" closes
    } cases[] = {
        {true, "2026-12-09 00:00:00", pending}, {false, "2026-12-01 14:05:01", deposit},
        {false, "2026-12-01 08:00:00", {}}, // the visit's own start
        {false, "2026-11-30 00:00:00", {}},     {false, QVariant(), {}},
    };
    for (const auto& c : cases) {
        db.execute("DELETE FROM Station..tbNurseCommunicationFile");
        if (c.request)
            db.execute("INSERT INTO Station..tbNurseCommunicationFile (IDNum, RevenueID) "
                       "VALUES ('OP1', 'XR')");
        db.execute("UPDATE Patient_Data..tbOutPatient SET ExpirationDate = ?, BillingDate = NULL",
                   {c.expiration});
        // Both the stored and the shown billing date are cleared so each case starts from an open
        // bill.
        window->findChild<QLineEdit*>(QStringLiteral("txtBillingDate"))->clear();
        responder.clear();
        window->cmdOption_Click(2);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(billingDate().isEmpty()) << c.expiration.toString().toStdString();
        } else {
            EXPECT_EQ(responder.texts(), QStringList({c.message}));
            EXPECT_EQ(responder.prompts().last().title, "Important!");
            EXPECT_TRUE(billingDate().isEmpty());
        }
    }

    // A visit consolidated into an admission is not recalled.
    db.execute("UPDATE Patient_Data..tbOutPatient SET AdmNum = '12345'");
    responder.clear();
    window->cmdOption_Click(2);
    EXPECT_EQ(responder.prompts().last().title, "MESSAGE");
    EXPECT_TRUE(responder.texts().last().startsWith("You are not allowed to Recall"));
    EXPECT_FALSE(billingDate().isEmpty());
}

// With this client code a control number is drawn on close. Dropping PxControlNum makes the draw
// fail, and nothing closes. Once the table is back, the close stores a number starting with OPD,
// shown in the label and saved on the visit.
TEST_P(VisitBill, TheControlNumberIsDrawnWithTheCloseOrNothingCloses) {
    app::gClientCode = "TOXA";
    auto* label = window->findChild<QLabel*>(QStringLiteral("lblControlNum"));
    label->clear();
    db.execute("DROP TABLE Patient_Data..PxControlNum");
    responder.clear();
    clickOption(2);
    EXPECT_TRUE(billingDate().isEmpty());
    EXPECT_TRUE(headerText("txtBillingDate").isEmpty());
    EXPECT_EQ(caption(), "Discharge (Close Bill)");
    EXPECT_FALSE(responder.texts().contains("The patient's financial account has been closed."));

    db.execute("CREATE TABLE Patient_Data..PxControlNum (IPD INTEGER, OPD INTEGER)");
    responder.clear();
    clickOption(2);
    EXPECT_FALSE(billingDate().isEmpty());
    EXPECT_TRUE(label->text().startsWith("OPD")) << label->text().toStdString();
    EXPECT_EQ(db.scalar("SELECT ControlNum FROM Patient_Data..tbOutPatient").toString(),
              label->text());
}

// A number already in the label is neither redrawn nor written to the visit.
TEST_P(VisitBill, AControlNumberAlreadyShownIsKept) {
    app::gClientCode = "TOXA";
    auto* label = window->findChild<QLabel*>(QStringLiteral("lblControlNum"));
    label->setText("OPD202612000007");
    clickOption(2);
    EXPECT_FALSE(billingDate().isEmpty());
    EXPECT_EQ(label->text(), "OPD202612000007");
    EXPECT_TRUE(db.scalar("SELECT ControlNum FROM Patient_Data..tbOutPatient").isNull());
}

// After a move over button 2 and then a move on the window away from it, caption 2 alone of the
// seven is yellow and underlined.
TEST_P(VisitBill, ThePointerHighlightsTheCaptionUnderItOnly) {
    QToolButton* button = window->findChild<QToolButton*>(QStringLiteral("cmdOption_2"));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &move);
    QMouseEvent away(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window, &away);
    for (int i = 0; i < 7; ++i) {
        auto* label = window->findChild<QLabel*>(QStringLiteral("lblDischarge_%1").arg(i));
        const QColor colour = label->palette().color(QPalette::WindowText);
        EXPECT_EQ(colour == QColor(255, 255, 0), i == 2) << i;
        EXPECT_EQ(label->font().underline(), i == 2) << i;
    }
}

// Both generations of the window run every case over the one shared entry.
INSTANTIATE_TEST_SUITE_P(BothGenerations, VisitEntry,
                         testing::Values(workspace::Generation::First,
                                         workspace::Generation::Second));
// VisitBill inherits the generation parameter, so it also runs once for each generation.
INSTANTIATE_TEST_SUITE_P(BothGenerations, VisitBill,
                         testing::Values(workspace::Generation::First,
                                         workspace::Generation::Second));

} // namespace
