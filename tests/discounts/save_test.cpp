/*
 * Runs SaveDiscount against the fixture database to check what a saved senior discount writes.
 * That means detail rows in tbBillSeniorDiscount and negative postings in tbBillDailyBill under a
 * D control number drawn from tbParsLastNumber. It also covers reversing an earlier save, split
 * lines for separate claims and rollback on failure. seniorSave builds one bill's input, which the
 * tests vary; posted and discountOnBill come from the DiscountBill fixture.
 */
#include "app/session.h"
#include "discount_bill.h"
#include "discounts/discount_rules.h"
#include "discounts/discount_save.h"
#include "discounts/senior_citizen.h"
#include "staging.h"

using namespace discounts;

namespace {

Money m(const char* text) {
    return Money::fromString(QString::fromLatin1(text));
}

// Builds a 14-column grid row; item carries the doctor code, such as D1, and problem the problem
// code used for split claims.
QStringList line(const char* revenue, const char* description, const char* gross, const char* phic,
                 const char* reportItem, const char* discount, const char* item = "",
                 const char* problem = "") {
    QStringList row(14);
    row[colRevenue] = revenue;
    row[colDescription] = description;
    row[colGross] = gross;
    row[colPHIC] = phic;
    row[colReportItem] = reportItem;
    row[colDiscount] = discount;
    row[colItem] = item;
    row[colProblem] = problem;
    return row;
}

class DiscountSaveTest : public DiscountBill {
protected:
    // The senior discount of the bill as Compute lays it out: laboratory net of PHIC, the
    // doctor's fee, and an x-ray line that takes none.
    DiscountSave seniorSave() {
        // The texts agree with the lines: 160 + 400 = 560 in all, of which 400 is the doctor's
        // fee. A totalSeniorText of 0.00 with no tag leaves no earlier discount to reverse.
        DiscountSave s;
        s.idNum = QStringLiteral("100001");
        s.hospNum = QStringLiteral("H0001");
        s.account = QStringLiteral("H0001");
        s.roomNo = QStringLiteral("101");
        s.idNumText = s.idNum;
        s.discType = QStringLiteral("CF");
        s.rows = {line("LB", "    LABORATORY", "1000.00", "200.00", "Y", "160.00"),
                  line("MD", "    DR. REYES, ANA", "2000.00", "0.00", "Y", "400.00", "D1"),
                  line("XR", "X-RAY", "500.00", "0.00", "N", ""), line("", "", "", "", "", "")};
        s.discountText = QStringLiteral("560.00");
        s.profDiscountText = QStringLiteral("400.00");
        s.profDiscount = m("400");
        s.totalSeniorText = QStringLiteral("0.00");
        s.employeeCode = QStringLiteral("1001");
        return s;
    }

    // The senior discount of `rows` with separate claims on, for the bill's problems given as
    // SQL rows (PPCode, IDNum, AllowSeparateClaim).
    DiscountSave separateClaimSave(const char* problems, QVector<QStringList> rows) {
        // The problems text is spliced into the VALUES clause as it stands.
        db.execute(QStringLiteral("INSERT INTO Station..tbPatientProblem (PPCode, IDNum, "
                                  "AllowSeparateClaim) VALUES %1")
                       .arg(QLatin1String(problems)));
        DiscountSave s = seniorSave();
        // Setting activatePHICSOA to 1 turns on the separate-claim path that the split tests
        // check.
        s.activatePHICSOA = 1;
        s.rows = std::move(rows);
        return s;
    }

    int details(const QString& controlNum) {
        return db
            .scalar("SELECT COUNT(*) FROM Billing..tbBillSeniorDiscount WHERE ControlNum = ?",
                    {controlNum})
            .toInt();
    }
};

TEST_F(DiscountSaveTest, StoresDetailsAndPostsUnderOneDControlNumber) {
    const SaveOutcome outcome = SaveDiscount(seniorSave());
    EXPECT_EQ(outcome.controlNum, "D1");
    EXPECT_TRUE(outcome.saved);
    // Only LB and MD are stored, since X-RAY has no discount. The hospital part posts -160 under
    // CF and the doctor's part -400 under FD, and DrCr P, ItemID D1 and RefNum D1 join into
    // "PD1D1".
    EXPECT_EQ(details("D1"), 2);
    EXPECT_EQ(posted("CF"), m("-160"));
    EXPECT_EQ(posted("FD"), m("-400"));
    EXPECT_EQ(db.scalar("SELECT DrCr || ItemID || RefNum FROM Billing..tbBillDailyBill "
                        "WHERE RevenueID = 'FD'")
                  .toString(),
              "PD1D1");
}

TEST_F(DiscountSaveTest, ControlNumberFollowsTheCounter) {
    // A counter at 41 makes the next control number D42.
    db.execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (41)");
    EXPECT_EQ(SaveDiscount(seniorSave()).controlNum, "D42");
}

TEST_F(DiscountSaveTest, AFailureHalfwayLeavesNothing) {
    SaveDiscount(seniorSave());
    // The hospital line is the last statement of the save; refuse it.
    testkit::refuseWrites(db, "refuseDiscount", "Billing..tbBillDailyBill", "INSERT", "disk full",
                          "NEW.RevenueID = 'CF'");
    EXPECT_ANY_THROW(SaveDiscount(seniorSave()));
    EXPECT_EQ(details("D1"), 2);
    EXPECT_EQ(details("D2"), 0);
    EXPECT_EQ(posted("FD"), m("-400"));
    EXPECT_EQ(db.scalar("SELECT ControlNum FROM Billing..tbParsLastNumber").toInt(), 1);
}

TEST_F(DiscountSaveTest, SavingAgainReplacesTheEarlierDiscount) {
    SaveDiscount(seniorSave());
    // The search procedure returns the earlier save's reference and total, D1 and 560.
    db::Recordset earlier = db.call("Billing..sp_Billing_SearchComputedDiscount",
                                    {QStringLiteral("100001"), QStringLiteral("CF")});
    ASSERT_FALSE(earlier.eof());
    EXPECT_EQ(earlier.text("Refnum"), "D1");
    EXPECT_EQ(earlier.money("Amount"), m("560"));

    // Any number of saves leave one save's hospital part and doctor's part.
    for (int save = 2; save <= 3; ++save) {
        db::Recordset last = db.call("Billing..sp_Billing_SearchComputedDiscount",
                                     {QStringLiteral("100001"), QStringLiteral("CF")});
        DiscountSave again = seniorSave();
        again.totalSeniorText = formatGrouped(last.money("Amount"));
        again.totalSeniorTag = last.text("Refnum");
        SaveDiscount(again);
        EXPECT_EQ(discountOnBill(), m("560"));
        EXPECT_EQ(posted("CF"), m("-160"));
        EXPECT_EQ(posted("FD"), m("-400"));
        EXPECT_EQ(details(QStringLiteral("D%1").arg(save - 1)), 0);
        EXPECT_EQ(details(QStringLiteral("D%1").arg(save)), 2);
        db::Recordset now = db.call("Billing..sp_Billing_SearchComputedDiscount",
                                    {QStringLiteral("100001"), QStringLiteral("CF")});
        EXPECT_EQ(now.text("Refnum"), QStringLiteral("D%1").arg(save));
        EXPECT_EQ(now.money("Amount"), m("560"));
    }
    // Each reversal cancels a line of the earlier save under its own reference and doctor.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'FD' "
                        "AND RefNum = 'D1' AND ItemID = 'D1' AND DrCr = 'P' AND Quantity = -1 "
                        "AND Amount = 400")
                  .toInt(),
              1);
}

// Split lines of an earlier save are cancelled under their own problem codes.
TEST_F(DiscountSaveTest, SavingAgainReversesEachSplitLine) {
    // Problem 01 allows separate claims, so the XR line posts on its own; the same input is then
    // saved a second time to reverse the first.
    DiscountSave s = separateClaimSave("('01', '100001', 1)",
                                       {line("LB", "A", "1000.00", "0.00", "Y", "100.00"),
                                        line("XR", "B", "500.00", "0.00", "Y", "50.00", "", "01"),
                                        line("MD", "D", "2000.00", "0.00", "Y", "400.00", "D1")});
    s.discountText = QStringLiteral("550.00");
    SaveDiscount(s);
    db::Recordset earlier = db.call("Billing..sp_Billing_SearchComputedDiscount",
                                    {QStringLiteral("100001"), QStringLiteral("CF")});
    s.totalSeniorText = formatGrouped(earlier.money("Amount"));
    s.totalSeniorTag = earlier.text("Refnum");
    SaveDiscount(s);
    EXPECT_EQ(posted("CF"), m("-150"));
    EXPECT_EQ(posted("FD"), m("-400"));
    // The D1-prefixed lines for problem 01 add up to zero, because the split posting and its
    // reversal cancel.
    EXPECT_EQ(db.scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE "
                        "RefNum LIKE 'D1%' AND PPCode = '01'")
                  .toInt(),
              0);
}

TEST_F(DiscountSaveTest, TypedTextReachesTheDatabaseAsTyped) {
    DiscountSave s = seniorSave();
    // Quotes and semicolons in the description, account and room reach the database as values; the
    // description's leading spaces are not stored.
    s.rows[0][colDescription] = QStringLiteral("    O'BRIEN LAB; DROP TABLE x");
    s.account = QStringLiteral("ACC'1");
    s.roomNo = QStringLiteral("R'1");
    SaveDiscount(s);
    EXPECT_EQ(
        db.scalar("SELECT Description || '|' || AccountNum FROM Billing..tbBillSeniorDiscount "
                  "WHERE LineRevenueID = 'LB'")
            .toString(),
        "O'BRIEN LAB; DROP TABLE x|ACC'1");
    EXPECT_EQ(
        db.scalar("SELECT RoomID FROM Billing..tbBillDailyBill WHERE RevenueID = 'CF'").toString(),
        "R'1");

    // The senior ID is stored with its spaces as typed, and writing an all-blank ID leaves the
    // stored ID unchanged.
    WriteSeniorCitizenID(app::session(), QStringLiteral("H0001"), QStringLiteral("  SC'99 "));
    EXPECT_EQ(ReadSeniorCitizenID(db, QStringLiteral("H0001")), "  SC'99 ");
    WriteSeniorCitizenID(app::session(), QStringLiteral("H0001"), QStringLiteral("   "));
    EXPECT_EQ(ReadSeniorCitizenID(db, QStringLiteral("H0001")), "  SC'99 ");
}

TEST_F(DiscountSaveTest, SeparateClaimsPostMainFirstAndLeaveDoctorsOut) {
    // Problem 03 does not allow separate claims. The expected order is MAIN (LB's 100, with the
    // doctor left out), then D1PP02 and D1PP01, and the XR detail row carries D1PP01 as its
    // control number.
    DiscountSave s =
        separateClaimSave("('01', '100001', 1), ('02', '100001', 1), ('03', '100001', 0)",
                          {line("LB", "A", "1000.00", "0.00", "Y", "100.00"),
                           line("XR", "B", "500.00", "0.00", "Y", "50.00", "", "01"),
                           line("US", "C", "300.00", "0.00", "Y", "30.00", "", "02"),
                           line("MD", "D", "2000.00", "0.00", "Y", "20.00", "D1")});
    s.discountText = QStringLiteral("200.00");
    s.profDiscountText = QStringLiteral("20.00");
    s.profDiscount = m("20");
    SaveDiscount(s);
    db::Recordset lines = db.query("SELECT RefNum, Amount, PPCode FROM Billing..tbBillDailyBill "
                                   "WHERE RevenueID = 'CF' ORDER BY LineID");
    const QStringList expected{"D1 -100 ", "D1PP02 -30 02", "D1PP01 -50 01"};
    QStringList got;
    for (; !lines.eof(); lines.next())
        got << lines.text("RefNum") + " " + plainText(lines.money("Amount")) + " " +
                   lines.text("PPCode");
    EXPECT_EQ(got, expected);
    EXPECT_EQ(db.scalar("SELECT ControlNum FROM Billing..tbBillSeniorDiscount "
                        "WHERE LineRevenueID = 'XR'")
                  .toString(),
              "D1PP01");
}

TEST_F(DiscountSaveTest, TheMessageFollowsTheHospitalAndDoctorsParts) {
    // Only the doctor's part has an amount here (400 of 400), and the save still counts as saved.
    DiscountSave doctorsOnly = seniorSave();
    doctorsOnly.discountText = QStringLiteral("400.00");
    EXPECT_TRUE(SaveDiscount(doctorsOnly).saved);

    // With nothing to post the outcome is not saved, yet the counter still advances to D2.
    DiscountSave nothing = seniorSave();
    nothing.rows.clear();
    nothing.discountText = QStringLiteral("0.00");
    nothing.profDiscountText = QStringLiteral("0.00");
    nothing.profDiscount = Money();
    const SaveOutcome outcome = SaveDiscount(nothing);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.controlNum, "D2"); // a number is drawn even when nothing posts
}

} // namespace
