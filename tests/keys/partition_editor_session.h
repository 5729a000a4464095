#pragma once

#include "app/program_state.h"
#include "app/window_registry.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient_workspace.h"
#include "keyboard.h"
#include "partition/frmSOABreakDownPartition.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"

#include <QPointer>

// Demo admission 260003 in an in-patient workspace of either generation, under a real X server:
// the statement page's "Company" opens the partition editor.
class PartitionEditorSession : public SessionTest {
protected:
    // For a test's SetUp; the caller returns when the test IsSkipped().
    void openWorkspace(server::demo::DemoGeneration generation, const QString& workspace) {
        ASSERT_NO_FATAL_FAILURE(testkit::requireRealDisplay());
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(startDemoSession(generation));
        // As the demo's hospital settings switch it.
        app::gActivatePartitionV2 = generation == server::demo::DemoGeneration::Second ? 1 : 0;
        app::windows().addWindow(QStringLiteral("frmSOABreakDownPartition"), [](QWidget* p) {
            return new partition::frmSOABreakDownPartition(p);
        });
        window = testkit::openInPatientShell(workspace, QStringLiteral("260003"),
                                             QStringLiteral("H000103"));
        ASSERT_TRUE(window);
        responder.clear();
    }

    void TearDown() override {
        testkit::closeWindow(window);
        app::windows().addWindow(QStringLiteral("frmSOABreakDownPartition"),
                                 [](QWidget*) { return nullptr; });
        app::gActivatePartitionV2 = 0;
        SessionTest::TearDown();
    }

    ui::ScriptedResponder responder;
    QPointer<inpatient::InPatientShell> window;
};
