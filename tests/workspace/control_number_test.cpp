/*
 * Tests assignControlNumber, which takes the next value from the single PxControlNum counter row
 * and stores the formatted number on the patient's row. It uses the OPD counter for the visit
 * OP123 (written to tbOutPatient) and the IPD counter for the admission 100001 (written to
 * tbPatient). The number is the prefix, the year and month, and the counter zero-padded to six
 * digits. The tests also cover a missing counter row and two connections drawing at the same time.
 */
#include "builders.h"
#include "data_folder.h"
#include "workspace/control_number.h"

#include <QSet>
#include <thread>

namespace {

class ControlNumbers : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::AdmissionSpec visit;
        visit.idNum = QStringLiteral("OP123");
        testkit::addAdmission(db, visit);
        testkit::addAdmission(db);
    }
    // The table name is spliced into the SQL with arg, so only the fixed names these tests pass go
    // there.
    QString stored(const char* table, const char* idNum) {
        return db
            .scalar(QStringLiteral("SELECT ControlNum FROM Patient_Data..%1 WHERE IDNum = ?")
                        .arg(QString::fromLatin1(table)),
                    {QString::fromLatin1(idNum)})
            .toString();
    }
};

TEST_F(ControlNumbers, AVisitDrawsTheOutPatientCounterAndKeepsItsNumber) {
    db.execute("INSERT INTO Patient_Data..PxControlNum (IPD, OPD) VALUES (7, 123)");
    // Blanks around the id are ignored. OPD goes from 123 to 124, padded to 000124, after "OPD"
    // and 202303: "OPD202303000124".
    EXPECT_EQ(workspace::assignControlNumber(db, " OP123 ", QDate(2023, 3, 15)), "OPD202303000124");
    EXPECT_EQ(stored("tbOutPatient", "OP123"), "OPD202303000124");
    // Only the OPD counter moves; IPD stays at 7.
    EXPECT_EQ(db.scalar("SELECT IPD || '/' || OPD FROM Patient_Data..PxControlNum").toString(),
              "7/124");
}

TEST_F(ControlNumbers, AnAdmissionDrawsTheInPatientCounter) {
    db.execute("INSERT INTO Patient_Data..PxControlNum (IPD, OPD) VALUES (7, 123)");
    // IPD goes from 7 to 8, giving "IPD202303000008".
    EXPECT_EQ(workspace::assignControlNumber(db, "100001", QDate(2023, 3, 15)), "IPD202303000008");
    EXPECT_EQ(stored("tbPatient", "100001"), "IPD202303000008");
}

TEST_F(ControlNumbers, TheCounterGrowsPastSixDigits) {
    db.execute("INSERT INTO Patient_Data..PxControlNum (IPD, OPD) VALUES (0, 999999)");
    // The padding is a minimum width. 999999 + 1 is written in full as 1000000, seven digits.
    EXPECT_EQ(workspace::assignControlNumber(db, "OP123", QDate(2023, 3, 1)), "OPD2023031000000");
}

TEST_F(ControlNumbers, AMissingCounterRowStartsAtOne) {
    // With no counter row, the first draw gives 1 and the next gives 2, so the first call creates
    // the row.
    EXPECT_EQ(workspace::assignControlNumber(db, "OP123", QDate(2023, 3, 1)), "OPD202303000001");
    EXPECT_EQ(workspace::assignControlNumber(db, "OP123", QDate(2023, 3, 1)), "OPD202303000002");
}

TEST_F(ControlNumbers, TwoWorkstationsDrawingAtOnceNeverShareANumber) {
    db.execute("INSERT INTO Patient_Data..PxControlNum (IPD, OPD) VALUES (0, 0)");
    QStringList drawn[2];
    std::thread workstations[2];
    for (int w = 0; w < 2; ++w)
        workstations[w] = std::thread([this, &drawn, w] {
            auto connection = folder.openAnother();
            for (int i = 0; i < 20; ++i)
                drawn[w] << workspace::assignControlNumber(*connection, "OP123", QDate(2023, 3, 1));
        });
    // Both threads are joined before drawn is read.
    for (auto& t : workstations)
        t.join();
    const QStringList& a = drawn[0];
    const QStringList& b = drawn[1];
    const QStringList all = a + b;
    // 40 distinct numbers, with the counter ending at 40, show that no two draws from different
    // connections got the same value.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 40);
    EXPECT_EQ(db.scalar("SELECT OPD FROM Patient_Data..PxControlNum").toInt(), 40);
}

} // namespace
