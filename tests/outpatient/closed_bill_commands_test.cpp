// Every command of the Transaction Entry page that posts or deletes a line, in each of the four
// workspaces, on a closed bill: the clerk is told to recall the bill and nothing is written.
#include "inpatient_workspace.h"
#include "open_visit.h"

#include "app/session.h"
#include "inpatient/inpatient_shell.h"
#include "db/connection.h"
#include "staging.h"

#include <QAbstractButton>
#include <QPushButton>

namespace {

// The exact text every refused command must show; the whole message is compared.
const QString kClosedBill = QStringLiteral("The patient's account was already closed (BILLED). "
                                           "Use the RECALL option to adjust transactions.");

// One parameter row: the workspace window name, the visit or admission number to open, and the
// buttons to try there.
struct Workspace {
    const char* name;
    const char* idNum;
    QStringList commands;
};

// Commands tried in all four workspaces.
const QStringList kBothKinds{"cmdDiscount",     "cmdSpecialProcedure", "cmdRedeem",
                             "cmdDeleteDoctor", "cmdDeleteRow",        "cmdUpdateBill"};
// Commands tried only in the two out-patient workspaces, where they are appended to the common
// list.
const QStringList kVisitOnly{"cmdPackage", "cmdRedeemDL"};

class ClosedBillCommands : public testkit::OpenVisitTest,
                           public ::testing::WithParamInterface<Workspace> {
protected:
    void SetUp() override {
        OpenVisitTest::SetUp();
        testkit::addAdmission(db);
        // A BillingDate on both patient tables gives a closed bill to whichever kind of workspace
        // opens.
        db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2026-12-02 10:00:00'");
        db.execute("UPDATE Patient_Data..tbOutPatient SET BillingDate = '2026-12-02 10:00:00'");
        db.execute("INSERT INTO Patient_Data..tbCardMaster (HospNum) VALUES ('H0001')");
        // With both rights granted, any refusal can only come from the closed bill.
        app::gAllowUpdateBill = app::gAllowAdjustBill = true;
    }

    void TearDown() override {
        testkit::closeWindow(shell);
        OpenVisitTest::TearDown();
    }

    // The two out-patient names get their own window types; every other name opens an in-patient
    // shell.
    void openShell(const Workspace& w) {
        const QString name = QString::fromLatin1(w.name);
        const QString idNum = QString::fromLatin1(w.idNum);
        if (name == QLatin1String("frmOutPatientV1"))
            shell = testkit::openWorkspaceWindow<outpatient::frmOutPatientV1>(name, idNum, "H0001")
                        .data();
        else if (name == QLatin1String("frmOutPatient"))
            shell = testkit::openWorkspaceWindow<outpatient::frmOutPatient>(name, idNum, "H0001")
                        .data();
        else
            shell = testkit::openInPatientShell(name, idNum, "H0001").data();
        ASSERT_TRUE(shell);
    }

    // A mark of what the session has written, taken before and after each click.
    QString changes() { return testkit::writeMark(app::session()); }

    QPointer<QWidget> shell;
};

TEST_P(ClosedBillCommands, AreRefusedAndWriteNothing) {
    const Workspace& w = GetParam();
    openShell(w);
    // The update-bill option is forced on and clicked first, and its last message must already be
    // the closed-bill text.
    auto* updateBill = shell->findChild<QAbstractButton*>("cmdOption_0");
    ASSERT_NE(updateBill, nullptr);
    updateBill->setEnabled(true);
    updateBill->click();
    ASSERT_EQ(responder.texts().last(), kClosedBill) << w.name;
    for (const QString& name : w.commands) {
        auto* command = shell->findChild<QPushButton*>(name);
        ASSERT_NE(command, nullptr) << w.name << " " << name.toStdString();
        // Clearing first makes the check below demand exactly one message from this click.
        responder.clear();
        const QString before = changes();
        // However the button came to be enabled, the command itself refuses.
        command->setEnabled(true);
        command->click();
        EXPECT_EQ(responder.texts(), QStringList{kClosedBill}) << w.name << " " << name.toStdString();
        // An unchanged write mark shows that the refused command wrote nothing.
        EXPECT_EQ(changes(), before) << w.name << " " << name.toStdString();
    }
}

// The name lambda uses each workspace name as the instance suffix.
INSTANTIATE_TEST_SUITE_P(
    FourWorkspaces, ClosedBillCommands,
    ::testing::Values(Workspace{"frmInPatientV1", "100001", kBothKinds},
                      Workspace{"frmInPatient", "100001", kBothKinds},
                      Workspace{"frmOutPatientV1", "OP1", kBothKinds + kVisitOnly},
                      Workspace{"frmOutPatient", "OP1", kBothKinds + kVisitOnly}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
