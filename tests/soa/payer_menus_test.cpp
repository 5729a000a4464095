/*
 * Checks that the in-patient workspace's menus hold the payer entries in the expected order and
 * with the expected captions, and that triggering those entries fills the SOA work data or raises
 * the expected modal prompts. Each test stores a financial user setting, opens a workspace for one
 * admission and clears the responder. It then triggers actions found by object name. sources()
 * reads back the distinct Source tags left in the work table, and modals() reads the titles of the
 * modal prompts the responder recorded. TearDown closes the workspace and resets the global client
 * code before the base fixture's teardown.
 */
#include "app/program_state.h"
#include "app/window_registry.h"
#include "inpatient/frmInPatientV1.h"
#include "inpatient_workspace.h"
#include "soa/frmPHICSOAOptions.h"
#include "statement_fixture.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPointer>

namespace {

// The payers' entries of the in-patient workspace's menus.
class PayerMenus : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        // The setting row is inserted before the workspace opens, so it is already in the database
        // when the window is built.
        db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, SOA) "
                   "VALUES ('1001', '2', 1)");
        window = testkit::openInPatientWorkspace(QStringLiteral("100001"), QStringLiteral("H0001"));
        ASSERT_TRUE(window);
        // Drops prompts raised while the workspace opened, so modals() reports only what the
        // test's own triggers produce.
        responder.clear();
    }

    void TearDown() override {
        testkit::closeWindow(window);
        // The client code is global program state, so it is reset to keep one test's client from
        // steering the next.
        app::gClientCode.clear();
        StatementTest::TearDown();
    }

    QAction* entry(const char* name) {
        // Looks the action up by object name anywhere among the window's children. A missing name
        // records a non-fatal failure that names it and returns null.
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    QStringList modals() const {
        QStringList titles;
        // Keeps only modal prompts, in the order the responder recorded them.
        for (const auto& p : responder.prompts())
            if (p.kind == ui::Prompt::Kind::Modal)
                titles << p.title;
        return titles;
    }

    QStringList sources() {
        QStringList list;
        // DISTINCT over every row of the table, sorted, so prints of different kinds add up: a
        // summary then a split print gives {"PS", "S"}.
        db::Recordset r = db.query("SELECT DISTINCT Source FROM Billing..tbSOAWorkData "
                                   "ORDER BY Source");
        for (; !r.eof(); r.next())
            list << r.text("Source");
        return list;
    }

    QPointer<inpatient::frmInPatientV1> window;
};

TEST_F(PayerMenus, EntriesInTheMenusOrderWithTheirCaptions) {
    // The options menu is found as the parent of the multiple-company entry rather than by its own
    // name.
    auto* options = qobject_cast<QMenu*>(entry("MnuMultiple")->parent());
    ASSERT_NE(options, nullptr);
    QStringList names;
    for (QAction* a : options->actions())
        names << a->objectName();
    const QStringList ours{"MnuMultiple",         "mnuEstimatedPHIC", "mnuPHICPackage",
                           "mnuPrimaryAccount",   "mnuCompany5",      "mnuPHICSummary",
                           "mnuPHICSummarySplit", "mnuPHICOptions"};
    // Only the relative order is checked, so other actions may sit between these. Each name's
    // index must exceed the previous one. If mnuPHICPackage sat at 2 and mnuEstimatedPHIC at 3,
    // then 2 > 3 fails. A missing name gives -1 and also fails.
    qsizetype last = -1;
    for (const QString& name : ours) {
        const qsizetype at = names.indexOf(name);
        EXPECT_GT(at, last) << name.toStdString() << " in " << names.join(',').toStdString();
        last = at;
    }
    EXPECT_EQ(names.first(), "MnuMultiple");
    EXPECT_EQ(entry("MnuMultiple")->text(), "Multiple Company Summary");
    EXPECT_EQ(entry("mnuPHICOptions")->text(), "PHIC Statement of Accounts");
    EXPECT_EQ(entry("mnuPHICSummarySplit")->text(), "PHIC Summary (Split Version)");
    auto* hmo = qobject_cast<QMenu*>(entry("mnuDepartmental")->parent());
    ASSERT_NE(hmo, nullptr);
    // Departmental must come directly after Itemized in the HMO menu.
    EXPECT_EQ(hmo->actions().indexOf(entry("mnuDepartmental")),
              hmo->actions().indexOf(entry("mnuItemized")) + 1);
    EXPECT_EQ(entry("mnuDepartmental")->text(), "Departmental");
}

TEST_F(PayerMenus, PHICSummariesAndMultipleCompanyPrint) {
    entry("mnuPHICSummary")->trigger();
    // The work table is not cleared between triggers, so the split print's "PS" is added to the
    // summary's "S".
    EXPECT_EQ(sources(), QStringList{"S"});
    entry("mnuPHICSummarySplit")->trigger();
    EXPECT_EQ(sources(), (QStringList{"PS", "S"}));
    entry("MnuMultiple")->trigger();
    // The responder is not cleared between the three triggers, so this counts the modals of all of
    // them.
    EXPECT_EQ(modals(), QStringList(3, "Summarized Statement Of Accounts"));
}

TEST_F(PayerMenus, EstimatedPHICPrintsAfterTheEstimateWindowOrItsMessage) {
    entry("mnuEstimatedPHIC")->trigger();
    // The estimate window or its message comes first and varies, so only the last modal is pinned.
    const QStringList shown = modals();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), "Summarized Statement Of Accounts");
    EXPECT_EQ(sources(), QStringList{"S"});
}

TEST_F(PayerMenus, DepartmentalPrintsWhatThePartitionDialogAnswers) {
    // Each pass registers a partition-dialog factory whose PrintSOA property is the dialog's
    // answer. The ledger modal must appear only when that answer is true.
    for (bool print : {false, true}) {
        SCOPED_TRACE(print);
        app::windows().addWindow(QStringLiteral("frmSOABreakDownPartition"), [print](QWidget* p) {
            auto* dialog = new QDialog(p);
            dialog->setProperty("PrintSOA", print);
            return dialog;
        });
        responder.clear();
        app::gSOAAccountNum = "C2";
        entry("mnuDepartmental")->trigger();
        // The account number is global and is cleared right after the trigger so it does not reach
        // the next pass.
        app::gSOAAccountNum.clear();
        EXPECT_EQ(modals().contains("Statement Of Account Patients Ledger"), print);
    }
}

TEST_F(PayerMenus, PHICOptionsGetsTheHeaderInOrder) {
    app::windows().addWindow(QStringLiteral("frmPHICSOAOptions"), [](QWidget* parent) {
        // The factory hands back the shared options form, which the test then finds as a child of
        // the workspace.
        return soa::frmPHICSOAOptions::sharedInstance(parent);
    });
    entry("mnuPHICOptions")->trigger();
    QPointer<soa::frmPHICSOAOptions> options = window->findChild<soa::frmPHICSOAOptions*>();
    ASSERT_TRUE(options);
    const QVariantList header = options->headerValues();
    // The header holds 26 values. Position 19 is the guarantee text, which is empty without a
    // credit limit, and position 13 is an integer 0.
    ASSERT_EQ(header.size(), 26);
    EXPECT_EQ(header[0], "100001");
    EXPECT_EQ(header[5], "ACME HEALTH;BETA TRADING;PERSONAL;");
    EXPECT_EQ(header[13], 0);
    EXPECT_EQ(header[19], ""); // no credit limit
    EXPECT_EQ(header[25], "N");
    EXPECT_EQ(options->property("HospBill").typeId(), QMetaType::Double);
    // The form is deleted through the guarded pointer so it does not outlive the test.
    delete options;
}

} // namespace
