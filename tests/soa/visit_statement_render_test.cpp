/*
 * Renders every visit statement over the fixture's bill and checks what reaches the sink. It
 * checks how many reports were rendered, which files and captions were sent, and how many values
 * each carries. It also checks that the summarized statements end at the bill's balance. SetUp
 * fills the kept slots and accounts the statements read, and statements() hands a fresh visit-mode
 * statements object a lambda returning those inputs. Two smaller tests check that the remark takes
 * the package name for one client code only, and that a master slot with an amount but a blank
 * account reads as zero.
 */
#include "app/program_state.h"
#include "base/money.h"
#include "report/html_writer.h"
#include "report/report.h"
#include "soa/visit_rules.h"
#include "statement_fixture.h"

namespace {

// The visit's statements over the fixture's bill: each opens its template with its own list,
// and the summarized ones end at the bill's balance.
class VisitRenderTest : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        // Rendering is on so that sink.rendered holds each report for the balance and HTML checks;
        // the remark test turns it off.
        sink.render = true;
        inputs.roomRate.clear();
        // The three kept lists run in parallel by slot: slot 0 is ACME HEALTH on C2 for 2000, slot
        // 1 BETA TRADING on C1 for 1000, slot 3 PERSONAL on H0001 for 2530.20, and slots 2, 4 and
        // 5 are empty.
        inputs.keptSlotCompany = {"ACME HEALTH", "BETA TRADING", "", "PERSONAL", "", ""};
        inputs.keptSlotAccount = {"C2", "C1", "", "H0001", "", ""};
        inputs.keptSlotAmount = {2000, 1000, 0, 2530.20, 0, 0};
        inputs.primaryCompany = QStringLiteral("PERSONAL");
        inputs.accountNames = {"ACME HEALTH", "BETA TRADING", "", "", ""};
    }

    // Returned by value, so each test or loop pass works on its own object built over the current
    // inputs and shared statementState.
    soa::Statements statements() {
        soa::Statements s([this] { return inputs; }, statementState, sink);
        s.setVisit(true);
        return s;
    }

    // Reads the last column of the first ReportTotal line. With no total line, or a total cell
    // without a number, it yields a default Money, which then fails the comparison with kBalance.
    static base::Money balance(const report::Section& body) {
        for (const auto& line : body.lines)
            if (line.kind == report::LineKind::ReportTotal) {
                const auto& cell = line.cells[body.columns.size() - 1];
                return cell.number ? base::Money::fromDouble(*cell.number) : base::Money();
            }
        return {};
    }
};

// Equals the amount kept in slot 3 for the primary company PERSONAL.
const base::Money kBalance = base::Money::fromDouble(2530.20);

TEST_F(VisitRenderTest, EveryVisitStatementRendersAndTheSummarizedOnesEndAtTheBalance) {
    app::gHMOTabular = true;
    // C2 is slot 0's account; the global is cleared at the end so later tests do not inherit it.
    app::gSOAAccountNum = QStringLiteral("C2");
    soa::Statements s = statements();
    s.PrintSOATabular();
    s.PrintSOATabularHMO();
    s.PrintSOAPackageColumns();
    s.PrintSOADepartmental();
    s.PrintSOAPackageFormat2();
    s.PrintSOAMultipleCompany();
    s.PrintSOAFormat3();
    s.PrintSOAPatientsLedgerHMO();
    for (int slot : {3, 0, 4})
        s.PrintSOAPerSlot(slot);
    for (int index : {1, 2, 3})
        s.printVisitLedger(index, QStringLiteral("N"), false);
    s.printDepartmentStatement(QStringLiteral("LB"), QStringLiteral("LABORATORY"));
    s.printDepartmentLedger(soa::Statements::DepartmentLedger::NoCancellation, false);
    s.printDepartmentLedger(soa::Statements::DepartmentLedger::ExecutivePlan, false);
    s.printVisitDetailedHMO();
    // Slot 4 holds no account: its statement prints nothing.
    ASSERT_EQ(sink.rendered.size(), 17);
    // Indices 0, 1, 3 and 4 are the tabular, tabular HMO, departmental and package format 2
    // reports; the trace names the report file when one fails.
    for (qsizetype i : {0, 1, 3, 4}) {
        SCOPED_TRACE(sink.sent[i].file.toStdString());
        EXPECT_EQ(balance(sink.rendered[i]->sections[0]), kBalance);
    }
    // Index 2 is the package columns report.
    EXPECT_EQ(sink.sent[2].values.size(), 28);
    // The package columns share their length with another caller's list: laid out as their own.
    EXPECT_TRUE(report::toHtml(*sink.rendered[2]).contains(QStringLiteral("Hospital # H0001")));
    // Index 5 is the multiple company report and index 7 the HMO patients ledger.
    EXPECT_EQ(sink.sent[5].values.size(), 41);
    EXPECT_EQ(sink.sent[7].file, QStringLiteral("SOA_Summarized_Columns_HMO.rpt"));
    EXPECT_EQ(sink.sent[7].values.size(), 38);
    // Index 8 is the first per-slot print, slot 3, whose company PERSONAL is the primary one,
    // hence its caption.
    EXPECT_EQ(sink.sent[8].values.size(), 20);
    EXPECT_EQ(sink.sent[8].caption,
              QStringLiteral("Summarized Statement Of Accounts (Primary Account)"));
    // Index 13 is the department statement: 8 whole-visit prints, 2 slots and 3 ledgers come
    // before it.
    EXPECT_EQ(sink.sent[13].file, QStringLiteral("StatementOfAccountPatientsLedgerByDepartment_Specific.rpt"));
    EXPECT_EQ(sink.sent[13].caption,
              QStringLiteral("Statement of Account By Department LABORATORY"));
    app::gSOAAccountNum.clear();
}

TEST_F(VisitRenderTest, RemarksTakeThePackageForXanOnly) {
    // Package 7 is tied to patient 100001 so the remark has a name to take.
    db.execute("INSERT INTO Build_File..tbCoAdmPackage (PackageID, Package) VALUES ('7', 'PKG A')");
    db.execute("INSERT INTO Patient_Data..tbPatient2 (IDNum, PackageID) VALUES ('100001', '7')");
    sink.render = false;
    // XAN takes the package name; KWJ leaves the remark empty.
    const std::pair<const char*, const char*> cases[] = {{"XAN", "PKG A"}, {"KWJ", ""}};
    for (const auto& [client, remark] : cases) {
        app::gClientCode = QString::fromLatin1(client);
        statements().PrintSOATabular();
        EXPECT_EQ(statementState.remark, QString::fromLatin1(remark)) << client;
    }
    app::gClientCode.clear();
}

// A slot of the partition master with an amount and no account is no payer's: the statements
// read nothing for it, as the bill's payers list none.
TEST_F(VisitRenderTest, AMasterSlotWithoutAnAccountCarriesNothing) {
    // Slot 3's account becomes a blank while its amount stays 700.
    db.execute("UPDATE Billing..tbParsMultipleCompanyMaster SET Account3 = ' ', "
               "Account3Amount = 700 WHERE IDNum = '100001'");
    const std::optional<soa::MasterRow> row = soa::readMasterRow(QStringLiteral("100001"));
    ASSERT_TRUE(row);
    // Slots 1 and 2 keep the fixture's 2000 and 1000, while the blanked slot 3 reads 0 instead of
    // its stored 700.
    EXPECT_EQ(row->amounts[1], 2000);
    EXPECT_EQ(row->amounts[2], 1000);
    EXPECT_EQ(row->amounts[3], 0);
}

} // namespace
