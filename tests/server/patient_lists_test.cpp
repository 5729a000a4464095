/*
 * Runs the billing patient-list procedures against three registered patients and four bills, and
 * checks which bill numbers each search returns and in what order. The parameterised cases pass
 * name text, hospital number, bill number and room to the master, in-patient and out-patient
 * lists. The ids helper turns each result into its IDNum column. Further tests cover names with Ñ,
 * the SQLite plan of the generated query, the shape of a returned row, and neighbouring procedures
 * for discharging out-patients, closing logins, checking access codes and consolidation.
 */
#include "builders.h"
#include "data_folder.h"
#include "server/procedures/patient_lists.h"

namespace {

using testkit::DatabaseTest;

// Two patients with an admission each, one with a visit too; the first admission billed.
class PatientLists : public testkit::DatabaseTest {
protected:
    // H1 gets bills 905 (room 305) and 905B (no room), while 906 and 907 share room 201; the cases
    // below show 905B as the only bill on the out-patient list. Only 905 receives billing and
    // discharge dates, which the row-shape test reads back.
    PatientLists() {
        testkit::addPatient(db, {"H1", "DELA CRUZ", "ANA", "LEE", "F", "1980-01-01"});
        testkit::addPatient(db, {"H2", "Delos Santos", "Ben", "", "M", "1970-01-01"});
        testkit::addPatient(db, {"H3", "CRUZADO", "JOSE", "P", "M", "1960-01-01"});
        admit("905", "H1", "305");
        admit("906", "H2", "201");
        admit("907", "H3", "201");
        admit("905B", "H1", "");
        db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2023-03-01 10:00:00', "
                   "DcrDate = '2023-02-28 09:00:00' WHERE IDNum = '905'");
    }

    void admit(const QString& idNum, const QString& hospNum, const QString& room) {
        testkit::AdmissionSpec spec;
        spec.idNum = idNum;
        spec.hospNum = hospNum;
        spec.roomId = room;
        testkit::addAdmission(db, spec);
    }

    // Keeps the rows in the order the procedure returns them, so each comparison checks order as
    // well as membership.
    QStringList ids(const QString& procedure, const QVariantList& args) {
        db::Recordset rows = db.call(procedure, args);
        QStringList found;
        for (; !rows.eof(); rows.next())
            found << rows.text("IDNum");
        return found;
    }

    const QString master = QStringLiteral("Billing..sp_Billing_LoadMasterPatients");
};

// The procedure name is given without its database prefix, which the test adds. Master and
// in-patient lists take four arguments (name, hospital number, bill number, room) and the
// out-patient list takes three.
struct ListCase {
    const char* procedure;
    QVariantList args;
    QStringList ids;
};

class PatientListCases : public PatientLists, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PatientListCases, MatchByEachCriterion) {
    EXPECT_EQ(ids(QString("Billing..") + GetParam().procedure, GetParam().args), GetParam().ids);
}

// The empty search lists every bill by last name regardless of case: CRUZADO, DELA CRUZ, Delos
// Santos. Name text matches the start of the last name, so "DEL" finds both D names and "CRUZ"
// finds only CRUZADO. Text after a comma is matched against the first name. A blank name and
// spaces around a hospital number are ignored. A bill number must match whole, as "905" finds no
// out-patient. A room of " 201" finds nothing on the in-patient list.
INSTANTIATE_TEST_SUITE_P(
    Criteria, PatientListCases,
    ::testing::Values(
        ListCase{"sp_Billing_LoadMasterPatients", {"", "", "", ""}, {"907", "905", "905B", "906"}},
        ListCase{"sp_Billing_LoadMasterPatients", {"dela", "", "", ""}, {"905", "905B"}},
        ListCase{"sp_Billing_LoadMasterPatients", {"DEL", "", "", ""}, {"905", "905B", "906"}},
        ListCase{"sp_Billing_LoadMasterPatients", {"CRUZ", "", "", ""}, {"907"}},
        ListCase{"sp_Billing_LoadMasterPatients", {"DELA CRUZ,AN", "", "", ""}, {"905", "905B"}},
        ListCase{
            "sp_Billing_LoadMasterPatients", {"DELA CRUZ, ANA LEE", "", "", ""}, {"905", "905B"}},
        ListCase{"sp_Billing_LoadMasterPatients", {"DELA CRUZ, B", "", "", ""}, {}},
        ListCase{"sp_Billing_LoadMasterPatients", {"O'BRIEN", "", "", ""}, {}},
        ListCase{"sp_Billing_LoadMasterPatients", {" ", " H1 ", "", ""}, {"905", "905B"}},
        ListCase{"sp_Billing_LoadMasterPatients", {"", "", "905B", ""}, {"905B"}},
        ListCase{"sp_Billing_LoadMasterPatients", {"", "", "", "201"}, {"907", "906"}},
        ListCase{"sp_Billing_LoadInPatients", {"", "H1", "", ""}, {"905"}},
        ListCase{"sp_Billing_LoadInPatients", {"", "1", "", ""}, {"905"}},
        ListCase{"sp_Billing_LoadInPatients", {"", "", "", " 201"}, {}},
        ListCase{"sp_Billing_LoadOutPatients", {"", "", ""}, {"905B"}},
        ListCase{"sp_Billing_LoadOutPatients", {"", "", "905"}, {}}));

// Ñ matches across case ("peñ" finds Peña), but it is not treated as N: "PEN" finds only PENA.
TEST_F(PatientLists, NamesWithLettersBeyondAToZAreFoundInEitherCase) {
    testkit::addPatient(db, {"H4", "ACUÑA", "ROSA", "", "F", "1950-01-01"});
    testkit::addPatient(db, {"H5", "Peña", "Jose", "", "M", "1951-01-01"});
    testkit::addPatient(db, {"H6", "IBAÑEZ", "LUZ", "", "F", "1952-01-01"});
    testkit::addPatient(db, {"H7", "MUÑOZ", "ELENA", "", "F", "1953-01-01"});
    testkit::addPatient(db, {"H8", "PENA", "MARIO", "", "M", "1954-01-01"});
    admit("910", "H4", "");
    admit("911", "H5", "");
    admit("912", "H6", "");
    admit("913", "H7", "");
    admit("914", "H8", "");
    const struct {
        const char* typed;
        QStringList ids;
    } cases[] = {
        {"ACUÑA", {"910"}},        {"acuña", {"910"}},   {"AcUñ", {"910"}},   {"PEÑA", {"911"}},
        {"peñ", {"911"}},          {"PEN", {"914"}},     {"IBAÑEZ", {"912"}}, {"MUÑOZ", {"913"}},
        {"muñoz, elena", {"913"}}, {"MUÑOZ, ELENO", {}}, {"ACUÑAS", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(master, {QString::fromUtf8(c.typed), "", "", ""}), c.ids) << c.typed;
}

TEST_F(PatientLists, ANameSearchGoesThroughTheNameIndex) {
    SKIP_ON_SERVER(); // SQLite's own query plan
    for (const auto kind : {server::PatientListKind::InPatients, server::PatientListKind::Both,
                            server::PatientListKind::OutPatients}) {
        const server::PatientListQuery q =
            server::patientListQuery(kind, {QStringLiteral("PEÑ"), "", "", ""});
        // The query is built by patientListQuery for each list kind with the name "PEÑ". Its plan
        // must use ixMasterListOrder and must show no full scan of the m table.
        db::Recordset plan = db.query("EXPLAIN QUERY PLAN " + q.sql, q.params);
        QStringList steps;
        for (; !plan.eof(); plan.next())
            steps << plan.text("detail");
        const QString all = steps.join(" | ");
        EXPECT_TRUE(all.contains("ixMasterListOrder")) << all.toStdString();
        EXPECT_FALSE(all.contains("SCAN m")) << all.toStdString();
    }
}

// Dates come back as MM/dd/yyyy text and columns are looked up without regard to case. A null
// BillingDate reads as an empty QString, not as a null value.
TEST_F(PatientLists, RowsHaveTheNineTextColumnsWithDatesAndNullsReadable) {
    db::Recordset rows = db.call(master, {"", "", "905", ""});
    EXPECT_EQ(rows.columns(),
              (QStringList{"IDNum", "LastName", "FirstName", "MiddleName", "BillingDate", "DcrDate",
                           "AccountNum", "HospNum", "RoomID"}));
    EXPECT_EQ(rows.field("BillingDate").toString(), "03/01/2023");
    EXPECT_EQ(rows.field("dcrDate").toString(), "02/28/2023");
    EXPECT_EQ(rows.field("RoomID").toString(), "305");
    rows = db.call(master, {"", "", "905B", ""});
    EXPECT_EQ(rows.field("BillingDate").toString(), "");
    EXPECT_EQ(rows.field("BillingDate").typeId(), QMetaType::QString);
    EXPECT_EQ(rows.field("RoomID").toString(), "");
}

// After the call, the out-patient visit 905B, which was still open, gets a discharge date and the
// discharging employee 1001. The visit 908B, already closed, keeps its own date and has no
// DischargedBy. The two in-patient bills without a DcrDate (906 and 907) stay open.
TEST_F(PatientLists, DischargingAllOutPatientsTouchesOnlyOpenVisits) {
    admit("908B", "H2", "");
    db.execute("UPDATE Patient_Data..tbOutPatient SET DcrDate = '2023-01-01 08:00:00' "
               "WHERE IDNum = '908B'");
    db.call("Billing..sp_BILLING_DischargeAllOutPatients", {"1001"});
    const db::Recordset visits =
        db.query("SELECT IDNum, DcrDate, DischargedBy FROM Patient_Data..tbOutPatient "
                 "ORDER BY IDNum");
    EXPECT_FALSE(visits.isNull("DcrDate"));
    EXPECT_EQ(visits.text("DischargedBy"), "1001");
    // visits is const, so the copy is the one that steps on to the second row (908B).
    db::Recordset other = visits;
    other.next();
    EXPECT_EQ(other.text("DcrDate"), "2023-01-01 08:00:00");
    EXPECT_TRUE(other.isNull("DischargedBy"));
    EXPECT_TRUE(
        db.query("SELECT 1 FROM Patient_Data..tbPatient WHERE DcrDate IS NULL").recordCount() == 2);
}

// Row 2 is the same user's later session at another workstation.
TEST_F(DatabaseTest, LoggingOutClosesOnlyTheSessionsOwnRow) {
    db.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID) VALUES "
               "(1, '1001'), (2, '1001'), (3, '1002')");
    // The second call names row 3, which belongs to 1002, so that row stays open. Rows 2 and 3
    // remain open, and row 2 comes first.
    db.call("Billing..SP_Billing_UserLogin_Update", {"1001", 1});
    db.call("Billing..SP_Billing_UserLogin_Update", {"1001", 3}); // not 1001's row
    const db::Recordset open = db.query("SELECT LogSequence FROM Billing..tbBilling_UserLogin "
                                        "WHERE LogOutDate IS NULL ORDER BY LogSequence");
    EXPECT_EQ(open.recordCount(), 2);
    EXPECT_EQ(open.integer("LogSequence"), 2);
}

TEST_F(DatabaseTest, UserAccessNeedsTheUsersOwnCode) {
    // A NULL access code does not match an empty one, so 1002 is refused.
    db.execute("INSERT INTO Billing..tbBilling_Users (EmployeeID, LastName, AccessCode) VALUES "
               "('1001', 'CRUZ', '5ADD'), ('1002', 'REYES', NULL)");
    EXPECT_EQ(db.call("Billing..spBilling_CheckUserAccess", {"1001", "5ADD"}).text("LastName"),
              "CRUZ");
    EXPECT_TRUE(db.call("Billing..spBilling_CheckUserAccess", {"1001", "5ADE"}).eof());
    EXPECT_TRUE(db.call("Billing..spBilling_CheckUserAccess", {"1002", ""}).eof());
}

TEST_F(DatabaseTest, CheckIfConsolidatedAnswersForTheAdmission) {
    db.execute("INSERT INTO Billing..tbBillConsolidation (IDNum, OPDIDNum, HospNum) "
               "VALUES ('905', '905B', 'H1')");
    // A bill counts as consolidated only by the IDNum column; the visit stored as OPDIDNum gets no
    // row.
    EXPECT_FALSE(db.call("Billing..sp_Billing_CheckIfConsolidated", {"905"}).eof());
    EXPECT_TRUE(db.call("Billing..sp_Billing_CheckIfConsolidated", {"905B"}).eof());
}

} // namespace
