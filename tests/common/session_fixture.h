#pragma once

#include "app/program_state.h"
#include "builders.h"
#include "components/current_user.h"
#include "data_folder.h"
#include "server/demo/demo_data.h"

// A fresh data folder and, once logIn ran, a user logged in on a session connection of its
// own; the program's components are released after each test.
class SessionTest : public testkit::DatabaseTest {
protected:
    void TearDown() override { app::releaseComponents(); }

    components::Connector connector() {
        return [this] { return folder.openAnother(); };
    }

    void logIn(const testkit::UserSpec& user = {}) {
        testkit::addUser(db, user);
        logInAs(user.employeeId, user.password);
    }

    // Logs in a user the folder already holds.
    void logInAs(const QString& employeeId, const QString& password) {
        app::gCurrentUser = std::make_unique<components::clsCurrentUser>(connector());
        ASSERT_TRUE(app::gCurrentUser->LogIn(employeeId, password));
        app::gEmployeeCode = employeeId;
    }

    // The patient search, its admission and the billing component on the user's session, as
    // start-up creates them.
    void startComponents();

    // The demo hospital of `generation` as a clerk has it: 1001 logged in, the components
    // started and the report service set up.
    void startDemoSession(server::demo::DemoGeneration generation);
};

// The demo hospital's data with its clerk 1001 logged in.
class DemoSessionTest : public SessionTest {
protected:
    void SetUp() override;
};
