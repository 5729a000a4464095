/*
 * Tests the medicare helpers against seeded types, rates and one doctor. MedType lists the types
 * and loads one type's rates and OR limits. Doctor looks up a doctor by code. clsMedicare hands
 * out the actual-charges and estimate objects for a bill. Each helper gets its connection through
 * InitConnection in SetUp, before any test uses it.
 */
#include "builders.h"
#include "components/medicare.h"
#include "data_folder.h"

namespace {

// Two medicare types: type 1 with case types A, B and D (no OR limit for C, so the list stops at
// B), type 2 without rates; and a bill with room and board, a drug, a cancelled test, an OR line,
// a discount and a doctor's fee.
class MedicareComponents : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        db.execute("INSERT INTO Medicare..tbMedicareTypes (TypeCode, TypeDescription) VALUES "
                   "(2, 'SPONSORED'), (1, 'EMPLOYED')");
        db.execute("INSERT INTO Medicare..tbMedRates (Category, Type, RoomAndBoard, Drugs, Others, "
                   "ORLimit, SurgeonAllowance) VALUES ('A', '1', 1100, 4000, 3000, 5000, 12000), "
                   "('B', '1', 1500, 8000, 6000, 8000, NULL), ('D', '1', 2000, 6000, 5000, 9, 1)");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                   "VALUES ('D1', 'REYES', 'ANA', 'B')");
        type.InitConnection(db);
        doctor.InitConnection(db);
        medicare.InitConnection(db);
    }

    components::MedType type;
    components::Doctor doctor;
    components::clsMedicare medicare;
};

// Types come back ordered by code, so EMPLOYED (1) comes first even though SPONSORED (2) was
// inserted first.
TEST_F(MedicareComponents, TypesInCodeOrderAndTheirRates) {
    const auto types = type.MedicareTypes();
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(types[0].TypeDescription, "EMPLOYED");
    EXPECT_EQ(types[1].TypeCode, 2);
    ASSERT_TRUE(type.SelectType("1"));
    EXPECT_EQ(type.OrdinaryRates.RoomBoardRate, 1100);
    EXPECT_EQ(type.IntensiveRates.DrugLimit, 8000);
    EXPECT_EQ(type.CatastrophicRates.OthersLimit, 0);
    ASSERT_EQ(type.ORLimits.size(), 2) << "up to the first case type without a limit";
    EXPECT_EQ(type.ORLimits[1].ORLimit, 8000);
    // The NULL SurgeonAllowance of case type B reads as 0, and D's allowance of 1 comes back as
    // stored.
    EXPECT_EQ(type.SurgeonAllowance("A"), 12000);
    EXPECT_EQ(type.SurgeonAllowance("B"), 0) << "none configured";
    EXPECT_EQ(type.SurgeonAllowance("D"), 1);
    EXPECT_FALSE(type.SelectType("3"));
    EXPECT_EQ(type.OrdinaryRates.RoomBoardRate, 1100) << "an unknown type changes nothing";
    // Type 2 has no rate rows. Selecting it zeroes the rates and empties ORLimits instead of
    // keeping type 1's values.
    ASSERT_TRUE(type.SelectType("2"));
    EXPECT_EQ(type.OrdinaryRates.RoomBoardRate, 0);
    EXPECT_TRUE(type.ORLimits.isEmpty());
}

TEST_F(MedicareComponents, DoctorsAreFoundByCode) {
    // The code is trimmed before the lookup, and the name is built as "LAST, FIRST MIDDLE". An
    // empty or unknown code returns false.
    EXPECT_FALSE(doctor.FindDoctor(""));
    EXPECT_FALSE(doctor.FindDoctor("D9"));
    ASSERT_TRUE(doctor.FindDoctor(" D1 "));
    EXPECT_EQ(doctor.FoundDoctorCode, "D1");
    EXPECT_EQ(doctor.FoundDoctorName, "REYES, ANA B");
}

TEST_F(MedicareComponents, ActualChargesPerCategory) {
    testkit::addPatient(db);
    testkit::addAdmission(db);
    components::MedicareActualCharges& actual = medicare.ActualCharges();
    // PrepareActualCharges runs before LoadActualCharges. With no posted lines, loading returns
    // false.
    actual.PrepareActualCharges("100001", "1001");
    EXPECT_FALSE(actual.LoadActualCharges("100001", "1001", 1)) << "no posted line";
    db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
               "VALUES ('RB', 'ROOM', 'D', 'R'), ('PH', 'PHARMACY', 'D', 'D'), "
               "('LB', 'LABORATORY', 'D', 'L'), ('OP', 'OR', 'D', 'O'), "
               "('MD', 'FEE', 'P', 'F'), ('CF', 'DISCOUNT', 'C', 'D')");
    // Worked totals: RB 3000 is room and board. PH 850.5 is drugs, and the CF credit of -500,
    // though grouped with drugs, is not taken off. The two LB lines of 450 and -450 cancel out. XR
    // has no revenue code row, so its 780 lands in others. OP 9000 is OR. The MD fee shows up in
    // none of the four.
    testkit::ChargeLines lines(db);
    lines.add("RB", 3000);
    lines.add("PH", 850.5);
    lines.add("LB", 450);
    lines.add("LB", -450);
    lines.add("XR", 780);
    lines.add("OP", 9000);
    lines.add("CF", -500, "CF", "C");
    lines.add("MD", 5000, "D1", "P");
    ASSERT_TRUE(actual.LoadActualCharges("100001", "1001", 1));
    EXPECT_EQ(actual.ActualRoomBoard, 3000);
    EXPECT_EQ(actual.ActualDrug, 850.5) << "the discount is no charge";
    EXPECT_EQ(actual.ActualOthers, 780) << "an unknown code counts as others";
    EXPECT_EQ(actual.ActualOR, 9000);
}

TEST_F(MedicareComponents, TheSavedEstimateOfTheBill) {
    components::MedicareEstimate estimate = medicare.Estimate();
    // Loading before any save returns false.
    EXPECT_FALSE(estimate.LoadEstimate("100001"));
    db.call(
        "Billing..Medic_SaveActualComputation_Estimated",
        {"100001", "H1", 1, 2, 3, 4, 10, 20, 30, 40, 100, 200, 300, 400.5, "1001", 1, 1, 0.0, ""});
    db.call(
        "Billing..Medic_SaveActualComputation_Estimated",
        {"100001", "H1", 1, 2, 3, 4, 11, 21, 31, 41, 101, 201, 301, 401.5, "1001", 1, 1, 0.0, ""});
    // Saving twice for the same bill keeps one row holding the later values. A fresh Estimate then
    // loads 11 and 41 for MedRoomBoard and MedOR, and 201 and 401.5 for PatDrug and PatOR.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillEstimatedPHIC").toInt(), 1);
    components::MedicareEstimate fresh = medicare.Estimate();
    ASSERT_TRUE(fresh.LoadEstimate("100001"));
    EXPECT_EQ(fresh.MedRoomBoard, base::Money::fromString("11"));
    EXPECT_EQ(fresh.MedOR, base::Money::fromString("41"));
    EXPECT_EQ(fresh.PatDrug, base::Money::fromString("201"));
    EXPECT_EQ(fresh.PatOR, base::Money::fromString("401.5"));
}

} // namespace
