/*
 * Drives the bill-up-to, other-departments flags and over-credit list windows on the demo session.
 * Each message box goes through the fixture's responder, and tests check its last text. Failure
 * paths swap a procedure in the ProcedureRegistry only while the window reads or writes, then put
 * the real one back. The last test checks that the demo's company split for 260003 adds up to the
 * bill the billing component reports.
 */
#include "accounts/frmBillUpTo.h"
#include "accounts/frmCashBasisPatients.h"
#include "accounts/frmCashBasisTag.h"
#include "app/program_state.h"
#include "components/billing.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "maintenance_fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace accounts;

namespace {

// The notice's 14:15 shows as "02:15 PM". Each rejected rate leaves the stored row at its old time
// and rate. The accepted save keeps the notice date, takes the edited time 16:45:30 down to 16:45,
// and reads "1,500.00" as 1500.
TEST_F(DemoAccountsTest, BillUpToShowsTheNoticeAndSavesToTheMinute) {
    frmBillUpTo window;
    window.setIDNum("260002");
    window.show();
    EXPECT_EQ(window.dtpDate->text(), "12/12/2026");
    EXPECT_EQ(window.dtpTime->text(), "02:15 PM");
    EXPECT_EQ(window.txtHourlyRate->text(), "150");

    window.dtpTime->setTime(QTime(16, 45, 30));
    for (const char* rate : {"abc", "", "-150", "1e20", "1,2,3"}) {
        window.txtHourlyRate->setText(rate);
        window.cmdSave->click();
        EXPECT_EQ(responder.texts().last(), "Please check the amount entered!") << rate;
        EXPECT_EQ(scalar("SELECT BillUpTo || ' ' || printf('%.2f', HourlyRate) FROM "
                         "Station..tbNurseDischargeNotice WHERE IDNum = '260002'"),
                  "2026-12-12 14:15:00 150.00")
            << rate;
    }

    window.txtHourlyRate->setText("1,500.00");
    window.cmdSave->click();
    EXPECT_EQ(responder.texts().last(), "Data has been successfully saved!");
    EXPECT_EQ(scalar("SELECT BillUpTo || ' ' || printf('%.2f', HourlyRate) FROM "
                     "Station..tbNurseDischargeNotice WHERE IDNum = '260002'"),
              "2026-12-12 16:45:00 1500.00");
}

// Without a notice the save is refused with a message and the window is not closed.
TEST_F(DemoAccountsTest, BillUpToWithoutANoticeSaysSoAndStaysOpen) {
    frmBillUpTo window;
    window.setIDNum("999999");
    window.show();
    window.txtHourlyRate->setText("100");
    window.cmdSave->click();
    EXPECT_EQ(responder.texts().last(), "No discharge notice exists for this admission.");
    EXPECT_TRUE(window.isVisible());
}

// The first window is destroyed before the second opens, so the ticks come from the database, not
// from the widget. The save also appends its remark to login row 99, which the fixture seeded.
TEST_F(DemoAccountsTest, OtherDepartmentsFlagsSavedAndReopened) {
    {
        frmCashBasisTag window;
        window.setIDNum("260001");
        window.show();
        EXPECT_FALSE(window.chkNeuro->isChecked());
        window.chkRecoveryRoom->setChecked(true);
        window.cmdSave->click();
        EXPECT_EQ(responder.texts().last(), "Data successfully saved!");
        EXPECT_TRUE(window.isVisible());
    }
    frmCashBasisTag again;
    again.setIDNum("260001");
    again.show();
    EXPECT_TRUE(again.chkRecoveryRoom->isChecked());
    EXPECT_FALSE(again.chkCathLab->isChecked());
    EXPECT_TRUE(scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE LogSequence = 99")
                    .contains("Click Save(Close/Open Account Tab) Open to cash basis;"));
}

// The throwing reader is installed only for the time show() runs, and the failed read must leave
// Save disabled.
TEST_F(DemoAccountsTest, AFailedFlagReadDisablesSave) {
    auto& registry = db::ProcedureRegistry::instance();
    const db::Procedure kept = *registry.find("BILLING..sp_BILLING_LoadCashBasisInfoOthers");
    registry.add("BILLING..sp_BILLING_LoadCashBasisInfoOthers",
                 [](db::Connection&, const QVariantList&) -> db::Recordset {
                     throw std::runtime_error("read refused");
                 });
    frmCashBasisTag window;
    window.setIDNum("260001");
    window.show();
    registry.add("BILLING..sp_BILLING_LoadCashBasisInfoOthers", kept);
    EXPECT_FALSE(window.cmdSave->isEnabled());
}

// CashBasis = 1 makes 260001 show up ticked. The wrapper counts each update and forwards it to the
// real procedure. Filling the list must not count as an update, and each user toggle counts once.
// Clicking the sorted column flips the order, and a new column starts ascending with the arrow
// moved to it.
TEST_F(DemoAccountsTest, OverCreditListTicksOnceEachAndSorts) {
    db.execute("UPDATE Patient_Data..tbPatient SET CashBasis = 1 WHERE IDNum = '260001'");
    int updates = 0;
    auto& registry = db::ProcedureRegistry::instance();
    const db::Procedure kept = *registry.find("Billing..sp_Billing_UpdateCreditBasis");
    registry.add("Billing..sp_Billing_UpdateCreditBasis",
                 [&](db::Connection& c, const QVariantList& a) {
                     ++updates;
                     return kept(c, a);
                 });
    {
        frmCashBasisPatients window;
        window.show();
        EXPECT_EQ(window.lblTitle->text(),
                  "List of Patients With Balances Higher than Credit Limit");
        EXPECT_EQ(updates, 0);
        EXPECT_FALSE(window.ProgressBar1->isVisible());
        EXPECT_EQ(window.sortOrder(), Qt::AscendingOrder);
        EXPECT_EQ(window.headingImage(1), "ArrowUp");
        EXPECT_EQ(window.headingImage(4), "Blank");
        QTreeWidgetItem* admission = nullptr;
        for (int i = 0; i < window.lvwPatients->topLevelItemCount(); ++i)
            if (window.lvwPatients->topLevelItem(i)->text(0) == "260001")
                admission = window.lvwPatients->topLevelItem(i);
        ASSERT_NE(admission, nullptr);
        EXPECT_EQ(admission->checkState(0), Qt::Checked);
        EXPECT_FALSE(admission->text(4).contains(".0"));
        admission->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(scalar("SELECT CashBasis FROM Patient_Data..tbPatient WHERE IDNum = '260001'"),
                  "0");
        admission->setCheckState(0, Qt::Checked);
        EXPECT_EQ(updates, 2);

        window.lvwPatients_ColumnClick(1);
        EXPECT_EQ(window.sortOrder(), Qt::DescendingOrder);
        window.lvwPatients_ColumnClick(4);
        EXPECT_EQ(window.sortOrder(), Qt::AscendingOrder);
        EXPECT_EQ(window.headingImage(4), "ArrowUp");
        EXPECT_EQ(window.headingImage(1), "Blank");
    }
    // The wrapper holds a reference to the local counter, so it is replaced before the test ends.
    // The reopened list then checks that the tick set back by the user was stored.
    registry.add("Billing..sp_Billing_UpdateCreditBasis", kept);
    frmCashBasisPatients reopened;
    reopened.show();
    for (int i = 0; i < reopened.lvwPatients->topLevelItemCount(); ++i)
        if (reopened.lvwPatients->topLevelItem(i)->text(0) == "260001") {
            EXPECT_EQ(reopened.lvwPatients->topLevelItem(i)->checkState(0), Qt::Checked);
        }
}

// The update throws, so the toggle must be put back to its earlier state and the exception's text
// shown.
TEST_F(DemoAccountsTest, AFailedTickIsPutBack) {
    auto& registry = db::ProcedureRegistry::instance();
    const db::Procedure kept = *registry.find("Billing..sp_Billing_UpdateCreditBasis");
    registry.add("Billing..sp_Billing_UpdateCreditBasis",
                 [](db::Connection&, const QVariantList&) -> db::Recordset {
                     throw std::runtime_error("refused");
                 });
    frmCashBasisPatients window;
    window.show();
    ASSERT_GT(window.lvwPatients->topLevelItemCount(), 0);
    QTreeWidgetItem* first = window.lvwPatients->topLevelItem(0);
    const Qt::CheckState before = first->checkState(0);
    first->setCheckState(0, before == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    registry.add("Billing..sp_Billing_UpdateCreditBasis", kept);
    EXPECT_EQ(first->checkState(0), before);
    EXPECT_EQ(responder.texts().last(), "refused");
}

} // namespace

namespace {

// Each slot of the demo's split is its hospital and doctors' shares, and the split together are
// the bill the partition editor shows.
TEST_F(DemoAccountsTest, TheDemoPartitionAddsUpToTheBill) {
    // Each of the three rows must have Amount equal to HospBill plus ProfFee. The column sums must
    // equal the hospital bill and medical fee the billing component computes for 260003.
    double hospital = 0, fees = 0;
    QStringList split;
    for (db::Recordset r = db.call("Billing..sp_PARS_LoadMultipleCompanies_Ver3", {"260003"});
         !r.eof(); r.next()) {
        split << r.text("AccountNum") + ' ' + r.text("Amount") + ' ' + r.text("HospBill") + ' ' +
                     r.text("ProfFee");
        EXPECT_DOUBLE_EQ(r.number("Amount"), r.number("HospBill") + r.number("ProfFee"))
            << r.text("AccountNum").toStdString();
        hospital += r.number("HospBill");
        fees += r.number("ProfFee");
    }
    EXPECT_EQ(split.size(), 3) << split.join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(hospital, app::gBilling->HospitalBill("260003")) << split.join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(fees, app::gBilling->MedicalFee("260003"));
}

} // namespace
