/*
 * Test fixture that starts the demo hospital of a chosen generation, with the program's global
 * components and window factories installed. start must run first: it records the generation, and
 * openWorkspace later uses that to pick the window class names. logInAs switches user and clears
 * the responder, so refused() sees only what happened after the login. openWorkspace and
 * mainWindow keep what they open, and TearDown closes it, deletes leftover dialogs and resets the
 * globals the tests set.
 */
#pragma once

#include "accounts/frmPromisory.h"
#include "accounts/frmRefundVoucher.h"
#include "accounts/frmTransferAccount.h"
#include "accounts/frmUpDateAccountNum.h"
#include "app/application_title.h"
#include "app/frmMain.h"
#include "app/program_state.h"
#include "app/user_rights.h"
#include "app/window_registry.h"
#include "checkout_paths.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "fake_patient_list.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient_workspace.h"
#include "notices/discharge_windows.h"
#include "outpatient/frmOutPatient.h"
#include "outpatient/frmOutPatientV1.h"
#include "partition/frmLOAInfo.h"
#include "partition/frmSOABreakDownPartition.h"
#include "phic/frmMedComputation.h"
#include "report/report_service.h"
#include "session_fixture.h"
#include "soa/frmBillClaimSlip.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

// The demo hospital of one generation with the program's components and windows, as under
// scripts/run.
class DemoProgram : public SessionTest {
public:
    // The session starts first because the code search takes the current user's SQL connection.
    void start(server::demo::DemoGeneration generation) {
        m_generation = generation;
        ASSERT_NO_FATAL_FAILURE(startDemoSession(generation));
        app::gCodeSearch = std::make_unique<components::clsCodeSearch>();
        app::gCodeSearch->setConnection(app::gCurrentUser->SQLConnection());
        // Reports go to a temporary folder owned by the fixture, and shipped templates come from
        // the test kit's reports folder.
        app::gReportPath = reportFolder.path();
        report::service().settings().shippedFolder = testkit::reportsDir();
        registerWindows();
    }

    // Every demo user logs in with the same password here. Clearing the responder means the
    // prompts of earlier steps, and of any earlier user, do not count toward refused().
    void logInAs(const char* user) {
        ASSERT_TRUE(app::gCurrentUser->LogIn(QString::fromLatin1(user), "billing"));
        app::gEmployeeCode = QString::fromLatin1(user);
        responder.clear();
    }

    // Counts only a prompt whose text is the not-allowed message and whose title is the
    // application title; either one alone does not count.
    bool refused() const {
        for (const ui::Prompt& p : responder.prompts())
            if (p.text == app::notAllowedMessage() && p.title == app::applicationTitle())
                return true;
        return false;
    }

    QString scalar(const QString& sql) { return db.scalar(sql).toString(); }

    // The workspace of the demo's generation on an admission or a visit, as the patient list
    // opens it; closed after the test.
    QWidget* openWorkspace(bool inPatient, const QString& idNum, const QString& hospNum) {
        // The Second generation uses frmInPatient and frmOutPatient; the First uses the V1 names.
        // For example, an out-patient visit in the First generation opens frmOutPatientV1.
        const bool second = m_generation == server::demo::DemoGeneration::Second;
        const QString name = inPatient ? (second ? "frmInPatient" : "frmInPatientV1")
                                       : (second ? "frmOutPatient" : "frmOutPatientV1");
        if (inPatient) {
            m_workspace = testkit::openInPatientShell(name, idNum, hospNum).data();
        } else {
            app::PatientWorkspace* visit = app::windows().createWorkspace(name, nullptr);
            visit->setAdmissionNumber(idNum);
            visit->setHospNum(hospNum);
            app::gOutPatientOpen = true;
            visit->widget()->show();
            m_workspace = visit->widget();
        }
        // Flushes deferred deletes. If the workspace removed itself while opening, the QPointer is
        // now null and the EXPECT reports the window name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_workspace) << name.toStdString();
        return m_workspace;
    }

    // The main window as start-up makes it for the logged-in user, its patient list showing the
    // patient selected; closed after the test.
    app::frmMain& mainWindow(const QString& idNum, const QString& hospNum) {
        // Assigning replaces, and so destroys, any main window made earlier in the test. The fake
        // patient list is then switched on with the given patient as its selection.
        m_main = std::make_unique<app::frmMain>();
        FakePatientList& list = FakePatientList::current();
        list.enabled = true;
        list.selected = app::SelectedPatient{idNum, hospNum};
        return *m_main;
    }

    // Finds the named child of the given type, QPushButton unless another is given. A null root or
    // a missing child yields null and a failure that names the child.
    template <typename W = QPushButton> W* child(QWidget* root, const char* name) {
        auto* found = root ? root->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Public so that test drivers outside the fixture can script answers and read prompts.
    ui::ScriptedResponder responder;

protected:
    // Closes the workspace before the main window, then deletes every top-level dialog and flushes
    // deferred deletes. Report settings and the global switches the tests set go back to their
    // defaults before the session fixture's own teardown.
    void TearDown() override {
        testkit::closeWindow(m_workspace);
        m_main.reset();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(top))
                delete top;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        report::service().settings() = {};
        app::gReportPath.clear();
        app::gOutPatientOpen = false;
        app::gInPatientOpen = false;
        app::gActivatePHICCommunication = 0;
        app::gActivateBIRPrintSequence = 0;
        SessionTest::TearDown();
    }

private:
    // Binds the names that openWorkspace and app::openWindow use to constructors. frmBillClaimSlip
    // and frmRefundVoucher are bound to their sharedInstance instead of a new object.
    static void registerWindows() {
        app::WindowRegistry& w = app::windows();
        w.addWorkspace("frmOutPatientV1", [](QWidget* p) { return new outpatient::frmOutPatientV1(p); });
        w.addWorkspace("frmOutPatient", [](QWidget* p) { return new outpatient::frmOutPatient(p); });
        w.addWindow("frmLOAInfo", [](QWidget* p) { return new partition::frmLOAInfo(p); });
        w.addWindow("frmSOABreakDownPartition",
                    [](QWidget* p) { return new partition::frmSOABreakDownPartition(p); });
        w.addWindow("frmMedComputation", [](QWidget* p) { return new phic::frmMedComputation(p); });
        w.addWindow("frmBillClaimSlip",
                    [](QWidget* p) { return soa::frmBillClaimSlip::sharedInstance(p); });
        w.addWindow("frmRefundVoucher",
                    [](QWidget* p) { return accounts::frmRefundVoucher::sharedInstance(p); });
        w.addWindow("frmPromisory", [](QWidget* p) { return new accounts::frmPromisory(p); });
        w.addWindow("frmUpDateAccountNum",
                    [](QWidget* p) { return new accounts::frmUpDateAccountNum(p); });
        w.addWindow("frmTransferAccount",
                    [](QWidget* p) { return new accounts::frmTransferAccount(p); });
        w.addWindow("frmTransferAccountV2",
                    [](QWidget* p) { return new accounts::frmTransferAccountV2(p); });
        notices::registerDischargeWindows(w);
        FakePatientList::registerIt();
    }

    server::demo::DemoGeneration m_generation = server::demo::DemoGeneration::First;
    // A QPointer, so TearDown and openWorkspace can tell when the workspace has already been
    // deleted.
    QPointer<QWidget> m_workspace;
    std::unique_ptr<app::frmMain> m_main;
    // Lives as long as the fixture; start points gReportPath into it.
    QTemporaryDir reportFolder;
};
