/*
 * Exercises the financial user rights editors against a test database: the staff search, the
 * first-version tabbed form with its checkbox arrays, the second version's list of nineteen
 * rights, the transactional saveAccessRights and the receivable password prompt that opens the
 * first version. The fixture logs in and seeds three staff in departments "2" and "47"; the
 * scripted responder records every message shown. The forms are single instances, so TearDown
 * deletes every top-level dialog before the next test asks for one.
 */
#include "app/program_state.h"
#include "db/db_error.h"
#include "fake_main_window.h"
#include "mainmenu/frmUserPassword.h"
#include "mainmenu/frmUserSettings.h"
#include "mainmenu/frmUserSettingsV2.h"
#include "mainmenu/user_settings_store.h"
#include "session_fixture.h"
#include "staging.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace mainmenu;

class FinancialUserSettings : public SessionTest {
protected:
    void SetUp() override {
        logIn();
        addStaff("E001", "CRUZ", "ANA", "2");
        addStaff("E002", "Cruz", "BEN", "47");
        // The apostrophe lets the search be tested with a quote in the typed text.
        addStaff("E003", "O'NEIL", "CARL", "2");
    }
    void TearDown() override {
        // The windows are single instances: none may outlive its test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w))
                delete w;
        SessionTest::TearDown();
    }

    void addStaff(const char* id, const char* lastName, const char* firstName,
                  const char* department) {
        // Values are bound to the placeholders, so the apostrophe in O'NEIL needs no escaping.
        db.execute("INSERT INTO Billing..tbBilling_Users (EmployeeID, LastName, FirstName, "
                   "EmployeeName, DepartmentCode) VALUES (?, ?, ?, ?, ?)",
                   {id, lastName, firstName, QStringLiteral("%1 %2").arg(firstName, lastName),
                    department});
    }
    QVariant flagOf(const QString& user, const QString& kind, const QString& column) {
        // The column name is spliced into the SQL text while the user and kind are bound; with no
        // matching row the result is an invalid QVariant, as the failed-save test expects.
        return db.scalar(QStringLiteral("SELECT %1 FROM Billing..tbFinancialUserSettings "
                                        "WHERE UserID = ? AND FormType = ?")
                             .arg(column),
                         {user, kind});
    }
    // Makes every write of that flag column fail.
    void refuseWritesOf(const QString& column) {
        // Inserts are refused as well, so a save cannot go round the refused update by creating a
        // new row.
        testkit::refuseWrites(db, "refuseUpdate", "Billing..tbFinancialUserSettings",
                              "UPDATE OF " + column, "refused");
        testkit::refuseWrites(db, "refuseInsert", "Billing..tbFinancialUserSettings", "INSERT",
                              "refused");
    }
    // Lets updates through again.
    void allowUpdates() {
        // Only the update refusal is lifted; inserts stay refused, which is enough for a row that
        // already exists.
        testkit::unstage(db, "refuseUpdate", "Billing..tbFinancialUserSettings");
    }

    ui::ScriptedResponder responder;
};

TEST_F(FinancialUserSettings, SearchFindsTheDepartmentsUserByCodeOrLastNameBound) {
    struct Case {
        const char* department;
        const char* typed;
        const char* found; // "" nobody
    };
    // "cr" matches CRUZ by last-name prefix in any case; E002 is missed in department "2" because
    // it belongs to "47"; " cruz" matches despite its leading blank; "%" finds nobody, so it is
    // not taken as a wildcard.
    const QList<Case> cases{{"2", "E001", "E001"}, {"2", "cr", "E001"}, {"2", "E002", ""},
                            {"47", " cruz", "E002"}, {"2", "o'n", "E003"}, {"2", "%", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto user = searchFinancialUser(db, c.department, c.typed);
        EXPECT_EQ(user ? user->employeeId : QString(), QString::fromLatin1(c.found));
    }
}

TEST_F(FinancialUserSettings, FirstVersionShowsOnlyTheFoundUsersRightsAndSavesThePage) {
    db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, Verify, Reports) "
               "VALUES ('E003', '2', 1, NULL)");
    // An empty form type selects page 1, so the cashier tab 0 and OK stay disabled until a user is
    // found.
    frmUserSettings::setFormType({});
    auto* w = frmUserSettings::instance(nullptr);
    EXPECT_EQ(w->tabSettings->currentIndex(), 1);
    EXPECT_FALSE(w->tabSettings->isTabEnabled(0));
    EXPECT_FALSE(w->optOptions[0]->isEnabled());

    // Ticks left from before are not the found user's rights.
    w->chkCashier[10]->setChecked(true);
    w->chkCashier[12]->setChecked(true);
    w->txtFileValue[0]->setText(QStringLiteral("E001"));
    // Return runs the search, fills the name and clears ticks left from before.
    QTest::keyClick(w->txtFileValue[0], Qt::Key_Return);
    EXPECT_EQ(w->txtFileValue[1]->text(), QStringLiteral("ANA CRUZ"));
    EXPECT_FALSE(w->chkCashier[10]->isChecked());
    EXPECT_FALSE(w->chkCashier[12]->isChecked());
    EXPECT_TRUE(w->optOptions[0]->isEnabled());

    w->txtFileValue[0]->setText(QStringLiteral("E003"));
    // Loading E003's row ticks box 10 from Verify = 1 and leaves box 12 clear for the NULL
    // Reports.
    w->cmdHeld->click();
    EXPECT_TRUE(w->chkCashier[10]->isChecked());
    EXPECT_FALSE(w->chkCashier[12]->isChecked());

    // Check All ticks the nineteen, Reset Partation too.
    w->chkCashier[9]->setChecked(true);
    EXPECT_TRUE(w->chkResetPartation->isChecked());
    EXPECT_TRUE(w->chkCashier[42]->isChecked());
    w->chkCashier[13]->setChecked(false);
    w->optOptions[0]->click();
    EXPECT_EQ(responder.texts().last(), QStringLiteral("Billing Settings has been successfully saved."));
    EXPECT_EQ(flagOf("E003", "2", "Verify").toInt(), 1);
    EXPECT_EQ(flagOf("E003", "2", "Discharge").toInt(), 0);
    EXPECT_EQ(flagOf("E003", "2", "ResetPartation").toInt(), 1);
    EXPECT_EQ(flagOf("E003", "2", "ORCancellation").toInt(), 0);
    // The form is back to no user: the page's boxes unticked through Check All, OK disabled.
    EXPECT_TRUE(w->txtFileValue[0]->text().isEmpty());
    EXPECT_FALSE(w->chkCashier[10]->isChecked());
    EXPECT_FALSE(w->optOptions[0]->isEnabled());
}

TEST_F(FinancialUserSettings, FirstVersionSearchMessages) {
    auto* w = frmUserSettings::instance(nullptr);
    // Return with an empty box gives the first message; an unknown ID gives the second and clears
    // the box.
    QTest::keyClick(w->txtFileValue[0], Qt::Key_Return);
    w->txtFileValue[0]->setText(QStringLiteral("NOBODY"));
    QTest::keyClick(w->txtFileValue[0], Qt::Key_Return);
    EXPECT_EQ(responder.texts(),
              QStringList({"Please enter Employee ID or First Few Letters of Last Name to Search.",
                           "Employee(s) not found."}));
    EXPECT_TRUE(w->txtFileValue[0]->text().isEmpty());
}

TEST_F(FinancialUserSettings, AFailedSaveIsShownAndChangesNothing) {
    refuseWritesOf("Verify");
    auto* w = frmUserSettings::instance(nullptr);
    w->txtFileValue[0]->setText(QStringLiteral("E001"));
    w->cmdHeld->click();
    w->chkCashier[10]->setChecked(true);
    w->optOptions[0]->click();
    ASSERT_FALSE(responder.prompts().isEmpty());
    EXPECT_EQ(responder.prompts().last().title, QStringLiteral("Warning!"));
    EXPECT_TRUE(responder.texts().last().contains("refused"));
    EXPECT_EQ(w->txtFileValue[0]->text(), QStringLiteral("E001"));
    EXPECT_TRUE(w->chkCashier[10]->isChecked());
    // The refused write leaves no row at all, so the lookup returns an invalid value.
    EXPECT_FALSE(flagOf("E001", "2", "Verify").isValid());
}

TEST_F(FinancialUserSettings, SavingTheOwnRowRefreshesTheMainWindowAtOnce) {
    testkit::FakeMain main;
    main.buildFile.setEnabled(true);
    main.verification.setEnabled(true);
    // The fake main window exposes menu items whose enabled state the form resets when the
    // logged-in user's own row is saved.
    auto* w = frmUserSettings::instance(&main);
    w->txtFileValue[0]->setText(QStringLiteral("E001"));
    w->cmdHeld->click();
    w->optOptions[0]->click(); // another user's row: the main window stays as it was
    EXPECT_TRUE(main.buildFile.isEnabled());

    // "1001" is the logged-in user here, so this save re-applies rights to the main window:
    // ticking box 10 enables verification and leaves buildFile disabled.
    w->txtFileValue[0]->setText(QStringLiteral("1001"));
    w->cmdHeld->click();
    w->chkCashier[10]->setChecked(true);
    w->optOptions[0]->click();
    EXPECT_TRUE(main.verification.isEnabled());
    EXPECT_FALSE(main.buildFile.isEnabled());
    delete w;
}

TEST_F(FinancialUserSettings, SecondVersionListsTicksAndCreatesTheRow) {
    testkit::FakeMain main;
    auto* w = frmUserSettingsV2::instance(&main);
    ASSERT_EQ(w->lvwAccess->topLevelItemCount(), 19);
    EXPECT_EQ(w->lvwAccess->topLevelItem(0)->text(0), QStringLiteral("Verification"));

    // The second version searches the cashiers only.
    w->txtUserID->setText(QStringLiteral("cruz"));
    QTest::keyClick(w->txtUserID, Qt::Key_Return);
    EXPECT_EQ(w->txtUserID->text(), QStringLiteral("E002"));
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(w->lvwAccess->topLevelItem(i)->checkState(0), Qt::Unchecked);
    // Item 0 is Verify and item 15 is AdjustBill; the save creates the row under kind "2", with
    // every other flag 0, shows two messages and hides the window.
    w->lvwAccess->topLevelItem(0)->setCheckState(0, Qt::Checked);  // Verify
    w->lvwAccess->topLevelItem(15)->setCheckState(0, Qt::Checked); // AdjustBill
    w->cmdSave->click();
    EXPECT_EQ(responder.texts(), QStringList({"Billing Settings has been successfully saved.",
                                              "Access restrictions has been set."}));
    EXPECT_EQ(flagOf("E002", "2", "Verify").toInt(), 1);
    EXPECT_EQ(flagOf("E002", "2", "AdjustBill").toInt(), 1);
    EXPECT_EQ(flagOf("E002", "2", "Reports").toInt(), 0);
    EXPECT_TRUE(w->isHidden());
}

TEST_F(FinancialUserSettings, SecondVersionLoadsRightsWithoutTheFormerUsersTicks) {
    // A blank in a flag column: text only a data folder can hold; the server's is empty.
    db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, Verify, SOA) "
               "VALUES ('E002', '2', 1, ?)",
               {db.onServer() ? QVariant() : QVariant(QStringLiteral(""))});
    auto* w = frmUserSettingsV2::instance(nullptr);
    w->optCheck[0]->click();
    w->txtUserID->setText(QStringLiteral("E002"));
    QTest::keyClick(w->txtUserID, Qt::Key_Return);
    EXPECT_EQ(w->lvwAccess->topLevelItem(0)->checkState(0), Qt::Checked);   // Verify
    EXPECT_EQ(w->lvwAccess->topLevelItem(7)->checkState(0), Qt::Unchecked); // SOA ''
    EXPECT_EQ(w->lvwAccess->topLevelItem(2)->checkState(0), Qt::Unchecked); // no right
}

TEST_F(FinancialUserSettings, AccessRightsOfAnExistingRowSaveTogetherOrNotAtAll) {
    db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, Verify, "
               "RoomUpgrade) VALUES ('E002', '2', 0, 0)");
    const QList<QPair<QString, bool>> ticks{
        {"Verify", true}, {"Bogus", true}, {"UserID", true}, {"RoomUpgrade", true}};
    refuseWritesOf("RoomUpgrade");
    // The refused RoomUpgrade write throws, and Verify staying 0 shows the earlier flag in the
    // same save was not kept either.
    EXPECT_THROW(saveAccessRights(db, "E002", ticks), db::DbError);
    EXPECT_EQ(flagOf("E002", "2", "Verify").toInt(), 0);

    allowUpdates();
    EXPECT_EQ(saveAccessRights(db, "E002", ticks), AccessSave::RowUpdated);
    EXPECT_EQ(flagOf("E002", "2", "Verify").toInt(), 1);
    EXPECT_EQ(flagOf("E002", "2", "RoomUpgrade").toInt(), 1);
    // The update changed the existing row in place and added no second one.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbFinancialUserSettings").toInt(), 1);
}

TEST_F(FinancialUserSettings, SecondVersionRefusesABlankUser) {
    auto* w = frmUserSettingsV2::instance(nullptr);
    w->cmdSave->click();
    EXPECT_EQ(responder.texts(), QStringList({"Unable to set restrictions to blank User ID."}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbFinancialUserSettings").toInt(), 0);
}

TEST_F(FinancialUserSettings, ReceivablePasswordIsComparedExactly) {
    app::gReceivablePassword = QStringLiteral("abc");
    frmUserPassword prompt;
    prompt.show();
    prompt.txtPassword->setText(QStringLiteral("ABC"));
    // The password "ABC" differs from "abc" only in case and is refused, the box is cleared and
    // PasswordOK stays false.
    QTest::keyClick(prompt.txtPassword, Qt::Key_Return);
    EXPECT_EQ(responder.texts(), QStringList({"Invalid Password!"}));
    EXPECT_TRUE(prompt.txtPassword->text().isEmpty());
    EXPECT_FALSE(prompt.PasswordOK());

    prompt.txtPassword->setText(QStringLiteral("abc"));
    QTest::keyClick(prompt.txtPassword, Qt::Key_Return);
    // The right password sets the form type to BILLING and opens the settings form with all three
    // tabs disabled, since BILLING selects no page.
    EXPECT_EQ(frmUserSettings::FormType(), QStringLiteral("BILLING"));
    auto* settings = frmUserSettings::instance(nullptr);
    EXPECT_TRUE(settings->isVisible());
    for (int page = 0; page < 3; ++page)
        EXPECT_FALSE(settings->tabSettings->isTabEnabled(page));
    // Both globals are cleared so later tests start with no form type and no password.
    frmUserSettings::setFormType({});
    app::gReceivablePassword.clear();
}

} // namespace
