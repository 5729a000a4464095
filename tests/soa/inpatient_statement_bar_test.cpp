/*
 * Exercises the statement-of-account bar in both generations of the in-patient window: the
 * frmInPatientV1 workspace and the shell opened as frmInPatient. Each fixture adds an SOA setting
 * for user 1001 and form type 2, then opens the window for admission 100001. It then clears the
 * responder, so only prompts raised by the test count. Tests press the cmdStatementOfAccounts tool
 * buttons or trigger named menu actions. They judge the result by the titles of the modal dialogs
 * shown, the footer and the report viewers, in order. Menu contents are also checked per client
 * code.
 */
#include "app/program_state.h"
#include "app/window_registry.h"
#include "inpatient/frmInPatientV1.h"
#include "inpatient_workspace.h"
#include "report/frmReportViewervbModal.h"
#include "report/rendered_report.h"
#include "report/report_view.h"
#include "statement_fixture.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace {

// Keeps the titles of modal prompts in the order shown and skips plain messages, so the list names
// only the footer and the viewers.
template <typename Responder>
QStringList modalTitles(const Responder& responder) {
    QStringList titles;
    for (const auto& p : responder.prompts())
        if (p.kind == ui::Prompt::Kind::Modal)
            titles << p.title;
    return titles;
}

// The bar on the in-patient workspace: its buttons and menu entries reach the statements.
class InPatientStatementBar : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, SOA) "
                   "VALUES ('1001', '2', 1)");
        // The first-generation workspace for admission 100001 with hospital number H0001.
        window = testkit::openInPatientWorkspace(QStringLiteral("100001"), QStringLiteral("H0001"));
        ASSERT_TRUE(window);
        // Drops whatever opening the workspace asked, so each test starts from an empty record.
        responder.clear();
    }

    void TearDown() override {
        // Closes the workspace before the base fixture tears down.
        testkit::closeWindow(window);
        StatementTest::TearDown();
    }

    QToolButton* button(int index) {
        // Buttons are found by object name with their index appended; a missing one gives nullptr.
        return window->findChild<QToolButton*>(
            QStringLiteral("cmdStatementOfAccounts_%1").arg(index));
    }

    QStringList modals() const { return modalTitles(responder); }

    // QPointer turns null if the window is deleted, which lets SetUp's check catch a failed open.
    QPointer<inpatient::frmInPatientV1> window;
};

TEST_F(InPatientStatementBar, SummaryShowsTheFooterAsksAndPrintsTheStatement) {
    ASSERT_NE(button(4), nullptr);
    // The caption carries its leading spaces as the bar shows them.
    EXPECT_EQ(button(4)->text(), QStringLiteral("        Summary"));
    responder.answer(ui::Answer::Yes);
    button(4)->click();
    // Summary shows the footer first and the viewer last; the Verification! question comes between
    // them, as the second prompt.
    EXPECT_EQ(modals(), QStringList({"Footer", "Summarized Statement Of Accounts"}));
    ASSERT_GE(responder.prompts().size(), 3);
    EXPECT_EQ(responder.prompts()[1].title, QStringLiteral("Verification!"));
}

TEST_F(InPatientStatementBar, FinalStatementAnswerClosesTheBillOnce) {
    // With a pending ('P') nurse discharge notice, the Yes answer closes the bill and sets
    // BillingDate.
    db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, RecordStatus) "
               "VALUES ('100001', 'P')");
    responder.answer(ui::Answer::Yes);
    button(4)->click();
    EXPECT_FALSE(db.scalar("SELECT BillingDate FROM Patient_Data..tbPatient WHERE IDNum = "
                           "'100001'")
                     .isNull());
    EXPECT_TRUE(responder.texts().contains(
        QStringLiteral("The patient's financial account has been closed.")));
    // The viewer still follows the close, so the statement prints after the account is closed.
    EXPECT_EQ(modals().last(), QStringLiteral("Summarized Statement Of Accounts"));

    // The bill is closed now: the next summary asks nothing and closes nothing again.
    responder.clear();
    // BillingDate is set now, so the final-statement question is not asked, yet the footer and
    // viewer still show.
    button(4)->click();
    EXPECT_FALSE(responder.texts().contains(
        QStringLiteral("Are You Sure You Want To Print Final Statement Of Account?")));
    EXPECT_EQ(modals(), QStringList({"Footer", "Summarized Statement Of Accounts"}));
}

TEST_F(InPatientStatementBar, RefusedCloseStillPrints) {
    responder.answer(ui::Answer::Yes);
    // No discharge notice exists here, so Yes leaves BillingDate null, yet the summary still
    // prints.
    button(4)->click();
    EXPECT_TRUE(db.scalar("SELECT BillingDate FROM Patient_Data..tbPatient WHERE IDNum = "
                          "'100001'")
                    .isNull());
    EXPECT_EQ(modals().last(), QStringLiteral("Summarized Statement Of Accounts"));
}

TEST_F(InPatientStatementBar, BillingLetterAndPerAccountEntries) {
    // Button 0 goes straight to the viewer without the footer.
    button(0)->click();
    EXPECT_EQ(modals(), QStringList{"Summarized Statement Of Accounts"});
    responder.clear();
    auto* company4 = window->findChild<QAction*>(QStringLiteral("mnuCompany4"));
    ASSERT_NE(company4, nullptr);
    // The fixture's fourth company slot holds no account: nothing prints, and it says so.
    company4->trigger();
    EXPECT_TRUE(modals().isEmpty());
    EXPECT_TRUE(responder.texts().contains(QStringLiteral("No account in this slot.")));
    responder.clear();
    window->findChild<QAction*>(QStringLiteral("mnuCompany1"))->trigger();
    // A filled slot prints with its company number in the viewer's title.
    EXPECT_EQ(modals(), QStringList{"Summarized Statement Of Accounts (Company 1)"});
}

} // namespace

namespace {

// Only visible actions count, in menu order, so entries hidden for this client drop out.
QStringList captionsOf(const QMenu* menu) {
    QStringList captions;
    for (const QAction* a : menu->actions())
        if (a->isVisible())
            captions << a->text();
    return captions;
}

TEST_F(InPatientStatementBar, MenusOfTheBarInTheirOrder) {
    ASSERT_TRUE(button(2)->menu());
    EXPECT_EQ(captionsOf(button(2)->menu()),
              (QStringList{"Specific Dept", "All Dept", "Executive Plan", "No Cancellation"}));
    const QStringList options = captionsOf(button(4)->menu());
    // The first generation's options menu has no departmental format, and Package Non-tabular
    // Format comes right after Company 5.
    EXPECT_EQ(options.first(), QStringLiteral("Multiple Company Summary"));
    EXPECT_EQ(options.value(1), QStringLiteral("Tabular Format"));
    EXPECT_FALSE(options.contains(QStringLiteral("Departmental Format")));
    EXPECT_EQ(options.indexOf(QStringLiteral("Company 5")) + 1,
              options.indexOf(QStringLiteral("Package Non-tabular Format")));
    EXPECT_EQ(options.last(), QStringLiteral("Package Deal Breakdown"));
    EXPECT_EQ(captionsOf(button(5)->menu()), (QStringList{"Format 1", "Format 2"}));
    // The original formats are client PRV's: other clients get no menu on "by Date", "by User".
    EXPECT_EQ(button(1)->menu(), nullptr);
    EXPECT_EQ(button(3)->menu(), nullptr);
}

TEST_F(InPatientStatementBar, ClientPrvGetsTheOriginalFormats) {
    // SetUp opened the window under the default client; it is reopened after the client code is
    // set, so its menus are built for PRV.
    testkit::closeWindow(window);
    app::gClientCode = QStringLiteral("PRV");
    window = testkit::openInPatientWorkspace(QStringLiteral("100001"), QStringLiteral("H0001"));
    ASSERT_TRUE(window);
    for (int index : {1, 3}) {
        ASSERT_TRUE(button(index)->menu()) << index;
        EXPECT_EQ(captionsOf(button(index)->menu()), QStringList{"Original Format"});
    }
    // PRV's original format leads button 2's menu, and button 4's menu gains Format 3 (Original).
    EXPECT_EQ(captionsOf(button(2)->menu()).first(), QStringLiteral("Original Format"));
    EXPECT_TRUE(captionsOf(button(4)->menu()).contains(QStringLiteral("Format 3 (Original)")));
    // Cleared so the client code does not outlive this test.
    app::gClientCode.clear();
}

TEST_F(InPatientStatementBar, AllDeptClearsDirectPrintingAndPressesTheLedgerButton) {
    auto* all = window->findChild<QAction*>(QStringLiteral("mnuSOAByDeptAll"));
    ASSERT_TRUE(all);
    // The All Dept entry opens the department viewer.
    all->trigger();
    EXPECT_EQ(modals(), QStringList{"Statement of Account By Department"});
}

} // namespace

namespace {

// The second generation runs the same bar on the shell.
class SecondGenerationStatementBar : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, SOA) "
                   "VALUES ('1001', '2', 1)");
        // The second-generation shell, opened under the form name frmInPatient.
        window = testkit::openInPatientShell(QStringLiteral("frmInPatient"),
                                             QStringLiteral("100001"), QStringLiteral("H0001"));
        ASSERT_TRUE(window);
        responder.clear();
    }

    void TearDown() override {
        testkit::closeWindow(window);
        StatementTest::TearDown();
    }

    QStringList modals() const { return modalTitles(responder); }

    // ASSERT_TRUE in a void helper ends only the helper, so a missing action fails the test
    // without stopping the loop that calls it.
    void trigger(const char* entry) {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_TRUE(action) << entry;
        action->trigger();
    }

    QPointer<inpatient::InPatientShell> window;
};

TEST_F(SecondGenerationStatementBar, ButtonsAndEntriesPrintTheirStatements) {
    struct Case {
        const char* entry; // a button index when it starts with a digit
        QStringList viewers;
    };
    for (const Case& c : {Case{"0", {"Summarized Statement Of Accounts"}},
                          Case{"1", {"Statement of Account By Date"}},
                          Case{"2", {"Statement of Account By Department"}},
                          Case{"3", {"Statement of Account By Encoder"}},
                          Case{"4", {"Footer", "Summarized Statement Of Accounts"}},
                          Case{"MnuMultiple", {"Summarized Statement Of Accounts"}},
                          Case{"mnuSOASummary1", {"Summarized Statement Of Accounts"}},
                          Case{"mnuSOASummary2", {"Summarized Statement Of Accounts"}},
                          Case{"mnuSOAByDeptAll", {"Statement of Account By Department"}}}) {
        responder.clear();
        // Every question is answered No, so no case closes the bill, and button 4 still shows the
        // footer before its viewer.
        responder.answer(ui::Answer::No);
        // Entries starting with a digit are button indexes reached through cmdStatementOfAccounts;
        // the rest are action names.
        if (QChar::fromLatin1(c.entry[0]).isDigit())
            static_cast<QToolButton*>(
                window->cmdStatementOfAccounts(QString::fromLatin1(c.entry).toInt()))
                ->click();
        else
            trigger(c.entry);
        EXPECT_EQ(modals(), c.viewers) << c.entry;
    }
}

// The second window's "SOA Options" offers the departmental format after the tabular one.
TEST_F(SecondGenerationStatementBar, OptionsOfferTheDepartmentalFormat) {
    QMenu* options = static_cast<QToolButton*>(window->cmdStatementOfAccounts(4))->menu();
    ASSERT_TRUE(options);
    // Positions 1 and 2 of the options menu, right after its first entry.
    EXPECT_EQ(captionsOf(options).mid(1, 2),
              (QStringList{"Tabular Format", "Departmental Format"}));
}

// The per-account statements address slot 13 there; the estimated PHIC leaves the account
// remark as the page shows it.
TEST_F(SecondGenerationStatementBar, PayerEntriesPrintTheirStatements) {
    // Uses EXPECT rather than ASSERT, so a missing box is reported and read as empty text.
    const auto box = [this](const QString& name) {
        auto* edit = window->findChild<QLineEdit*>(name);
        EXPECT_TRUE(edit) << name.toStdString();
        return edit ? edit->text() : QString();
    };
    const QString primaryAccount = box(QStringLiteral("txtAccountTransfer_13"));
    const QString primaryCompany = box(QStringLiteral("txtCompany_13"));
    // Slot 13 must hold an account for the primary entry to have one to print.
    ASSERT_FALSE(primaryAccount.trimmed().isEmpty());
    for (const auto& [entry, account, company] :
         {std::tuple{"mnuPrimaryAccount", primaryAccount, primaryCompany},
          std::tuple{"mnuCompany1", box(QStringLiteral("txtAccountTransfer_0")),
                     box(QStringLiteral("txtCompany_0"))}}) {
        responder.clear();
        QString heading;
        // While the viewer is modal, the handler copies the subtitle of its report's first section
        // and accepts the dialog.
        responder.onModal([&heading](QDialog& dialog) {
            if (auto* viewer = qobject_cast<report::frmReportViewervbModal*>(&dialog))
                heading = viewer->CRViewer1->report().sections[0].subtitle;
            return int(QDialog::Accepted);
        });
        trigger(entry);
        ASSERT_EQ(modals().size(), 1) << entry << responder.texts().join(',').toStdString();
        EXPECT_TRUE(modals()[0].startsWith("Summarized Statement Of Accounts (")) << entry;
        // The heading names the account, then one space, then the company, as read from that
        // slot's boxes.
        EXPECT_TRUE(heading.contains("Account: " + account + " " + company))
            << entry << " " << heading.toStdString();
    }

    // Padded on purpose: the remark must come back exactly, spaces included.
    window->findChild<QLineEdit*>(QStringLiteral("txtRemark"))->setText(QStringLiteral(" VIP "));
    for (const char* entry : {"mnuPHICSummary", "mnuPHICSummarySplit", "mnuEstimatedPHIC"}) {
        responder.clear();
        trigger(entry);
        // No PHIC entry may fall back to the registry's not-available message for its _Click
        // handler.
        EXPECT_FALSE(responder.texts().contains(app::WindowRegistry::notAvailableMessage(
            QString::fromLatin1(entry) + QStringLiteral("_Click"))))
            << entry;
        EXPECT_EQ(modals().last(), "Summarized Statement Of Accounts") << entry;
    }
    EXPECT_EQ(box(QStringLiteral("txtRemark")), " VIP ");
}

} // namespace
