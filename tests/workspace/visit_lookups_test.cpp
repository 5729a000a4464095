#include "app/program_state.h"
#include "builders.h"
#include "components/current_user.h"
#include "program_session.h"
#include "workspace/header_lookups.h"
#include "workspace/visit_header.h"
#include "workspace/visit_slots.h"

namespace {

class VisitLookups : public testkit::ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        testkit::addPatient(db);
        testkit::AdmissionSpec visit;
        visit.idNum = QStringLiteral("OP123");
        testkit::addAdmission(db, visit);
        testkit::AdmissionSpec admission;
        admission.idNum = QStringLiteral("123");
        testkit::addAdmission(db, admission);
    }
    void setVisit(const char* assignments, const QVariantList& values = {}) {
        db.execute(QStringLiteral("UPDATE Patient_Data..tbOutPatient SET %1 WHERE IDNum = 'OP123'")
                       .arg(QString::fromLatin1(assignments)),
                   values);
    }
    QVariant creditLine() {
        return db.scalar("SELECT CreditLine FROM Patient_Data..tbOutPatient WHERE IDNum = 'OP123'");
    }
};

TEST_F(VisitLookups, CreditLimitIsShownGroupedAndZeroWithoutOne) {
    setVisit("CreditLine = 1234.5");
    EXPECT_EQ(workspace::visitCreditLimit("OP123"), "1,234.50");
    setVisit("CreditLine = NULL");
    EXPECT_EQ(workspace::visitCreditLimit("OP123"), "0.00");
    EXPECT_EQ(workspace::visitCreditLimit("NONE"), "0.00");
}

TEST_F(VisitLookups, ATypedCreditLimitIsStoredOnlyWhenItIsAnAmount) {
    ASSERT_EQ(workspace::saveVisitCreditLimit("OP123", "1,234.5"), std::nullopt);
    EXPECT_DOUBLE_EQ(creditLine().toDouble(), 1234.5);
    for (const char* typed : {"-100", "12.345", "1e20", "1,2,3", "abc", ""}) {
        EXPECT_EQ(workspace::saveVisitCreditLimit("OP123", QString::fromLatin1(typed)),
                  std::optional<QString>("Please enter a valid amount in Credit Limit."))
            << typed;
        EXPECT_DOUBLE_EQ(creditLine().toDouble(), 1234.5) << typed;
    }
}

TEST_F(VisitLookups, OnlyAnHmoAccountGivesTheCompanyRateClass) {
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Class) VALUES "
               "('C1', 'HMO A', 'H'), ('C2', 'TRADING', 'C')");
    setVisit("AccountNum = 'C1'");
    EXPECT_EQ(workspace::visitRateClass("OP123"), "C");
    setVisit("AccountNum = 'C2'");
    EXPECT_EQ(workspace::visitRateClass("OP123"), "A");
    EXPECT_EQ(workspace::visitRateClass("NONE"), "A");
}

TEST_F(VisitLookups, ConsolidationNumber) {
    EXPECT_EQ(workspace::consolidatedNumber("OP123"), "");
    setVisit("AdmNum = '12345'");
    EXPECT_EQ(workspace::consolidatedNumber("OP123"), "12345");
}

TEST_F(VisitLookups, OnlyAStoredOneExcludesPhic) {
    const std::pair<QVariant, bool> cases[] = {
        {"1", true}, {"0", false}, {"", false}, {QVariant(), false}, {"2", false}};
    for (const auto& [stored, excluded] : cases) {
        setVisit("isPHIC = ?", {stored});
        EXPECT_EQ(workspace::LoadPHIC("OP123"), excluded) << stored.toString().toStdString();
    }
    EXPECT_FALSE(workspace::LoadPHIC("NONE"));
}

TEST_F(VisitLookups, AVisitsOwnRecordAnswersTheSharedLookUps) {
    db.execute("INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package) VALUES "
               "('P1', 'ER PACKAGE'), ('P2', 'DELIVERY')");
    db.execute("INSERT INTO Patient_Data..tbPatient2 (IDNum, PackageID) VALUES ('123', 'P2')");
    setVisit("PackageID = 'P1', ControlNum = 'OPD1', PHICReady = 2, SOAUserName = 'JDC'");
    db.execute("UPDATE Patient_Data..tbPatient SET ControlNum = 'IPD1', PHICReady = 0, "
               "SOAUserName = NULL WHERE IDNum = '123'");
    EXPECT_EQ(workspace::GetPackageName("OP123"), "ER PACKAGE");
    EXPECT_EQ(workspace::GetPackageName("123"), "DELIVERY");
    EXPECT_EQ(workspace::LoadIPDControlNum("OP123"), std::optional<QString>("OPD1"));
    EXPECT_EQ(workspace::LoadIPDControlNum("123"), std::optional<QString>("IPD1"));
    EXPECT_EQ(workspace::phicReady("OP123"), std::optional<int>(2));
    EXPECT_EQ(workspace::phicReady("123"), std::optional<int>(0));
    EXPECT_EQ(workspace::GetSOAUserName("OP123", "CLERK"), "JDC");
    EXPECT_EQ(workspace::GetSOAUserName("123", "CLERK"), "CLERK");
    setVisit("SOAUserName = ''");
    EXPECT_EQ(workspace::GetSOAUserName("OP123", "CLERK"), "");
    EXPECT_EQ(workspace::GetSOAUserName("NONE", "CLERK"), "");
}

TEST_F(VisitLookups, ThePartitionMasterNamesItsCompanies) {
    EXPECT_EQ(workspace::LoadMultipleCompanyMaster("OP123"), std::nullopt);
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
               "('C1', 'ACME '), ('C3', 'BETA')");
    db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
               "Account1, Account3) VALUES ('OP123', 'H0001', 'C1', 'C3')");
    const auto master = workspace::LoadMultipleCompanyMaster("OP123");
    ASSERT_TRUE(master);
    EXPECT_EQ(master->names(), (QStringList{"PERSONAL", "ACME ", "", "BETA", "", ""}));
    EXPECT_EQ(master->accounts(), (QStringList{"H0001", "C1", "", "C3", "", ""}));
}

} // namespace
