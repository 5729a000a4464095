/*
 * Checks that the demo data follow whatever day setDemoDay sets. Each test picks the day first,
 * fills the fixture's folder, and then reads single values back through when(). The destructor
 * puts the day back to kWrittenOn, so a test that moves the day, or hands it to the clock, does
 * not change the day that later tests fill with.
 */
#include "base/dates.h"
#include "data_folder.h"
#include "db/connection.h"
#include "server/demo/demo_data.h"
#include "server/demo/demo_day.h"

namespace {

using server::demo::kWrittenOn;

class DemoDay : public ::testing::Test {
protected:
    ~DemoDay() override { server::demo::setDemoDay(kWrittenOn); }

    QString when(const char* sql) { return folder.connection().scalar(sql).toString(); }

    testkit::DataFolder folder;
};

TEST_F(DemoDay, AFolderMadeAMonthLaterKeepsEveryOffsetFromItsDay) {
    // A month after kWrittenOn, so any date stored as written would differ from one kept as an
    // offset from the day.
    const QDate day = kWrittenOn.addMonths(1);
    server::demo::setDemoDay(day);
    server::demo::fillDemoData(folder.connection());
    const auto at = [&](int days, const char* time) {
        return base::sqlDate(day.addDays(days)) + ' ' + QLatin1String(time);
    };
    EXPECT_EQ(when("SELECT AdmDate FROM Patient_Data..tbPatient WHERE IDNum = '260001'"),
              at(-4, "09:30:00"));
    EXPECT_EQ(when("SELECT DcrDate FROM Patient_Data..tbPatient WHERE IDNum = '260010'"),
              at(0, "00:05:00"));
    EXPECT_EQ(when("SELECT AdmDate FROM Patient_Data..tbOutPatient WHERE IDNum = '000460B'"),
              at(0, "10:00:00"));
    EXPECT_EQ(when("SELECT TransDate FROM Billing..tbBillDailyBill WHERE RefNum = 'OR-100411'"),
              at(1, "09:15:00"));
    // Birth dates are fixed and do not move with the demo day.
    EXPECT_EQ(when("SELECT BirthDate FROM Patient_Data..tbMaster WHERE HospNum = 'H000207'"),
              "2001-11-03");
}

// The daily lists read the clock: a folder made on the clock's day shows its visits as today's.
TEST_F(DemoDay, TheClocksDayListsTheDemosVisitsOfToday) {
    // std::nullopt leaves the day to the clock, so the visits the demo places on its own day fall
    // on the day the report treats as today.
    server::demo::setDemoDay(std::nullopt);
    server::demo::fillDemoData(folder.connection());
    QStringList visits;
    for (db::Recordset r = folder.connection().call("Billing..sp_Report_TodaysVisits", {});
         !r.eof(); r.next())
        visits << r.text("IDNum");
    EXPECT_TRUE(visits.contains("000460B")) << visits.join(' ').toStdString();
    EXPECT_TRUE(visits.contains("000456B"));
    EXPECT_FALSE(visits.contains("000451B")); // a visit of the day before
}

} // namespace
