/*
 * Tests the multi-company partition dialog for admission 100001, which is billed to the primary
 * account C2 and a second account C1. SetUp stages revenue codes, a doctor, and three charge lines
 * with PHIC on the laboratory line and the fee. It then registers the FakeSlots ws under the
 * first-generation in-patient kind, so the dialog reads accounts and partition amounts from it;
 * TearDown unregisters it. Each test opens a dialog through open(), usually spends each grid's
 * refused first commit, and types shares. It then saves, resets or closes, and checks the grids,
 * the messages responder captured and the rows in tbBillHMOCharges_Ver1.
 */
#include "app/program_state.h"
#include "builders.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "fake_slots.h"
#include "grid_typing.h"
#include "partition/frmSOABreakDownPartition.h"
#include "program_session.h"
#include "staging.h"
#include "ui/ctlGrid.h"
#include "ui/scripted_responder.h"
#include "unsaved_share_close.h"
#include "workspace/guarantor_slots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using partition::frmSOABreakDownPartition;
using testkit::typeInto;

// SetUp registers ws under this kind, and the dialog takes its account list and partition amounts
// from the slots registered there.
const workspace::WorkspaceKind kKind{workspace::Generation::First,
                                     workspace::PatientKind::InPatient};

// An admission billed to two companies: room and board, a laboratory line with PHIC, one
// doctor's fee with PHIC.
class PartitionDialog : public testkit::ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        testkit::addPatient(db);
        // C2, the same code open() passes by default.
        testkit::addAdmission(db, {.accountNum = QStringLiteral("C2")});
        // The three revenue codes the charges use; LB's description gives the ">>LABORATORY'S
        // TESTS" line.
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('RB', 'ROOM AND BOARD', 'D', 'R'), "
                   "('LB', 'LABORATORY''S TESTS', 'D', 'L'), ('MD', 'DOCTOR''S FEE', 'P', 'F')");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
                   "VALUES ('D1', 'ANA', 'REYES')");
        // Charges of 5,000 each on room and the fee and 2,000 on the laboratory, with the fee
        // billed to doctor D1.
        testkit::ChargeLines charges(db);
        charges.add("RB", 5000, "101");
        charges.add("LB", 2000, "CBC");
        charges.add("MD", 5000, "D1", "P");
        // PHIC covers 300 of the laboratory line and 1,200 of the fee, which leaves excesses of
        // 1,700 and 3,800.
        db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
                   "VALUES ('100001', 'LB', 300)");
        db.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) "
                   "VALUES ('100001', 'D1', 1200)");
        // Marks the admission as billed to several companies, with H0001 as primary account.
        db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount) "
                   "VALUES ('100001', 'H0001')");
        // Slot 3 comes first and is the primary. Only slots 3 and 0 hold a company, so the dialog
        // lists just those two, in that order.
        ws.indexes = {3, 0, 1, 2, 4, 5};
        ws.companies = {{3, "ACME HEALTH"}, {0, "BETA TRADING"}};
        ws.accounts = {{3, "C2"}, {0, "C1"}};
        // Partition amounts per account: C2 must allocate exactly 3,500.00.
        ws.amounts = {{3, "3,500.00"}, {0, "1,000.00"}};
        workspace::registerOpenSlots(kKind, &ws);
    }
    void TearDown() override {
        // Unregisters before the session ends, so no later test sees this fixture's slots.
        workspace::unregisterOpenSlots(kKind, &ws);
        ProgramSessionTest::TearDown();
    }

    // Each call makes a separate dialog; the arguments choose which company's partition it opens
    // on.
    std::unique_ptr<frmSOABreakDownPartition> open(const QString& account = "C2",
                                                   const QString& name = "ACME HEALTH") {
        auto dialog = std::make_unique<frmSOABreakDownPartition>();
        dialog->setProperty("AdmissionNumber", "100001");
        dialog->setProperty("HospNumber", "H0001");
        dialog->setProperty("AccountNum", account);
        dialog->setProperty("AccountName", name);
        dialog->show();
        return dialog;
    }

    // Each new grid refuses its first commit.
    static void spendFirstCommit(ui::ctlGrid* grid) { typeInto(grid, 1, 1, QString()); }

    // The laboratory share goes into row 4, column 5; the fee share into fee row 1, column 6.
    void share(frmSOABreakDownPartition& d, const QString& lab, const QString& fee) {
        spendFirstCommit(d.grdHospCharges);
        spendFirstCommit(d.grdProfFee);
        typeInto(d.grdHospCharges, 4, 5, lab);
        typeInto(d.grdProfFee, 1, 6, fee);
    }

    // Counts stored allocation rows. The condition is pasted into the SQL as text.
    int allocationRows(const QString& where = "1 = 1") {
        return db.scalar("SELECT COUNT(*) FROM Billing..tbBillHMOCharges_Ver1 WHERE " + where)
            .toInt();
    }

    ui::ScriptedResponder responder;
    testkit::FakeSlots ws;
};

TEST_F(PartitionDialog, OpeningShowsTheFirstAccountItsLinesAndTotals) {
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "Statement of Account");
    // Opening alone never asks to print.
    EXPECT_FALSE(d->PrintSOA());
    QStringList list;
    for (int i = 0; i < d->cboAccount->count(); ++i)
        list << d->cboAccount->itemText(i);
    // Only slots with a company are listed, primary first.
    EXPECT_EQ(list, QStringList({"ACME HEALTH", "BETA TRADING"}));
    EXPECT_EQ(d->txtAccountNum->text(), "C2");
    EXPECT_EQ(d->txtPartitionAmount->text(), "3,500.00");
    // Opening also publishes the chosen account code and name in the program-wide SOA globals.
    EXPECT_EQ(app::gSOAAccountNum, "C2");
    EXPECT_EQ(app::gSOAAccountName, "ACME HEALTH");
    EXPECT_TRUE(d->chkMultipleCompany->isChecked());
    EXPECT_EQ(d->txtAccount->text(), "H0001");
    EXPECT_EQ(d->txtCompany->text(), "PERSONAL");

    ui::ctlGrid* h = d->grdHospCharges;
    EXPECT_EQ(h->GetText(1, 1), "ROOM AND BOARD");
    EXPECT_EQ(h->GetText(2, 1), ">>ROOM AND BOARD");
    EXPECT_EQ(h->GetText(3, 1), "LAB/X-RAY/OTHERS");
    EXPECT_EQ(h->GetText(3, 4), "300.00");
    EXPECT_EQ(h->GetText(4, 1), ">>LABORATORY'S TESTS");
    // 2,000 less the 300 PHIC.
    EXPECT_EQ(h->GetText(4, 6), "1,700.00");
    EXPECT_EQ(h->Rows(), 7); // loaded twice: two empty rows follow
    EXPECT_EQ(d->grdProfFee->GetText(1, 1), "DR. ANA REYES");
    // The 5,000 fee less 1,200 PHIC.
    EXPECT_EQ(d->grdProfFee->GetText(1, 7), "3,800.00");
    EXPECT_EQ(d->HMOAmount->text(), "0.00");
    // Nothing is allocated yet, so the balance is the whole 3,500.00.
    EXPECT_EQ(d->HMOBalance->text(), "3,500.00");
    EXPECT_FALSE(h->isColumnLocked(5));
}

TEST_F(PartitionDialog, TypedSharesWithGroupingRecomputeExcessAndTotals) {
    auto d = open();
    share(*d, "1500", "1,500");
    EXPECT_EQ(d->grdHospCharges->GetText(4, 5), "1,500.00");
    // 2,000 less 300 PHIC less the 1,500 share leaves 200 on the line.
    EXPECT_EQ(d->grdHospCharges->GetText(4, 6), "200.00");
    EXPECT_EQ(d->grdProfFee->GetText(1, 6), "1,500.00");
    EXPECT_EQ(d->grdProfFee->GetText(1, 7), "2,300.00");
    // HMOAmount sums both shares, 1,500 + 1,500, and the balance is 3,500 less that, 500.
    EXPECT_EQ(d->HMOAmount->text(), "3,000.00");
    EXPECT_EQ(d->txtPrimaryHB->text(), "1,500.00");
    EXPECT_EQ(d->HMOBalance->text(), "500.00");
}

// A share that is no amount is never taken as 0: the grid refuses it as it is entered and the
// cell keeps its share; a cell found holding one at the save stops the save, named, and nothing
// is stored.
TEST_F(PartitionDialog, AShareThatIsNoAmountIsRefusedNeverSavedAsZero) {
    auto d = open();
    share(*d, "1500", "2,000");
    ui::ctlGrid* fees = d->grdProfFee;
    // Pasted text skips keystroke typing: two amounts run together and a word, and each must be
    // refused at Enter.
    for (const char* pasted : {"2,0001,500.00", "2,000.001,500.00", "abc"}) {
        responder.clear();
        fees->setRow(1);
        fees->setCol(6);
        fees->ShowEntry();
        fees->setTextEntry(pasted);
        QTest::keyClick(fees->entry(), Qt::Key_Return);
        EXPECT_EQ(responder.texts(), QStringList{"Please check the amount entered!"}) << pasted;
        EXPECT_EQ(fees->GetText(1, 6), "2,000.00") << pasted;
    }
    // Escape drops the editor. SetText then writes the bad text straight into the cell, past the
    // grid's check.
    QTest::keyClick(fees->entry(), Qt::Key_Escape);
    fees->SetText(1, 6, "2,000.001,500.00");
    responder.clear();
    d->optOptions[0]->click();
    // The save-time check names the column and the doctor and quotes the cell's text.
    EXPECT_EQ(responder.texts(), QStringList{"Please check the amount entered!\n\nHMO/Comp of "
                                             "DR. ANA REYES: \"2,000.001,500.00\""});
    // Nothing is stored, and the dialog stays open.
    EXPECT_EQ(allocationRows(), 0);
    EXPECT_TRUE(d->isVisible());
}

// A click on a share whose editor is open reaches the cell anew: the amount typed then replaces
// the share, and the save stores it.
TEST_F(PartitionDialog, TypingAfterAClickOnTheShareReplacesIt) {
    auto d = open();
    share(*d, "1500", "1,000");
    ui::ctlGrid* fees = d->grdProfFee;
    QTableWidget* table = fees->grid();
    // Clicking the fee share's cell puts the grid's editor over it.
    const QRect cell = table->visualItemRect(table->item(1, 6));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QWidget* editor = fees->childAt(table->viewport()->mapTo(fees, cell.center()));
    ASSERT_EQ(editor, fees->entry());
    // A second click lands on the open editor; the typed amount must replace 1,000.00, not be
    // added to its text.
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->rect().center());
    QTest::keyClicks(editor, "2,000.00");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(fees->GetText(1, 6), "2,000.00");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts().value(0), "Data successfully saved!");
    // The stored share is the replacing 2,000.
    EXPECT_EQ(db.scalar("SELECT HMO FROM Billing..tbBillHMOCharges_Ver1 WHERE RevenueID = 'MD'")
                  .toDouble(),
              2000);
}

// The share left typed in the open cell is the one the save stores, taken through the cell's
// own check: refused, the save stops with the cell's message and stores nothing.
TEST_F(PartitionDialog, SaveTakesTheShareLeftTypedInTheOpenCell) {
    auto d = open();
    share(*d, "1500", "1,000");
    ui::ctlGrid* fees = d->grdProfFee;
    // Each refused entry is paired with the message the save must show: a malformed amount, and
    // one above the fee's 5,000 line amount.
    const struct {
        const char* typed;
        const char* told;
    } refused[] = {
        {"1,0000", "Please check the amount entered!"},
        {"6000", "HMO/Comp cannot be more than the line's Amount of 5,000.00."},
    };
    for (const auto& c : refused) {
        responder.clear();
        fees->setRow(1);
        fees->setCol(6);
        fees->ShowEntry();
        // Typed without Enter, so only the save can take it.
        QTest::keyClicks(fees->entry(), c.typed);
        d->optOptions[0]->click();
        EXPECT_EQ(responder.texts(), QStringList{c.told}) << c.typed;
        // The cell keeps the last accepted share, and the editor keeps the refused text.
        EXPECT_EQ(fees->GetText(1, 6), "1,000.00") << c.typed;
        EXPECT_EQ(fees->TextEntry(), c.typed);
        EXPECT_EQ(allocationRows(), 0) << c.typed;
        EXPECT_TRUE(d->isVisible());
    }
    responder.clear();
    // A valid 2000 in the still-open editor lets the same save store it and commit it to the cell.
    fees->entry()->clear();
    QTest::keyClicks(fees->entry(), "2000");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList{"Data successfully saved!"});
    EXPECT_EQ(fees->GetText(1, 6), "2,000.00");
    EXPECT_EQ(db.scalar("SELECT HMO FROM Billing..tbBillHMOCharges_Ver1 WHERE RevenueID = 'MD'")
                  .toDouble(),
              2000);
}

TEST_F(PartitionDialog, CategoryRowsCannotBeEntered) {
    auto d = open();
    // Row 3 is the laboratory category row, so asking for its editor opens nothing.
    d->grdHospCharges->setRow(3);
    d->grdHospCharges->setCol(5);
    d->grdHospCharges->ShowEntry();
    EXPECT_FALSE(d->grdHospCharges->isEditorVisible());
}

TEST_F(PartitionDialog, SaveStoresEveryLineOfTheAccountAndAsksToPrint) {
    auto d = open();
    share(*d, "1500", "2,000");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"Data successfully saved!"}));
    // A successful save asks to print and accepts the dialog.
    EXPECT_TRUE(d->PrintSOA());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // One row per line for C2, room included, though no share was typed on it.
    EXPECT_EQ(allocationRows("Accountnum = 'C2'"), 3);
    db::Recordset lab = db.query("SELECT Description, HMO, ExcessHMO, MedicareType, Payment "
                                 "FROM Billing..tbBillHMOCharges_Ver1 WHERE RevenueID = 'LB'");
    EXPECT_EQ(lab.text("Description"), ">>LABORATORY'S TESTS");
    EXPECT_EQ(lab.number("HMO"), 1500);
    // 2,000 less 300 PHIC less the 1,500 share.
    EXPECT_EQ(lab.number("ExcessHMO"), 200);
    EXPECT_EQ(lab.text("MedicareType"), "3");
    db::Recordset fee =
        db.query("SELECT HMO, ExcessHMO, ItemID FROM Billing..tbBillHMOCharges_Ver1 "
                 "WHERE RevenueID = 'MD'");
    EXPECT_EQ(fee.number("HMO"), 2000);
    // 5,000 less 1,200 PHIC less the 2,000 share.
    EXPECT_EQ(fee.number("ExcessHMO"), 1800);
    EXPECT_EQ(fee.text("ItemID"), "D1");

    // Once an allocation is saved, reopening locks both share columns and does not ask to print.
    auto again = open();
    EXPECT_FALSE(again->PrintSOA());
    EXPECT_EQ(again->grdHospCharges->GetText(4, 5), "1,500.00");
    EXPECT_TRUE(again->grdHospCharges->isColumnLocked(5));
    EXPECT_TRUE(again->grdProfFee->isColumnLocked(6));
}

TEST_F(PartitionDialog, FailedSaveLeavesThePreviousAllocationAndTheAccountEditable) {
    // An earlier allocation for account C1 on the room line.
    db.execute("INSERT INTO Billing..tbBillHMOCharges_Ver1 (IDNum, RevenueID, ItemID, HMO, "
               "ExcessHMO, Accountnum, TransDate) VALUES "
               "('100001', 'RB', '', 1000, 4000, 'C1', '2026-12-01 10:00:00')");
    // Fee-line inserts fail, so the save fails at that line.
    testkit::refuseWrites(db, "refuseFees", "Billing..tbBillHMOCharges_Ver1", "INSERT", "disk full",
                          "NEW.RevenueID = 'MD'");
    auto d = open();
    share(*d, "1500", "2000");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"There was an error in saving the data!"}));
    EXPECT_FALSE(d->PrintSOA());
    EXPECT_TRUE(d->isVisible());
    // Only C1's row remains: the failed save neither stored C2's lines nor touched C1's.
    EXPECT_EQ(allocationRows(), 1);
    EXPECT_EQ(allocationRows("Accountnum = 'C1'"), 1);
    // The share column stays open for another try.
    EXPECT_FALSE(d->grdHospCharges->isColumnLocked(5));
}

TEST_F(PartitionDialog, SaveGatesRefuseBeforeAnyLineIsLookedAt) {
    auto d = open();
    // Shares of 1,000 and 0 total 1,000, short of C2's 3,500, so the save stops at the total
    // check.
    share(*d, "1000", "0");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(),
              QStringList({"HMO Itemized Amount is not equal to the Allocated Amount. Plase "
                           "verify your entry before proceeding!"}));
    EXPECT_EQ(responder.prompts()[0].title, "Important!");
    EXPECT_EQ(allocationRows(), 0);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(PartitionDialog, AccountCoveringOnlyFeesSaves) {
    // C2's partition is lowered to 2,000, so a 2,000 fee share alone matches it.
    ws.amounts[3] = "2,000.00";
    auto d = open();
    share(*d, "0", "2000");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"Data successfully saved!"}));
    // All three lines are still stored, the hospital ones with no share.
    EXPECT_EQ(allocationRows(), 3);
}

TEST_F(PartitionDialog, SecondAccountIsAskedAboutWhatTheFirstLeftAndCarriesTheRestForward) {
    // C1 already took 1,200 of the laboratory line and left 500 excess; its code is stored with a
    // trailing space.
    db.execute("INSERT INTO Billing..tbBillHMOCharges_Ver1 (IDNum, RevenueID, ItemID, HMO, "
               "ExcessHMO, Accountnum, TransDate) VALUES "
               "('100001', 'LB', '', 1200, 500, 'C1 ', '2026-12-01 10:00:00')");
    // C2 must allocate 300, all on the laboratory line.
    ws.amounts[3] = "300.00";
    auto d = open();
    share(*d, "300", "0");
    // Answering No to the existing-allocation question stops the save.
    responder.answer(ui::Answer::No);
    d->optOptions[0]->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "IMPORTANT!");
    // The question offers the 500 that C1 left as the most C2 can take.
    EXPECT_EQ(responder.prompts()[0].text,
              "There is Already an Existing Allocation for >>LABORATORY'S TESTS. You can only "
              "Allocate 500 for C2.Do you wish to continue?");
    EXPECT_EQ(allocationRows(), 1);

    responder.clear();
    responder.answer(ui::Answer::Yes);
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts().last(), "Data successfully saved!");
    // Answered Yes, C2's excess is figured from C1's 500 remainder: 500 less the 300 share leaves
    // 200.
    EXPECT_EQ(db.scalar("SELECT ExcessHMO FROM Billing..tbBillHMOCharges_Ver1 "
                        "WHERE RevenueID = 'LB' AND Accountnum = 'C2'")
                  .toDouble(),
              200);
}

TEST_F(PartitionDialog, ResetAsksAndRemovesEveryAccountsAllocation) {
    auto d = open();
    d->cmdReset->click();
    // With no rows stored, reset only warns, and the dialog stays open.
    EXPECT_EQ(responder.texts(), QStringList({"There are no Allocation for C2 to revoke."}));
    EXPECT_EQ(responder.prompts()[0].title, "Warning!");
    EXPECT_TRUE(d->isVisible());

    db.execute("INSERT INTO Billing..tbBillHMOCharges_Ver1 (IDNum, RevenueID, Accountnum, "
               "TransDate) VALUES ('100001', 'LB', 'C1', '2026-12-01 10:00:00')");
    // Enter keeps the allocation: a reset cannot be undone.
    responder.clear();
    d->cmdReset->click();
    EXPECT_EQ(allocationRows(), 1);
    responder.clear();
    responder.answer(ui::Answer::Yes);
    d->cmdReset->click();
    EXPECT_EQ(responder.texts(), QStringList({"Are you sure you want to Reset HMO Allocation? ",
                                              "Reset HMO Allocation successfully done"}));
    // Confirmed, the reset deletes the rows of other accounts too, here C1's.
    EXPECT_EQ(allocationRows(), 0);
    // A completed reset accepts the dialog without asking to print.
    EXPECT_FALSE(d->PrintSOA());
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(PartitionDialog, PrintOnlyAsksToPrintAndCloseDoesNot) {
    auto d = open();
    // Print sets PrintSOA without any save.
    d->cmdPrint->click();
    EXPECT_TRUE(d->PrintSOA());
    auto again = open();
    again->reject(); // the window's close box
    EXPECT_FALSE(again->PrintSOA());
}

TEST_F(PartitionDialog, EveryCloseAsksBeforeAShareNotSavedIsDropped) {
    auto d = open();
    spendFirstCommit(d->grdHospCharges);
    spendFirstCommit(d->grdProfFee);
    // Drives the dialog's close routes with 1000 typed in the fee share and counts stored rows
    // through allocationRows.
    testkit::expectEveryCloseAsksBeforeDroppingAShare(*d, *d->optOptionsCancel, responder, *d->grdProfFee, 1, 6, "1000",
                                                      [this] { return allocationRows(); });
    // Nothing changed: Close closes at once.
    auto again = open();
    responder.clear();
    again->optOptionsCancel->click();
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_FALSE(again->isVisible());
}

TEST_F(PartitionDialog, PickingAnotherAccountAsksBeforeAShareNotSavedIsDropped) {
    auto d = open();
    spendFirstCommit(d->grdHospCharges);
    spendFirstCommit(d->grdProfFee);
    // The same check for a change of the account combo instead of a close.
    testkit::expectAnAccountPickAsksBeforeDroppingAShare(*d->optOptionsCancel, *d->cboAccount,
                                                         responder, *d->grdProfFee, 1, 6, "1000");
    // The dropped share is never stored.
    EXPECT_EQ(allocationRows(), 0);
}

TEST_F(PartitionDialog, ApplyAllFillsEveryLineOnceAndRefusesWhileAmountsStand) {
    auto d = open();
    // Apply-all sets each line's share to its amount after PHIC: 5,000, 1,700 and the fee's 3,800.
    // That totals 10,500.00 and leaves no excess.
    d->chkHMO->setChecked(true);
    EXPECT_EQ(d->grdHospCharges->GetText(2, 5), "5,000.00");
    EXPECT_EQ(d->grdHospCharges->GetText(4, 5), "1,700.00");
    EXPECT_EQ(d->grdHospCharges->GetText(4, 6), "0.00");
    EXPECT_EQ(d->grdProfFee->GetText(1, 6), "3,800.00");
    EXPECT_EQ(d->HMOAmount->text(), "10,500.00");
    EXPECT_TRUE(responder.prompts().isEmpty());

    // Unticking while those shares stand is refused with a message, and the shares stay.
    d->chkHMO->setChecked(false);
    EXPECT_EQ(responder.texts(),
              QStringList({"There are existing allocation for HMO. Please reset partition first "
                           "before check apply all for HMO."}));
    EXPECT_EQ(d->grdHospCharges->GetText(4, 5), "1,700.00");
}

TEST_F(PartitionDialog, SecondaryAccountDefaultsToThePatientsOwn) {
    struct Case {
        QString primary;
        QString typed;
        QString account;
        QString company;
    };
    // A primary other than the patient's number, with nothing typed, defaults the secondary to
    // H0001 and PERSONAL. A typed code is kept with no company filled in. A primary equal to the
    // patient's number leaves both empty.
    const QList<Case> cases{
        {"C001", "", "H0001", "PERSONAL"}, {"C001", "C009", "C009", ""}, {"H0001", "", "", ""}};
    for (const auto& c : cases) {
        frmSOABreakDownPartition d;
        d.setHospNumber("H0001");
        d.txtPrimaryAccountNum->setText(c.primary);
        d.txtAccount->setText(c.typed);
        // Ticking the multiple-company box is what applies the default.
        d.chkMultipleCompany->setChecked(true);
        EXPECT_EQ(d.txtAccount->text(), c.account) << c.primary.toStdString();
        EXPECT_EQ(d.txtCompany->text(), c.company) << c.primary.toStdString();
    }
}

TEST_F(PartitionDialog, SecondaryAccountIsPickedFromTheCompaniesAndMustBeActive) {
    // An inactive company, status I, to pick in the search.
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Status) VALUES "
               "('C9', 'CLOSED TRADING', 'I')");
    // The account search needs the program's code-search object on the session's connection.
    app::gCodeSearch = std::make_unique<components::clsCodeSearch>();
    app::gCodeSearch->setConnection(app::gCurrentUser->SQLConnection());
    auto d = open();
    QString searched = "unset";
    // Records the search text the window opened with, then picks C9 in it.
    responder.onModal([&](QDialog& dialog) {
        searched = dialog.findChild<QLineEdit*>("txtSearch")->text();
        auto* list = dialog.findChild<QTreeWidget*>("lvwList");
        list->setCurrentItem(list->findItems("C9", Qt::MatchExactly).value(0));
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        return dialog.result();
    });
    d->cmdBuild->click();
    EXPECT_EQ(searched, "");
    // The inactive pick is refused, and both fields are cleared.
    EXPECT_EQ(responder.texts().last(), "Transfer to an INACTIVE ACCOUNT is not allowed.");
    EXPECT_EQ(d->txtAccount->text(), "");
    EXPECT_EQ(d->txtCompany->text(), "");
    EXPECT_FALSE(app::gAccountSearched);

    responder.clear();
    d->txtAccount->setText("ACM");
    // A partial code left with no pick is reported as not existing.
    d->txtAccount_Validate(); // nothing picked
    EXPECT_EQ(responder.texts().last(), "Account Code does not exist...");

    responder.clear();
    d->txtAccount->setText("12345");
    d->txtCompany->setText("KEPT");
    // An all-digit code passes validation without a message and keeps the company already shown.
    d->txtAccount_Validate();
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_EQ(d->txtCompany->text(), "KEPT");
}

} // namespace
