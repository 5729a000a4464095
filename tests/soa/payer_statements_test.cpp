/*
 * Tests the SOA parameter lists and value rules as pure functions, then the Statements printers
 * against a test database and a report sink. payerFixture gives every input a distinct value, so
 * expectValues, which compares size first and then each position's type and value, pins down any
 * misplaced field. The PayerStatements fixture builds a fresh Statements object per call over the
 * shared inputs, statementState and sink. Global settings such as the client code, the BIR print
 * sequence and the SOA account number switch branches; each test resets them inline or in
 * TearDown.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "inpatient/or_approval_slip_page.h"
#include "inpatient/payment_notices.h"
#include "report/report.h"
#include "soa/parameter_lists.h"
#include "soa/statement_rules.h"
#include "statement_fixture.h"

#include <gtest/gtest.h>

namespace {

using soa::ParameterList;

// Every value its own name, so a value in the wrong position shows.
soa::CallValues payerFixture() {
    soa::CallValues c;
    soa::StatementInputs& in = c.in;
    in.idNum = "ID";
    in.idNumText = "IDTXT";
    in.hospNum = "HN";
    in.patientName = "NAME";
    in.patientAddress = "PADDR";
    in.company = "ACME";
    in.age = "AGE";
    in.admTime = "ATIME";
    // A blank discharge time and an empty discharge date exercise the billing fallback, which the
    // split list shows replacing both.
    in.dcrTime = " ";
    in.billingTime = "BTIME";
    in.attendingDr = "DR";
    // The leading and trailing blanks show how the departmental list trims this box: it passes
    // "DRBOX ", with only the leading blanks removed.
    in.attendingDrBox = "  DRBOX ";
    in.patientClass = "PC";
    in.service = "SVC";
    in.soaUserName = "SOAU";
    in.accountTag = "TAG";
    in.admDate = "ADATE";
    in.dcrDate = "";
    in.billingDate = "BDATE";
    in.room = "ROOM";
    in.roomRate = "1500";
    // Empty slots and the padded " S2 " exercise accountsText, which gives "S0;S2;S3;" here.
    in.slotCompany = {"S0", "", " S2 ", "S3", "", ""};
    in.accountList = "CBO ";
    in.slotCompanyNames = {"R3", "R0", "R1", "R2", "R4", "R5"};
    c.user = {"USER", "E1", "POS"};
    c.hospital = {"HADDR", "TIN", "TEL"};
    c.remark = "REM";
    c.firstGuarantor = "FG";
    c.billUpTo = "BUT";
    c.hourlyRate = 150;
    // These shares end the departmental list as doubles 3.0 to 15.0.
    c.shares = {3, 10, 11, 12, 14, 15};
    c.guarantee = "GT";
    c.memberAddress = "MADDR";
    c.footerFlag = "Y";
    c.soaAccountNum = "SAN";
    c.soaAccountName = "SANAME";
    return c;
}

void expectValues(const QVariantList& actual, const QVariantList& expected, const char* name) {
    // A size mismatch stops the comparison, since every later position would be misaligned.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // The type is compared on its own because QVariant equality can match values of different
        // numeric types, such as 0 and 0.0.
        EXPECT_EQ(actual[i].typeId(), expected[i].typeId()) << name << " position " << i;
        EXPECT_EQ(actual[i], expected[i]) << name << " position " << i;
    }
}

TEST(PayerParameterLists, EachPayerStatementPassesItsListInOrder) {
    const soa::CallValues c = payerFixture();
    // Position 8 keeps the empty discharge date and 12 the blank discharge time, 13 is the integer
    // 0, and the list ends with the billing date and time.
    const QVariantList phic{"ID",    "HADDR", "NAME", "MADDR", "TAG",   "ACME",  "HN",
                            "ADATE", "",      "ROOM", "1500",  "ATIME", " ",     0,
                            "USER",  "TAG",   "AGE",  "N",     "DR",    "GT",    "REM",
                            "E1",    "TIN",   "TEL",  "PC",    "Y",     "BDATE", "BTIME"};
    expectValues(soa::parameterList(ParameterList::PHICSummary, c), phic, "PHIC summary");
    // mid(0, 26) drops the trailing billing date and time. The split list then swaps the company
    // for the accounts text and fills the blank discharge fields from billing.
    QVariantList split = phic.mid(0, 26);
    split[5] = "S0;S2;S3;";
    split[8] = "BDATE";
    split[12] = "BTIME";
    expectValues(soa::parameterList(ParameterList::PHICSummarySplit, c), split, "split");
    // The estimated list puts the first guarantor after the company and ends with the bill-up-to
    // text and the hourly rate as the double 150.0.
    expectValues(soa::parameterList(ParameterList::EstimatedPHIC, c),
                 {"ID",   "HADDR", "NAME",  "PADDR", "TAG", "ACME", "FG",  "HN",  "ADATE", "",
                  "ROOM", "1500",  "ATIME", " ",     0,     "USER", "TAG", "AGE", "N",     "DR",
                  "GT",   "REM",   "E1",    "TIN",   "TEL", "PC",   "BUT", 150.0},
                 "estimated PHIC");
    expectValues(soa::parameterList(ParameterList::ShortGuarantee, c),
                 {"ID",   "HADDR", "NAME",  "PADDR", "TAG", "ACME", "HN",  "ADATE", "",
                  "ROOM", "1500",  "ATIME", " ",     0,     "USER", "TAG", "AGE",   "N",
                  "DR",   "GT",    "REM",   "E1",    "TIN", "TEL",  "PC",  "SVC"},
                 "short with guarantee");
    // The departmental list takes the SOA account at 4 and 15, the untrimmed chooser at 5, an
    // empty room rate and the SOA user. The slot companies come unchanged in slot order 3, 0, 1,
    // 2, 4, 5, followed by the shares and "N".
    expectValues(soa::parameterList(ParameterList::HMODepartmental, c),
                 {"ID",  "HADDR", "NAME", "PADDR", "SAN",  "CBO ", "HN",  "ADATE", "",       "ROOM",
                  "",    "ATIME", " ",    0,       "SOAU", "SAN",  "AGE", "Y",     "DRBOX ", "",
                  "REM", "E1",    "TIN",  "TEL",   "",     "S3",   "S0",  "",      " S2 ",   "",
                  "",    3.0,     10.0,   11.0,    12.0,   14.0,   15.0,  "N"},
                 "HMO departmental");
}

TEST(PayerRules, GuaranteeText) {
    // Thousands separators and two decimals, rounded, so "1234.567" gives "1,234.57". Zero,
    // non-numeric and empty limits all give "".
    const std::pair<const char*, const char*> cases[] = {
        {"5000", "5,000.00"}, {"1234.567", "1,234.57"}, {"0", ""}, {"abc", ""}, {"", ""}};
    for (const auto& [limit, text] : cases)
        EXPECT_EQ(soa::guaranteeText(limit), text) << limit;
}

TEST(PayerRules, AccountsTextAndFallbacks) {
    // Each slot is trimmed, blank slots are skipped and every kept name is followed by ';'.
    // All-blank slots give "".
    EXPECT_EQ(soa::accountsText({"ACME", "", " BETA ", "PERSONAL", "", ""}), "ACME;BETA;PERSONAL;");
    EXPECT_EQ(soa::accountsText({"", " ", "", "", "", ""}), "");
    EXPECT_EQ(soa::withBillingFallback("03/05/2023", "03/06/2023"), "03/05/2023");
    // A blank or whitespace-only first value falls back to the second, which can be a date or a
    // time.
    EXPECT_EQ(soa::withBillingFallback("  ", "03/06/2023"), "03/06/2023");
    EXPECT_EQ(soa::withBillingFallback("", "2:05 PM"), "2:05 PM");
}

TEST(PayerRules, HMOSlotAmounts) {
    soa::StatementInputs in;
    in.slotCompany = {"ACME", "BETA", "", "PERSONAL", "", ""};
    in.slotAmount = {"2,500.456", "300", "", "1,000.00", "", ""};
    const struct {
        bool itemized;
        QStringList remembered;
        const char* chooser;
        QVector<double> amounts;
    } cases[] = {
        {false, {}, "ACME", {1000, 0, 300, 0, 0, 0}},
        {false, {}, "", {1000, 2500.46, 300, 0, 0, 0}},
        {false, {}, " PERSONAL ", {0, 2500.46, 300, 0, 0, 0}},
        {true, {"PERSONAL", "OLDCO", "", "", "", ""}, "ACME", {1000, 2500.46, 300, 0, 0, 0}},
        {true, {"", "", "", "", "", ""}, "", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chooser);
        in.accountList = QString::fromLatin1(c.chooser);
        in.slotCompanyNames = c.remembered;
        const QVector<double> amounts =
            c.itemized ? soa::detailedHMOAmounts(in) : soa::hmoDepartmentalAmounts(in);
        ASSERT_EQ(amounts.size(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(amounts[i], c.amounts[i]) << i;
    }
    // Slot 3 is read as typed, not rounded.
    in.accountList.clear();
    in.slotAmount[3] = "1,234.567";
    // Unrounded, unlike the other slots, where 2500.456 became 2500.46.
    EXPECT_DOUBLE_EQ(soa::hmoDepartmentalAmounts(in)[0], 1234.567);
    // With neither a chooser nor a company the account is a null string. An empty chooser falls
    // back to the company, and a chooser is returned untrimmed.
    EXPECT_EQ(soa::hmoDepartmentalAccount(in), QString());
    in.company = "OWN";
    EXPECT_EQ(soa::hmoDepartmentalAccount(in), "OWN");
    in.accountList = "ACME ";
    EXPECT_EQ(soa::hmoDepartmentalAccount(in), "ACME ");
}

class PayerStatements : public StatementTest {
protected:
    soa::Statements statements() {
        // The lambda reads the fixture's inputs when the printer asks, so changes made to inputs
        // before a print are what it sees.
        return soa::Statements([this] { return inputs; }, statementState, sink);
    }
    QStringList sources() {
        QStringList list;
        // Limited to the fixture's admission so rows for other patients do not count.
        db::Recordset r = db.query("SELECT DISTINCT Source FROM Billing..tbSOAWorkData "
                                   "WHERE IDNum = '100001' ORDER BY Source");
        for (; !r.eof(); r.next())
            list << r.text("Source");
        return list;
    }
    void TearDown() override {
        app::gClientCode.clear();
        StatementTest::TearDown();
    }
};

TEST_F(PayerStatements, PHICSummaryFillsTheClientsWorkDataAndPrints) {
    for (const char* client : {"DEMO", "NIKO"}) {
        SCOPED_TRACE(client);
        app::gClientCode = QString::fromLatin1(client);
        // The work table and the sink are emptied on each pass, so the tag and the single report
        // belong to the current client alone.
        db.execute("DELETE FROM Billing..tbSOAWorkData");
        sink.sent.clear();
        statements().PrintPHICSummary();
        // NIKO tags its work rows "P" and the other client "S".
        EXPECT_EQ(sources(), QStringList{app::gClientCode == u"NIKO" ? "P" : "S"});
        ASSERT_EQ(sink.sent.size(), 1);
        EXPECT_EQ(sink.sent[0].file, "SOA_Summarized_Columns_PHIC.rpt");
        EXPECT_EQ(sink.sent[0].values.size(), 28);
        // 28 values: the guarantee text sits at 19 and the footer flag at 25.
        EXPECT_EQ(sink.sent[0].values[19], "2,500.00");
        EXPECT_EQ(sink.sent[0].values[25], "N");
        EXPECT_EQ(sink.sent[0].subreports, QStringList{"ReportFooter"});
        EXPECT_EQ(sink.sent[0].caption, "Summarized Statement Of Accounts");
    }
    // Neither client asks anything before printing the summary.
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(PayerStatements, SplitShowsTheFooterFirstWithThePrintSequence) {
    // With the BIR print sequence on, the footer form is shown once before the split print. With
    // it off, no prompt appears.
    app::gActivateBIRPrintSequence = 1;
    statements().PrintPHICSummarySplit();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].text, "frmSOAFooter");
    EXPECT_EQ(sources(), QStringList{"PS"});
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, "SOA_Summarized_Columns_PHIC_New_Split.rpt");
    EXPECT_EQ(sink.sent[0].values[5], "ACME HEALTH;BETA TRADING;PERSONAL;");

    responder.clear();
    app::gActivateBIRPrintSequence = 0;
    statements().PrintPHICSummarySplit();
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(PayerStatements, MemberAddressAndFooterFlagByClient) {
    inputs.patientAddress = "PATIENT ST";
    // Prints once and returns the member address (position 3) and the footer flag (position 25).
    const auto printed = [this] {
        sink.sent.clear();
        statements().PrintPHICSummary();
        return std::pair{sink.sent.at(0).values[3].toString(),
                         sink.sent.at(0).values[25].toString()};
    };
    app::gClientCode = "NIKO";
    db.execute("INSERT INTO Medicare..tbMedicareMembership (IDNum, MemAddress) "
               "VALUES ('100001', 'Lot 1')");
    // NIKO ignores the membership row and keeps the patient's address.
    EXPECT_EQ(printed().first, "PATIENT ST");
    app::gClientCode = "KWJ";
    EXPECT_EQ(printed().first, "Lot 1");
    db.execute("UPDATE Medicare..tbMedicareMembership SET MemAddress = NULL");
    // A NULL member address prints empty rather than falling back. Only a missing row falls back
    // to the patient's address.
    EXPECT_EQ(printed().first, "");
    db.execute("DELETE FROM Medicare..tbMedicareMembership");
    EXPECT_EQ(printed().first, "PATIENT ST");
    EXPECT_TRUE(responder.prompts().isEmpty());

    app::gClientCode = "PRV";
    // For PRV the footer flag comes from a yes/no question: Yes gives "Y" and No gives "N", each
    // after exactly one prompt.
    for (const auto& [answer, flag] :
         {std::pair{ui::Answer::Yes, "Y"}, std::pair{ui::Answer::No, "N"}}) {
        responder.clear();
        responder.answer(answer);
        EXPECT_EQ(printed().second, flag);
        ASSERT_EQ(responder.prompts().size(), 1);
        EXPECT_EQ(responder.prompts()[0].text,
                  "Do you want to include the FOOTER (Remarks) in the Print-out?");
    }
}

TEST_F(PayerStatements, EstimatedPHICComposesTheRemarkWithoutTouchingTheAccounts) {
    app::gClientCode = "XAN";
    inputs.remark = "VIP";
    statementState.packageName = "PKG A";
    statements().PrintSOAEstimatedPHIC("FIRST");
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, "SOA_Summarized_Columns.rpt");
    // For XAN the remark joins the input remark and the package name with "; ". The result is
    // stored in statementState while the inputs keep "VIP".
    EXPECT_EQ(sink.sent[0].values.size(), 26);
    EXPECT_EQ(sink.sent[0].values[19], "2,500.00");
    EXPECT_EQ(sink.sent[0].values[20], "VIP; PKG A");
    EXPECT_EQ(statementState.remark, "VIP; PKG A");
    EXPECT_EQ(inputs.remark, "VIP");
    EXPECT_EQ(sink.sent[0].subreports, QStringList{"ReportFooter"});

    app::gClientCode = "KWJ";
    inputs.remark = " VIP ";
    sink.sent.clear();
    statements().PrintSOAEstimatedPHIC("FIRST");
    // For KWJ the list has 28 values, with the first guarantor at 6 and the remark trimmed to
    // "VIP". Without a discharge notice it ends with an empty bill-up-to and 0.0.
    EXPECT_EQ(sink.sent[0].values.size(), 28);
    EXPECT_EQ(sink.sent[0].values[6], "FIRST");
    EXPECT_EQ(sink.sent[0].values[21], "VIP");
    EXPECT_EQ(sink.sent[0].values[26], "");
    EXPECT_EQ(sink.sent[0].values[27], 0.0);
    EXPECT_EQ(sources(), QStringList{"S"});
    db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, BillUpTo, HourlyRate) "
               "VALUES ('100001', '2023-03-05 14:05:00', 150)");
    sink.sent.clear();
    statements().PrintSOAEstimatedPHIC("FIRST");
    // With a notice row, the stored timestamp is printed in month/day/year form with a 12-hour
    // time, and the hourly rate as a double.
    EXPECT_EQ(sink.sent[0].values[26], "3/5/2023 2:05:00 PM");
    EXPECT_EQ(sink.sent[0].values[27], 150.0);
}

TEST_F(PayerStatements, HMODepartmentalNamesTheChosenAccount) {
    // The chosen account number shows at position 4 and in the work rows' AccountNum. It is
    // cleared at once so later tests start without it.
    app::gSOAAccountNum = "C2";
    inputs.accountList = "ACME HEALTH";
    statements().PrintHMODepartmental();
    app::gSOAAccountNum.clear();
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, "SOA_Summarized_Columns_HMO.rpt");
    EXPECT_EQ(sink.sent[0].values.size(), 38);
    EXPECT_EQ(sink.sent[0].values[4], "C2");
    // The list's first amount is a double (2530.20), and the second is 0.0.
    EXPECT_EQ(sink.sent[0].values[31], 2530.20);
    EXPECT_EQ(sink.sent[0].values[32], 0.0);
    EXPECT_EQ(sink.sent[0].caption, "Statement Of Account Patients Ledger");
    EXPECT_EQ(db.scalar("SELECT MAX(AccountNum) FROM Billing..tbSOAWorkData").toString(), "C2");
}

TEST_F(PayerStatements, TheNewTemplatesOpenWithTheirLists) {
    // With rendering on, the sink renders each loaded report. Each of the four prints must yield a
    // non-null rendering.
    sink.render = true;
    statements().PrintPHICSummary();
    statements().PrintPHICSummarySplit();
    statements().PrintSOAEstimatedPHIC("ACME HEALTH");
    app::gSOAAccountNum = "C2";
    statements().PrintHMODepartmental();
    app::gSOAAccountNum.clear();
    ASSERT_EQ(sink.rendered.size(), 4);
    for (const auto& r : sink.rendered)
        EXPECT_NE(r, nullptr);
}

} // namespace

namespace {

TEST_F(PayerStatements, EstimatedPHICTakesTheSavedEstimateByCategory) {
    const auto phic = [this] {
        QStringList list;
        // Reads the section-1 rows of the "S" work data with a nonzero amount, as
        // Description=PHIC/Due.
        db::Recordset r = db.query("SELECT Description, PHIC, Due FROM Billing..tbSOAWorkData "
                                   "WHERE Source = 'S' AND SectionNo = 1 AND Amount <> 0 "
                                   "ORDER BY LineID");
        for (; !r.eof(); r.next())
            list << r.text("Description") + "=" + r.money("PHIC").toString() + "/" +
                        r.money("Due").toString();
        return list;
    };
    // Without an estimate the actual PHIC (none here).
    statements().PrintSOAEstimatedPHIC("ACME HEALTH");
    EXPECT_EQ(phic(), (QStringList{"LABORATORY=0.00/1500.25", "X-RAY=0.00/780.00"}));
    db.execute("INSERT INTO Billing..tbBillEstimatedPHIC (IDNum, MedOthers) "
               "VALUES ('100001', 2000)");
    statements().PrintSOAEstimatedPHIC("ACME HEALTH");
    // The saved estimate is spread in LineID order: 2000 first covers LABORATORY's 1500.25 in
    // full, and the remaining 499.75 goes to X-RAY, leaving 780.00 - 499.75 = 280.25 due.
    EXPECT_EQ(phic(), (QStringList{"LABORATORY=1500.25/0.00", "X-RAY=499.75/280.25"}));
    // The other statements keep the actual PHIC.
    statements().PrintSOAMultipleCompany();
    // The multiple-company print rewrites the same rows with the actual PHIC of 0.
    EXPECT_EQ(phic(), (QStringList{"LABORATORY=0.00/1500.25", "X-RAY=0.00/780.00"}));
}

} // namespace

namespace {

TEST_F(PayerStatements, NoticeAndApprovalSlipTemplatesOpenWithTheirValues) {
    db.execute("INSERT INTO Billing..tbORSchedule (IDNum, TransNum, ScheduleDate, ProcDesc) "
               "VALUES ('100001', 'OR-1', '2026-12-01 14:05:00', 'APPENDECTOMY')");
    inpatient::NoticeInputs in;
    in.idNum = "100001";
    in.hospitalBill = "3,000.00";
    in.medicalFee = "500";
    in.totalPayment = "1,000.00";
    sink.render = true;
    for (const char* client : {"DEMO", "QEN", "SOLIK", "VENTA"}) {
        for (int option = 0; option < 3; ++option) {
            SCOPED_TRACE(std::string(client) + " " + std::to_string(option));
            // Each client and option picks a template, a long or short value list and whether a
            // departments subreport is added.
            const auto choice = inpatient::noticeChoice(client, option, option + 1);
            sink.LoadReport(choice.file, inpatient::noticeValues(in, choice.longList));
            if (choice.departments)
                sink.LoadSubreport("Departments", {in.idNum});
            sink.ShowReport(false, "Request for Payment", false, false);
            const auto& body = sink.rendered.back()->sections[0];
            // The bill, the payments and the amount due, then the notice's own lines.
            ASSERT_GE(body.dataRowCount(), 3);
            // The amount due: the bill as the page shows it, payments already off.
            const report::Line* due = nullptr;
            for (const auto& line : body.lines)
                if (line.kind == report::LineKind::Data && line.cells[0].text.contains("DUE"))
                    due = &line;
            ASSERT_TRUE(due && due->cells[1].number);
            // 3,000.00 bill plus 500 medical fee gives 3500. The 1,000.00 payment does not reduce
            // this line.
            EXPECT_DOUBLE_EQ(*due->cells[1].number, 3500.0);
            // The departments subreport adds a second section.
            EXPECT_EQ(sink.rendered.back()->sections.size(), choice.departments ? 2 : 1);
        }
    }
    sink.LoadReport("ORApprovalSlip.rpt",
                    inpatient::approvalSlipValues({"100001", "OR-1", "N", "H", "C", "A", "U"}));
    sink.ShowReport(false, "OR Approval Slip", false, true);
    EXPECT_EQ(sink.rendered.back()->sections[0].dataRowCount(), 1);
}

} // namespace
