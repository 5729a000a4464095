/*
 * Tests the single-payer HMO breakdown window on the whole-bill fixture's admission 100001. It
 * checks charges grouped under category rows with PHIC and excess columns, typed shares updating
 * category totals and the fee excess, and saving to tbBillHMOCharges. It also checks a failed
 * save, cancel, and a reload with estimated PHIC. Each test opens a fresh window through open(),
 * spends each grid's refused first commit, and types shares with typeInto. A second fixture opens
 * the same window on demo admission 260003.
 */
#include "partition/frmSOABreakDown.h"
#include "staging.h"
#include "whole_bill_fixture.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using partition::frmSOABreakDown;
using testkit::typeInto;

// Adds to the whole-bill fixture only the helpers that open the breakdown window and type both
// shares.
class HmoBreakdown : public testkit::WholeBillTest {
protected:
    // Each call builds a new window for admission 100001, so an open() after a save shows what
    // that save stored.
    std::unique_ptr<frmSOABreakDown> open() {
        auto d = std::make_unique<frmSOABreakDown>();
        d->setProperty("AdmissionNumber", "100001");
        d->setProperty("HospNumber", "H0001");
        d->show();
        return d;
    }
    // The laboratory share goes to row 4, the line under the LAB/X-RAY/OTHERS category, column 5;
    // the fee share goes to fee row 1, column 6.
    void share(frmSOABreakDown& d, const QString& lab, const QString& fee) {
        spendFirstCommit(d.grdHospCharges);
        spendFirstCommit(d.grdProfFee);
        typeInto(d.grdHospCharges, 4, 5, lab);
        typeInto(d.grdProfFee, 1, 6, fee);
    }
};

// In the charge grid, column 4 is PHIC under its SSS/GSIS heading, 5 the HMO share and 6 the
// excess; only line rows carry a revenue code in column 0.
TEST_F(HmoBreakdown, ListsChargesUnderCategoriesWithTotalsAndFees) {
    auto d = open();
    ui::ctlGrid* h = d->grdHospCharges;
    EXPECT_EQ(h->GetText(0, 4), "SSS/GSIS");
    EXPECT_EQ(d->grdProfFee->GetText(0, 5), "SSS/GSIS");
    // Category rows carry the totals: the laboratory category's excess of 1,700.00 is its 2,000.00
    // less 300.00 PHIC. The line rows under it leave PHIC and excess empty.
    const QList<QStringList> expected{
        {"", "ROOM AND BOARD", "5,000.00", "", "0.00", "0.00", "5,000.00"},
        {"RB", ">>ROOM AND BOARD", "5,000.00", "0.00", "", "0.00", ""},
        {"", "LAB/X-RAY/OTHERS", "2,000.00", "", "300.00", "0.00", "1,700.00"},
        {"LB", ">>LABORATORY'S TESTS", "2,000.00", "0.00", "", "0.00", ""},
    };
    for (int r = 0; r < expected.size(); ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(h->GetText(r + 1, c), expected[r][c]) << r + 1 << "," << c;
    EXPECT_EQ(h->Rows(), 6);
    // The share column is open to typing while the PHIC column is locked.
    EXPECT_FALSE(h->isColumnLocked(5));
    EXPECT_TRUE(h->isColumnLocked(4));
    // Before any share, the fee's excess is its whole uncovered 3,800.00, and each typed share
    // lowers it by the same amount.
    EXPECT_EQ(d->grdProfFee->GetText(1, 7), "3,800.00");
    EXPECT_FALSE(d->grdProfFee->isColumnLocked(6));
    // The compute button shows only once the estimate box is ticked, as the estimate test checks.
    EXPECT_FALSE(d->cmdComputePHIC->isVisibleTo(d.get()));
    EXPECT_FALSE(d->Estimated());
}

TEST_F(HmoBreakdown, TypedSharesUpdateTheCategoryAndTheFeeExcess) {
    auto d = open();
    share(*d, "1500", "1,500");
    ui::ctlGrid* h = d->grdHospCharges;
    // The line's share rolls up to its category row: 2,000.00 less 300.00 PHIC less the 1,500.00
    // share leaves 200.00 excess there.
    EXPECT_EQ(h->GetText(3, 5), "1,500.00");
    EXPECT_EQ(h->GetText(3, 6), "200.00");
    EXPECT_EQ(h->GetText(4, 6), ""); // the line's own excess stays empty
    // 3,800.00 less the 1,500.00 typed.
    EXPECT_EQ(d->grdProfFee->GetText(1, 7), "2,300.00");
}

TEST_F(HmoBreakdown, SaveStoresEveryLineAndTheNextOpeningShowsIt) {
    auto d = open();
    share(*d, "1500", "1,500");
    // optOptions[0] saves. A successful save here accepts the window without asking to print.
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"Data successfully saved!"}));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->PrintSOA());
    // One row per charge line: room, laboratory and the doctor's fee.
    EXPECT_EQ(allocationRows(), 3);
    db::Recordset lab = db.query("SELECT Description, HMO, Amount, LineAmount, PHIC, Excess, "
                                 "MedicareType, AccountNum FROM Billing..tbBillHMOCharges "
                                 "WHERE RevenueID = 'LB'");
    EXPECT_EQ(lab.text("Description"), ">>LABORATORY'S TESTS");
    // HMO and Amount both hold the share, while LineAmount keeps the whole 2,000. PHIC and Excess
    // are stored as 0, and AccountNum is left null.
    EXPECT_EQ(lab.number("HMO"), 1500);
    EXPECT_EQ(lab.number("Amount"), 1500);
    EXPECT_EQ(lab.number("LineAmount"), 2000);
    EXPECT_EQ(lab.number("PHIC"), 0);
    EXPECT_EQ(lab.number("Excess"), 0);
    EXPECT_EQ(lab.text("MedicareType"), "3");
    EXPECT_TRUE(lab.field("AccountNum").isNull());
    db::Recordset fee = db.query("SELECT HMO, Amount, Excess, ItemID, Payment "
                                 "FROM Billing..tbBillHMOCharges WHERE RevenueID = 'MD'");
    EXPECT_EQ(fee.number("HMO"), 1500);
    EXPECT_EQ(fee.number("Amount"), 1500);
    // The fee row stores its excess, 3,800 less 1,500, and the doctor's code as ItemID.
    EXPECT_EQ(fee.number("Excess"), 2300);
    EXPECT_EQ(fee.text("ItemID"), "D1");

    // Reopening loads the saved shares into the line, its category and the fee cell.
    auto again = open();
    EXPECT_EQ(again->grdHospCharges->GetText(4, 5), "1,500.00");
    EXPECT_EQ(again->grdHospCharges->GetText(3, 5), "1,500.00");
    EXPECT_EQ(again->grdProfFee->GetText(1, 6), "1,500.00");
}

// A typed share is taken in whole centavos or refused, never rounded: the cell, the excess and
// the saved share agree.
TEST_F(HmoBreakdown, ATypedShareIsTakenInCentavosAndTheExcessTakesTheRest) {
    auto d = open();
    // 1,266.665 has a third decimal, so the cell refuses it with a message instead of rounding it.
    share(*d, "1500", "1,266.665");
    EXPECT_EQ(responder.texts(), QStringList({"Please check the amount entered!"}));
    responder.clear();
    typeInto(d->grdProfFee, 1, 6, "1,266.67");
    EXPECT_EQ(d->grdProfFee->GetText(1, 6), "1,266.67");
    // 3,800.00 less 1,266.67 leaves 2,533.33, exact to the centavo.
    EXPECT_EQ(d->grdProfFee->GetText(1, 7), "2,533.33");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"Data successfully saved!"}));
    const db::Recordset fee =
        db.query("SELECT HMO, Excess FROM Billing..tbBillHMOCharges WHERE RevenueID = 'MD'");
    EXPECT_EQ(fee.money("HMO"), base::Money::fromString("1266.67"));
    // Stored share and excess together still make the fee's 3,800 exactly.
    EXPECT_EQ(fee.money("HMO") + fee.money("Excess"), base::Money::fromString("3800"));
}

TEST_F(HmoBreakdown, SaveFailingOnALineLeavesTheEarlierAllocationWhole) {
    // An earlier allocation of 700 on the room line is in place before the window opens.
    db.execute("INSERT INTO Billing..tbBillHMOCharges (IDNum, RevenueID, ItemID, HMO, Amount) "
               "VALUES ('100001', 'RB', '', 700, 700)");
    // Inserts of the fee row now fail with a disk-full error, so the save fails when it reaches
    // that line.
    testkit::refuseWrites(db, "refuseFees", "Billing..tbBillHMOCharges", "INSERT", "disk full",
                          "NEW.RevenueID = 'MD'");
    auto d = open();
    share(*d, "1500", "2000");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"There was an error in saving the data!"}));
    EXPECT_TRUE(d->isVisible());
    // Only the earlier row remains, still at 700: neither the new lines nor any removal of the old
    // row outlast the failure.
    EXPECT_EQ(allocationRows(), 1);
    EXPECT_EQ(db.scalar("SELECT HMO FROM Billing..tbBillHMOCharges").toDouble(), 700);
    // The window stays open and keeps the typed share for another try.
    EXPECT_EQ(d->grdHospCharges->GetText(4, 5), "1,500.00");
}

TEST_F(HmoBreakdown, CancelSavesNothing) {
    auto d = open();
    share(*d, "1500", "0");
    // optOptions[1] cancels.
    d->optOptions[1]->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(allocationRows(), 0);
}

TEST_F(HmoBreakdown, EstimateReloadsWithTheEstimatedPhicAndNoStaleRows) {
    // Estimated PHIC of 900 for room and board and 450 for others, shown only once the estimate is
    // computed.
    db.execute("INSERT INTO Billing..tbBillEstimatedPHIC (IDNum, MedRoomBoard, MedDrugs, "
               "MedOthers, MedOR) VALUES ('100001', 900, 0, 450, 0)");
    auto d = open();
    d->chkMedEstimated->setChecked(true);
    EXPECT_TRUE(d->Estimated());
    EXPECT_TRUE(d->cmdComputePHIC->isVisibleTo(d.get()));
    EXPECT_EQ(d->grdHospCharges->GetText(1, 4), "0.00"); // ticking alone reloads nothing
    d->cmdComputePHIC->click();
    ui::ctlGrid* h = d->grdHospCharges;
    // The room's PHIC becomes the estimated 900, and its excess is 5,000 less 900.
    EXPECT_EQ(h->GetText(1, 4), "900.00");
    EXPECT_EQ(h->GetText(1, 6), "4,100.00");
    // The laboratory category shows the estimated 450 in place of the 300 recorded PHIC.
    EXPECT_EQ(h->GetText(3, 4), "450.00");
    // Still six rows: the reload replaces the grid's contents instead of appending to them.
    EXPECT_EQ(h->Rows(), 6);
}

} // namespace

#include "app/program_state.h"
#include "app/startup.h"
#include "session_fixture.h"

namespace {

// The demo hospital's admission 260003: a delivery with room, laboratory, ultrasound and drug
// lines and two doctors' fees.
class DemoHmoBreakdown : public DemoSessionTest {
protected:
    // Captures the messages the window shows, so a save's outcome can be read back.
    ui::ScriptedResponder responder;
};

TEST_F(DemoHmoBreakdown, ListsTheChargesByCategoryAndTheFeesAndKeepsASavedShare) {
    // Each call opens demo admission 260003 anew.
    auto open = [] {
        auto d = std::make_unique<frmSOABreakDown>();
        d->setProperty("AdmissionNumber", "260003");
        d->setProperty("HospNumber", "H000103");
        d->show();
        return d;
    };
    auto d = open();
    QStringList titles;
    // Row 0 is the header; only category rows are collected, in grid order.
    for (int row = 1; row < d->grdHospCharges->Rows(); ++row)
        if (partition::isCategoryRow(*d->grdHospCharges, row))
            titles << d->grdHospCharges->GetText(row, 1);
    EXPECT_EQ(titles, QStringList({"ROOM AND BOARD", "DRUGS AND MEDICINES", "LAB/X-RAY/OTHERS"}));
    // The two doctors' fees, in fee rows 1 and 2.
    EXPECT_EQ(d->grdProfFee->GetText(1, 2), "15,000.00");
    EXPECT_EQ(d->grdProfFee->GetText(2, 2), "4,000.00");

    testkit::typeInto(d->grdProfFee, 1, 6, QString()); // each new grid refuses its first commit
    testkit::typeInto(d->grdProfFee, 1, 6, "5000");
    // Saves the 5,000 share, which the reopened window must show.
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"Data successfully saved!"}));
    auto again = open();
    EXPECT_EQ(again->grdProfFee->GetText(1, 6), "5,000.00");
}

} // namespace
