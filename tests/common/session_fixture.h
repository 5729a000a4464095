#pragma once

#include "app/program_state.h"
#include "builders.h"
#include "components/current_user.h"
#include "data_folder.h"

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
        app::gCurrentUser = std::make_unique<components::clsCurrentUser>(connector());
        ASSERT_TRUE(app::gCurrentUser->LogIn(user.employeeId, user.password));
        app::gEmployeeCode = user.employeeId;
    }
};
