/*
 * Tests app::runToolbarButton and app::runReportsDropDown, which map a toolbar or drop-down key to
 * rights checks, questions and calls on a ToolbarServices object. FakeServices records each call
 * as a line of text in calls and supplies a fixed selected patient, 905 in H77. The Toolbar
 * fixture logs in a clerk who may post and resets the global partition switch after each test. The
 * tests compare the recorded calls, in order, and the texts the scripted responder was shown.
 */
#include "app/program_state.h"
#include "app/toolbar_commands.h"
#include "app/user_rights.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"

#include <gtest/gtest.h>

namespace {

// Records what the commands asked of the window and the database.
class FakeServices : public app::ToolbarServices {
public:
    // The fake selection is copied into the globals the commands read, which is why later calls
    // carry 905 and H77.
    bool GetSelectedData() override {
        app::gSelectedIDNum = selectedIDNum;
        app::gSelectedHospNum = selectedHospNum;
        calls << "GetSelectedData";
        return true;
    }
    bool isConsolidated(const QString& idNum) override {
        calls << "isConsolidated " + idNum;
        return consolidated;
    }
    void dischargeAllOutPatients() override {
        calls << "dischargeAllOutPatients";
        // Throwing here sends the Discharge command down its error path.
        if (failDischarge)
            throw std::runtime_error("locked");
    }
    bool unconsolidateAccount(const QString& idNum, const QString& hospNum) override {
        calls << "unconsolidate " + idNum + " " + hospNum;
        return true;
    }
    void appendRemark(const QString& remark) override { calls << "remark " + remark; }
    void openWindow(const QString& name, const app::WindowProperties& properties,
                    app::Showing showing) override {
        // A window opening is recorded as its showing mode and name, then property=value pairs in
        // the order given. For example: "modeless frmConsolidation AdmissionNumber=905
        // HospNum=H77".
        QString call = (showing == app::Showing::Modal ? "modal " : "modeless ") + name;
        for (const auto& [property, value] : properties)
            call += " " + QString::fromLatin1(property) + "=" + value.toString();
        calls << call;
    }
    void showRoomRates() override { calls << "showRoomRates"; }
    // Menu commands are recorded by handler name alone, such as mnuVerification_Click.
    void runMenuCommand(const QString& handler) override { calls << handler; }

    QString selectedIDNum = "905";
    QString selectedHospNum = "H77";
    bool consolidated = false;
    bool failDischarge = false;
    QStringList calls;
};

// A clerk who may post is logged in.
class Toolbar : public SessionTest {
protected:
    void SetUp() override { logIn(); }
    // gActivatePartitionV2 is global, so it is set back to 0 to keep the AcctTransfer cases from
    // leaking into later tests.
    void TearDown() override {
        app::gActivatePartitionV2 = 0;
        SessionTest::TearDown();
    }
    ui::ScriptedResponder responder;
    FakeServices services;
};

TEST_F(Toolbar, ConsolidateRefusesAVisitBeforeAskingTheDatabase) {
    // With the id 905B, the OPD refusal comes right after GetSelectedData, before isConsolidated
    // is ever called.
    services.selectedIDNum = "905B";
    app::runToolbarButton("Consolidate", services);
    EXPECT_EQ(services.calls, QStringList{"GetSelectedData"});
    EXPECT_EQ(responder.texts(),
              QStringList{"Sorry, you are not allowed to use this option to OPD"});
}

TEST_F(Toolbar, ConsolidateOfAConsolidatedAdmissionOpensNoWindow) {
    services.consolidated = true;
    app::runToolbarButton("Consolidate", services);
    EXPECT_EQ(services.calls, (QStringList{"GetSelectedData", "isConsolidated 905"}));
    EXPECT_EQ(responder.texts(), QStringList{"The patient has already been consolidated"});
}

TEST_F(Toolbar, ConsolidateOpensTheConsolidationWindowForTheSelectedPatient) {
    app::runToolbarButton("Consolidate", services);
    EXPECT_EQ(services.calls.last(), "modeless frmConsolidation AdmissionNumber=905 HospNum=H77");
}

TEST_F(Toolbar, UnconsolidateAnsweredNoChangesNothing) {
    services.consolidated = true;
    // Answering No stops after the consolidation check: unconsolidate and the remark are never
    // called.
    responder.answer(ui::Answer::No);
    app::runToolbarButton("Unconsolidate", services);
    EXPECT_EQ(services.calls, (QStringList{"GetSelectedData", "isConsolidated 905"}));
    EXPECT_EQ(responder.texts(),
              QStringList{"Are you sure you want to unconsolidate OPD with In patient bill?"});
}

TEST_F(Toolbar, UnconsolidateAnsweredYesUndoesItAndWritesTheRemark) {
    services.consolidated = true;
    // mid(2) skips GetSelectedData and isConsolidated. Unconsolidate must receive the id and
    // hospital number, and then the remark must name the id.
    app::runToolbarButton("Unconsolidate", services);
    EXPECT_EQ(
        services.calls.mid(2),
        (QStringList{"unconsolidate 905 H77", "remark Patient Account un-consolidated.# 905;"}));
    EXPECT_EQ(responder.texts().last(),
              "In patient charges has been successfully unconsolidated with OPD charges");
}

// A user with empty rights is refused right after GetSelectedData, before isConsolidated and
// before the question, with app::notAllowedMessage().
TEST_F(Toolbar, UnconsolidateByAUserWhoMayNotPostIsRefusedBeforeTheQuestion) {
    testkit::UserSpec lookOnly;
    lookOnly.employeeId = "1002";
    lookOnly.rights = "";
    logIn(lookOnly);
    services.consolidated = true;
    app::runToolbarButton("Unconsolidate", services);
    EXPECT_EQ(services.calls, QStringList{"GetSelectedData"});
    EXPECT_EQ(responder.texts(), QStringList{app::notAllowedMessage()});
}

TEST_F(Toolbar, UnconsolidateOfANotConsolidatedAdmissionSaysSo) {
    app::runToolbarButton("Unconsolidate", services);
    EXPECT_EQ(responder.texts(), QStringList{"The patient was not consolidated with OPD bill!"});
}

struct TransferCase {
    qint16 partition;
    const char* window;
};

// Switch value 1 opens frmTransferAccountV2 and any other value opens frmTransferAccount. In both
// cases the window is modal, and the visit id 905B is accepted.
class AcctTransfer : public Toolbar, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(AcctTransfer, OpensThePartitionWindowOfTheSwitchWithVisitsToo) {
    app::gActivatePartitionV2 = GetParam().partition;
    services.selectedIDNum = "905B";
    app::runToolbarButton("AcctTransfer", services);
    EXPECT_EQ(services.calls.last(),
              QString("modal %1 AdmissionNumber=905B HospNum=H77").arg(GetParam().window));
}

INSTANTIATE_TEST_SUITE_P(Switch, AcctTransfer,
                         ::testing::Values(TransferCase{1, "frmTransferAccountV2"},
                                           TransferCase{0, "frmTransferAccount"},
                                           TransferCase{2, "frmTransferAccount"}));

// The No answer is scripted only for the first run. The second run, with nothing scripted, must
// not discharge either. Both runs leave calls empty, and the first prompt is titled Verification.
TEST_F(Toolbar, DischargeAnsweredNoExecutesNothing) {
    responder.answer(ui::Answer::No);
    app::runToolbarButton("Discharge", services);
    // Enter alone must not discharge everyone either.
    app::runToolbarButton("Discharge", services);
    EXPECT_TRUE(services.calls.isEmpty());
    ASSERT_EQ(responder.prompts().size(), 2);
    EXPECT_EQ(responder.prompts()[0].title, "Verification");
}

// Two runs: the first succeeds and the second throws. The second text shown is the success message
// of the first run, and the last text is the Notification-titled error.
TEST_F(Toolbar, DischargeReportsWhatHappened) {
    responder.answer(ui::Answer::Yes);
    app::runToolbarButton("Discharge", services);
    services.failDischarge = true;
    responder.answer(ui::Answer::Yes);
    app::runToolbarButton("Discharge", services);
    EXPECT_EQ(responder.texts().mid(1, 1),
              QStringList{"All out patients are sucessfully discharge!"});
    EXPECT_EQ(responder.texts().last(), "An error occurred while discharging the out patients!");
    EXPECT_EQ(responder.prompts().last().title, "Notification");
}

struct KeyCase {
    const char* key;
    // With an empty call, calls.join("|") must be empty, meaning the key did nothing.
    const char* call; // "" = nothing at all
};

class ToolbarKeys : public Toolbar, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ToolbarKeys, DispatchByTheExactKey) {
    app::runToolbarButton(GetParam().key, services);
    EXPECT_EQ(services.calls.join("|"), GetParam().call);
}

// Keys are matched exactly: "verification" in small letters, Reports and Other all do nothing.
// ComputeHMO passes HospNumber, not HospNum.
INSTANTIATE_TEST_SUITE_P(
    Keys, ToolbarKeys,
    ::testing::Values(KeyCase{"Verification", "mnuVerification_Click"}, KeyCase{"Reports", ""},
                      KeyCase{"verification", ""}, KeyCase{"Other", ""},
                      KeyCase{"NoCredit", "modal frmCashBasisPatients"},
                      KeyCase{"RoomRates", "showRoomRates"},
                      KeyCase{"DischargeStatus", "modeless frmDischargeNoticeStatus"},
                      KeyCase{"keyPaymentRequest", "modeless frmPaymentRequest"},
                      KeyCase{"ComputeHMO",
                              "GetSelectedData|modal frmSOABreakDown AdmissionNumber=905 "
                              "HospNumber=H77"}));

// Each of the six known keys runs one handler, in order. Unknown adds nothing.
TEST_F(Toolbar, TheReportsDropDownRunsItsMenuCommands) {
    for (const char* key : {"AccountStatus", "Discharges", "PersonalAccounts", "Admissions",
                            "DischargesForTheDay", "DailyCensus", "Unknown"})
        app::runReportsDropDown(key, services);
    EXPECT_EQ(services.calls,
              (QStringList{"mnuPatientAccountStatus_Click", "mnuDischargesWithOpenBills_Click",
                           "mnuPersonalAccounts_Click", "mnuAdmissions_Click",
                           "mnuDischarges_Click", "mnuDailyCensus_Click"}));
}

} // namespace
