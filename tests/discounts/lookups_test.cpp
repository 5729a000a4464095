/*
 * Tests RoomDiscountLookups and the senior citizen helpers against the seeded DiscountBill
 * database. Several lookups also leave their result in a public member (mRANoOfDays,
 * mRABeyondDiscount, mRADays, mPerItemRate, mAllowDiscountPerDay). Tests therefore call the lookup
 * first and read the member after it. A missing row gives an empty string or zero rather than an
 * error.
 */
#include "discount_bill.h"
#include "discounts/room_discount_lookups.h"
#include "discounts/senior_citizen.h"

using namespace discounts;

namespace {

class DiscountLookups : public DiscountBill {
protected:
    RoomDiscountLookups lookups{db};

    // Adds the EM room-and-board row (revenue RA) with the named flag columns set to 1, 3 days and
    // 50 beyond.
    void raRow(const QString& flags) {
        db.execute(QStringLiteral("INSERT INTO Build_File..tbCoDiscountRates (DiscountType, "
                                  "RevenueID, %1, NoofDays, BeyondDiscount) VALUES ('EM', 'RA', "
                                  "1, 1, 3, 50)")
                       .arg(flags));
    }
};

TEST_F(DiscountLookups, RoomClassIsTheFirstFlagSet) {
    EXPECT_EQ(lookups.GetRoomClassID("EM"), "");
    // With isWard and isPrivate both set, one class code comes back. Matching the type ignores
    // case and trailing spaces, and another type still finds nothing.
    raRow("isWard, isPrivate");
    EXPECT_EQ(lookups.GetRoomClassID("EM"), "B");
    EXPECT_EQ(lookups.GetRoomClassID("em "), "B");
    EXPECT_EQ(lookups.GetRoomClassID("PW"), "");
}

TEST_F(DiscountLookups, DayLimitsOfTheRoomRow) {
    // With no PW row, both day members read zero.
    lookups.DiscountSettings("PW");
    EXPECT_EQ(lookups.mRANoOfDays, 0);
    EXPECT_EQ(lookups.mRABeyondDiscount, 0);
    raRow("isWard, isOPD");
    lookups.DiscountSettings("EM");
    EXPECT_EQ(lookups.mRANoOfDays, 3);
    EXPECT_EQ(lookups.mRABeyondDiscount, 50);
}

TEST_F(DiscountLookups, RoomRates) {
    // Class B has rooms at 1500 and 1800, and GetRoomClassRate returns 1800. A NULL rate and an
    // unknown class or room give 0.
    db.execute("INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate) VALUES "
               "('101', 'B', 1500), ('102', 'B', 1800), ('103', 'C', NULL)");
    EXPECT_EQ(lookups.GetRoomRate("101"), 1500);
    EXPECT_EQ(lookups.GetRoomRate("999"), 0);
    EXPECT_EQ(lookups.GetRoomClassRate("B"), 1800);
    EXPECT_EQ(lookups.GetRoomClassRate("C"), 0);
    EXPECT_EQ(lookups.GetRoomClassRate("Z"), 0);
}

TEST_F(DiscountLookups, RoomDaysAreDistinctCalendarDates) {
    EXPECT_EQ(lookups.GetRADays("100001"), 0);
    // Three charges on one date and one on the next count as two days. The count is also left in
    // mRADays.
    for (const char* when : {"2026-12-01 08:00:00", "2026-12-01 12:00:00", "2026-12-01 20:00:00",
                             "2026-12-02 08:00:00"}) {
        testkit::ChargeSpec spec;
        spec.revenueId = "RA";
        spec.transDate = when;
        testkit::addCharge(db, spec);
    }
    EXPECT_EQ(lookups.GetRADays("100001"), 2);
    EXPECT_EQ(lookups.mRADays, 2);
}

TEST_F(DiscountLookups, PerItemRateAboveZero) {
    db.execute("INSERT INTO Build_File..tbCoDiscount_PerItem (DiscountCode, RevenueID, ExamID, "
               "Rate) VALUES ('EM', 'LB', 'CBC', 12.5), ('EM', 'LB', 'FBS', 0), "
               "('EM', 'LB', 'UA', NULL)");
    // Only a rate above zero counts. Zero, NULL and a missing row return false and set
    // mPerItemRate back to 0, so the 12.5 from the first call does not remain.
    EXPECT_TRUE(lookups.IsDiscountPerItem("EM", "LB", "CBC"));
    EXPECT_EQ(lookups.mPerItemRate, 12.5);
    for (const char* item : {"FBS", "UA", "NONE"}) {
        EXPECT_FALSE(lookups.IsDiscountPerItem("EM", "LB", item)) << item;
        EXPECT_EQ(lookups.mPerItemRate, 0) << item;
    }
}

TEST_F(DiscountLookups, DiscountRevenueAndRange) {
    db.execute("UPDATE Build_File..tbCoRevenueCode SET isAllowedDiscountPerDay = '1', "
               "AllowDiscountPerDay = 10000 WHERE RevenueID = 'EM'");
    EXPECT_FALSE(lookups.IsDiscountRevenue("CF"));
    // A company of class "Y" never qualifies while the day limit is 0.
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Class) VALUES ('Y1', 'Y')");
    db.execute("UPDATE Patient_Data..tbPatient SET AccountNum = 'Y1'");
    // Until IsDiscountRevenue has loaded a limit, the class "Y" account does not qualify.
    EXPECT_FALSE(lookups.IsDiscountRange("100001"));
    // A trailing space is ignored. The call loads the 10,000 limit, after which the same class "Y"
    // patient qualifies.
    EXPECT_TRUE(lookups.IsDiscountRevenue("EM "));
    EXPECT_EQ(lookups.mAllowDiscountPerDay, 10000);
    EXPECT_TRUE(lookups.IsDiscountRange("100001"));
    db.execute("UPDATE Patient_Data..tbPatient SET AccountNum = 'H0001'");
    // With the account back to H0001, a limit of 0 no longer blocks the range check.
    lookups.mAllowDiscountPerDay = 0;
    EXPECT_TRUE(lookups.IsDiscountRange("100001"));
}

TEST_F(DiscountLookups, SeniorCitizenAgeFlagAndID) {
    const QDate today = db.serverNow().date();
    const struct {
        QString birthDate;
        bool passes;
    } cases[] = {{today.addYears(-60).toString(Qt::ISODate), true},
                 {today.addYears(-60).addDays(1).toString(Qt::ISODate), false},
                 {QString(), false}};
    for (const auto& c : cases) {
        db.execute("UPDATE Patient_Data..tbMaster SET BirthDate = ?",
                   {c.birthDate.isEmpty() ? QVariant() : QVariant(c.birthDate)});
        EXPECT_EQ(IsSeniorCitizenAge(db, "100001"), c.passes) << c.birthDate.toStdString();
    }
    // An unknown admission is not a senior citizen.
    EXPECT_FALSE(IsSeniorCitizenAge(db, "999999"));

    testkit::AdmissionSpec visit;
    visit.idNum = QStringLiteral("OPD-0001");
    testkit::addAdmission(db, visit);
    db.execute("UPDATE Patient_Data..tbMaster SET BirthDate = '1940-01-01'");
    // An outpatient admission is checked by the same rule once the birth date is old enough.
    EXPECT_TRUE(IsSeniorCitizenAge(db, "OPD-0001"));

    EXPECT_TRUE(IsSeniorCitizenFlagged(db, "100001"));
    // Writing the flag off must be read back as off.
    WriteSeniorCitizenFlag(db, "100001", false);
    EXPECT_FALSE(IsSeniorCitizenFlagged(db, "100001"));
    EXPECT_EQ(ReadSeniorCitizenID(db, "H0001"), "SC-001");
    // A NULL ID reads as an empty string, and so does an unknown hospital number.
    db.execute("UPDATE Patient_Data..tbMaster SET SeniorCitizenID = NULL");
    EXPECT_EQ(ReadSeniorCitizenID(db, "H0001"), "");
    EXPECT_EQ(ReadSeniorCitizenID(db, "NOBODY"), "");
}

} // namespace
