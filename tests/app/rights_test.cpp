/*
 * Tests how rights letters and the per-user financial settings table switch controls on and off.
 * CheckUserRights runs for a user logged in with given letters. The three LoadUserSettings
 * functions read the tbFinancialUserSettings row for a user and window kind, then enable or
 * disable controls on FakeMain or FakeWorkspace. FakeWorkspace hands out its own buttons and tabs
 * through the workspace interface. The cases cover a missing row, another kind's row, every flag
 * set, and a few named columns, and also check the globals the loaders set.
 */
#include "app/user_rights.h"
#include "app/user_settings.h"
#include "fake_main_window.h"
#include "session_fixture.h"
#include "stored_true.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <map>

namespace {

struct RightsCase {
    const char* held;
    const char* code;
    bool allowed;
};

void PrintTo(const RightsCase& c, std::ostream* out) {
    *out << "[" << c.held << "] [" << c.code << "]";
}

class UserRights : public SessionTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(UserRights, AnyLetterOfTheCodeAllowsCaseSensitively) {
    testkit::UserSpec user;
    user.rights = GetParam().held;
    logIn(user);
    EXPECT_EQ(app::CheckUserRights(GetParam().code), GetParam().allowed);
}

// A right is allowed when any letter of the code is among those held, so BCD passes ACET through
// C. Lower-case c does not match C. An empty code or empty held letters allow nothing.
INSTANTIATE_TEST_SUITE_P(Cases, UserRights,
                         ::testing::Values(RightsCase{"XYZ", "ACET", false},
                                           RightsCase{"BCD", "ACET", true},
                                           RightsCase{"c", "C", false},
                                           RightsCase{"ACET", "", false},
                                           RightsCase{"", "ACET", false}));

using testkit::FakeMain;

// Its controls are plain widgets it owns, and they start enabled, so a control no loader touches
// still reads enabled afterwards.
class FakeWorkspace : public app::InPatientWorkspaceControls {
public:
    // One tab per page, named by its index, so each test chooses how many pages exist: four, six
    // or seven.
    explicit FakeWorkspace(int pages) {
        for (int i = 0; i < pages; ++i)
            tabs.addTab(new QWidget, QString::number(i));
    }
    // Indices go straight into the arrays: seven options and nine statements.
    QWidget* cmdOption(int index) override { return &options[index]; }
    QWidget* cmdStatementOfAccounts(int index) override { return &statements[index]; }
    QWidget* cmdRevoke() override { return &revoke; }
    QTabWidget* SSTab1() override { return &tabs; }
    QWidget* cmdTransfer() override { return &transfer; }

    QPushButton options[7];
    QPushButton statements[9];
    QPushButton revoke, transfer;
    QTabWidget tabs;
};

// The keys of FakeMain::buttons that mainStates reads, in this order, after its five fixed
// controls.
const QStringList kMainButtons{"Verification", "Reports",       "Discharge",
                               "Consolidate",  "Unconsolidate", "AcctTransfer"};

class UserSettings : public SessionTest {
protected:
    void SetUp() override { logIn(); }

    // A row of kind '2' for user 1001 with every flag set to `value`.
    void everyFlag(const QVariant& value) {
        // Every column the server reports becomes a flag, except the two key columns.
        QStringList flags = db.columns("Billing", "tbFinancialUserSettings");
        // The server spells the columns in lower case.
        flags.removeIf([](const QString& column) {
            return QStringList{"UserID", "FormType"}.contains(column, Qt::CaseInsensitive);
        });
        // One row is inserted and each flag gets its own UPDATE with no WHERE clause, so that row
        // must be the only one in the table.
        db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType) "
                   "VALUES ('1001', '2')");
        for (const QString& flag : flags)
            db.execute(
                QStringLiteral("UPDATE Billing..tbFinancialUserSettings SET %1 = ?").arg(flag),
                {value});
    }

    // Eleven states: the five fixed controls, then the six buttons in kMainButtons order.
    // Discharge therefore sits at 5 + 2 = 7.
    static QList<bool> mainStates(FakeMain& w) {
        QList<bool> states{w.verification.isEnabled(), w.reports.isEnabled(),
                           w.buildFile.isEnabled(), w.notices.options[0].isEnabled(),
                           w.notices.list.isEnabled()};
        for (const QString& key : kMainButtons)
            states << w.buttons[key].isEnabled();
        return states;
    }

    // Counts revoke, transfer, the seven options, the nine statements and every tab. With six
    // pages, all enabled gives 2 + 7 + 9 + 6 = 24.
    static int enabledCount(FakeWorkspace& w) {
        int count = 0;
        for (QWidget* control : std::initializer_list<QWidget*>{&w.revoke, &w.transfer})
            count += control->isEnabled();
        for (auto& option : w.options)
            count += option.isEnabled();
        for (auto& statement : w.statements)
            count += statement.isEnabled();
        for (int i = 0; i < w.tabs.count(); ++i)
            count += w.tabs.isTabEnabled(i);
        return count;
    }
};

TEST_F(UserSettings, AUserWithoutARowHasTheMainWindowsListedControlsDisabled) {
    // Set to 1 beforehand so the test shows a missing row clears it back to 0.
    app::gClearanceOverride = 1;
    FakeMain w;
    app::LoadUserSettingsMain("1001", "2", w);
    EXPECT_EQ(mainStates(w), QList<bool>(11, false));
    EXPECT_EQ(app::gClearanceOverride, 0);
    // A missing row still maximises the look-up and loads the notices exactly once.
    EXPECT_TRUE(w.lookUpMaximised);
    EXPECT_EQ(w.noticesLoaded, 1);
}

TEST_F(UserSettings, EveryFlagTrueEnablesAllButTheDischargeButton) {
    everyFlag(storedTrue());
    FakeMain w;
    app::LoadUserSettingsMain("1001", "2", w);
    QList<bool> expected(11, true);
    // Discharge is the one control left disabled even when every flag is set.
    expected[5 + kMainButtons.indexOf("Discharge")] = false;
    EXPECT_EQ(mainStates(w), expected);
    EXPECT_EQ(app::gClearanceOverride, 1);
}

TEST_F(UserSettings, EachMainColumnSwitchesItsOwnControls) {
    // With only Consolidate set to 1, both the Consolidate and Unconsolidate buttons come on.
    // AcctTransfer, the reports and the notices list stay off with ClearanceOverride 0, Reports
    // NULL and the other columns not given.
    db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, Consolidate, "
               "ClearanceOverride, Reports) VALUES ('1001', '2', 1, 0, NULL)");
    FakeMain w;
    app::LoadUserSettingsMain("1001", "2", w);
    EXPECT_TRUE(w.buttons["Consolidate"].isEnabled());
    EXPECT_TRUE(w.buttons["Unconsolidate"].isEnabled());
    EXPECT_FALSE(w.buttons["AcctTransfer"].isEnabled());
    EXPECT_FALSE(w.reports.isEnabled());
    EXPECT_FALSE(w.notices.list.isEnabled());
}

TEST_F(UserSettings, AnotherWindowKindsRowDoesNotCount) {
    // The row is for kind '2', so loading kind '1' finds no row and all eleven controls are
    // disabled.
    everyFlag(1);
    FakeMain w;
    app::LoadUserSettingsMain("1001", "1", w);
    EXPECT_EQ(mainStates(w), QList<bool>(11, false));
}

TEST_F(UserSettings, InPatientWithoutARowDisablesEveryListedControlAndPageSix) {
    // Both globals start true so the test shows the loader clears them.
    app::gAllowUpdateBill = app::gAllowAdjustBill = true;
    FakeWorkspace w(7);
    app::LoadUserSettingsInPatient("1001", "2", w);
    EXPECT_FALSE(app::gAllowUpdateBill);
    EXPECT_FALSE(app::gAllowAdjustBill);
    // These are exactly the controls a missing in-patient row disables. Option 2, statement 7 and
    // page 2 are checked below as left alone.
    for (int option : {0, 1, 3, 4, 5})
        EXPECT_FALSE(w.options[option].isEnabled()) << option;
    for (int statement : {1, 2, 3, 4, 5, 6, 8})
        EXPECT_FALSE(w.statements[statement].isEnabled()) << statement;
    EXPECT_FALSE(w.revoke.isEnabled());
    EXPECT_FALSE(w.transfer.isEnabled());
    for (int page : {0, 1, 3, 4, 5, 6})
        EXPECT_FALSE(w.tabs.isTabEnabled(page)) << page;
    // Controls no column lists stay as they were.
    EXPECT_TRUE(w.options[2].isEnabled());
    EXPECT_TRUE(w.statements[7].isEnabled());
    EXPECT_TRUE(w.tabs.isTabEnabled(2));
}

TEST_F(UserSettings, InPatientColumnsMapToTheirControls) {
    // UpdateAccount, UpdateBill and RoomUpgrade are set and every other column is left out.
    // Together they open options 0 and 4, page 4 and the transfer button, and allow bill updates.
    // Bill adjustment stays off and page 0 stays disabled.
    db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, UpdateAccount, "
               "UpdateBill, RoomUpgrade) VALUES ('1001', '2', 1, 1, ?)",
               {storedTrue()});
    FakeWorkspace w(7);
    app::LoadUserSettingsInPatient("1001", "2", w);
    EXPECT_TRUE(w.options[4].isEnabled());
    EXPECT_TRUE(w.tabs.isTabEnabled(4));
    EXPECT_TRUE(w.options[0].isEnabled());
    EXPECT_TRUE(app::gAllowUpdateBill);
    EXPECT_FALSE(app::gAllowAdjustBill);
    EXPECT_TRUE(w.transfer.isEnabled());
    EXPECT_FALSE(w.tabs.isTabEnabled(0));
    EXPECT_TRUE(w.tabs.isTabEnabled(6)); // only a missing row closes it
}

TEST_F(UserSettings, EveryFlagTrueEnablesEveryListedInPatientControl) {
    everyFlag(1);
    // Only six pages here, so page six, which only a missing row closes, does not exist and every
    // control can count.
    FakeWorkspace w(6);
    app::LoadUserSettingsInPatient("1001", "2", w);
    EXPECT_EQ(enabledCount(w), 2 + 7 + 9 + 6);
    EXPECT_TRUE(app::gAllowAdjustBill);
}

TEST_F(UserSettings, OutPatientColumnsMapToTheirControls) {
    // Discharge, ComputeDiscount and SOA are 1 and HPBS is 0. Together they open option 2, pages 0
    // and 3 and statements 1 to 6. Option 6, page 1, option 0 and revoke stay off.
    db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, Discharge, "
               "ComputeDiscount, HPBS, SOA) VALUES ('1001', '2', 1, 1, 0, 1)");
    FakeWorkspace w(4);
    app::LoadUserSettingsOutPatient("1001", "2", w);
    EXPECT_TRUE(w.options[2].isEnabled());
    EXPECT_FALSE(w.options[6].isEnabled());
    EXPECT_TRUE(w.tabs.isTabEnabled(3));
    EXPECT_FALSE(w.tabs.isTabEnabled(1));
    EXPECT_TRUE(w.tabs.isTabEnabled(0));
    for (int statement = 1; statement <= 6; ++statement)
        EXPECT_TRUE(w.statements[statement].isEnabled());
    EXPECT_FALSE(w.options[0].isEnabled());
    EXPECT_FALSE(w.revoke.isEnabled());
}

TEST_F(UserSettings, OutPatientWithoutARowDisablesEveryListedControl) {
    // Four pages only, matching the out-patient windows; page 2 is not checked because this loader
    // leaves it alone.
    FakeWorkspace w(4);
    app::LoadUserSettingsOutPatient("1001", "2", w);
    for (int option : {0, 1, 2, 5, 6})
        EXPECT_FALSE(w.options[option].isEnabled()) << option;
    for (int page : {0, 1, 3})
        EXPECT_FALSE(w.tabs.isTabEnabled(page)) << page;
    EXPECT_FALSE(w.revoke.isEnabled());
    EXPECT_TRUE(w.transfer.isEnabled()); // the out-patient windows have none
}

} // namespace
