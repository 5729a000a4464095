/*
 * Checks that the first generation (frmOutPatientV1) and the second (frmOutPatient) of the
 * out-patient shell show one visit alike and differ only in settings that follow the client code.
 * They also differ in the partition switch `gActivatePartitionV2`. `BothGenerations` seeds
 * companies, a doctor, revenue codes and visit details on top of the visit fixture. Its `openIn`
 * closes any open shell and flushes deletions before opening the requested generation, so only one
 * shell exists at a time. `shown` turns every named box and list cell into a map, so two windows
 * can be compared key by key.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "db/connection.h"
#include "lookup/frmLookUp.h"
#include "open_visit.h"
#include "outpatient/frmOutPatient.h"
#include "soa/visit_rules.h"
#include "staging.h"
#include "workspace/guarantor_slots.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using outpatient::OutPatientShell;

// The key under which `workspace::openSlots` finds the open second-generation out-patient
// workspace.
const workspace::WorkspaceKind kSecond{workspace::Generation::Second,
                                       workspace::PatientKind::OutPatient};

// Visit OP1 of the HMO ACME with a laboratory line, a doctor's fee and a payment, opened in
// either generation of the one out-patient shell.
class BothGenerations : public testkit::OpenVisitTest {
protected:
    void SetUp() override {
        OpenVisitTest::SetUp();
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
                   "('A001', 'ACME'), ('C0001', 'FIRST CO'), ('C0002', 'SECOND CO'), "
                   "('C0003', 'THIRD CO')");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, MiddleName, LastName) "
                   "VALUES ('D1', 'ANA', 'LIM', 'REYES')");
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('MD', 'DOCTOR''S FEE', 'P', 'F')");
        // The credit line of 1234.5 is expected to appear as "1,234.50", and the account as "A001
        // - ACME".
        db.execute("UPDATE Patient_Data..tbOutPatient SET AccountNum = 'A001', "
                   "AttendingDr1 = 'D1', CreditLine = 1234.5, AdmDate = '2026-12-01 14:05:00' "
                   "WHERE IDNum = 'OP1'");
        addLaboratoryFeeAndPayment();
    }

    // Closes this fixture's shell before the base fixture closes `window`, and resets the
    // partition switch that some tests turn on.
    void TearDown() override {
        if (shell)
            shell->close();
        app::gActivatePartitionV2 = 0;
        OpenVisitTest::TearDown();
    }

    void openIn(workspace::Generation generation, const QString& idNum = QStringLiteral("OP1")) {
        if (shell)
            shell->close();
        // Runs the deletion that the close may have scheduled, so the old shell is gone before the
        // next one is created.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell = generation == workspace::Generation::First
                    ? QPointer<OutPatientShell>(openWorkspace<outpatient::frmOutPatientV1>(
                          QStringLiteral("frmOutPatientV1"), idNum))
                    : QPointer<OutPatientShell>(openWorkspace<outpatient::frmOutPatient>(
                          QStringLiteral("frmOutPatient"), idNum));
    }

    // Every box, label and list of the window by name, as the clerk reads them.
    QMap<QString, QString> shown() const {
        QMap<QString, QString> texts;
        for (const QLineEdit* box : shell->findChildren<QLineEdit*>()) {
            // A date or time picker's box goes by the picker's name; a time picker reads the
            // clock as each window opened, so it is left out.
            const auto* picker = qobject_cast<const QAbstractSpinBox*>(box->parent());
            if (qobject_cast<const QTimeEdit*>(picker))
                continue;
            // Boxes with no name are skipped; otherwise they would all collide under the empty
            // key.
            const QString name = picker ? picker->objectName() : box->objectName();
            if (!name.isEmpty())
                texts[name] = box->text();
        }
        // Each cell is keyed by list name, row and column; row 0, column 2 of a list named L
        // becomes "L/0/2".
        for (const QTreeWidget* list : shell->findChildren<QTreeWidget*>())
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                for (int c = 0; c < list->columnCount(); ++c)
                    texts[QStringLiteral("%1/%2/%3").arg(list->objectName()).arg(i).arg(c)] =
                        list->topLevelItem(i)->text(c);
        return texts;
    }

    QString text(const QString& name) const {
        const auto* box = shell->findChild<QLineEdit*>(name);
        // Reports the missing box by name and returns an empty string instead of stopping the
        // test.
        EXPECT_NE(box, nullptr) << name.toStdString();
        return box ? box->text() : QString();
    }

    // The partition the ten-account editor saved: C0001, C0002 and C0003 in its slots 0, 3
    // and 7, the patient's own account primary; the master keeps them as accounts 1-3.
    void saveTenAccountPartition() {
        db.execute("UPDATE Patient_Data..tbOutPatient SET isMultiple = 1");
        db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
                   "PrimaryAccountAmount, Account1, Account1Amount, ProfFee1, Account2, "
                   "Account2Amount, Account3, Account3Amount) VALUES ('OP1', 'H0001', 500, "
                   "'C0001', 1000, 200, 'C0002', 600, 'C0003', 400)");
        // Each slot's amount is its hospital bill plus its professional fee, for example 800 + 200
        // = 1000 for C0001.
        db.execute("INSERT INTO Billing..tbParsAccountSlots (IDNum, AccountIndex, AccountNum, "
                   "Amount, HospBill, ProfFee) VALUES ('OP1', 0, 'C0001', 1000, 800, 200), "
                   "('OP1', 3, 'C0002', 600, 600, 0), ('OP1', 7, 'C0003', 400, 400, 0)");
    }

    QPointer<OutPatientShell> shell;
};

// Opens the visit in each generation in turn and requires every value the first shows to appear
// identically in the second.
TEST_F(BothGenerations, AVisitShowsTheSameHeaderListsAndTotalsInEither) {
    openIn(workspace::Generation::First);
    ASSERT_TRUE(shell);
    const QMap<QString, QString> first = shown();
    openIn(workspace::Generation::Second);
    ASSERT_TRUE(shell);
    const QMap<QString, QString> second = shown();
    // Only keys of the first window are compared, so extra boxes that only the second generation
    // has do not fail the test.
    for (auto it = first.begin(); it != first.end(); ++it)
        EXPECT_EQ(second.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(second.value("txtAccount"), "A001 - ACME");
    EXPECT_EQ(second.value("txtCreditLimit"), "1,234.50");
    // 5,000.00 laboratory + 1,500.00 doctor's fee − 2,500.00 payment = 4,000.00.
    EXPECT_EQ(second.value("txtTotalDue"), "4,000.00");
    EXPECT_EQ(second.value("txtCompany_3"), "ACME");
    EXPECT_EQ(shell->windowTitle(), "Out Patient Billing Procedures");
    EXPECT_TRUE(responder.prompts().isEmpty());
}

// One row of the differences table: the generation and client code to open with, plus what the
// shell must show. That covers its object name, the accounts caption, the number of account slots,
// and whether the by-date statement buttons are enabled and drop down.
struct GenerationCase {
    const char* name;
    workspace::Generation generation;
    const char* client;
    const char* objectName;
    const char* accountsCaption;
    int slotRows;
    bool byDateEnabled, byDateDropDown;
};

class GenerationDifferences : public BothGenerations,
                              public ::testing::WithParamInterface<GenerationCase> {};

// Per case, the shell's name, caption and slot count, the numbered row captions, and the by-date
// buttons must match the table row.
TEST_P(GenerationDifferences, OnlyTheSettingsDiffer) {
    const GenerationCase& c = GetParam();
    app::gClientCode = QString::fromLatin1(c.client);
    openIn(c.generation);
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->objectName(), c.objectName);
    EXPECT_EQ(shell->findChild<QLabel*>("Lable1_9")->text(), c.accountsCaption);
    EXPECT_EQ(shell->slotIndexes().size(), c.slotRows);
    EXPECT_EQ(shell->findChildren<QLineEdit*>(QRegularExpression("^txtCompany_")).size(),
              c.slotRows);
    // Labels of at most three characters ending in a dot are row numbers. With 11 slots that gives
    // 10 captions up to "10."; with 6 slots it gives 5 captions up to "5.".
    QStringList rowCaptions;
    for (const QLabel* label : shell->findChildren<QLabel*>())
        if (label->text().endsWith('.') && label->text().size() <= 3)
            rowCaptions << label->text();
    EXPECT_EQ(rowCaptions.size(), c.slotRows - 1);
    EXPECT_TRUE(rowCaptions.contains(QString::number(c.slotRows - 1) + '.'));
    for (const char* name : {"cmdStatementOfAccounts_1", "cmdStatementOfAccounts_3"}) {
        const auto* button = shell->findChild<QToolButton*>(name);
        EXPECT_EQ(button->isEnabled(), c.byDateEnabled) << name;
        EXPECT_EQ(button->popupMode() == QToolButton::MenuButtonPopup, c.byDateDropDown) << name;
        // Switched off, not even a press-and-hold opens a menu.
        EXPECT_EQ(button->menu() != nullptr, c.byDateDropDown) << name;
    }
    // Page 3 stays hidden in both; only the first generation fills its discount types there.
    EXPECT_FALSE(shell->SSTab1()->isTabVisible(3));
}

// The two KWJ rows differ on the date buttons: the first generation disables them but keeps the
// drop-down, the second enables them without one. For PRV both generations keep both.
INSTANTIATE_TEST_SUITE_P(
    Table, GenerationDifferences,
    ::testing::Values(GenerationCase{"FirstKWJ", workspace::Generation::First, "KWJ",
                                     "frmOutPatientV1", "Account Name(s)", 6, false, true},
                      GenerationCase{"SecondKWJ", workspace::Generation::Second, "KWJ",
                                     "frmOutPatient", "Account(s)", 11, true, false},
                      GenerationCase{"FirstPRV", workspace::Generation::First, "PRV",
                                     "frmOutPatientV1", "Account Name(s)", 6, true, true},
                      GenerationCase{"SecondPRV", workspace::Generation::Second, "PRV",
                                     "frmOutPatient", "Account(s)", 11, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// In both generations, a click on the Reports button's main part must leave its menu closed, while
// a click near its right edge, on the arrow, opens it.
TEST_F(BothGenerations, ReportsOpensOnlyFromItsDropDownPart) {
    for (const auto generation : {workspace::Generation::First, workspace::Generation::Second}) {
        openIn(generation);
        ASSERT_TRUE(shell);
        auto* reports = shell->findChild<QToolButton*>("cmdOption_5");
        auto* menu = shell->findChild<QMenu*>("mnuReports");
        ASSERT_TRUE(reports && menu);
        // x = 4 lands on the main part of the button.
        QTest::mouseClick(reports, Qt::LeftButton, {}, QPoint(4, reports->height() / 2));
        EXPECT_FALSE(menu->isVisible());
        QTest::mouseClick(reports, Qt::LeftButton, {},
                          QPoint(reports->width() - 2, reports->height() / 2));
        EXPECT_TRUE(menu->isVisible());
        // Hidden so the menu does not stay open into the next generation's round.
        menu->hide();
    }
}

// Opens the saved ten-account partition with the switch on. The second generation puts the
// editor's companies at slots 0, 10 and 7, with slot 3 showing the patient's own H0001 as
// PERSONAL. Its state arrays keep the master's order; the first generation, opened afterwards,
// still fills its boxes from the master.
TEST_F(BothGenerations, TheSecondGenerationPlacesTheEditorsSlotsAndKeepsTheMastersArrays) {
    saveTenAccountPartition();
    app::gActivatePartitionV2 = 1;
    openIn(workspace::Generation::Second);
    ASSERT_TRUE(shell);
    const QMap<int, QString> companies{
        {0, "FIRST CO"}, {10, "SECOND CO"}, {7, "THIRD CO"}, {3, "PERSONAL"}};
    // Slots missing from the map are expected to be empty, since `QMap::value` returns an empty
    // string for them.
    for (int slot : shell->slotIndexes())
        EXPECT_EQ(shell->company(slot), companies.value(slot)) << slot;
    EXPECT_EQ(shell->accountNumber(3), "H0001");
    EXPECT_EQ(text("txtTransferAmount_10"), "600.00");
    // No professional-fee tag in the second generation, while the first shows the master's
    // ProfFee1 of 200.00.
    EXPECT_EQ(shell->pfShareTag(0), "");
    // The open workspace of its kind: the partition, per-item and LOA windows read these.
    EXPECT_EQ(workspace::openSlots(kSecond).company(10), "SECOND CO");
    // The arrays keep the master's order.
    EXPECT_EQ(shell->state().SlotCompany[0], "FIRST CO");
    EXPECT_EQ(shell->state().SlotCompany[1], "SECOND CO");
    EXPECT_EQ(shell->state().SlotCompany[2], "THIRD CO");
    EXPECT_EQ(shell->state().SlotAmount[1], 600);
    auto* list = shell->findChild<QComboBox*>("cboAccount");
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(list->count(), 4);
    // The multiple-company statement pairs each company with its own amount.
    const soa::StatementInputs in = shell->statementInputs();
    // Entries 1 to 5 must be the master's account amounts in order (1000, 600, 400) padded with
    // zeros; entry 0 is not checked.
    const QVector<double> amounts =
        soa::multipleCompanyAmounts(soa::readMasterRow("OP1"), in.accountNames,
                                    in.keptSlotAmount[3], in.slotAccount, in.slotAmount, "");
    ASSERT_EQ(amounts.size(), 6);
    EXPECT_EQ(amounts.mid(1), (QVector<double>{1000, 600, 400, 0, 0}));
    EXPECT_EQ(in.slotCompany[1], "SECOND CO");
    EXPECT_EQ(in.slotAmount[1], "600.00");

    // The first generation reads only the master.
    openIn(workspace::Generation::First);
    ASSERT_TRUE(shell);
    // The master's Account2 and Account3 land in the first generation's boxes 1 and 2.
    EXPECT_EQ(text("txtCompany_1"), "SECOND CO");
    EXPECT_EQ(text("txtCompany_2"), "THIRD CO");
    EXPECT_EQ(shell->pfShareTag(0), "200.00");
}

// With master accounts C0002 then C0001 and no slot rows, the second generation fills slots 0 and
// 1 in master order. Slot 3 stays PERSONAL, every other slot is empty, and the account list has
// three entries.
TEST_F(BothGenerations, WithoutTheEditorsSlotsTheMastersAccountsFillTheFirstSlots) {
    db.execute("UPDATE Patient_Data..tbOutPatient SET isMultiple = 1");
    db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
               "Account1, Account1Amount, Account2, Account2Amount) VALUES ('OP1', 'H0001', "
               "'C0002', 2000, 'C0001', 1000)");
    app::gActivatePartitionV2 = 1;
    openIn(workspace::Generation::Second);
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->company(0), "SECOND CO");
    EXPECT_EQ(shell->company(1), "FIRST CO");
    EXPECT_EQ(shell->company(3), "PERSONAL");
    for (int slot : {2, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(shell->company(slot), "") << slot;
    auto* list = shell->findChild<QComboBox*>("cboAccount");
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(1), "SECOND CO");
    EXPECT_FALSE(shell->findChild<QLabel*>("Lable1_9")->isHidden());
}

// Turns on the PHIC switch and flags under client KWJ, then requires the session's write mark to
// be unchanged after opening. The stored PHICReady must remain 2, and the checkbox only reflects
// it.
TEST_F(BothGenerations, OpeningTheSecondGenerationWritesNothing) {
    app::gActivatePHICCommunication = 1;
    app::gClientCode = "KWJ";
    db.execute("UPDATE Patient_Data..tbOutPatient SET PHICReady = 2, isPHIC = '1'");
    const QString before = testkit::writeMark(app::session());
    openIn(workspace::Generation::Second);
    ASSERT_TRUE(shell);
    EXPECT_EQ(testkit::writeMark(app::session()), before);
    EXPECT_EQ(db.scalar("SELECT PHICReady FROM Patient_Data..tbOutPatient").toInt(), 2);
    EXPECT_TRUE(shell->findChild<QCheckBox*>("chkPHICDeductReady")->isChecked());
}

// No visit NOPE exists, so the shell must be gone after the flush, the clerk must get exactly this
// message, and the open flag must be cleared again.
TEST_F(BothGenerations, AVisitThatCannotBeOpenedGivesAMessageAndNoWindow) {
    openIn(workspace::Generation::Second, QStringLiteral("NOPE"));
    EXPECT_FALSE(shell);
    EXPECT_EQ(responder.texts(), QStringList{"Visit # NOPE could not be opened."});
    EXPECT_FALSE(app::gOutPatientOpen);
}

// With the user's settings rows deleted, none of these function keys may prompt, set a bill mode,
// turn on direct printing, change tab or write anything.
TEST_F(BothGenerations, KeysAreRefusedWhileTheirControlIsDisabled) {
    db.execute("DELETE FROM Billing..tbFinancialUserSettings");
    openIn(workspace::Generation::Second);
    ASSERT_TRUE(shell);
    const QString before = testkit::writeMark(app::session());
    // Makes the shell the active window, as it is while the clerk types.
    QApplication::setActiveWindow(shell);
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7,
                    Qt::Key_F9, Qt::Key_F10}) {
        shell->SSTab1()->setFocus();
        QTest::keyClick(shell->SSTab1(), Qt::Key(key));
    }
    EXPECT_TRUE(responder.prompts().isEmpty());
    EXPECT_TRUE(shell->state().BillMode.isEmpty());
    EXPECT_FALSE(shell->state().DirectPrintSOA);
    EXPECT_EQ(shell->SSTab1()->currentIndex(), 0);
    EXPECT_EQ(testkit::writeMark(app::session()), before);
}

class PatientList : public BothGenerations, public ::testing::WithParamInterface<int> {};

// Parameter 1 or 0 for the partition switch; searching the patient list must open frmOutPatient
// when it is 1 and frmOutPatientV1 when it is 0.
TEST_P(PatientList, OpensTheWorkspaceOfTheSwitchedGeneration) {
    app::gActivatePartitionV2 = GetParam();
    app::windows().addWorkspace(QStringLiteral("frmOutPatientV1"),
                                [](QWidget* p) { return new outpatient::frmOutPatientV1(p); });
    app::windows().addWorkspace(QStringLiteral("frmOutPatient"),
                                [](QWidget* p) { return new outpatient::frmOutPatient(p); });
    lookup::frmLookUp list;
    list.show();
    list.txtSearch->setText(QStringLiteral("DELA CRUZ"));
    list.cmdFind_Click();
    const auto opened = QApplication::topLevelWidgets();
    QPointer<OutPatientShell> found;
    // Scans all top-level widgets, because the list opens the shell itself and returns no pointer
    // to it.
    for (QWidget* w : opened)
        if (auto* s = qobject_cast<OutPatientShell*>(w))
            found = s;
    ASSERT_TRUE(found);
    shell = found;
    EXPECT_EQ(shell->objectName(), GetParam() == 1 ? "frmOutPatient" : "frmOutPatientV1");
    EXPECT_EQ(text("txtIDNum"), "OP1");
    EXPECT_TRUE(app::gOutPatientOpen);
}

INSTANTIATE_TEST_SUITE_P(Switch, PatientList, ::testing::Values(0, 1));

// A visit whose Form 1 was submitted shows one button for it, however often it is read.
TEST_F(BothGenerations, TheForm1NoticeShowsOnceWhenTheFormWasSubmitted) {
    for (const bool submitted : {false, true}) {
        // The row is inserted once and stays for both generations of the submitted round.
        if (submitted)
            db.execute("INSERT INTO Medicare..tbMedForm1 (IDNum) VALUES ('OP1')");
        for (const auto generation :
             {workspace::Generation::First, workspace::Generation::Second}) {
            openIn(generation);
            ASSERT_TRUE(shell);
            shell->cmdRefresh_Click();
            const QList<QAction*> buttons = shell->findChild<QToolBar*>("Toolbar1")->actions();
            ASSERT_EQ(buttons.size(), submitted ? 1 : 0);
            if (submitted) {
                EXPECT_EQ(buttons[0]->objectName(), "form1");
                EXPECT_EQ(buttons[0]->text(), "Form 1 Submitted");
            }
        }
    }
}

} // namespace
