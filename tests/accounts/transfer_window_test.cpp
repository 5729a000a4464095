#include "accounts/frmAccountConf.h"
#include "accounts/frmTransferAccount.h"
#include "db/connection.h"
#include "maintenance_fixture.h"
#include "ui/bound_grid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace accounts;

namespace {

QString feeTotal(const TransferState& s, int slot) {
    base::Money sum;
    for (const FeeRow& row : s.slotAt(slot).fees)
        sum += editorAmount(row.amount);
    return plainNumber(sum);
}

TEST_F(DemoAccountsTest, FirstGenerationShowsMovesSavesAndResets) {
    {
        frmTransferAccount window;
        window.setAdmissionNumber("260003");
        window.setHospNum("H000103");
        window.show();
        EXPECT_EQ(window.windowTitle(), " ");
        EXPECT_EQ(window.tabPartition->tabText(0), "1st Partition");
        EXPECT_EQ(window.txtAccount[0]->text(), "C0002");
        EXPECT_EQ(window.txtTotal[0]->text(), "10,000.00");
        EXPECT_EQ(window.txtAccount[1]->text(), "C0001");
        EXPECT_EQ(window.txtPF[1]->text(), "2,000.00");
        EXPECT_EQ(window.txtAccount[3]->text(), "C0002");
        EXPECT_FALSE(window.txtAccount[3]->isEnabled());
        EXPECT_TRUE(window.vkResetPartation->isVisibleTo(&window));
        const TransferState s = window.state();
        // The fee lists add up to the fee shares, the primary's to the rest of the fees.
        EXPECT_EQ(feeTotal(s, 0), "8000");
        EXPECT_EQ(feeTotal(s, 1), "2000");

        // Move part of the primary's first fee to the 1st partition.
        const base::Money before = editorAmount(s.slotAt(0).total) + editorAmount(s.slotAt(1).total) +
                                   editorAmount(s.slotAt(3).total);
        window.grdDoctors[3]->setRow(1);
        responder.type(QStringLiteral("500"));
        window.cmdAdd_Click(0);
        const TransferState moved = window.state();
        EXPECT_EQ(editorAmount(moved.slotAt(0).fee), editorAmount("8500"));
        EXPECT_EQ(editorAmount(moved.slotAt(0).total) + editorAmount(moved.slotAt(1).total) +
                      editorAmount(moved.slotAt(3).total),
                  before);

        // Saved totals stand until a hospital share is typed.
        window.txtHospital[0]->setText("2000");
        window.HospitalShareLeft(0);
        EXPECT_EQ(window.txtTotal[0]->text(), "10500");
        window.txtHospital[1]->setText("1000");
        window.HospitalShareLeft(1);
        EXPECT_EQ(window.txtTotal[1]->text(), "3000");
        window.cmdAccountOK_Click();
        EXPECT_EQ(responder.texts().last(), "Account successfully transferred... ");
    }
    EXPECT_EQ(scalar("SELECT HospBill2 FROM Billing..tbParsMultipleCompanyMaster "
                     "WHERE IDNum = '260003'"),
              "1000");
    {
        frmTransferAccount window;
        window.setAdmissionNumber("260003");
        window.setHospNum("H000103");
        window.show();
        EXPECT_EQ(window.txtTotal[1]->text(), "3,000.00");
        EXPECT_EQ(editorAmount(window.txtPF[0]->text()), editorAmount("8500"));
        responder.answer(ui::Answer::Yes);
        window.vkResetPartation_Click();
        EXPECT_EQ(responder.texts().last(), "Reset Partation  successfully done");
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbParsMultipleCompanyMaster "
                     "WHERE IDNum = '260003'"),
              "0");
}

TEST_F(DemoAccountsTest, SecondGenerationPlacesAndRefusesAnUnbalancedSave) {
    frmTransferAccountV2 window;
    window.setAdmissionNumber("260003");
    window.setHospNum("H000103");
    window.show();
    EXPECT_EQ(window.tabPartition->count(), 10);
    EXPECT_EQ(window.tabPartition->tabText(9), "10th Partition");
    EXPECT_EQ(window.txtAccount[13]->text(), "H000103");
    EXPECT_EQ(window.txtAccount[0]->text(), "C0002");
    EXPECT_EQ(window.txtAccount[1]->text(), "C0001");
    EXPECT_EQ(window.cmdAdd[9]->text(), "10th >>");
    window.txtTotal[1]->setText("1");
    window.cmdAccountOK_Click();
    EXPECT_EQ(responder.texts().last(), "Partitioned amounts is not equal to total bill!");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(DemoAccountsTest, AccountConfirmationWindowListsAndConfirms) {
    frmAccountConf window;
    window.setAdmissionNumber("260003");
    EXPECT_EQ(window.windowTitle(), "Account Confirmation");
    EXPECT_EQ(window.lvwPxCharges->columnCount(), 8);
    EXPECT_FALSE(window.lvwPxCharges->isEnabled());
    window.LoadCharges();
    ASSERT_GT(window.lvwPxCharges->topLevelItemCount(), 0);
    EXPECT_TRUE(window.lvwPxCharges->isEnabled());
    window.chkSelectAll->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) > 0 FROM Billing..tbBillChargeConfirmation"), "1");
}

} // namespace
