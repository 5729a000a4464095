/*
 * Renders the account reports from the client folder with positional parameter lists and checks
 * their item lines. For the notices and letters it compares the printed figures with the bill
 * figures computed from the demo data. The fixture's rows helper loads a report, renders it
 * against the test database, records the first section's subtitle and returns that section's item
 * lines. Tests that need a subreport or a second section load and render on their own. Tests set
 * parameters by index, either in a list from shippedValues or in one built by hand.
 */
#include "base/numbers.h"
#include "builders.h"
#include "report/report.h"
#include "report/report_template.h"
#include "report_fixture.h"
#include "report_lines.h"
#include "server/demo/demo_data.h"
#include "server/procedures/bill_figures.h"

namespace {

class AccountTemplates : public ReportTest {
protected:
    // The data lines as "Item: " and their other non-empty cells.
    QStringList rows(const QString& file, const QVariantList& params) {
        // Only the first section is read; its subtitle goes into the field below for the test to
        // check.
        service.LoadReport(clientFolder.path() + "\\" + file, params);
        const auto rendered = service.current()->rendered(db);
        subtitle = rendered->sections[0].subtitle;
        return testkit::itemLines(rendered->sections[0]);
    }
    // Subtitle of the first section of the report rows last rendered.
    QString subtitle;
};

TEST_F(AccountTemplates, ClearanceSlipShowsTheAdmissionAndItsCertificate) {
    // The twelve parameters print in a different order from the one passed, with the certificate
    // number first and the issuer last.
    const QStringList slip =
        rows("ClearanceSlip.rpt",
             {hospitalAddress, "DELA CRUZ, JUAN S", "M", "101", "March 05, 2023", "02:05 PM",
              "TEST CLERK", " 124", "100001", "CLEARED BY CASHIER", "March 06, 2023", "12:00 PM"});
    EXPECT_EQ(subtitle, hospitalAddress);
    // The certificate number is passed with a leading space and printed with it.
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
    // This discharge notice for admission 100001 supplies the nurse, the diagnosis and both
    // date-times the sheet prints.
    db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, RecordStatus, nurse, "
               "FinalDiagnosis, BillUpTo, NoticeDate) VALUES ('100001', 'P', 'RN SANTOS', "
               "'PNEUMONIA', '2026-12-12 12:00:00', '2026-12-13 07:30:00')");
    const QStringList sheet = rows("HBPSCommunication.rpt", {"100001", hospitalAddress});
    EXPECT_EQ(subtitle, hospitalAddress);
    EXPECT_TRUE(sheet.contains("Admission No.: 100001")) << sheet.join('\n').toStdString();
    EXPECT_TRUE(sheet.contains("Nurse: RN SANTOS"));
    EXPECT_TRUE(sheet.contains("Final diagnosis: PNEUMONIA"));
    // Stored dates read in the system's form.
    EXPECT_TRUE(sheet.contains("Bill up to: 12/12/2026 12:00:00 PM"));
    EXPECT_TRUE(sheet.contains("Notice date: 12/13/2026 7:30:00 AM"));
    // The single charge makes both the hospital bill and the total 500.00.
    EXPECT_TRUE(sheet.contains("Hospital bill: 500.00"));
    EXPECT_TRUE(sheet.contains("Total: 500.00"));
}

TEST_F(AccountTemplates, NoteAmountsHaveThousandsSeparators) {
    // shippedValues fills the note's parameters by name. Numbers print with thousands separators,
    // and the already formatted PF text is printed as given.
    const QStringList note =
        rows("PromissoryNote.rpt", shippedValues("PromissoryNote.rpt", {{"Total", 12500.0},
                                                                        {"Amount", 5000.0},
                                                                        {"PF", "16,800.00"},
                                                                        {"Guarantee1", 2000.0},
                                                                        {"Add1", "OXYGEN"},
                                                                        {"AddVal1", 1500.25},
                                                                        {"SDate1", "01/15/2027"},
                                                                        {"Description1", "FIRST"},
                                                                        {"SAmount1", 2500.0}}));
    for (const QString expected :
         {"Total hospital bill: 12,500.00", "Amount due: 5,000.00", "Professional fees: 16,800.00",
          "Guarantee 1: 2,000.00", "Additional 1: OXYGEN 1,500.25",
          "Instalment 1: 01/15/2027, FIRST 2,500.00"})
        EXPECT_TRUE(note.contains(expected)) << expected.toStdString() << " not in\n"
                                             << note.join('\n').toStdString();
    // A guarantee left unset prints no line rather than 0.00.
    EXPECT_FALSE(note.contains("Guarantee 2: 0.00"));

    const QStringList doctors =
        rows("DoctorsNote.rpt", shippedValues("DoctorsNote.rpt", {{"Fee", 16800.0}}));
    EXPECT_TRUE(doctors.contains("Professional fee promised: 16,800.00"))
        << doctors.join('\n').toStdString();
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
            // Nineteen parameters, all blank text except slots 8, 10 and 12, which take numbers.
            // Slot 3 is the admission, 6 the amount due and 7 the payments.
            QVariantList values(19, QString());
            for (int amount : {8, 10, 12})
                values[amount] = 0.0;
            values[3] = idNum;
            values[6] = f.balance().toDouble();
            values[7] = paid.toDouble();
            service.LoadReport(clientFolder.path() + "\\" + file, values);
            // The Departments subreport renders as the second section.
            service.LoadSubreport("Departments", {idNum});
            const auto rendered = service.current()->rendered(db);
            ASSERT_EQ(rendered->sections.size(), 2);
            const report::Line& billed = rendered->sections[0].lines.value(0);
            ASSERT_EQ(billed.cells.value(0).text, "Hospital bill and professional fees");
            const report::Section& departments = rendered->sections[1];
            ASSERT_FALSE(departments.lines.isEmpty());
            const report::Line& total = departments.lines.back();
            ASSERT_EQ(total.kind, report::LineKind::ReportTotal);
            // The departments' report total must print the same text as the bill line, whose
            // number is the amount due plus the payments.
            EXPECT_EQ(total.cells.value(1).text, billed.cells.value(1).text);
            EXPECT_EQ(billed.cells.value(1).number, (f.balance() + paid).toDouble());
        }
    }
}

// The letter carries the page's figures: the bill and fees before every payment, the hospital's
// and the doctors' (the page shows the fees with the doctors' payments already off), those
// payments and the amount due, the page's Net Hospital; then the deposit asked for, the date of
// the discharge notice and the head of billing.
TEST_F(AccountTemplates, TheLetterPrintsThePagesFiguresAndTheDepositAskedFor) {
    server::demo::fillDemoData(db);
    const server::bill::Figures f = server::bill::figures(db, "260001");
    QVariantList letter = shippedValues("RequestForDeposit.rpt", {});
    letter[3] = "260001";
    letter[6] = f.balance().toDouble();                     // the bill value: the amount due
    letter[7] = (f.payments + f.doctorPayments).toDouble(); // the payments list
    letter[8] = f.balance().toDouble();                     // the page's Net Hospital
    letter[9] = "JOSE R. CRUZ";
    letter[10] = 0.0;
    letter[11] = "12/10/2026";
    letter[12] = 5000.0;
    // Worked for 260001: 33,415.50 due plus 6,000.00 paid gives 39,415.50. Since the cash-basis
    // notice shows 5,000 of hospital payments, the other 1,000 are the doctors'.
    EXPECT_EQ(
        rows("RequestForDeposit.rpt", letter),
        QStringList(
            {"Hospital bill and professional fees: 39,415.50", "Less: payments received: -6,000.00",
             "AMOUNT DUE: 33,415.50", "DEPOSIT REQUESTED: 5,000.00",
             "Date of the discharge notice: 12/10/2026: ", "Head of Billing: JOSE R. CRUZ: "}));
    // With the head of billing and the date blank, their lines drop and four lines remain.
    letter[9] = "";
    letter[11] = "";
    letter[12] = 0.0;
    EXPECT_EQ(rows("RequestForDeposit.rpt", letter).size(), 4); // no empty date or signature
}

// The cash-basis notice of an admission and of a visit: the hospital bill, the doctors' fees and
// the payments as stored, so that bill and fees less the payments are what is owed, whatever
// figures the page showed when it was printed.
TEST_F(AccountTemplates, CashBasisNoticeAddsUpToWhatIsOwed) {
    server::demo::fillDemoData(db);
    // Formats money with thousands separators and two decimals, the form the notice prints.
    const auto shown = [](base::Money m) { return base::formatNumber(m, "#,##0.00"); };
    for (const char* idNum : {"260001", "000460B"}) {
        SCOPED_TRACE(idNum);
        const server::bill::Figures f = server::bill::figures(db, idNum);
        // The amounts passed after the date do not enter the figures, which come from storage.
        const QStringList notice = rows(
            "CashBasisNotice.rpt", {"PATIENT, NAME ", idNum, "", "12/11/2026", "1.00", "99.00"});
        // The hospital bill line adds the payments back, so bill plus fees less payments equals
        // the balance.
        EXPECT_EQ(notice, QStringList({"A Request for Payment was sent on 12/11/2026; until your "
                                       "account is settled it is on cash basis.: ",
                                       "Hospital bill: " + shown(f.hospitalBill() + f.payments),
                                       "Professional fees: " + shown(f.medicalFee()),
                                       "Less: payments received: " + shown(-f.payments),
                                       "AMOUNT OWED: " + shown(f.balance())}));
    }
    const QStringList admission =
        rows("CashBasisNotice.rpt", {"", "260001", "", "", "16,115.50", "5,500.00"});
    EXPECT_EQ(admission.value(1), "Hospital bill: 21,615.50");
    EXPECT_EQ(admission.value(2), "Professional fees: 16,800.00");
    EXPECT_EQ(admission.value(3), "Less: payments received: -5,000.00");
    EXPECT_EQ(admission.value(4), "AMOUNT OWED: 33,415.50");
    // An admission the database doesn't hold renders no lines.
    EXPECT_TRUE(rows("CashBasisNotice.rpt", {"", "999999", "", "", "1.00", "0.00"}).isEmpty());
}

TEST_F(AccountTemplates, TheWelcomeLetterGreetsAdmissionsAndVisits) {
    server::demo::fillDemoData(db);
    // Both an admission ID and a visit ID give a single greeting line.
    for (const char* idNum : {"260001", "000460B"})
        EXPECT_EQ(rows("WelcomeLetter.rpt", {"PATIENT, NAME ", idNum, ""}).size(), 1) << idNum;
    EXPECT_TRUE(rows("WelcomeLetter.rpt", {"PATIENT, NAME ", "999999", ""}).isEmpty());
}

// 260001's senior-citizen discount was saved as the discount window saves it: the form lists
// it, and the bill still takes off 500.00.
TEST_F(AccountTemplates, TheSeniorCitizenFormListsTheDemosDiscount) {
    server::demo::fillDemoData(db);
    // Runs before rendering so that the form has 260001's discount details to list.
    db.call("BILLING..spBilling_LoadSeniorDiscountDetails", {"260001"});
    // One line: the room-and-board charge of 10,500.00 and its 500.00 discount.
    EXPECT_EQ(rows("SCDiscountDetailed.rpt", {"260001", "H000101", "CF", "", "12/12/2026"}),
              QStringList({"ROOM AND BOARD: 10,500.00 500.00"}));
    const server::bill::Figures f = server::bill::figures(db, "260001");
    EXPECT_EQ(f.discounts, base::Money::fromString("500"));
    // The bill still takes the 500 off, leaving a balance of 33,415.50.
    EXPECT_EQ(f.balance(), base::Money::fromString("33415.50"));
}

} // namespace
