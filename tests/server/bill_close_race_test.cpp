/*
 * Checks that closing one bill and giving it a billing number stay single under load:
 * drawConcurrently runs the lambda from two workstations 200 times each at once, collects each
 * attempt's result as a string, and the test then counts those strings and reads the demo database
 * through the fixture's db.
 */
#include "concurrent_draws.h"
#include "db/connection.h"
#include "db/db_error.h"

#include <gtest/gtest.h>

namespace {

class BillCloseRace : public testkit::DemoFolderTest {};

// Two workstations close the demo's open 260042 200 times each at once: one close stands, with
// its clerk; every other is refused and changes nothing.
TEST_F(BillCloseRace, ABillIsClosedOnceWhateverTheWorkstations) {
    const QStringList outcomes =
        testkit::drawConcurrently(folder, 2, testkit::kAttemptsEach, [](db::Connection& c) {
            try {
                // The connection's unique name goes in as the clerk, so the one close that stands
                // can be matched to BillingClerk below.
                c.call("Billing..sp_billing_discharge_Inpatient", {"260042", c.uniqueName()});
                return QStringLiteral("closed by ") + c.uniqueName();
            } catch (const db::DbError& e) {
                return e.message();
            }
        });
    const QStringList closed = outcomes.filter(QStringLiteral("closed by"));
    ASSERT_EQ(closed.size(), 1) << outcomes.join(u' ').toStdString();
    // 400 attempts less the one close leaves 399 refusals, each carrying this exact message.
    EXPECT_EQ(outcomes.count(QStringLiteral("The patient's account was already closed (BILLED). "
                                            "Use the RECALL option to adjust transactions.")),
              399);
    EXPECT_EQ(QStringLiteral("closed by ") +
                  db.scalar("SELECT BillingClerk FROM Patient_Data..tbPatient WHERE IDNum = "
                            "'260042'")
                      .toString(),
              closed.first());
}

// The billing number is given at most once, however many workstations ask at once.
TEST_F(BillCloseRace, ABillGetsOneBillingNumberWhateverTheWorkstations) {
    // The number is cleared first so that some call must assign one.
    db.execute("UPDATE Patient_Data..tbPatient SET BillingNum = NULL WHERE IDNum = '260042'");
    const int before =
        db.scalar("SELECT COALESCE(MAX(LastNum), 0) FROM Billing..tbBillingNumCounter").toInt();
    const QStringList outcomes =
        testkit::drawConcurrently(folder, 2, testkit::kAttemptsEach, [](db::Connection& c) {
            c.call("Billing..sp_BILLING_SaveBillingNum", {"260042", "X"});
            return c.scalar("SELECT BillingNum FROM Patient_Data..tbPatient WHERE IDNum = "
                            "'260042'")
                .toString();
        });
    EXPECT_EQ(outcomes.size(), 400);
    // If the counter stood at 57, all 400 reads must give "58".
    EXPECT_EQ(outcomes.count(QString::number(before + 1)), 400) << outcomes.join(u' ').toStdString();
    // The counter moved by exactly one.
    EXPECT_EQ(db.scalar("SELECT MAX(LastNum) FROM Billing..tbBillingNumCounter").toInt(),
              before + 1);
}

} // namespace
