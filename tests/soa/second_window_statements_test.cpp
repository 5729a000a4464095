// The statements of the second in-patient window, from one state of its inputs (primary slot 13,
// guarantor slots 0-9), as the report service receives them.
#include "app/program_state.h"
#include "soa/statement_rules.h"
#include "statement_fixture.h"

#include <functional>
#include <map>

namespace {

// One expected value: a text, an integer or a Double.
struct V {
    // The expected value is held as a QVariant whose type is compared as well as its value. A
    // string literal becomes a QString, an int stays an int and a double stays a double, so V(0)
    // and V(0.0) are different expectations in the lists below.
    QVariant value;
    V(const char* text) : value(QString::fromUtf8(text)) {}
    V(int number) : value(number) {}
    V(double number) : value(number) {}
};
using Expected = std::vector<V>;

// Checks the count first. ASSERT_EQ returns only from this helper, so a wrong length skips the
// per-position checks while the calling test goes on. Each position is then checked for type id
// and value, and the label names the list and position that failed.
void expectValues(const QVariantList& actual, const Expected& expected, const std::string& name) {
    ASSERT_EQ(actual.size(), qsizetype(expected.size())) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        const QVariant& a = actual[qsizetype(i)];
        const QVariant& e = expected[i].value;
        // QVariant equality can treat a numerically equal int and double as equal, so the type id
        // is checked on its own. This catches 0 sent where 0.0 is expected.
        EXPECT_EQ(a.typeId(), e.typeId()) << name << " position " << i;
        EXPECT_EQ(a, e) << name << " position " << i << ": " << a.toString().toStdString();
    }
}

// Every test in this file starts from the same loaded inputs: the second-window inputs plus three
// more paying slots, the kept slot names, a second HMO account in the database, and the statement
// globals. Tests only change the client code and individual inputs on top of that.
class SecondWindowStatements : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        // The base SetUp runs first and the second-window inputs load next, so the slot and name
        // overrides below are written over the loaded values rather than replaced by them.
        useSecondWindowInputs();
        // Three more paying accounts, so that every share position holds its own amount.
        const struct {
            int slot;
            const char* company;
            const char* account;
            const char* amount;
        } more[] = {{3, "GAMMA LIFE", "C3", "700"},
                    {5, "ZETA MUTUAL", "C5", "55.5"},
                    {9, "OMEGA CARE", "C9", "9.99"}};
        // The slot company, account and amount arrays are parallel and indexed by slot number.
        // Amounts stay text here, such as "55.5", and appear as doubles in the sent values.
        for (const auto& m : more) {
            inputs.slotCompany[m.slot] = QString::fromLatin1(m.company);
            inputs.slotAccount[m.slot] = QString::fromLatin1(m.account);
            inputs.slotAmount[m.slot] = QString::fromLatin1(m.amount);
        }
        // The eleven kept names run in the order slot 13, then slots 0 to 9. So index 0 is
        // PERSONAL (slot 13), index 1 is ACME HEALTH (slot 0), index 4 is GAMMA LIFE (slot 3) and
        // index 10 is OMEGA CARE (slot 9).
        inputs.slotCompanyNames = {"PERSONAL", "ACME HEALTH", "BETA TRADING", "", "GAMMA LIFE",
                                   "",         "ZETA MUTUAL", "",             "DELTA CARE", "",
                                   "OMEGA CARE"};
        // The second HMO of the HMO statement.
        db.execute("UPDATE Patient_Data..tbPatient SET accountnumII = 'C1' WHERE IDNum = '100001'");
        // These globals feed the HMO lists. The "second HMO" case expects "C1" and "BETA TRADING"
        // in its account positions 4, 5 and 15.
        app::gHMOTabular = true;
        app::gSOAAccountNum = QStringLiteral("C1");
        app::gSOAAccountName = QStringLiteral("BETA TRADING");
    }
    // Clears the globals the tests set per case before the base fixture tears down, so one test's
    // client or account does not leak into the next.
    void TearDown() override {
        app::gClientCode.clear();
        app::gSOAAccountNum.clear();
        app::gSOAAccountName.clear();
        StatementTest::TearDown();
    }

    // Each call builds a fresh Statements. Its input callback captures the fixture and returns
    // inputs when it is invoked, so any change made to inputs before a print is seen by that
    // print.
    soa::Statements statements() {
        return soa::Statements([this] { return inputs; }, statementState, sink);
    }
};

using Print = std::function<void(soa::Statements&)>;

// The header values the lists share.
const char* const AN = "100001";
// Header values expected from the fixture's inputs, reused across the lists so each case spells
// out only what differs.
const char* const TAG = "C2";
const char* const CA = "12 Mabini Street";
const char* const PFN = "DELA CRUZ, JUAN S";
const char* const PA = "12 RIZAL ST., CEBU";
const char* const AC = "ACME HEALTH";
const char* const CC = "ACME HEALTH/BETA TRADING";
const char* const HN = "H0001";
const char* const ADM = "12/01/2026";
const char* const DCR = "12/05/2026";
const char* const ROOM = "101";
const char* const RATE = "1500";
const char* const AT = "08:15 AM";
const char* const DT = "10:30 AM";
const char* const S = "TEST CLERK";
const char* const E = "1001";
const char* const POS = "BILLING CLERK";
const char* const BD = "12/06/2026";
const char* const BT = "11:00 AM";
// The block and multiple lists expect BTBOX where the ledger and column lists expect BT.
const char* const BTBOX = "11:05 AM";
const char* const TIN = "TIN-1";
const char* const TEL = "555-0100";
const char* const DR = "DR. SANTOS";
const char* const PC = "PRIVATE";
const char* const AGE = "45";
const char* const SVC = "SURGERY";
const char* const PB = "MARIA CLERK";
const char* const SR = "VIP";
// CHOOSER keeps its trailing space, and positions holding it are compared as exact text.
const char* const CHOOSER = "ACME HEALTH ";
// CV is a double, so any position holding it must carry a double-typed QVariant, not an int.
const double CV = 2500.0;

// One print to check. The client is set before the run, exactly one report named file must be
// sent, and its values must match in full. Subreports are looked up by name, and only those listed
// are checked.
struct ListCase {
    const char* name;
    const char* client;
    Print run;
    const char* file;
    Expected values;
    // The subreports that carry more than the admission number, by name.
    std::vector<std::pair<const char*, Expected>> subreports = {};
};

// Each case prints once under its own client and is checked for the report file, every header
// value and the listed subreports' values.
TEST_F(SecondWindowStatements, EveryListPassesItsExactValues) {
    // The two bill subreport lists differ only in their last value, "N" for the block and "Y" for
    // the package forms.
    const Expected blockBills{AN, TAG, "N", E, "Y", "N"};
    const Expected packageBills{AN, TAG, "N", E, "Y", "Y"};
    const Expected block{AN,  CA, PFN, PA,  TAG, CC,  HN,  ADM, DCR, ROOM, RATE, AT, DT,
                        0,   PB, AGE, DR,  "",  SR,  TIN, TEL, PC,  SVC,  POS,  BD, BTBOX};
    // The package block header copies the block header and changes two positions: 5 holds AC
    // instead of CC, and 14 holds S instead of PB.
    Expected packageBlock = block;
    packageBlock[5] = V(AC);
    packageBlock[14] = V(S);
    // The amounts are not all rounded alike across lists. For example, slot 1's share is 1000.46
    // in the detailed HMO and columns multiple lists, but 1000.456 in the multiple company list.
    const ListCase cases[] = {
        {"billing letter", "KWJ", [](soa::Statements& s) { s.printLedger(0, "N", false); },
         "BillingLetter.rpt",
         {AN, TAG, CA, PFN, PA, AC, HN, ADM, DCR, ROOM, RATE, AT, DT, S}},
        {"ledger by date", "KWJ", [](soa::Statements& s) { s.printLedger(1, "N", false); },
         "StatementOfAccountPatientsLedgerByDate.rpt",
         {AN, TAG, CA, PFN, PA, AC, HN, ADM, DCR, ROOM, RATE, AT, DT, S, BD, BT, CV, TIN, TEL, DR,
          PC, S, "N"}},
        {"ledger by department", "KWJ", [](soa::Statements& s) { s.printLedger(2, "N", false); },
         "StatementOfAccountPatientsLedgerByDepartment.rpt",
         {AN, TAG, CA, PFN, PA, CC, HN, ADM, DCR, ROOM, RATE, AT, DT, S, BD, BT, CV, TIN, TEL, DR,
          PC, "N"}},
        {"ledger by user", "KWJ", [](soa::Statements& s) { s.printLedger(3, "N", false); },
         "SOA_byUser.rpt",
         {AN, TAG, CA, PFN, PA, AC, HN, ADM, DCR, ROOM, RATE, AT, DT, S, BD, BT, CV, TIN, TEL, DR,
          PC, "N"}},
        {"ledger of a period", "KWJ", [](soa::Statements& s) { s.printLedger(6, "N", false); },
         "StatementOfAccountPatientsLedgerByDept_SDate.rpt",
         {AN, TAG, CA, PFN, PA, AC, HN, ADM, DCR, ROOM, RATE, AT, DT, S, BD, BT, "12/01/2026",
          "12/04/2026", CV, TIN, TEL, DR, PC, "N"}},
        // Pairs from the primary slot 13: the chosen account ACME HEALTH gets nothing.
        {"detailed HMO", "KWJ", [](soa::Statements& s) { s.printDetailedHMO(); },
         "SOA_Detailed_HMO_TEMP.rpt",
         {AN,          "C1",       CA,  PFN, PA, TAG, AC, HN, ADM, DCR, ROOM, AT, DT, S, AGE, DR,
          TIN,         TEL,        "BETA TRADING", "PERSONAL", "ACME HEALTH", "BETA TRADING", "",
          "",          "ZETA MUTUAL", 2530.2, 0.0, 1000.46, 0.0, 0.0, 55.5}},
        {"breakdown columns", "KWJ", [](soa::Statements& s) { s.PrintSOATabularHMO(); },
         "SOA_Summarized_ColumnsHMO.rpt",
         {AN,  CA,  PFN, PA, TAG, AC, "ACME HEALTH", HN, ADM, DCR, ROOM, RATE, AT, DT, 0,  S,   TAG,
          AGE, "N", DR,  "", SR,  E,  TIN,           TEL, PC, "",  0.0,  "N",  BD, BT, "MEMBER",
          "1,500.00", "IPD-0007"}},
        {"breakdown columns, XAN", "XAN", [](soa::Statements& s) { s.PrintSOATabularHMO(); },
         "SOA_Summarized_ColumnsHMO.rpt",
         {AN,  CA,  PFN, PA, TAG, AC, HN, ADM, DCR, ROOM, RATE, AT, DT, 0, S, TAG, AGE, "N", DR,
          "",  SR,  E,   TIN, TEL, PC, SVC}},
        {"summarized multiple", "KWJ", [](soa::Statements& s) { s.PrintSOADepartmentalMultiple(); },
         "StatementOfAccountSummarized_Multiple.rpt",
         {AN, CA, PFN, PA, "C2", CHOOSER, HN, ADM, BD, ROOM, RATE, AT, DT, 0, PB, AGE, DR, "", SR,
          TIN, TEL, PC, SVC, POS, BD, BTBOX},
         {{"HospitalBill", {AN, TAG, "N", E, "Y"}},
          // Every payer but the chosen ACME HEALTH, the layout's order: slot 13, then 1, 3, 5,
          // 7 and 9.
          {"MedicalFee",
           {AN, TAG, "N", E, "PERSONAL", "BETA TRADING", "GAMMA LIFE", "ZETA MUTUAL", "DELTA CARE",
            "OMEGA CARE", 2530.2, 1000.46, 700.0, 55.5, 300.0, 9.99, "Y"}}}},
        {"columns multiple", "KWJ", [](soa::Statements& s) { s.PrintSOATabularMultiple(); },
         "SOA_Summarized_Columns_Multiple.rpt",
         {AN,   CA,          PFN,           PA,           "C2",         CHOOSER,      "",
          HN,   ADM,         BD,            ROOM,         RATE,         AT,           BTBOX,
          0,    PB,          TAG,           AGE,          "Y",          DR,           "",
          SR,   E,           TIN,           TEL,          "",           "GAMMA LIFE", "ACME HEALTH",
          "BETA TRADING",    "",            "",           "ZETA MUTUAL", "",          "DELTA CARE",
          "",   "OMEGA CARE", "",           700.0,        0.0,          1000.46,      0.0,
          0.0,  55.5,        0.0,           300.0,        0.0,          9.99,         0.0,
          "N",  "",          BD}},
        {"columns multiple, TIRANO", "TIRANO",
         [](soa::Statements& s) { s.PrintSOATabularMultiple(); },
         "SOA_Summarized_Columns_Multiple.rpt",
         {AN,  CA,  PFN, PA, TAG, AC, HN, ADM, DCR, ROOM, RATE, AT, DT, 0, S, TAG, AGE, "N", DR,
          "",  SR,  E,   TIN, TEL, PC, SVC}},
        // Every company of the ten slots in their order, each its share; the primary's 0.
        {"multiple company", "KWJ", [](soa::Statements& s) { s.PrintSOAMultipleCompany(); },
         "SOA_Summarized_Columns_Multiple.rpt",
         {AN,  CA,  PFN, PA,  TAG, AC,  "ACME HEALTH", HN, ADM, DCR, ROOM, "", AT, DT,
          0,   S,   TAG, AGE, "Y", DR,  "",            SR, E,   TIN, TEL, "", "", "ACME HEALTH",
          "BETA TRADING", "", "GAMMA LIFE", "", "ZETA MUTUAL", "", "DELTA CARE", "", "OMEGA CARE",
          0.0, 2000.0, 1000.456, 0.0, 700.0, 0.0, 55.5, 0.0, 300.0, 0.0, 9.99, "N", "", BD}},
        {"second HMO", "KWJ", [](soa::Statements& s) { s.PrintSOATabularHMO2(); },
         "SOA_Summarized_Columns_HMO2.rpt",
         {AN,  CA,  PFN, PA, "C1", "BETA TRADING", HN, ADM, DCR, ROOM, RATE, AT, DT, 0, S, "C1",
          AGE, "N", DR,  "", SR,   E,              TIN, TEL, PC, "", 0.0, "N", BD, BT, "MEMBER",
          "1,500.00", "IPD-0007"}},
        {"columns", "KWJ", [](soa::Statements& s) { s.PrintSOATabular(); },
         "SOA_Summarized_Columns.rpt",
         {AN,  CA,  PFN, PA, TAG, CC, "ACME HEALTH", HN, ADM, DCR, ROOM, RATE, AT, DT, 0,  PB,  TAG,
          AGE, "N", DR,  "", SR,  E,  TIN,           TEL, PC, "",  0.0,  "N",  BD, BT, "MEMBER",
          "1,500.00", "IPD-0007"}},
        {"package columns", "KWJ", [](soa::Statements& s) { s.PrintSOAPackageFormat1(); },
         "SOA_Summarized_Columns.rpt",
         {AN,  CA,  PFN, PA, TAG, AC, "ACME HEALTH", HN, ADM, DCR, ROOM, RATE, AT, DT, 0, S, TAG,
          AGE, "N", DR,  "", SR,  E,  TIN,           TEL, PC, "",  0.0,  "N"}},
        {"block", "KWJ", [](soa::Statements& s) { s.PrintSOADepartmental(); },
         "SOA_Summarized_Block.rpt", block,
         {{"HospitalBill", blockBills}, {"MedicalFee", blockBills}}},
        {"package block", "KWJ", [](soa::Statements& s) { s.PrintSOAPackageFormat2(); },
         "SOA_Summarized_Block.rpt", packageBlock,
         {{"HospitalBill", packageBills}, {"MedicalFee", packageBills}}},
        {"block package", "KWJ", [](soa::Statements& s) { s.PrintSOAPackageFormat1Block(); },
         "SOA_Summarized_Block_package.rpt", packageBlock,
         {{"HospitalBill", packageBills}, {"MedicalFee", packageBills}}},
        {"format 3", "KWJ", [](soa::Statements& s) { s.PrintSOAFormat3(); }, "SOA_Summarized.rpt",
         {AN, "Y", S, "N"}},
    };
    // Inputs are not touched between cases; only the client code changes, and it is set before the
    // Statements is built.
    for (const ListCase& c : cases) {
        app::gClientCode = QString::fromLatin1(c.client);
        // The sink is cleared so the count of one applies to this print alone.
        sink.sent.clear();
        soa::Statements s = statements();
        c.run(s);
        // An ASSERT in the test body stops the whole test at the first case that does not send
        // exactly one report, since the indexing below depends on it.
        ASSERT_EQ(sink.sent.size(), 1) << c.name;
        const SentReport& sent = sink.sent[0];
        EXPECT_EQ(sent.file, QString::fromLatin1(c.file)) << c.name;
        expectValues(sent.values, c.values, c.name);
        // Subreport order is not checked here, only values by name. The next test checks the names
        // and their order.
        for (const auto& [name, values] : c.subreports) {
            // indexOf yields -1 when the name is absent, and the ASSERT_GE stops the test before
            // that index is used.
            const qsizetype at = sent.subreports.indexOf(QString::fromLatin1(name));
            ASSERT_GE(at, 0) << c.name << " " << name;
            expectValues(sent.subreportValues[at], values, std::string(c.name) + " " + name);
        }
    }
}

// For six clients, each print must send its subreport names in exactly the listed order. A client
// with no entry of its own falls back to the "" entry: "block" under VENTA expects HospitalBill,
// MedicalFee, ReportFooter, RoomSummary, while under KWJ it expects the first three.
TEST_F(SecondWindowStatements, SubreportsInTheirOrderForEachClient) {
    const QStringList footer{"ReportFooter"};
    const QStringList bills{"HospitalBill", "MedicalFee"};
    struct Case {
        const char* name;
        Print run;
        // By client; "" for every other client.
        std::map<QString, QStringList> subreports;
    };
    // The client is read from the global at print time, so the same case can expect different
    // subreport lists under different clients.
    const Case cases[] = {
        {"billing letter", [](soa::Statements& s) { s.printLedger(0, "N", false); }, {{"", bills}}},
        {"by date", [](soa::Statements& s) { s.printLedger(1, "N", false); },
         {{"", bills + footer}}},
        {"by department", [](soa::Statements& s) { s.printLedger(2, "N", false); },
         {{"", {}}, {"TOXA", bills}, {"QEN", bills}}},
        {"by user", [](soa::Statements& s) { s.printLedger(3, "N", false); }, {{"", {}}}},
        {"specific date", [](soa::Statements& s) { s.printLedger(6, "N", false); }, {{"", {}}}},
        {"breakdown columns", [](soa::Statements& s) { s.PrintSOATabularHMO(); },
         {{"", footer}}},
        {"summarized multiple", [](soa::Statements& s) { s.PrintSOADepartmentalMultiple(); },
         {{"", bills + footer}, {"VENTA", bills + footer + QStringList{"RoomSummary"}}}},
        {"columns multiple", [](soa::Statements& s) { s.PrintSOATabularMultiple(); },
         {{"", footer},
          {"XAN", QStringList{"CashAssessment"} + footer},
          {"FYL", QStringList{"RoomSummary"} + footer}}},
        {"multiple company", [](soa::Statements& s) { s.PrintSOAMultipleCompany(); },
         {{"", footer}}},
        {"second HMO", [](soa::Statements& s) { s.PrintSOATabularHMO2(); }, {{"", footer}}},
        {"columns", [](soa::Statements& s) { s.PrintSOATabular(); },
         {{"", footer},
          {"QEN", QStringList{"PartitionCharges"} + footer},
          {"XAN", QStringList{"CashAssessment"} + footer},
          {"FYL", QStringList{"RoomSummary"} + footer}}},
        {"package columns", [](soa::Statements& s) { s.PrintSOAPackageFormat1(); },
         {{"", footer}, {"QEN", QStringList{"PartitionCharges"} + footer}}},
        {"block", [](soa::Statements& s) { s.PrintSOADepartmental(); },
         {{"", bills + footer}, {"VENTA", bills + footer + QStringList{"RoomSummary"}}}},
        {"package block", [](soa::Statements& s) { s.PrintSOAPackageFormat2(); },
         {{"", bills + footer}, {"VENTA", bills + footer + QStringList{"RoomSummary"}}}},
        {"block package", [](soa::Statements& s) { s.PrintSOAPackageFormat1Block(); },
         {{"", bills + footer}, {"VENTA", bills + footer + QStringList{"RoomSummary"}}}},
        {"format 3", [](soa::Statements& s) { s.PrintSOAFormat3(); }, {{"", {}}}},
    };
    // The client is set once per outer pass and holds for every case inside it.
    for (const char* client : {"QEN", "XAN", "FYL", "VENTA", "TOXA", "KWJ"}) {
        app::gClientCode = QString::fromLatin1(client);
        for (const Case& c : cases) {
            sink.sent.clear();
            soa::Statements s = statements();
            c.run(s);
            ASSERT_EQ(sink.sent.size(), 1) << c.name << " " << client;
            // map::at throws if no "" entry exists, so every case needs one as its fallback.
            const auto own = c.subreports.find(app::gClientCode);
            const QStringList expected =
                own != c.subreports.end() ? own->second : c.subreports.at(QString());
            EXPECT_EQ(sink.sent[0].subreports, expected) << c.name << " " << client;
            // Every subreport sent must also carry at least one value.
            for (qsizetype i = 0; i < sink.sent[0].subreports.size(); ++i)
                EXPECT_GT(sink.sent[0].subreportValues[i].size(), 0) << c.name;
        }
    }
}

// Each case sets the PHIC default, the columnar switch, the client and slot 0's account, clicks
// the statement command once, and checks the files sent in order with their value counts. For
// example, TOXA with a blank slot 0 account sends the columns multiple list (51 values) and then
// the second HMO list (33).
TEST_F(SecondWindowStatements, SummaryButtonChoosesItsStatement) {
    struct Case {
        int defaultPHIC;
        bool columnar;
        const char* client;
        const char* slot0;
        std::vector<std::pair<const char*, int>> sent; // file, number of values
    };
    const Case cases[] = {
        {1, true, "TOXA", "C01", {{"SOA_Summarized_Columns_PHIC_New_Split.rpt", 26}}},
        {0, true, "GUTE", "C01", {{"SOA_Summarized_Columns_Multiple.rpt", 51}}},
        {0, true, "TOXA", " ",
         {{"SOA_Summarized_Columns_Multiple.rpt", 51}, {"SOA_Summarized_Columns_HMO2.rpt", 33}}},
        {0, true, "TOXA", "",
         {{"SOA_Summarized_Columns.rpt", 34}, {"SOA_Summarized_Columns_HMO2.rpt", 33}}},
        {0, false, "NIKO", "C01", {{"SOA_Summarized_Columns_PHIC.rpt", 28}}},
        {0, false, "KWJ", "C01", {{"StatementOfAccountSummarized_Multiple.rpt", 26}}},
        {0, false, "KWJ", "", {{"SOA_Summarized_Block.rpt", 26}}},
    };
    for (const Case& c : cases) {
        app::gActivateDefaultSOAPHIC = c.defaultPHIC;
        app::gSOAColumnar = c.columnar;
        app::gClientCode = QString::fromLatin1(c.client);
        inputs.slotAccount[0] = QString::fromLatin1(c.slot0);
        sink.sent.clear();
        // The command is built per case so that it reads the globals and the slot 0 account just
        // set.
        soa::StatementCommand command(*this, statementState, sink);
        command.cmdStatementOfAccounts_Click(4);
        const std::string name = std::string(c.client) + " '" + c.slot0 + "'";
        // The count is asserted before the loop indexes sent reports by the expected positions.
        ASSERT_EQ(sink.sent.size(), qsizetype(c.sent.size())) << name;
        for (size_t i = 0; i < c.sent.size(); ++i) {
            EXPECT_EQ(sink.sent[qsizetype(i)].file, QString::fromLatin1(c.sent[i].first)) << name;
            EXPECT_EQ(sink.sent[qsizetype(i)].values.size(), c.sent[i].second) << name;
        }
    }
    // The fixture's closes counter must stay at zero across every case.
    EXPECT_EQ(closes, 0); // the bill has its billing date: no final-statement question
}

// Kept names in the order 13, 0..9; slot 3 by its live name, slots 6-10 by theirs.
TEST_F(SecondWindowStatements, SharesCompareKeptNamesAndTheLaterSlotsLiveNames) {
    // Works on a copy, so the fixture's inputs stay as loaded for the statement check at the end.
    soa::StatementInputs in = inputs;
    in.slotCompany = {"ACME", "BETA", "", "PERSONAL", "", "", "", "DELTA"};
    in.slotAmount = {"2,500.456", "300", "", "1,000.00", "", "", "", "40"};
    // Index 0 is slot 13's kept name, and slot 0's kept name ACME sits at index 1.
    in.slotCompanyNames = {"MAIN", "ACME", "BETA", "", "PERSONAL", "", "", "", "DELTA", "", ""};
    using D = QVector<double>;
    const struct {
        const char* chooser;
        double hmo;
        D tabular;
        D later;
    } cases[] = {
        {"ACME ", 0, {1000, 0, 300, 0, 0, 0}, {0, 40, 0, 0, 0}},
        {"ACME", 500, {0, 0, 300, 0, 0, 0}, {0, 40, 0, 0, 0}},
        {"PERSONAL", 0, {0, 2500.46, 300, 0, 0, 0}, {0, 40, 0, 0, 0}},
        {"DELTA", 0, {1000, 2500.46, 300, 0, 0, 0}, {0, 0, 0, 0, 0}},
        // Empty kept names match an empty chooser; the later slots' empty names too.
        {"", 0, {1000, 2500.46, 300, 0, 0, 0}, {0, 40, 0, 0, 0}},
    };
    // For example, with chooser "PERSONAL", slot 3 is matched by its live name and gets 0. Slot
    // 0's "2,500.456" appears as 2500.46 in the second tabular position, and slot 7's 40 stays at
    // later position 1. With "DELTA", slot 7 is matched and later position 1 becomes 0.
    for (const auto& c : cases) {
        in.accountList = QString::fromLatin1(c.chooser);
        EXPECT_EQ(soa::tabularShares(in, c.hmo), c.tabular) << c.chooser;
        EXPECT_EQ(soa::tabularLaterShares(in), c.later) << c.chooser;
    }
    // True for this input, which fills slot 7, and false for default-constructed inputs.
    EXPECT_TRUE(soa::hasLaterSlots(in));
    EXPECT_FALSE(soa::hasLaterSlots(soa::StatementInputs{}));

    // In the statement: the company of slot 7 chosen puts 0 at position 44.
    app::gClientCode = QStringLiteral("KWJ");
    // In the columns multiple list, position 38 is ACME HEALTH's share and position 44 is DELTA
    // CARE's share. Under the fixture's chooser they are 0.0 and 300.0. Choosing DELTA CARE
    // instead gives 2000.0 at position 38 and 0 at position 44.
    inputs.accountList = QStringLiteral("DELTA CARE");
    statements().PrintSOATabularMultiple();
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].values[44], QVariant(0.0));
    EXPECT_EQ(sink.sent[0].values[38], QVariant(2000.0));
}

// The paying accounts print beside the statement's own columns from every list that names
// them, each section closing on one total line with the accounts' shares (no 0.00 under the
// patient's share).
TEST_F(SecondWindowStatements, EveryListThatNamesThePayingAccountsPrintsThem) {
    app::gClientCode = QStringLiteral("KWJ");
    // Rendering is turned on so the sink keeps the laid-out report as well as the sent values.
    sink.render = true;
    statements().PrintSOATabularMultiple();
    // Clearing the remembered order before the second print yields the shorter list checked below.
    inputs.rememberedOrder.clear();
    statements().PrintSOATabularMultiple();
    ASSERT_EQ(sink.rendered.size(), 2);
    // The second print sends 41 values, ten fewer than the 51 of the columns multiple list sent
    // before.
    ASSERT_EQ(sink.sent[1].values.size(), 41);
    QVector<QStringList> accounts(2);
    QVector<QString> balance(2);
    // Within the body, group headings set the current section. Non-total lines under PAYING
    // ACCOUNTS are recorded as name, share and patient's share, and the report total's last cell
    // is kept as the balance.
    for (int i = 0; i < 2; ++i) {
        const report::Section& body = sink.rendered[i]->sections[0];
        QString section;
        for (const report::Line& line : body.lines) {
            if (line.kind == report::LineKind::GroupHeading)
                section = line.cells[0].text;
            else if (line.kind != report::LineKind::ReportTotal && section == u"PAYING ACCOUNTS")
                accounts[i] << line.cells[0].text + QLatin1Char(' ') + line.cells[5].text +
                                   QLatin1Char('|') + line.cells[6].text;
            else if (line.kind == report::LineKind::ReportTotal)
                balance[i] = line.cells.last().text;
        }
        // Column 5 holds the account's share and column 6 the patient's share, which is why the
        // recorded lines pair cells 0, 5 and 6.
        EXPECT_EQ(body.columns[5].heading, u"Account's Share");
    }
    // The subtotal sums the shares: 700 + 0 + 1,000.46 + 55.50 + 300 + 9.99 = 2,065.95. The empty
    // text after each bar shows that no 0.00 is printed under the patient's share.
    EXPECT_EQ(accounts[0], QStringList({"GAMMA LIFE 700.00|", "ACME HEALTH 0.00|",
                                        "BETA TRADING 1,000.46|", "ZETA MUTUAL 55.50|",
                                        "DELTA CARE 300.00|", "OMEGA CARE 9.99|",
                                        "Subtotal 2,065.95|"}));
    // The first generation's list names slots 3, 0, 1, 2, 4 and 5 only.
    EXPECT_EQ(accounts[1], QStringList({"GAMMA LIFE 700.00|", "ACME HEALTH 0.00|",
                                        "BETA TRADING 1,000.46|", "ZETA MUTUAL 55.50|",
                                        "Subtotal 1,755.96|"}));
    // The balance must be present and the same for both prints, though their account lists differ.
    EXPECT_FALSE(balance[0].isEmpty());
    EXPECT_EQ(balance[0], balance[1]);
}

} // namespace
