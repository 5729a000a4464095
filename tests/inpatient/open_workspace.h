#pragma once

#include "app/program_state.h"
#include "builders.h"
#include "components/current_user.h"
#include "inpatient/frmInPatientV1.h"
#include "inpatient_workspace.h"
#include "program_session.h"
#include "ui/scripted_responder.h"

#include <QPointer>
#include <QTabWidget>

namespace testkit {

// Admission 100001 of patient H0001 open in the in-patient workspace, for a user whose
// per-user settings enable every page and action button.
class OpenWorkspaceTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        addPatient(db);
        addAdmission(db);
        db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, SOA, "
                   "UpdateBill, AdjustBill, Reports, Discharge, UpdateAccount, RoomUpgrade, "
                   "ClearanceSlip, HPBS, PaymentRequest) "
                   "VALUES ('1001', '2', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)");
    }

    void TearDown() override {
        closeWindow(shell);
        app::gClientCode.clear();
        app::gAllowUpdateBill = false;
        app::gAllowAdjustBill = false;
        ProgramSessionTest::TearDown();
    }

    void open() {
        window = openInPatientWorkspace(QStringLiteral("100001"), QStringLiteral("H0001"));
        shell = window;
        ASSERT_TRUE(window);
        responder.clear();
        m_remarksAtOpen = sessionRemarks();
    }

    // The same admission in the second generation's workspace.
    void openSecond() {
        shell = openInPatientShell(QStringLiteral("frmInPatient"), QStringLiteral("100001"),
                                   QStringLiteral("H0001"));
        ASSERT_TRUE(shell);
        responder.clear();
        m_remarksAtOpen = sessionRemarks();
    }

    // The audit remarks written since the workspace opened.
    QString newRemarks() { return sessionRemarks().mid(m_remarksAtOpen.size()); }

    // The session user from now on holds these right letters.
    void logInWithRights(const QString& rights) {
        db.execute("UPDATE Billing..tbBilling_Users SET UserRights = ? WHERE EmployeeID = '1001'",
                   {rights});
        auto user = components::clsCurrentUser::onTheSameConnection(*app::gCurrentUser);
        ASSERT_TRUE(user->LogIn(QStringLiteral("1001"), QStringLiteral("billing")));
        app::gCurrentUser = std::move(user);
    }

    template <typename W> W* child(const QString& name) const {
        auto* w = shell->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    QTabWidget* tabs() const { return shell->SSTab1(); }

    ui::ScriptedResponder responder;
    QPointer<inpatient::frmInPatientV1> window;
    // The open workspace of either generation.
    QPointer<inpatient::InPatientShell> shell;

private:
    QString m_remarksAtOpen;
};

} // namespace testkit
