#include "base/dates.h"
#include "data_folder.h"
#include "db/connection.h"

#include "server/demo/demo_data.h"
#include "server/demo/demo_day.h"
#include <QRegularExpression>

namespace {

using server::demo::kWrittenOn;

class DemoDay : public ::testing::Test {
protected:
    ~DemoDay() override { server::demo::setDemoDay(kWrittenOn); }

    QString when(const char* sql) { return folder.connection().scalar(sql).toString(); }

    testkit::DataFolder folder;
};

TEST_F(DemoDay, AFolderMadeAMonthLaterKeepsEveryOffsetFromItsDay) {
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
              at(-1, "21:15:00"));
    EXPECT_EQ(when("SELECT BirthDate FROM Patient_Data..tbMaster WHERE HospNum = 'H000207'"),
              "2001-11-03");
}

// Nothing of the demo lies after its own day, and 260003 was admitted before it, so that every
// report "as of" the day, whatever its cut-off, reads the same lines.
TEST_F(DemoDay, NoLineLiesAfterTheDemosDay) {
    server::demo::setDemoDay(kWrittenOn);
    server::demo::fillDemoData(folder.connection());
    const QString dayEnd = base::sqlDate(kWrittenOn) + QStringLiteral(" 23:59:59");
    EXPECT_EQ(folder.connection()
                  .scalar("SELECT COUNT(*) FROM (SELECT TransDate FROM Billing..tbBillDailyBill "
                          "UNION ALL SELECT TransDate FROM Billing..tbBillOPDailyOut) "
                          "WHERE TransDate > ?",
                          {dayEnd})
                  .toInt(),
              0);
    EXPECT_LT(when("SELECT AdmDate FROM Patient_Data..tbPatient WHERE IDNum = '260003'"),
              base::sqlDate(kWrittenOn));
}

// The daily lists read the clock: a folder made on the clock's day shows its visits as today's.
TEST_F(DemoDay, TheClocksDayListsTheDemosVisitsOfToday) {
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

// Every row of the folder but the hospital's switch row and the server's count of the ledgers'
// changes (which names the transactions); password hashes are salted afresh, and the times the
// clock stamps (the discharge notices' edit marks) are left out.
QStringList demoRows(db::Connection& c) {
    static const QRegularExpression clockTime(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    QStringList rows;
    for (const QString& database : db::databaseNames()) {
        for (db::Recordset tables = c.query(c.backend().tablesSql(database)); !tables.eof();
             tables.next()) {
            const QString table = tables.text("name");
            if (database.compare(QLatin1String("Billing"), Qt::CaseInsensitive) == 0 &&
                (table.compare(QLatin1String("tbHospitalInfo"), Qt::CaseInsensitive) == 0 ||
                 table == QLatin1String("change_mark") || table == QLatin1String("save_receipt")))
                continue;
            for (db::Recordset all =
                     c.query(QStringLiteral("SELECT * FROM %1..%2").arg(database, table));
                 !all.eof(); all.next()) {
                QStringList cells{database + QLatin1Char('.') + table};
                for (int col = 0; col < all.columns().size(); ++col)
                    if (all.columns()[col] != QLatin1String("PasswordHash"))
                        cells << all.field(col).toString();
                rows << cells.join(QLatin1Char('|')).replace(clockTime, QStringLiteral("hh:mm:ss"));
            }
        }
    }
    return rows;
}

TEST_F(DemoDay, TheSecondGenerationAddsOnlyItsSwitch) {
    server::demo::setDemoDay(kWrittenOn);
    server::demo::fillDemoData(folder.connection());
    testkit::DataFolder second;
    server::demo::fillDemoData(second.connection(), server::demo::DemoGeneration::Second);
    EXPECT_EQ(folder.connection().scalar("SELECT COUNT(*) FROM Billing..tbHospitalInfo").toInt(),
              0);
    db::Recordset switches =
        second.connection().query("SELECT ActivatePartitionV2 FROM Billing..tbHospitalInfo");
    ASSERT_FALSE(switches.eof());
    EXPECT_EQ(switches.text("ActivatePartitionV2"), QStringLiteral("1"));
    switches.next();
    EXPECT_TRUE(switches.eof());
    const QStringList first = demoRows(folder.connection());
    EXPECT_GT(first.size(), 100);
    EXPECT_EQ(demoRows(second.connection()), first);
}

// Rooms name their station as the station list does, so the per-station lists find them.
TEST(DemoData, ThePerStationCashBasisListShowsTheStationsPatients) {
    testkit::DataFolder folder;
    server::demo::fillDemoData(folder.connection());
    db::Connection& c = folder.connection();
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Build_File..tbcoRoom r WHERE NOT EXISTS (SELECT 1 "
                       "FROM Build_File..tbcoStation s WHERE s.Station = r.NurseStation)")
                  .toInt(),
              0);
    QStringList listed;
    for (db::Recordset r = c.call("Billing..sp_Report_CashBasis", {"2", "", "2F"}); !r.eof();
         r.next())
        listed << r.text("IDNum");
    EXPECT_EQ(listed, QStringList{"260011"});
}

} // namespace
