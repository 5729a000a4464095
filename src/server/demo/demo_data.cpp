/*
 * Fills the database with the demo hospital. fillDemoData reads the demo day, then runs each
 * seeding step in a fixed order inside one transaction, hands moveDates the number of days from
 * kWrittenOn to that day, and commits. The order matters because later steps update or build on
 * rows from earlier ones: inpatientBills updates the admissions that patients() inserted,
 * chargeEntry completes the discharge notice that patientListRows created, and discountDemo's
 * insert-if-absent skips the RA code that chargeEntry already added. Every charge line in this
 * file is written through postLine, which stamps each one with user 1001, and the generation only
 * decides whether secondGeneration runs.
 */
#include "server/demo/demo_data.h"

#include "server/demo/account_maintenance_demo.h"

#include "server/demo/main_menu_demo.h"

#include "base/dates.h"
#include "base/password_hash.h"
#include "db/connection.h"
#include "server/demo/account_partition_demo.h"
#include "server/demo/demo_day.h"
#include "server/demo/demo_names.h"
#include "server/demo/demo_revenue_kinds.h"
#include "server/demo/demo_visits.h"
#include "server/demo/discount_forms_demo.h"
#include "server/demo/loyalty_demo.h"
#include "server/demo/packages_demo.h"
#include "server/demo/refund_allocation_demo.h"
#include "server/demo/room_history_demo.h"
#include "server/demo/visit_billing_demo.h"
#include "server/demo/visit_pages_demo.h"
#include "server/demo/visit_statements_demo.h"

namespace server::demo {

namespace {

// Binds the ten values in column order; ReportViewerSize is stored as the text "100".
void hospital(db::Connection& c) {
    // "DEMO" matches none of the client codes that switch per-client behaviour.
    c.execute("INSERT INTO Patient_Data..tbHospitalInfo (Company, Address1, tinno, ContactNo, "
              "MTSServerName, ClientName, FinanceOfficer, HeadBilling, Administrator, "
              "ReportViewerSize) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {"SAN ISIDRO GENERAL HOSPITAL", "12 Mabini Street, San Isidro", "000-123-456-000",
               "(02) 8123-4567", "LOCAL", "DEMO", "MARIA L. SANTOS", "JOSE R. CRUZ", "ANA P. REYES",
               "100"});
}

// The program adds the other switch columns at start-up; they read 0.
void secondGeneration(db::Connection& c) {
    // The switch lives in Billing..tbHospitalInfo, a table separate from the
    // Patient_Data..tbHospitalInfo that hospital() fills.
    const QString billing = QStringLiteral("Billing");
    const QString table = QStringLiteral("tbHospitalInfo");
    const QString column = QStringLiteral("ActivatePartitionV2");
    // The column check ignores case, and the column is added only when it is absent, so a database
    // that already has ActivatePartitionV2 in any case does not fail on a second add.
    if (!c.columns(billing, table).contains(column, Qt::CaseInsensitive))
        c.addColumn(billing, table, column, QStringLiteral("varchar(10)"));
    // Inserts a row that sets only this switch; as the comment above says, the other switch
    // columns read 0.
    c.execute("INSERT INTO Billing..tbHospitalInfo (ActivatePartitionV2) VALUES ('1')");
}

// Creates two users who share the password "billing": supervisor 1001, who holds every right, and
// clerk 1002, who holds none.
void users(db::Connection& c) {
    // One hash each: a shared salt would show at a glance that both share the password.
    const QString supervisorHash = base::hashPassword(QStringLiteral("billing"));
    const QString clerkHash = base::hashPassword(QStringLiteral("billing"));
    // These 52 letters, A to Z and a to z, become the supervisor's UserRights; the clerk's
    // UserRights is an empty string.
    const QString every = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Two rows of ten bound values each, twenty in all; CanOpenUserSettings is 1 for the
    // supervisor and 0 for the clerk.
    c.execute("INSERT INTO Billing..tbBilling_Users (EmployeeID, LastName, FirstName, "
              "MiddleName, EmployeeName, Position, DepartmentCode, UserRights, PasswordHash, "
              "CanOpenUserSettings) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?), "
              "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {"1001",
               "DELA PAZ",
               "CARMEN",
               "R",
               "CARMEN R. DELA PAZ",
               "BILLING SUPERVISOR",
               "2",
               every,
               supervisorHash,
               1,
               "1002",
               "GARCIA",
               "PEDRO",
               "M",
               "PEDRO M. GARCIA",
               "BILLING CLERK",
               "2",
               "",
               clerkHash,
               0});
    // The supervisor may do everything on the billing windows; the clerk has no row.
    c.execute("INSERT INTO Billing..tbFinancialUserSettings (UserID, FormType, Verify, Reports, "
              "BuildFile, Consolidate, PartitionAccount, ClearanceOverride, Discharge, "
              "UpdateAccount, SOA, UpdateBill, AdjustBill, ClearanceSlip, HPBS, RevokeHBPS, "
              "PaymentRequest, RoomUpgrade, ComputeDiscount, RUVComputation, ResetPartation) "
              "VALUES ('1001', '2', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)");
}

// Inserts the base code tables that later steps refer to: revenue codes, doctors, rooms and zip
// codes.
void codes(db::Connection& c) {
    // Each row holds RevenueID, Description, DrCr and LGRP. The demo posts payments (FP, PY) with
    // DrCr 'C' and negative amounts, and doctors' fees (MD) with 'P'.
    const QList<QVariantList> revenue{
        {"MD", "DOCTOR'S FEE", "P", "F"},   {"XR", "X-RAY", "D", "X"},
        {"LB", "LABORATORY", "D", "L"},     {"US", "ULTRASOUND", "D", "U"},
        {"CT", "CT-SCAN", "D", "C"},        {"PH", "PHARMACY", "D", "D"},
        {"RB", "ROOM AND BOARD", "D", "R"}, {"OP", "OPERATING ROOM", "D", "O"},
        {"FP", "PAYMENT", "C", "P"},        {"PY", "PAYMENT", "C", "P"},
        {"CF", "DISCOUNT", "C", "C"},       {"PW", "PWD DISCOUNT", "C", "C"},
    };
    for (const auto& row : revenue)
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                  "VALUES (?, ?, ?, ?)",
                  row);
    // D001 to D003 are the attending doctors of the admissions and the payees of the fee lines
    // posted later.
    const QList<QVariantList> doctors{{"D001", "RAMOS", "LUIS", "A"},
                                      {"D002", "VILLANUEVA", "TERESA", "B"},
                                      {"D003", "MENDOZA", "ANTONIO", "C"}};
    for (const auto& row : doctors)
        c.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                  "VALUES (?, ?, ?, ?)",
                  row);
    // A room's class letter selects which RateA to RateH column of an exam applies. For example,
    // room 201 (class A) pays CBC at 450 (RateA), and room 310 (class E) pays it at 380 (RateE).
    const QList<QVariantList> rooms{
        {"201", "A", 3500, "PRIVATE SUITE", "SECOND FLOOR STATION"},
        {"202", "B", 2500, "PRIVATE", "SECOND FLOOR STATION"},
        {"203", "B", 2500, "PRIVATE", "SECOND FLOOR STATION"},
        {"301", "D", 1200, "SEMI-PRIVATE", "THIRD FLOOR STATION"},
        {"302", "D", 1200, "SEMI-PRIVATE", "THIRD FLOOR STATION"},
        {"310", "E", 650, "WARD", "THIRD FLOOR STATION"},
    };
    for (const auto& row : rooms)
        c.execute("INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate, Description, "
                  "NurseStation) VALUES (?, ?, ?, ?, ?)",
                  row);
    // These two zip codes are the only ones the patient masters use, 4000 and 1100.
    c.execute("INSERT INTO Build_File..tbcoAddress (ZipCode, Town, Province) VALUES "
              "('4000', 'SAN ISIDRO', 'LAGUNA'), ('1100', 'QUEZON CITY', 'METRO MANILA')");
}

// The pick lists of the code search and the companies and passwords the look-ups read.
void codeLists(db::Connection& c) {
    // Religion, nationality and civil status lists take three entries each; the 'M' civil status
    // is the one inpatientBills gives to the masters.
    c.execute("INSERT INTO Build_File..tbcoReligion (ReligionID, Religion) VALUES "
              "('RC', 'ROMAN CATHOLIC'), ('IG', 'IGLESIA NI CRISTO'), ('IS', 'ISLAM')");
    c.execute("INSERT INTO Build_File..tbcoNationality (NationalityID, Nationality) VALUES "
              "('FIL', 'FILIPINO'), ('AME', 'AMERICAN'), ('CHI', 'CHINESE')");
    c.execute("INSERT INTO Build_File..tbcoCivilStatus (CivilStatusID, CivilStatus) VALUES "
              "('S', 'SINGLE'), ('M', 'MARRIED'), ('W', 'WIDOWED')");
    // The station names match the NurseStation text of the rooms in codes().
    c.execute("INSERT INTO Build_File..tbcoStation (StationID, Station) VALUES "
              "('2F', 'SECOND FLOOR STATION'), ('3F', 'THIRD FLOOR STATION'), "
              "('ER', 'EMERGENCY ROOM')");
    // Companies enough for the ten-account partition to split a bill among more than the first
    // generation's five slots.
    c.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Address, Class, Status) "
              "VALUES ('C0001', 'SAN ISIDRO GENERAL HOSPITAL EMPLOYEES', "
              "'12 Mabini Street, San Isidro', 'E', 'A'), "
              "('C0002', 'LAGUNA MUTUAL HEALTH PLAN', 'Rizal Avenue, Santa Cruz', 'H', 'A'), "
              "('C0003', 'SOUTHERN TRADING CORPORATION', 'National Highway, Calamba', 'C', 'I'), "
              "('C0104', 'CALAMBA CERAMICS INC.', 'Real Street, Calamba', 'C', 'A'), "
              "('C0105', 'LOS BANOS AGRI COOPERATIVE', 'Lopez Avenue, Los Banos', 'C', 'A'), "
              "('C0106', 'GREENFIELD BPO SERVICES', 'Nuvali, Santa Rosa', 'C', 'A'), "
              "('C0107', 'SAN PABLO WATER DISTRICT', 'Rizal Avenue, San Pablo', 'C', 'A'), "
              "('C0108', 'BAY LAKESHORE RESORT', 'Lakeshore Road, Bay', 'C', 'A')");
    // Only C0001, the hospital's employee company, gets discount codes, four of them.
    c.execute("INSERT INTO Build_File..tbcoEmployeeAccountDiscount (AccountNum, DiscountCode) "
              "VALUES ('C0001', 'DC'), ('C0001', 'CQ'), ('C0001', 'ED'), ('C0001', '36')");
    // Rates per room class A to H.
    const QList<QVariantList> exams{
        {"XR", "CHEST PA", "CHEST PA VIEW", 780, 780, 700, 650, 650, 600, 600, 550},
        {"XR", "SKULL AP", "SKULL AP/LATERAL", 950, 950, 850, 800, 800, 750, 750, 700},
        {"LB", "CBC", "COMPLETE BLOOD COUNT", 450, 450, 400, 380, 380, 350, 350, 320},
        {"LB", "FBS", "FASTING BLOOD SUGAR", 320, 320, 300, 280, 280, 260, 260, 240},
        {"US", "WHOLE ABDOMEN", "WHOLE ABDOMEN ULTRASOUND", 1850, 1850, 1700, 1600, 1600, 1500,
         1500, 1400},
        {"CT", "CRANIAL", "CRANIAL CT-SCAN", 6500, 6500, 6200, 6000, 6000, 5800, 5800, 5500},
        {"AU", "PTA", "PURE TONE AUDIOMETRY", 900, 900, 850, 800, 800, 750, 750, 700},
        {"PT", "PT SESSION", "PHYSICAL THERAPY SESSION", 600, 600, 550, 500, 500, 450, 450, 400},
        {"NU", "THYROID SCAN", "THYROID SCAN", 4200, 4200, 4000, 3800, 3800, 3600, 3600, 3400},
        {"PA", "RT SESSION", "RADIOTHERAPY SESSION", 8000, 8000, 7600, 7200, 7200, 6800, 6800,
         6400},
        {"HS", "ECG", "ELECTROCARDIOGRAM", 350, 350, 330, 300, 300, 280, 280, 260},
    };
    // Each exam row binds eleven values: section, exam id, description and the eight class rates.
    for (const auto& row : exams)
        c.execute("INSERT INTO Build_File..tbcoExamination (SectionID, ExamID, Description, "
                  "RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  row);
    // Other-revenue items use the same eight-rate layout as the exams, keyed by revenue code
    // instead of section.
    const QList<QVariantList> otherRevenue{
        {"LB", "LBSERV", "LABORATORY SERVICE FEE", 100, 100, 90, 80, 80, 70, 70, 60},
        {"XR", "XRFILM", "X-RAY FILM, EXTRA", 150, 150, 140, 130, 130, 120, 120, 110},
        {"OP", "ORUSE", "OPERATING ROOM USE", 5000, 5000, 4500, 4000, 4000, 3500, 3500, 3000},
    };
    for (const auto& row : otherRevenue)
        c.execute("INSERT INTO Build_File..tbcoOtherRevenue (RevenueID, ItemID, Description, "
                  "RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  row);
    // Sets the auditor's password row.
    c.execute("INSERT INTO Billing..tbBillPasswords (Auditor) VALUES ('audit')");
}

// Inserts four patients: two admissions and two out-patient visits, with charges and payments
// posted through postLine.
void patients(db::Connection& c) {
    // Each master row holds HospNum, name, sex, birth date and a zip code from codes().
    const QList<QVariantList> masters{
        {"H000101", "BAUTISTA", "ROSARIO", "L", "F", "1950-04-12", "4000"},
        {"H000102", "AQUINO", "MIGUEL", "S", "M", "1984-09-30", "1100"},
        {"H000103", "FERNANDEZ", "LIZA", "T", "F", "1992-01-05", "4000"},
        {"H000104", "TORRES", "DANILO", "P", "M", "1968-11-21", "1100"},
    };
    for (const auto& row : masters)
        c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, "
                  "Sex, BirthDate, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  row);

    const QString inpatient = QStringLiteral("Billing..tbBillDailyBill");
    // 260001 is in the class-A suite 201 and 260002 in the class-D room 301; each admission's
    // AccountNum is the patient's own HospNum.
    c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
              "AttendingDr1) VALUES ('260001', 'H000101', 'H000101', '201', "
              "'2026-12-08 09:30:00', 'D001'), ('260002', 'H000102', 'H000102', '301', "
              "'2026-12-10 14:15:00', 'D002')");
    // Quantity 3 and amount 10,500 make three days at room 201's rate of 3,500; the amount is the
    // line total.
    postLine(c, inpatient,
             {"260001", "H000101", "RB", "201", "CS0000001", "2026-12-08 09:30:00", 3, 10500, "D"});
    // 450 is CBC's RateA, the rate that applies to room 201's class A.
    postLine(c, inpatient,
             {"260001", "H000101", "LB", "CBC", "CS0000002", "2026-12-08 11:00:00", 1, 450, "D"});
    // 780 is CHEST PA's RateA, for room 201's class A.
    postLine(
        c, inpatient,
        {"260001", "H000101", "XR", "CHEST PA", "CS0000003", "2026-12-09 08:20:00", 1, 780, "D"});
    postLine(c, inpatient,
             {"260001", "H000101", "PH", "PARACETAMOL", "CS0000004", "2026-12-09 10:00:00", 10,
              85.5, "D"});
    postLine(c, inpatient,
             {"260001", "H000101", "MD", "D001", "CS0000005", "2026-12-10 16:00:00", 1, 5000, "P"});
    // The payment is posted as a credit with a negative amount, here -5,000 under receipt number
    // OR-100234, which serves as both item and reference.
    postLine(c, inpatient,
             {"260001", "H000101", "PY", "OR-100234", "OR-100234", "2026-12-10 17:00:00", 1, -5000,
              "C"});
    // Two days at room 301's class-D rate: 2 × 1,200 = 2,400.
    postLine(c, inpatient,
             {"260002", "H000102", "RB", "301", "CS0000006", "2026-12-10 14:15:00", 2, 2400, "D"});
    postLine(c, inpatient,
             {"260002", "H000102", "US", "WHOLE ABDOMEN", "CS0000007", "2026-12-11 09:00:00", 1,
              1850, "D"});

    // Out-patient visits use their own charge table and IDs ending in B, with no room.
    const QString outpatient = QStringLiteral("Billing..tbBillOPDailyOut");
    c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate) "
              "VALUES ('000451B', 'H000103', 'H000103', '2026-12-11 08:45:00'), "
              "('000452B', 'H000104', 'H000104', '2026-12-12 07:30:00')");
    // 320 is FBS's RateA.
    postLine(c, outpatient,
             {"000451B", "H000103", "LB", "FBS", "CS0000008", "2026-12-11 08:50:00", 1, 320, "D"});
    postLine(
        c, outpatient,
        {"000452B", "H000104", "CT", "CRANIAL", "CS0000009", "2026-12-12 07:40:00", 1, 6500, "D"});
    // A credit of -6,500 matching the 6,500 CT charge just above.
    postLine(c, outpatient,
             {"000452B", "H000104", "PY", "OR-100301", "OR-100301", "2026-12-12 08:10:00", 1, -6500,
              "C"});
}

// What the in-patient workspace shows of the admissions: classes, services, clerks, credit
// lines, PHIC shares, doctors' fees and their payments, a package and a bill split between two
// guarantor companies.
void inpatientBills(db::Connection& c) {
    // The class codes E, H and C match the Class column of the companies in codeLists.
    c.execute("INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES "
              "('E', 'EMPLOYEES'), ('H', 'HMO'), ('C', 'CORPORATE')");
    c.execute("INSERT INTO Build_File..tbcoService (ServiceID, Description) VALUES "
              "('MED', 'MEDICINE'), ('SUR', 'SURGERY'), ('OB', 'OBSTETRICS')");
    c.execute("INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package) VALUES "
              "('PKG01', 'NORMAL DELIVERY PACKAGE')");
    // The doubled quote escapes the apostrophe in the SQL text; DP is a 'P' code like MD, used
    // below for a payment to a doctor.
    c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
              "VALUES ('DP', 'DOCTOR''S PAYMENT', 'P', 'S')");
    // Fills the surgical and anesthesiology fees for room 201 only.
    c.execute("UPDATE Build_File..tbcoRoom SET AnesthesiologyFee = 2500, SurgicalFee = 8000 "
              "WHERE RoomID = '201'");
    // Has no WHERE clause, so it changes every master inserted so far, which at this point are the
    // four from patients().
    c.execute("UPDATE Patient_Data..tbMaster SET HouseStreet = '45 Rizal Street', "
              "Barangay = 'Poblacion', Telephone = '(049) 501-2345', CivilStatus = 'M'");

    // 260001 gets a credit line of 20,000, clerk 1001 and the three okey flags; 260002 below gets
    // class H, surgery and a credit line of 5,000.
    c.execute("UPDATE Patient_Data..tbPatient SET PatientClass = 'P', ServiceID = 'MED', "
              "Creditline = 20000, BillingClerk = '1001', Remarks = 'FOR PHIC FILING', "
              "OkeyPH = 1, okeylab = 1, okeyxray = 1 WHERE IDNum = '260001'");
    c.execute("UPDATE Patient_Data..tbPatient SET PatientClass = 'H', ServiceID = 'SUR', "
              "Creditline = 5000 WHERE IDNum = '260002'");
    // The PHIC shares of 260001: 3,000 of room and board and 200 of laboratory, plus 1,500 of
    // D001's fee in tbMedicarePF.
    c.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) VALUES "
              "('260001', 'RB', 3000), ('260001', 'LB', 200)");
    c.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) VALUES "
              "('260001', 'D001', 1500)");
    c.execute("INSERT INTO Medicare..tbMedicareMembership (IDNum, MedicareType) VALUES "
              "('260001', 'MEMBER')");
    c.execute("INSERT INTO Medicare..tbMedForm1 (IDNum) VALUES ('260001')");
    const QString inpatient = QStringLiteral("Billing..tbBillDailyBill");
    // Runs between the Medicare rows and the doctor's payment, against the same connection and
    // transaction.
    seniorDiscountDemo(c);
    // A payment of -1,000 to D001, posted with DrCr 'P' against that doctor's 5,000 fee line.
    postLine(
        c, inpatient,
        {"260001", "H000101", "DP", "D001", "DP0000001", "2026-12-11 09:00:00", 1, -1000, "P"});
    // D002's fee of 3,000 for admission 260002.
    postLine(c, inpatient,
             {"260002", "H000102", "MD", "D002", "CS0000011", "2026-12-11 10:00:00", 1, 3000, "P"});

    // A delivery on a package, billed to two companies and the patient, admitted the day before
    // the demo's day so that none of it lies after the moment the folder is made.
    c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
              "AttendingDr1, PatientClass, ServiceID, Creditline, BillingClerk, isMultiple, "
              "accountnum1, OkeyPH, okeylab) VALUES ('260003', 'H000103', 'H000103', '202', "
              "'2026-12-11 06:10:00', 'D003', 'P', 'OB', 50000, '1001', 1, 'C0001', 1, 1)");
    // Links admission 260003 to package PKG01, inserted above.
    c.execute("INSERT INTO Patient_Data..tbPatient2 (IDNum, VIP, PackageID) "
              "VALUES ('260003', 0, 'PKG01')");
    // Hospital charges come to 7,620: 5,000 for two days at room 202's class-B rate of 2,500, plus
    // 450, 1,850 and 320. Fees come to 19,000: 15,000 for D003 and 4,000 for D001.
    const QList<QVariantList> lines{
        {"260003", "H000103", "RB", "202", "CS0000012", "2026-12-11 06:10:00", 2, 5000, "D"},
        {"260003", "H000103", "LB", "CBC", "CS0000013", "2026-12-11 07:00:00", 1, 450, "D"},
        {"260003", "H000103", "US", "WHOLE ABDOMEN", "CS0000014", "2026-12-11 08:00:00", 1, 1850,
         "D"},
        {"260003", "H000103", "PH", "OXYTOCIN", "CS0000015", "2026-12-11 09:00:00", 2, 320, "D"},
        {"260003", "H000103", "MD", "D003", "CS0000016", "2026-12-11 10:00:00", 1, 15000, "P"},
        {"260003", "H000103", "MD", "D001", "CS0000017", "2026-12-11 10:30:00", 1, 4000, "P"},
        {"260003", "H000103", "PY", "OR-100410", "OR-100410", "2026-12-11 11:00:00", 1, -3000, "C"},
        {"260003", "H000103", "FP", "OR-100411", "OR-100411", "2026-12-11 21:15:00", 1, -1500, "C"},
    };
    // Each line goes through postLine, so every one carries user 1001.
    for (const auto& line : lines)
        postLine(c, inpatient, line);
    // Each payer's amount is its hospital and doctors' shares; the patient keeps the rest of the
    // 7,620.00 hospital bill and 19,000.00 of fees.
    c.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
              "PrimaryAccountAmount, HospBillPrimary, ProfFeePrimary, Account1, Account1Amount, "
              "HospBill1, ProfFee1, Account2, Account2Amount, HospBill2, ProfFee2) VALUES "
              "('260003', 'H000103', 11620, 2620, 9000, 'C0002', 10000, 2000, 8000, 'C0001', "
              "5000, 3000, 2000)");
}

// Admission 260004 split by the ten-account editor: three companies in its slots 0, 3 and 7,
// the patient's own account primary.
void tenAccountAdmission(db::Connection& c) {
    // accountnum1 names company C0002 as the first account; the patient's own H000104 stays
    // AccountNum.
    c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
              "AttendingDr1, isMultiple, accountnum1) VALUES ('260004', 'H000104', 'H000104', "
              "'301', '2026-12-11 08:00:00', 'D002', 1, 'C0002')");
    // Hospital charges come to 3,000 + 450 + 780 = 4,230, and the one fee to 2,000.
    const QList<QVariantList> lines{
        {"260004", "H000104", "RB", "301", "CS0000041", "2026-12-11 08:00:00", 1, 3000, "D"},
        {"260004", "H000104", "LB", "CBC", "CS0000042", "2026-12-11 09:00:00", 1, 450, "D"},
        {"260004", "H000104", "XR", "CHEST PA", "CS0000043", "2026-12-11 10:00:00", 1, 780, "D"},
        {"260004", "H000104", "MD", "D002", "CS0000044", "2026-12-11 11:00:00", 1, 2000, "P"},
    };
    for (const auto& line : lines)
        postLine(c, QStringLiteral("Billing..tbBillDailyBill"), line);
    // 4,230.00 of hospital charges and 2,000.00 of fees; the patient keeps what the three
    // companies do not carry.
    c.execute("INSERT INTO Billing..tbParsAccountSlots (IDNum, AccountIndex, AccountNum, Amount, "
              "HospBill, ProfFee) VALUES ('260004', 0, 'C0002', 1500, 1000, 500), "
              "('260004', 3, 'C0001', 1000, 1000, 0), ('260004', 7, 'C0003', 800, 500, 300)");
    // Slots 0, 3 and 7 fill Account1 to Account3 in that order. The primary gets 4,230 - 2,500 =
    // 1,730 and 2,000 - 800 = 1,200, which makes 2,930.
    c.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
              "PrimaryAccountAmount, HospBillPrimary, ProfFeePrimary, Account1, Account1Amount, "
              "HospBill1, ProfFee1, Account2, Account2Amount, HospBill2, ProfFee2, Account3, "
              "Account3Amount, HospBill3, ProfFee3) VALUES ('260004', 'H000104', 2930, 1730, "
              "1200, 'C0002', 1500, 1000, 500, 'C0001', 1000, 1000, 0, 'C0003', 800, 500, 300)");
    // tbparsmaster marks 260004 as split, as account_partition_demo does for 260003.
    c.execute("INSERT INTO Billing..tbparsmaster (IDNum, isMultiple) VALUES ('260004', 1)");
}

// Rows that show the patient list's kinds of row and wake the main window's notices: billed and
// discharged admissions and visits, a nurse's discharge notice, a visit waiting to be
// consolidated; the out-patient password and the users' access codes.
void patientListRows(db::Connection& c) {
    // Has no WHERE clause, so it sets the password on every hospital row, which at this point is
    // the one inserted by hospital().
    c.execute("UPDATE Patient_Data..tbHospitalInfo SET OPDPassword = 'opd'");
    // "1234" and "5678", enciphered with the program's key.
    c.execute("UPDATE Billing..tbBilling_Users SET AccessCode = CASE EmployeeID "
              "WHEN '1001' THEN '5ADD55C4B5' ELSE '5AD955C0B5' END");
    // Three more masters: the patients of 260005 and 260006 and of visit 000453B.
    const QList<QVariantList> masters{
        {"H000205", "SANTOS", "ELENA", "M", "F", "1975-06-18", "4000"},
        {"H000206", "SANTIAGO", "RAMON", "D", "M", "1959-02-27", "1100"},
        {"H000207", "DE LEON", "CRISTINA", "A", "F", "2001-10-03", "4000"},
    };
    for (const auto& row : masters)
        c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, "
                  "Sex, BirthDate, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  row);
    // 260005 is billed to company C0002 and already discharged and billed; 260006 has a NULL
    // discharge date and billing date, so it is still open.
    c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
              "DcrDate, BillingDate, AttendingDr1) VALUES "
              "('260005', 'H000205', 'C0002', '202', '2026-12-01 10:00:00', "
              "'2026-12-05 11:00:00', '2026-12-05 15:30:00', 'D003'), "
              "('260006', 'H000206', 'H000206', '310', '2026-12-11 22:40:00', NULL, NULL, 'D001')");
    // 000453B is discharged and billed; 000454B, which belongs to patient H000101 from patients(),
    // is still open, and gets the one charge below.
    c.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, "
              "DcrDate, BillingDate) VALUES "
              "('000453B', 'H000207', 'H000207', '2026-12-09 09:15:00', '2026-12-09 12:00:00', "
              "'2026-12-09 12:10:00'), "
              "('000454B', 'H000101', 'H000101', '2026-12-07 16:20:00', NULL, NULL)");
    postLine(
        c, QStringLiteral("Billing..tbBillOPDailyOut"),
        {"000454B", "H000101", "XR", "CHEST PA", "CS0000030", "2026-12-07 16:40:00", 1, 780, "D"});
    // Status 'N' for 260002; chargeEntry later adds the rest of this notice's columns.
    c.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, Status, NoticeDate) "
              "VALUES ('260002', 'N', '2026-12-12 08:00:00')");
}

// Discounts: the discount types, their rate rows and a senior citizen's admission with charges
// to discount (admission 260007).
void discountDemo(db::Connection& c) {
    // Each row holds RevenueID, Description, DrCr and LGRP.
    const QList<QVariantList> codes{
        {"RA", "ROOM ACCOMMODATION", "D", "R"},
        {"CS", "SUPPLIES", "D", "S"},
        {"FD", "DOCTOR'S DISCOUNT", "P", "F"},
        {"EM", "EMPLOYEE DISCOUNT", "C", "D"},
    };
    // Inserts a code only when none with that RevenueID exists; the row's own id is appended as
    // the fifth parameter for the NOT EXISTS test. RA is already present from chargeEntry, which
    // runs first, so only CS, FD and EM are added here.
    for (const auto& row : codes)
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                  "SELECT ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM Build_File..tbCoRevenueCode "
                  "WHERE RevenueID = ?)",
                  row + QVariantList{row[0]});
    const QList<QVariantList> types{
        {"CF", "SENIOR CITIZEN"}, {"PW", "PERSON WITH DISABILITY"}, {"EM", "EMPLOYEE DISCOUNT"}};
    // CF and PW come from codes() and EM from just above; all three become credit codes in group
    // 'D', open to billing, with the name given here.
    for (const auto& type : types)
        c.execute("UPDATE Build_File..tbCoRevenueCode SET LGRP = 'D', DrCr = 'C', "
                  "billingactive = 'Y', ItemName = ? WHERE RevenueID = ?",
                  {type[1], type[0]});
    // Each row holds type, revenue code, Rate, NetOfPHIC and SpecialRate, and AccountNum is fixed
    // at '' in the insert; laboratory and X-ray are NetOfPHIC 1.
    const QList<QVariantList> rates{{"EM", "LB", 10, 1, 15},
                                    {"EM", "XR", 10, 1, 15},
                                    {"EM", "PH", 5, 0, 5},
                                    {"EM", "CS", 5, 0, 5},
                                    {"EM", "MD", 10, 0, 10}};
    for (const auto& rate : rates)
        c.execute("INSERT INTO Build_File..tbCoDiscountRates (DiscountType, RevenueID, AccountNum, "
                  "Rate, NetOfPHIC, SpecialRate) VALUES (?, ?, '', ?, ?, ?)",
                  rate);
    // The room-accommodation rate for EM carries isWard 1, NoofDays 3 and BeyondDiscount 0.
    c.execute("INSERT INTO Build_File..tbCoDiscountRates (DiscountType, RevenueID, AccountNum, "
              "Rate, isWard, NoofDays, BeyondDiscount) VALUES ('EM', 'RA', '', 10, 1, 3, 0)");
    // A per-item rate of 12.5 for CBC under EM, besides the rate of 10 for LB as a whole.
    c.execute("INSERT INTO Build_File..tbCoDiscount_PerItem (DiscountCode, RevenueID, ExamID, "
              "Rate) VALUES ('EM', 'LB', 'CBC', 12.5)");

    // Born in 1948, with a senior citizen ID number, and flagged senior in tbPatient2 below.
    c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
              "BirthDate, ZipCode, SeniorCitizenID) VALUES ('H000301', 'GONZALES', 'PEDRO', 'M', "
              "'M', '1948-03-15', '4000', 'SC-4000-01234')");
    c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
              "AttendingDr1) VALUES ('260007', 'H000301', 'H000301', '310', "
              "'2026-12-09 07:30:00', 'D002')");
    c.execute("INSERT INTO Patient_Data..tbPatient2 (IDNum, SeniorCitizen) VALUES ('260007', '1')");
    const QString inpatient = QStringLiteral("Billing..tbBillDailyBill");
    // Three days in ward 310 at 650 each under RA, then laboratory, X-ray, pharmacy and supplies
    // charges, and D002's fee of 6,000.
    const QList<QVariantList> lines{
        {"260007", "H000301", "RA", "310", "CS0000040", "2026-12-09 07:30:00", 1, 650, "D"},
        {"260007", "H000301", "RA", "310", "CS0000041", "2026-12-10 07:30:00", 1, 650, "D"},
        {"260007", "H000301", "RA", "310", "CS0000042", "2026-12-11 07:30:00", 1, 650, "D"},
        {"260007", "H000301", "LB", "CBC", "CS0000043", "2026-12-09 09:00:00", 1, 450, "D"},
        {"260007", "H000301", "XR", "CHEST PA", "CS0000044", "2026-12-09 10:00:00", 1, 780, "D"},
        {"260007", "H000301", "PH", "AMLODIPINE", "CS0000045", "2026-12-10 08:00:00", 10, 672, "D"},
        {"260007", "H000301", "CS", "IV SET", "CS0000046", "2026-12-09 08:00:00", 2, 336, "D"},
        {"260007", "H000301", "MD", "D002", "CS0000047", "2026-12-11 16:00:00", 1, 6000, "P"},
    };
    for (const auto& line : lines)
        postLine(c, inpatient, line);
    // PHIC covers 150 of laboratory and 500 of room for 260007.
    c.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) VALUES "
              "('260007', 'LB', 150), ('260007', 'RA', 500)");
}

// What charge entry reads: the revenue codes open to billing with their item kind, exams of the
// sections that had none, other-revenue items, surgeons and anesthesiologists, doctor bills,
// the revenue match and a discharge notice of a room charged by the hour.
void chargeEntry(db::Connection& c) {
    // Has no WHERE clause, so every revenue code present at this point gets its description as its
    // item name, is opened to billing and gets AR code AR1; codes inserted later are left
    // unchanged.
    c.execute("UPDATE Build_File..tbCoRevenueCode SET ItemName = Description, billingactive = 'Y', "
              "ARCode = 'AR1'");
    c.execute("UPDATE Build_File..tbCoRevenueCode SET WithItems = 'Y', SearchInventory = 1 "
              "WHERE RevenueID = 'PH'");
    c.execute("UPDATE Build_File..tbCoRevenueCode SET WithItems = 'Y' WHERE RevenueID = 'OP'");
    // Each row holds id, description, DrCr, LGRP and WithItems; only MS is 'Y'.
    const QList<QVariantList> revenue{
        {"AU", "AUDIOMETRY", "D", "A", ""},       {"PT", "PHYSICAL THERAPY", "D", "T", ""},
        {"NU", "NUCLEAR MEDICINE", "D", "N", ""}, {"PA", "RADIOTHERAPY", "D", "R", ""},
        {"HS", "HEART STATION", "D", "H", ""},    {"EL", "NEUROLOGY", "D", "E", ""},
        {"MS", "MISCELLANEOUS", "D", "M", "Y"},   {"RA", "ROOM ADJUSTMENT", "D", "R", ""},
        {"RV", "REVERSAL", "C", "C", ""},         {"VT", "VAT ON DOCTOR'S FEE", "D", "F", ""},
    };
    // Binds six values: the description (row[1]) is passed twice, once as Description and once as
    // ItemName.
    for (const auto& row : revenue)
        c.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP, "
                  "WithItems, ItemName, billingactive, ARCode) "
                  "VALUES (?, ?, ?, ?, ?, ?, 'Y', 'AR1')",
                  {row[0], row[1], row[2], row[3], row[4], row[1]});
    // EL and HS had no exams in codeLists; this adds one each.
    c.execute("INSERT INTO Build_File..tbcoExamination (SectionID, ExamID, Description, "
              "RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH) VALUES "
              "('EL', 'EEG', 'ELECTROENCEPHALOGRAM', 2200, 2200, 2100, 2000, 2000, 1900, 1900, "
              "1800), ('HS', '2D ECHO', '2D ECHOCARDIOGRAM', 3200, 3200, 3000, 2900, 2900, 2800, "
              "2800, 2600)");
    c.execute("INSERT INTO Build_File..tbcoOtherRevenue (RevenueID, ItemID, Description, "
              "RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH) VALUES "
              "('MS', 'NEBUL', 'NEBULIZATION', 250, 250, 230, 220, 220, 200, 200, 180), "
              "('MS', 'OXYGEN', 'OXYGEN PER HOUR', 120, 120, 110, 100, 100, 90, 90, 80), "
              "('OP', 'RECOV', 'RECOVERY ROOM USE', 1500, 1500, 1400, 1300, 1300, 1200, 1200, "
              "1100)");
    // S001 is the surgeon and A001 the anesthesiologist, whom the PHIC estimate and the doctor
    // bills below refer to.
    c.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
              "VALUES ('S001', 'NAVARRO', 'ERNESTO', 'G'), ('A001', 'CASTILLO', 'MARIBEL', 'F')");
    // One accreditation about to end, one already ended.
    c.execute("UPDATE Build_File..tbCoDoctor SET PHICExpireDate = ? WHERE DoctorID = 'D002'",
              {base::sqlDate(kWrittenOn.addDays(20))});
    // D003's accreditation is the one that has already ended; D002's date above is counted from
    // kWrittenOn.
    c.execute("UPDATE Build_File..tbCoDoctor SET PHICExpireDate = '2026-01-31' "
              "WHERE DoctorID = 'D003'");
    // The other three doctors are accredited to the end of 2028.
    c.execute("UPDATE Build_File..tbCoDoctor SET PHICExpireDate = '2028-12-31' "
              "WHERE DoctorID IN ('D001', 'S001', 'A001')");
    // Fixed bill items per doctor, with ids 1 to 6.
    c.execute("INSERT INTO Build_File..tbCoDoctorBill (DoctorBillID, DoctorID, Description, "
              "Amount) VALUES (1, 'D001', 'ADMITTING CONSULTATION', 1500), "
              "(2, 'D001', 'DAILY VISIT', 800), (3, 'S001', 'APPENDECTOMY', 25000), "
              "(4, 'S001', 'MINOR SURGERY', 8000), (5, 'A001', 'GENERAL ANESTHESIA', 9000), "
              "(6, 'D002', 'CONSULTATION', 1200)");
    c.execute("INSERT INTO Billing..tbBilling_RevenueMatch (RevenueID, MatchID) VALUES "
              "('VR', 'VR'), ('RD', 'RD')");
    // Completes 260002's notice from patientListRows. BillUpTo falls exactly two days after the
    // admission's 2026-12-10 14:15, with an hourly rate of 150.
    c.execute("UPDATE Station..tbNurseDischargeNotice SET RecordStatus = 'P', "
              "OrderedDate = '2026-12-12 07:30:00', BillUpTo = '2026-12-12 14:15:00', "
              "HourlyRate = 150, Remarks = 'MAY GO HOME', nurse = 'ROSA M. LIM', "
              "MedicalFees = 'SETTLED', FinalDiagnosis = 'ACUTE GASTROENTERITIS', "
              "Procedures = 'NONE' WHERE IDNum = '260002'");
}

// The statement bar offers the by-line partition of a bill among its payers (admission 260003
// has two guarantor companies).
void partitionDemo(db::Connection& c) {
    // Has no WHERE clause; one flag on every Patient_Data hospital row.
    c.execute("UPDATE Patient_Data..tbHospitalInfo SET isHMOTabular = 1");
}

// Closing the bill: one admission whose discharge notice has its bill processing sheet printed
// (status "P", it can close) and one whose notice has not (the close is refused).
void accountClosing(db::Connection& c) {
    // CARMELA has a cell number and ERNESTO has none (NULL).
    c.execute("INSERT INTO Patient_Data..tbMaster (HospNum, LastName, FirstName, MiddleName, "
              "Sex, BirthDate, ZipCode, CellNum) VALUES "
              "('H000302', 'VILLANUEVA', 'CARMELA', 'D', 'F', '1979-06-14', '4000', "
              "'09171234567'), "
              "('H000303', 'NAVARRO', 'ERNESTO', 'B', 'M', '1961-02-03', '1100', NULL)");
    // 260008 has a credit line of 5,000 and remarks; 260009 has a credit line of 0 and NULL
    // remarks.
    c.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, AccountNum, RoomID, AdmDate, "
              "AttendingDr1, Creditline, Remarks) VALUES "
              "('260008', 'H000302', 'H000302', '202', '2026-12-06 13:20:00', 'D001', 5000, "
              "'SENIOR CITIZEN'), "
              "('260009', 'H000303', 'H000303', '301', '2026-12-07 18:45:00', 'D002', 0, NULL)");
    postLine(c, QStringLiteral("Billing..tbBillDailyBill"),
             {"260008", "H000302", "LB", "CBC", "CS0000040", "2026-12-07 08:00:00", 1, 450, "D"});
    postLine(
        c, QStringLiteral("Billing..tbBillDailyBill"),
        {"260009", "H000303", "XR", "CHEST PA", "CS0000041", "2026-12-08 09:00:00", 1, 780, "D"});
    // 260008's notice has RecordStatus 'P' and a billed date; 260009's has 'S' and a NULL billed
    // date.
    c.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, Status, NoticeDate, "
              "RecordStatus, OrderedDate, BilledDate, nurse, FinalDiagnosis) VALUES "
              "('260008', 'N', '2026-12-12 07:30:00', 'P', '2026-12-12 07:00:00', "
              "'2026-12-12 09:00:00', 'RN SANTOS', 'ACUTE GASTROENTERITIS'), "
              "('260009', 'N', '2026-12-12 08:15:00', 'S', '2026-12-12 08:00:00', NULL, "
              "'RN LOPEZ', 'PNEUMONIA')");
    // Sets the counters of the last certificate number (123) and the control numbers (IPD 124, OPD
    // 0).
    c.execute("INSERT INTO Billing..tbParsLastCertNum (CertNum) VALUES (123)");
    c.execute("INSERT INTO Patient_Data..PxControlNum (IPD, OPD) VALUES (124, 0)");
}

// The PHIC estimate: two medicare types with their limits per case type, admission 260001 as an
// intensive case (B) with an appendectomy priced by relative unit values, its surgeon and
// anesthesiologist, and the kind of each of its doctors.
void phicEstimateDemo(db::Connection& c) {
    c.execute("INSERT INTO Medicare..tbMedicareTypes (TypeCode, TypeDescription) VALUES "
              "(1, 'EMPLOYED - PRIVATE SECTOR'), (2, 'INDIVIDUALLY PAYING')");
    // Each row holds category, medicare type, then the room and board, drugs, others, OR limit and
    // surgeon allowance caps; type 2 has lower caps than type 1 in each category.
    const QList<QVariantList> rates{
        {"A", "1", 800, 4200, 3200, 6000, 12000},     {"B", "1", 1100, 14000, 10000, 12000, 16000},
        {"C", "1", 1100, 28000, 21000, 24000, 20000}, {"D", "1", 1100, 40000, 40000, 50000, 25000},
        {"A", "2", 600, 3000, 2500, 4500, 9000},      {"B", "2", 900, 10000, 7500, 9000, 12000},
        {"C", "2", 900, 20000, 15000, 18000, 16000},  {"D", "2", 900, 30000, 30000, 36000, 20000},
    };
    for (const auto& row : rates)
        c.execute("INSERT INTO Medicare..tbMedRates (Category, Type, RoomAndBoard, Drugs, Others, "
                  "ORLimit, SurgeonAllowance) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  row);
    c.execute("INSERT INTO Medicare..tbMedicareMemberCaseType (IDNum, CaseType) "
              "VALUES ('260001', 'I')");
    // 260001 and 260003 both get bill case type 'A'.
    c.execute("INSERT INTO Medicare..tbMedicareBillCaseType (IDNum, CaseType) "
              "VALUES ('260001', 'A'), ('260003', 'A')");
    // 12,000 is APPENDECTOMY's RateA, the amount posted below for 260001 in class-A room 201.
    c.execute("INSERT INTO Build_File..tbcoOtherRevenue (RevenueID, ItemID, Description, "
              "RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH) VALUES "
              "('OP', 'APPEN', 'APPENDECTOMY', 12000, 12000, 11500, 11000, 11000, 10500, 10500, "
              "10000)");
    // APPEN has 80 points; CHOLE has 150 points and no charge line.
    c.execute("INSERT INTO Build_File..tbCoRUV (ItemID, RVSCode, Description, RUVPoints) VALUES "
              "('APPEN', '44950', 'APPENDECTOMY', 80), "
              "('CHOLE', '47562', 'LAPAROSCOPIC CHOLECYSTECTOMY', 150)");
    // A single factor row: 160 for the operating room and 200 for the doctor.
    c.execute("INSERT INTO Build_File..tbCoRUVFactor (ORFactor, DoctorFactor) VALUES (160, 200)");
    const QString inpatient = QStringLiteral("Billing..tbBillDailyBill");
    const QList<QVariantList> lines{
        {"260001", "H000101", "OP", "APPEN", "CS0000050", "2026-12-09 13:00:00", 1, 12000, "D"},
        {"260001", "H000101", "OP", "RECOV", "CS0000051", "2026-12-09 15:00:00", 1, 1500, "D"},
        {"260001", "H000101", "MD", "S001", "CS0000052", "2026-12-09 16:00:00", 1, 20000, "P"},
        {"260001", "H000101", "MD", "A001", "CS0000053", "2026-12-09 16:05:00", 1, 6000, "P"},
    };
    for (const auto& line : lines)
        postLine(c, inpatient, line);
    // RequestDocID is set afterwards by RefNum because postLine writes only its nine columns; this
    // ties the appendectomy charge to surgeon S001.
    c.execute("UPDATE Billing..tbBillDailyBill SET RequestDocID = 'S001' "
              "WHERE IDNum = '260001' AND RefNum = 'CS0000050'");
    // PHIC shares of 9,000 for S001 out of 20,000 and 2,700 for A001 out of 6,000.
    c.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) VALUES "
              "('260001', 'S001', 9000), ('260001', 'A001', 2700)");
    // D001 is the attending doctor (P), S001 the surgeon (S) and A001 the anesthesiologist (A).
    c.execute("INSERT INTO Medicare..tbMedicareDoctorType (IDNum, DoctorCode, DocType) VALUES "
              "('260001', 'D001', 'P'), ('260001', 'S001', 'S'), ('260001', 'A001', 'A')");
}

} // namespace

// Inserts one charge line. `values` must hold nine values in column order, IDNum through DrCr, and
// UserID is always '1001'.
void postLine(db::Connection& c, const QString& table, const QVariantList& values) {
    // The table name is pasted into the SQL text with arg, while the nine values are bound as
    // parameters.
    c.execute(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, RevenueID, ItemID, RefNum, "
                             "TransDate, Quantity, Amount, DrCr, UserID) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1001')")
                  .arg(table),
              values);
}

void masterFileDemo(db::Connection& c);

void fillDemoData(db::Connection& c, DemoGeneration generation) {
    // The demo day is read before the transaction opens.
    const QDate day = demoDay(c);
    // Every step runs inside this transaction, which is committed only after moveDates.
    auto tx = c.transaction();
    hospital(c);
    // Only the second generation gets the ActivatePartitionV2 switch.
    if (generation == DemoGeneration::Second)
        secondGeneration(c);
    users(c);
    codes(c);
    codeLists(c);
    // patients() must come before inpatientBills, which updates the admissions and masters it
    // inserts.
    patients(c);
    inpatientBills(c);
    tenAccountAdmission(c);
    patientListRows(c);
    // chargeEntry comes after patientListRows, whose discharge notice it updates, and before
    // discountDemo, whose RA guard then finds the code already present.
    chargeEntry(c);
    partitionDemo(c);
    accountClosing(c);
    discountDemo(c);
    namesBeyondAToZ(c);
    revenueItemKinds(c);
    masterFileDemo(c);
    outPatientVisits(c);
    // The PHIC estimate adds OP charges to 260001, which by now has its room and fee lines.
    phicEstimateDemo(c);
    mainMenuDemo(c);
    userSettingsDemo(c);
    loyaltyDemo(c);
    dischargeNoticesDemo(c);
    visitBillingDemo(c);
    refundAndAllocationDemo(c);
    discountFormsDemo(c);
    accountMaintenanceDemo(c);
    roomHistoryDemo(c);
    visitPagesDemo(c);
    visitStatementsDemo(c);
    packagesDemo(c);
    accountPartitionDemo(c);
    payerStatementsDemo(c);
    // Runs after every seeding step, so each step's rows exist when moveDates receives the day
    // count from kWrittenOn to the demo day.
    moveDates(c, int(kWrittenOn.daysTo(day)));
    // Nothing is committed unless every step above and moveDates have finished.
    tx.commit();
}

} // namespace server::demo
