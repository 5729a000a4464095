/*
 * Tests the RUV computation window against a seeded billing database. The fixture posts OR lines
 * with RUV points and unit factors and opens the window for one admission. Tests then read the
 * charges grid and the total labels, press Save or Remove, and answer prompts through a scripted
 * responder. Finally they read the posted lines back, comparing them before and after to show
 * which writes took effect.
 */
#include "estimate_bill.h"
#include "phic/frmRUVComputation.h"
#include "staging.h"
#include "ui/ctlGrid.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using phic::frmRUVComputation;

namespace {

// The bill's OR line CS5 (appendectomy, 80 units, surgeon S1) and two more: CS20 without
// units and CS21 of 150 units, at 160 pesos a unit for the OR and 200 for the surgeon.
class RuvWindow : public EstimateBill {
protected:
    void SetUp() override {
        EstimateBill::SetUp();
        charge("OP", "RECOV", "CS20", 1500);
        charge("OP", "CHOLE", "CS21", 20000);
        // Links CS5 to doctor S1, whose name and code the grid shows beside the fee.
        db.execute("UPDATE Billing..tbBillDailyBill SET RequestDocID = 'S1' WHERE RefNum = 'CS5'");
        // Units per item: CS5's APPEN has 80 and CS21's CHOLE has 150. CS20's RECOV has none, so
        // it keeps its posted amount.
        db.execute("INSERT INTO Build_File..tbCoRUV (ItemID, RVSCode, Description, RUVPoints) "
                   "VALUES ('APPEN', '44950', 'APPENDECTOMY', 80), "
                   "('CHOLE', '47562', 'CHOLECYSTECTOMY', 150)");
        // Worked: 80 x 160 = 12,800 for the OR and 80 x 200 = 16,000 for the surgeon; 150 units
        // give 24,000 and 30,000.
        db.execute(
            "INSERT INTO Build_File..tbCoRUVFactor (ORFactor, DoctorFactor) VALUES (160, 200)");
    }

    // Fills in the patient's details, shows the window and makes it the active window before
    // handing ownership to the caller.
    std::unique_ptr<frmRUVComputation> open() {
        auto window = std::make_unique<frmRUVComputation>();
        window->setHospNum(QStringLiteral("H0001 "));
        window->setIDNum(QStringLiteral("100001"));
        window->setLastName(QStringLiteral("DELA CRUZ"));
        window->setFirstName(QStringLiteral("JUAN"));
        window->setMiddleName(QStringLiteral("S"));
        window->setRoom(QStringLiteral("101"));
        window->show();
        QApplication::setActiveWindow(window.get());
        return window;
    }

    // Finds a child widget by object name, recording a failure that names it when none is found.
    template <typename T> static T* control(QWidget* window, const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static ui::ctlGrid* grid(QWidget* window) { return control<ui::ctlGrid>(window, "grdCharges"); }

    static QString label(QWidget* window, const char* name) {
        return control<QLabel>(window, name)->text();
    }

    // Reads the OP lines back ordered by RefNum, so the string order CS20, CS21, CS5 sets the
    // order of every comparison.
    QList<QVariantList> lines() {
        db::Recordset rows = db.query("SELECT RefNum, Amount, DoctorsFee FROM "
                                      "Billing..tbBillDailyBill WHERE RevenueID = 'OP' "
                                      "ORDER BY RefNum");
        QList<QVariantList> result;
        for (; !rows.eof(); rows.next())
            result << QVariantList{rows.text("RefNum"), rows.money("Amount").toDouble(),
                                   rows.money("DoctorsFee").toDouble()};
        return result;
    }

    // Answers message boxes with the queued replies and records each prompt shown.
    ui::ScriptedResponder responder;
};

TEST_F(RuvWindow, ListsTheORLinesPricedFromTheirUnits) {
    auto window = open();
    EXPECT_EQ(window->windowTitle(), "RUV Computation");
    EXPECT_EQ(control<QLineEdit>(window.get(), "txtIDNum")->text(), "100001");
    ui::ctlGrid* charges = grid(window.get());
    // A header row plus three OR lines in RefNum order, which puts CS5 last.
    EXPECT_EQ(charges->Rows(), 4);
    EXPECT_EQ(charges->GetText(0, 8), "DOCTOR`S FEE");
    // Column 10 holds the doctor code S1 at zero width.
    EXPECT_EQ(charges->GetColWidth(10), 0);
    const QStringList last = {charges->GetText(3, 2), charges->GetText(3, 3),
                              charges->GetText(3, 4), charges->GetText(3, 6),
                              charges->GetText(3, 7), charges->GetText(3, 8),
                              charges->GetText(3, 9), charges->GetText(3, 10)};
    EXPECT_EQ(last, QStringList({"CS5", "APPEN", "APPENDECTOMY", "80", "12,800.00", "16,000.00",
                                 "CRUZ, JOSE M", "S1"}));
    // CS20 has no units, so its posted 1,500.00 stays and its fee is 0.00.
    EXPECT_EQ(charges->GetText(1, 7), "1,500.00") << "no units: the posted amount";
    EXPECT_EQ(charges->GetText(1, 8), "0.00");
    EXPECT_EQ(charges->GetText(2, 7), "24,000.00");
    // Totals: 1,500 + 24,000 + 12,800 = 38,300.00, and fees 0 + 30,000 + 16,000 = 46,000.00.
    EXPECT_EQ(label(window.get(), "lblTotalRate"), "38,300.00");
    EXPECT_EQ(label(window.get(), "lblDoctorRate"), "46,000.00");
    // Columns 1 through 10 are all locked.
    for (int col = 1; col <= 10; ++col)
        EXPECT_TRUE(charges->isColumnLocked(col)) << col;
}

TEST_F(RuvWindow, SaveWritesEveryLineAndCloses) {
    auto window = open();
    // One Yes answers the confirmation; the second prompt is the success message.
    responder.answer(ui::Answer::Yes);
    control<QPushButton>(window.get(), "cmdSave")->click();
    ASSERT_EQ(responder.prompts().size(), 2);
    EXPECT_EQ(responder.prompts()[0].text,
              "Are you sure you want to update the patient's charges?");
    EXPECT_EQ(responder.prompts()[0].defaultButton, ui::Answer::No)
        << "the update cannot be undone";
    EXPECT_EQ(responder.prompts()[1].text, "OR Charge(s) successfully updated!");
    EXPECT_FALSE(window->isVisible());
    // All three lines are written: CS20 unchanged, the others with their unit-priced amounts and
    // fees.
    EXPECT_EQ(lines(),
              (QList<QVariantList>{
                  {"CS20", 1500.0, 0.0}, {"CS21", 24000.0, 30000.0}, {"CS5", 12800.0, 16000.0}}));
}

TEST_F(RuvWindow, AFailingLineLeavesEveryChargeAsItWas) {
    // A trigger refuses only the update of CS5. Expecting every line unchanged shows that the
    // writes to the other lines are undone with it.
    testkit::refuseWrites(db, "refuseThird", "Billing..tbBillDailyBill", "UPDATE", "refused",
                          "NEW.RefNum = 'CS5'");
    const auto before = lines();
    auto window = open();
    responder.answer(ui::Answer::Yes);
    control<QPushButton>(window.get(), "cmdSave")->click();
    ASSERT_EQ(responder.prompts().size(), 2);
    EXPECT_EQ(responder.prompts()[1].text, "An error occurred while updating the charges!");
    // After the error the window stays open.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(lines(), before);
}

TEST_F(RuvWindow, NoSavesNothing) {
    auto window = open();
    // No to the confirmation writes nothing and keeps the window open.
    responder.answer(ui::Answer::No);
    const auto before = lines();
    control<QPushButton>(window.get(), "cmdSave")->click();
    EXPECT_EQ(lines(), before);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(RuvWindow, DeletedLinesAreNotSentButTheEmptiedLastOneIs) {
    auto window = open();
    ui::ctlGrid* charges = grid(window.get());
    // No to the Warning keeps row 1.
    responder.answer(ui::Answer::No);
    charges->setRow(1);
    control<QPushButton>(window.get(), "cmdRemove")->click();
    EXPECT_EQ(responder.prompts()[0].title, "Warning!");
    EXPECT_EQ(responder.prompts()[0].defaultButton, ui::Answer::No);
    EXPECT_EQ(charges->Rows(), 4) << "No keeps the line";

    responder.answer(ui::Answer::Yes);
    // Removing row 2 (CS21) takes its 24,000 out of the total: 1,500 + 12,800 = 14,300.00.
    charges->setRow(2);
    control<QPushButton>(window.get(), "cmdRemove")->click();
    EXPECT_EQ(charges->Rows(), 3);
    EXPECT_EQ(label(window.get(), "lblTotalRate"), "14,300.00");
    responder.answer(ui::Answer::Yes);
    // Row 2 is now CS5, the last line; it is emptied rather than removed, leaving 1,500.00.
    charges->setRow(2);
    control<QPushButton>(window.get(), "cmdRemove")->click();
    EXPECT_EQ(charges->Rows(), 3) << "the last line is emptied, not removed";
    EXPECT_EQ(charges->GetText(2, 2), "");
    EXPECT_EQ(label(window.get(), "lblTotalRate"), "1,500.00");

    // Clears the earlier prompts so that the last one recorded is the save message.
    responder.clear();
    responder.answer(ui::Answer::Yes);
    control<QPushButton>(window.get(), "cmdSave")->click();
    EXPECT_EQ(responder.prompts().last().text, "OR Charge(s) successfully updated!");
    // The removed CS21 keeps its posted 20,000 and no fee. The emptied CS5 line is still sent and
    // is stored as 9,000.00 with no fee.
    EXPECT_EQ(lines(), (QList<QVariantList>{
                           {"CS20", 1500.0, 0.0}, {"CS21", 20000.0, 0.0}, {"CS5", 9000.0, 0.0}}));
}

TEST_F(RuvWindow, NothingToSaveWhenNoFeeIsLeft) {
    // With every OP line gone the grid keeps one empty row below its header, and the total label
    // stays blank.
    db.execute("DELETE FROM Billing..tbBillDailyBill WHERE RevenueID = 'OP'");
    auto window = open();
    EXPECT_EQ(grid(window.get())->Rows(), 2);
    EXPECT_EQ(label(window.get(), "lblTotalRate"), "");
    control<QPushButton>(window.get(), "cmdSave")->click();
    // Save shows only the message prompt, with no confirmation, and the window stays open.
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "MESSAGE");
    EXPECT_EQ(responder.prompts()[0].text, "No New RUV Computation to save.");
    EXPECT_TRUE(window->isVisible());
}

} // namespace
