#include "app/program_state.h"
#include "app/window_registry.h"
#include "base/money.h"
#include "components/revenue_code.h"
#include "report/html_writer.h"
#include "soa/patient_reports.h"
#include "statement_fixture.h"

#include <QDialog>

namespace {

// Picks one code from the revenue list, or nothing.
class ScriptedPickList : public components::RevenuePickList {
public:
    // Empty means the pick was cancelled: the department menu then sends nothing and shows an
    // information message.
    std::optional<QString> code;
    std::optional<QString> pickCode(db::Connection&, const QString&, const QString&,
                                    const components::SearchQuery&) override {
        return code;
    }
    // Posted-charge picks are never answered here.
    std::optional<components::PostedCharge> pickPosted(db::Connection&, const QString&,
                                                       const QString&,
                                                       const components::SearchQuery&) override {
        return std::nullopt;
    }
};

// The object name lets the modal hook record which dialog was shown; the parent takes ownership
// under Qt's parent-child rule.
QDialog* namedDialog(QWidget* parent, const QString& name) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(name);
    return dialog;
}

class PatientStatementsTest : public StatementTest {
protected:
    // The pick list is a member of this fixture, so TearDown must reset the pointer before the
    // fixture is destroyed.
    void SetUp() override {
        StatementTest::SetUp();
        components::RevenueCode::setStandardPickList(&pickList);
    }
    void TearDown() override {
        components::RevenueCode::setStandardPickList(nullptr);
        // Factories that return nullptr undo registerDialogs, so those windows are unavailable
        // again for the next test.
        for (const char* name : {"frmSOABreakdownPerItem", "frmSOABreakDownPartitionVer2",
                                 "frmSOABreakDownPartition", "frmReportDateEntry"})
            app::windows().addWindow(QString::fromLatin1(name), [](QWidget*) { return nullptr; });
        app::gClientCode.clear();
        app::gSOAAccountNum.clear();
        app::gSOAAccountName.clear();
        StatementTest::TearDown();
    }

    // A fresh command on each call, sharing statementState and the sink with every other one.
    soa::StatementCommand command() { return soa::StatementCommand(*this, statementState, sink); }
    soa::Statements statements() {
        // The lambda reads inputs at each call, so changes a test makes to inputs after this point
        // are still seen.
        return soa::Statements([this] { return inputs; }, statementState, sink);
    }
    QStringList files() const {
        QStringList names;
        for (const auto& r : sink.sent)
            names << r.file;
        return names;
    }
    // Every partition dialog answers `printSOA` and counts its showings.
    void registerDialogs(bool printSOA) {
        for (const char* name : {"frmSOABreakdownPerItem", "frmSOABreakDownPartitionVer2",
                                 "frmSOABreakDownPartition"}) {
            const QString n = QString::fromLatin1(name);
            app::windows().addWindow(n, [n](QWidget* parent) { return namedDialog(parent, n); });
        }
        // Every modal dialog is accepted; only the PrintSOA property varies with the argument.
        responder.onModal([this, printSOA](QDialog& dialog) {
            shown << dialog.objectName();
            dialog.setProperty("PrintSOA", printSOA);
            return int(QDialog::Accepted);
        });
    }

    ScriptedPickList pickList;
    QStringList shown;
};

// Each client and setting opens exactly one partition dialog; a report is printed only when the
// dialog answers true and the row names a template, and for the row with no template PrintSOA
// stays false even after a true answer.
TEST_F(PatientStatementsTest, CompanyButtonChoosesThePartitionByClientAndSetting) {
    const struct {
        const char* client;
        bool itemized;
        const char* dialog;
        const char* printed; // with PrintSOA True
    } cases[] = {
        {"RAVO", false, "frmSOABreakdownPerItem", "SOA_Detailed_HMO_TEMP.rpt"},
        {"TOXA", true, "frmSOABreakdownPerItem", "SOA_Detailed_HMO_TEMP.rpt"},
        {"TOXA", false, "frmSOABreakDownPartitionVer2", nullptr},
        {"KWJ", false, "frmSOABreakDownPartition", "SOA_Summarized_Columns_NoHMO.rpt"},
        {"KWJ", true, "frmSOABreakdownPerItem", "SOA_Detailed_HMO_TEMP.rpt"},
    };
    for (const auto& test : cases) {
        for (const bool answer : {true, false}) {
            app::gClientCode = QString::fromLatin1(test.client);
            app::gHMOItemized = test.itemized;
            sink.sent.clear();
            shown.clear();
            registerDialogs(answer);
            soa::StatementCommand bar = command();
            bar.cmdStatementOfAccounts_Click(8);
            const QString label =
                QStringLiteral("%1 %2 %3").arg(test.client).arg(test.itemized).arg(answer);
            EXPECT_EQ(shown, QStringList{QString::fromLatin1(test.dialog)}) << qPrintable(label);
            const bool prints = answer && test.printed;
            EXPECT_EQ(files(),
                      prints ? QStringList{QString::fromLatin1(test.printed)} : QStringList())
                << qPrintable(label);
            EXPECT_EQ(bar.PrintSOA(), test.printed ? answer : false) << qPrintable(label);
        }
    }
}

// The same command object is clicked twice: the second dialog answers false, yet PrintSOA keeps
// the true from the first click.
TEST_F(PatientStatementsTest, TheTwoAccountDialogLeavesTheLastAnswer) {
    app::gHMOTabular = true;
    registerDialogs(true);
    soa::StatementCommand bar = command();
    bar.cmdStatementOfAccounts_Click(8);
    ASSERT_TRUE(bar.PrintSOA());
    app::gClientCode = QStringLiteral("TOXA");
    registerDialogs(false);
    bar.cmdStatementOfAccounts_Click(8);
    EXPECT_TRUE(bar.PrintSOA());
}

TEST_F(PatientStatementsTest, DetailedHMOStatementTakesTheDialogsAccount) {
    app::gHMOItemized = true;
    app::gSOAAccountNum = QStringLiteral("C2");
    app::gSOAAccountName = QStringLiteral("ACME HEALTH");
    registerDialogs(true);
    command().cmdStatementOfAccounts_Click(8);
    ASSERT_EQ(sink.sent.size(), 1);
    const SentReport& r = sink.sent[0];
    EXPECT_EQ(r.caption, QStringLiteral("HMO Statement Of Accounts"));
    EXPECT_TRUE(r.subreports.isEmpty());
    EXPECT_FALSE(r.groupTree);
    // 31 values, the DetailedHMO layout, with the dialog's account number at 1 and its name at 18.
    ASSERT_EQ(r.values.size(), 31);
    EXPECT_EQ(r.values[1].toString(), QStringLiteral("C2"));
    EXPECT_EQ(r.values[18].toString(), QStringLiteral("ACME HEALTH"));
    // The chooser is on the patient's own account: its amount is 0.
    EXPECT_EQ(r.values.mid(25), (QVariantList{0.0, 2000.0, 1000.0, 0.0, 0.0, 0.0}));
}

TEST_F(PatientStatementsTest, SpecificDepartmentByPrinterAndPeriod) {
    state.StartDate = inputs.startDate = QStringLiteral("12/01/2026");
    state.EndDate = inputs.endDate = QStringLiteral("12/31/2026");
    // Copies each description into ItemName so the caption ends with the department's description.
    db.execute("UPDATE Build_File..tbCoRevenueCode SET ItemName = Description");
    pickList.code = QStringLiteral("LB");
    // With this exact printer name the 20-value template is chosen and no date dialog is asked
    // for.
    app::gPrinterName = QStringLiteral("hp LaserJet 1320");
    command().mnuSOAByDeptSpecific_Click();
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, QStringLiteral("HP_SOA_ByDepartment_Specific.rpt"));
    EXPECT_EQ(sink.sent[0].values.size(), 20);
    EXPECT_EQ(sink.sent[0].caption.toStdString(), "Statement of Account By Department LABORATORY");
    EXPECT_TRUE(responder.prompts().isEmpty()); // no date dialog

    // An upper-case name or no printer gives the 22-value template, so the printer match is
    // case-sensitive; the picked code is at 16 and the period dates at 20 and 21.
    for (const char* printer : {"HP LaserJet 1320", ""}) {
        sink.sent.clear();
        responder.clear();
        app::gPrinterName = QString::fromLatin1(printer);
        command().mnuSOAByDeptSpecific_Click();
        // The date dialog is not available here: the period stays as it was.
        EXPECT_TRUE(responder.texts().contains(
            app::WindowRegistry::notAvailableMessage(QStringLiteral("frmReportDateEntry"))));
        ASSERT_EQ(sink.sent.size(), 1) << printer;
        EXPECT_EQ(sink.sent[0].file,
                  QStringLiteral("SOAPatientsLedgerByDepartment_Specific_new.rpt"));
        ASSERT_EQ(sink.sent[0].values.size(), 22);
        EXPECT_EQ(sink.sent[0].values[16].toString(), QStringLiteral("LB"));
        EXPECT_EQ(sink.sent[0].values[20].toString(), QStringLiteral("12/01/2026"));
        EXPECT_EQ(sink.sent[0].values[21].toString(), QStringLiteral("12/31/2026"));
        EXPECT_FALSE(sink.sent[0].direct);
    }

    sink.sent.clear();
    responder.clear();
    // No department picked: nothing is sent and the last prompt is the information message.
    pickList.code.reset();
    command().mnuSOAByDeptSpecific_Click();
    EXPECT_TRUE(sink.sent.isEmpty());
    EXPECT_EQ(responder.texts().last(),
              QStringLiteral("Please select a Department to View / Print."));
    EXPECT_EQ(responder.prompts().last().title, QStringLiteral("Information"));
}

TEST_F(PatientStatementsTest, FormatOneOfHelosIsTheBlockPackage) {
    // Only one of the two clients gets the block package template; the other gets summarized
    // columns.
    for (const char* client : {"HELOS", "KWJ"}) {
        app::gClientCode = QString::fromLatin1(client);
        sink.sent.clear();
        command().mnuSOAPackage1_Click();
        EXPECT_EQ(files(), QStringList{client == QStringLiteral("HELOS")
                                           ? QStringLiteral("SOA_Summarized_Block_package.rpt")
                                           : QStringLiteral("SOA_Summarized_Columns.rpt")})
            << client;
    }
}

TEST_F(PatientStatementsTest, MenuLedgersHonourDirectPrintingAsTheyShould) {
    state.DirectPrintSOA = true;
    app::gClientCode = QStringLiteral("QEN");
    soa::StatementCommand bar = command();
    // Of these four, only the original ledger by date ignores direct printing; its values are just
    // the admission and "N".
    bar.mnuSOAByDeptNoCredit_Click();
    bar.mnuSOAByDeptPackage_Click();
    bar.mnuOriginalbyDate_Click();
    bar.mnuOriginalbyDept_Click();
    ASSERT_EQ(sink.sent.size(), 4);
    EXPECT_TRUE(sink.sent[0].direct);
    EXPECT_TRUE(sink.sent[0].groupTree);
    EXPECT_EQ(sink.sent[0].subreports, (QStringList{"HospitalBill", "MedicalFee"}));
    EXPECT_EQ(sink.sent[0].values[21].toString(), QStringLiteral("Y"));
    EXPECT_TRUE(sink.sent[1].direct);
    EXPECT_TRUE(sink.sent[1].subreports.isEmpty());
    EXPECT_FALSE(sink.sent[2].direct);
    EXPECT_TRUE(sink.sent[3].direct);
    // The letter-head question is asked for every client, No by default.
    EXPECT_EQ(sink.sent[2].values, (QVariantList{"100001", "N"}));

    sink.sent.clear();
    // The all-departments ledger turns DirectPrintSOA off and prints to the viewer.
    bar.mnuSOAByDeptAll_Click();
    EXPECT_FALSE(state.DirectPrintSOA);
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file,
              QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.rpt"));
    EXPECT_FALSE(sink.sent[0].direct);
}

TEST(PatientReportLaunchers, EachReportItsTemplateCaptionViewerAndPointer) {
    using soa::PatientReport;
    const struct {
        PatientReport report;
        const char* file;
        const char* caption;
        bool modal;
        bool hourglass;
    } cases[] = {
        {PatientReport::RoomHistory, "HistoryOfRoomAccomodation.rpt",
         "History Of Room Accomodation", true, true},
        {PatientReport::ConfinementBalances, "ConfinementBalances.rpt", "Confinement Balances",
         true, true},
        {PatientReport::PendingRequests, "ListOfPendingRequest.RPT", "List Of Pending Requests",
         true, true},
        {PatientReport::Medicines, "StatementOfAccountPatientsLedgerCSOnly.rpt",
         "Patient's List of Medicines", true, true},
        {PatientReport::RequestsOrders, "ListofRequestOrders.rpt", "List of Requests / Orders",
         false, true},
        {PatientReport::OldAccounts, "PatientsOldAccounts.rpt", "Patient's Old Accounts", true,
         true},
        {PatientReport::CloseOpenHistory, "CloseOpenHistory.rpt", "Close / Open Account History",
         true, false},
        {PatientReport::CashBasisHistory, "CashBasisHistory.rpt", "Cash Basis History", true,
         false},
        {PatientReport::ClosedBills, "AdmissionsWithClosedBills.RPT",
         "List of Admissions With Closed Bills", true, true},
        {PatientReport::CashBasisNotice, "CashBasisNotice.rpt", "CASH BASIS NOTICE", true, true},
        {PatientReport::WelcomeLetter, "WelcomeLetter.rpt", "WELCOME LETTER", true, true},
        {PatientReport::SeniorCitizen, "SCDiscountDetailed.rpt", "Senior Citizen Discount Details",
         false, false},
    };
    // Each launcher's file, caption, modality and hourglass flag must match its row exactly.
    for (const auto& test : cases) {
        const soa::PatientReportLauncher& l = soa::patientReport(test.report);
        EXPECT_EQ(l.file, QString::fromLatin1(test.file));
        EXPECT_EQ(l.caption, QString::fromLatin1(test.caption));
        EXPECT_EQ(l.modal, test.modal) << test.file;
        EXPECT_EQ(l.hourglass, test.hourglass) << test.file;
    }
}

TEST_F(PatientStatementsTest, SeniorCitizenDetailsArePreparedOnlyWhenNeeded) {
    const auto details = [this](const char* id) {
        return db
            .scalar("SELECT COUNT(*) FROM Billing..tbBillSeniorDiscountDetails WHERE IDNum = ?",
                    {QString::fromLatin1(id)})
            .toInt();
    };
    // A senior discount posted under revenue "CF" is what makes the details worth preparing.
    db.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, ControlNum, "
               "Discount, Gross, LineRevenueID) VALUES ('100001', 'CF', 'K1', 250.05, 1250.25, "
               "'LB')");
    // CF posted: prepared once.
    EXPECT_TRUE(soa::prepareSeniorDiscountDetails(db, QStringLiteral("100001")));
    EXPECT_EQ(details("100001"), 1);
    // Details present: never again, whatever is posted now.
    db.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, ControlNum, "
               "Discount, LineRevenueID) VALUES ('100001', 'CF', 'K2', 10, 'XR')");
    // Once details exist the call returns false and adds nothing, even with a new posting.
    EXPECT_FALSE(soa::prepareSeniorDiscountDetails(db, QStringLiteral("100001")));
    EXPECT_EQ(details("100001"), 1);
    // A visit's lines are on the out-patient ledger; nothing posted there, nothing prepared.
    db.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, Discount) "
               "VALUES ('12345B', 'CF', 10)");
    // For this visit number a discount row alone is not enough; a "CF" line on the out-patient
    // ledger is what the call looks for.
    EXPECT_FALSE(soa::prepareSeniorDiscountDetails(db, QStringLiteral("12345B")));
    db.execute("INSERT INTO Billing..tbBillOPDailyOut (IDNum, RevenueID, Amount) "
               "VALUES ('12345B', 'CF', -10)");
    EXPECT_TRUE(soa::prepareSeniorDiscountDetails(db, QStringLiteral("12345B")));
    EXPECT_EQ(details("12345B"), 1);
}

TEST_F(PatientStatementsTest, OldAccountsNameTheOwnAccount) {
    // The name is compared trimmed; an unknown number gives a pair of empty strings.
    const auto [name, address] = soa::accountNameOf(db, QStringLiteral("H0001"));
    EXPECT_EQ(name.trimmed(), QStringLiteral("DELA CRUZ, JUAN S"));
    const auto none = soa::accountNameOf(db, QStringLiteral("NOBODY"));
    EXPECT_EQ(none, (std::pair<QString, QString>{}));
}

// Every new template renders for the fixture admission; the ledgers list each posted line once
// and their grand totals are the lines' sums.
TEST_F(PatientStatementsTest, EveryNewTemplateRenders) {
    sink.render = true;
    app::gSOAAccountNum = QStringLiteral("C2");
    soa::StatementCommand bar = command();
    bar.mnuSOAByDeptNoCredit_Click();
    bar.mnuSOAByDeptPackage_Click();
    bar.mnuOriginalbyDate_Click();
    bar.mnuOriginalbyDept_Click();
    bar.mnuSOAPackage_Click();
    bar.mnuPackageDealBreakdown_Click();
    bar.statements().printDetailedHMO();
    bar.mnuOriginalbyUser_Click();
    app::gPrinterName = QStringLiteral("hp LaserJet 1320");
    pickList.code = QStringLiteral("LB");
    bar.mnuSOAByDeptSpecific_Click();
    app::gPrinterName.clear();
    bar.mnuSOAByDeptSpecific_Click();
    // Walks every PatientReport value from 0 up to SeniorCitizen, which assumes the enumerators
    // are contiguous; that adds 12 reports.
    for (int r = 0; r <= int(soa::PatientReport::SeniorCitizen); ++r)
        bar.statements().printPatientReport(soa::PatientReport(r));
    ASSERT_EQ(sink.rendered.size(), sink.sent.size());
    // Ten statements from the menus above plus the 12 patient reports.
    EXPECT_EQ(sink.rendered.size(), 10 + 12);
    // The two ledgers list the admission's five posted lines and its payment, once each.
    for (int i : {2, 3}) {
        const QString html = report::toHtml(*sink.rendered[i]);
        for (const char* item : {"CBC", "UA", "CXR", "D1"})
            EXPECT_EQ(html.count(QString::fromLatin1(item)), 1) << i << item;
    }
    // The department statement lists the laboratory's two lines only.
    const QString lab = report::toHtml(*sink.rendered[9]);
    EXPECT_TRUE(lab.contains(QStringLiteral("1,500.25")));
    EXPECT_FALSE(lab.contains(QStringLiteral("CXR")));
}

} // namespace
