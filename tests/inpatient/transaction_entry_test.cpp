/*
 * Tests the transaction entry page of the inpatient workspace. They cover keyboard entry into the
 * charge grid, saving lines to tbBillDailyBill, Adjust Bill cancellations, deletes, cancels and
 * the refusals of bad input. SetUp seeds a class-B room, four revenue codes, an exam, a supply and
 * a doctor, installs FirstEntry as the revenue pick list, and finally opens the workspace through
 * the virtual openWorkspace. SecondGenerationEntry overrides openWorkspace to run the same helpers
 * against the second generation. Helpers drive the grid through its single entry box. Modal
 * answers are queued on the responder before the keystroke that shows the dialog, and posted rows
 * are read back from the table.
 */
#include "app/program_state.h"
#include "app/window_registry.h"
#include "builders.h"
#include "components/billing.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "db/recordset.h"
#include "inpatient/frmInPatientV1.h"
#include "inpatient/transaction_entry_page.h"
#include "open_workspace.h"
#include "pick_list.h"
#include "refused_call.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Picks the first entry of every revenue-code pick list.
class FirstEntry : public components::RevenuePickList {
public:
    // Records the caption and runs the query with the typed criterion. It answers with the second
    // column of the first row, or with nothing when the query returns no rows.
    std::optional<QString> pickCode(db::Connection& connection, const QString& caption,
                                    const QString& criterion,
                                    const components::SearchQuery& query) override {
        captions << caption;
        const db::Recordset rows = query.run(connection, criterion);
        if (rows.eof())
            return std::nullopt;
        return rows.field(1).toString();
    }
    // Ignores the typed criterion and runs the query as given. Every column of the first row is
    // passed, in order, to PostedCharge::fromColumns.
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
    // Every caption asked for, in call order. It is never cleared within a test, so the Adjust
    // Bill check sees all lists shown until then.
    QStringList captions;
};

// An admission in a class-B room, a laboratory exam, an itemised supply, a doctor.
class TransactionEntry : public testkit::OpenWorkspaceTest {
protected:
    // The code search and the pick list are set up before openWorkspace, which is the last step of
    // SetUp.
    void SetUp() override {
        OpenWorkspaceTest::SetUp();
        app::gCodeSearch = std::make_unique<components::clsCodeSearch>();
        app::gCodeSearch->setConnection(app::gCurrentUser->SQLConnection());
        app::gBilling->clsRevenueCode.setPickList(&picks);
        app::gActivateVatDoctor = app::gActivateBIRPrintSequence = 0;
        // Room 101 is class B, and the expectations below charge the RateB prices: 250.00 for CBC
        // and 35.00 for GLV.
        db.execute("INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate) "
                   "VALUES ('101', 'B', 1500)");
        // SU is the only code with WithItems 'Y' and SearchInventory 1. PY is the only credit code
        // 'C'. The doubled quote escapes the apostrophe in DOCTOR'S for SQL.
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, Description, "
                   "WithItems, SearchInventory, DrCr, LGRP, billingactive) VALUES "
                   "('LB', 'LABORATORY', 'LABORATORY', 'N', 0, 'D', 'L', 'Y'), "
                   "('SU', 'SUPPLIES', 'SUPPLIES', 'Y', 1, 'D', 'S', 'Y'), "
                   "('MD', 'DOCTOR''S FEE', 'DOCTOR''S FEE', 'N', 0, 'P', 'F', 'Y'), "
                   "('PY', 'PAYMENT', 'PAYMENT', 'N', 0, 'C', 'P', 'Y')");
        db.execute("INSERT INTO Build_File..tbcoExamination (SectionID, ExamID, Description, "
                   "RateA, RateB) VALUES ('LB', 'CBC', 'COMPLETE BLOOD COUNT', 200, 250)");
        db.execute("INSERT INTO Build_File..tbcoOtherRevenue (RevenueID, ItemID, Description, "
                   "RateA, RateB) VALUES ('SU', 'GLV', 'GLOVES', 30, 35)");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
                   "VALUES ('D7', 'PEDRO', 'SANTOS')");
        openWorkspace();
    }
    // Virtual so that SecondGenerationEntry keeps all of this setup and changes only which window
    // opens.
    virtual void openWorkspace() { open(); }
    void TearDown() override {
        app::gActivateBillingAutoDiscountFilter = 0;
        OpenWorkspaceTest::TearDown();
    }

    // The mode as the action bar sets it, then the page (opened again when it is current).
    void startMode(const QString& mode) {
        shell->entryState().BillMode = mode;
        // When tab 2 already shows, the page is reopened directly so it picks up the new mode;
        // otherwise selecting the tab opens it.
        if (shell->SSTab1()->currentIndex() == 2)
            page()->OpenPage();
        else
            shell->SelectPage(2);
    }

    inpatient::TransactionEntryPage* page() { return shell->transactionEntryPage(); }
    QLineEdit* box() { return page()->grid->txtRevenueEntry; }
    QString cell(int row, int column) { return page()->grid->cell(row, column); }

    // An empty text sends only Return, which accepts whatever the box already holds, such as the
    // default quantity "1".
    void type(const QString& text) {
        if (!text.isEmpty())
            QTest::keyClicks(box(), text);
        QTest::keyClick(box(), Qt::Key_Return);
    }

    // The next code-search list answers with its first entry, or cancels.
    void pickFirst() {
        // Must be queued before the keystroke that opens the list. The dialog's result comes from
        // pickFirstRow.
        responder.onModal([](QDialog& dialog) { return testkit::pickFirstRow(dialog); });
    }
    void cancelList() {
        responder.onModal([](QDialog&) { return int(QDialog::Rejected); });
    }

    // The texts of the messages shown, without the lists and dialogs.
    QStringList messages() {
        QStringList out;
        for (const ui::Prompt& p : responder.prompts())
            if (p.kind == ui::Prompt::Kind::Message)
                out << p.text;
        return out;
    }

    // One string per posted row in LineID order, with fields joined by '|'. For example,
    // "LB|CBC|CS100|1|250.00".
    QStringList posted() {
        QStringList out;
        for (db::Recordset r = db.query("SELECT RevenueID, ItemID, RefNum, Quantity, Amount FROM "
                                        "Billing..tbBillDailyBill ORDER BY LineID");
             !r.eof(); r.next())
            out << QStringList{r.text("RevenueID"), r.text("ItemID"), r.text("RefNum"),
                               r.text("Quantity"), r.money("Amount").toString()}
                       .join('|');
        return out;
    }

    // A surgeon's fee line for S001, whose bill APPENDECTOMY is 15,000.00, up to its bill.
    void surgeonsFeeLine() {
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
                   "VALUES ('S001', 'JOSE', 'CRUZ')");
        db.execute("INSERT INTO Build_File..tbCoDoctorBill (DoctorBillID, DoctorID, Description, "
                   "Amount) VALUES (40000, 'S001', 'APPENDECTOMY', 15000)");
        // Set before the mode starts, so the picked surgeon's line shows 1,200.00 in column 5
        // before any bill is chosen.
        shell->entryState().SurgicalFee = base::Money::fromString("1200");
        startMode(QStringLiteral("UPDATE BILL"));
        type("md");
        // The answer is queued first because the doctor list opens on the following Return.
        pickFirst(); // CRUZ comes first
        type("");
    }

    // With the keyboard only: an exam from its list, a supply and a doctor's fee saved, then
    // the exam cancelled through Adjust Bill.
    void enterSaveAndCancel() {
        // ASSERT inside a void helper returns only from the helper; the test body then ends, since
        // it has nothing after the call.
        ASSERT_TRUE(shell);
        // The first option button starts entry: the page opens on tab 2 at row 1, column 1, with
        // Update Bill still disabled.
        QTest::mouseClick(shell->findChild<QToolButton*>(QStringLiteral("cmdOption_0")),
                          Qt::LeftButton);
        EXPECT_EQ(shell->SSTab1()->currentIndex(), 2);
        EXPECT_FALSE(page()->cmdUpdateBill->isEnabled());
        EXPECT_EQ(page()->grid->currentRow(), 1);
        EXPECT_EQ(page()->grid->currentColumn(), 1);

        // An exam: the section's list; the section has no other revenue, so no second list shows.
        type("lb");
        EXPECT_EQ(cell(1, 1), "LB");
        pickFirst();
        type("");
        EXPECT_EQ(cell(1, 2), "CBC");
        EXPECT_EQ(cell(1, 5), "250.00");
        // The price column is skipped because the exam's price is fixed, so Doc. Num goes straight
        // on to Quantity in column 6.
        type("CS100"); // Doc. Num, then Quantity (the exam's price is fixed)
        EXPECT_EQ(page()->grid->currentColumn(), 6);
        type(""); // "1"
        EXPECT_EQ(cell(1, 7), "250.00");
        type(""); // Amount
        // Refuses the list the Req. Doc. column shows, leaving it empty before the cursor moves on
        // to row 2.
        cancelList();
        type(""); // Req. Doc.
        EXPECT_EQ(page()->grid->currentRow(), 2);

        // An itemised supply at the room's class rate; its amount is passed over.
        type("su");
        pickFirst();
        type("");
        EXPECT_EQ(cell(2, 2), "GLV");
        EXPECT_EQ(cell(2, 5), "35.00");
        EXPECT_EQ(box()->text(), "CS100"); // the last document number is offered
        type("");
        type(""); // Price
        type("2");
        // Two gloves at 35.00 give 70.00. The cursor then reaches column 15, the last column of
        // the line.
        EXPECT_EQ(cell(2, 7), "70.00");
        EXPECT_EQ(page()->grid->currentColumn(), 15);
        cancelList();
        type("");

        // A doctor's fee: doctor, no bill, then straight to the amount.
        type("md");
        EXPECT_TRUE(page()->cmdDeleteDoctor->isEnabled());
        pickFirst();
        type("");
        EXPECT_EQ(cell(3, 2), "D7");
        EXPECT_EQ(cell(3, 4), "DR. SANTOS, PEDRO");
        // Delete clears the doctor's bill column, so Return moves straight on to the amount in
        // column 7.
        QTest::keyClick(box(), Qt::Key_Delete);
        type("");
        EXPECT_EQ(page()->grid->currentColumn(), 7);
        type("1500");
        // Gross is 250.00 + 70.00 + 1,500.00 = 1,820.00, and the first amount enables Update Bill.
        EXPECT_EQ(page()->txtGross->text(), "1,820.00");
        EXPECT_TRUE(page()->cmdUpdateBill->isEnabled());

        responder.clear();
        QTest::mouseClick(page()->cmdUpdateBill, Qt::LeftButton);
        EXPECT_TRUE(messages().contains("Data has been successfully saved!"))
            << messages().join('\n').toStdString();
        // The doctor's fee is posted with quantity 0 under the same document number as the other
        // lines.
        EXPECT_EQ(posted(), QStringList({"LB|CBC|CS100|1|250.00", "SU|GLV|CS100|2|70.00",
                                         "MD|D7|CS100|0|1500.00"}));
        EXPECT_TRUE(shell->state().BillMode.isEmpty());
        EXPECT_TRUE(cell(1, 1).isEmpty());
        EXPECT_EQ(shell->SSTab1()->currentIndex(), 0);
        // Total charges are 250.00 + 70.00 = 320.00; the doctor's fee is not counted here.
        EXPECT_EQ(shell->findChild<QLineEdit*>(QStringLiteral("txtTotalCharges"))->text(),
                  "320.00");

        // Adjust Bill: the posted exam is picked and cancelled.
        QTest::mouseClick(shell->findChild<QToolButton*>(QStringLiteral("cmdOption_1")),
                          Qt::LeftButton);
        EXPECT_EQ(shell->state().BillMode, "ADJUST BILL");
        EXPECT_TRUE(page()->cmdDiscount->isHidden());
        type("LB");
        // Only one caption was recorded in the whole helper: the exam's and supply's lists went
        // through the dialog responder, not the pick list.
        EXPECT_EQ(picks.captions, QStringList({"Posted Charges"}));
        EXPECT_EQ(cell(1, 2), "CBC");
        EXPECT_EQ(cell(1, 3), "CS100");
        EXPECT_EQ(page()->grid->currentColumn(), 7);
        type("");
        cancelList();
        type("");
        QTest::mouseClick(page()->cmdUpdateBill, Qt::LeftButton);
        // A cancellation posts a negative copy of the exam line, which brings total charges down
        // to the 70.00 of the supply.
        EXPECT_EQ(posted().last(), "LB|CBC|CS100|1|-250.00");
        EXPECT_EQ(shell->findChild<QLineEdit*>(QStringLiteral("txtTotalCharges"))->text(), "70.00");

        // The cancelled posting is not offered again.
        startMode(QStringLiteral("ADJUST BILL"));
        type("LB");
        // Once cancelled, the exam no longer appears among the posted charges, so LB fills nothing
        // and the cursor stays in column 1.
        EXPECT_TRUE(cell(1, 2).isEmpty());
        EXPECT_EQ(page()->grid->currentColumn(), 1);
    }

    // What a save without any doctor line sends as the doctor's share.
    QString doctorsShareWithoutDoctorLines() {
        // Fills the line's cells directly, without the box, then saves.
        startMode(QStringLiteral("UPDATE BILL"));
        page()->grid->setCell(1, 1, "LB");
        page()->grid->setCell(1, 2, "CBC");
        page()->grid->setCell(1, 7, "250.00");
        page()->cmdUpdateBill_Click();
        // A NULL share reads as an empty string, so the two generations compare as "N" and "".
        return db.scalar("SELECT COALESCE(DoctorsShare, '') FROM Billing..tbBillDailyBill")
            .toString();
    }

    // A doctor whose accreditation ended is taken off the line with the column locks as they
    // were; an accredited one is then taken.
    void expiredDoctorIsRefused() {
        // The switch is on while the doctor is picked. The expiry is set to yesterday for every
        // doctor in the table.
        app::gAllowPhicExpiration = true;
        db.execute("UPDATE Build_File..tbCoDoctor SET PHICExpireDate = ?",
                   {QDate::currentDate().addDays(-1).toString("yyyy-MM-dd")});
        startMode(QStringLiteral("UPDATE BILL"));
        type("md");
        // The snapshot is taken once "md" has set up the line: column 5 is locked, and 6 and 7 are
        // open.
        const workspace::ColumnLocks before = page()->grid->EntryColumnLocked;
        ASSERT_TRUE(before[5]);
        ASSERT_FALSE(before[6]);
        ASSERT_FALSE(before[7]);
        pickFirst();
        responder.clear();
        type("");
        // With the switch off again, the second pick lets the same first doctor, D7, onto the
        // line.
        app::gAllowPhicExpiration = false;
        EXPECT_EQ(messages(),
                  QStringList({"Cannot proceed on charging PHIC Expiration date has reached it's "
                               "limit!"}));
        EXPECT_TRUE(cell(1, 2).isEmpty());
        EXPECT_TRUE(cell(1, 4).isEmpty());
        // The refused doctor leaves the cursor back on column 2 with the locks unchanged.
        EXPECT_EQ(page()->grid->currentColumn(), 2);
        EXPECT_EQ(page()->grid->EntryColumnLocked, before);

        // An accredited doctor is taken, and the move passes the locked columns.
        pickFirst();
        type("");
        EXPECT_EQ(cell(1, 2), "D7");
        EXPECT_GE(page()->grid->currentColumn(), 3);
        EXPECT_EQ(page()->grid->EntryColumnLocked, before);
    }

    FirstEntry picks;
};

TEST_F(TransactionEntry, KeyboardEntryOfAnExamASupplyAndADoctorsFeeIsSaved) {
    enterSaveAndCancel();
}

TEST_F(TransactionEntry, APaymentByOfficialReceiptCannotBeRevoked) {
    // Adds a payment line, which Adjust Bill must refuse to revoke.
    testkit::addPayment(db); // "PY" under "OR-000001"
    startMode(QStringLiteral("ADJUST BILL"));
    type("PY");
    ASSERT_FALSE(responder.prompts().isEmpty());
    EXPECT_EQ(responder.prompts().last().title, "Important!");
    EXPECT_TRUE(responder.prompts().last().text.startsWith(
        "Sorry you are not allowed to revoke payments."));
    EXPECT_TRUE(cell(1, 2).isEmpty());
    EXPECT_EQ(page()->grid->currentColumn(), 1);
}

TEST_F(TransactionEntry, AFailedSaveKeepsTheLinesAndTheMode) {
    startMode(QStringLiteral("UPDATE BILL"));
    page()->grid->setCell(1, 1, "LB");
    page()->grid->setCell(1, 2, "CBC");
    page()->grid->setCell(1, 7, "250.00");
    // Dropping the table makes every post fail. The charge-slip count then shows that no slip is
    // left behind either.
    db.execute("DROP TABLE Billing..tbBillDailyBill"); // every post now fails
    responder.clear();
    page()->cmdUpdateBill_Click();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().contains("tbBillDailyBill", Qt::CaseInsensitive)) << messages().last().toStdString();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillChargeSlip").toInt(), 0);
    EXPECT_EQ(cell(1, 2), "CBC");
    EXPECT_EQ(window->state().BillMode, "UPDATE BILL");
}

TEST_F(TransactionEntry, DeleteRowRemovesTheLineAndRecountsTheGross) {
    startMode(QStringLiteral("UPDATE BILL"));
    workspace::ChargeEntryGrid* grid = page()->grid;
    grid->setCell(1, 1, "LB");
    grid->setCell(1, 7, "100.00");
    grid->setCell(2, 1, "XR");
    grid->setCell(2, 7, "40.00");
    grid->ComputeGrossTotal();
    EXPECT_EQ(page()->txtGross->text(), "140.00");
    grid->setCurrentCell(1, 1);
    // Deleting row 1 shifts XR up and recounts gross from 140.00 to 40.00.
    page()->cmdDeleteRow_Click();
    EXPECT_EQ(cell(1, 1), "XR");
    EXPECT_EQ(page()->txtGross->text(), "40.00");
    // Deletes rows until two are left. Deleting then empties row 1 instead of removing it, so the
    // count stays 2 and gross reads 0.00.
    while (grid->grdRevenueEntry->rowCount() > 2)
        page()->cmdDeleteRow_Click();
    grid->setCurrentCell(1, 1);
    page()->cmdDeleteRow_Click();
    EXPECT_EQ(grid->grdRevenueEntry->rowCount(), 2);
    EXPECT_TRUE(cell(1, 1).isEmpty());
    EXPECT_EQ(page()->txtGross->text(), "0.00");
}

TEST_F(TransactionEntry, WithoutAModeThePageSendsTheClerkBack) {
    // With no bill mode set, selecting the entry tab shows the message and returns to tab 0.
    window->SelectPage(2);
    EXPECT_EQ(messages(),
              QStringList({"Please click <Update Bill> or <Adjust Bill> button to activate the "
                           "menu!"}));
    EXPECT_EQ(window->SSTab1()->currentIndex(), 0);
}

TEST_F(TransactionEntry, AClosedBillKeepsItsLinesButTakesNoEntry) {
    startMode(QStringLiteral("UPDATE BILL"));
    page()->grid->setCell(1, 1, "LB");
    // A billing date in the header makes the next mode start show a Notification and disable the
    // grid, while the typed line is kept.
    window->findChild<QLineEdit*>(QStringLiteral("txtBillingDate"))->setText("12/05/2026");
    startMode(QStringLiteral("ADJUST BILL"));
    EXPECT_EQ(responder.prompts().last().title, "Notification");
    EXPECT_FALSE(page()->grid->grdRevenueEntry->isEnabled());
    EXPECT_EQ(cell(1, 1), "LB");
    responder.clear();
    // The button is enabled by hand so that the save's own closed-account check is reached. That
    // check shows its message and posts nothing.
    page()->cmdUpdateBill->setEnabled(true);
    page()->cmdUpdateBill->click();
    EXPECT_TRUE(messages().last().startsWith("The patient's account was already closed"));
    EXPECT_TRUE(posted().isEmpty());
}

TEST_F(TransactionEntry, CancelEndsTheMode) {
    app::gAllowUpdateBill = true;
    app::gAllowAdjustBill = false;
    startMode(QStringLiteral("UPDATE BILL"));
    page()->grid->setCell(1, 1, "LB");
    page()->cmdDeleteDoctor->setEnabled(true);
    // No keeps the unsaved line. The following Yes clears it, ends the mode and sets the option
    // buttons from the allow switches.
    responder.answer(ui::Answer::No);
    page()->cmdCancel_Click();
    EXPECT_EQ(responder.texts().last(), "Discard the lines not yet saved?");
    EXPECT_EQ(cell(1, 1), "LB");
    responder.answer(ui::Answer::Yes);
    page()->cmdCancel_Click();
    EXPECT_TRUE(window->state().BillMode.isEmpty());
    EXPECT_TRUE(cell(1, 1).isEmpty());
    EXPECT_FALSE(page()->cmdDeleteDoctor->isEnabled());
    EXPECT_EQ(window->SSTab1()->currentIndex(), 0);
    EXPECT_TRUE(window->cmdOption(0)->isEnabled());
    EXPECT_FALSE(window->cmdOption(1)->isEnabled());
    EXPECT_TRUE(sessionRemarks().contains("Click Cancel (Transaction Entry Tab);"));
}

TEST_F(TransactionEntry, KeyFiltersAndTheLineLimit) {
    startMode(QStringLiteral("UPDATE BILL"));
    // Letters are uppercased in the code column. The quantity column opens with "1", drops
    // letters, keeps digits, '-' and '.', and still accepts Backspace.
    QTest::keyClicks(box(), "x");
    EXPECT_EQ(box()->text(), "X");
    workspace::ChargeEntryGrid* grid = page()->grid;
    grid->LeaveCell();
    grid->setCurrentCell(1, 6);
    grid->EnterCell();
    EXPECT_EQ(box()->text(), "1");
    QTest::keyClicks(box(), "a5-.");
    EXPECT_EQ(box()->text(), "5-.");
    QTest::keyClick(box(), Qt::Key_Backspace);
    EXPECT_EQ(box()->text(), "5-");

    grid->LeaveCell();
    // Row 39, column 15 is the last column of the last allowed line. Return there refuses to open
    // row 40, keeps the cursor and leaves Update Bill enabled.
    grid->setCurrentCell(39, 15);
    grid->EnterCell();
    responder.clear();
    type("");
    EXPECT_EQ(messages(), QStringList({"Data entry is limited to 40 items only."}));
    EXPECT_EQ(grid->currentRow(), 39);
    EXPECT_TRUE(page()->cmdUpdateBill->isEnabled());
}

TEST_F(TransactionEntry, TheDiscountWindowGetsTheHeaderUnlessAnAutoDiscountStands) {
    QVariantMap received;
    // The registered factory builds a plain dialog. When it finishes, the dialog copies every
    // dynamic property the page set into received.
    app::windows().addWindow(QStringLiteral("frmDiscountComputation"), [&received](QWidget*) {
        auto* dialog = new QDialog;
        QObject::connect(dialog, &QDialog::finished, dialog, [&received, dialog] {
            for (const QByteArray& name : dialog->dynamicPropertyNames())
                received.insert(QString::fromLatin1(name), dialog->property(name.constData()));
        });
        return dialog;
    });
    db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, billingactive) "
               "VALUES ('CF', 'SENIOR CITIZEN', 'Y')");
    const QString found = QStringLiteral(
        "Auto Discount for %1 computation found. Please cancel the first discount and try again.");
    const struct {
        qint16 filter;
        const char* idNum;
        const char* code;
        const char* control;
        QString message; // empty: the window opens
    } cases[] = {
        {1, "100001", "CF", "D0012", found.arg("CF-SENIOR CITIZEN")},
        {1, "100001", "ZZ", "d0012", found.arg("")}, // no name for the code
        {1, "100001", "CF", "X0012", {}},
        {0, "100001", "CF", "D0012", {}},
        {1, "100002", "CF", "D0012", {}},
    };
    for (const auto& c : cases) {
        db.execute("DELETE FROM Billing..tbBillSeniorDiscount");
        db.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, ControlNum) "
                   "VALUES (?, ?, ?)",
                   {c.idNum, c.code, c.control});
        app::gActivateBillingAutoDiscountFilter = c.filter;
        received.clear();
        responder.clear();
        responder.onModal([](QDialog& dialog) {
            dialog.reject();
            return int(QDialog::Rejected);
        });
        page()->cmdDiscount_Click();
        // Runs the pending deferred deletions before the next case starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.message.isEmpty()) {
            EXPECT_EQ(received.value("IDNum").toString(), "100001") << c.control;
            EXPECT_TRUE(messages().isEmpty()) << c.control;
        } else {
            EXPECT_EQ(messages(), QStringList({c.message}));
            EXPECT_TRUE(received.isEmpty());
        }
    }
    // Checked after the loop, so these header values come from the last case, which opened the
    // window.
    EXPECT_EQ(received.value("HospNum").toString(), "H0001");
    EXPECT_EQ(received.value("LastName").toString(), "DELA CRUZ");

    const struct {
        const char* client;
        bool itemised;
        bool visible;
    } perItem[] = {{"RAVO", false, true}, {"QEN", true, true}, {"QEN", false, false}};
    app::gActivateBillingAutoDiscountFilter = 0;
    for (const auto& c : perItem) {
        app::gClientCode = QString::fromLatin1(c.client);
        app::gHMOItemized = c.itemised;
        responder.onModal([](QDialog& dialog) {
            dialog.reject();
            return int(QDialog::Rejected);
        });
        page()->cmdDiscount_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(received.value("PerItemVisible").toBool(), c.visible) << c.client;
    }
    app::gHMOItemized = false;
}

TEST_F(TransactionEntry, TheRoomSearchChecksTheOriginalRoom) {
    auto* room = window->findChild<QLineEdit*>(QStringLiteral("txtOriginalRoom"));
    // Validation trims the room to "101", which exists. "999" is refused and left in the box as
    // typed.
    room->setText(" 101 ");
    EXPECT_TRUE(window->txtOriginalRoom_Validate());
    EXPECT_EQ(room->text(), "101");
    room->setText("999");
    EXPECT_FALSE(window->txtOriginalRoom_Validate());
    EXPECT_EQ(room->text(), "999");
}

TEST_F(TransactionEntry, ADoctorWhoseAccreditationEndedStaysOffTheLine) {
    expiredDoctorIsRefused();
}

TEST_F(TransactionEntry, ASurgeonsFeeTakesItsBillAndGoesStraightToTheAmount) {
    surgeonsFeeLine();
    EXPECT_EQ(cell(1, 2), "S001");
    EXPECT_EQ(cell(1, 5), "1,200.00");
    EXPECT_EQ(page()->grid->currentColumn(), 3);
    // The bill dialog is answered by clicking its second option, and its own result is returned.
    responder.onModal([](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOptions_1")),
                          Qt::LeftButton);
        return dialog.result();
    });
    type("APP");
    // Bill 40000 fills column 3. Its 15,000.00 replaces the 1,200.00 surgical fee as both price
    // and amount, and column 6 is left unlocked.
    EXPECT_EQ(cell(1, 3), "40000");
    EXPECT_EQ(cell(1, 5), "15,000.00");
    EXPECT_EQ(cell(1, 7), "15,000.00");
    EXPECT_EQ(page()->grid->currentColumn(), 7);
    EXPECT_FALSE(page()->grid->EntryColumnLocked[6]);
}

TEST_F(TransactionEntry, ATypedAmountThatIsNoAmountIsRefusedAndTheLineKeepsItsOwn) {
    surgeonsFeeLine();
    responder.onModal([](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOptions_1")),
                          Qt::LeftButton);
        return dialog.result();
    });
    type("APP");
    ASSERT_EQ(page()->grid->currentColumn(), 7);
    // Each non-amount is refused with the message, and the line keeps 15,000.00 with the cursor on
    // column 7. "16,000.50", with a grouping comma, is taken.
    for (const char* typed : {"1e20", "1,2,3", "abc"}) {
        responder.clear();
        box()->setText(typed);
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_EQ(messages(), QStringList{"Please check the amount entered!"}) << typed;
        EXPECT_EQ(cell(1, 7), "15,000.00") << typed;
        EXPECT_EQ(page()->grid->currentColumn(), 7) << typed;
    }
    responder.clear();
    box()->setText("16,000.50");
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(cell(1, 7), "16,000.50");
}

// What is typed into Doc. Num and Quantity is kept as typed or refused: a Doc. Num longer
// than the reference it is saved as, and a quantity that is no amount, stay in the box.
TEST_F(TransactionEntry, ALongDocNumAndAQuantityThatIsNoAmountAreRefused) {
    QTest::mouseClick(shell->findChild<QToolButton*>(QStringLiteral("cmdOption_0")),
                      Qt::LeftButton);
    type("lb");
    pickFirst();
    type("");
    ASSERT_EQ(page()->grid->currentColumn(), 3);
    responder.clear();
    // Five thousand digits go past the 20-character limit. The box keeps the text, and the cell
    // stays empty.
    box()->setText(QString(5000, u'9'));
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{"Doc. Num takes at most 20 characters."});
    EXPECT_EQ(page()->grid->currentColumn(), 3);
    EXPECT_TRUE(cell(1, 3).isEmpty());
    box()->clear();
    type("CS100");
    ASSERT_EQ(page()->grid->currentColumn(), 6);
    // "-5" and "0.005" are refused along with the non-numbers. "1,000" is stored as "1000", and
    // the amount becomes 1000 × 250.00 = 250,000.00.
    for (const char* typed : {"1e20", "1,2,3", "-5", "abc", "0.005"}) {
        responder.clear();
        box()->setText(typed);
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_EQ(messages(), QStringList{"Please check the amount entered!"}) << typed;
        EXPECT_TRUE(cell(1, 6).isEmpty()) << typed;
        EXPECT_EQ(page()->grid->currentColumn(), 6) << typed;
    }
    responder.clear();
    box()->clear();
    type("1,000");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(cell(1, 6), "1000");
    EXPECT_EQ(cell(1, 7), "250,000.00");
}

TEST_F(TransactionEntry, ALineWithoutAnAmountStopsTheSaveOnIt) {
    startMode(QStringLiteral("UPDATE BILL"));
    workspace::ChargeEntryGrid* grid = page()->grid;
    grid->setCell(1, 1, "LB");
    grid->setCell(1, 2, "CBC");
    grid->setCell(1, 7, "250.00");
    grid->setCell(2, 1, "XR");
    grid->setCell(2, 2, "CXR");
    grid->setCurrentCell(1, 7);
    // The open box stands on the first line's amount, as the clerk left it.
    box()->setText(QStringLiteral("250.00"));
    // Row 2 has no amount, so the save stops there: the cursor goes to column 1, the box stays
    // shown, and nothing is posted.
    page()->cmdUpdateBill_Click();
    EXPECT_EQ(messages(), QStringList({"Enter the AMOUNT for the exam CXR."}));
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_FALSE(box()->isHidden());
    EXPECT_TRUE(posted().isEmpty());
}

TEST_F(TransactionEntry, CommandsOfLaterWindowsSaySo) {
    // Exactly one message is expected, and it says the command is unavailable. The click is still
    // logged in the session remarks.
    page()->cmdSpecialProcedure_Click();
    ASSERT_EQ(messages().size(), 1);
    for (const QString& text : messages())
        EXPECT_TRUE(text.endsWith("is not available in this version.")) << text.toStdString();
    EXPECT_TRUE(sessionRemarks().contains("Click Special Procedure (Transaction Entry Tab);"));
}

TEST_F(TransactionEntry, ASaveWithoutDoctorLinesSendsNoAsTheDoctorsShare) {
    EXPECT_EQ(doctorsShareWithoutDoctorLines(), "N");
}

class SecondGenerationEntry : public TransactionEntry {
protected:
    void openWorkspace() override { openSecond(); }
};

TEST_F(SecondGenerationEntry, KeyboardEntryOfAnExamASupplyAndADoctorsFeeIsSaved) {
    ASSERT_EQ(shell->objectName(), "frmInPatient");
    enterSaveAndCancel();
}

TEST_F(SecondGenerationEntry, ASaveWithoutDoctorLinesSendsNoDoctorsShare) {
    EXPECT_EQ(doctorsShareWithoutDoctorLines(), "");
}

TEST_F(SecondGenerationEntry, AnExpiredDoctorLeavesTheLineAndTheColumnLocksAsTheyWere) {
    expiredDoctorIsRefused();
}

TEST_F(SecondGenerationEntry, ASaveWhoseLinesAreRefusedPostsNothingAndKeepsTheGrid) {
    startMode(QStringLiteral("UPDATE BILL"));
    const QStringList lines[] = {
        {"LB", "CBC", "250.00"}, {"SU", "GLV", "35.00"}, {"SU", "GLW", "30.00"}};
    for (int row = 1; row <= 3; ++row) {
        page()->grid->setCell(row, 1, lines[row - 1][0]);
        page()->grid->setCell(row, 2, lines[row - 1][1]);
        page()->grid->setCell(row, 7, lines[row - 1][2]);
    }
    {
        // The refusal lasts only within this block, so the second click below saves. The message
        // given here must reach the clerk.
        const testkit::RefusedCall refused(QStringLiteral("Billing..sp_PARS_SaveChargeLines"), 1,
                                           QStringLiteral("line refused"));
        page()->cmdUpdateBill_Click();
    }
    EXPECT_TRUE(messages().contains("line refused")) << messages().join('\n').toStdString();
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillChargeSlip").toInt(), 0);
    EXPECT_EQ(cell(3, 2), "GLW");
    // After the refusal the mode, the tab and every line stay as they were, ready for the retry.
    EXPECT_EQ(shell->state().BillMode, "UPDATE BILL");
    EXPECT_EQ(shell->SSTab1()->currentIndex(), 2);

    page()->cmdUpdateBill_Click();
    // The retry posts all three lines under one generated reference with quantity 0.
    EXPECT_EQ(posted(), QStringList({"LB|CBC|C000001BI|0|250.00", "SU|GLV|C000001BI|0|35.00",
                                     "SU|GLW|C000001BI|0|30.00"}));
}

TEST_F(TransactionEntry, TheRoomUpgradeStaysInTheHeader) {
    // In the first generation, the page has no Room Upgrade button.
    EXPECT_EQ(page()->findChild<QPushButton*>(QStringLiteral("cmdTransfer")), nullptr);
}

TEST_F(SecondGenerationEntry, RoomUpgradeOnThePageOpensTheSplitChargesOfTheAdmission) {
    QPointer<QDialog> opened;
    // The factory's dialog is held in a QPointer, so the test can tell whether it was created and
    // still exists.
    app::windows().addWindow(QStringLiteral("frmSplitCharges"), [&opened](QWidget*) {
        opened = new QDialog;
        return opened.data();
    });
    startMode(QStringLiteral("UPDATE BILL"));
    auto* transfer = page()->findChild<QPushButton*>(QStringLiteral("cmdTransfer"));
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->text(), "&Room Upgrade");
    QTest::mouseClick(transfer, Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->property("IDNum").toString(), "100001");
    EXPECT_TRUE(opened->isVisible());
    // The window opens modeless and carries the admission's ID as a property. The factory is
    // replaced afterwards so that later tests get no window.
    EXPECT_FALSE(opened->isModal());
    delete opened;
    // Not available again for the tests after this one.
    app::windows().addWindow(QStringLiteral("frmSplitCharges"),
                             [](QWidget*) -> QWidget* { return nullptr; });
}

} // namespace
