/*
 * Checks that OpenOutPatient opens only numbers that exist as out-patient visits. An unknown
 * number, an admission number, an empty number and text shaped like a quoted SQL condition all
 * return false.
 */
#include "builders.h"
#include "components/patient_search.h"
#include "data_folder.h"

namespace {

using components::AdmissionNumber;

class OutPatientVisit : public testkit::DatabaseTest {
protected:
    OutPatientVisit() {
        EXPECT_TRUE(search.InitConnection(db, QString()));
        testkit::addPatient(db);
        testkit::addAdmission(db, {.idNum = "OPD0001"});
        testkit::addAdmission(db, {.idNum = "100001"});
    }
    components::clsPatientSearch search;
};

TEST_F(OutPatientVisit, OpensOnlyAVisitThatExists) {
    EXPECT_TRUE(search.clsoutpatient().OpenOutPatient(AdmissionNumber("OPD0001")));
    EXPECT_FALSE(search.clsoutpatient().OpenOutPatient(AdmissionNumber("OPD0002")));
    // An admission is not a visit.
    EXPECT_FALSE(search.clsoutpatient().OpenOutPatient(AdmissionNumber("100001")));
    EXPECT_FALSE(search.clsoutpatient().OpenOutPatient(AdmissionNumber("")));
    EXPECT_FALSE(search.clsoutpatient().OpenOutPatient(AdmissionNumber("' OR '1'='1")));
}

} // namespace
