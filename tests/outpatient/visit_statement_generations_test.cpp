/*
 * Checks that both generations of the visit window send identical statements, and that the
 * statement buttons pick templates by client code and global switches. StatementGenerations seeds
 * three companies, two revenue codes and the visit's charges, and it turns partition V2 on. print
 * reopens the window in a given generation and runs one soa::Statements member through printFrom.
 * press drives a StatementCommand button over the open window and records the template files.
 * Parametrised suites then cover the summary dispatch, the partition button and the menu
 * visibility.
 */
#include "app/program_state.h"
#include "open_visit.h"
#include "outpatient/visit_menus.h"
#include "soa/statement_command.h"
#include "soa/statements.h"
#include "statement_recorder.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

using workspace::Generation;

using Sent = testkit::SentStatement;
using testkit::typeNames;

using Member = testkit::StatementMember;

// Visit OP1 of the patient and three companies with a laboratory line, a doctor's fee and a
// payment, its statements printed from the inputs of the window of either generation.
class StatementGenerations : public testkit::OpenVisitTest {
protected:
    // Seeds company names for the partition accounts C0001 to C0003, plus revenue codes LB
    // (laboratory) and MD (doctor's fee).
    void SetUp() override {
        OpenVisitTest::SetUp();
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
                   "('C0001', 'FIRST CO'), ('C0002', 'SECOND CO'), ('C0003', 'THIRD CO')");
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('MD', 'DOCTOR''S FEE', 'P', 'F')");
        addLaboratoryFeeAndPayment();
        app::gActivatePartitionV2 = 1;
    }
    // Resets every global switch that a test here sets, so no setting leaks into the next test.
    void TearDown() override {
        app::gActivatePartitionV2 = 0;
        app::gHMOTabular = false;
        app::gActivatePHICSOA = 0;
        app::gActivateDefaultSOAPHIC = 0;
        app::gSOAColumnar = false;
        app::gHMOItemized = false;
        OpenVisitTest::TearDown();
    }

    // The partition the ten-account editor saved, its accounts in the editor's slots `editorSlots`.
    void savePartition(const std::array<int, 3>& editorSlots) {
        // Flags the visit as split across several companies. The master row holds the primary
        // share of 500 and accounts of 1000, 600 and 400.
        db.execute("UPDATE Patient_Data..tbOutPatient SET isMultiple = 1");
        db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
                   "PrimaryAccountAmount, Account1, Account1Amount, Account2, Account2Amount, "
                   "Account3, Account3Amount) VALUES ('OP1', 'H0001', 500, 'C0001', 1000, "
                   "'C0002', 600, 'C0003', 400)");
        const char* accounts[] = {"C0001", "C0002", "C0003"};
        const int amounts[] = {1000, 600, 400};
        // Stores one row per account at its editor slot. With {0, 3, 7}, C0001 goes to slot 0,
        // C0002 to slot 3 and C0003 to slot 7, and each hospital-bill share equals its amount with
        // no professional fee.
        for (int i = 0; i < 3; ++i)
            db.execute("INSERT INTO Billing..tbParsAccountSlots (IDNum, AccountIndex, AccountNum, "
                       "Amount, HospBill, ProfFee) VALUES ('OP1', ?, ?, ?, ?, 0)",
                       {editorSlots[i], QString::fromLatin1(accounts[i]), amounts[i], amounts[i]});
    }

    // A fresh StatementState for each print, so one generation's run cannot feed state into the
    // other's.
    QVector<Sent> print(Generation generation, const Member& member) {
        open(QStringLiteral("OP1"), generation);
        soa::StatementState state;
        return testkit::printFrom(*window, member, state);
    }

    // The template files statement button `index` sends, pressed over the open window.
    QStringList press(int index) {
        // Only the files the recorder received are returned, in the order they were sent.
        testkit::StatementRecorder recorder;
        soa::StatementState state;
        soa::StatementCommand command(*window, state, soa::CommandSettings{true}, recorder);
        command.cmdStatementOfAccounts_Click(index);
        QStringList files;
        for (const auto& sent : recorder.sent)
            files << sent.file;
        return files;
    }

    // The ledger variants cover indices 1 to 3. The per-slot variants include slots the partition
    // leaves without an account, and for those the main test accepts an empty send.
    static std::vector<std::pair<const char*, Member>> variants() {
        using S = soa::Statements;
        std::vector<std::pair<const char*, Member>> v{
            {"tabular", [](S& s) { s.PrintSOATabular(); }},
            {"tabular HMO", [](S& s) { s.PrintSOATabularHMO(); }},
            {"multiple company", [](S& s) { s.PrintSOAMultipleCompany(); }},
            {"departmental", [](S& s) { s.PrintSOADepartmental(); }},
            {"package format 2", [](S& s) { s.PrintSOAPackageFormat2(); }},
            {"package block", [](S& s) { s.PrintSOAPackageFormat1Block(); }},
            {"package columns", [](S& s) { s.PrintSOAPackageColumns(); }},
            {"format 3", [](S& s) { s.PrintSOAFormat3(); }},
            {"second HMO", [](S& s) { s.PrintSOATabularHMO2(); }},
            {"patients ledger HMO", [](S& s) { s.PrintSOAPatientsLedgerHMO(); }},
            {"PHIC", [](S& s) { s.printVisitPHIC(false, "ADDRESS", "N"); }},
            {"PHIC split", [](S& s) { s.printVisitPHIC(true, "ADDRESS", "N"); }},
            {"no cancellation",
             [](S& s) { s.printDepartmentLedger(S::DepartmentLedger::NoCancellation, false); }},
            {"executive plan",
             [](S& s) { s.printDepartmentLedger(S::DepartmentLedger::ExecutivePlan, false); }},
            {"department", [](S& s) { s.printDepartmentStatement("LB", "LABORATORY"); }},
        };
        for (int index : {1, 2, 3})
            v.push_back({"ledger", [index](S& s) { s.printVisitLedger(index, "N", false); }});
        for (int slot : {3, 0, 1, 2, 4, 5})
            v.push_back({"per slot", [slot](S& s) { s.PrintSOAPerSlot(slot); }});
        return v;
    }
};

TEST_F(StatementGenerations, EveryStatementSendsTheSameInEitherGeneration) {
    savePartition({0, 1, 2});
    app::gHMOTabular = true;
    // Every variant is printed for three client codes, in both generations.
    for (const char* client : {"KWJ", "XAN", "QEN"}) {
        app::gClientCode = QString::fromLatin1(client);
        for (const auto& [name, member] : variants()) {
            SCOPED_TRACE(std::string(client) + " " + name);
            const QVector<Sent> first = print(Generation::First, member);
            const QVector<Sent> second = print(Generation::Second, member);
            // The sizes are compared first so the indexing below stays within both lists.
            ASSERT_EQ(second.size(), first.size());
            // A slot without an account prints nothing, in either generation.
            if (first.isEmpty() && std::string(name) == "per slot")
                continue;
            // Apart from the empty per-slot case, each variant must send exactly one statement.
            ASSERT_EQ(first.size(), 1);
            EXPECT_EQ(second[0].file, first[0].file);
            EXPECT_EQ(second[0].values, first[0].values);
            // Compares the types of the values as well as the values themselves.
            EXPECT_EQ(typeNames(second[0].values), typeNames(first[0].values));
            EXPECT_EQ(second[0].subreports, first[0].subreports);
            EXPECT_EQ(second[0].subreportValues, first[0].subreportValues);
            EXPECT_EQ(second[0].caption, first[0].caption);
        }
    }
}

TEST_F(StatementGenerations, EachMasterAccountPrintsItsOwnAmountWhateverTheEditorsSlots) {
    // Sparse editor slots 0, 3 and 7 must still yield the master's amounts 1000, 600 and 400 in
    // order, followed by zeros for the two unused accounts.
    savePartition({0, 3, 7});
    const Member multiple = [](soa::Statements& s) { s.PrintSOAMultipleCompany(); };
    const QVector<Sent> second = print(Generation::Second, multiple);
    ASSERT_EQ(second.size(), 1);
    ASSERT_EQ(second[0].values.size(), 41);
    // Positions 27 to 29 of the 41 values carry the three company names.
    EXPECT_EQ(second[0].values.mid(27, 3),
              (QVariantList{"FIRST CO", "SECOND CO", "THIRD CO"}));
    EXPECT_EQ(testkit::multipleCompanyAccountAmounts(second[0]), (QVector<double>{1000, 600, 400, 0, 0}));
    const QVector<Sent> first = print(Generation::First, multiple);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(testkit::multipleCompanyAccountAmounts(first[0]), (QVector<double>{1000, 600, 400, 0, 0}));
}

TEST_F(StatementGenerations, TheSecondHmoStatementWithoutTabularPrintsNothing) {
    savePartition({0, 1, 2});
    app::gHMOTabular = false;
    open(QStringLiteral("OP1"), Generation::Second);
    // The state is prefilled so the test can show that a statement which sends nothing leaves
    // every field of it untouched.
    soa::StatementState state{"before.rpt", "PKG", "REMARK"};
    EXPECT_TRUE(
        testkit::printFrom(*window, [](soa::Statements& s) { s.PrintSOATabularHMO2(); }, state)
            .isEmpty());
    EXPECT_EQ(state.reportFile, "before.rpt");
    EXPECT_EQ(state.packageName, "PKG");
    EXPECT_EQ(state.remark, "REMARK");
}

// One summary case: the default-PHIC switch, whether a partition master row is saved, the columnar
// switch, the client code and the template files expected.
struct Dispatch {
    qint16 defaultPHIC;
    bool masterRow;
    bool columnar;
    const char* client;
    QStringList files;
};

class SummaryDispatch : public StatementGenerations,
                        public ::testing::WithParamInterface<Dispatch> {};

TEST_P(SummaryDispatch, SummaryPrintsWhatTheRulePicksInEitherGeneration) {
    const Dispatch d = GetParam();
    if (d.masterRow)
        savePartition({0, 1, 2});
    app::gActivateDefaultSOAPHIC = d.defaultPHIC;
    app::gSOAColumnar = d.columnar;
    app::gClientCode = QString::fromLatin1(d.client);
    for (Generation generation : {Generation::First, Generation::Second}) {
        open(QStringLiteral("OP1"), generation);
        // No is queued for the final-statement confirmation. The expected files are still checked
        // after it, together with the fact that the question was asked.
        responder.answer(ui::Answer::No);
        const QStringList files = press(4);
        EXPECT_TRUE(responder.texts().contains(
            "Are You Sure You Want To Print Final Statement Of Account?"));
        EXPECT_EQ(files, d.files) << int(generation);
    }
}

// For example, KWJ with default PHIC on picks the Split template. NIKO picks the PHIC template, or
// NoHMO when columnar is on and there is no master row, while GUTE picks Multiple and QEN picks
// Block.
INSTANTIATE_TEST_SUITE_P(
    Rule, SummaryDispatch,
    ::testing::Values(
        Dispatch{1, true, false, "KWJ", {"SOA_Summarized_Columns_PHIC_New_Split.rpt"}},
        Dispatch{0, true, false, "NIKO", {"SOA_Summarized_Columns_PHIC.rpt"}},
        Dispatch{0, true, false, "GUTE", {"SOA_Summarized_Columns_Multiple.rpt"}},
        Dispatch{0, false, true, "NIKO", {"SOA_Summarized_Columns_NoHMO.rpt"}},
        Dispatch{0, false, false, "NIKO", {"SOA_Summarized_Columns_PHIC.rpt"}},
        Dispatch{0, false, false, "QEN", {"SOA_Summarized_Block.rpt"}}));

// One partition-button case: the client, the itemized HMO switch, the dialog expected to open and
// the files expected after it.
struct CompanyChoice {
    const char* client;
    bool itemized;
    bool print; // the partition dialog's answer
    const char* dialog;
    QStringList files;
};

// The partition windows stand in as empty dialogs of their names; the clerk's answer is the
// case's.
class PartitionButton : public StatementGenerations,
                        public ::testing::WithParamInterface<CompanyChoice> {
protected:
    static constexpr const char* kWindows[] = {
        "frmSOABreakdownPerItem", "frmSOABreakDownPartition", "frmSOABreakDownPartitionVer2"};
    // Registers a factory under each partition window's name that builds an empty QDialog carrying
    // that name, so the test can see which one was opened.
    void SetUp() override {
        StatementGenerations::SetUp();
        for (const char* name : kWindows)
            app::windows().addWindow(QString::fromLatin1(name), [name](QWidget* parent) {
                auto* dialog = new QDialog(parent);
                dialog->setObjectName(QString::fromLatin1(name));
                return dialog;
            });
    }
    void TearDown() override {
        // Re-registers every name with a factory that returns nullptr.
        for (const char* name : kWindows)
            app::windows().addWindow(QString::fromLatin1(name), [](QWidget*) { return nullptr; });
        StatementGenerations::TearDown();
    }
};

TEST_P(PartitionButton, OpensThePartitionWindowByNameAndPrintsOnItsAnswer) {
    const CompanyChoice c = GetParam();
    savePartition({0, 1, 2});
    app::gClientCode = QString::fromLatin1(c.client);
    app::gHMOItemized = c.itemized;
    app::gHMOTabular = true;
    for (Generation generation : {Generation::First, Generation::Second}) {
        open(QStringLiteral("OP1"), generation);
        QStringList opened;
        // Records each modal's name, sets its PrintSOA property to the case's answer and accepts
        // it.
        responder.onModal([&opened, print = c.print](QDialog& dialog) {
            opened << dialog.objectName();
            dialog.setProperty("PrintSOA", print);
            return int(QDialog::Accepted);
        });
        // Button 6 is the HMO statement button.
        const QStringList files = press(6);
        EXPECT_EQ(opened, QStringList{c.dialog}) << responder.texts().join('|').toStdString();
        EXPECT_EQ(files, c.files) << int(generation);
    }
}

// The TOXA case without itemizing opens the Ver2 window and records no file even though it answers
// print. KWJ records nothing when it answers not to print.
INSTANTIATE_TEST_SUITE_P(
    ClientAndItemized, PartitionButton,
    ::testing::Values(
        CompanyChoice{"RAVO", false, true, "frmSOABreakdownPerItem", {"SOA_Detailed_HMO_TEMP.rpt"}},
        CompanyChoice{"TOXA", true, true, "frmSOABreakdownPerItem", {"SOA_Detailed_HMO_TEMP.rpt"}},
        CompanyChoice{"TOXA", false, true, "frmSOABreakDownPartitionVer2", {}},
        CompanyChoice{"KWJ", false, true, "frmSOABreakDownPartition",
                      {"SOA_Summarized_ColumnsHMO.rpt"}},
        CompanyChoice{"KWJ", false, false, "frmSOABreakDownPartition", {}}));

// One menu case: the client code, the PHIC SOA switch and whether the options entry and the
// original-format entries are expected to show.
struct Visibility {
    const char* client;
    qint16 phicSOA;
    bool optionsShown;   // "PHIC Statement of Accounts"
    bool originalShown;  // "Original Format" under "SOA By Dept" and "Format 3 (Original)"
};

class StatementMenus : public StatementGenerations,
                       public ::testing::WithParamInterface<Visibility> {};

TEST_P(StatementMenus, FollowTheClientAndTheSwitchInTheSecondGeneration) {
    const Visibility v = GetParam();
    app::gClientCode = QString::fromLatin1(v.client);
    app::gActivatePHICSOA = v.phicSOA;
    open(QStringLiteral("OP1"), Generation::Second);
    // A missing action counts as hidden and also fails the test.
    const auto shown = [this](const char* name) {
        const auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action && action->isVisible();
    };
    EXPECT_EQ(shown("mnuPHICOptions"), v.optionsShown);
    // The three separate PHIC entries show exactly when the options entry does not.
    for (const char* name : {"mnuPHIC", "mnuPHICSummarySplit", "mnuEstimatedPHIC"})
        EXPECT_EQ(shown(name), !v.optionsShown) << name;
    EXPECT_EQ(shown("mnuOriginalbyDept"), v.originalShown);
    EXPECT_EQ(shown("mnuSOASummary3"), v.originalShown);
    // mnuSOASummary2 stays hidden in all four cases.
    EXPECT_FALSE(shown("mnuSOASummary2"));
    QStringList bar;
    // Only visible menu-bar actions are collected, and these must be exactly SOA Package and HMO,
    // in that order.
    for (const QMenuBar* menuBar : window->findChildren<QMenuBar*>())
        for (const QAction* action : menuBar->actions())
            if (action->isVisible())
                bar << action->text();
    EXPECT_EQ(bar, (QStringList{"SOA Package", "HMO"}));
}

// Covers both settings of the switch for a client that shows the original formats and for one that
// hides them.
INSTANTIATE_TEST_SUITE_P(ClientAndSwitch, StatementMenus,
                         ::testing::Values(Visibility{"PRV", 1, true, true},
                                           Visibility{"PRV", 0, false, true},
                                           Visibility{"KWJ", 1, true, false},
                                           Visibility{"KWJ", 0, false, false}));

} // namespace
