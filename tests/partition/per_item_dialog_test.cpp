/*
 * Drives the per-item statement-of-account dialog, its personal-share variant and the LOA
 * information dialog against a seeded database holding one admission billed to two companies. A
 * scripted responder answers their message boxes. Each test opens a dialog through the fixture,
 * types shares into the hospital and fee grids, and presses save, reset or cancel or ticks the
 * apply-all box. It then checks the shown totals, the messages in order and the rows left in the
 * detailed allocation and summary tables. SetUp registers the fake guarantor slots for the
 * first-generation in-patient kind and TearDown removes them, so every dialog made in between
 * reads the same two accounts.
 */
#include "app/program_state.h"
#include "builders.h"
#include "fake_slots.h"
#include "grid_typing.h"
#include "partition/frmLOAInfo.h"
#include "partition/frmSOABreakdownPerItem.h"
#include "partition/frmSOABreakdownPerItem_QEN.h"
#include "partition/loa_info.h"
#include "partition/partition_grids.h"
#include "program_session.h"
#include "refused_call.h"
#include "staging.h"
#include "ui/column_widths.h"
#include "ui/ctlGrid.h"
#include "ui/scripted_responder.h"
#include "unsaved_share_close.h"
#include "workspace/guarantor_slots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>

namespace {

using partition::frmSOABreakdownPerItem;
using testkit::typeInto;
namespace itemHosp = partition::itemHosp;
namespace itemFee = partition::itemFee;

// The fake slots are registered under this kind for every test in the fixture.
const workspace::WorkspaceKind kKind{workspace::Generation::First,
                                     workspace::PatientKind::InPatient};

// An admission billed to two companies: two laboratory items (PHIC on the laboratory), a
// room and one doctor's fee with PHIC. Hospital rows: 1 CBC 1,200.00 (PHIC 300), 2 FBS 800,
// 3 room 5,000; fee row 1: 5,000 (PHIC 1,200).
class PerItem : public testkit::ProgramSessionTest {
protected:
    // The expected excess figures follow from these rows. The laboratory's PHIC of 300 comes off
    // the CBC line (1,200 - 300 = 900) and the fee's PHIC of 1,200 comes off the fee (5,000 -
    // 1,200 = 3,800). FBS and the room carry no PHIC.
    void SetUp() override {
        ProgramSessionTest::SetUp();
        testkit::addPatient(db);
        testkit::addAdmission(db, {.accountNum = QStringLiteral("C2")});
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('RB', 'ROOM AND BOARD', 'D', 'R'), "
                   "('LB', 'LABORATORY', 'D', 'L'), ('MD', 'DOCTOR''S FEE', 'P', 'F')");
        db.execute("INSERT INTO Build_File..tbcoExamination (SectionID, ExamID, Description) "
                   "VALUES ('LB', 'CBC', 'COMPLETE BLOOD COUNT'), "
                   "('LB', 'FBS', 'FASTING BLOOD SUGAR')");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
                   "VALUES ('D1', 'ANA', 'REYES')");
        testkit::ChargeLines charges(db);
        charges.add("RB", 5000, "101");
        charges.add("LB", 1200, "CBC");
        charges.add("LB", 800, "FBS");
        charges.add("MD", 5000, "D1", "P");
        db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
                   "VALUES ('100001', 'LB', 300)");
        db.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) "
                   "VALUES ('100001', 'D1', 1200)");
        // Slot 3 is read first and holds the primary account C2 with a partition amount of
        // 3,500.00. Slot 0 follows with the second account C1 at 4,000.00.
        ws.indexes = {3, 0, 1, 2, 4, 5};
        ws.companies = {{3, "ACME HEALTH"}, {0, "BETA TRADING"}};
        ws.accounts = {{3, "C2"}, {0, "C1"}};
        ws.amounts = {{3, "3,500.00"}, {0, "4,000.00"}};
        // The second company is listed through the partition master.
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) "
                   "VALUES ('C1', 'BETA TRADING'), ('C2', 'ACME HEALTH')");
        // The master row names C2 as primary and C1 as its first further account, for 4,000.
        db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
                   "Account1, Account1Amount) VALUES ('100001', 'C2', 'C1', 4000)");
        // The slots are registered only after the slot maps are filled. TearDown unregisters the
        // same pointer before the session is torn down.
        workspace::registerOpenSlots(kKind, &ws);
    }
    void TearDown() override {
        workspace::unregisterOpenSlots(kKind, &ws);
        // The itemised flag is a program-wide global, so it is cleared here to keep one test's
        // value out of the next.
        app::gHMOItemized = false;
        ProgramSessionTest::TearDown();
    }

    // Opens a dialog for admission 100001 on account C2. The default is the company dialog, and
    // the personal variant is passed as the template argument.
    template <class Dialog = frmSOABreakdownPerItem> std::unique_ptr<Dialog> open() {
        auto dialog = std::make_unique<Dialog>();
        dialog->setProperty("AdmissionNumber", "100001");
        dialog->setProperty("HospNumber", "H0001");
        dialog->setProperty("AccountNum", "C2");
        dialog->setProperty("AccountName", "ACME HEALTH");
        dialog->show();
        // Each new grid refuses its first commit.
        typeInto(dialog->grdHospCharges, 1, 1, QString());
        typeInto(dialog->grdProfFee, 1, 1, QString());
        return dialog;
    }

    // setCurrentIndex alone does not emit activated, because Qt sends that signal only for user
    // picks. The signal is emitted by hand so the dialog's account-change handler runs.
    static void choose(frmSOABreakdownPerItem& d, int entry) {
        d.cboAccount->setCurrentIndex(entry);
        emit d.cboAccount->activated(entry);
    }

    // Counts detailed allocation rows. The condition is pasted into the SQL as written, so callers
    // pass literal SQL text such as Accountnum = 'C1'.
    int rows(const QString& where = "1 = 1") {
        return db
            .scalar("SELECT COUNT(*) FROM Billing..tbBillHMOChargesDetailed_TEMP WHERE " + where)
            .toInt();
    }
    int summaryRows() {
        return db.scalar("SELECT COUNT(*) FROM Billing..tbBillHMOChargesDetailedSummary").toInt();
    }
    // ACME's share: the laboratory in full, a fifth of the room and some of the fee.
    void allocateAcme(frmSOABreakdownPerItem& d) {
        // The four shares add to 900 + 800 + 1,000 + 800 = 3,500, exactly C2's partition amount,
        // which leaves a balance of 0.00. Each laboratory share equals that item's whole excess.
        typeInto(d.grdHospCharges, 1, itemHosp::Share, "900");
        typeInto(d.grdHospCharges, 2, itemHosp::Share, "800");
        typeInto(d.grdHospCharges, 3, itemHosp::Share, "1,000");
        typeInto(d.grdProfFee, 1, itemFee::Share, "800");
    }

    ui::ScriptedResponder responder;
    testkit::FakeSlots ws;
};

TEST_F(PerItem, OpensOnTheFirstAccountWithEveryItemAndFee) {
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "Statement of Account per Item");
    QStringList list;
    for (int i = 0; i < d->cboAccount->count(); ++i)
        list << d->cboAccount->itemText(i);
    EXPECT_EQ(list, QStringList({"ACME HEALTH", "BETA TRADING"}));
    // Opening on the first listed account also sets the program-wide SOA account number.
    EXPECT_EQ(app::gSOAAccountNum, "C2");
    EXPECT_EQ(d->txtPartitionAmount->text(), "3,500.00");
    ui::ctlGrid* h = d->grdHospCharges;
    EXPECT_EQ(h->GetText(1, itemHosp::ItemName), "COMPLETE BLOOD COUNT");
    EXPECT_EQ(h->GetText(1, itemHosp::Department), "LABORATORY");
    EXPECT_EQ(h->GetText(1, itemHosp::PHIC), "300.00");
    // The excess is the amount less PHIC: 1,200 - 300 = 900.00.
    EXPECT_EQ(h->GetText(1, itemHosp::Excess), "900.00");
    EXPECT_EQ(h->GetText(2, itemHosp::ItemCode), "FBS");
    EXPECT_EQ(h->GetText(3, itemHosp::Amount), "5,000.00");
    // 5,000 - 1,200 = 3,800.00.
    EXPECT_EQ(d->grdProfFee->GetText(1, itemFee::Excess), "3,800.00");
    // With nothing allocated, the balance equals the partition amount.
    EXPECT_EQ(d->HMOBalance->text(), "3,500.00");
    EXPECT_FALSE(d->txtAccountNum->isVisible());
    EXPECT_FALSE(d->property("Estimated").toBool());
    EXPECT_FALSE(d->isCompanyMultiple("100001"));
    // isCompanyMultiple reads the patient's isMultiple flag afresh on each call, as the changed
    // result after this update shows.
    db.execute("UPDATE Patient_Data..tbPatient SET isMultiple = 1 WHERE IDNum = '100001'");
    EXPECT_TRUE(d->isCompanyMultiple("100001"));
    EXPECT_EQ(partition::GetCompanyName(db, "C1"), "BETA TRADING");
    // An unknown account number falls back to PERSONAL.
    EXPECT_EQ(partition::GetCompanyName(db, "NOSUCH"), "PERSONAL");
}

// Seven-figure amounts show whole on one line, in both per-item windows.
TEST_F(PerItem, SevenFigureAmountsShowWholeOnOneLine) {
    // A room amount of 9,999,999.99 gives the grids their longest amount text.
    db.execute("UPDATE Billing..tbBillDailyBill SET Amount = 9999999.99 WHERE RevenueID = 'RB'");
    const auto expectWhole = [](ui::ctlGrid* grid, const char* name) {
        QTableWidget& table = *grid->grid();
        EXPECT_FALSE(table.wordWrap()) << name;
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < table.columnCount(); ++c) {
                const QTableWidgetItem* cell = table.item(r, c);
                // Empty cells, hidden columns and columns left at the header's minimum width are
                // skipped. Only shown columns must fit their text.
                if (!cell || table.isColumnHidden(c) ||
                    table.columnWidth(c) <= table.horizontalHeader()->minimumSectionSize())
                    continue;
                EXPECT_GE(table.columnWidth(c), ui::cellWidthFor(table, cell->text()))
                    << name << " " << r << "," << c << ": " << cell->text().toStdString();
            }
    };
    auto d = open();
    ASSERT_EQ(d->grdHospCharges->GetText(3, itemHosp::Amount), "9,999,999.99");
    expectWhole(d->grdHospCharges, "per item");
    expectWhole(d->grdProfFee, "per item fees");
    // The personal variant builds grids of its own, so they are checked separately.
    auto personal = open<partition::frmSOABreakdownPerItem_QEN>();
    expectWhole(personal->grdHospCharges, "personal");
    expectWhole(personal->grdProfFee, "personal fees");
}

TEST_F(PerItem, TwoAccountsInTurnTheSecondHeldToWhatTheFirstLeft) {
    auto d = open();
    allocateAcme(*d);
    // The room keeps 5,000 - 1,000 = 4,000.00 uncovered, and that is what the second account can
    // still take.
    EXPECT_EQ(d->grdHospCharges->GetText(3, itemHosp::Excess), "4,000.00");
    EXPECT_EQ(d->HMOAmount->text(), "3,500.00");
    EXPECT_EQ(d->HMOBalance->text(), "0.00");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"Data successfully saved!"}));
    // After a successful save the statement prints.
    EXPECT_TRUE(d->PrintSOA());
    // C2 has three hospital lines and one fee line.
    EXPECT_EQ(rows("Accountnum = 'C2'"), 4);
    EXPECT_EQ(db.scalar("SELECT ExcessHMO FROM Billing..tbBillHMOChargesDetailed_TEMP "
                        "WHERE ItemID = '101'")
                  .toDouble(),
              4000);
    EXPECT_EQ(db.scalar("SELECT Total FROM Billing..tbBillHMOChargesDetailedSummary "
                        "WHERE Accountnum = 'C2'")
                  .toDouble(),
              3500);

    // The second company: the laboratory is taken, the room has 4,000.00 left.
    responder.clear();
    auto second = open();
    choose(*second, 1);
    EXPECT_EQ(app::gSOAAccountNum, "C1");
    EXPECT_EQ(second->txtPartitionAmount->text(), "4,000.00");
    // After C2's 900, the CBC excess is 0, so a share on it is refused outright and nothing is
    // written for C1.
    typeInto(second->grdHospCharges, 1, itemHosp::Share, "100");
    typeInto(second->grdHospCharges, 3, itemHosp::Share, "3,900");
    second->optOptions[0]->click();
    EXPECT_EQ(responder.texts(),
              QStringList({"There is already an existing allocation for COMPLETE BLOOD COUNT. "
                           "Please check your entry before proceeding"}));
    EXPECT_EQ(rows("Accountnum = 'C1'"), 0);

    responder.clear();
    typeInto(second->grdHospCharges, 1, itemHosp::Share, "0");
    typeInto(second->grdHospCharges, 3, itemHosp::Share, "3,000");
    typeInto(second->grdProfFee, 1, itemFee::Share, "1000");
    // Two Yes answers are queued for the two over-allocation questions that come before the save
    // message.
    responder.answer(ui::Answer::Yes);
    responder.answer(ui::Answer::Yes);
    second->optOptions[0]->click();
    // The caps come from what C2 left: the room has 5,000 - 1,000 = 4,000 and the fee has 5,000 -
    // 1,200 - 800 = 3,000. The shares of 3,000 and 1,000 add up to C1's 4,000.00.
    EXPECT_EQ(responder.texts(),
              QStringList({"There is Already an Existing Allocation for 101. You can only "
                           "Allocate 4000 for C1.Do you wish to continue?",
                           "There is Already an Existing Allocation for DR. ANA REYES. You can "
                           "only Allocate 3000 for C1.Do you wish to continue?",
                           "Data successfully saved!"}))
        << responder.texts().join('|').toStdString();
    EXPECT_EQ(summaryRows(), 2);
    // The summary's hospital bill holds only the room share of 3,000. The fee's 1,000 is not
    // counted in it.
    EXPECT_EQ(db.scalar("SELECT HospitalBill FROM Billing..tbBillHMOChargesDetailedSummary "
                        "WHERE Accountnum = 'C1'")
                  .toDouble(),
              3000);
}

TEST_F(PerItem, SaveWhoseThirdLineFailsKeepsTheEarlierAllocation) {
    // A saved C2 allocation already exists before the dialog opens.
    db.execute("INSERT INTO Billing..tbBillHMOChargesDetailed_TEMP (IDNum, RevenueID, ItemID, "
               "HMO, ExcessHMO, Accountnum, DrCr, TransDate) VALUES "
               "('100001', 'LB', 'CBC', 900, 0, 'C2', 'D', '2026-12-01 10:00:00'), "
               "('100001', 'LB', 'FBS', 800, 0, 'C2', 'D', '2026-12-01 10:00:00'), "
               "('100001', 'RB', '101', 1000, 4000, 'C2', 'D', '2026-12-01 10:00:00')");
    // Inserts of room lines into the detailed table fail, so the save breaks at the room line,
    // after CBC and FBS.
    testkit::refuseWrites(db, "refuseRoom", "Billing..tbBillHMOChargesDetailed_TEMP", "INSERT",
                          "disk full", "NEW.RevenueID = 'RB'");
    auto d = open();
    // Saved before: the hospital shares are locked.
    EXPECT_TRUE(d->grdHospCharges->isColumnLocked(itemHosp::Share));
    EXPECT_EQ(d->grdHospCharges->GetText(3, itemHosp::Share), "1,000.00");
    typeInto(d->grdProfFee, 1, itemFee::Share, "800");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"There was an error in saving the data!"}));
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->PrintSOA());
    // The three earlier rows are still present and no summary row was written, so the failed save
    // left the earlier allocation as it was.
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(summaryRows(), 0);
}

TEST_F(PerItem, AnAccountCoveringOnlyTheFeeSavesEveryLine) {
    auto d = open();
    // The fee share alone equals C2's 3,500.00 partition amount.
    typeInto(d->grdProfFee, 1, itemFee::Share, "3,500.00");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"Data successfully saved!"}));
    // The items it takes nothing of are kept with 0, as the later checks read them.
    EXPECT_EQ(rows("Accountnum = 'C2' AND HMO = 0"), 3);
    EXPECT_EQ(rows("Accountnum = 'C2' AND ItemID = 'D1' AND HMO = 3500"), 1);
}

TEST_F(PerItem, NothingAllocatedStopsSilentlyAndPersonalIsRefused) {
    // With a zero partition amount there is nothing to allocate.
    ws.amounts[3] = "0";
    auto d = open();
    d->optOptions[0]->click();
    // The save stops without any message and writes no row.
    EXPECT_TRUE(responder.texts().isEmpty());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(rows(), 0);

    ws.companies[3] = "PERSONAL";
    // This dialog is given only the PERSONAL name and no account number.
    auto personal = std::make_unique<frmSOABreakdownPerItem>();
    personal->setProperty("AdmissionNumber", "100001");
    personal->setProperty("AccountName", "PERSONAL");
    personal->show();
    personal->optOptions[0]->click();
    EXPECT_EQ(responder.texts(),
              QStringList({"You cannot save PERSONAL account.\nPlase verify your entry before "
                           "proceeding!"}));
}

TEST_F(PerItem, EveryCloseAsksBeforeAShareNotSavedIsDropped) {
    auto d = open();
    testkit::expectEveryCloseAsksBeforeDroppingAShare(
        *d, *d->optOptionsCancel, responder, *d->grdHospCharges, 1, itemHosp::Share, "900", [this] { return rows(); });
    // A dialog with no share typed closes on cancel without asking anything.
    auto again = open();
    responder.clear();
    again->optOptionsCancel->click();
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_FALSE(again->isVisible());
}

TEST_F(PerItem, PickingAnotherAccountAsksBeforeAShareNotSavedIsDropped) {
    auto d = open();
    testkit::expectAnAccountPickAsksBeforeDroppingAShare(*d->optOptionsCancel, *d->cboAccount,
                                                         responder, *d->grdHospCharges, 1,
                                                         itemHosp::Share, "900");
    // Picking another account writes no allocation rows.
    EXPECT_EQ(rows(), 0);
}

TEST_F(PerItem, ApplyAllFillsTheHospitalItemsOnly) {
    auto d = open();
    // Ticking the box fills each hospital share with that line's excess (900, 800 and 5,000) and
    // leaves the fee at 0.00.
    d->chkHMO->setChecked(true);
    EXPECT_EQ(d->grdHospCharges->GetText(1, itemHosp::Share), "900.00");
    EXPECT_EQ(d->grdHospCharges->GetText(3, itemHosp::Share), "5,000.00");
    EXPECT_EQ(d->grdProfFee->GetText(1, itemFee::Share), "0.00");
    EXPECT_EQ(d->HMOAmount->text(), "6,700.00");
    // 900 + 800 + 5,000 = 6,700, set against a partition of 3,500, gives a balance of -3,200.
    EXPECT_EQ(d->HMOBalance->text(), "-3,200.00");
    // With shares in place the box refuses to change them either way.
    d->chkHMO->setChecked(false);
    EXPECT_EQ(responder.texts(),
              QStringList({"There are existing allocation for HMO. Please reset partition first "
                           "before check apply all for HMO."}));
    EXPECT_EQ(d->grdHospCharges->GetText(1, itemHosp::Share), "900.00");
}

TEST_F(PerItem, ApplyAllLeavesNothingUncoveredAndASecondAccountCannotTakeTheRoomAgain) {
    // A partition amount of 6,700.00 matches the apply-all total, so the save goes through.
    ws.amounts[3] = "6,700.00";
    auto d = open();
    d->chkHMO->setChecked(true);
    EXPECT_EQ(d->grdHospCharges->GetText(3, itemHosp::Excess), "0.00");
    EXPECT_EQ(d->grdHospCharges->GetText(1, itemHosp::Excess), "0.00");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"Data successfully saved!"}));
    EXPECT_EQ(db.scalar("SELECT ExcessHMO FROM Billing..tbBillHMOChargesDetailed_TEMP "
                        "WHERE ItemID = '101'")
                  .toDouble(),
              0);

    responder.clear();
    auto second = open();
    choose(*second, 1);
    // The room has no excess left after C2. Unlike the earlier two-account test, the share is
    // refused outright instead of being asked about.
    typeInto(second->grdHospCharges, 3, itemHosp::Share, "4,000");
    second->optOptions[0]->click();
    EXPECT_EQ(responder.texts(),
              QStringList({"There is already an existing allocation for 101. Please check your "
                           "entry before proceeding"}));
    EXPECT_EQ(rows("Accountnum = 'C1'"), 0);
}

TEST_F(PerItem, ApplyAllStopsAtAnItemAlreadyAllocated) {
    auto d = open();
    // Under half a peso in all: the running total rounds to 0 and the fill starts.
    typeInto(d->grdHospCharges, 2, itemHosp::Share, "0.40");
    d->chkHMO->setChecked(true);
    const QString refused = "There are existing allocation for HMO. Please reset partition first "
                            "before check apply all for HMO.";
    // Once for the allocated item, once more for the untick that follows.
    EXPECT_EQ(responder.texts(), QStringList({refused, refused}));
    // The refusal unticks the box again.
    EXPECT_FALSE(d->chkHMO->isChecked());
    // Row 1 was filled before the stop; the untick then found a total and left it.
    EXPECT_EQ(d->grdHospCharges->GetText(1, itemHosp::Share), "900.00");
}

TEST_F(PerItem, ResetRemovesEveryAccountsAllocation) {
    auto d = open();
    // With no C2 rows, reset only reports that there is nothing to revoke, and the dialog stays
    // open.
    d->cmdReset->click();
    EXPECT_EQ(responder.texts(), QStringList({"There are no Allocation for C2 to revoke."}));
    EXPECT_TRUE(d->isVisible());
    // Adds a row for each account of this admission and one row for another admission.
    db.execute("INSERT INTO Billing..tbBillHMOChargesDetailed_TEMP (IDNum, RevenueID, ItemID, "
               "HMO, Accountnum) VALUES ('100001', 'RB', '101', 10, 'C1'), "
               "('100001', 'RB', '101', 20, 'C2'), ('100002', 'RB', '101', 30, 'C2')");
    responder.clear();
    responder.answer(ui::Answer::Yes);
    d->cmdReset->click();
    EXPECT_EQ(responder.texts(), QStringList({"Are you sure you want to Reset HMO Allocation? ",
                                              "Reset HMO Allocation successfully done"}));
    // Only the other admission's row survives: the reset clears C1's row as well as C2's.
    EXPECT_EQ(rows(), 1);
    // A completed reset closes the dialog.
    EXPECT_FALSE(d->isVisible());
}

TEST_F(PerItem, PersonalSharesSavedTogetherOrNotAtAll) {
    auto d = open<partition::frmSOABreakdownPerItem_QEN>();
    // The personal variant heads its share column PERSONAL.
    EXPECT_EQ(d->grdHospCharges->GetText(0, itemHosp::Share), "PERSONAL");
    typeInto(d->grdHospCharges, 1, itemHosp::Share, "250");
    // 900 - 250 = 650.00.
    EXPECT_EQ(d->grdHospCharges->GetText(1, itemHosp::Excess), "650.00");
    EXPECT_EQ(d->txtPrimaryHB->text(), "250.00");
    typeInto(d->grdProfFee, 1, itemFee::Share, "100");
    // 250 + 100 = 350.00.
    EXPECT_EQ(d->txtHMOAmount->text(), "350.00");
    {
        // The refused stored-procedure call lasts only for this block, so the next click saves
        // normally.
        const testkit::RefusedCall full("BILLING..sp_BILLING_SaveHMO_Detailed", 1, "disk full");
        d->optOptions[0]->click();
    }
    EXPECT_EQ(responder.texts(), QStringList({"There was an error in saving the data!"}));
    EXPECT_TRUE(d->isVisible());
    // No personal line was kept after the failure, so the shares are saved together or not at all.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillPersonalDetailed").toInt(), 0);

    responder.clear();
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"Data successfully saved!"}));
    // Unlike the company dialog, a saved personal share does not print the statement, and the
    // dialog closes.
    EXPECT_FALSE(d->PrintSOA());
    EXPECT_FALSE(d->isVisible());
    // Reopening reads the saved shares back into both grids.
    auto again = open<partition::frmSOABreakdownPerItem_QEN>();
    EXPECT_EQ(again->grdHospCharges->GetText(1, itemHosp::Share), "250.00");
    EXPECT_EQ(again->grdProfFee->GetText(1, itemFee::Share), "100.00");
    EXPECT_EQ(again->txtPrimaryPF->text(), "100.00");
}

TEST_F(PerItem, LetterSavedForOneAccountLeavesTheOtherAlone) {
    // Each call opens a fresh LOA dialog on C2.
    auto openLoa = [] {
        auto loa = std::make_unique<partition::frmLOAInfo>();
        loa->setProperty("IDNum", "100001");
        loa->setProperty("HospNum", "H0001");
        loa->setProperty("PatientName", "DELA CRUZ, JUAN");
        loa->setProperty("AccountName", "ACME HEALTH");
        loa->setProperty("AccountNum", "C2");
        loa->show();
        return loa;
    };
    auto choose = [](partition::frmLOAInfo& loa, int entry) {
        loa.cboAccount->setCurrentIndex(entry);
        emit loa.cboAccount->activated(entry);
    };
    auto loa = openLoa();
    EXPECT_EQ(loa->windowTitle(), "LOA Information");
    EXPECT_EQ(loa->cboAccount->count(), 2);
    // NEW is shown while the account has no stored letter.
    EXPECT_EQ(loa->txtControlNum->text(), "NEW");
    // Choosing the second listed account switches the dialog to C1.
    choose(*loa, 1);
    EXPECT_EQ(loa->txtAccountNum->text(), "C1");
    loa->txtApprovalNum->setText("BETA-7");
    loa->cmdSave->click();
    choose(*loa, 0);
    // Reassigning the pointer destroys the previous dialog before the next one is checked.
    loa = openLoa();
    EXPECT_EQ(loa->txtAccountNum->text(), "C2");
    loa->txtApprovalNum->setText("APP-1");
    loa->txtLOAAmount->setText("2,500.00");
    loa->dtpDateInformed->setDate(QDate(2026, 2, 14));
    loa->dtpTimeInformed->setTime(QTime(15, 5, 9));
    loa->optStatus[1]->setChecked(true);
    loa->cmdSave->click();
    EXPECT_EQ(responder.texts().last(), "LOA Details successfully saved.");
    // A successful save closes the dialog.
    EXPECT_FALSE(loa->isVisible());

    loa = openLoa();
    EXPECT_EQ(loa->txtLOAAmount->text(), "2,500.00");
    EXPECT_EQ(loa->txtApprovalNum->text(), "APP-1");
    EXPECT_EQ(loa->dtpDateInformed->date(), QDate(2026, 2, 14));
    EXPECT_EQ(loa->dtpTimeInformed->time(), QTime(15, 5, 9));
    EXPECT_TRUE(loa->optStatus[1]->isChecked());
    // A stored letter gets a real control number. It is kept here to compare with the other
    // letters below.
    const QString acmeControl = loa->txtControlNum->text();
    EXPECT_NE(acmeControl, "NEW");
    // What is not an amount is refused and the stored amount stays.
    for (const char* typed : {"abc", "-5", "1e20", "1,2,3"}) {
        loa->txtLOAAmount->setText(typed);
        loa->cmdSave->click();
        EXPECT_EQ(responder.texts().last(), "Please check the amount entered!") << typed;
        EXPECT_TRUE(loa->isVisible());
    }
    // Reopening shows that the refused saves left the stored amount unchanged.
    loa = openLoa();
    EXPECT_EQ(loa->txtLOAAmount->text(), "2,500.00");
    choose(*loa, 1);
    EXPECT_EQ(loa->txtApprovalNum->text(), "BETA-7");
    // Each account keeps its own letter with its own control number.
    EXPECT_NE(loa->txtControlNum->text(), acmeControl);

    // A save sent with another account's control number makes a letter of its own.
    partition::Loa other;
    other.idNum = "100001";
    other.accountNum = "C9";
    other.controlNum = acmeControl;
    other.approvalNo = "OTHER";
    // The control number belongs to C2's letter. The checks below show that C2's row keeps its
    // approval number and that C9 gets a different control number.
    partition::LoaStore(db).save(other, "1001");
    EXPECT_EQ(db.scalar("SELECT ApprovalNo FROM Billing..tbBillLOAInfo WHERE AccountNum = 'C2'")
                  .toString(),
              "APP-1");
    EXPECT_NE(db.scalar("SELECT ControlNum FROM Billing..tbBillLOAInfo WHERE AccountNum = 'C9'")
                  .toString(),
              acmeControl);
}

TEST_F(PerItem, LetterStoredWithoutAmountOrDatesKeepsTheClearedValues) {
    // The stored letter has no amount, no dates, a NULL approval number and a status in lower
    // case.
    db.execute("INSERT INTO Billing..tbBillLOAInfo (ControlNum, IDNum, AccountNum, ApprovalNo, "
               "LOAStatus) VALUES ('7', '100001', 'C2', NULL, 'covered')");
    partition::frmLOAInfo loa;
    loa.setProperty("IDNum", "100001");
    loa.show();
    EXPECT_EQ(loa.txtControlNum->text(), "7");
    // The missing values show as 0.00, empty text and today's date.
    EXPECT_EQ(loa.txtLOAAmount->text(), "0.00");
    EXPECT_EQ(loa.txtApprovalNum->text(), "");
    EXPECT_EQ(loa.dtpDateInformed->date(), QDate::currentDate());
    // LoaRules::covered does not accept the lower-case status, and the second status option is the
    // one left checked.
    EXPECT_TRUE(loa.optStatus[1]->isChecked());
}

TEST_F(PerItem, LetterForThePersonalAccountIsRefused) {
    // The primary slot, read first, is PERSONAL.
    ws.companies[3] = "PERSONAL";
    partition::frmLOAInfo loa;
    loa.setProperty("IDNum", "100001");
    loa.show();
    loa.cmdSave->click();
    EXPECT_EQ(responder.texts(), QStringList({"Cannot process PERSONAL account.Please check the "
                                              "patient account before proceeding"}));
    // The refusal also closes the dialog, and no letter is stored.
    EXPECT_FALSE(loa.isVisible());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillLOAInfo").toInt(), 0);
}

} // namespace
