/*
 * Tests inpatient::AdmissionChecks against a seeded database. IsDiscountRevenue looks up a revenue
 * code, and only when that code is flagged per-day does it store the code's limit in the member
 * dblAllowDiscountPerDay. IsDiscountRange then judges an admission by that stored limit, the class
 * of the admission's company and how many days ago it was admitted, so the limit has to be set
 * before the range is checked. CheckIfVatExemptChargesExists is static and reads only the saved
 * VAT-exempt amounts.
 */
#include "base/dates.h"
#include "builders.h"
#include "data_folder.h"
#include "inpatient/admission_checks.h"

#include <gtest/gtest.h>

namespace {

// A per-day discount "SD" and companies of class "Y" (limited by days) and "N".
class AdmissionChecks : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        // SD is flagged per-day ('1') with a limit of 5, and ND is not flagged ('0') with 9, so a
        // lookup of ND must never set 9.
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP, "
                   "billingactive, isAllowedDiscountPerDay, AllowDiscountPerDay) VALUES "
                   "('SD', 'SPECIAL DISCOUNT', 'C', 'D', 'Y', '1', 5), "
                   "('ND', 'NOT PER DAY', 'C', 'D', 'Y', '0', 9)");
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Class) VALUES ('CY', 'Y'), "
                   "('CN', 'N')");
    }
    void admit(const QString& account, int daysAgo) {
        // Every case starts with no patients, so IDNum 1001 is the only admission and it has the
        // case's account and date.
        db.execute("DELETE FROM Patient_Data..tbPatient");
        testkit::AdmissionSpec admission;
        admission.idNum = QStringLiteral("1001");
        admission.accountNum = account;
        // The date is counted back from the server's clock, not the test machine's, and the time
        // is 23:50. With daysAgo 5 and a server date of the 12th, the admission is on the 7th at
        // 23:50.
        admission.admDate =
            base::sqlDate(db.serverNow().date().addDays(-daysAgo)) + QStringLiteral(" 23:50:00");
        testkit::addAdmission(db, admission);
    }

    inpatient::AdmissionChecks checks;
};

TEST_F(AdmissionChecks, OnlyAnActivePerDayDiscountSetsTheLimit) {
    EXPECT_FALSE(checks.IsDiscountRevenue(db, QStringLiteral("ND")));
    // The failed ND lookup leaves the limit at its starting value of 0.
    EXPECT_EQ(checks.dblAllowDiscountPerDay, 0);
    EXPECT_TRUE(checks.IsDiscountRevenue(db, QStringLiteral("SD")));
    EXPECT_EQ(checks.dblAllowDiscountPerDay, 5);
    EXPECT_FALSE(checks.IsDiscountRevenue(db, QStringLiteral("ND")));
    // A later failed lookup keeps the limit from the last lookup that succeeded, so it stays 5
    // rather than resetting.
    EXPECT_EQ(checks.dblAllowDiscountPerDay, 5);
}

TEST_F(AdmissionChecks, TheRangeLimitsOnlyCompaniesOfClassY) {
    struct Case {
        const char* name;
        double limit;
        const char* account; // empty: the patient's own account
        int daysAgo;
        bool inRange;
    };
    // With a limit of 5, 3 days is in range and 5 days is not, so the limit is exclusive. Class N
    // and the patient's own account pass even at 30 days, and a limit of 0 refuses even a same-day
    // class Y admission.
    for (const Case& c :
         {Case{"class Y within", 5, "CY", 3, true}, Case{"class Y at the limit", 5, "CY", 5, false},
          Case{"class N", 5, "CN", 30, true}, Case{"own account", 5, "", 30, true},
          Case{"no limit set", 0, "CY", 0, false}}) {
        admit(QString::fromLatin1(c.account), c.daysAgo);
        checks.dblAllowDiscountPerDay = c.limit;
        EXPECT_EQ(checks.IsDiscountRange(db, QStringLiteral("1001")), c.inRange) << c.name;
    }
    // An IDNum with no admission is out of range.
    EXPECT_FALSE(checks.IsDiscountRange(db, QStringLiteral("9999"))) << "no admission";
}

TEST_F(AdmissionChecks, VatExemptChargesAreASavedAmountOtherThanZero) {
    EXPECT_FALSE(inpatient::AdmissionChecks::CheckIfVatExemptChargesExists(db, "1001"));
    // A saved amount of 0 does not count as a charge.
    db.execute("INSERT INTO Billing..tbBillVatExempt (IDNum, Amount) VALUES ('1001', 0)");
    EXPECT_FALSE(inpatient::AdmissionChecks::CheckIfVatExemptChargesExists(db, "1001"));
    db.execute("INSERT INTO Billing..tbBillVatExempt (IDNum, Amount) VALUES ('1002', 120)");
    // The padded " 1002 " still finds the row, so the IDNum is matched after trimming.
    EXPECT_TRUE(inpatient::AdmissionChecks::CheckIfVatExemptChargesExists(db, " 1002 "));
}

} // namespace
