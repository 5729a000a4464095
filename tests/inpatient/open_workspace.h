#pragma once

#include "app/program_state.h"
#include "app/window_registry.h"
#include "builders.h"
#include "components/current_user.h"
#include "inpatient/frmInPatientV1.h"
#include "program_session.h"
#include "ui/scripted_responder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTabWidget>

namespace testkit {

// Admission 100001 of patient H0001 open in the in-patient workspace, for a user whose
// per-user settings enable every page and action button.
class OpenWorkspaceTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        app::windows().addWorkspace(QStringLiteral("frmInPatientV1"),
                                    [](QWidget* p) { return new inpatient::frmInPatientV1(p); });
        addPatient(db);
        addAdmission(db);
        db.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, SOA, "
                   "UpdateBill, AdjustBill, Reports, Discharge, UpdateAccount, RoomUpgrade, "
                   "ClearanceSlip, HPBS, PaymentRequest) "
                   "VALUES ('1001', '2', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)");
    }

    void TearDown() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::gClientCode.clear();
        app::gAllowUpdateBill = false;
        app::gAllowAdjustBill = false;
        ProgramSessionTest::TearDown();
    }

    void open() {
        app::PatientWorkspace* workspace =
            app::windows().createWorkspace(QStringLiteral("frmInPatientV1"), nullptr);
        window = static_cast<inpatient::frmInPatientV1*>(workspace);
        workspace->setAdmissionNumber(QStringLiteral("100001"));
        workspace->setHospNum(QStringLiteral("H0001"));
        workspace->widget()->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(window);
        responder.clear();
        m_remarksAtOpen = sessionRemarks();
    }

    // The audit remarks written since the workspace opened.
    QString newRemarks() { return sessionRemarks().mid(m_remarksAtOpen.size()); }

    // The session user from now on holds these right letters.
    void logInWithRights(const QString& rights) {
        db.execute("UPDATE Billing..tbBilling_Users SET UserRights = ? WHERE EmployeeID = '1001'",
                   {rights});
        auto user =
            std::make_unique<components::clsCurrentUser>([this] { return folder.openAnother(); });
        ASSERT_TRUE(user->LogIn(QStringLiteral("1001"), QStringLiteral("billing")));
        app::replaceCurrentUser(std::move(user));
    }

    template <typename W> W* child(const QString& name) const {
        auto* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    QTabWidget* tabs() const { return window->SSTab1(); }

    ui::ScriptedResponder responder;
    QPointer<inpatient::frmInPatientV1> window;

private:
    QString m_remarksAtOpen;
};

} // namespace testkit
