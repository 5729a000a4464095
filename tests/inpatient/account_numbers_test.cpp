/*
 * Checks the database side of inpatient account numbering and billing texts: IPD control numbers,
 * clearance certificate numbers and the one-time billing text message. Each test starts from the
 * one patient and one admission added in SetUp and calls the account functions on a real
 * connection. The concurrency tests draw numbers from two connections at once through
 * testkit::drawConcurrently, then check that none repeats and that the counter ends at the number
 * of draws. Staged write refusals make one table fail, so tests can see what is kept and what is
 * not.
 */
#include "builders.h"
#include "concurrent_draws.h"
#include "data_folder.h"
#include "db/db_error.h"
#include "inpatient/account_actions.h"
#include "staging.h"

namespace {

namespace account = inpatient::account;

class AccountNumbers : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db);
    }
};

TEST_F(AccountNumbers, ControlNumberDrawsTheNextCounterAndStoresIt) {
    db.execute("INSERT INTO Patient_Data..PxControlNum (IPD, OPD) VALUES (124, 7)");
    // The counter 124 is raised to 125 and formatted as IPD, year, month and a six-digit counter;
    // the padded admission number still finds the patient.
    EXPECT_EQ(account::assignIPDControlNumber(db, " 100001 ", QDate(2023, 3, 1)),
              "IPD202303000125");
    EXPECT_EQ(db.scalar("SELECT ControlNum FROM Patient_Data..tbPatient").toString(),
              "IPD202303000125");
    // Only the IPD counter moves; OPD stays at 7.
    EXPECT_EQ(db.scalar("SELECT IPD || '/' || OPD FROM Patient_Data..PxControlNum").toString(),
              "125/7");
}

TEST_F(AccountNumbers, AMissingControlCounterStartsTheSeries) {
    // With no counter row the series starts at 1, and the next call continues at 2.
    EXPECT_EQ(account::assignIPDControlNumber(db, "100001", QDate(2023, 3, 1)), "IPD202303000001");
    EXPECT_EQ(account::assignIPDControlNumber(db, "100001", QDate(2023, 3, 1)), "IPD202303000002");
}

TEST_F(AccountNumbers, ControlNumbersAreUniqueAcrossWorkstations) {
    db.execute("INSERT INTO Patient_Data..PxControlNum (IPD, OPD) VALUES (0, 0)");
    // Two connections draw 50 numbers each; 100 distinct numbers and a counter of 100 show that no
    // draw was lost or repeated.
    const QStringList issued = testkit::drawConcurrently(folder, 2, 50, [](db::Connection& c) {
        return account::assignIPDControlNumber(c, "100001", QDate(2023, 3, 1));
    });
    EXPECT_EQ(issued.size(), 100);
    EXPECT_EQ(testkit::repeated(issued), "");
    EXPECT_EQ(db.scalar("SELECT IPD FROM Patient_Data..PxControlNum").toInt(), 100);
}

TEST_F(AccountNumbers, CertificateNumbersAreUniqueAcrossWorkstations) {
    // A NULL last number starts the series at 1, so 200 draws end at 200 and the next is 201.
    db.execute("INSERT INTO Billing..tbParsLastCertNum (CertNum) VALUES (NULL)");
    const QStringList issued = testkit::drawConcurrently(folder, 2, 100, [](db::Connection& c) {
        return QString::number(account::issueCertificate(c, [](qint64) {}));
    });
    EXPECT_EQ(issued.size(), 200);
    EXPECT_EQ(testkit::repeated(issued), "");
    EXPECT_EQ(account::issueCertificate(db, [](qint64) {}), 201);
}

TEST_F(AccountNumbers, ACertificateWhoseSlipFailsIsGivenBack) {
    db.execute("INSERT INTO Billing..tbParsLastCertNum (CertNum) VALUES (123)");
    // The slip callback throws, and the error reaches the caller.
    EXPECT_THROW(account::issueCertificate(
                     db, [](qint64) { throw db::DbError(QStringLiteral("no template")); }),
                 db::DbError);
    qint64 seen = 0;
    // The failed 124 was not kept: the next issue hands out 124 again, passes it to the callback
    // and stores it.
    EXPECT_EQ(account::issueCertificate(db, [&seen](qint64 n) { seen = n; }), 124);
    EXPECT_EQ(seen, 124);
    EXPECT_EQ(db.scalar("SELECT CertNum FROM Billing..tbParsLastCertNum").toInt(), 124);
}

TEST_F(AccountNumbers, ThePatientIsTextedOnceAndOnlyWithACellNumber) {
    // A text goes only when the patient is not yet marked as texted and has a non-empty cell
    // number.
    const struct {
        QVariant sent;
        QVariant cell;
        bool texted;
    } cases[] = {
        {QVariant(), QStringLiteral("09171234567"), true},
        {1, QStringLiteral("09171234567"), false},
        {0, QVariant(), false},
        {0, QString(), false},
    };
    for (const auto& c : cases) {
        db.execute("UPDATE Patient_Data..tbPatient SET IsSendSMS = ?", {c.sent});
        db.execute("UPDATE Patient_Data..tbMaster SET CellNum = ?", {c.cell});
        db.execute("DELETE FROM Patient_Data..tbSMSOutbox");
        // The trailing space in the admission number still matches.
        EXPECT_EQ(account::sendBillingText(db, "100001 ", "O'BRIEN, ANA", "1001"), c.texted);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Patient_Data..tbSMSOutbox").toInt(),
                  c.texted ? 1 : 0);
    }
    db.execute("UPDATE Patient_Data..tbPatient SET IsSendSMS = NULL");
    db.execute("UPDATE Patient_Data..tbMaster SET CellNum = '0917'");
    // The name passed is what lands in the outbox's EmployeeName.
    EXPECT_TRUE(account::sendBillingText(db, "100001", "O'BRIEN, ANA", "1001"));
    EXPECT_EQ(db.scalar("SELECT EmployeeName FROM Patient_Data..tbSMSOutbox").toString(),
              "O'BRIEN, ANA");
    // The first send marks the patient, so a second call sends nothing.
    EXPECT_FALSE(account::sendBillingText(db, "100001", "ANA", "1001")) << "texted once";
}

TEST_F(AccountNumbers, ATextWhoseMarkFailsIsNotQueued) {
    db.execute("UPDATE Patient_Data..tbMaster SET CellNum = '09171234567'");
    // Writing the texted mark fails, and the call throws before anything is queued.
    testkit::refuseWrites(db, "noMark", "Patient_Data..tbPatient", "UPDATE OF IsSendSMS",
                          "disk full");
    EXPECT_THROW(account::sendBillingText(db, "100001", "ANA", "1001"), db::DbError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Patient_Data..tbSMSOutbox").toInt(), 0);
    testkit::unstage(db, "noMark", "Patient_Data..tbPatient");
    // Once the mark can be written, the same call queues one text.
    EXPECT_TRUE(account::sendBillingText(db, "100001", "ANA", "1001"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Patient_Data..tbSMSOutbox").toInt(), 1);
}

} // namespace
