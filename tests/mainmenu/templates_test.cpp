// The templates of the main menu's dialogs, rendered over a small hospital.
#include "base/money.h"
#include "checkout_paths.h"
#include "mainmenu_fixture.h"
#include "report/report.h"
#include "report/report_service.h"

namespace {

// Seeds two patients, four admissions, discharge and billing dates, one Medicare charge, four
// revenue codes and six charge lines between 14 and 16 March 2023, then points the report service
// at the test database.
class MainMenuTemplates : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        testkit::addPatient(db);
        testkit::addPatient(db, mm::patient("H0002", "SANTOS", "MARIA", "P"));
        testkit::addAdmission(db, mm::admission("100001"));
        testkit::addAdmission(db, mm::admission("100002", "H0002", "C0001"));
        testkit::addAdmission(db, mm::admission("000001A", "H0002"));
        testkit::addAdmission(db, mm::admission("000002A", "H0001"));
        db.execute("UPDATE Patient_Data..tbPatient SET DcrDate = '2023-03-15 10:00:00', "
                   "BillingDate = '2023-03-15 09:00:00' WHERE IDNum = '100001'");
        // With no WHERE clause, every out-patient row gets a discharge time on the 15th, so both
        // 000001A and 000002A fall under kind "0".
        db.execute("UPDATE Patient_Data..tbOutPatient SET DcrDate = '2023-03-15 11:00:00'");
        // 000002A has a Medicare charge, and the personal discharge list is expected to leave it
        // out and keep 000001A alone.
        db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
                   "VALUES ('000002A', 'LB', 100)");
        testkit::addRevenueCode(db, mm::revenueCode("LB", "LABORATORY"));
        testkit::addRevenueCode(db, mm::revenueCode("XR", "X-RAY"));
        // PH is the only code built with the extra arguments, and the dispensed cases list only
        // its PARACETAMOL line.
        testkit::addRevenueCode(db, mm::revenueCode("PH", "PHARMACY", "D", true));
        testkit::addRevenueCode(db, mm::revenueCode("PY", "PAYMENT", "C"));
        charge("100001", "LB", "CBC", "CS1", 450, "2023-03-14 08:00:00");
        charge("100001", "PH", "PARACETAMOL", "CS4", 85.5, "2023-03-15 07:00:00", 10);
        charge("100001", "PY", "OR-1", "OR-1", -200, "2023-03-15 09:30:00", 1, "C");
        charge("100002", "XR", "CHEST PA", "CS2", 780, "2023-03-15 08:30:00");
        // 23:59:59 is still on the 15th, while the next line at midnight belongs to the 16th, so
        // the 03/15 revenue cases include 000001A's FBS and leave out 000002A's CBC.
        charge("000001A", "LB", "FBS", "CS3", 320, "2023-03-15 23:59:59");
        charge("000002A", "LB", "CBC", "CS5", 450, "2023-03-16 00:00:00");

        auto& settings = report::service().settings();
        settings.connection = &db;
        settings.shippedFolder = testkit::reportsDir();
        settings.company = app::gCompany;
        settings.companyAddress = app::gCompanyAddress;
    }

    void charge(const char* idNum, const char* revenue, const char* item, const char* ref,
                double amount, const char* when, double quantity = 1, const char* drCr = "D") {
        // Quantity defaults to 1 and the debit/credit mark to "D"; only the payment line passes
        // "C".
        testkit::addCharge(db, mm::line(idNum, revenue, item, ref, amount, when, quantity, drCr));
    }

    QStringList rows(const QString& file, const QVariantList& values, int column = -1) {
        // As the expectations show, with the default column of -1 each rendered row comes back as
        // its fields joined by '|'; a column index keeps only that field.
        return renderedRows(db, file, values, column);
    }
    QString subtitle(const QString& file, const QVariantList& values) {
        report::service().LoadReport(file, values);
        // Loads the template with its parameter values, renders the current report against the
        // test database and returns its first section's subtitle.
        return report::service().current()->rendered(db)->sections[0].subtitle;
    }
};

TEST_F(MainMenuTemplates, PersonalAccountsWithBalancesAsOfTheDay) {
    // Admitted before the report dates: an admission of a later day owes nothing on them.
    for (const char* table : {"Patient_Data..tbPatient", "Patient_Data..tbOutPatient"})
        db.execute(QStringLiteral("UPDATE %1 SET AdmDate = '2023-03-01 08:00:00'").arg(table));
    // As of 03/15, 100001 owes 450 + 85.50 - 200 = 335.50, so the 85.50 line counts as its total
    // and is not multiplied by its quantity of 10; 000001A owes its 320 FBS. On 03/14 only the 450
    // CBC existed.
    EXPECT_EQ(rows("PersonalAccountsWithBalances.rpt", {"03/15/2023", "Rizal Ave."}),
              QStringList({"DELA CRUZ, JUAN S|100001|335.50", "SANTOS, MARIA P|000001A|320.00"}));
    EXPECT_EQ(rows("PersonalAccountsWithBalances.rpt", {"03/14/2023", "Rizal Ave."}),
              QStringList({"DELA CRUZ, JUAN S|100001|450.00"}));
}

TEST_F(MainMenuTemplates, BilledPatientsOfTheDay) {
    EXPECT_EQ(rows("ListOfBilledPatients.rpt", {"03/15/2023", "Rizal Ave."}, 1),
              QStringList{"100001"});
    EXPECT_TRUE(rows("ListOfBilledPatients.rpt", {"03/16/2023", "Rizal Ave."}).isEmpty());
}

TEST_F(MainMenuTemplates, DischargesOfTheDayByPatientKind) {
    EXPECT_EQ(rows("DischargesForTheDay.RPT", {"Rizal Ave.", "03/15/2023", "1"}, 1),
              QStringList{"100001"});
    EXPECT_EQ(rows("DischargesForTheDay.RPT", {"Rizal Ave.", "03/15/2023", "0"}, 1),
              QStringList({"000001A", "000002A"}));
    EXPECT_TRUE(rows("DischargesForTheDay.RPT", {"Rizal Ave.", "03/14/2023", "1"}).isEmpty());
    // The file name is given here in lower case, and the template is still expected to load.
    EXPECT_EQ(subtitle("dischargesfortheday.rpt", {"Rizal Ave.", "03/15/2023", "1"}),
              "Discharged on 03/15/2023");
}

TEST_F(MainMenuTemplates, VisitsDischargedWithoutPhic) {
    EXPECT_EQ(rows("DischargesForTheDayPersonal.RPT", {"Rizal Ave.", "03/15/2023", "0"}, 1),
              QStringList{"000001A"});
}

TEST_F(MainMenuTemplates, VerificationListsTheDocumentsLines) {
    // The reference "cs2 ", lower case with a trailing blank, still finds CS2; the row shows the
    // 12-hour time, the revenue code and name, the item, the quantity 1 and 780.00.
    EXPECT_EQ(rows("Verification.rpt", {"cs2 ", "Rizal Ave."}).join("\n").toStdString(),
              "SANTOS, MARIA P|100002|03/15/2023 08:30 AM|XR|X-RAY|CHEST PA|1|780.00");
    EXPECT_TRUE(rows("Verification.rpt", {"", "Rizal Ave."}).isEmpty());
}

TEST_F(MainMenuTemplates, OverStayingPatientsComeFromTheProcedure) {
    db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, Status, BillUpTo) "
               "VALUES ('100002', 'N', '2023-03-15 08:00:00')");
    EXPECT_EQ(rows("ListOfMGHorOverstayingPx.rpt", {"SAN ROQUE HOSPITAL", "Rizal Ave."}, 1),
              QStringList{"100002"});
}

// One parameterised case: the template, the revenue code filter ("ALL" or one code), the patient
// type letter, the expected values and the column they are read from.
struct RevenueCase {
    const char* file;
    const char* code;
    const char* patientType;
    QStringList column; // the listed column
    int columnIndex;
};

class RevenueTemplates : public MainMenuTemplates,
                         public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueTemplates, ListTheDaysChargesOfTheGroupAndCode) {
    const RevenueCase& c = GetParam();
    // The template takes the date, the code, the patient type, the date again and "N", in that
    // order.
    EXPECT_EQ(rows(c.file, {"03/15/2023", c.code, c.patientType, "03/15/2023", "N"}, c.columnIndex),
              c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RevenueTemplates,
    ::testing::Values(
        // Detailed: the date-time column first, lines by department; payments are no income.
        RevenueCase{"DailyRevenueChargesGross.rpt", "ALL", "A", {"000001A", "100001", "100002"}, 3},
        RevenueCase{"DailyRevenueChargesGross.rpt", "ALL", "I", {"100001", "100002"}, 3},
        RevenueCase{"DailyRevenueChargesGross.rpt", "ALL", "O", {"000001A"}, 3},
        RevenueCase{"DailyRevenueChargesGross.rpt", "ALL", "C", {"000001A", "100001"}, 3},
        RevenueCase{"DailyRevenueChargesGross.rpt", "LB", "A", {"000001A"}, 3},
        RevenueCase{"DailyRevenueChargesGross_Acctng.rpt", "ALL", "I", {"H0001", "C0001"}, 4},
        RevenueCase{"DailyRevenueChargesGross_Dispensed.rpt", "ALL", "D", {"100001"}, 3},
        RevenueCase{
            "DailyRevenueChargesGrossOC.rpt", "ALL", "A", {"PARACETAMOL", "FBS", "CHEST PA"}, 2},
        RevenueCase{"DailyRevenueCharges.rpt", "ALL", "A", {"320.00", "85.50", "780.00"}, 8},
        RevenueCase{"DailyRevenueChargesOC.rpt", "XR", "A", {"CHEST PA"}, 2},
        RevenueCase{"DailyRevenueChargesSummary.rpt", "ALL", "A", {"LB", "PH", "XR"}, 0},
        RevenueCase{
            "DailyRevenueChargesSummaryGross.rpt", "ALL", "A", {"320.00", "85.50", "780.00"}, 3},
        RevenueCase{"DailyRevenueChargesSummaryGross_Acctng.rpt",
                    "ALL",
                    "A",
                    {"H0002", "H0001", "C0001"},
                    0},
        RevenueCase{
            "DailyRevenueChargesSummaryGrossDispensed.rpt", "ALL", "D", {"PARACETAMOL"}, 0}));

} // namespace
