/*
 * Tests the two PHIC checks on a doctor's stored expiry, measured against the database server's
 * date rather than the local clock. IsPhicExpiredAlert warns for an expiry 1 to 30 days ahead and
 * writes its date into the out-parameter. IsPhicExpired holds from the expiry day onward, at any
 * time of that day.
 */
#include "builders.h"
#include "data_folder.h"
#include "workspace/phic_accreditation.h"

#include <QDate>

namespace {

// Expiry dates are days from the server's date (plus a time of day when given).
struct PhicCase {
    const char* name;
    std::optional<int> days; // nullopt: no expiry recorded
    QString time;
    bool alert;
    bool expired;
};

class PhicChecks : public testkit::DatabaseTest, public ::testing::WithParamInterface<PhicCase> {};

TEST_P(PhicChecks, CountWholeCalendarDaysFromTheServerDate) {
    const PhicCase& c = GetParam();
    const QDate today = db.serverNow().date();
    const QDate expiry = today.addDays(c.days.value_or(0));
    // An empty text stands for no recorded expiry; the time of day is appended when a case gives
    // one.
    QString stored = c.days ? expiry.toString("yyyy-MM-dd") : QString();
    if (!c.time.isEmpty())
        stored += " " + c.time;
    testkit::addDoctor(db, "D1", "RAMOS", "LUIS", stored);
    QString kept = "KEPT";
    EXPECT_EQ(workspace::IsPhicExpiredAlert(db, "D1", kept), c.alert);
    // Without an alert, the out-parameter keeps its previous text.
    EXPECT_EQ(kept, c.alert ? expiry.toString("MM/dd/yyyy") : QString("KEPT"));
    EXPECT_EQ(workspace::IsPhicExpired(db, "D1"), c.expired);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhicChecks,
    ::testing::Values(PhicCase{"Tomorrow", 1, "", true, false},
                      PhicCase{"ThirtyDays", 30, "", true, false},
                      PhicCase{"ThirtyOneDays", 31, "", false, false},
                      PhicCase{"TodayInTheMorning", 0, "08:00:00", false, true},
                      PhicCase{"TodayLateEvening", 0, "23:59:59", false, true},
                      PhicCase{"LastYear", -366, "", false, true},
                      PhicCase{"NoneRecorded", std::nullopt, "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

using PhicCode = testkit::DatabaseTest;

TEST_F(PhicCode, IgnoresTrailingBlanks) {
    testkit::addDoctor(db, "D1", "RAMOS", "LUIS",
                       db.serverNow().date().addDays(-1).toString("yyyy-MM-dd"));
    // Trailing blanks in the code are dropped but leading ones are not; a code containing quotes
    // and OR matches no doctor.
    EXPECT_TRUE(workspace::IsPhicExpired(db, "D1 "));
    EXPECT_FALSE(workspace::IsPhicExpired(db, " D1"));
    EXPECT_FALSE(workspace::IsPhicExpired(db, "D1' OR '1'='1"));
}

} // namespace
