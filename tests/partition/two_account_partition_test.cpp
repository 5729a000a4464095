/*
 * Drives the two whole-bill partition dialogs, the two-account form (Ver2) and the
 * first-generation form (Ver1), through a WholeBillTest fixture whose responder records each
 * message and gives scripted answers. Each test opens a dialog for admission 100001 with
 * openDialog, edits grids or text boxes, clicks one of optOptions, then checks the messages, the
 * dialog's state and the rows in the Billing tables. Several tests reopen the dialog to check what
 * a save brings back. Refused input, a failing insert and the close prompts must each leave
 * nothing new stored.
 */
#include "app/program_state.h"
#include "base/typed_amount.h"
#include "partition/account_check.h"
#include "partition/frmSOABreakDownPartitionVer1.h"
#include "partition/frmSOABreakDownPartitionVer2.h"
#include "staging.h"
#include "unsaved_share_close.h"
#include "whole_bill_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using partition::frmSOABreakDownPartitionVer1;
using partition::frmSOABreakDownPartitionVer2;
using testkit::typeInto;

// Sets the admission, hospital number, account and account name as properties before show(). The
// account defaults to C2; passing the hospital number H0001 opens the patient's own account
// instead.
template <class Dialog> std::unique_ptr<Dialog> openDialog(const QString& account = "C2") {
    auto d = std::make_unique<Dialog>();
    d->setProperty("AdmissionNumber", "100001");
    d->setProperty("HospNumber", "H0001");
    d->setProperty("AccountNum", account);
    d->setProperty("AccountName", "ACME HEALTH");
    d->show();
    return d;
}

class TwoAccounts : public testkit::WholeBillTest {};

// Row 0 holds the headings. With multiple companies unchecked, the primary share column is
// editable and both grids' secondary columns are locked.
TEST_F(TwoAccounts, OpensWithLinesExcessAndLockedSecondaryColumns) {
    auto d = openDialog<frmSOABreakDownPartitionVer2>();
    ui::ctlGrid* h = d->grdHospCharges;
    EXPECT_EQ(h->GetText(0, 5), "Primary HMO");
    EXPECT_EQ(h->GetText(0, 6), "Secondary HMO");
    EXPECT_EQ(h->GetText(3, 1), "LAB/X-RAY/OTHERS");
    // Lines open with their whole excess: 1,700.00 on rows 3 and 4 and 3,800.00 on the fee row.
    EXPECT_EQ(h->GetText(3, 7), "1,700.00");
    EXPECT_EQ(h->GetText(4, 7), "1,700.00");
    EXPECT_EQ(h->GetText(4, 11), "3");
    EXPECT_EQ(d->grdProfFee->GetText(1, 8), "3,800.00");
    EXPECT_FALSE(h->isColumnLocked(5));
    EXPECT_TRUE(h->isColumnLocked(6));
    EXPECT_TRUE(d->grdProfFee->isColumnLocked(7));
    EXPECT_FALSE(d->chkMultipleCompany->isChecked());
    EXPECT_FALSE(d->Frame3->isEnabled());
    EXPECT_EQ(d->txtTotalIncremental->text(), "0.00");
    EXPECT_EQ(d->txtTotalExcess->text(), "10,500.00");
    EXPECT_EQ(d->txtHospitalBill->text(), "");
    EXPECT_EQ(d->HospNum(), "");
}

TEST_F(TwoAccounts, AnIncrementalCostThatIsNoAmountIsRefusedAndNothingIsStored) {
    // Neither a non-numeric text nor an amount with three decimals is accepted, and each is tried
    // on a fresh dialog.
    for (const char* typed : {"12abc", "1.005"}) {
        auto d = openDialog<frmSOABreakDownPartitionVer2>();
        d->txtSecondIncremental->setText(typed);
        // Cleared after opening so that only the save's messages are compared.
        responder.clear();
        d->optOptions[0]->click();
        EXPECT_EQ(responder.texts(), QStringList({base::amountRefusedMessage()})) << typed;
        EXPECT_TRUE(d->isVisible()) << typed;
        // A count of zero shows the refusal happens before any write.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillHMOCharges").toInt(), 0) << typed;
    }
}

TEST_F(TwoAccounts, PatientsOwnAccountLocksTheSharesAndMultipleCompany) {
    // H0001 is the hospital number, so this is the patient's own account.
    auto d = openDialog<frmSOABreakDownPartitionVer2>("H0001");
    EXPECT_TRUE(d->grdHospCharges->isColumnLocked(5));
    EXPECT_TRUE(d->grdProfFee->isColumnLocked(6));
    EXPECT_FALSE(d->chkMultipleCompany->isEnabled());
}

TEST_F(TwoAccounts, SecondaryAccountOpensItsColumnsAndSaveStoresBothShares) {
    auto d = openDialog<frmSOABreakDownPartitionVer2>();
    // Checking multiple companies and validating C7 fills in the company name and unlocks the
    // secondary columns.
    d->chkMultipleCompany->setChecked(true);
    d->txtAccount->setText("C7");
    d->txtAccount_Validate();
    EXPECT_EQ(d->txtCompany->text(), "BETA TRADING");
    EXPECT_FALSE(d->grdHospCharges->isColumnLocked(6));
    EXPECT_FALSE(d->grdProfFee->isColumnLocked(7));
    spendFirstCommit(d->grdHospCharges);
    spendFirstCommit(d->grdProfFee);
    // Traced: row 4 is 1,700 − 1,000 primary − 500 secondary = 200, the fee row is 3,800 − 1,000 −
    // 1,500 = 1,300, and the incrementals are 1,500 + 250.5 = 1,750.50.
    typeInto(d->grdHospCharges, 4, 5, "1000");
    typeInto(d->grdHospCharges, 4, 6, "500");
    typeInto(d->grdProfFee, 1, 6, "1000");
    typeInto(d->grdProfFee, 1, 7, "1,500");
    d->txtPrimaryIncremental->setText("1,500");
    d->txtSecondIncremental->setText("250.5");
    EXPECT_EQ(d->grdHospCharges->GetText(4, 7), "200.00");
    EXPECT_EQ(d->grdProfFee->GetText(1, 8), "1,300.00");
    EXPECT_EQ(d->txtTotalIncremental->text(), "1,750.50");
    EXPECT_EQ(d->txtExcess->text(), "2,000.00");
    EXPECT_EQ(d->txtTotalExcess->text(), "8,250.50"); // 5000 + 200 + 1300 + 1750.50

    // This option saves and leaves PrintSOA false.
    d->optOptions[2]->click();
    EXPECT_EQ(responder.texts(), QStringList({"Data successfully saved!"}));
    EXPECT_FALSE(d->PrintSOA());
    db::Recordset lab = db.query("SELECT Description, HMO, HMO2, Amount, AccountNum, "
                                 "SecondaryAccount, PrimaryInCost, SecondaryInCost "
                                 "FROM Billing..tbBillHMOCharges WHERE RevenueID = 'LB'");
    EXPECT_EQ(lab.text("Description"), "LABORATORY'S TESTS");
    EXPECT_EQ(lab.number("HMO"), 1000);
    EXPECT_EQ(lab.number("HMO2"), 500);
    // Amount holds the two shares together, 1,000 + 500.
    EXPECT_EQ(lab.number("Amount"), 1500);
    EXPECT_EQ(lab.text("AccountNum"), "C2");
    EXPECT_EQ(lab.text("SecondaryAccount"), "C7");
    EXPECT_EQ(lab.number("PrimaryInCost"), 1500);
    EXPECT_EQ(lab.number("SecondaryInCost"), 250.5);
    EXPECT_EQ(
        db.scalar("SELECT HMO2 FROM Billing..tbBillHMOCharges WHERE RevenueID = 'MD'").toDouble(),
        1500);

    // Reopening the same account reloads the secondary account, its shares and the incrementals
    // from what was stored.
    auto again = openDialog<frmSOABreakDownPartitionVer2>();
    EXPECT_TRUE(again->chkMultipleCompany->isChecked());
    EXPECT_TRUE(again->Frame3->isEnabled());
    EXPECT_EQ(again->txtAccount->text(), "C7");
    EXPECT_EQ(again->txtCompany->text(), "BETA TRADING");
    EXPECT_FALSE(again->grdHospCharges->isColumnLocked(6));
    EXPECT_EQ(again->grdHospCharges->GetText(4, 6), "500.00");
    EXPECT_EQ(again->txtPrimaryIncremental->text(), "1,500.00");
    EXPECT_EQ(again->txtTotalIncremental->text(), "1,750.50");
    EXPECT_EQ(again->txtSecondaryHB->text(), "500.00");
}

TEST_F(TwoAccounts, SecondarySharesNeedTheirAccount) {
    auto d = openDialog<frmSOABreakDownPartitionVer2>();
    d->chkMultipleCompany->setChecked(true);
    // An account made only of spaces counts as none.
    d->txtAccount->setText("   ");
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(),
              QStringList({"Please indicate the secondary account of the patient."}));
    EXPECT_EQ(responder.prompts()[0].title, "IMPORTANT");
    // Nothing is stored, and the dialog stays open.
    EXPECT_EQ(allocationRows(), 0);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(TwoAccounts, FailingThirdLineLeavesTheStoredAllocationWhole) {
    // This row is stored before the save; refuseWrites then makes any insert of an MD line fail.
    db.execute("INSERT INTO Billing..tbBillHMOCharges (IDNum, RevenueID, ItemID, HMO, Amount) "
               "VALUES ('100001', 'RB', '', 700, 700)");
    testkit::refuseWrites(db, "refuseFees", "Billing..tbBillHMOCharges", "INSERT", "disk full",
                          "NEW.RevenueID = 'MD'");
    auto d = openDialog<frmSOABreakDownPartitionVer2>();
    d->optOptions[0]->click();
    EXPECT_EQ(responder.texts(), QStringList({"There was an error in saving the data!"}));
    // Still one row: the failed save left the earlier allocation in place and kept none of the new
    // lines.
    EXPECT_EQ(allocationRows(), 1);
    EXPECT_TRUE(d->isVisible());
}

class FirstGeneration : public testkit::WholeBillTest {};

// Both whole-bill partitions ask at every Cancel and close box before a share not saved is
// dropped.
TEST_F(FirstGeneration, EveryCloseOfEitherWholeBillPartitionAsksBeforeAShareIsDropped) {
    // A generic lambda, so one body serves both dialog types. optOptions[1] is the Close button
    // handed to the shared check, which uses fee row 1, column 6 and the share 1000.
    const auto check = [this](auto d) {
        spendFirstCommit(d->grdHospCharges);
        spendFirstCommit(d->grdProfFee);
        testkit::expectEveryCloseAsksBeforeDroppingAShare(*d, *d->optOptions[1], responder,
                                                          *d->grdProfFee, 1, 6, "1000",
                                                          [this] { return allocationRows(); });
    };
    {
        SCOPED_TRACE("first generation");
        check(openDialog<frmSOABreakDownPartitionVer1>());
    }
    {
        SCOPED_TRACE("two accounts");
        check(openDialog<frmSOABreakDownPartitionVer2>());
    }
}

TEST_F(FirstGeneration, OpensWithTheBillAsTheSecondaryAccountsShare) {
    auto d = openDialog<frmSOABreakDownPartitionVer1>();
    EXPECT_FALSE(d->PrintSOA());
    EXPECT_EQ(d->grdHospCharges->GetText(0, 4), "PHIC");
    // The description column is wider than the one after it.
    EXPECT_EQ(d->grdHospCharges->GetColWidth(1) > d->grdHospCharges->GetColWidth(2), true);
    EXPECT_EQ(d->grdHospCharges->GetText(4, 6), "1,700.00");
    EXPECT_EQ(d->txtHMOAmount->text(), "0.00");
    EXPECT_FALSE(d->chkMultipleCompany->isChecked());
    EXPECT_FALSE(d->Frame3->isEnabled());
    EXPECT_EQ(d->cmdHMODetailed->text(), "SOA &Breakdown");
}

TEST_F(FirstGeneration, DirectPartitionWritesTheMasterAndTheFeeShares) {
    auto d = openDialog<frmSOABreakDownPartitionVer1>();
    spendFirstCommit(d->grdHospCharges);
    spendFirstCommit(d->grdProfFee);
    // Primary shares of 1,500 and 1,000 make the HMO amount 2,500.
    typeInto(d->grdHospCharges, 4, 5, "1500");
    typeInto(d->grdProfFee, 1, 6, "1000");
    EXPECT_EQ(d->txtPrimaryHB->text(), "1,500.00");
    EXPECT_EQ(d->txtHMOAmount->text(), "2,500.00");
    // The answers are queued in the order the two questions are asked.
    responder.answer(ui::Answer::Yes); // multiple companies
    responder.answer(ui::Answer::Yes); // directly partition
    d->optOptions[2]->click();
    EXPECT_EQ(responder.texts(),
              QStringList({"Does the patient belongs to multiple companies?",
                           "Do you want to directly partition the allocated amounts?",
                           "Data successfully saved!"}));
    EXPECT_TRUE(d->PrintSOA());
    // After a direct partition the secondary account is the patient's own, H0001, and PrintSOA
    // turns true.
    EXPECT_EQ(d->txtAccount->text(), "H0001");
    EXPECT_EQ(allocationRows(), 3);
    db::Recordset master =
        db.query("SELECT PrimaryAccount, Account1, PrimaryAccountAmount, HospBillPrimary, "
                 "ProfFeePrimary FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = '100001'");
    ASSERT_FALSE(master.eof());
    EXPECT_EQ(master.text("PrimaryAccount"), "C2");
    EXPECT_EQ(master.text("Account1"), "H0001");
    EXPECT_EQ(master.number("PrimaryAccountAmount"), 2500);
    EXPECT_EQ(master.number("HospBillPrimary"), 1500);
    EXPECT_EQ(master.number("ProfFeePrimary"), 1000);
    db::Recordset fees = db.query("SELECT DoctorID, AccountNum, PrimaryAccount, Amount FROM "
                                  "Billing..tbParsAccountProfFees");
    ASSERT_FALSE(fees.eof());
    EXPECT_EQ(fees.text("DoctorID"), "D1");
    EXPECT_EQ(fees.text("AccountNum"), "H0001");
    // The fee row keeps 3,800 − 1,000 = 2,800 for the patient's account.
    EXPECT_EQ(fees.number("Amount"), 2800);

    responder.clear();
    auto again = openDialog<frmSOABreakDownPartitionVer1>();
    EXPECT_TRUE(again->chkMultipleCompany->isChecked());
    EXPECT_EQ(again->txtAccount->text(), "H0001");
    // PERSONAL is the company shown for the patient's own account.
    EXPECT_EQ(again->txtCompany->text(), "PERSONAL");
    again->optOptions[0]->click(); // unchanged: no question, no master statement
    EXPECT_EQ(responder.texts(), QStringList({"Data successfully saved!"}));
    EXPECT_FALSE(again->PrintSOA());
}

TEST_F(FirstGeneration, NoToMultipleCompaniesSavesTheLinesOnly) {
    auto d = openDialog<frmSOABreakDownPartitionVer1>();
    // Answering No to the multiple-companies question still stores the three lines, but no master
    // row is written.
    responder.answer(ui::Answer::No);
    d->optOptions[0]->click();
    EXPECT_EQ(allocationRows(), 3);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbParsMultipleCompanyMaster").toInt(), 0);
}

TEST_F(FirstGeneration, MasterWithoutGridSharesShowsItsAmounts) {
    // A master row with no allocation lines: the dialog fills its totals and the secondary account
    // from the master alone.
    db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
               "PrimaryAccountAmount, HospBillPrimary, ProfFeePrimary, Account1, Account1Amount, "
               "HospBill1, ProfFee1) VALUES ('100001', 'C2', 2500, 2000, 500, 'C7', 1234.5, "
               "1000, 234.5)");
    auto d = openDialog<frmSOABreakDownPartitionVer1>();
    EXPECT_EQ(d->txtHMOAmount->text(), "2,500.00");
    EXPECT_EQ(d->txtPrimaryHB->text(), "2,000.00");
    EXPECT_EQ(d->txtPrimaryPF->text(), "500.00");
    EXPECT_EQ(d->txtAccount->text(), "C7");
    EXPECT_EQ(d->txtCompany->text(), "BETA TRADING");
    EXPECT_EQ(d->txtExcess->text(), "1,234.50");
    EXPECT_EQ(d->txtSecondaryPF->text(), "234.50");
}

} // namespace
