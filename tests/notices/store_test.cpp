/*
 * Tests the store functions of notices against the fixture's database: numbering of new
 * certificates, rewriting of recalled ones, refusal of bad input, concurrent saves over separate
 * connections, and the certificate and admitted-patient searches. The fixture's saveProcedure,
 * saveRoom and saveDrug return the number the store gave, and column() flattens one field of a
 * recordset for comparison.
 */
#include "app/session.h"
#include "certificate_fixture.h"
#include "db/db_error.h"
#include "notices/certificate_store.h"

#include <QSet>
#include <thread>

using namespace notices;

namespace {

using CertificateStore = CertificateTest;

// Walks from the first row to eof reading one field as text; an empty recordset gives an empty
// list.
QStringList column(db::Recordset rows, const char* field) {
    QStringList values;
    for (rows.moveFirst(); !rows.eof(); rows.next())
        values << rows.text(field);
    return values;
}

// All four kinds draw from one sequence, so the numbers run 1 to 5 across kinds for one user on
// one day.
TEST_F(CertificateStore, NewCertificatesOfOneUserOnOneDayGetTheirOwnNumbersAcrossTheKinds) {
    EXPECT_EQ(saveProcedure("CRUZ"), "1");
    EXPECT_EQ(saveProcedure("CRUZ"), "2");
    EXPECT_EQ(saveRoom("812"), "3");
    EXPECT_EQ(saveDrug("812", "ALBUMIN"), "4");
    EXPECT_EQ(saveProcedure("CRUZ", "100", 2), "5");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillProcCert WHERE UserID = '1001' AND "
                        "Transdate = '2023-03-05 00:00:00'")
                  .toInt(),
              5);
}

TEST_F(CertificateStore, ARecalledCertificateIsRewrittenUnderItsNumberAndOnlyAsItsKind) {
    saveProcedure("CRUZ");
    saveRoom("812");
    // The fourth argument recalls certificate 1: it is rewritten, with "12,000" stored as 12000,
    // and no row is added.
    EXPECT_EQ(saveProcedure("D'SOUZA", "12,000", 1, "1"), "1");
    EXPECT_EQ(db.scalar("SELECT LastName || '|' || printf('%.2f', Amount) FROM Billing..tbBillProcCert "
                        "WHERE RecordCount = 1")
                  .toString(),
              "D'SOUZA|12000.00");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillProcCert").toInt(), 2);
    // Certificate 2 is a room certificate: a drug or procedure save under its number is refused
    // and changes nothing.
    EXPECT_THROW(saveDrug("812", "ALBUMIN", "2"), db::DbError);
    EXPECT_THROW(saveProcedure("CRUZ", "1", 1, "2"), db::DbError);
    EXPECT_THROW(saveProcedure("CRUZ", "1", 1, "99"), db::DbError);
    // Drug is null on a room row, so COALESCE turns it into empty text and the result is the room
    // alone.
    EXPECT_EQ(db.scalar("SELECT COALESCE(Drug, '') || Room FROM Billing..tbBillProcCert "
                        "WHERE RecordCount = 2")
                  .toString(),
              "201");
    // The three refused saves used up no numbers, so the next new certificate is 3.
    EXPECT_EQ(saveRoom("812"), "3") << "a refused save gives no number away";
}

TEST_F(CertificateStore, AnAmountThatIsNotANumberIsRefusedByTheStore) {
    // Calls the procedure directly with a non-numeric amount: the store itself refuses it and
    // writes no row.
    EXPECT_THROW(app::session().call("Billing..sp_Billing_SaveProcCert",
                                     {"A", "B", "C", "D", "abc", "E", kIssued, "1001", "0", "1"}),
                 db::DbError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillProcCert").toInt(), 0);
}

// Each thread saves 15 certificates over its own connection and writes only its own list; 30
// distinct numbers with a maximum of 30 means no duplicates and no gaps.
TEST_F(CertificateStore, TwoWorkstationsSavingAtOnceGetDifferentNumbers) {
    constexpr int perWorkstation = 15;
    QStringList numbers[2];
    std::thread workstations[2];
    for (int w = 0; w < 2; ++w)
        workstations[w] = std::thread([&, w] {
            auto connection = folder.openAnother();
            for (int i = 0; i < perWorkstation; ++i)
                numbers[w] << saveCertificate(
                    *connection,
                    *saveCall(ProcedureCertificate{"NEW", "CRUZ", "", "", "", "1", "", kIssued}, 1,
                              QStringLiteral("1001")));
        });
    for (auto& w : workstations)
        w.join();
    QSet<QString> all;
    for (const QStringList& list : numbers)
        for (const QString& n : list)
            all.insert(n);
    EXPECT_EQ(all.size(), 2 * perWorkstation);
    EXPECT_EQ(db.scalar("SELECT MAX(RecordCount) FROM Billing..tbBillProcCert").toInt(),
              2 * perWorkstation);
}

// The apostrophe is matched as typed; "d'souza, juan" matches the "last, first" form of the name
// in any case.
TEST_F(CertificateStore, TypedTextWithAnApostropheSavesAndFinds) {
    saveProcedure("D'SOUZA");
    saveProcedure("DELA CRUZ");
    saveRoom("812");
    EXPECT_EQ(column(searchCertificates(app::session(), "D'SOU", 1), "LastName"),
              QStringList{"D'SOUZA"});
    EXPECT_EQ(column(searchCertificates(app::session(), "d'souza, juan", 1), "RecordCount"),
              QStringList{"1"});
    // The room certificate names its patient through the admission.
    EXPECT_EQ(column(searchCertificates(app::session(), "D'SOUZA", 3), "PxName"),
              QStringList{"D'SOUZA, MARIA L"});
    // The admitted-patient search matches a name prefix containing an apostrophe.
    EXPECT_EQ(column(admittedPatients(app::session(), "D'S", 3), "IDNum"), QStringList{"812"});
}

// Searches match a record number, a last-name prefix, or for kinds 3 and 4 an admission id, within
// one kind only, newest first.
TEST_F(CertificateStore, SearchMatchesNumberNamePrefixAndAdmissionOfItsKindNewestFirst) {
    saveProcedure("CRUZ");           // 1
    saveProcedure("CRUZADO");        // 2
    saveProcedure("CRUZ", "100", 2); // 3, MRI
    saveRoom("812");                 // 4
    saveRoom("813");                 // 5
    saveDrug("812", "ALBUMIN");      // 6
    // Moving certificate 1 to a later day puts it before 2 in the unfiltered list.
    db.execute("UPDATE Billing..tbBillProcCert SET Transdate = '2023-03-06 00:00:00' "
               "WHERE RecordCount = 1");
    EXPECT_EQ(column(searchCertificates(app::session(), "", 1), "RecordCount"),
              QStringList({"1", "2"}));
    EXPECT_EQ(column(searchCertificates(app::session(), "cruza", 1), "RecordCount"),
              QStringList{"2"});
    // The text "2" matches certificate 2 by number, not the kind-2 certificate.
    EXPECT_EQ(column(searchCertificates(app::session(), "2", 1), "RecordCount"), QStringList{"2"});
    EXPECT_EQ(column(searchCertificates(app::session(), "", 2), "RecordCount"), QStringList{"3"});
    // "81" matches admissions 812 and 813, and certificate 5 lists before 4.
    EXPECT_EQ(column(searchCertificates(app::session(), "81", 3), "RecordCount"),
              QStringList({"5", "4"}));
    EXPECT_EQ(column(searchCertificates(app::session(), "812", 4), "Drug"), QStringList{"ALBUMIN"});
    EXPECT_EQ(column(searchCertificates(app::session(), "NOBODY", 3), "RecordCount"),
              QStringList());
}

TEST_F(CertificateStore, AdmittedPatientsListTheirRoomAndLeaveTheDischargedOut) {
    db::Recordset rooms = admittedPatients(app::session(), "", 3);
    EXPECT_EQ(column(rooms, "IDNum"), QStringList({"812", "813"}));
    EXPECT_EQ(column(rooms, "ConfinementDate"), QStringList({"03/01/2023", "03/02/2023"}));
    EXPECT_EQ(column(rooms, "RoomID"), QStringList({"201", "301"}));
    // RoomRate comes back as the stored number's text, "1200.5" without padding.
    EXPECT_EQ(column(rooms, "RoomRate"), QStringList({"3500", "1200.5"}));
    EXPECT_EQ(column(rooms, "RoomClass"), QStringList({"A", "D"}));
    db::Recordset drugs = admittedPatients(app::session(), "BAU", 4);
    // For kind 4 the patient list has no room columns.
    EXPECT_EQ(drugs.columns(), QStringList({"IDNum", "PxName", "ConfinementDate"}));
    EXPECT_EQ(column(drugs, "PxName"), QStringList{"BAUTISTA, ROSARIO T"});
    EXPECT_EQ(column(admittedPatients(app::session(), "790", 3), "IDNum"), QStringList());
}

} // namespace
