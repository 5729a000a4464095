#include "app/program_state.h"
#include "app/window_registry.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient_workspace.h"
#include "partition/frmLOAInfo.h"
#include "partition/frmSOABreakDownPartition.h"
#include "partition/frmSOABreakdownPerItem.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

using server::demo::DemoGeneration;

// What a payer window shows as it opens: its accounts, the one chosen, its number and share.
struct Opening {
    QStringList accounts;
    QString account;
    QString number;
    QString amount;
    bool operator==(const Opening&) const = default;
};

void PrintTo(const Opening& o, std::ostream* os) {
    *os << o.accounts.join('|').toStdString() << " / " << o.account.toStdString() << " / "
        << o.number.toStdString() << " / " << o.amount.toStdString();
}

template <class Dialog> Opening openingOf(const Dialog& d, const QString& amount) {
    Opening o;
    for (int i = 0; i < d.cboAccount->count(); ++i)
        o.accounts << d.cboAccount->itemText(i);
    o.account = d.cboAccount->currentText();
    o.number = d.txtAccountNum->text();
    o.amount = amount;
    return o;
}

struct Case {
    DemoGeneration generation;
    const char* idNum;
    const char* hospNum;
    // The primary's share as the partition master keeps it.
    const char* primaryShare;
    // The companies of the slots, in the workspace's slot order.
    QStringList companies;
    // Those the per-item window lists: its secondary account, then the master's slots 1 to 5.
    QStringList perItemCompanies;
};

const QString kLaguna = QStringLiteral("LAGUNA MUTUAL HEALTH PLAN");
const QString kEmployees = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL EMPLOYEES");
const QString kSouthern = QStringLiteral("SOUTHERN TRADING CORPORATION");

// Demo admissions 260003 (two companies) and 260004 (three, the second generation keeping them
// in slots 0, 3 and 7) open in either generation of the in-patient workspace.
class DemoPayerWindows : public SessionTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        const bool second = GetParam().generation == DemoGeneration::Second;
        ASSERT_NO_FATAL_FAILURE(startDemoSession(GetParam().generation));
        // As the demo's hospital settings switch it.
        app::gActivatePartitionV2 = second ? 1 : 0;
        app::windows().addWindow(QStringLiteral("frmSOABreakDownPartition"), [](QWidget* p) {
            return new partition::frmSOABreakDownPartition(p);
        });
        app::windows().addWindow(QStringLiteral("frmSOABreakdownPerItem"), [](QWidget* p) {
            return new partition::frmSOABreakdownPerItem(p);
        });
        window = testkit::openInPatientShell(
            second ? QStringLiteral("frmInPatient") : QStringLiteral("frmInPatientV1"),
            QString::fromLatin1(GetParam().idNum), QString::fromLatin1(GetParam().hospNum));
        ASSERT_TRUE(window);
        responder.clear();
    }
    void TearDown() override {
        testkit::closeWindow(window);
        for (const char* name : {"frmSOABreakDownPartition", "frmSOABreakdownPerItem"})
            app::windows().addWindow(QString::fromLatin1(name), [](QWidget*) { return nullptr; });
        app::gActivatePartitionV2 = 0;
        SessionTest::TearDown();
    }

    QString primaryBox(const char* name) {
        return window
            ->findChild<QLineEdit*>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(
                window->primarySlot()))
            ->text();
    }

    // Runs `command` and returns how the partition or per-item window it opens looked.
    template <class Dialog> Opening opened(const std::function<void()>& command) {
        Opening seen;
        responder.onModal([&seen](QDialog& dialog) {
            auto& d = dynamic_cast<Dialog&>(dialog);
            d.show();
            seen = openingOf(d, d.txtPartitionAmount->text());
            d.hide();
            return int(QDialog::Rejected);
        });
        command();
        return seen;
    }

    Opening loaOpening() {
        partition::frmLOAInfo loa;
        loa.setProperty("IDNum", QString::fromLatin1(GetParam().idNum));
        loa.setProperty("HospNum", QString::fromLatin1(GetParam().hospNum));
        loa.show();
        return openingOf(loa, QString());
    }

    ui::ScriptedResponder responder;
    QPointer<inpatient::InPatientShell> window;
};

// Every payer window reads the workspace's slots through its layout, so each opens on the
// primary account (slot 3 of the first generation, 13 of the second) with its number and
// share, as the workspace shows them, and lists the companies of the other slots.
TEST_P(DemoPayerWindows, EachOpensOnThePrimaryAccountWithItsShare) {
    const Case& c = GetParam();
    const QString primary = QStringLiteral("PERSONAL");
    ASSERT_EQ(primaryBox("txtCompany"), primary);
    ASSERT_EQ(primaryBox("txtAccountTransfer"), QString::fromLatin1(c.hospNum));
    const Opening byLine{QStringList{primary} + c.companies, primary,
                         QString::fromLatin1(c.hospNum), QString::fromLatin1(c.primaryShare)};

    auto* company =
        window->findChild<QToolButton*>(QStringLiteral("cmdStatementOfAccounts_8"));
    EXPECT_EQ(opened<partition::frmSOABreakDownPartition>([company] { company->click(); }),
              byLine);
    EXPECT_EQ(opened<partition::frmSOABreakDownPartition>([this] {
                  window->findChild<QAction*>(QStringLiteral("mnuDepartmental"))->trigger();
              }),
              byLine);
    Opening perItem = byLine;
    perItem.accounts = QStringList{primary} + c.perItemCompanies;
    EXPECT_EQ(opened<partition::frmSOABreakdownPerItem>([this] {
                  window->findChild<QAction*>(QStringLiteral("mnuItemized"))->trigger();
              }),
              perItem);
    Opening loa = byLine;
    loa.amount.clear();
    EXPECT_EQ(loaOpening(), loa);
}

INSTANTIATE_TEST_SUITE_P(
    BothGenerations, DemoPayerWindows,
    testing::Values(Case{DemoGeneration::First, "260003", "H000103", "7,120.00",
                         {kLaguna, kEmployees}, {kLaguna, kEmployees}},
                    Case{DemoGeneration::Second, "260003", "H000103", "7,120.00",
                         {kLaguna, kEmployees}, {kLaguna, kEmployees}},
                    Case{DemoGeneration::First, "260004", "H000104", "2,930.00",
                         {kLaguna, kEmployees, kSouthern}, {kLaguna, kEmployees, kSouthern}},
                    // Slot 7 lies beyond the master's accounts.
                    Case{DemoGeneration::Second, "260004", "H000104", "2,930.00",
                         {kLaguna, kEmployees, kSouthern}, {kLaguna, kEmployees}}));

} // namespace
