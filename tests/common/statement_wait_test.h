#pragma once

#include "data_folder.h"
#include "db/connection.h"
#include "ui/statement_wait.h"

#include <gtest/gtest.h>

namespace testkit {

// The program's own wait for the server's answer, as start-up installs it; on the server only,
// where a statement waits for an answer.
class StatementWaitTest : public DatabaseTest {
protected:
    void SetUp() override {
        if (!onServer())
            GTEST_SKIP() << "a statement waits for the server's answer on the server only";
        ui::holdTheScreenWhileStatementsWait();
    }
    void TearDown() override {
        db::setAnswerWaitObserver({});
        db::setLockWaitObserver({});
    }
};

} // namespace testkit
