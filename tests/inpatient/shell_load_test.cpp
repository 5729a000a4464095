/*
 * Parameterised tests that open the inpatient shell in each of two generations and check what the
 * loaded window shows. The parameter is a window name. Only "frmInPatient" opens the second
 * generation, and every other name opens the first. Each test sets the client code and the
 * switches in app globals before opening, because the load reads them. Looping tests close the
 * shell after each case so the next case loads afresh. TearDown turns the payer, PHIC and
 * partition switches off again.
 */
#include "app/program_state.h"
#include "discounts/inpatient_admission.h"
#include "inpatient/inpatient_shell.h"
#include "open_workspace.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// What the load shows per client and switch, the same in both generations of the workspace.
class ShellLoad : public testkit::OpenWorkspaceTest,
                  public testing::WithParamInterface<const char*> {
protected:
    // Resets the four switches these tests change before the base teardown runs, so the next test
    // loads with them off.
    void TearDown() override {
        app::gHMOItemized = false;
        app::gHMOTabular = false;
        app::gActivatePHICSOA = 0;
        app::gActivatePartitionV2 = 0;
        OpenWorkspaceTest::TearDown();
    }

    // Only the exact name "frmInPatient" takes openSecond. "frmInPatientV1", or any other name,
    // takes open().
    void openShell() {
        if (QString::fromLatin1(GetParam()) == QLatin1String("frmInPatient"))
            openSecond();
        else
            open();
    }
    // Uses the same comparison as openShell, so this is true exactly when openShell opened the
    // second generation.
    bool second() const { return QString::fromLatin1(GetParam()) == QLatin1String("frmInPatient"); }
    // The index is appended to the object name. For example, 8 finds "cmdStatementOfAccounts_8".
    QToolButton* statementButton(int index) {
        return child<QToolButton>(QStringLiteral("cmdStatementOfAccounts_%1").arg(index));
    }
    // A button counts as a drop-down only in MenuButtonPopup mode. Any other popup mode reads as
    // false.
    bool dropDown(int index) {
        return statementButton(index)->popupMode() == QToolButton::MenuButtonPopup;
    }
    // A missing action records a failure naming it and then reads as hidden, so the case goes on
    // to its other checks.
    bool entryVisible(const char* name) {
        auto* entry = shell->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(entry, nullptr) << name;
        return entry && entry->isVisible();
    }
};

TEST_P(ShellLoad, TheCompanyStatementButtonFollowsTheClientAndThePayerSwitches) {
    struct Case {
        const char* client;
        bool itemized;
        bool tabular;
        bool visible;
        bool dropDown;
        bool itemizedEntry;
    };
    // QEN with both payer switches off hides button 8. Itemized shows it as a drop-down with the
    // itemized entry. Tabular shows it as a plain button. RAVO shows it plain even with both
    // switches off.
    for (const Case& c :
         {Case{"QEN", false, false, false, false, false},
          Case{"QEN", true, false, true, true, true}, Case{"QEN", false, true, true, false, false},
          Case{"RAVO", false, false, true, false, false}}) {
        app::gClientCode = QString::fromLatin1(c.client);
        app::gHMOItemized = c.itemized;
        app::gHMOTabular = c.tabular;
        openShell();
        EXPECT_EQ(!statementButton(8)->isHidden(), c.visible) << c.client << c.itemized;
        EXPECT_EQ(dropDown(8), c.dropDown) << c.client << c.itemized;
        EXPECT_EQ(entryVisible("mnuItemized"), c.itemizedEntry) << c.client << c.itemized;
        testkit::closeWindow(shell);
    }
}

TEST_P(ShellLoad, TheOriginalFormatsAndPhicMenusFollowTheClientAndThePhicSwitch) {
    struct Case {
        const char* client;
        qint16 phicSoa;
        bool dropDowns;
        bool originalByDept;
        bool summary3;
        bool phicPackage;
        bool phicOptions;
    };
    // PRV keeps the drop-downs on buttons 1 and 3 and the Original-by-Dept and Summary 3 entries
    // whatever the PHIC switch is; QEN loses all of them. In both clients, PHIC switch 1 hides
    // PHIC Package and shows PHIC Options.
    for (const Case& c : {Case{"PRV", 0, true, true, true, true, false},
                          Case{"QEN", 0, false, false, false, true, false},
                          Case{"QEN", 1, false, false, false, false, true},
                          Case{"PRV", 1, true, true, true, false, true}}) {
        app::gClientCode = QString::fromLatin1(c.client);
        app::gActivatePHICSOA = c.phicSoa;
        openShell();
        EXPECT_EQ(dropDown(1), c.dropDowns) << c.client << c.phicSoa;
        EXPECT_EQ(dropDown(3), c.dropDowns) << c.client << c.phicSoa;
        EXPECT_EQ(entryVisible("mnuOriginalbyDept"), c.originalByDept) << c.client << c.phicSoa;
        EXPECT_EQ(entryVisible("mnuSOASummary3"), c.summary3) << c.client << c.phicSoa;
        EXPECT_EQ(entryVisible("mnuPHICPackage"), c.phicPackage) << c.client << c.phicSoa;
        EXPECT_EQ(entryVisible("mnuPHICOptions"), c.phicOptions) << c.client << c.phicSoa;
        testkit::closeWindow(shell);
    }
}

// The primary account stands in the layout's primary slot: 3 in the first generation, 13 in
// the second, whose page numbers its ten other slots and shows their account numbers.
TEST_P(ShellLoad, ThePrimaryAccountStandsInTheLayoutsPrimarySlot) {
    openShell();
    const int primary = second() ? 13 : 3;
    EXPECT_EQ(shell->primarySlot(), primary);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtAccountTransfer_%1").arg(primary))->text(),
              QStringLiteral("H0001"));
    EXPECT_EQ(shell->headerText(inpatient::TransactionEntryWindow::HeaderBox::PrimaryAccount),
              QStringLiteral("H0001"));
    // Expects 11 slot indexes in the second generation (the primary plus ten others) against 6 in
    // the first. Slot 0's box shows only in the second.
    EXPECT_EQ(shell->slotIndexes().size(), second() ? 11 : 6);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtAccountTransfer_0"))->isHidden(), !second());
    EXPECT_EQ(tabs()->count(), second() ? 6 : 8);
    EXPECT_EQ(child<QWidget>(QStringLiteral("chkPF"))->isHidden(), second());
    // Collects the short numbering captions, meaning labels of at most three characters that end
    // in a period, such as "5." or "10.".
    QStringList captions;
    for (const QLabel* label : shell->findChildren<QLabel*>())
        if (label->text().endsWith(QLatin1Char('.')) && label->text().size() <= 3)
            captions << label->text();
    EXPECT_EQ(captions.contains(QStringLiteral("10.")), second());
    EXPECT_EQ(captions.contains(QStringLiteral("5.")), true);
}

// The ten-account editor's slots reach the second generation's slots of the same numbers when
// the partition switch is on; otherwise, and in the first generation, the master's accounts
// fill the slots in order.
TEST_P(ShellLoad, TheSlotsComeFromTheProcedureOfTheWindowAndSwitch) {
    // Slot rows carry explicit indexes 0, 3 and 7. The master row lists the same three accounts as
    // Account1 to Account3 in that order.
    db.execute("INSERT INTO Billing..tbParsAccountSlots (IDNum, AccountIndex, AccountNum, Amount) "
               "VALUES ('100001', 0, 'C0002', 100), ('100001', 3, 'C0001', 200), "
               "('100001', 7, 'C0003', 300)");
    db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
               "Account1, Account1Amount, Account2, Account2Amount, Account3, Account3Amount) "
               "VALUES ('100001', 'H0001', 'C0002', 100, 'C0001', 200, 'C0003', 300)");
    for (const qint16 partitionSwitch : {0, 1}) {
        app::gActivatePartitionV2 = partitionSwitch;
        openShell();
        // C0002 is in slot 0 in every case. With slot numbers, C0001 goes to 3 and C0003 to 7.
        // Otherwise they fill slots 1 and 2 in master order.
        const bool bySlotNumber = second() && partitionSwitch == 1;
        const std::pair<int, const char*> expected[] = {
            {0, "C0002"}, {bySlotNumber ? 3 : 1, "C0001"}, {bySlotNumber ? 7 : 2, "C0003"}};
        for (const auto& [slot, account] : expected)
            EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtAccountTransfer_%1").arg(slot))->text(),
                      QString::fromLatin1(account))
                << partitionSwitch << " slot " << slot;
        testkit::closeWindow(shell);
    }
}

// The window's public checks are the shared ones on the open admission; the alert keeps the
// expiry date where the entry grid shows it.
TEST_P(ShellLoad, TheWindowsChecksRunOnTheOpenAdmission) {
    // The expiry is taken from the server's date, ten days ahead. The expected alert fires, but
    // the doctor does not count as expired.
    const QDate expiry = db.serverNow().date().addDays(10);
    testkit::addDoctor(db, "D7", "RAMOS", "LUIS", expiry.toString("yyyy-MM-dd"));
    // Flags the open patient as multiple-company so that isCompanyMultiple reads true.
    db.execute("UPDATE Patient_Data..tbPatient SET isMultiple = 1 WHERE IDNum = '100001'");
    openShell();
    EXPECT_TRUE(shell->IsPhicExpiredAlert(QStringLiteral("D7")));
    // The doctor's date is stored as yyyy-MM-dd, but the grid keeps it as MM/dd/yyyy.
    EXPECT_EQ(shell->transactionEntryPage()->grid->strPhicExpireDate,
              expiry.toString("MM/dd/yyyy"));
    EXPECT_FALSE(shell->IsPhicExpired(QStringLiteral("D7")));
    EXPECT_TRUE(shell->isCompanyMultiple());
    EXPECT_FALSE(shell->CheckIfVatExemptChargesExists());
    EXPECT_FALSE(shell->IsDiscountRevenue(QStringLiteral("LB")));
}

// The discount window reads the admission of the second generation's workspace while it is
// open; the first generation does not offer it.
TEST_P(ShellLoad, TheDiscountWindowReadsTheOpenSecondGenerationAdmission) {
    openShell();
    // The open admission's ID is "100001" only while a second-generation shell is open. It is
    // empty for the first generation and again once the shell is closed.
    EXPECT_EQ(discounts::openAdmission().idNum(), second() ? QStringLiteral("100001") : QString());
    testkit::closeWindow(shell);
    EXPECT_EQ(discounts::openAdmission().idNum(), QString());
}

// Runs every ShellLoad test once per generation name.
INSTANTIATE_TEST_SUITE_P(Generations, ShellLoad, testing::Values("frmInPatientV1", "frmInPatient"));

} // namespace
