/*
 * Drives the out-patient statement command over the StatementTest fixture's bill. For each button
 * index it checks which report file the sink receives, how many parameter values it carries and
 * which questions the scripted responder was shown. partition registers a named dialog with the
 * window registry and scripts the responder to accept it, record four of its properties and answer
 * PrintSOA. click builds a new command on each call and keeps its PrintSOA result. Tests set
 * program-wide globals such as gClientCode, gSOAColumnar and gPrinterName before clicking.
 * TearDown re-registers each partition name and clears the client code.
 */
#include "app/program_state.h"
#include "app/window_registry.h"
#include "statement_fixture.h"

#include <QDialog>

namespace {

// Matched word for word against the responder's texts, so any change of wording in the command
// shows up here.
const QString kFinalQuestion =
    QStringLiteral("Are You Sure You Want To Print Final Statement Of Account?");
const QString kLetterhead = QStringLiteral("Are you using paper with letter head?");

// The out-patient command over the fixture's bill.
class VisitCommandTest : public StatementTest {
protected:
    void click(int index) {
        // The first field of CommandSettings is visit, as the designated initializer further down
        // shows, so these clicks run as a visit.
        soa::StatementCommand command(*this, statementState, soa::CommandSettings{true}, sink);
        command.cmdStatementOfAccounts_Click(index);
        printSOA = command.PrintSOA();
    }

    QStringList files() const {
        QStringList names;
        for (const auto& r : sink.sent)
            names << r.file;
        return names;
    }

    // This is true if the responder was shown that exact text at any point since it was last
    // cleared.
    bool asked(const QString& text) const { return responder.texts().contains(text); }

    // A partition dialog of that name answering `print`; it records what it was given.
    void partition(const QString& name, bool print) {
        // The factory gives the dialog the window name as its object name.
        app::windows().addWindow(name, [name](QWidget* parent) {
            auto* dialog = new QDialog(parent);
            dialog->setObjectName(name);
            return dialog;
        });
        registered << name;
        // The callback captures this, so the properties the command set on the dialog land in the
        // fixture's given map before PrintSOA is answered and the dialog is accepted.
        responder.onModal([this, print](QDialog& dialog) {
            for (const char* key : {"AdmissionNumber", "HospNumber", "AccountNum", "AccountName"})
                given[QString::fromLatin1(key)] = dialog.property(key);
            dialog.setProperty("PrintSOA", print);
            return int(QDialog::Accepted);
        });
    }

    void TearDown() override {
        // The registry is program-wide, so each name is given a factory returning null rather than
        // left able to build dialogs in later tests.
        for (const QString& name : registered)
            app::windows().addWindow(name, [](QWidget*) { return nullptr; });
        app::gClientCode.clear();
        StatementTest::TearDown();
    }

    QStringList registered;
    QVariantMap given;
    bool printSOA = false;
};

TEST_F(VisitCommandTest, APendingRequestPrintsNothingYetPreparerAndBlanksStay) {
    // A request with status P against the fixture's visit is the pending request that blocks
    // printing.
    db.execute("INSERT INTO Station..tbNurseCommunicationFile (IDNum, RevenueID, Status) "
               "VALUES ('100001', 'LB', 'P')");
    app::gClientCode = QStringLiteral("QEN");
    for (int index : {1, 4, 6}) {
        responder.clear();
        click(index);
        EXPECT_TRUE(sink.sent.isEmpty()) << index;
        // Either message is accepted: the not-available text when no window of that name can be
        // built, or the window name itself.
        EXPECT_TRUE(asked(app::WindowRegistry::notAvailableMessage(
                        QStringLiteral("frmOPDPendingRequest"))) ||
                    responder.texts().contains(QStringLiteral("frmOPDPendingRequest")))
            << index;
    }
    // Even with nothing printed, the preparer is recorded and the TIN and contact strings are set
    // to a single space.
    EXPECT_EQ(state.SOAUserName, QStringLiteral("TEST CLERK"));
    EXPECT_EQ(app::gTinNo, QStringLiteral(" "));
    EXPECT_EQ(app::gContactNo, QStringLiteral(" "));
}

TEST_F(VisitCommandTest, LedgersCaptionedAlikeWithTheirListsSubreportsAndDirectPrint) {
    struct Case {
        int index;
        const char* file;
        int count;
        QStringList subreports;
        bool direct;
    };
    // Only the by-date ledger carries subreports, and the by-user ledger ignores DirectPrintSOA
    // while the other two follow it.
    const Case cases[] = {
        {1, "StatementOfAccountPatientsLedgerByDate.rpt", 23,
         {"HospitalBill", "MedicalFee", "ReportFooter"}, true},
        {2, "StatementOfAccountPatientsLedgerByDepartment.rpt", 22, {}, true},
        {3, "SOA_byUser.rpt", 22, {}, false},
    };
    state.DirectPrintSOA = true;
    inputs.remark = QStringLiteral("OPEN");
    for (const Case& c : cases) {
        sink.sent.clear();
        click(c.index);
        ASSERT_EQ(sink.sent.size(), 1) << c.index;
        const SentReport& r = sink.sent[0];
        EXPECT_EQ(r.file, QString::fromLatin1(c.file));
        EXPECT_EQ(r.values.size(), c.count) << c.index;
        // Parameter value 16 carries 2500 in all three ledgers.
        EXPECT_EQ(r.values[16], QVariant(2500.0)) << c.index;
        EXPECT_EQ(r.subreports, c.subreports) << c.index;
        EXPECT_EQ(r.caption, QStringLiteral("Statement of Account"));
        EXPECT_FALSE(r.groupTree);
        EXPECT_EQ(r.direct, c.direct) << c.index;
    }
    // The default client is not asked for letter-head paper.
    EXPECT_FALSE(asked(kLetterhead));
}

TEST_F(VisitCommandTest, TwinOnlyForThatExactPrinter) {
    // The printer name is compared case-sensitively, so only the exact lowercase form picks the HP
    // twin.
    const std::pair<const char*, const char*> cases[] = {
        {"hp LaserJet 1320", "HP_SOA_byUser.rpt"},
        {"HP LaserJet 1320", "SOA_byUser.rpt"},
        {"", "SOA_byUser.rpt"}};
    for (const auto& [printer, file] : cases) {
        app::gPrinterName = QString::fromLatin1(printer);
        sink.sent.clear();
        click(3);
        EXPECT_EQ(files(), QStringList{QString::fromLatin1(file)}) << printer;
    }
}

TEST_F(VisitCommandTest, LetterheadAskedOfPRVAtTheLedgers) {
    app::gClientCode = QStringLiteral("PRV");
    responder.answer(ui::Answer::Yes);
    click(1);
    EXPECT_TRUE(asked(kLetterhead));
    // A yes answer becomes a trailing Y parameter.
    EXPECT_EQ(sink.sent[0].values.last(), QVariant(QStringLiteral("Y")));
    responder.clear();
    click(5);
    EXPECT_FALSE(asked(kLetterhead));
}

// The second generations ask the letter-head question at "Original Format" by user as at its
// two sisters; the printout takes no answer. The first generations print without asking.
TEST_F(VisitCommandTest, OriginalFormatByUserAsksTheLetterheadInTheSecondGenerations) {
    for (const bool second : {false, true}) {
        for (const bool visit : {false, true}) {
            responder.clear();
            sink.sent.clear();
            soa::StatementCommand command(
                *this, statementState,
                soa::CommandSettings{.visit = visit, .byUserAsksLetterhead = second}, sink);
            command.mnuOriginalbyUser_Click();
            // The visit flag changes neither whether the question is asked nor the report file.
            EXPECT_EQ(asked(kLetterhead), second) << visit;
            ASSERT_EQ(files().size(), 1);
            EXPECT_TRUE(files()[0].endsWith(QStringLiteral("AccountViewing.rpt"))) << visit;
        }
    }
}

TEST_F(VisitCommandTest, SummaryAsksThenPrintsByTheDispatch) {
    responder.answer(ui::Answer::Yes);
    click(4);
    // The fixture's bill draws the final-statement question, and the yes answer closes or recalls
    // the bill once.
    EXPECT_TRUE(asked(kFinalQuestion));
    EXPECT_EQ(closes, 1);
    // The partition master row: the multiple-company statement, for every client.
    ASSERT_EQ(files(), QStringList{"SOA_Summarized_Columns_Multiple.rpt"});
    EXPECT_EQ(sink.sent[0].values.size(), 41);
    // Parameter value 26 is the primary company from the master row.
    EXPECT_EQ(sink.sent[0].values[26], QVariant(QStringLiteral("PERSONAL")));

    db.execute("DELETE FROM Billing..tbParsMultipleCompanyMaster");
    // With the master rows removed and a billing date set, the final question is no longer asked
    // and the layout follows the client rules.
    inputs.billingDate = QStringLiteral("12/05/2026");
    struct Case {
        const char* client;
        bool columnar;
        QStringList files;
    };
    const Case cases[] = {
        {"QEN", false, {"SOA_Summarized_Block.rpt"}},
        {"NIKO", true, {"SOA_Summarized_Columns_NoHMO.rpt"}},
        {"NIKO", false, {"SOA_Summarized_Columns_PHIC.rpt"}},
    };
    for (const Case& c : cases) {
        app::gClientCode = QString::fromLatin1(c.client);
        app::gSOAColumnar = c.columnar;
        sink.sent.clear();
        responder.clear();
        click(4);
        EXPECT_FALSE(asked(kFinalQuestion)) << c.client;
        EXPECT_EQ(files(), c.files) << c.client << c.columnar;
    }
}

TEST_F(VisitCommandTest, CompanyByLinePrintsTheHmoColumnsOnTheVisitsAccount) {
    app::gClientCode = QStringLiteral("KWJ");
    app::gHMOTabular = true;
    inputs.company = QStringLiteral("  ACME HEALTH");
    inputs.accountTag = QStringLiteral(" C2 ");
    partition(QStringLiteral("frmSOABreakDownPartition"), true);
    click(6);
    // The visit's account tag and company reach the dialog trimmed.
    EXPECT_EQ(given.value("AccountNum"), QVariant(QStringLiteral("C2")));
    EXPECT_EQ(given.value("AccountName"), QVariant(QStringLiteral("ACME HEALTH")));
    ASSERT_EQ(files(), QStringList{"SOA_Summarized_ColumnsHMO.rpt"});
    EXPECT_EQ(sink.sent[0].values.size(), 34);
    // The dialog's PrintSOA answer comes back through the command.
    EXPECT_TRUE(printSOA);
}

TEST_F(VisitCommandTest, CompanyForToxaOpensTheSecondGenerationAndPrintsNothing) {
    app::gClientCode = QStringLiteral("TOXA");
    partition(QStringLiteral("frmSOABreakDownPartitionVer2"), true);
    click(6);
    // For this client the dialog's yes answer does not print, and PrintSOA stays false.
    EXPECT_TRUE(sink.sent.isEmpty());
    EXPECT_FALSE(printSOA);
}

TEST_F(VisitCommandTest, CompanyPerItemPrintsTheHmoStatementFromTheMasterRow) {
    app::gClientCode = QStringLiteral("RAVO");
    app::gSOAAccountNum = QStringLiteral("C2");
    inputs.primaryCompany = QStringLiteral("PERSONAL");
    inputs.accountNames = {"ACME HEALTH", "BETA TRADING", "", "", ""};
    inputs.accountList = QStringLiteral("ACME HEALTH ");
    partition(QStringLiteral("frmSOABreakdownPerItem"), true);
    click(6);
    ASSERT_EQ(files(), QStringList{"SOA_Detailed_HMO_TEMP.rpt"});
    const QVariantList& v = sink.sent[0].values;
    ASSERT_EQ(v.size(), 31);
    EXPECT_EQ(v[1], QVariant(QStringLiteral("C2")));
    // The last six parameter values are the HMO amounts: ACME HEALTH, the chooser, has its column
    // 1 zeroed, and BETA TRADING keeps 1000 in column 2.
    EXPECT_EQ(v.mid(25), (QVariantList{2530.2, 0.0, 1000.0, 0.0, 0.0, 0.0}));
    // Cleared inside the test, because TearDown leaves this global as it is.
    app::gSOAAccountNum.clear();
}

TEST_F(VisitCommandTest, SummaryWithTheDefaultPhicPrintsTheSplitWithTheMembersAddress) {
    app::gClientCode = QStringLiteral("KWJ");
    app::gActivateDefaultSOAPHIC = 1;
    inputs.billingDate = QStringLiteral("12/05/2026");
    inputs.patientAddress = QStringLiteral("PATIENT ST");
    click(4);
    ASSERT_EQ(files(), QStringList{"SOA_Summarized_Columns_PHIC_New_Split.rpt"});
    EXPECT_EQ(sink.sent[0].values.size(), 26);
    // Parameter value 3 is the address, taken from the patient's inputs while no membership row
    // exists.
    EXPECT_EQ(sink.sent[0].values[3], QVariant(QStringLiteral("PATIENT ST")));
    db.execute("INSERT INTO Medicare..tbMedicareMembership (IDNum, MemAddress) VALUES ('100001', NULL)");
    sink.sent.clear();
    click(4);
    // A membership row with a NULL address prints an empty address, not the patient's.
    EXPECT_EQ(sink.sent[0].values[3], QVariant(QString()));
    db.execute("UPDATE Medicare..tbMedicareMembership SET MemAddress = 'MEMBER ST'");
    sink.sent.clear();
    click(4);
    EXPECT_EQ(sink.sent[0].values[3], QVariant(QStringLiteral("MEMBER ST")));
    // Other clients print the patient's address without asking the record.
    app::gClientCode = QStringLiteral("QEN");
    sink.sent.clear();
    click(4);
    EXPECT_EQ(sink.sent[0].values[3], QVariant(QStringLiteral("PATIENT ST")));
}

TEST_F(VisitCommandTest, NikoSummaryWithAMasterRowPrintsThePhicSummary) {
    app::gClientCode = QStringLiteral("NIKO");
    inputs.billingDate = QStringLiteral("12/05/2026");
    click(4);
    // A NIKO bill with a master row gets the PHIC summary, as in the rule table, with 28 parameter
    // values.
    ASSERT_EQ(files(), QStringList{"SOA_Summarized_Columns_PHIC.rpt"});
    EXPECT_EQ(sink.sent[0].values.size(), 28);
}

} // namespace
