// The main menu's report templates, one family of data at a time, over a small hospital.
#include "base/dates.h"
#include "checkout_paths.h"
#include "mainmenu_fixture.h"
#include "report/report.h"
#include "report/report_service.h"

namespace {

// Every test starts from three patients and three revenue codes. The extra "C" argument to PY is
// also passed to the SD discount code added later. The report service reads this test database and
// the checked-out templates folder.
class ReportFamilies : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        testkit::addPatient(db);
        testkit::addPatient(db, mm::patient("H0002", "SANTOS", "MARIA", "P"));
        testkit::addPatient(db, mm::patient("H0003", "REYES", "ARTURO", "C"));
        testkit::addRevenueCode(db, mm::revenueCode("LB", "LABORATORY"));
        testkit::addRevenueCode(db, mm::revenueCode("XR", "X-RAY"));
        testkit::addRevenueCode(db, mm::revenueCode("PY", "PAYMENT", "C"));
        auto& settings = report::service().settings();
        settings.connection = &db;
        settings.shippedFolder = testkit::reportsDir();
    }

    // Adds one charge line with a quantity of 1. Payments and discounts pass "C" and a negative
    // amount.
    void charge(const char* idNum, const char* revenue, const char* item, double amount,
                const char* when, const char* drCr = "D") {
        testkit::addCharge(db, mm::line(idNum, revenue, item, "CS1", amount, when, 1, drCr));
    }
    // Gives one string per data row, holding the chosen cell. With the default column, the tests
    // compare whole rows joined by "|".
    QStringList rows(const QString& file, const QVariantList& values, int column = -1) {
        return renderedRows(db, file, values, column);
    }
    // The texts of the report's grand-total line.
    QStringList grandTotal(const QString& file, const QVariantList& values) {
        // Only the first section is searched, and an empty list comes back when the report has no
        // grand-total line.
        report::service().LoadReport(QStringLiteral("REPORTS_TEST\\") + file, values);
        const auto rendered = report::service().current()->rendered(db);
        for (const report::Line& line : rendered->sections[0].lines)
            if (line.kind == report::LineKind::ReportTotal) {
                QStringList cells;
                for (const report::Cell& cell : line.cells)
                    cells << cell.text;
                return cells;
            }
        return {};
    }
};

// Three admissions, of which only the first two are cash-basis. The second gets a billing date and
// the third a DCR date, so each report below can pick out a different one.
TEST_F(ReportFamilies, OpenAdmissionsByTheirBills) {
    testkit::addAdmission(db, mm::admission("100001"));
    testkit::addAdmission(db, mm::admission("100002", "H0002"));
    testkit::addAdmission(db, mm::admission("100003", "H0003"));
    db.execute("UPDATE Patient_Data..tbPatient SET CashBasis = 1 WHERE IDNum IN ('100001', "
               "'100002')");
    db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2023-03-14 10:00:00' "
               "WHERE IDNum = '100002'");
    db.execute("UPDATE Patient_Data..tbPatient SET DcrDate = '2023-03-14 12:00:00' "
               "WHERE IDNum = '100003'");
    charge("100001", "LB", "CBC", 12000, "2023-03-13 08:00:00");
    charge("100001", "PY", "OR-1", -1500, "2023-03-13 09:00:00", "C");
    charge("100002", "XR", "CHEST PA", 780, "2023-03-13 08:00:00");

    // Only 100001, the one with a laboratory charge, is listed under the "LB" filter.
    EXPECT_EQ(rows("CashBasisPatients.rpt", {"2", "LB", "", "Rizal Ave."}, 1),
              QStringList{"100001"});
    // With room 101 in station 2F and 100002 moved to room 102, filtering on "2F" still keeps only
    // 100001.
    db.execute("INSERT INTO Build_File..tbcoStation (StationID, Station) VALUES ('2F', "
               "'SECOND FLOOR')");
    db.execute("INSERT INTO Build_File..tbcoRoom (RoomID, NurseStation) VALUES ('101', "
               "'SECOND FLOOR')");
    db.execute("UPDATE Patient_Data..tbPatient SET RoomID = '102' WHERE IDNum = '100002'");
    EXPECT_EQ(rows("CashBasisPatients.rpt", {"2", "", "2F", "Rizal Ave."}, 1),
              QStringList{"100001"});
    // The "All" template lists both cash-basis admissions.
    EXPECT_EQ(rows("CashBasisPatientsAll.rpt", {"1", "", "", "Rizal Ave."}, 1),
              QStringList({"100001", "100002"}));
    // 12,000.00 charged less the 1,500.00 payment leaves 10,500.00, making 100001 the only
    // admission at or above the 10,000 mark.
    EXPECT_EQ(rows("ListOfPatientsWith10000Up.RPT", {"Rizal Ave."}).join("\n").toStdString(),
              "DELA CRUZ, JUAN S|100001|101||12,000.00|0.00|1,500.00|10,500.00");
    // 100002 has a billing date, so its bill counts as closed.
    EXPECT_EQ(rows("AdmissionsWithClosedBills.RPT", {"Rizal Ave."}, 1), QStringList{"100002"});
    // 100003 was discharged without a billing date.
    EXPECT_EQ(rows("DischargesWithOpenBills.rpt", {"Rizal Ave."}, 1), QStringList{"100003"});
    // The discharged 100003 drops out of the census. Column 0 shows the rooms, including the 102
    // set above.
    EXPECT_EQ(rows("DailyCensus.RPT", {"Rizal Ave."}, 2), QStringList({"100001", "100002"}));
    EXPECT_EQ(rows("DailyCensus.RPT", {"Rizal Ave."}, 0), QStringList({"101", "102"}));
    // The deposit line is the 1,500.00 payment, set beside the 12,000.00 charged and the 10,500.00
    // still owed.
    EXPECT_EQ(rows("DepositAccountsDetailed.rpt", {"SAN ROQUE", "Rizal Ave.", "CLERK"}),
              QStringList{"CS1|03/13/2023 09:00 AM|1,500.00|12,000.00|10,500.00"});
}

TEST_F(ReportFamilies, TodaysVisitsWithAndWithoutBills) {
    // Visits are dated on the server's date, because these templates select today's visits.
    // 000003A, dated in early March, is the one that falls outside.
    const QString today = base::sqlDate(db.serverNow().date());
    testkit::addAdmission(db,
                          mm::admission("000001A", "H0001", "", qPrintable(today + " 08:00:00")));
    testkit::addAdmission(db,
                          mm::admission("000002A", "H0002", "", qPrintable(today + " 09:00:00")));
    testkit::addAdmission(db, mm::admission("000003A", "H0003", "", "2023-03-01 09:00:00"));
    // Only 000002A gets a charge, so it alone appears in the with-bills list.
    charge("000002A", "XR", "CHEST PA", 780, qPrintable(today + " 09:30:00"));

    EXPECT_EQ(rows("ListOfDailyCensus.RPT", {"Rizal Ave."}, 1),
              QStringList({"000001A", "000002A"}));
    EXPECT_EQ(rows("ListOfDailyCensus_WithBills.RPT", {"Rizal Ave."}, 1), QStringList{"000002A"});
    EXPECT_EQ(rows("ListOfDailyCensusGroupByBalances.RPT", {"Rizal Ave."}, 1),
              QStringList({"000001A", "000002A"}));
}

// Grouped by balance, the printout heads each group once, its visits by company and name as the
// ungrouped list orders them, though the companies alternate between paid and owing.
TEST_F(ReportFamilies, TodaysVisitsByBalanceHeadEachGroupOnce) {
    const QString today = base::sqlDate(db.serverNow().date());
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES ('C001', "
               "'ACME CORP'), ('C002', 'BETA INC')");
    // A zero charge adds no charge line, leaving that visit fully paid. Two visits per company,
    // plus two without one, give each group a visit from every company.
    const struct {
        const char* idNum;
        const char* hospNum;
        const char* account;
        double charge;
    } visits[] = {{"000001A", "H0001", "C001", 0}, {"000002A", "H0002", "C001", 780},
                  {"000003A", "H0003", "C002", 0}, {"000004A", "H0001", "C002", 450},
                  {"000005A", "H0002", "", 0},     {"000006A", "H0003", "", 320}};
    for (const auto& v : visits) {
        testkit::addAdmission(
            db, mm::admission(v.idNum, v.hospNum, v.account, qPrintable(today + " 08:00:00")));
        if (v.charge > 0)
            charge(v.idNum, "LB", "CBC", v.charge, qPrintable(today + " 09:00:00"));
    }
    report::service().LoadReport(
        QStringLiteral("REPORTS_TEST\\ListOfDailyCensusGroupByBalances.RPT"), {"Rizal Ave."});
    const auto rendered = report::service().current()->rendered(db);
    QStringList printed;
    // Keeps the heading text and each data row's ID cell in printed order, so the sequence shows
    // where each group starts.
    for (const report::Line& line : rendered->sections[0].lines)
        if (line.kind == report::LineKind::GroupHeading)
            printed << line.cells.value(0).text;
        else if (line.kind == report::LineKind::Data)
            printed << line.cells.value(1).text;
    EXPECT_EQ(printed, QStringList({"FULLY PAID", "000001A", "000003A", "000005A", "WITH BALANCE",
                                    "000002A", "000004A", "000006A"}));
    // Ungrouped, the same visits by company and name alone.
    EXPECT_EQ(rows("ListOfDailyCensus.RPT", {"Rizal Ave."}, 1),
              QStringList({"000001A", "000002A", "000004A", "000003A", "000006A", "000005A"}));
}

TEST_F(ReportFamilies, LettersOfAuthorityAndUnusedPackageItemsAsKept) {
    testkit::addAdmission(db, mm::admission("100001"));
    testkit::addAdmission(db, mm::admission("000002A", "H0002", "", "2023-03-10 09:00:00"));
    // L1 is an in-patient letter with an approval number, L2 is dated in April, and L3 is an
    // out-patient letter without an approval number.
    db.execute("INSERT INTO Billing..tbBillLOAInfo (ControlNum, IDNum, AccountNum, ApprovalNo, "
               "LOAAmount, LOADateInformed) VALUES ('L1', '100001', 'C001', 'APP-7', 2500, "
               "'2023-03-12'), ('L2', '100001', 'C002', '', 100, '2023-04-01'), ('L3', "
               "'000002A', 'C001', '', 300, '2023-03-13')");
    db.execute("INSERT INTO Billing..tbPackage_Unused (IDNum, RevenueID, ItemID, Amount, Qty, "
               "PackageCode) VALUES ('000002A', 'LB', 'FBS', '150', '1', 'PKG01')");

    // The approval number where the company gave one, else the letter's own number.
    EXPECT_EQ(rows("LOAMonitoringReport.rpt", {"2023-03-01", "2023-03-31", "I", "", ""}, 3),
              QStringList{"APP-7"});
    // The "O" run picks the out-patient letter, which has no approval number, so its control
    // number L3 is shown.
    EXPECT_EQ(rows("LOAMonitoringReport.rpt", {"2023-03-01", "2023-03-31", "O", "", ""}, 3),
              QStringList{"L3"});
    // The unused FBS item shows in March, and the April range lists nothing.
    EXPECT_EQ(rows("ListOfUnusedPackageItems.rpt", {"2023-03-01", "2023-03-31", "", ""}, 4),
              QStringList{"FBS"});
    EXPECT_TRUE(rows("ListOfUnusedPackageItems.rpt", {"2023-04-01", "2023-04-30", "", ""}, 4)
                    .isEmpty());
}

TEST_F(ReportFamilies, PostedLinesOfTheDayAndPeriod) {
    testkit::addAdmission(db, mm::admission("100001"));
    testkit::addAdmission(db, mm::admission("000001A", "H0002"));
    // The 23:59 line on the 14th shows the day boundary: it is left out of the 15th and is the
    // only line in the 14th's proration.
    charge("100001", "LB", "CBC", 450, "2023-03-14 23:59:00");
    charge("100001", "LB", "FBS", 320, "2023-03-15 07:00:00");
    charge("100001", "XR", "CHEST PA", 780, "2023-03-15 08:00:00");
    charge("100001", "LB", "CBC", 450, "2023-03-15 09:00:00");
    charge("100001", "PY", "OR-1", -1000, "2023-03-15 10:00:00", "C");
    charge("000001A", "XR", "SKULL AP", 950, "2023-03-15 11:00:00");

    // Only in-patient debit lines of the 15th appear, in posting order. The payment is not among
    // them.
    EXPECT_EQ(rows("DailyAuditTrail.rpt", {"03/15/2023", "Rizal Ave.", "I"}, 3),
              QStringList({"LB FBS", "XR CHEST PA", "LB CBC"}));
    // 320 + 780 + 450 = 1,550.00, the sixth cell of the grand-total line.
    EXPECT_EQ(grandTotal("DailyAuditTrail.rpt", {"03/15/2023", "Rizal Ave.", "I"}).value(5),
              "1,550.00");
    // The out-patient run sees only 000001A's 950.00 X-ray.
    EXPECT_EQ(rows("DailyIncomeSummary.rpt", {"03/15/2023", "Rizal Ave.", "O"}),
              QStringList{"XR|X-RAY|1|1|950.00"});
    // For the month, laboratory is 450 + 320 + 450 = 1,220.00 over three lines, and X-ray is one
    // line of 780.00.
    EXPECT_EQ(rows("MonthlyIncomeSummary.rpt", {"03/01/2023", "03/31/2023", "I", "Rizal Ave."}),
              QStringList({"LB|LABORATORY|3|3|1,220.00", "XR|X-RAY|1|1|780.00"}));
    EXPECT_EQ(rows("DailyProration.rpt", {"03/14/2023", "03/14/2023", "Rizal Ave."}),
              QStringList{"LB|LABORATORY|1|1|450.00"});
}

TEST_F(ReportFamilies, DiscountsOfAPeriod) {
    testkit::addRevenueCode(db, mm::revenueCode("SD", "SENIOR DISCOUNT", "C"));
    // Putting SD in LGRP 'D' is what makes its credit lines count as discounts.
    db.execute("UPDATE Build_File..tbCoRevenueCode SET LGRP = 'D' WHERE RevenueID = 'SD'");
    testkit::addAdmission(db, mm::admission("100001"));
    testkit::addAdmission(db, mm::admission("000001A", "H0002"));
    // With no WHERE clause, every admission gets a DCR date of 03/10.
    db.execute("UPDATE Patient_Data..tbPatient SET DcrDate = '2023-03-10 12:00:00'");
    charge("100001", "LB", "CBC", 450, "2023-03-05 08:00:00");
    charge("100001", "SD", "SD", -90, "2023-03-06 08:00:00", "C");
    charge("100001", "SD", "SD", -20, "2023-04-02 08:00:00", "C");
    charge("000001A", "SD", "SD", -50, "2023-03-07 08:00:00", "C");
    const QVariantList march{"03/01/2023", "03/31/2023", "[ALL]", "SAN ROQUE", "Rizal Ave."};

    // The in-patient schedule shows only the March discount of 90.00, and the 20.00 from April
    // falls outside the range. The OP schedule shows 000001A's 50.00.
    EXPECT_EQ(rows("ScheduleofDiscounts.rpt", march, 6), QStringList{"90.00"});
    EXPECT_EQ(rows("ScheduleofOPDiscounts.rpt", march, 6), QStringList{"50.00"});
    EXPECT_EQ(rows("SummaryofDiscounts.rpt", march), QStringList{"SD|SENIOR DISCOUNT|1|90.00"});
    // This report filters by discharge date, so both of 100001's discounts are listed, including
    // the April one.
    EXPECT_EQ(rows("ReportPatientWithDiscountByDcrDate.rpt",
                   {"03/01/2023", "03/31/2023", "SAN ROQUE", "Rizal Ave.", "CLERK"}, 5),
              QStringList({"90.00", "20.00"}));
}

TEST_F(ReportFamilies, BillsAndEventsOfAPeriod) {
    testkit::addAdmission(db, mm::admission("100001"));
    testkit::addAdmission(db, mm::admission("100002", "H0002"));
    // 100001 is billed two hours after its discharge notice and 100002 eight hours after, which
    // puts one inside the objective and one over it.
    db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2023-03-10 11:00:00' "
               "WHERE IDNum = '100001'");
    db.execute("UPDATE Patient_Data..tbPatient SET BillingDate = '2023-03-11 18:00:00' "
               "WHERE IDNum = '100002'");
    db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, Status, NoticeDate) VALUES "
               "('100001', 'N', '2023-03-10 09:00:00'), ('100002', 'N', '2023-03-11 10:00:00')");
    charge("100001", "LB", "CBC", 450, "2023-03-05 08:00:00");
    const QVariantList march{"03/01/2023", "03/31/2023", "SAN ROQUE", "Rizal Ave.", "CLERK"};

    // 100001's 450.00 laboratory charge, and nothing for 100002.
    EXPECT_EQ(rows("WeeklyHospitalBillReport.rpt", march, 3), QStringList({"450.00", "0.00"}));
    EXPECT_EQ(rows("QualityObjectiveDischarges.rpt", march, 5),
              QStringList({"WITHIN OBJECTIVE", "OVER OBJECTIVE"}));
    // This template is loaded without the REPORTS_TEST prefix. The subreport takes its own two
    // dates after the main report is loaded and renders as a second section.
    report::service().LoadReport(QStringLiteral("QualityObjectiveReport2.rpt"), march);
    report::service().LoadSubreport(QStringLiteral("Summary"), {"03/01/2023", "03/31/2023"});
    const auto rendered = report::service().current()->rendered(db);
    ASSERT_EQ(rendered->sections.size(), 2);
    QStringList summary;
    for (const report::Line& line : rendered->sections[1].lines)
        if (line.kind == report::LineKind::Data)
            summary << line.cells[0].text + "|" + line.cells[1].text;
    // One discharge in each category.
    EXPECT_EQ(summary, QStringList({"OVER OBJECTIVE|1", "WITHIN OBJECTIVE|1"}));
}

} // namespace
