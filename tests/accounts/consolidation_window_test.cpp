/*
 * Tests the consolidation waiting list and the consolidation window, which moves an out-patient
 * visit's charges into an admission. Both windows are shared instances. SetUp registers the
 * consolidation window by name so the waiting list's OK can open it, and TearDown deletes any such
 * top-level so the next test builds new ones. Visits are chosen by scripting the next pick list to
 * take its first row before Search. The tests check the figures shown, the posted lines, and the
 * rows in tbBillConsolidation and tbBillCreditStatus. Other tests cover refusals and the
 * CheckOPDCharges rule.
 */
#include "accounts/frmConsolidation.h"
#include "accounts/frmForConsolidation.h"
#include "app/lookups.h"
#include "app/program_state.h"
#include "app/window_registry.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "maintenance_fixture.h"
#include "pick_list.h"
#include "ui/bound_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace accounts;

namespace {

class ConsolidationWindows : public DemoAccountsTest {
protected:
    void SetUp() override {
        DemoAccountsTest::SetUp();
        // Without this entry the waiting list's OK has no consolidation window to open by name.
        app::windows().addWindow(QStringLiteral("frmConsolidation"),
                                 [](QWidget* p) { return frmConsolidation::sharedInstance(p); });
    }
    // sharedInstance returns the same window on every call within a test, so deleting it here
    // makes the next test's call build a new one.
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<frmConsolidation*>(top) || qobject_cast<frmForConsolidation*>(top))
                delete top;
        DemoAccountsTest::TearDown();
    }
    void pickFirstVisit() {
        responder.onModal([](QDialog& dialog) { return testkit::pickFirstRow(dialog); });
    }
    // The window opened on an admission, with the patient's first visit searched.
    frmConsolidation* searchFirstVisit(const char* admission, const char* hospNum) {
        // Returns the one shared window, the same pointer on later calls. The admission and
        // hospital number are set before show, which loads them.
        auto* window = frmConsolidation::sharedInstance(nullptr);
        window->setAdmissionNumber(admission);
        window->setHospNum(hospNum);
        window->show();
        pickFirstVisit();
        window->cmdSearch->click();
        return window;
    }
    // Returns null when no consolidation window is visible, as after a refusal by the waiting
    // list.
    frmConsolidation* consolidation() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<frmConsolidation*>(top); w && w->isVisible())
                return w;
        return nullptr;
    }
};

// Row 0 of the waiting list holds headings, and row 1 is admission 260001. OK opens the
// consolidation window on it with Consolidate disabled. Searching picks visit 000454B with 780.00,
// and answering Yes consolidates it. The admission's lines then rise by 780, and the visit is
// recorded against the admission.
TEST_F(ConsolidationWindows, WaitingListToConsolidatedBillAndBack) {
    auto* list = frmForConsolidation::sharedInstance(nullptr);
    list->show();
    ASSERT_GE(list->grdList->rows(), 2);
    EXPECT_EQ(list->grdList->text(1, 2), "260001");
    list->grdList->setCurrentCell(1, 1);
    list->cmdOK->click();
    frmConsolidation* window = consolidation();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->txtIDNum->text(), "260001");
    EXPECT_EQ(window->txtHospNum->text(), "H000101");
    EXPECT_EQ(window->txtLastName->text(), "BAUTISTA");
    EXPECT_FALSE(window->cmdOptions[0]->isEnabled());

    pickFirstVisit();
    window->cmdSearch->click();
    EXPECT_EQ(window->txtOPDID->text(), "000454B");
    EXPECT_EQ(window->txtTotalHospbill->text(), "780.00");
    EXPECT_EQ(window->txtOPDTotalBill->text(), "780.00");
    EXPECT_EQ(window->grdList->rows(), 2);
    ASSERT_TRUE(window->cmdOptions[0]->isEnabled());

    // The sum before is kept as text and put into the later query, so the database computes the
    // difference itself.
    const QString before = scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill "
                                  "WHERE IDNum = '260001'");
    responder.answer(ui::Answer::Yes);
    window->cmdOptions[0]->click();
    EXPECT_EQ(responder.texts().last(),
              "The patients In patient and out patient charges were successfully consolidated");
    EXPECT_EQ(scalar("SELECT OPDIDNum FROM Billing..tbBillCreditStatus WHERE IDNum = '260001'"),
              "000454B");
    EXPECT_EQ(scalar("SELECT SUM(Amount) - " + before +
                     " FROM Billing..tbBillDailyBill WHERE IDNum = '260001'"),
              "780");

    // Reloading the list drops the consolidated admission. OK on the heading row then asks for a
    // patient.
    list->Form_Load();
    for (int r = 1; r < list->grdList->rows(); ++r)
        EXPECT_NE(list->grdList->text(r, 2), "260001");
    list->grdList->setCurrentCell(0, 0);
    list->cmdOK->click();
    EXPECT_TRUE(responder.texts().last().startsWith("Please select patient's record"));
}

// 000460B paid 1,000.00 of its 2,750.00: the window shows the balance that moves, and the
// consolidation records that amount.
TEST_F(ConsolidationWindows, TheVisitShowsTheBalanceThatMoves) {
    // The visit's 550.00 hospital bill and 1,200.00 fees make the 1,750.00 that moves (2,750.00
    // less the 1,000.00 paid). The consolidation row stores that same 1750.
    auto* window = searchFirstVisit("260003", "H000103");
    ASSERT_EQ(window->txtOPDID->text(), "000460B");
    EXPECT_EQ(window->txtOPDHospitalBill->text(), "550.00");
    EXPECT_EQ(window->txtOPDMedicalFee->text(), "1,200.00");
    EXPECT_EQ(window->txtOPDTotalBill->text(), "1,750.00");
    EXPECT_EQ(window->txtTotalHospbill->text(), "550.00");
    responder.answer(ui::Answer::Yes);
    window->cmdOptions[0]->click();
    EXPECT_EQ(scalar("SELECT Amount FROM Billing..tbBillConsolidation WHERE IDNum = '260003'"),
              "1750");
}

// The admission's figures are the workspace's: the hospital bill less its payments, the fees,
// and what is owed of both.
TEST_F(ConsolidationWindows, TheAdmissionShowsTheWorkspacesBalance) {
    // For 260001, hospital 16,615.50 and total 33,415.50 leave 16,800.00 of fees. For 260003,
    // 3,120.00 and 22,120.00 leave 19,000.00. The texts are parsed back to numbers before they are
    // compared.
    const struct {
        const char* idNum;
        const char* hospNum;
        double hospital;
        double total;
    } cases[] = {{"260001", "H000101", 16615.50, 33415.50},
                 {"260003", "H000103", 3120.00, 22120.00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idNum);
        auto* window = frmConsolidation::sharedInstance(nullptr);
        window->setAdmissionNumber(c.idNum);
        window->setHospNum(c.hospNum);
        window->show();
        EXPECT_EQ(base::toNumber(window->txtHospitalBill->text()), c.hospital);
        EXPECT_EQ(base::toNumber(window->txtTotalBill->text()), c.total);
        // Closing lets the next case reopen the same shared window on another admission.
        window->close();
    }
}

TEST_F(ConsolidationWindows, RefusalsOfTheWaitingListAndOfTheConsolidation) {
    // Marks 260001 as already consolidated so the second choice is refused.
    db.execute("INSERT INTO Billing..tbBillConsolidation (IDNum, OPDIDNum, HospNum, RefNum) "
               "VALUES ('260001', 'OLD1', 'H000101', '1')");
    db.execute("UPDATE Patient_Data..tbOutPatient SET BillingDate = NULL WHERE IDNum = '000454B'");
    auto* list = frmForConsolidation::sharedInstance(nullptr);
    list->show();
    // The grid is rewritten by hand so the chosen row's number can be swapped between an
    // out-patient visit and an admission.
    list->grdList->setRows(2);
    list->grdList->setCols(8);
    list->grdList->setText(1, 0, "H000101");
    list->grdList->setText(1, 2, "000454B");
    list->grdList->setCurrentCell(1, 0);
    list->cmdOK->click();
    EXPECT_EQ(responder.texts().last(), "Sorry, you are not allowed to use this option to OPD.");
    // The chosen number is stored in gSelectedIDNum even though the choice is refused.
    EXPECT_EQ(app::gSelectedIDNum, "000454B");
    list->grdList->setText(1, 2, "260001");
    list->cmdOK->click();
    EXPECT_EQ(responder.texts().last(), "The patient has already been consolidated.");
    EXPECT_EQ(consolidation(), nullptr);
}

// 999999 is no admission: the window reports it and closes itself. The short wait lets the close
// that is queued after show take effect.
TEST_F(ConsolidationWindows, AnAdmissionThatCannotBeOpenedClosesTheWindow) {
    auto* window = frmConsolidation::sharedInstance(nullptr);
    window->setAdmissionNumber("999999");
    window->setHospNum("H000101");
    window->show();
    EXPECT_EQ(responder.texts().last(), "The admission could not be opened.");
    QTest::qWait(10);
    EXPECT_FALSE(window->isVisible());
}

// Rejecting the visit list keeps the earlier visit in the boxes but disables Consolidate. Showing
// the shared window again on another admission reloads it and clears the visit.
TEST_F(ConsolidationWindows, AnotherOpeningReloadsAndACancelledSearchKeepsTheFields) {
    auto* window = searchFirstVisit("260001", "H000101");
    ASSERT_EQ(window->txtOPDID->text(), "000454B");
    responder.onModal([](QDialog&) { return int(QDialog::Rejected); });
    window->cmdSearch->click();
    EXPECT_EQ(window->txtOPDID->text(), "000454B");
    EXPECT_FALSE(window->cmdOptions[0]->isEnabled());

    auto* again = frmConsolidation::sharedInstance(nullptr);
    ASSERT_EQ(again, window);
    again->setAdmissionNumber("260002");
    again->setHospNum("H000102");
    again->show();
    EXPECT_EQ(window->txtIDNum->text(), "260002");
    EXPECT_EQ(window->txtOPDID->text(), "");
    EXPECT_FALSE(window->cmdOptions[0]->isEnabled());
}

// A visit marked isMultiple is refused at Consolidate, and no consolidation row is written.
TEST_F(ConsolidationWindows, ASplitVisitIsRefused) {
    db.execute("UPDATE Patient_Data..tbOutPatient SET isMultiple = 1 WHERE IDNum = '000454B'");
    auto* window = searchFirstVisit("260001", "H000101");
    responder.answer(ui::Answer::Yes);
    window->cmdOptions[0]->click();
    EXPECT_TRUE(responder.texts().last().startsWith("Cannot consolidate the patient."));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbBillConsolidation"), "0");
}

} // namespace

namespace {

// CheckOPDCharges returns true for visits to refuse: one marked isMultiple, or one with an SS line
// even of zero amount. It returns false for the plain demo visit and for a visit that does not
// exist.
TEST_F(DemoAccountsTest, SplitDiscountedOrComputedVisitsAreRefused) {
    EXPECT_FALSE(app::CheckOPDCharges("000454B"));
    EXPECT_FALSE(app::CheckOPDCharges("NO-SUCH-VISIT"));
    db.execute("UPDATE Patient_Data..tbOutPatient SET isMultiple = 1 WHERE IDNum = '000454B'");
    EXPECT_TRUE(app::CheckOPDCharges("000454B"));
    db.execute("UPDATE Patient_Data..tbOutPatient SET isMultiple = 0 WHERE IDNum = '000454B'");
    db.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, HospNum, RevenueID, Amount) "
               "VALUES ('000454B', 'H000101', 'SS', 0)");
    EXPECT_TRUE(app::CheckOPDCharges("000454B"));
}

} // namespace
