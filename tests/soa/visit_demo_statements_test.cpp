/*
 * Drives the out-patient statement command end to end against the demo session's database and
 * checks the reports it renders. The fixture is the command's host: it hands over the inputs that
 * click fills in and an empty admission state, and it points the report service at the test
 * reports folder so the recording sink renders each report it is sent. Each test clicks one or
 * more statement buttons for a visit. It then compares the totals of the rendered report with the
 * balance that the server's bill figures compute. TearDown resets the report settings and the
 * program-wide strings these tests can leave set.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "checkout_paths.h"
#include "db/connection.h"
#include "report/html_writer.h"
#include "report/report.h"
#include "report/report_service.h"
#include "server/procedures/bill_figures.h"
#include "session_fixture.h"
#include "statement_fixture.h"
#include "workspace/admission_state.h"

#include <QDialog>

namespace {

// The demo's visits through the out-patient command: 000460B with charges in two
// departments, a doctor's fee and a payment; 000455B split between two companies and the
// patient.
class DemoVisitStatements : public DemoSessionTest, public soa::StatementHost {
protected:
    void SetUp() override {
        // The base session must come up before the report service can be pointed at its
        // connection, so a failure there stops the test here.
        ASSERT_NO_FATAL_FAILURE(DemoSessionTest::SetUp());
        auto& settings = report::service().settings();
        settings.connection = &app::session();
        settings.reportFolder = testkit::reportsDir();
        settings.shippedFolder = testkit::reportsDir();
        app::gReportPath = testkit::reportsDir();
        // With rendering on, sink.rendered fills alongside sink.sent, and the tests index into it.
        sink.render = true;
    }
    void TearDown() override {
        // The settings are reset to defaults so that no later test reuses a connection pointer
        // into this session.
        report::service().settings() = {};
        app::gReportPath.clear();
        app::gTinNo.clear();
        app::gContactNo.clear();
        DemoSessionTest::TearDown();
    }

    // The inputs are returned by value on each call, so edits that click makes before building the
    // command are what the command reads.
    soa::StatementInputs statementInputs() const override { return inputs; }
    workspace::AdmissionState& admission() override { return state; }
    // The host closes nothing and offers no parent window, so any dialog the command opens has no
    // parent.
    void CloseOrRecallBill() override {}
    QWidget* hostWindow() override { return nullptr; }

    // A fresh command is built for each click, while statementState and sink outlive it, so
    // rendered reports pile up across clicks in click order. The index picks the statement button.
    void click(const char* idNum, int index) {
        inputs.idNum = inputs.idNumText = QString::fromLatin1(idNum);
        inputs.billingDate = QStringLiteral("12/12/2026");
        soa::StatementCommand command(*this, statementState, soa::CommandSettings{true}, sink);
        command.cmdStatementOfAccounts_Click(index);
    }

    // Every totalled column's total is the sum of its lines; the last one's total.
    static base::Money checkedBalance(const report::Section& body) {
        base::Money last;
        for (const auto& line : body.lines) {
            // Only report-total lines are checked, and column 0 is never checked because c starts
            // at 1.
            if (line.kind != report::LineKind::ReportTotal)
                continue;
            for (qsizetype c = 1; c < body.columns.size(); ++c) {
                // A blank total cell means that column is not totalled, so it is skipped.
                if (line.cells[c].text.isEmpty())
                    continue;
                base::Money sum;
                // Each number is converted to Money before it is added, and data cells without a
                // number add nothing. For example, data cells of 450 and 320 in a column require
                // that column's total to read 770.
                for (const auto& data : body.lines)
                    if (data.kind == report::LineKind::Data && data.cells[c].number)
                        sum += base::Money::fromDouble(*data.cells[c].number);
                EXPECT_EQ(base::Money::fromDouble(line.cells[c].number.value_or(0)), sum)
                    << "column " << c;
            }
            // The last total line wins: its last column is what the test returns, and a body with
            // no total line returns a default-constructed Money.
            last = base::Money::fromDouble(line.cells[body.columns.size() - 1].number.value_or(0));
        }
        return last;
    }

    soa::StatementInputs inputs;
    workspace::AdmissionState state;
    soa::StatementState statementState;
    RecordingSink sink;
    ui::ScriptedResponder responder;
};

TEST_F(DemoVisitStatements, LedgersAndSummaryOfAVisitEndAtItsBalance) {
    for (int index : {1, 2, 3, 4})
        click("000460B", index);
    // On failure the message shows every text the responder was given, which reveals why a report
    // was not printed.
    ASSERT_EQ(sink.rendered.size(), 4) << responder.texts().join('|').toStdString();
    EXPECT_EQ(sink.sent[3].file, QStringLiteral("SOA_Summarized_Block.rpt"));
    const base::Money balance = server::bill::figures(app::session(), "000460B").balance();
    // 450 + 320 + 780 + 1200 - 1000 = 1750: the charges and the doctor's fee less the payment.
    EXPECT_EQ(balance, base::Money::fromDouble(450 + 320 + 780 + 1200 - 1000));
    // The summary is the fourth click, index 4, so it is rendered[3].
    EXPECT_EQ(checkedBalance(sink.rendered[3]->sections[0]), balance);
    for (const auto& rendered : sink.rendered)
        EXPECT_FALSE(rendered->sections[0].lines.isEmpty());
}

TEST_F(DemoVisitStatements, TheSplitVisitsSummaryIsTheMultipleCompanyStatement) {
    click("000455B", 4);
    ASSERT_EQ(sink.rendered.size(), 1) << responder.texts().join('|').toStdString();
    EXPECT_EQ(sink.sent[0].file, QStringLiteral("SOA_Summarized_Columns_Multiple.rpt"));
    // The multiple-company layout takes 41 parameter values.
    EXPECT_EQ(sink.sent[0].values.size(), 41);
    checkedBalance(sink.rendered[0]->sections[0]);
}

TEST_F(DemoVisitStatements, CashAssessmentListsTheVisitsPayment) {
    // Both globals are set only around the click and cleared straight after, so later tests see
    // the defaults.
    app::gClientCode = QStringLiteral("XAN");
    app::gSOAColumnar = true;
    click("000460B", 4);
    app::gSOAColumnar = false;
    app::gClientCode.clear();
    ASSERT_EQ(sink.rendered.size(), 1) << responder.texts().join('|').toStdString();
    EXPECT_EQ(sink.sent[0].subreports, (QStringList{"CashAssessment", "ReportFooter"}));
    // Once on the statement's payment line, once in the cash assessment.
    EXPECT_EQ(report::toHtml(*sink.rendered[0]).count(QStringLiteral("OR-100460")), 2);
}

TEST_F(DemoVisitStatements, TheSplitVisitsSecondGuarantorIsItsSecondHmo) {
    // This calls the stored procedure directly, with no command involved: the split visit has a
    // second HMO and the other visit has none.
    const db::Recordset second = app::session().call(QStringLiteral("Billing..Billing_GetHMO2"),
                                                     {QStringLiteral("000455B")});
    ASSERT_FALSE(second.eof());
    EXPECT_EQ(second.text("AccountNum"), QStringLiteral("C0001"));
    EXPECT_TRUE(app::session()
                    .call(QStringLiteral("Billing..Billing_GetHMO2"), {QStringLiteral("000460B")})
                    .eof());
}

TEST_F(DemoVisitStatements, TheRedeemedPointsAreTakenOffTheVisitsLedgers) {
    const base::Money balance = server::bill::figures(app::session(), "000455B").balance();
    // 450 + 780 + 640 + 1500 - 300 = 3070, so the redeemed 300 is already out of the server's
    // balance.
    EXPECT_EQ(balance, base::Money::fromDouble(450 + 780 + 640 + 1500 - 300));
    for (int index : {1, 2, 3})
        click("000455B", index);
    ASSERT_EQ(sink.rendered.size(), 3) << responder.texts().join('|').toStdString();
    for (const auto& rendered : sink.rendered)
        EXPECT_EQ(checkedBalance(rendered->sections[0]), balance);
}

TEST_F(DemoVisitStatements, EachPerSlotStatementEndsAtItsOwnShare) {
    // The slots as the workspace loads them.
    inputs.idNum = inputs.idNumText = QStringLiteral("000455B");
    // The primary slot is printed first, then company slots 0 and 1.
    const std::array<int, 3> payers{3, 0, 1};
    std::array<base::Money, 6> shares;
    int next = 0;
    for (db::Recordset rows = app::session().call(
             QStringLiteral("Billing..sp_PARS_LoadMultipleCompanies_Ver2"), {inputs.idNum});
         !rows.eof(); rows.next()) {
        // The primary row goes to slot 3 and the others fill slots 0, 1, … in row order. For
        // example, rows of company, primary, company land in slots 0, 3, 1.
        const int slot = rows.flag("IsPrimary") ? 3 : next++;
        inputs.keptSlotAccount[slot] = rows.text("AccountNum");
        inputs.keptSlotAmount[slot] = rows.number("Amount");
        shares[slot] = rows.money("Amount");
    }
    const base::Money due = server::bill::figures(app::session(), "000455B").balance();
    // The three shares must cover the whole amount due, so every per-slot statement can end at its
    // own share.
    EXPECT_EQ(shares[3] + shares[0] + shares[1], due);
    soa::Statements statements([this] { return inputs; }, statementState, sink);
    statements.setVisit(true);
    // A statement of another kind first: each per-slot one loads its own lines.
    statements.PrintSOATabular();
    for (int slot : payers)
        statements.PrintSOAPerSlot(slot);
    ASSERT_EQ(sink.rendered.size(), 4);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(payers[i]);
        const report::RenderedReport& printed = *sink.rendered[i + 1];
        EXPECT_EQ(checkedBalance(printed.sections[0]), shares[payers[i]]);
        // The fees section: the doctor's fee alone in its amount column, the other accounts'
        // shares in their own column.
        for (const report::Section& section : printed.sections)
            if (section.title == QStringLiteral("PROFESSIONAL FEES")) {
                checkedBalance(section);
                // 1,500.00 is the doctor's fee in the demo data.
                EXPECT_EQ(section.lines.last().cells[1].text, QStringLiteral("1,500.00"));
            }
    }
}

} // namespace
