#pragma once

#include "app/frmMain.h"
#include "app/frmStandBy.h"
#include "app/program_state.h"
#include "app/report_service_setup.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "fake_patient_list.h"
#include "login.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"

#include <QPushButton>

// User 1001 logged in with the main window open, the report service set up and the session's
// row of the log (1) open, as start-up leaves them; ANA CRUZ (1002) may log in too.
class StandBy : public SessionTest {
protected:
    void SetUp() override {
        FakePatientList::registerIt();
        logIn();
        testkit::UserSpec other;
        other.employeeId = "1002";
        other.name = "ANA CRUZ";
        testkit::addUser(db, other);
        app::gBilling = std::make_unique<components::clsBilling>();
        app::gBilling->InitConnection(app::gCurrentUser->SQLConnection());
        db.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, Remarks) "
                   "VALUES (1, '1001', 'LogIn (BILLING):')");
        app::gLogSequence = 1;
        app::configureReportService();
        window = std::make_unique<app::frmMain>();
    }

    // Logs `employee` in at the lock's Unlock; whether the lock was lifted.
    bool unlockAs(app::frmStandBy& lock, const QString& employee) {
        testkit::answerLogin(responder, employee, QStringLiteral("billing"));
        lock.cmdOK->click();
        return lock.result() == QDialog::Accepted;
    }

    // The server process of the connection's session.
    static qint64 processOf(db::Connection& c) {
        return c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    }

    // The log's rows by sequence: employee, remarks, and whether the row is closed.
    QStringList logRows() {
        QStringList rows;
        for (db::Recordset rs = db.query("SELECT EmployeeID, Remarks, LogOutDate FROM "
                                         "Billing..tbBilling_UserLogin ORDER BY LogSequence");
             !rs.eof(); rs.next())
            rows << rs.text("EmployeeID") + " " + rs.text("Remarks") +
                        (rs.isNull("LogOutDate") ? " (open)" : " (closed)");
        return rows;
    }

    ui::ScriptedResponder responder;
    std::unique_ptr<app::frmMain> window;
};
