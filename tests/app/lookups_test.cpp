/*
 * Exercises the database lookups of app. Each test logs in through SessionTest, writes the rows it
 * needs with plain SQL or the testkit helpers, and compares what a lookup returns. The tests cover
 * the empty text, false or zero Money given for a missing row or a failed query. visit and line
 * fill only the fields a test cares about in an admission or charge spec. OpdCharges adds a
 * patient, one visit and two revenue codes before each of its tests. Several tests end with
 * releaseComponents, which drops the session so that a lookup's failure path is seen.
 */
#include "app/lookups.h"
#include "base/dates.h"
#include "session_fixture.h"

namespace {

// accountNum defaults to empty, so a visit has no account unless one is given.
testkit::AdmissionSpec visit(const char* idNum, const char* accountNum = "") {
    testkit::AdmissionSpec spec;
    spec.idNum = idNum;
    spec.accountNum = accountNum;
    return spec;
}

testkit::ChargeSpec line(const char* idNum, const char* revenueId, const char* refNum) {
    testkit::ChargeSpec spec;
    spec.idNum = idNum;
    spec.revenueId = revenueId;
    spec.refNum = refNum;
    return spec;
}

class Lookups : public SessionTest {
protected:
    // Every lookup here needs a logged-in session.
    void SetUp() override { logIn(); }
};

TEST_F(Lookups, ZipCodeDescriptions) {
    db.execute("INSERT INTO Build_File..tbcoAddress (ZipCode, Town, Province) VALUES "
               "('1', 'X', NULL), ('2', 'SAN ISIDRO', 'LAGUNA')");
    // A NULL province still yields the trailing ", " separator. An unknown zip code gives empty
    // text, not an error.
    EXPECT_EQ(app::GetZipCodeDesc("1"), "X, ");
    EXPECT_EQ(app::GetZipCodeDesc("2"), "SAN ISIDRO, LAGUNA");
    EXPECT_EQ(app::GetZipCodeDesc("9"), "");
}

TEST_F(Lookups, AccountStatusIsActiveOnlyForA) {
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Status) VALUES "
               "('C1', 'ACTIVE CO', 'A'), ('C2', 'INACTIVE CO', 'I')");
    testkit::addPatient(db, {});
    // Only status 'A' counts. C9 has no company row at all and is false, so a missing account is
    // not taken as active.
    EXPECT_TRUE(app::CheckAccountStatus("C1"));
    EXPECT_FALSE(app::CheckAccountStatus("C2"));
    EXPECT_FALSE(app::CheckAccountStatus("C9"));
    EXPECT_TRUE(app::CheckAccountStatus("H0001")); // the patient's own account
    // The same account-name call returns the patient's formatted name in its Company column.
    const db::Recordset patient = db.call("Billing..sp_Pars_GetAccountName", {"H0001"});
    EXPECT_EQ(patient.text("Company"), "DELA CRUZ, JUAN S");
}

class OpdCharges : public Lookups {
protected:
    // The base SetUp must run first to log in. Revenue PH sits in group D and LB in group L, while
    // SS has no row in the revenue table.
    void SetUp() override {
        Lookups::SetUp();
        testkit::addPatient(db, {});
        testkit::addAdmission(db, visit("000451B"));
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, LGRP) VALUES "
                   "('PH', 'D'), ('LB', 'L')");
    }
    void charge(const char* revenue) {
        testkit::addCharge(db, line("000451B", revenue, "CS0000001"));
    }
};

// A visit without any charge lines gives false.
TEST_F(OpdCharges, NoLinesIsFalse) {
    EXPECT_FALSE(app::CheckOPDCharges("000451B"));
}

// A line whose revenue code has no row in the revenue table, as SS, makes the visit count.
TEST_F(OpdCharges, OnlySSLinesIsTrue) {
    charge("SS");
    EXPECT_TRUE(app::CheckOPDCharges("000451B"));
}

// A laboratory line alone is not enough. Adding a PH line, whose group is D, turns the result
// true.
TEST_F(OpdCharges, ADrugLineIsTrueAndALaboratoryLineIsNot) {
    charge("LB");
    EXPECT_FALSE(app::CheckOPDCharges("000451B"));
    charge("PH");
    EXPECT_TRUE(app::CheckOPDCharges("000451B"));
}

// Kind 1 reads the amount on the doctor's charge line (5000), and kind 2 reads tbMedicarePF
// (1200.5). A doctor with neither gives zero Money for both kinds.
TEST_F(Lookups, ProfessionalFeesByKind) {
    testkit::addPatient(db, {});
    testkit::addAdmission(db, {});
    testkit::ChargeSpec fee = line("100001", "MD", "CS0000001");
    fee.itemId = "D001";
    fee.amount = base::Money::fromString("5000");
    testkit::addCharge(db, fee);
    db.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) VALUES "
               "('100001', 'D001', 1200.5)");
    EXPECT_EQ(app::GetMedicarePF("100001", "D001", 1), base::Money::fromString("5000"));
    EXPECT_EQ(app::GetMedicarePF("100001", "D001", 2), base::Money::fromString("1200.5"));
    EXPECT_EQ(app::GetMedicarePF("100001", "D002", 1), base::Money());
    EXPECT_EQ(app::GetMedicarePF("100001", "D002", 2), base::Money());
}

// With no settings row, the date falls back to the workstation's date, formatted without a time.
// Once a hospital info row exists, the server's date and time are read, checked to within two
// minutes. After releaseComponents there is no session, and the fallback returns.
TEST_F(Lookups, ServerDateFallsBackToTheWorkstationsDateWithoutATime) {
    app::GetServerDate(); // no settings row
    EXPECT_EQ(app::gServerDate, base::formatDateTime(QDate::currentDate(), "General Date"));
    db.execute("INSERT INTO Patient_Data..tbHospitalInfo (Company) VALUES ('H')");
    app::GetServerDate();
    const auto now = base::parseDateTime(app::gServerDate);
    ASSERT_TRUE(now.has_value());
    EXPECT_LE(std::abs(now->secsTo(QDateTime::currentDateTime())), 120);
    app::releaseComponents(); // no session at all
    app::GetServerDate();
    EXPECT_EQ(app::gServerDate, base::formatDateTime(QDate::currentDate(), "General Date"));
}

// The SQL literal 's''ecret' stores a single quote, and the password comes back with that one
// quote. Without a session, GetClerkName gives empty text instead of throwing.
TEST_F(Lookups, ClerkNamesAndTheAuditorPassword) {
    EXPECT_EQ(app::GetClerkName("1001"), "TEST CLERK");
    EXPECT_EQ(app::GetClerkName("9999"), "");
    app::GetAuditorPassword();
    EXPECT_EQ(app::gAuditorPassword, "");
    db.execute("INSERT INTO Billing..tbBillPasswords (Auditor) VALUES ('s''ecret')");
    app::GetAuditorPassword();
    EXPECT_EQ(app::gAuditorPassword, "s'ecret");
    app::releaseComponents();
    EXPECT_EQ(app::GetClerkName("1001"), ""); // failures give the empty text
}

// SeniorCitizen '1' is true, while '0' or no row is false. The ID is empty both when the master
// row has none and for an unknown hospital number.
TEST_F(Lookups, SeniorCitizensAndTheirIds) {
    db.execute("INSERT INTO Patient_Data..tbPatient2 (IDNum, SeniorCitizen) VALUES "
               "('A1', '1'), ('A2', '0')");
    EXPECT_TRUE(app::CheckIfSeniorCitizen("A1"));
    EXPECT_FALSE(app::CheckIfSeniorCitizen("A2"));
    EXPECT_FALSE(app::CheckIfSeniorCitizen("A3"));
    testkit::addPatient(db, {});
    EXPECT_EQ(app::GetSeniorCitizenID("H0001"), "");
    db.execute("UPDATE Patient_Data..tbMaster SET SeniorCitizenID = 'SC-77'");
    EXPECT_EQ(app::GetSeniorCitizenID("H0001"), "SC-77");
    EXPECT_EQ(app::GetSeniorCitizenID("H9999"), "");
}

// The discount code must be listed for the visit's own account, here C0001. An unknown visit is
// false.
TEST_F(Lookups, EmployeeAccountsMayUseTheirDiscountCodes) {
    testkit::addPatient(db, {});
    testkit::addAdmission(db, visit("000451B", "C0001"));
    db.execute("INSERT INTO Build_File..tbcoEmployeeAccountDiscount VALUES ('C0001', 'DC')");
    EXPECT_TRUE(app::CheckEmployeeAccount("000451B", "DC"));
    EXPECT_FALSE(app::CheckEmployeeAccount("000451B", "ED"));
    EXPECT_FALSE(app::CheckEmployeeAccount("999999B", "DC"));
}

// Rows with status C or X do not count as pending, but a row inserted without a status does.
TEST_F(Lookups, PendingRequestsAreThoseNotChargedOrCancelled) {
    EXPECT_FALSE(app::CheckPendingRequest("100001"));
    db.execute("INSERT INTO Station..tbNurseCommunicationFile (IDNum, RevenueID, Status) VALUES "
               "('100001', 'LB', 'C'), ('100001', 'XR', 'X')");
    EXPECT_FALSE(app::CheckPendingRequest("100001"));
    db.execute(
        "INSERT INTO Station..tbNurseCommunicationFile (IDNum, RevenueID) VALUES ('100001', 'PH')");
    EXPECT_TRUE(app::CheckPendingRequest("100001"));
}

// Unconsolidating deletes the consolidation row and the charge line carrying its RefNum, CONS-1,
// while the other line on the same visit stays. Without a session it returns false.
TEST_F(Lookups, UnconsolidatingRemovesTheConsolidationAndItsLines) {
    testkit::addPatient(db, {});
    testkit::addAdmission(db, {});
    testkit::addCharge(db, line("100001", "LB", "CONS-1"));
    testkit::addCharge(db, line("100001", "LB", "CS0000009"));
    db.execute("INSERT INTO Billing..tbBillConsolidation (IDNum, OPDIDNum, HospNum, RefNum) "
               "VALUES ('100001', '000451B', 'H0001', 'CONS-1')");
    EXPECT_TRUE(app::CheckConsolidations("000451B"));

    EXPECT_TRUE(app::UnconsolidateAccount("100001", "H0001"));
    EXPECT_FALSE(app::CheckConsolidations("000451B"));
    EXPECT_EQ(db.scalar("SELECT RefNum FROM Billing..tbBillDailyBill"), "CS0000009");
    app::releaseComponents();
    EXPECT_FALSE(app::UnconsolidateAccount("100001", "H0001")); // failures give False
}

} // namespace
