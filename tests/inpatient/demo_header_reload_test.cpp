/*
 * Checks that closing and then recalling a demo admission's bill leaves the paying accounts shown
 * as they were when the window opened. It runs for 260008 and 260004 in both window generations.
 * accountsShown joins the header's account box with each slot's account and company, taken from
 * workspace::openSlots for the window's kind. SetUp fills the generation's demo data, logs in as
 * 1001, starts the components and replaces the admission's discharge notice with a printed one.
 * Only then does it open the matching window with the admission's own hospital number.
 */
#include "inpatient/inpatient_shell.h"
#include "inpatient_workspace.h"
#include "server/demo/demo_data.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"
#include "workspace/guarantor_slots.h"

#include <QLineEdit>

namespace {

using server::demo::DemoGeneration;

struct Reload {
    DemoGeneration generation;
    const char* idNum;
};

// Names a case by its window and IDNum, for example "frmInPatient 260008".
void PrintTo(const Reload& r, std::ostream* os) {
    *os << (r.generation == DemoGeneration::Second ? "frmInPatient " : "frmInPatientV1 ")
        << r.idNum;
}

// What the clerk reads of the paying accounts: the header's account box, then the account and
// name of each slot, primary first.
std::string accountsShown(inpatient::InPatientShell& window) {
    QStringList shown{window.findChild<QLineEdit*>(QStringLiteral("txtAccount"))->text()};
    const auto& payers = workspace::openSlots(window.settings().kind);
    for (int slot : payers.slotIndexes())
        shown << payers.accountNumber(slot) + QLatin1Char('/') + payers.company(slot);
    // A single string shows every account in a failure message.
    return shown.join(QStringLiteral(" | ")).toStdString();
}

// A demo admission closed and recalled in the workspace of either generation.
class DemoHeaderReload : public SessionTest, public testing::WithParamInterface<Reload> {
protected:
    void SetUp() override {
        server::demo::fillDemoData(db, GetParam().generation);
        ASSERT_NO_FATAL_FAILURE(logInAs(QStringLiteral("1001"), QStringLiteral("billing")));
        ASSERT_NO_FATAL_FAILURE(startComponents());
        const QString idNum = QString::fromLatin1(GetParam().idNum);
        // Every one of them may close: its bill processing sheet is printed.
        db.execute("DELETE FROM Station..tbNurseDischargeNotice WHERE IDNum = ?", {idNum});
        db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, Status, NoticeDate, "
                   "RecordStatus) VALUES (?, 'N', '2026-12-12 07:30:00', 'P')",
                   {idNum});
        const QString name = GetParam().generation == DemoGeneration::Second
                                 ? QStringLiteral("frmInPatient")
                                 : QStringLiteral("frmInPatientV1");
        // The hospital number comes from the patient row, because each admission has its own.
        window = testkit::openInPatientShell(
            name, idNum,
            db.scalar("SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = ?", {idNum})
                .toString());
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        testkit::closeWindow(window);
        SessionTest::TearDown();
    }

    ui::ScriptedResponder responder;
    QPointer<inpatient::InPatientShell> window;
};

TEST_P(DemoHeaderReload, TheCloseAndTheRecallShowThePayingAccountAsTheOpenShowedIt) {
    const std::string opened = accountsShown(*window);
    const auto& payers = workspace::openSlots(window->settings().kind);
    // The primary slot must show a company, or the comparisons below could pass on empty slots.
    ASSERT_FALSE(payers.company(payers.primarySlot()).isEmpty()) << opened;
    window->CloseOrRecallBill();
    // A stored BillingDate shows the first call closed the bill.
    ASSERT_FALSE(db.scalar("SELECT BillingDate FROM Patient_Data..tbPatient WHERE IDNum = ?",
                           {QString::fromLatin1(GetParam().idNum)})
                     .isNull());
    EXPECT_EQ(accountsShown(*window), opened) << "after the close";
    // The bill is now closed, so the same call recalls it.
    window->CloseOrRecallBill();
    EXPECT_EQ(accountsShown(*window), opened) << "after the recall";
}

INSTANTIATE_TEST_SUITE_P(Bills, DemoHeaderReload,
                         testing::Values(Reload{DemoGeneration::First, "260008"},
                                         Reload{DemoGeneration::Second, "260008"},
                                         Reload{DemoGeneration::First, "260004"},
                                         Reload{DemoGeneration::Second, "260004"}));

} // namespace
