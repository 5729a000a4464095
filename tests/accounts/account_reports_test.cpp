/*
 * Tests the account reports at two levels. The pure rule functions are checked first: the report
 * period, parameter lists, status report files, and payment request codes and amounts. Then the
 * dialogs run on the AccountsTest fixture, whose two C0002 admissions owe 3,000.00 (100002) and
 * 500.00 in charges against 1,750.00 paid (100001). Every print goes through capturePrint, which
 * counts prints and keeps the caption and the first section's "cell 0: cell 1" lines. This fixture
 * adds three operating-room schedule rows for the approval slip.
 */
#include "accounts/account_report_rules.h"
#include "accounts/frmAccountStatusReport.h"
#include "accounts/frmAging.h"
#include "accounts/frmApprovalSlip.h"
#include "inpatient/or_approval_slip_page.h"
#include "accounts/frmInPF.h"
#include "accounts/frmPaymentRequest.h"
#include "accounts_fixture.h"
#include "builders.h"
#include "app/program_state.h"
#include "components/billing.h"
#include "db/connection.h"
#include "ui/ctlGrid.h"
#include "ui/tally_grid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace accounts;

namespace {

// Today is fixed, so the "ends after today" and "starts after today" cases never depend on the
// clock.
TEST(AccountReportRules, ReportPeriod) {
    const QDate today(2027, 1, 2);
    struct Case {
        QDate start, end;
        bool valid;
    } cases[] = {
        {today, today, true},
        {QDate(2026, 12, 31), QDate(2027, 1, 1), true}, // across the year's end
        {QDate(2027, 1, 1), QDate(2026, 12, 31), false},
        {QDate(2026, 12, 1), QDate(2027, 1, 3), false}, // ends after today
        {QDate(2027, 1, 3), QDate(2027, 1, 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidReportPeriod(c.start, c.end, today), c.valid)
            << c.start.toString().toStdString() << " " << c.end.toString().toStdString();
}

// Only the chosen filter's code reaches the list. All blanks both codes. Company passes the
// trimmed account at index 2 (" 1234 " becomes "1234"), and Class passes the trimmed class at
// index 3 with the account blank. The dates go as MM/dd/yyyy and the address goes last.
TEST(AccountReportRules, AdmissionsListValuesKeepOnlyTheChosenCode) {
    const QDate s(2026, 12, 1), e(2026, 12, 9);
    EXPECT_EQ(admissionsListValues(s, e, AdmissionsFilter::All, "C0002", "H", "ADDR"),
              (QVariantList{"12/01/2026", "12/09/2026", "", "", "ADDR"}));
    EXPECT_EQ(admissionsListValues(s, e, AdmissionsFilter::Company, " 1234 ", "H", "ADDR")[2],
              "1234");
    EXPECT_EQ(admissionsListValues(s, e, AdmissionsFilter::Class, "C0002", " H ", "ADDR")[2], "");
    EXPECT_EQ(admissionsListValues(s, e, AdmissionsFilter::Class, "C0002", " H ", "ADDR")[3], "H");
    EXPECT_TRUE(printsAdmissionsList("List of admissions"));
    EXPECT_FALSE(printsAdmissionsList("Aging Report"));
}

// The cut-off adds "_WithCutOff" to the report file name. Only the Station and Company sorts show
// a group tree.
TEST(AccountReportRules, StatusFileAndGroupTreePerSortAndCutOff) {
    struct Case {
        StatusSort sort;
        bool cutOff;
        const char* file;
        bool tree;
    } cases[] = {
        {StatusSort::Balance, false, "PatientsAccountStatusReportByBalance.rpt", false},
        {StatusSort::Name, true, "PatientsAccountStatusReportByName_WithCutOff.rpt", false},
        {StatusSort::AccountLimit, false, "PatientsAccountStatusReportByAccountLimit.rpt", false},
        {StatusSort::Station, false, "PatientsAccountStatusReportByStation.rpt", true},
        {StatusSort::Company, true, "PatientsAccountStatusReportByCompany_WithCutOff.rpt", true},
    };
    for (const Case& c : cases) {
        const StatusReportChoice choice = statusReportChoice(c.sort, c.cutOff);
        EXPECT_EQ(choice.file, c.file);
        EXPECT_EQ(choice.showGroupTree, c.tree) << c.file;
    }
    // The status report takes the address, then the report date as MM/dd/yyyy.
    EXPECT_EQ(statusReportValues("ADDR", QDate(2027, 1, 5)), (QVariantList{"ADDR", "01/05/2027"}));
}

// Option indexes 0 to 4 map to groups S1, S2, A, C2 and C1. The amount is parsed with its
// thousands separators: "1,500.00" gives 1500.0, and unreadable text gives 0.0.
TEST(AccountReportRules, PaymentRequestOptionCodeAndAmount) {
    const char* codes[] = {"S1", "S2", "A", "C2", "C1"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(paymentRequestGroup(i), codes[i]);
    EXPECT_EQ(paymentRequestValues(4, "1,500.00", "HOSP"), (QVariantList{"", "C1", 1500.0, "HOSP"}));
    EXPECT_EQ(paymentRequestValues(0, "abc", "HOSP")[2].toDouble(), 0.0);
    EXPECT_EQ(formatRequestAmount("1500"), "1,500.00");
    EXPECT_FALSE(isValidRequestAmount(""));
    EXPECT_FALSE(isValidRequestAmount("ABC"));
    EXPECT_TRUE(isValidRequestAmount("1,500.00"));
    // Each of these is refused: an exponent, misplaced commas, a negative value, and a thousand
    // million.
    for (const char* refused : {"1e20", "1,2,3", "-5", "1,000,000,000"})
        EXPECT_FALSE(isValidRequestAmount(refused)) << refused;
}

// The three operations are inserted with OR-2 (December 3) before OR-1 (December 2). Their remarks
// are NULL, text and an empty string.
class AccountReports : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        db.execute("INSERT INTO Billing..tbORSchedule (IDNum, TransNum, ScheduleDate, "
                   "ProcedureID, ProcDesc, Surgeon, Anesthesiologist, Remarks, RequestedBy) "
                   "VALUES ('100001', 'OR-2', '2026-12-03 09:00:00', 'P2', 'HERNIORRHAPHY', "
                   "'DR A', 'DR B', NULL, 'NURSE'), ('100001', 'OR-1', '2026-12-02 07:00:00', "
                   "'P1', 'APPENDECTOMY', 'DR A', 'DR B', 'URGENT', 'NURSE'), ('100002', "
                   "'OR-9', '2026-12-04 10:00:00', 'P9', 'TONSILLECTOMY', 'DR C', 'DR D', '', "
                   "'NURSE')");
    }
};

// Balances run 3,000.00 for 100002 and 500.00 − 1,750.00 = −1,250.00 for 100001. A descending
// balance order therefore puts 100002 first.
TEST_F(AccountReports, StatusReportPrintsTheInPatientsByBalance) {
    frmAccountStatusReport dialog;
    dialog.dtpReportDate->setDate(QDate(2026, 12, 10));
    capturePrint();
    dialog.cmdOptions[0]->click();
    ASSERT_EQ(prints, 1);
    EXPECT_EQ(printedCaption, "Patients Account Status Report");
    EXPECT_EQ(printed, (QStringList{"100002: LACSON, DANILO S", "100001: O'NEIL, ROSA S"}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(AccountReports, StatusReportByCompanyWithCutOffGroupsByCompany) {
    // 100001 is given its own hospital number as account, so only 100002 stays under the company
    // C0002.
    db.execute("UPDATE Patient_Data..tbPatient SET AccountNum = 'H0001' WHERE IDNum = '100001'");
    frmAccountStatusReport dialog;
    dialog.optOptions[4]->setChecked(true);
    dialog.chkCutoff->setChecked(true);
    capturePrint();
    dialog.cmdOptions[0]->click();
    ASSERT_EQ(prints, 1);
    // The self-pay patient (no company) comes first, then the company's.
    EXPECT_EQ(printed, (QStringList{"100001: O'NEIL, ROSA S", "100002: LACSON, DANILO S"}));
}

// The lambda returns −1 when 100001 has no row, so a missing row fails the comparisons.
TEST_F(AccountReports, TheCutOffLeavesOutWhatWasPostedAfterTheReportDate) {
    const auto balance = [this](const char* procedure) {
        for (db::Recordset r = db.call(QString::fromLatin1(procedure), {"12/10/2026"}); !r.eof();
             r.next())
            if (r.text("IDNum") == "100001")
                return r.money("Balance");
        return base::Money::fromDouble(-1);
    };
    const base::Money before = balance("Billing..sp_Report_PatientsAccountStatusByName");
    // The charge is dated December 11, one day after the report date. The plain report gains the
    // 700.00 and the cut-off report does not.
    db.execute("INSERT INTO Billing..tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, "
               "TransDate, Amount, DrCr) VALUES ('100001', 'LB', 'CBC', 'CS9', "
               "'2026-12-11 08:00:00', 700, 'D')");
    EXPECT_EQ(balance("Billing..sp_Report_PatientsAccountStatusByName"),
              before + base::Money::fromDouble(700));
    EXPECT_EQ(balance("Billing..sp_Report_PatientsAccountStatusByName_WithCutOff"), before);
}

// A second sharedInstance call returns the same window. The QPointer only tracks it until the test
// deletes it, so the next test gets a new one.
TEST_F(AccountReports, RequestForPaymentPassesTheGroupAndAmountAndIsOneWindow) {
    QPointer<frmPaymentRequest> window = frmPaymentRequest::sharedInstance(nullptr);
    EXPECT_EQ(frmPaymentRequest::sharedInstance(nullptr), window.data());
    window->optOptions[2]->click();
    window->txtAmount[2]->setText("1000");
    // Validation rewrites "1000" as "1,000.00" in the box.
    ASSERT_TRUE(window->txtAmount_Validate(2));
    EXPECT_EQ(window->txtAmount[2]->text(), "1,000.00");
    capturePrint();
    window->cmdFileValue[1]->click();
    ASSERT_EQ(prints, 1);
    EXPECT_EQ(printedCaption, "Request for Additional Payment");
    // Only the admission owing more than 1,000.00.
    EXPECT_EQ(printed, (QStringList{"LACSON, DANILO S: 100002"}));
    delete window.data();
}

TEST_F(AccountReports, RequestAmountMustBeANumber) {
    frmPaymentRequest window;
    window.txtAmount[0]->setText("");
    EXPECT_FALSE(window.txtAmount_Validate(0));
    EXPECT_TRUE(messages().contains("Please enter valid amount."));
}

TEST_F(AccountReports, ListOfAdmissionsByCompanyAndInvalidPeriod) {
    // Giving C0002 class H lets the same company also match a class filter.
    db.execute("UPDATE Build_File..tbcoCompany SET Class = 'H' WHERE AccountNum = 'C0002'");
    frmAging dialog;
    dialog.setReportType("List of Admissions");
    dialog.dtpPeriod[0]->setDate(QDate(2026, 12, 1));
    dialog.optOption[1]->click();
    dialog.txtAccount[0]->setText("C0002");
    // Validation looks up the code and fills in the company's name beside it.
    ASSERT_TRUE(dialog.txtAccount_Validate());
    EXPECT_EQ(dialog.txtAccount[1]->text(), "LAGUNA MUTUAL HEALTH PLAN");
    capturePrint();
    dialog.optOptions[0]->click();
    ASSERT_EQ(prints, 1);
    EXPECT_EQ(printedCaption, "List of Admissions");
    EXPECT_EQ(printed, (QStringList{"100001: H0001", "100002: H0002"}));

    // prints is never reset by capturePrint, so this second print makes the count 2.
    dialog.txtAccount[0]->setText("9999");
    capturePrint();
    dialog.optOptions[0]->click();
    EXPECT_TRUE(printed.isEmpty()); // a code no company has lists nothing

    dialog.dtpPeriod[1]->setDate(QDate::currentDate().addDays(1));
    dialog.optOptions[0]->click();
    // The end date is tomorrow, which the period rule refuses. No third print happens, so the
    // count stays at 2 and only the message appears.
    EXPECT_EQ(prints, 2);
    EXPECT_TRUE(messages().contains("Invalid Report Period..."));
}

TEST_F(AccountReports, BusinessClassExactCodeAnswersWithoutAList) {
    db.execute("INSERT INTO Build_File..tbCoBusinessClass (Code, Description) VALUES "
               "('H', 'HMO'), ('I_', 'INSURANCE')");
    // The search object is the program-wide one on gBilling, so its BusinessClass fields hold the
    // last answer.
    auto& search = app::gBilling->clsSearch;
    ASSERT_TRUE(search.SearchBusinessClass("H"));
    EXPECT_EQ(search.BusinessClass, "HMO");
    // From here on, any modal pick list is answered with its first row.
    pickFirst();
    ASSERT_TRUE(search.SearchBusinessClass("I_"));
    EXPECT_EQ(search.BusinessClassCode, "I_");
}

// The grid counts one header row, so two operations make three rows. They are ordered by schedule
// date: OR-1 comes first even though it was inserted second.
TEST_F(AccountReports, ApprovalSlipListsTheAdmissionsOperationsAndFollowsAnotherOne) {
    QPointer<frmApprovalSlip> window = frmApprovalSlip::sharedInstance(nullptr);
    window->setIDNum("100001");
    ui::ctlGrid& grid = *window->grdAppSlip;
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.GetText(1, 1), "OR-1");
    EXPECT_EQ(grid.GetText(2, 4), "HERNIORRHAPHY");
    // Row 2 is OR-2, whose Remarks are NULL, and its seventh column reads empty.
    EXPECT_EQ(grid.GetText(2, 7), "");
    EXPECT_EQ(window->windowTitle(), "Form Approval Slip");
    EXPECT_EQ(window->fraOperation->title(), "Scheduled Operation");
    grid.setRow(2);
    bool cancel = false;
    // Entering row 2 copies that operation into the frame, including the schedule date exactly as
    // the grid shows it.
    emit grid.BeforeCellEnter(cancel);
    EXPECT_EQ(window->fraOperation->txtProcedure->text(), "HERNIORRHAPHY");
    EXPECT_EQ(window->fraOperation->txtSchedDate->text(), grid.GetText(2, 2));

    grid.setRow(1);
    capturePrint();
    window->cmdPrint->click();
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(printedCaption, "OR Approval Slip");

    frmApprovalSlip* again = frmApprovalSlip::sharedInstance(nullptr);
    EXPECT_EQ(again, window.data());
    // The shared window follows another admission in the same grid, with one header row and OR-9.
    again->setIDNum("100002");
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.GetText(1, 1), "OR-9");
    EXPECT_EQ(admissionPatient("100002").name, "LACSON, DANILO S");
    EXPECT_EQ(admissionPatient("100002").hospNum, "H0002");
    // An unknown admission gives an empty name instead of failing.
    EXPECT_EQ(admissionPatient("NONE").name, "");
    delete window.data();
}

TEST_F(AccountReports, FeeListShowsTheDoctorsFeesAndLeavesNoFigureEmpty) {
    // INSERT OR IGNORE leaves an existing MD revenue code as it is.
    db.execute("INSERT OR IGNORE INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, "
               "LGRP) VALUES ('MD', 'DOCTOR''S FEE', 'P', 'F')");
    testkit::addCharge(db, {.idNum = "100002",
                            .revenueId = "MD",
                            .itemId = "D04",
                            .refNum = "PF0001",
                            .amount = base::Money::fromDouble(2000),
                            .drCr = "P"});
    frmInPF window;
    window.setIDNum("100002");
    // The header text is checked exactly as spelled, "Desciption".
    EXPECT_EQ(window.grdPF->text(0, 1), "Desciption");
    EXPECT_EQ(window.grdPF->text(1, 2), "2,000.00");
    EXPECT_EQ(window.grdPF->text(1, 5), "D04");
    EXPECT_EQ(window.txtAmountPF->text(), "2,000.00");
    // The row after the last fee stays blank and shows no zero figures.
    EXPECT_EQ(window.grdPF->text(2, 1), "");
    EXPECT_EQ(window.grdPF->text(2, 2), "");
    EXPECT_EQ(window.windowTitle(), "Form1");
    QStringList labels;
    for (const QLabel* label : window.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("PROFESSIONAL FEES"));
    EXPECT_TRUE(labels.contains("TOTAL PROFESSIONAL FEES"));
}

} // namespace
