/*
 * Widget tests of both generations of the transfer-account editor and of the account confirmation
 * window, on the demo accounts fixture. Each test opens a window on an admission and drives it
 * through its public boxes and handlers. The fixture's responder answers prompts and records the
 * messages shown. After a save or reset, the stored rows are read once the window's scope has
 * closed.
 */
#include "accounts/frmAccountConf.h"
#include "accounts/frmTransferAccount.h"
#include "app/program_state.h"
#include "builders.h"
#include "db/connection.h"
#include "maintenance_fixture.h"
#include "ui/bound_grid.h"
#include "ui/column_widths.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace accounts;

namespace {

// Sums a slot's fee rows and gives a plain number, so fee lists can be compared with the fee
// shares.
QString feeTotal(const TransferState& s, int slot) {
    base::Money sum;
    for (const FeeRow& row : s.slotAt(slot).fees)
        sum += editorAmount(row.amount);
    return plainNumber(sum);
}

// Opens the first generation on the demo admission, moves part of a fee, types two hospital
// shares, saves, then reopens and resets, checking the boxes and the stored rows after each step.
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
        EXPECT_EQ(window.txtAccount[3]->text(), "H000103");
        EXPECT_FALSE(window.txtAccount[3]->isEnabled());
        EXPECT_TRUE(window.vkResetPartation->isVisibleTo(&window));
        EXPECT_FALSE(window.lblUnshownCompanies->isVisibleTo(&window));
        const TransferState s = window.state();
        // The fee lists add up to the fee shares, the primary's to the rest of the fees.
        EXPECT_EQ(feeTotal(s, 0), "8000");
        EXPECT_EQ(feeTotal(s, 1), "2000");

        // Move part of the primary's first fee to the 1st partition.
        const base::Money before = editorAmount(s.slotAt(0).total) + editorAmount(s.slotAt(1).total) +
                                   editorAmount(s.slotAt(3).total);
        window.grdDoctors[3]->setRow(1);
        // Answers the next amount prompt with 500, moving that much of the primary's second fee
        // row to slot 0 and raising its fee share from 8,000 to 8,500.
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
        // The slot total becomes the typed share plus the fee: 2,000 + 8,500 = 10,500.00, and for
        // slot 1, 1,000 + 2,000 = 3,000.00.
        EXPECT_EQ(window.txtTotal[0]->text(), "10,500.00");
        window.txtHospital[1]->setText("1000");
        window.HospitalShareLeft(1);
        EXPECT_EQ(window.txtTotal[1]->text(), "3,000.00");
        window.cmdAccountOK_Click();
        EXPECT_EQ(responder.texts().last(), "Account successfully transferred... ");
    }
    // Slot 1's typed hospital share of 1000 is stored as HospBill2.
    EXPECT_EQ(scalar("SELECT HospBill2 FROM Billing..tbParsMultipleCompanyMaster "
                     "WHERE IDNum = '260003'"),
              "1000");
    {
        frmTransferAccount window;
        window.setAdmissionNumber("260003");
        window.setHospNum("H000103");
        window.show();
        // Reopening shows the saved slot 1 total and the moved fee, so both survived the save.
        EXPECT_EQ(window.txtTotal[1]->text(), "3,000.00");
        EXPECT_EQ(editorAmount(window.txtPF[0]->text()), editorAmount("8500"));
        // Answers Yes to the reset confirmation.
        responder.answer(ui::Answer::Yes);
        window.vkResetPartation_Click();
        EXPECT_EQ(responder.texts().last(), "Reset Partation  successfully done");
    }
    // After the reset no master row is left for the admission.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Billing..tbParsMultipleCompanyMaster "
                     "WHERE IDNum = '260003'"),
              "0");
}

TEST_F(DemoAccountsTest, AShareOrTotalThatIsNoAmountIsRefusedAndKeepsTheFocus) {
    frmTransferAccount window;
    window.setAdmissionNumber("260003");
    window.setHospNum("H000103");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString primaryShare = window.txtHospital[3]->text();
    // Sets focus and text, clears the recorded messages, then moves focus to a company box and
    // processes events. This runs the box's leave handler before the checks, as a real focus
    // change would.
    const auto leave = [&](QLineEdit* box, const QString& text) {
        box->setFocus();
        box->setText(text);
        responder.clear();
        window.txtCompany[0]->setFocus();
        QApplication::processEvents();
    };
    // Each refused share leaves exactly one message, keeps the focus in the box and leaves the
    // primary's share as it was.
    for (const char* typed : {"abc", "-500", "1e20"}) {
        leave(window.txtHospital[0], typed);
        EXPECT_EQ(responder.texts(), QStringList{"Please check the amount entered!"}) << typed;
        EXPECT_EQ(QApplication::focusWidget(), window.txtHospital[0]) << typed;
        EXPECT_EQ(window.txtHospital[3]->text(), primaryShare) << typed;
    }
    // Zero is an accepted share and shows nothing.
    leave(window.txtHospital[0], "0");
    EXPECT_TRUE(responder.texts().isEmpty());
    leave(window.txtTotal[0], "1,2,3");
    EXPECT_EQ(responder.texts(), QStringList{"Please check the amount entered!"});
    EXPECT_EQ(QApplication::focusWidget(), window.txtTotal[0]);
    // A valid amount above the bill draws the over-bill message instead, and the focus again stays
    // in the box.
    leave(window.txtTotal[0], "99,999,999.00");
    EXPECT_EQ(responder.texts(),
              QStringList{"You are not allowed to allocate amount greater than the total bill"});
    EXPECT_EQ(QApplication::focusWidget(), window.txtTotal[0]);
}

// 260004 split by the ten-account editor among 8 and among 10 companies, opened in the first
// generation's editor: it shows the first five, names the others, and OK without a change keeps
// every company in its slot with its share, the patient's share as it was.
TEST_F(DemoAccountsTest, FirstGenerationKeepsTheCompaniesItDoesNotShow) {
    // Reads each stored slot as index, account and three amounts, then the primary's amount, so
    // the stored state before and after OK compares as a list of strings.
    const auto stored = [this] {
        QStringList rows;
        for (db::Recordset r = db.query("SELECT AccountIndex, AccountNum, Amount, HospBill, "
                                        "ProfFee FROM Billing..tbParsAccountSlots "
                                        "WHERE IDNum = '260004' ORDER BY AccountIndex");
             !r.eof(); r.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(r.text("AccountIndex"), r.text("AccountNum"),
                             plainNumber(r.money("Amount")), plainNumber(r.money("HospBill")),
                             plainNumber(r.money("ProfFee")));
        rows << plainNumber(base::Money::fromVariant(
            db.scalar("SELECT PrimaryAccountAmount FROM Billing..tbParsMultipleCompanyMaster "
                      "WHERE IDNum = '260004'")));
        return rows;
    };
    for (const int companies : {8, 10}) {
        SCOPED_TRACE(companies);
        const QStringList names =
            testkit::splitAmongCompanies(db, "260004", "H000104", 6230, companies);
        const QStringList before = stored();
        // One line per company plus the primary amount.
        ASSERT_EQ(before.size(), companies + 1);
        {
            frmTransferAccount window;
            window.setAdmissionNumber("260004");
            window.setHospNum("H000104");
            window.show();
            EXPECT_EQ(window.txtAccount[5]->text(), "C0105");
            // The primary's total is the bill of 6230 less the companies' shares.
            EXPECT_EQ(window.txtTotal[3]->text(), groupedNumber(base::Money::fromDouble(
                                                      6230 - testkit::companiesShare(companies))));
            EXPECT_TRUE(window.lblUnshownCompanies->isVisibleTo(&window));
            const QString note = window.lblUnshownCompanies->text();
            EXPECT_TRUE(note.startsWith(
                QStringLiteral("This bill is split among %1 companies").arg(companies)))
                << note.toStdString();
            // Each company past the fifth is named with its share, 10 times its 1-based position;
            // the sixth, for example, shows 60.00.
            for (int company = 5; company < companies; ++company)
                EXPECT_TRUE(note.contains(
                    QStringLiteral("%1 (%2.00)").arg(names[company]).arg(10 * (company + 1))))
                    << note.toStdString();
            window.cmdAccountOK_Click();
            EXPECT_EQ(responder.texts().last(), "Account successfully transferred... ");
        }
        // OK without a change leaves every stored slot and the primary amount exactly as they
        // were.
        EXPECT_EQ(stored(), before);
    }
}

// The second generation shows ten partition tabs and the primary in box 13. A slot 1 total of 1
// unbalances the bill, so OK refuses and the window stays open.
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

// The charge list starts disabled with eight columns and is enabled once LoadCharges fills it.
// Ticking select all writes at least one confirmation row.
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

namespace {

struct AccountCase {
    workspace::Generation generation;
    QString text;
    bool searched;
    QString status; // of C0003, when it is the one found
    QString account; // what the box holds after
    QString message; // the last message, "" for none
};

class TransferAccountCheck : public DemoAccountsTest,
                             public ::testing::WithParamInterface<AccountCase> {};

// Sets C0003's status when the case gives one, opens the editor, and puts the admission's own
// account in the primary box so slot 4 is checked against a separate primary. Every pick list is
// made to return Rejected, then slot 4 is left with the case's text.
TEST_P(TransferAccountCheck, LeavingTheAccountBox) {
    const AccountCase c = GetParam();
    if (!c.status.isEmpty())
        db.execute("UPDATE Build_File..tbcoCompany SET Status = ? WHERE AccountNum = 'C0003'",
                   {c.status});
    std::unique_ptr<TransferAccountEditor> window;
    if (c.generation == workspace::Generation::First)
        window = std::make_unique<frmTransferAccount>();
    else
        window = std::make_unique<frmTransferAccountV2>();
    window->setAdmissionNumber("260003");
    window->setHospNum("H000103");
    window->show();
    // The demo admission's own account is also its saved first partition: keep them apart.
    window->txtAccount[window->state().primary()]->setText("H000103");
    responder.clear();
    // Nothing chosen from a pick list.
    responder.onModal([](QDialog&) { return int(QDialog::Rejected); });
    // The searched flag is global, so it is set for each case and cleared at the end to keep later
    // tests unaffected.
    app::gAccountSearched = c.searched;
    window->txtAccount[4]->setText(c.text);
    window->ValidateAccount(4);
    EXPECT_EQ(window->txtAccount[4]->text(), c.account) << c.text.toStdString();
    EXPECT_EQ(responder.texts().isEmpty() ? QString() : responder.texts().last(), c.message)
        << c.text.toStdString();
    // After any non-empty text is checked, the searched flag is cleared.
    if (!c.text.isEmpty()) {
        EXPECT_FALSE(app::gAccountSearched) << c.text.toStdString();
    }
    app::gAccountSearched = false;
}

using workspace::Generation;
// Empty text with no search passes silently. An unknown code is refused in both generations, an
// inactive C0003 is refused in the first, and an active C0003 stays in the second. C0001, already
// a partition, is refused as a repeat. 54321 is cleared without a message, and empty text after a
// search asks for a re-open.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransferAccountCheck,
    ::testing::Values(
        AccountCase{Generation::First, "", false, "", "", ""},
        AccountCase{Generation::First, "ACM", false, "", "", "Account Code does not exist..."},
        AccountCase{Generation::Second, "ACM", false, "", "", "Account Code does not exist..."},
        AccountCase{Generation::First, "C0003", false, "I", "",
                    "Transfer to an INACTIVE ACCOUNT is not allowed."},
        AccountCase{Generation::Second, "C0003", false, "A", "C0003", ""},
        AccountCase{Generation::Second, "C0001", false, "A", "", "Account Code is allready in the list.."},
        AccountCase{Generation::Second, "54321", false, "", "", ""},
        AccountCase{Generation::Second, "",
                    true, "", "",
                    "Please insert valid account number or kindly re-open transfer account."}));

} // namespace

namespace {

class TransferEditorAt1366 : public DemoAccountsTest,
                             public ::testing::WithParamInterface<workspace::Generation> {};

// Laid out at its least size, which fits a 1366x768 screen, the editor shows every box whole:
// the dates with their times, the companies and the amounts.
TEST_P(TransferEditorAt1366, ShowsEveryBoxWhole) {
    std::unique_ptr<TransferAccountEditor> window;
    if (GetParam() == workspace::Generation::First)
        window = std::make_unique<frmTransferAccount>();
    else
        window = std::make_unique<frmTransferAccountV2>();
    window->setAdmissionNumber("260003");
    window->setHospNum("H000103");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // A company name as long as a hospital's employees' plan.
    const int slot = window->state().layout().others.first();
    window->txtCompany[slot]->setText("SAN LORENZO RUIZ GENERAL HOSPITAL EMPLOYEES");
    window->txtHospital[slot]->clear();
    QTest::keyClicks(window->txtHospital[slot], "4500");
    // The share must be accepted, so the long name and the formatted amount are in their boxes
    // when the layout is measured.
    ASSERT_TRUE(window->HospitalShareLeft(slot));
    // The least size must fit the screen; the window is then shrunk to that size before the boxes
    // are measured.
    const QSize least = window->minimumSizeHint();
    EXPECT_LE(least.width(), 1366);
    EXPECT_LE(least.height(), 768);
    window->resize(least);
    QApplication::processEvents();
    ASSERT_FALSE(window->txtAdmDate->text().isEmpty());
    // Each visible box with text must be at least as wide as boxWidthFor says its text needs.
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(window.get()) || box->text().isEmpty())
            continue;
        EXPECT_GE(box->width(), ui::boxWidthFor(*box, box->text()))
            << box->objectName().toStdString() << ": " << box->text().toStdString();
    }
}

// Runs the layout check on both editors.
INSTANTIATE_TEST_SUITE_P(BothGenerations, TransferEditorAt1366,
                         ::testing::Values(workspace::Generation::First,
                                           workspace::Generation::Second));

} // namespace
