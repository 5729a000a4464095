/*
 * Checks the fields clsOutPatient fills when OpenOutPatient loads a visit through
 * clsPatientSearch: dates, attending doctor, charge account and service. The fixture gives visit
 * OP1 a company account, a doctor, a service and a billing date. It leaves OP2 with no account and
 * none of those extras, so the two visits show filled values and fallback values.
 */
#include "builders.h"
#include "components/patient_search.h"
#include "data_folder.h"

namespace {

using components::AdmissionNumber;

class OutPatientMembers : public testkit::DatabaseTest {
protected:
    OutPatientMembers() {
        EXPECT_TRUE(search.InitConnection(db, QString()));
        testkit::addPatient(db);
        testkit::addAdmission(db, {.idNum = "OP1", .accountNum = "C1"});
        testkit::addAdmission(db, {.idNum = "OP2", .accountNum = {}});
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) "
                   "VALUES ('C1', 'ACME')");
        db.execute("INSERT INTO Build_File..tbcoService (ServiceID, Description) "
                   "VALUES ('MED', 'MEDICINE')");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, MiddleName, "
                   "LastName) VALUES ('D1', 'ANA', 'LIM', 'REYES')");
        db.execute("UPDATE Patient_Data..tbOutPatient SET AttendingDr1 = 'D1', ServiceID = 'MED', "
                   "BillingDate = '2026-12-02 10:30:00' WHERE IDNum = 'OP1'");
    }
    components::clsPatientSearch search;
};

TEST_F(OutPatientMembers, AnOpenedVisitGivesItsDatesDoctorAccountAndService) {
    components::clsOutPatient& visit = search.clsoutpatient();
    ASSERT_TRUE(visit.OpenOutPatient(AdmissionNumber("OP1")));
    EXPECT_EQ(visit.AdmissionDate, QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    EXPECT_FALSE(visit.DischargeDate.isValid());
    EXPECT_EQ(visit.BillingDate, QDateTime(QDate(2026, 12, 2), QTime(10, 30)));
    // The doctor's name is built as "DR. FIRST M. LAST", with the middle name cut to its initial.
    EXPECT_EQ(visit.Doctor1.CompleteName, "DR. ANA L. REYES");
    EXPECT_EQ(visit.Account.AccountNumber, "C1");
    EXPECT_EQ(visit.Account.Company, "ACME");
    EXPECT_EQ(visit.Service1.Description, "MEDICINE");
}

// A failed open clears the fields of the visit opened before it instead of keeping them. OP2,
// which has no account of its own, reads account H0001 and has no valid billing date.
TEST_F(OutPatientMembers, AVisitNotFoundLeavesNothingOfThePreviousOne) {
    components::clsOutPatient& visit = search.clsoutpatient();
    ASSERT_TRUE(visit.OpenOutPatient(AdmissionNumber("OP1")));
    EXPECT_FALSE(visit.OpenOutPatient(AdmissionNumber("NONE")));
    EXPECT_TRUE(visit.Account.AccountNumber.isEmpty());
    EXPECT_TRUE(visit.Doctor1.CompleteName.isEmpty());
    ASSERT_TRUE(visit.OpenOutPatient(AdmissionNumber("OP2")));
    EXPECT_EQ(visit.Doctor1.CompleteName, "");
    EXPECT_EQ(visit.Account.AccountNumber, "H0001");
    EXPECT_FALSE(visit.BillingDate.isValid());
}

} // namespace
