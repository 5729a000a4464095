/*
 * Tests the stored procedures and notices functions behind discharge notices against the staged
 * database, through the DischargeTest fixture's db, addNotice, noticeField and clearAll. The
 * fixture class below collects IDNum values from recordsets and calls the board and billing search
 * procedures. Its SetUp makes sure a settings row exists. The tests cover searching, clearing,
 * patient clearance and the cut-off time, where the settings update and its log row must be
 * written together or not at all.
 */
#include "discharge_fixture.h"

#include "app/session.h"
#include "base/dates.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "notices/discharge_store.h"
#include "staging.h"

namespace {

class DischargeStore : public DischargeTest {
protected:
    // Walks the recordset from its first row to eof, so the list keeps the procedure's row order
    // and comparisons check ordering as well as membership; an empty recordset gives an empty
    // list.
    QStringList ids(db::Recordset rows) {
        QStringList result;
        for (rows.moveFirst(); !rows.eof(); rows.next())
            result << rows.text("IDNum");
        return result;
    }
    QStringList board(const QString& text) {
        return ids(db.call("Billing..sp_Billing_LoadDischargeNotices", {text}));
    }
    QStringList billing(const QString& text) {
        return ids(db.call("Billing..sp_BILLING_SearchDischargeNotices", {text}));
    }
    void SetUp() override {
        DischargeTest::SetUp();
        // Inserts only when the table is empty, so the cut-off tests always start with at least
        // one settings row.
        if (db.scalar("SELECT COUNT(*) FROM Patient_Data..tbHospitalInfo").toInt() == 0)
            db.execute("INSERT INTO Patient_Data..tbHospitalInfo (Company) VALUES ('FIRST ROW')");
    }
    // Counts log rows, so a failed save can be shown to leave none behind.
    int logRows() { return db.scalar("SELECT COUNT(*) FROM Billing..tbBillClearanceLog").toInt(); }
};

TEST_F(DischargeStore, BoardListsTheNoticesOfPatientsInTheHouseByNumberOrNamePrefix) {
    addNotice("812", {"XRClearDate", "LRClearDate"});
    addNotice("813");
    addNotice("790");
    // Notice 790 is left out even of the unfiltered list, and every search below keeps it out.
    EXPECT_EQ(board(""), QStringList({"812", "813"}));
    EXPECT_EQ(board("81"), QStringList({"812", "813"}));
    EXPECT_EQ(board("813"), QStringList({"813"}));
    // Lower-case text still finds 813 by the start of its patient name.
    EXPECT_EQ(board("bau"), QStringList({"813"}));
    // Typed text goes bound: an apostrophe finds the name and breaks nothing.
    EXPECT_EQ(board("D'SOU"), QStringList({"812"}));
    // Quote-breaking text is matched literally and finds nothing, rather than every row.
    EXPECT_EQ(board("x' OR '1'='1"), QStringList());

    db::Recordset row = db.call("Billing..sp_Billing_LoadDischargeNotices", {"812"});
    EXPECT_EQ(row.text("PatientName"), "D'SOUZA, MARIA L");
    EXPECT_EQ(row.text("RoomID"), "201");
    EXPECT_EQ(row.text("XRClearDate"), "2023-03-05 09:00:00");
    EXPECT_TRUE(row.isNull("USClearDate"));
    EXPECT_FALSE(row.hasField("NICClearDate"));
    // Pins the row shape at 27 columns, and NICClearDate is not among them.
    EXPECT_EQ(row.columns().size(), 27);
}

TEST_F(DischargeStore, BillingListsNoticesWhoseSheetIsNotPrintedAndThePollAgrees) {
    addNotice("812");
    // 813 is added with record status "P", which keeps it off the billing list.
    addNotice("813", {}, "P");
    EXPECT_EQ(billing(""), QStringList({"812"}));
    EXPECT_EQ(ids(db.call("Billing..sp_BILLING_CheckDischargeNotices")), QStringList({"812"}));
    // Setting the patient's BillingDate takes 812 off both the search and the poll.
    db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2023-03-06' WHERE IDNum = '812'");
    EXPECT_EQ(billing(""), QStringList());
    EXPECT_TRUE(db.call("Billing..sp_BILLING_CheckDischargeNotices").eof());
    // The first column must be IDNum, even when the result has no rows.
    EXPECT_EQ(db.call("Billing..sp_BILLING_SearchDischargeNotices", {""}).columns().first(),
              "IDNum");
}

TEST_F(DischargeStore, ClearNoticesDatesTicksKeepsEarlierDatesAndTakesUntickedBack) {
    addNotice("812", {"XRClearDate", "USClearDate"});
    // Every box starts unticked; the index is the box number, as the comments below show for
    // X-Ray, Ultrasound and CT Scan.
    std::array<int, notices::kClearanceBoxes> states{};
    states[0] = 1; // X-Ray, already dated: kept
    states[2] = 1; // CT Scan, not yet: dated now
    // Ultrasound (1) unticked: taken back
    db.call("Billing..sp_BILLING_ClearNotices",
            notices::clearNoticesArguments("812", "1002", states));
    EXPECT_EQ(noticeField("812", "XRClearDate"), "2023-03-05 09:00:00");
    EXPECT_TRUE(noticeField("812", "USClearDate").isNull());
    EXPECT_FALSE(noticeField("812", "CTClearDate").toString().isEmpty());
    EXPECT_EQ(noticeField("812", "AllCleared").toInt(), 0);
    EXPECT_EQ(noticeField("812", "ClearedBy"), "1002");

    // An admission with no notice row raises DbError instead of silently changing nothing.
    EXPECT_THROW(db.call("Billing..sp_BILLING_ClearNotices",
                         notices::clearNoticesArguments("999", "1002", states)),
                 db::DbError);
}

TEST_F(DischargeStore, PatientIsClearedOnlyWhenEveryDepartmentDated) {
    addNotice("812");
    addNotice("813");
    clearAll("813");
    EXPECT_FALSE(notices::patientCleared(db, "812"));
    EXPECT_TRUE(notices::patientCleared(db, "813"));
    // An admission with no notice row counts as not cleared.
    EXPECT_FALSE(notices::patientCleared(db, "999"));
    // Auto clearing dates every department for 812, which makes the same check pass.
    db.call("Billing..sp_BILLING_AutoClearNotices", {"812", "1001"});
    EXPECT_TRUE(notices::patientCleared(db, "812"));
}

TEST_F(DischargeStore, CutOffSaveWritesEveryRowAndOneLogRow) {
    // A second settings row proves that the save updates every row, not just the first one.
    db.execute("INSERT INTO Patient_Data..tbHospitalInfo (Company) VALUES ('SECOND ROW')");
    ASSERT_TRUE(notices::saveCutOffTime(db, QTime(17, 30), "1001"));
    db::Recordset rows = db.query("SELECT CutOffClearanceTime FROM Patient_Data..tbHospitalInfo");
    ASSERT_GE(rows.recordCount(), 2);
    for (rows.moveFirst(); !rows.eof(); rows.next())
        EXPECT_EQ(rows.text("CutOffClearanceTime"), "17:30:00");
    db::Recordset log =
        db.query("SELECT Transdate, CutOffTime, UserID FROM Billing..tbBillClearanceLog");
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.text("CutOffTime"), "17:30:00");
    EXPECT_EQ(log.text("UserID"), "1001");
    // Transdate must parse as a date-time, whatever form the database stores it in.
    EXPECT_TRUE(base::parseDateTime(log.text("Transdate")).has_value());
    EXPECT_EQ(notices::loadCutOffTime(db), QTime(17, 30));
}

TEST_F(DischargeStore, CutOffSaveWritesNeitherWhenTheLogFails) {
    db.execute("UPDATE Patient_Data..tbHospitalInfo SET CutOffClearanceTime = '08:00:00'");
    // Inserts into the log are made to fail, so the unchanged 08:00 shows the settings update was
    // undone with it.
    testkit::refuseWrites(db, "refuseLog", "Billing..tbBillClearanceLog", "INSERT", "log refused");
    EXPECT_FALSE(notices::saveCutOffTime(db, QTime(17, 30), "1001"));
    EXPECT_EQ(notices::loadCutOffTime(db), QTime(8, 0));
    EXPECT_EQ(logRows(), 0);
}

// With no settings row there is nothing to update: the save fails, writes no log row, and the load
// gives nullopt.
TEST_F(DischargeStore, CutOffSaveFailsOnAnEmptySettingsTable) {
    db.execute("DELETE FROM Patient_Data..tbHospitalInfo");
    EXPECT_FALSE(notices::saveCutOffTime(db, QTime(17, 30), "1001"));
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(notices::loadCutOffTime(db), std::nullopt);
}

TEST_F(DischargeStore, CutOffLoadsTheStoredForms) {
    const std::pair<QVariant, std::optional<QTime>> cases[] = {
        {QStringLiteral("5:30:00 PM"), QTime(17, 30)},
        {QVariant(), std::nullopt},
    };
    for (const auto& [stored, expected] : cases) {
        db.execute("UPDATE Patient_Data..tbHospitalInfo SET CutOffClearanceTime = ?", {stored});
        EXPECT_EQ(notices::loadCutOffTime(db), expected);
    }
}

} // namespace
