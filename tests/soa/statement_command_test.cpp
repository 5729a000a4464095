/*
 * Tests the statement-of-account command's button handler by clicking button indexes on a fresh
 * command built on the fixture's inputs, statement state and recording sink. The responder scripts
 * each answer and records every prompt, so tests check which boxes and dialogs came and in what
 * order, whether the bill was closed (the `closes` count), and which report files went out with
 * what values. Globals such as the client code and the HMO-tabular flag pick the formats. Dialogs
 * a test registers are replaced with a null factory at its end.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_registry.h"
#include "db/connection.h"
#include "db/server_address.h"
#include "report/report_service.h"
#include "statement_fixture.h"
#include "stopped_session.h"

#include <QDialog>
#include <optional>

namespace {

// Compared by exact text, both when counting prompts and when the stopping responder below decides
// to stop the server.
const QString kFinalQuestion =
    QStringLiteral("Are You Sure You Want To Print Final Statement Of Account?");

class StatementCommandTest : public StatementTest {
protected:
    // A new command is built on each click, while the statement state, sink and responder carry
    // over between clicks in one test.
    void click(int index) {
        soa::StatementCommand command(*this, statementState, sink);
        command.cmdStatementOfAccounts_Click(index);
    }

    // Counts prompts whose kind and text both match exactly; a differently worded or differently
    // kinded prompt is not counted.
    int count(ui::Prompt::Kind kind, const QString& text) const {
        int n = 0;
        for (const auto& p : responder.prompts())
            if (p.kind == kind && p.text == text)
                ++n;
        return n;
    }

    // Names of every report sent so far, in order, across all clicks unless a test clears
    // `sink.sent`.
    QStringList files() const {
        QStringList names;
        for (const auto& r : sink.sent)
            names << r.file;
        return names;
    }
};

// The footer dialog comes before the verification question, and Yes closes the bill once before
// the report is sent.
TEST_F(StatementCommandTest, FinalStatementYesClosesTheBillThenPrints) {
    responder.answer(ui::Answer::Yes);
    click(4);
    ASSERT_EQ(responder.prompts().size(), 2)
        << responder.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(responder.prompts()[0].kind, ui::Prompt::Kind::Modal);
    EXPECT_EQ(responder.prompts()[0].text, QStringLiteral("frmSOAFooter"));
    EXPECT_EQ(responder.prompts()[1].title, QStringLiteral("Verification!"));
    EXPECT_EQ(responder.prompts()[1].text, kFinalQuestion);
    EXPECT_EQ(closes, 1);
    // Slot 0 holds an account and tabular statements are off: the departmental one with the
    // guarantors' shares.
    EXPECT_EQ(files(), QStringList{"StatementOfAccountSummarized_Multiple.rpt"});
}

// No still prints the same report and leaves the bill open.
TEST_F(StatementCommandTest, FinalStatementNoPrintsWithoutClosing) {
    responder.answer(ui::Answer::No);
    click(4);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(files(), QStringList{"StatementOfAccountSummarized_Multiple.rpt"});
}

// The server's process stops as the clerk answers No: the statement's reading is given up at the
// bound, and the box says that the statement was not printed, not to try a read again.
TEST_F(StatementCommandTest, FinalStatementNoIntoAServerThatStopsAnsweringIsToldNotPrinted) {
    if (!testkit::onServer())
        GTEST_SKIP() << "what only the server does";
    db::Connection& c = app::session();
    // The expected box below reports this 1000 as "1 seconds".
    c.setAnswerWait(1000);
    // The session's own server process, the one stopped when the final question is asked.
    const qint64 pid = c.scalar("SELECT pg_backend_pid()").toLongLong();
    // Answers as the script does; the question stops the session's process first.
    class StopsAtTheQuestion : public ui::ScriptedResponder {
    public:
        explicit StopsAtTheQuestion(qint64 pid) : m_pid(pid) {}
        // Stops the process before answering, so the reading that follows the No meets a server
        // that does not reply.
        ui::Answer message(const QString& title, const QString& text, ui::Icon icon,
                           ui::Buttons buttons, std::optional<ui::Answer> defaultButton) override {
            if (text == kFinalQuestion)
                stopped.emplace(m_pid);
            return ScriptedResponder::message(title, text, icon, buttons, defaultButton);
        }
        // Empty until the final question is seen, so the test can check the question came and then
        // resume the process.
        std::optional<testkit::StoppedSession> stopped;

    private:
        qint64 m_pid;
    } answering(pid);
    answering.answer(ui::Answer::No);
    click(4);
    ASSERT_TRUE(answering.stopped.has_value());
    // Resumes the process once the click has returned, so it is not left stopped.
    answering.stopped->resume();
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(sink.sent.isEmpty());
    // The footer, the question, then the error box; only the third is checked word for word.
    ASSERT_EQ(answering.texts().size(), 3) << answering.texts().join('\n').toStdString();
    EXPECT_EQ(answering.texts()[2],
              QStringLiteral("The database server %1 did not answer for 1 seconds, and the "
                             "program stopped waiting for it: the statement was not printed. "
                             "Print it again once the server answers.")
                  .arg(db::ServerAddress::parse(c.dataFolder()).shown()))
        << answering.texts()[2].toStdString();
}

TEST_F(StatementCommandTest, ClosedBillOrPrintSequenceAsksNothingAndShowsTheFooterOnce) {
    // A billing date of only spaces counts as a closed bill here: no final question, one footer.
    inputs.billingDate = QStringLiteral("  ");
    click(4);
    EXPECT_EQ(count(ui::Prompt::Kind::Question, kFinalQuestion), 0);
    EXPECT_EQ(count(ui::Prompt::Kind::Modal, QStringLiteral("frmSOAFooter")), 1);

    responder.clear();
    inputs.billingDate.clear();
    // With the date cleared, the print sequence alone is enough to skip the question without
    // closing the bill.
    app::gActivateBIRPrintSequence = 1;
    click(4);
    EXPECT_EQ(count(ui::Prompt::Kind::Question, kFinalQuestion), 0);
    EXPECT_EQ(count(ui::Prompt::Kind::Modal, QStringLiteral("frmSOAFooter")), 1);
    EXPECT_EQ(closes, 0);

    // With the sequence on every other button shows the footer before its format too.
    responder.clear();
    // Button 3 (by encoder) also shows the footer first while the sequence is on.
    click(3);
    EXPECT_EQ(count(ui::Prompt::Kind::Modal, QStringLiteral("frmSOAFooter")), 1);
    EXPECT_EQ(files().last(), QStringLiteral("SOA_byUser.rpt"));
}

TEST_F(StatementCommandTest, ToxaGetsTheSecondHMOStatementAfterTheTabularOne) {
    app::gClientCode = QStringLiteral("TOXA");
    app::gSOAColumnar = true;
    app::gHMOTabular = true;
    // With slot 0 empty the departmental multiple statement is not chosen, so the columnar formats
    // are printed instead.
    inputs.slotAccount[0].clear();
    inputs.billingDate = QStringLiteral("12/05/2026");
    // Gives the admission the second account whose number and company the second HMO statement
    // carries in values 4 and 5.
    db.execute("UPDATE Patient_Data..tbPatient SET accountnumII = 'C1' WHERE IDNum = '100001'");
    click(4);
    EXPECT_EQ(files(),
              QStringList({"SOA_Summarized_Columns.rpt", "SOA_Summarized_Columns_HMO2.rpt"}));
    EXPECT_EQ(sink.sent[1].values[4], QVariant(QStringLiteral("C1")));
    EXPECT_EQ(sink.sent[1].values[5], QVariant(QStringLiteral("BETA TRADING")));

    // Without the tabular work data the second statement ends unprinted.
    sink.sent.clear();
    // Only the no-HMO columnar file is sent this time.
    app::gHMOTabular = false;
    click(4);
    EXPECT_EQ(files(), QStringList{"SOA_Summarized_Columns_NoHMO.rpt"});
}

TEST_F(StatementCommandTest, KwjBlanksTinAndContactForTheRestOfTheRun) {
    app::gClientCode = QStringLiteral("KWJ");
    click(0);
    // Both globals stay a single space after the click, for the rest of the run.
    EXPECT_EQ(app::gTinNo, QStringLiteral(" "));
    EXPECT_EQ(app::gContactNo, QStringLiteral(" "));
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, QStringLiteral("BillingLetter.rpt"));
    EXPECT_EQ(sink.sent[0].subreports, QStringList({"HospitalBill", "MedicalFee"}));
    // The clerk's name is kept in the statement state.
    EXPECT_EQ(state.SOAUserName, QStringLiteral("TEST CLERK"));
}

TEST_F(StatementCommandTest, LedgersTakeTheTwinLetterheadAndDirectPrint) {
    app::gClientCode = QStringLiteral("PRV");
    app::gPrinterName = QStringLiteral("hp LaserJet 1320");
    state.DirectPrintSOA = true;
    responder.answer(ui::Answer::Yes);
    // Button 2 is the ledger by department, printed straight to the printer with the letterhead
    // question answered Yes.
    click(2);
    ASSERT_EQ(sink.sent.size(), 1);
    const SentReport& byDept = sink.sent[0];
    EXPECT_EQ(byDept.file, QStringLiteral("HP_StatementOfAccountPatientsLedgerByDepartment.rpt"));
    EXPECT_EQ(byDept.values.size(), 22);
    // The last of the 22 values follows the letterhead answer: "Y" here, "N" after the No below.
    EXPECT_EQ(byDept.values[21], QVariant(QStringLiteral("Y")));
    // Enter on the letter-head question answers No.
    for (const ui::Prompt& p : responder.prompts()) {
        if (p.text == QLatin1String("Are you using paper with letter head?")) {
            EXPECT_EQ(p.defaultButton, std::optional(ui::Answer::No));
        }
    }
    EXPECT_TRUE(
        responder.texts().contains(QStringLiteral("Are you using paper with letter head?")));
    EXPECT_EQ(byDept.caption, QStringLiteral("Statement of Account By Department"));
    EXPECT_TRUE(byDept.groupTree);
    EXPECT_TRUE(byDept.direct);
    EXPECT_TRUE(byDept.subreports.isEmpty());

    // By encoder never prints straight away.
    responder.answer(ui::Answer::No);
    click(3);
    EXPECT_FALSE(sink.sent[1].direct);
    EXPECT_EQ(sink.sent[1].values[21], QVariant(QStringLiteral("N")));
}

TEST_F(StatementCommandTest, SpecificDateNeedsItsDateDialog) {
    // No date dialog is registered, so the command shows the registry's not-available message and
    // sends nothing.
    click(6);
    EXPECT_TRUE(sink.sent.isEmpty());
    EXPECT_TRUE(responder.texts().contains(
        app::WindowRegistry::notAvailableMessage(QStringLiteral("frmReportDateEntry"))));
}

// Registers a plain dialog under `name` for the command to open.
void registerDialog(const QString& name) {
    // The dialog is created with the command's window as parent and named after its registration,
    // so the responder's modal hook gets a real QDialog.
    app::windows().addWindow(name, [name](QWidget* parent) {
        auto* dialog = new QDialog(parent);
        dialog->setObjectName(name);
        return dialog;
    });
}

TEST_F(StatementCommandTest, CompanyButtonPrintsAfterThePartitionDialogAsksForIt) {
    app::gHMOTabular = true;
    registerDialog(QStringLiteral("frmSOABreakDownPartition"));
    QVariantMap given;
    // Records the properties the command set before opening the dialog, then asks for printing and
    // accepts.
    responder.onModal([&given](QDialog& dialog) {
        for (const char* name : {"AdmissionNumber", "HospNumber", "AccountNum", "AccountName"})
            given[QString::fromLatin1(name)] = dialog.property(name);
        dialog.setProperty("PrintSOA", true);
        return int(QDialog::Accepted);
    });
    inputs.slotCompany[3] = QStringLiteral("  PERSONAL ");
    inputs.slotAccount[3] = QStringLiteral(" H0001 ");
    // Worked trims: slot 3's account " H0001 " reaches the dialog as "H0001", while the company "
    // PERSONAL " keeps its trailing space as "PERSONAL ".
    click(8);
    EXPECT_EQ(given.value("AdmissionNumber"), QVariant(QStringLiteral("100001")));
    EXPECT_EQ(given.value("HospNumber"), QVariant(QStringLiteral("H0001")));
    EXPECT_EQ(given.value("AccountNum"), QVariant(QStringLiteral("H0001")));
    EXPECT_EQ(given.value("AccountName"), QVariant(QStringLiteral("PERSONAL ")));
    EXPECT_EQ(files(), QStringList{"SOA_Summarized_ColumnsHMO.rpt"});
    // Replaces the factory with one returning null, so this dialog does not stay available to
    // later tests.
    app::windows().addWindow(QStringLiteral("frmSOABreakDownPartition"),
                             [](QWidget*) { return nullptr; });
}

// A workspace whose primary account is slot 13 gives the dialog that slot, never slot 3.
TEST_F(StatementCommandTest, CompanyButtonGivesTheDialogTheLayoutsPrimarySlot) {
    app::gHMOTabular = true;
    registerDialog(QStringLiteral("frmSOABreakDownPartition"));
    QVariantMap given;
    responder.onModal([&given](QDialog& dialog) {
        for (const char* name : {"AccountNum", "AccountName"})
            given[QString::fromLatin1(name)] = dialog.property(name);
        return int(QDialog::Accepted);
    });
    // Slot 3 holds a different company so the test shows it is not used; "H0001 " and " PERSONAL"
    // arrive trimmed.
    inputs.primarySlot = 13;
    inputs.slotCompany[13] = QStringLiteral(" PERSONAL");
    inputs.slotAccount[13] = QStringLiteral("H0001 ");
    inputs.slotCompany[3] = QStringLiteral("GAMMA");
    inputs.slotAccount[3] = QStringLiteral("C3");
    click(8);
    EXPECT_EQ(given.value("AccountNum"), QVariant(QStringLiteral("H0001")));
    EXPECT_EQ(given.value("AccountName"), QVariant(QStringLiteral("PERSONAL")));
    // The dialog did not set PrintSOA, so nothing is printed.
    EXPECT_TRUE(sink.sent.isEmpty());
    app::windows().addWindow(QStringLiteral("frmSOABreakDownPartition"),
                             [](QWidget*) { return nullptr; });
}

TEST_F(StatementCommandTest, ToxaCompanyButtonOpensTheTwoAccountPartitionAndPrintsNothing) {
    app::gClientCode = QStringLiteral("TOXA");
    app::gHMOTabular = true;
    registerDialog(QStringLiteral("frmSOABreakDownPartitionVer2"));
    QVariantMap given;
    responder.onModal([&given](QDialog& dialog) {
        for (const char* name : {"AdmissionNumber", "HospNumber", "AccountNum", "AccountName"})
            given[QString::fromLatin1(name)] = dialog.property(name);
        dialog.setProperty("PrintSOA", true);
        return int(QDialog::Accepted);
    });
    // Arrives as "ACME HEALTH" and "C2"; even with PrintSOA set, the second partition dialog leads
    // to no report.
    inputs.slotCompany[3] = QStringLiteral(" ACME HEALTH");
    inputs.slotAccount[3] = QStringLiteral("C2 ");
    click(8);
    EXPECT_EQ(given.value("AdmissionNumber"), QVariant(QStringLiteral("100001")));
    EXPECT_EQ(given.value("AccountNum"), QVariant(QStringLiteral("C2")));
    EXPECT_EQ(given.value("AccountName"), QVariant(QStringLiteral("ACME HEALTH")));
    EXPECT_TRUE(sink.sent.isEmpty());
    app::windows().addWindow(QStringLiteral("frmSOABreakDownPartitionVer2"),
                             [](QWidget*) { return nullptr; });
}

TEST_F(StatementCommandTest, AMissingTemplateEndsTheCommandInAnErrorBox) {
    // With no shipped folder and rendering on, the SOA_byUser.rpt template cannot be found, and
    // the command ends in an error box naming it, after it has already stored the clerk's name.
    report::service().settings().shippedFolder.clear();
    sink.render = true;
    click(3);
    ASSERT_FALSE(responder.prompts().isEmpty());
    EXPECT_EQ(responder.prompts().last().title, QStringLiteral("Error"));
    EXPECT_TRUE(responder.prompts().last().text.contains(QStringLiteral("SOA_byUser.rpt")));
    EXPECT_EQ(state.SOAUserName, QStringLiteral("TEST CLERK"));
}

} // namespace
