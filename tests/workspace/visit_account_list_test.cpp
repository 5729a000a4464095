/*
 * Checks how the account chooser fills a combo box from a multiple-company master and maps a
 * picked entry back to its account. The fixture builds a master with a primary account plus five
 * account and name pairs, some of them blank. The chooser works on the fixture's combo, guarantor
 * slot boxes and visit state. Each test calls LoadMasterAccountList first, and cboAccount_Click
 * then writes the chosen account into state.SelectedAccount.
 */
#include "workspace/account_chooser.h"
#include "workspace/guarantor_slot_boxes.h"
#include "workspace/visit_slots.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class VisitAccountList : public ::testing::Test {
protected:
    static workspace::AccountMaster master() {
        workspace::AccountMaster m;
        m.PrimaryAccount = "H001";
        m.PrimaryCompany = "HMO A";
        m.Account = {"C1", "C2", "C3", "", ""};
        // Names are listed trimmed (" ACME " shows as "ACME"). C2 has a blank name and is left
        // out, yet "BETA" still maps to C3, so the mapping follows the master's positions and not
        // the list's.
        m.AccountName = {" ACME ", "", "BETA", "", ""};
        return m;
    }
    QStringList entries() const {
        QStringList list;
        for (int i = 0; i < combo.count(); ++i)
            list << combo.itemText(i);
        return list;
    }
    // Setting the text does not fire the click handler, so it is called by hand as a user's pick
    // would call it.
    void pick(const QString& entry) {
        combo.setCurrentText(entry);
        chooser.cboAccount_Click();
    }

    QWidget parent;
    QComboBox combo{&parent};
    QLabel label{&parent};
    workspace::VisitState state;
    workspace::GuarantorSlotBoxes boxes{
        workspace::slotLayout({workspace::Generation::First, workspace::PatientKind::OutPatient}),
        &parent};
    workspace::AccountChooser chooser{combo, boxes, state};
};

TEST_F(VisitAccountList, ListsTheMasterNamesAndPicksTheirAccounts) {
    chooser.LoadMasterAccountList(true, master(), &label);
    EXPECT_EQ(entries(), (QStringList{"HMO A", "ACME", "BETA"}));
    EXPECT_FALSE(combo.isHidden());
    EXPECT_FALSE(label.isHidden());
    chooser.cboAccount_Click();
    EXPECT_EQ(state.SelectedAccount, "H001");
    pick("ACME");
    EXPECT_EQ(state.SelectedAccount, "C1");
    pick("BETA");
    EXPECT_EQ(state.SelectedAccount, "C3");
}

TEST_F(VisitAccountList, ThePickOfTheFillComparesWithThePreviousNames) {
    chooser.LoadMasterAccountList(true, master(), &label);
    // Filling the list alone does not set a selected account.
    EXPECT_EQ(state.SelectedAccount, "");
}

TEST_F(VisitAccountList, WithoutAMasterRowTheListKeepsWhatItHad) {
    chooser.LoadMasterAccountList(true, master(), &label);
    // With no master row the earlier entries stay as they were.
    chooser.LoadMasterAccountList(true, std::nullopt, &label);
    EXPECT_EQ(entries(), (QStringList{"HMO A", "ACME", "BETA"}));
}

TEST_F(VisitAccountList, ABillNotSplitHidesTheListAndKeepsItsText) {
    chooser.LoadMasterAccountList(true, master(), &label);
    pick("BETA");
    // A bill that is not split hides the combo and its label but keeps the picked text, so a later
    // click still gives C3.
    chooser.LoadMasterAccountList(false, master(), &label);
    EXPECT_TRUE(combo.isHidden());
    EXPECT_TRUE(label.isHidden());
    chooser.cboAccount_Click();
    EXPECT_EQ(state.SelectedAccount, "C3");
}

} // namespace
