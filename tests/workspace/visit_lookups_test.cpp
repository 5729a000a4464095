/*
 * Checks the single-value look-ups that read a visit's out-patient record, and the save of a typed
 * credit limit. SetUp adds the visit OP123 and the admission 123 for one patient, so each look-up
 * can be checked against both records. setVisit patches the visit row and creditLine reads back
 * the stored limit. The id "NONE" checks what each look-up gives when there is no record. A test
 * that runs only on the server stalls a backend process to check how a save that got no answer is
 * reported and kept from overwriting a later one.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "builders.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/statement_observer.h"
#include "program_session.h"
#include "stopped_session.h"
#include "workspace/header_lookups.h"
#include "workspace/visit_header.h"
#include "workspace/visit_slots.h"

#include <QScopeGuard>
#include <QTest>
#include <optional>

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
    // The assignments are pasted into the SET clause, while values are bound to its '?'
    // placeholders.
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
    // A missing visit gives "0.00", the same as a NULL limit.
    EXPECT_EQ(workspace::visitCreditLimit("NONE"), "0.00");
}

TEST_F(VisitLookups, ATypedCreditLimitIsStoredOnlyWhenItIsAnAmount) {
    // Grouped input is accepted, and nullopt means no error message.
    ASSERT_EQ(workspace::saveVisitCreditLimit("OP123", "1,234.5"), std::nullopt);
    EXPECT_DOUBLE_EQ(creditLine().toDouble(), 1234.5);
    // Each input is rejected in turn: a negative, three decimals, an exponent, misplaced grouping,
    // text and empty. The stored 1234.5 stays after every one.
    for (const char* typed : {"-100", "12.345", "1e20", "1,2,3", "abc", ""}) {
        EXPECT_EQ(workspace::saveVisitCreditLimit("OP123", QString::fromLatin1(typed)),
                  std::optional<QString>("Please enter a valid amount in Credit Limit."))
            << typed;
        EXPECT_DOUBLE_EQ(creditLine().toDouble(), 1234.5) << typed;
    }
}

// The server takes a credit limit and does not answer it (its process stalls): the clerk is told
// that whether it was saved is not known, and types another. The stalled process would go on to
// store the first over the second; nothing typed after it is written until that session is ended
// and gone, so that the amount typed last is the one stored.
TEST_F(VisitLookups, ACreditLimitGivenUpIsNeverStoredOverOneTypedAfterIt) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    db::Connection& c = app::session();
    // A short answer wait makes the stalled save give up rather than hang.
    c.setAnswerWait(1000);
    // The lambda returns an empty string on success, or the DbError's message.
    const auto save = [](const char* typed) {
        try {
            EXPECT_EQ(workspace::saveVisitCreditLimit("OP123", QString::fromLatin1(typed)),
                      std::nullopt);
            return QString();
        } catch (const db::DbError& e) {
            return e.message();
        }
    };
    // Polls pg_stat_activity until the backend pid is gone, for up to 20 seconds.
    const auto gone = [this](qint64 pid) {
        return QTest::qWaitFor(
            [&] {
                return db
                    .query("SELECT 1 FROM pg_stat_activity WHERE pid = CAST(? AS integer)", {pid})
                    .eof();
            },
            20000);
    };
    // Clears both observers even when an ASSERT leaves the test early.
    const auto forget = qScopeGuard([] {
        db::setStatementObserver({});
        db::setAnswerWaitObserver({});
    });
    const struct {
        const char* name;
        // Whether the stalled process goes on while the next amount waits for its session.
        bool goesOnMeanwhile;
    } cases[] = {{"the stalled process goes on meanwhile", true},
                 {"the stalled process stays stalled", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(save("5,000"), QString());
        // The backend pid of the app's own connection, which is the process that gets stalled.
        const qint64 pid = c.scalar("SELECT pg_backend_pid()").toLongLong();
        std::optional<testkit::StoppedSession> stalled;
        // Stops that backend the first time a statement on c sets CreditLine. The !stalled check
        // keeps it to one stop per case.
        db::setStatementObserver([&](const db::Connection& on, const QString& sql,
                                     const QVariantList&) {
            if (&on == &c && !stalled && sql.contains("CreditLine = ?"))
                stalled.emplace(pid, 30000);
        });
        const QString first = save("6,000");
        db::setStatementObserver({});
        EXPECT_TRUE(first.contains("whether this was saved is not known")) << first.toStdString();
        // The clerk types the amount again, larger.
        db::startAction();
        // Once the second save has waited 500 or more, the stalled process is let go in the case
        // where it goes on.
        db::setAnswerWaitObserver([&](qint64 waited) {
            if (k.goesOnMeanwhile && waited >= 500)
                stalled->resume();
        });
        const QString second = save("6,500");
        db::setAnswerWaitObserver({});
        // If the stall ends, the second save goes through. If not, the save refuses and 5000 stays
        // stored. The stalled session must then end and be gone before a retry succeeds.
        if (k.goesOnMeanwhile) {
            EXPECT_EQ(second, QString());
        } else {
            EXPECT_TRUE(second.contains("may still store what this workstation sent it"))
                << second.toStdString();
            EXPECT_TRUE(second.contains("nothing was saved now")) << second.toStdString();
            EXPECT_DOUBLE_EQ(creditLine().toDouble(), 5000);
            stalled.reset();
            ASSERT_TRUE(gone(pid));
            db::startAction();
            EXPECT_EQ(save("6,500"), QString());
        }
        // Whatever the stalled process did is over once it is gone.
        stalled.reset();
        ASSERT_TRUE(gone(pid));
        // Both cases end with 6500, so the given-up 6,000 never lands over it.
        EXPECT_DOUBLE_EQ(creditLine().toDouble(), 6500);
    }
}

// Class 'H' on the visit's company gives rate class "C". Any other class, or no visit, gives "A".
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
    // Without an AdmNum the number is empty.
    EXPECT_EQ(workspace::consolidatedNumber("OP123"), "");
    setVisit("AdmNum = '12345'");
    EXPECT_EQ(workspace::consolidatedNumber("OP123"), "12345");
}

TEST_F(VisitLookups, OnlyAStoredOneExcludesPhic) {
    // Only "1" excludes PHIC. "0", empty, NULL and "2" do not, and neither does a missing visit.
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
    // The admission's package comes from tbPatient2, while the visit's comes from its own row.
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
    // A NULL SOA user falls back to the clerk given. A stored empty string is returned as empty,
    // and a missing record gives empty.
    EXPECT_EQ(workspace::GetSOAUserName("123", "CLERK"), "CLERK");
    setVisit("SOAUserName = ''");
    EXPECT_EQ(workspace::GetSOAUserName("OP123", "CLERK"), "");
    EXPECT_EQ(workspace::GetSOAUserName("NONE", "CLERK"), "");
}

TEST_F(VisitLookups, ThePartitionMasterNamesItsCompanies) {
    // With no master row the result is nullopt.
    EXPECT_EQ(workspace::LoadMultipleCompanyMaster("OP123"), std::nullopt);
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
               "('C1', 'ACME '), ('C3', 'BETA')");
    db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
               "Account1, Account3) VALUES ('OP123', 'H0001', 'C1', 'C3')");
    const auto master = workspace::LoadMultipleCompanyMaster("OP123");
    ASSERT_TRUE(master);
    // The primary is named "PERSONAL". The five company slots follow in account order, with names
    // kept untrimmed and blank where no account is set, and accounts() runs parallel to them.
    EXPECT_EQ(master->names(), (QStringList{"PERSONAL", "ACME ", "", "BETA", "", ""}));
    EXPECT_EQ(master->accounts(), (QStringList{"H0001", "C1", "", "C3", "", ""}));
}

} // namespace
