#pragma once

#include "session_fixture.h"

#include <QString>

namespace testkit {

// A fresh data folder with user 1001 logged in on a session connection of its own, the
// program's components created as start-up creates them, and the user's login row open; the
// components are released after each test.
class ProgramSessionTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The remarks of the user's open login row.
    QString sessionRemarks();
};

} // namespace testkit
