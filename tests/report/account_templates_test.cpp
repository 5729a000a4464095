#include "builders.h"
#include "report/report.h"
#include "report_fixture.h"
#include "server/demo/demo_data.h"
#include "server/procedures/bill_figures.h"

namespace {

class AccountTemplates : public ReportTest {
protected:
    QStringList rows(const QString& file, const QVariantList& params) {
        service.LoadReport(clientFolder.path() + "\\" + file, params);
        const auto rendered = service.current()->rendered(db);
        QStringList texts;
        for (const auto& line : rendered->sections[0].lines)
            if (line.kind == report::LineKind::Data)
                texts << line.cells[0].text + ": " + line.cells[1].text;
        subtitle = rendered->sections[0].subtitle;
        return texts;
    }
    QString subtitle;
};

TEST_F(AccountTemplates, ClearanceSlipShowsTheAdmissionAndItsCertificate) {
    const QStringList slip =
        rows("ClearanceSlip.rpt",
             {hospitalAddress, "DELA CRUZ, JUAN S", "M", "101", "March 05, 2023", "02:05 PM",
              "TEST CLERK", " 124", "100001", "CLEARED BY CASHIER", "March 06, 2023", "12:00 PM"});
    EXPECT_EQ(subtitle, hospitalAddress);
    EXPECT_EQ(slip, QStringList({"Certificate No.:  124", "Admission No.: 100001",
                                 "Patient: DELA CRUZ, JUAN S", "Sex: M", "Room: 101",
                                 "Effectivity date: March 05, 2023", "Effectivity time: 02:05 PM",
                                 "May stay in the room until: March 06, 2023", "Time: 12:00 PM",
                                 "Remarks: CLEARED BY CASHIER", "Issued by: TEST CLERK"}));
}

TEST_F(AccountTemplates, BillProcessingSheetShowsTheDischargeOrderAndBillTotals) {
    testkit::addPatient(db);
    testkit::addAdmission(db);
    db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
               "VALUES ('LB', 'LABORATORY', 'D', 'L')");
    testkit::addCharge(db);
    db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, RecordStatus, nurse, "
               "FinalDiagnosis, BillUpTo) VALUES ('100001', 'P', 'RN SANTOS', 'PNEUMONIA', "
               "'2026-12-12 12:00:00')");
    const QStringList sheet = rows("HBPSCommunication.rpt", {"100001", hospitalAddress});
    EXPECT_EQ(subtitle, hospitalAddress);
    EXPECT_TRUE(sheet.contains("Admission No.: 100001")) << sheet.join('\n').toStdString();
    EXPECT_TRUE(sheet.contains("Nurse: RN SANTOS"));
    EXPECT_TRUE(sheet.contains("Final diagnosis: PNEUMONIA"));
    EXPECT_TRUE(sheet.contains("Bill up to: 2026-12-12 12:00:00"));
    EXPECT_TRUE(sheet.contains("Hospital bill: 500.00"));
    EXPECT_TRUE(sheet.contains("Total: 500.00"));
}

// The notices' departments add up to the letter's bill before payments: the amount due and
// every payment received, the hospital's and the doctors'.
TEST_F(AccountTemplates, NoticeDepartmentsAddUpToTheLettersFigures) {
    server::demo::fillDemoData(db);
    for (const char* idNum : {"260001", "260003", "260007"}) {
        const server::bill::Figures f = server::bill::figures(db, idNum);
        const base::Money paid = f.payments + f.doctorPayments;
        for (const char* file : {"FirstNotice.rpt", "SecondNotice.rpt", "FinalNotice.rpt"}) {
            SCOPED_TRACE(std::string(idNum) + " " + file);
            QVariantList values(19, QString());
            for (int amount : {8, 10, 12})
                values[amount] = 0.0;
            values[3] = idNum;
            values[6] = f.balance().toDouble();
            values[7] = paid.toDouble();
            service.LoadReport(clientFolder.path() + "\\" + file, values);
            service.LoadSubreport("Departments", {idNum});
            const auto rendered = service.current()->rendered(db);
            ASSERT_EQ(rendered->sections.size(), 2);
            const report::Line& billed = rendered->sections[0].lines.value(0);
            ASSERT_EQ(billed.cells.value(0).text, "Hospital bill and professional fees");
            const report::Section& departments = rendered->sections[1];
            ASSERT_FALSE(departments.lines.isEmpty());
            const report::Line& total = departments.lines.back();
            ASSERT_EQ(total.kind, report::LineKind::ReportTotal);
            EXPECT_EQ(total.cells.value(1).text, billed.cells.value(1).text);
            EXPECT_EQ(billed.cells.value(1).number, (f.balance() + paid).toDouble());
        }
    }
}

} // namespace
