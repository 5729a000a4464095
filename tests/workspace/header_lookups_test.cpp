/*
 * Checks the lookups behind a workspace's header: the attending doctor, the business class and
 * package caption, the company-multiple flag, the Form 1 notice, the SOA user name and the first
 * account's company, along with clockAhead. The fixture adds one patient and one admission before
 * each test. Each test then inserts or updates the rows a lookup reads and compares the result.
 */
#include "builders.h"
#include "program_session.h"
#include "workspace/header_lookups.h"

namespace {

class HeaderLookups : public testkit::ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        testkit::addPatient(db);
        testkit::addAdmission(db);
    }
};

TEST_F(HeaderLookups, AttendingDoctorWithAndWithoutMiddleName) {
    db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, MiddleName, LastName) "
               "VALUES ('D1', 'JUAN', 'SANTOS', 'CRUZ'), ('D2', 'JUAN', '', 'CRUZ'), "
               "('D3', 'JUAN', NULL, 'CRUZ'), ('D4', 'JUAN', '   ', 'CRUZ')");
    // The name is DR., then the first name, the middle initial with a point and the last name,
    // each after a space. An empty, NULL or blank middle name leaves two spaces, and an unknown
    // doctor leaves DR. with three spaces.
    const std::pair<const char*, const char*> cases[] = {{"D1", "DR. JUAN S. CRUZ"},
                                                         {"D2", "DR. JUAN  CRUZ"},
                                                         {"D3", "DR. JUAN  CRUZ"},
                                                         {"D4", "DR. JUAN  CRUZ"},
                                                         {"NONE", "DR.   "}};
    for (const auto& [doctor, name] : cases) {
        db.execute("UPDATE Patient_Data..tbPatient SET AttendingDr1 = ?", {doctor});
        EXPECT_EQ(workspace::GetAttendingDr(QStringLiteral("100001")), QString::fromLatin1(name))
            << doctor;
    }
    // A patient number with no record gives an empty string, not the DR. frame.
    EXPECT_EQ(workspace::GetAttendingDr(QStringLiteral("999999")), QString());
}

TEST_F(HeaderLookups, BusinessClassAndPackageMakeTheCaption) {
    db.execute("INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES ('H', 'HMO')");
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Class) VALUES "
               "('C1', 'ACME HEALTH', 'H'), ('C2', 'BETA TRADING', NULL)");
    // H0001, with no company row, reads as PERSONAL. C1 gives its class's description, and C2,
    // which has no class, gives its own company name.
    EXPECT_EQ(workspace::GetBusinessClass(QStringLiteral("H0001")), QStringLiteral("PERSONAL"));
    EXPECT_EQ(workspace::GetBusinessClass(QStringLiteral("C1")), QStringLiteral("HMO"));
    EXPECT_EQ(workspace::GetBusinessClass(QStringLiteral("C2")), QStringLiteral("BETA TRADING"));
    // The package is added in parentheses only when one is given.
    EXPECT_EQ(workspace::windowCaption(QStringLiteral("HMO"), QStringLiteral("PKG A")),
              QStringLiteral("HMO (Package: PKG A)"));
    EXPECT_EQ(workspace::windowCaption(QStringLiteral("HMO"), QString()), QStringLiteral("HMO"));
}

TEST_F(HeaderLookups, PackageNameOfTheAdmission) {
    // Empty until tbPatient2 links the admission to a package, whose name then comes from
    // tbCoAdmPackage.
    EXPECT_EQ(workspace::GetPackageName(QStringLiteral("100001")), QString());
    db.execute(
        "INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package) VALUES ('P1', 'PKG A')");
    db.execute("INSERT INTO Patient_Data..tbPatient2 (IDNum, PackageID) VALUES ('100001', 'P1')");
    EXPECT_EQ(workspace::GetPackageName(QStringLiteral("100001")), QStringLiteral("PKG A"));
}

TEST(ClockAhead, WrapsPastMidnight) {
    EXPECT_EQ(workspace::clockAhead(QTime(9, 5, 7), 3600), QStringLiteral("10:05:07"));
    EXPECT_EQ(workspace::clockAhead(QTime(9, 5, 7), 600), QStringLiteral("09:15:07"));
    // Adding past midnight wraps, so 23:30 plus an hour is 00:30:00, with each field two digits.
    EXPECT_EQ(workspace::clockAhead(QTime(23, 30), 3600), QStringLiteral("00:30:00"));
    EXPECT_EQ(workspace::clockAhead(QTime(23, 55), 600), QStringLiteral("00:05:00"));
}

TEST_F(HeaderLookups, CompanyMultipleReadsTheTableTheNumberBelongsTo) {
    EXPECT_FALSE(workspace::isCompanyMultiple(QStringLiteral("100001")));
    db.execute("UPDATE Patient_Data..tbPatient SET isMultiple = NULL");
    // A NULL isMultiple reads as false, the same as no flag.
    EXPECT_FALSE(workspace::isCompanyMultiple(QStringLiteral("100001")));
    db.execute("UPDATE Patient_Data..tbPatient SET isMultiple = 1");
    EXPECT_TRUE(workspace::isCompanyMultiple(QStringLiteral("100001")));
    // 123B has no out-patient record yet, and once one is added its flag is read from
    // tbOutPatient, not tbPatient.
    EXPECT_FALSE(workspace::isCompanyMultiple(QStringLiteral("123B")));
    testkit::AdmissionSpec visit;
    visit.idNum = QStringLiteral("123B");
    testkit::addAdmission(db, visit);
    db.execute("UPDATE Patient_Data..tbOutPatient SET isMultiple = 1");
    EXPECT_TRUE(workspace::isCompanyMultiple(QStringLiteral("123B")));
}

TEST_F(HeaderLookups, Form1NoticeByClient) {
    using workspace::Form1Notice;
    const QString id = QStringLiteral("100001");
    EXPECT_EQ(workspace::form1Notice(QStringLiteral("DEMO"), id, true), Form1Notice::Leave);
    db.execute("INSERT INTO Medicare..tbMedForm1 (IDNum) VALUES ('100001')");
    // DEMO gives Add only when a tbMedForm1 row exists and the last argument is true.
    EXPECT_EQ(workspace::form1Notice(QStringLiteral("DEMO"), id, true), Form1Notice::Add);
    EXPECT_EQ(workspace::form1Notice(QStringLiteral("DEMO"), id, false), Form1Notice::Leave);
    // KWJ gives ReplaceAll only once tbQualityObjective holds a non-empty Form1UserID, and Leave
    // before that, even with the tbMedForm1 row present.
    EXPECT_EQ(workspace::form1Notice(QStringLiteral("KWJ"), id, false), Form1Notice::Leave);
    db.execute(
        "INSERT INTO Medicare..tbQualityObjective (IDNum, Form1UserID) VALUES ('100001', '')");
    EXPECT_EQ(workspace::form1Notice(QStringLiteral("KWJ"), id, false), Form1Notice::Leave);
    db.execute("UPDATE Medicare..tbQualityObjective SET Form1UserID = 'U1'");
    EXPECT_EQ(workspace::form1Notice(QStringLiteral("KWJ"), id, false), Form1Notice::ReplaceAll);
}

TEST_F(HeaderLookups, SoaUserNameFallsBackOnlyForNull) {
    const QString user = QStringLiteral("TEST CLERK");
    EXPECT_EQ(workspace::GetSOAUserName(QStringLiteral("100001"), user), user);
    db.execute("UPDATE Patient_Data..tbPatient SET SOAUserName = ''");
    // An empty name comes back empty, since only NULL takes the given user's name.
    EXPECT_EQ(workspace::GetSOAUserName(QStringLiteral("100001"), user), QString());
    // An unknown patient gives empty, not the fallback.
    EXPECT_EQ(workspace::GetSOAUserName(QStringLiteral("999999"), user), QString());
}

TEST_F(HeaderLookups, SecondAccountFallsBackOnlyWhenTheFirstIsNull) {
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
               "('C1', 'ACME'), ('C2', 'BETA')");
    db.execute("UPDATE Patient_Data..tbPatient SET accountnumII = 'C2'");
    // With accountnum1 as the fixture leaves it, the company comes from accountnumII, C2.
    EXPECT_EQ(workspace::GetAccountNum1Company(QStringLiteral("100001")), QStringLiteral("BETA"));
    db.execute("UPDATE Patient_Data..tbPatient SET accountnum1 = ''");
    // An empty accountnum1 is not NULL, so there is no fallback and no company.
    EXPECT_EQ(workspace::GetAccountNum1Company(QStringLiteral("100001")), QString());
    db.execute("UPDATE Patient_Data..tbPatient SET accountnum1 = 'C1'");
    EXPECT_EQ(workspace::GetAccountNum1Company(QStringLiteral("100001")), QStringLiteral("ACME"));
}

} // namespace
