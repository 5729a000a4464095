/*
 * Checks which template and value list each report launcher of the second-generation inpatient
 * window sends. The menu's and notices' report sink is swapped for a Recorder that keeps file
 * names, value lists, subreport names and captions. The fixtures fill the window's boxes and
 * admission state with distinct, partly padded texts and set company globals, so each position of
 * a recorded list shows which source it read and whether it was trimmed. SecondWindowNotices adds
 * stored charges that differ from the page's amounts, plus a notice log read back by notices().
 * Lists are compared through expectValues, which checks type as well as value.
 */
#include "app/window_registry.h"
#include "components/billing.h"
#include "inpatient/payment_notices.h"
#include "inpatient/payment_request_page.h"
#include "inpatient/reports_menu.h"
#include "inpatient/statement_bar.h"
#include "open_workspace.h"
#include "workspace/soa_page.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace {

// What the reports of a command sent, in order; a template that fails to open raises.
class Recorder : public soa::ReportSink {
public:
    // A failing template throws before anything is recorded, so files and lists stay empty for
    // that print. Otherwise only the last path segment is kept: "reports/CloseOpenHistory.rpt"
    // records "CloseOpenHistory.rpt", so tests ignore the report folder.
    void LoadReport(const QString& file, const QVariantList& values) override {
        if (failToOpen)
            throw std::runtime_error("The report template could not be opened.");
        files << file.section(QLatin1Char('/'), -1);
        lists << values;
    }
    // Subreport values and ShowReport's flags are dropped; only names and captions are kept.
    void LoadSubreport(const QString& name, const QVariantList&) override { subreports << name; }
    void ShowReport(bool, const QString& caption, bool, bool) override { captions << caption; }

    bool failToOpen = false;
    QStringList files, subreports, captions;
    QVector<QVariantList> lists;
};

// The size is asserted first so indexing cannot run past either list. Types are compared by id
// before values, so a number passed as text, such as "1500" where 1500.0 is expected, fails on its
// type.
void expectValues(const QVariantList& actual, const QVariantList& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].typeId(), expected[i].typeId()) << what << " position " << i;
        EXPECT_EQ(actual[i], expected[i]) << what << " position " << i;
    }
}

// Admission 100001 in the second generation's window, every box and kept value its own text so
// that a list shows which one each position reads.
class SecondWindowReports : public testkit::OpenWorkspaceTest {
protected:
    void SetUp() override {
        OpenWorkspaceTest::SetUp();
        app::gCompany = QStringLiteral("St. Luke");
        app::gCompanyAddress = QStringLiteral("Main St");
        app::gTinNo = QStringLiteral("TIN");
        app::gContactNo = QStringLiteral("TEL");
        app::gHeadBilling = QStringLiteral("HEAD");
        // openSecond can fail fatally. Checking it stops SetUp before the boxes below are looked
        // up in a window that is not there.
        ASSERT_NO_FATAL_FAILURE(openSecond());
        workspace::AdmissionState& s = shell->entryState();
        s.PatientFullName = QStringLiteral("PFN");
        s.PatientAddress = QStringLiteral("PA");
        s.AccountCompany = QStringLiteral("AC");
        s.AdmissionTimeText = QStringLiteral("AT");
        s.DischargeTimeText = QStringLiteral("DT");
        s.BillingTimeText = QStringLiteral("BT");
        s.PatientSex = QStringLiteral("F");
        // The padding shows which lists trim: " 100001 " arrives as "100001" in most lists but
        // untrimmed in the orders list. With the empty third name part, the welcome letter reads
        // "LAST, FIRST " with a trailing space.
        const std::pair<const char*, const char*> boxes[] = {
            {"txtIDNum", " 100001 "},      {"txtHospNum", " H0001 "},
            {"txtAdmDate", " ADM "},       {"txtDcrDate", "DCR"},
            {"txtBillingDate", "BILL"},    {"txtRoom", "ROOM"},
            {"txtRoomRate", "RATE"},       {"txtAccount", "TAG - AC"},
            {"txtCreditLimit", "1,500"},   {"txtRemark", "OPEN"},
            {"txtAttendingDr", "  DR "},   {"txtPatientName_0", "LAST"},
            {"txtPatientName_1", "FIRST"}, {"txtPatientName_2", ""}};
        for (const auto& [name, text] : boxes)
            box(name)->setText(QString::fromLatin1(text));
        // Lists reading "TAG" take the account box's Tag property, not its text. The by-user
        // ledger takes the whole text "TAG - AC".
        box("txtAccount")->setProperty("Tag", QStringLiteral("TAG"));
        // Reports go to the recorder instead of a viewer, so tests read the file and values each
        // entry passes.
        shell->findChild<inpatient::ReportsMenu*>()->setReportSink(sink);
    }
    void TearDown() override {
        // These globals outlive the fixture and other tests read them, so they are emptied here.
        for (QString* global : {&app::gCompany, &app::gCompanyAddress, &app::gTinNo,
                                &app::gContactNo, &app::gHeadBilling})
            global->clear();
        OpenWorkspaceTest::TearDown();
    }

    QLineEdit* box(const char* name) { return child<QLineEdit>(QString::fromLatin1(name)); }
    void setSlots(const std::array<QString, 6>& names) {
        auto* page = shell->findChild<workspace::SOAPage*>();
        for (int slot = 0; slot < 6; ++slot)
            page->slotBoxes.txtCompany(slot)->setText(names[slot]);
    }
    void trigger(const char* entry) { child<QAction>(QString::fromLatin1(entry))->trigger(); }

    Recorder sink;
};

TEST_F(SecondWindowReports, EachReportEntryPassesItsListFromTheWindow) {
    // The H0001 company row has no name, so the old-accounts list reads "" for the company and
    // "Addr" for the address.
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Address) "
               "VALUES ('H0001', NULL, 'Addr')");
    // The senior-citizen list passes today's date as MM/dd/yyyy, so the expected value is built
    // when the test runs.
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    // The credit limit box "1,500" reaches the medicines ledger as the number 1500.0. "Main St" in
    // several lists is the company address global, not a box.
    const struct {
        const char* entry;
        const char* file;
        QVariantList values;
    } cases[] = {
        {"mnuHistory", "HistoryOfRoomAccomodation.rpt", {"100001", "PFN"}},
        {"mnuCloseOpenAccountHistory", "CloseOpenHistory.rpt", {"100001", "PFN"}},
        {"mnuCashBasisHistory", "CashBasisHistory.rpt", {"100001", "PFN"}},
        {"mnuPendingRequest", "ListOfPendingRequest.RPT", {"100001", "Main St"}},
        {"mnuWelcomeLetter", "WelcomeLetter.rpt", {"LAST, FIRST ", " 100001 ", "ROOM"}},
        {"mnuSC", "SCDiscountDetailed.rpt", {"100001", "TAG", "CF", "PFN", today}},
        {"mnuPatients", "PatientsOldAccounts.rpt", {"H0001", "Main St", "", "Addr", "P"}},
        {"mnuListofRequestsOrders", "ListofRequestOrders.rpt", {" 100001 "}},
        {"mnuListOfAdmission", "AdmissionsWithClosedBills.RPT", {"Main St"}},
        {"mnuConfinementBalances",
         "ConfinementBalances.rpt",
         {"H0001", "Main St", "PFN", "PA", "", "FALSE"}},
        {"mnuListofMedicines",
         "StatementOfAccountPatientsLedgerCSOnly.rpt",
         {"100001", "Main St", "PFN", "PA", "TAG", "AC", "H0001", " ADM ", "DCR", "ROOM", "RATE",
          "AT", "DT", "BILL", "BT", app::gCurrentUser->employeename(), 1500.0, "TIN", "TEL"}},
    };
    for (const auto& c : cases) {
        // Resetting the recorder per case lets the single-file assertion catch an entry that loads
        // two templates or none.
        sink = {};
        trigger(c.entry);
        // ASSERT stops before sink.lists[0] is read when nothing was loaded.
        ASSERT_EQ(sink.files, QStringList{QString::fromLatin1(c.file)}) << c.entry;
        expectValues(sink.lists[0], c.values, c.entry);
    }
}

// "Original Format" by user sits on the statement bar; it prints the window's inputs.
TEST_F(SecondWindowReports, TheByUserLedgerPassesItsSixteenValues) {
    const auto* bar = shell->findChild<inpatient::StatementBar*>();
    soa::StatementState state;
    // The statements object reads the bar's inputs through the lambda rather than a copy taken
    // here. The state starts default.
    soa::Statements statements([bar] { return bar->statementInputs(); }, state, sink);
    statements.printAccountViewing();
    ASSERT_EQ(sink.files, QStringList{"AccountViewing.rpt"});
    // Unlike the menu's lists, this one carries the account box's full text "TAG - AC" and the
    // untrimmed admission date.
    expectValues(sink.lists[0],
                 {"100001", "U", "Main St", "PFN", "PA", "TAG - AC", "AC", "H0001", " ADM ", "DCR",
                  "ROOM", "RATE", "AT", "DT", "BILL", "BT"},
                 "AV16");
}

TEST_F(SecondWindowReports, SeniorCitizenFormPreparesItsDetailsOnlyWhenNoneAndDiscounted) {
    const auto details = [this] {
        return db
            .scalar("SELECT COUNT(*) FROM Billing..tbBillSeniorDiscountDetails "
                    "WHERE IDNum = '100001'")
            .toInt();
    };
    const struct {
        bool present;           // details prepared before
        std::vector<qint64> cf; // the posted "CF" lines, in pesos
        int detailsAfter;
    } cases[] = {
        {true, {-500}, 1}, // never prepared again
        {false, {-500}, 1},
        {false, {500, -500}, 0}, // adding up to nothing
        {false, {}, 0},
    };
    // Each case starts from one discount row for 100001 and no CF lines, so details prepared in
    // one case cannot carry into the next.
    for (const auto& c : cases) {
        db.execute("DELETE FROM Billing..tbBillSeniorDiscountDetails");
        db.execute("DELETE FROM Billing..tbBillSeniorDiscount");
        db.execute("DELETE FROM Billing..tbBillDailyBill WHERE RevenueID = 'CF'");
        db.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, ControlNum, "
                   "Discount, Gross, LineRevenueID) VALUES ('100001', 'CF', 'K1', 100, 500, "
                   "'LB')");
        // Here a details row exists before printing; the first case expects it to stay the only
        // one.
        if (c.present)
            db.execute("INSERT INTO Billing..tbBillSeniorDiscountDetails (IDNum, RevenueID) "
                       "VALUES ('100001', 'LB')");
        int line = 0;
        for (qint64 pesos : c.cf) {
            testkit::ChargeSpec spec;
            spec.revenueId = QStringLiteral("CF");
            spec.refNum = QStringLiteral("SC%1").arg(++line);
            // Ten thousand units make a peso here, so -500 pesos is -5,000,000 units. The lines
            // are posted as credits SC1, SC2 and so on.
            spec.amount = base::Money::fromUnits(pesos * 10000);
            spec.drCr = QStringLiteral("C");
            testkit::addCharge(db, spec);
        }
        sink = {};
        trigger("mnuSC");
        EXPECT_EQ(details(), c.detailsAfter) << c.present << c.cf.size();
        // The viewer opens in every case, whether or not details were prepared.
        EXPECT_EQ(sink.captions, QStringList{"Senior Citizen Discount Details"}) << c.present;
    }
}

TEST_F(SecondWindowReports, OldAccountsTakeTheAccountNameOrNothing) {
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Address) "
               "VALUES ('H0001', NULL, 'Addr'), ('H0002', 'ACME', NULL)");
    const struct {
        const char* hospNumBox;
        const char* company;
        const char* address;
    } cases[] = {{" H0001 ", "", "Addr"}, {"H0002", "ACME", ""}, {" NOBODY ", "", ""}};
    for (const auto& c : cases) {
        box("txtHospNum")->setText(QString::fromLatin1(c.hospNumBox));
        sink = {};
        trigger("mnuPatients");
        ASSERT_EQ(sink.lists.size(), 1) << c.hospNumBox;
        // Positions 2 and 3 are the company and address. The padded " H0001 " still finds its row,
        // so the number is trimmed before the lookup.
        EXPECT_EQ(sink.lists[0].mid(2, 2), (QVariantList{c.company, c.address})) << c.hospNumBox;
    }
}

class SecondWindowNotices : public SecondWindowReports {
protected:
    void SetUp() override {
        SecondWindowReports::SetUp();
        // Index 5 is the Request for Payment tab, as the caption test below shows.
        tabs()->setCurrentIndex(5);
        // The bill as stored: 2,000.00 of charges and a doctor's fee of 500.00. The page's
        // figures differ from it, as after another workstation's posting; the letters print
        // the stored ones, and the deposit asked for as typed.
        testkit::addRevenueCode(db, {.revenueId = QStringLiteral("MD"),
                                     .itemName = QStringLiteral("PROFESSIONAL FEE"),
                                     .drCr = QStringLiteral("P"),
                                     .lgrp = QStringLiteral("F")});
        testkit::addCharge(db, {.amount = base::Money::fromDouble(2000)});
        testkit::addCharge(db, {.revenueId = QStringLiteral("MD"),
                                .itemId = QStringLiteral("D001"),
                                .refNum = QStringLiteral("CS0000002"),
                                .amount = base::Money::fromDouble(500),
                                .drCr = QStringLiteral("P")});
        // The boxes hold figures unlike the stored 2,500.00, so a letter's 2500.0 can only come
        // from the database. The deposit's 1500.0 comes from its box.
        const std::pair<const char*, const char*> amounts[] = {{"txtHospitalBill", "1,000.00"},
                                                               {"txtMedicalFee", "300"},
                                                               {"txtNetHospital", "1,300.00"},
                                                               {"txtForDeposit", "1,500.00"}};
        for (const auto& [name, text] : amounts)
            box(name)->setText(QString::fromLatin1(text));
        // The padded notice date checks that the letter passes it trimmed.
        shell->findChild<inpatient::PaymentRequestPage*>()->lblNoticeDate->setText(
            QStringLiteral(" 12/12/2026 "));
        // The slots name ACME and PERSONAL, yet the expected lists carry the hospital number, so
        // the letters do not read these slots.
        setSlots({" ACME ", "", "", "PERSONAL ", "", ""});
        shell->findChild<inpatient::PaymentNotices*>()->setReportSink(sink);
        // Clearing drops prompts raised during setup, so tests count only their own.
        responder.clear();
    }
    void click(const char* name) {
        QTest::mouseClick(child<QPushButton>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Returns the Kind of each logged notice for 100001, oldest first by rowid.
    QStringList notices() {
        QStringList kinds;
        for (db::Recordset r = db.query("SELECT Kind FROM Billing..tbPaymentRequestNoticeLog "
                                        "WHERE IDNum = '100001' ORDER BY rowid");
             !r.eof(); r.next())
            kinds << r.text(QStringLiteral("Kind"));
        return kinds;
    }
};

// The bill has no payers stored, so each letter is addressed to the hospital number.
TEST_F(SecondWindowNotices, EachClientsLetterPassesItsListWithThePayersAsStored) {
    const QString user = app::gCurrentUser->employeename();
    // The client code picks the list's layout: KWJ passes 19 values and ZELTA 14 in another order,
    // both to the same template file.
    app::gClientCode = QStringLiteral("KWJ");
    click("cmdRequestForPayment");
    ASSERT_EQ(sink.files, QStringList{"RequestForDeposit.rpt"});
    // Company name and address arrive uppercased and the doctor box "  DR " is trimmed on the left
    // only. The stored charges give 2500.0 twice, with 0.0 between.
    expectValues(sink.lists[0],
                 {"ST. LUKE", "H0001", "PFN", "100001", "H0001", "ROOM", 2500.0, 0.0,
                  2500.0, "HEAD", 999, "12/12/2026", 1500.0, "DR ", "ADM", user, "LAST", "F",
                  "MAIN ST"},
                 "N19");
    sink = {};
    app::gClientCode = QStringLiteral("ZELTA");
    click("cmdRequestForPayment");
    ASSERT_EQ(sink.files, QStringList{"RequestForDeposit.rpt"});
    expectValues(sink.lists[0],
                 {"MAIN ST", "PFN", "H0001", "ROOM", "ADM", "H0001", "DR ", "LAST",
                  2500.0, 999, user, "F", 0.0, "100001"},
                 "N14");
    // Each of the two prints logs one notice of kind "1".
    EXPECT_EQ(notices(), (QStringList{"1", "1"}));
}

// Each generation's window addresses a bill without stored payers to the hospital number (how
// each trims the names is the payer text's own test).
TEST_F(SecondWindowNotices, ThePayerListOfEachGeneration) {
    // Runs the second generation's window first. It then opens the first generation's and attaches
    // the recorder again, since the new window has its own notices object.
    for (const bool second : {true, false}) {
        if (!second) {
            ASSERT_NO_FATAL_FAILURE(open());
            tabs()->setCurrentIndex(5);
            shell->findChild<inpatient::PaymentNotices*>()->setReportSink(sink);
        }
        box("txtHospNum")->setText(QStringLiteral(" H0001 "));
        sink = {};
        click("cmdRequestForPayment");
        ASSERT_EQ(sink.lists.size(), 1) << second;
        EXPECT_EQ(sink.lists[0][1], "H0001") << second;
    }
}

TEST_F(SecondWindowNotices, PrintRecordsOnlyAnOpenedLetterVerifyRecordsCancelLeaves) {
    // A template that fails to open must log no notice and show one prompt carrying the
    // exception's text.
    sink.failToOpen = true;
    click("cmdRequestForPayment");
    EXPECT_EQ(notices(), QStringList());
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_TRUE(responder.prompts().front().text.contains("could not be opened"));
    sink.failToOpen = false;
    click("cmdRequestForPayment");
    EXPECT_EQ(sink.captions, QStringList{"Request for Payment"});
    responder.clear();
    // Verify is client SOLIK's, in the notices' frame; its handler records for any client.
    child<QPushButton>(QStringLiteral("cmdVerify"))->click();
    EXPECT_EQ(responder.texts(), QStringList{"Notice was successfully verified!"});
    // The print and the verify log one notice each.
    EXPECT_EQ(notices(), (QStringList{"1", "1"}));
    click("cmdCancelRequestForPament");
    // Cancel returns to the first tab. The remarks keep every click in order, the failed print
    // included.
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_TRUE(newRemarks().contains("Click Print (Request for Payment Tab);Click Print (Request "
                                      "for Payment Tab);Click Verify (Request for Payment "
                                      "Tab);Click Cancel (Request for Payment Tab);"));
}

// The second window's Verify stands in the notices' frame and shows only with it.
TEST_F(SecondWindowNotices, VerifyShowsOnlyWithTheNoticesFrame) {
    auto* page = shell->findChild<inpatient::PaymentRequestPage*>();
    // isVisibleTo is checked against the page, so the result does not depend on whether the shell
    // is shown.
    EXPECT_FALSE(page->cmdVerify->isVisibleTo(page));
    EXPECT_TRUE(page->cmdRequestForPayment->isVisibleTo(page));
    page->fraNotices->show();
    EXPECT_TRUE(page->cmdVerify->isVisibleTo(page));
}

// The texts each generation's window shows: the page's caption, its amounts panel and the
// Reports menu's "Billing Letter", an entry of the second window only.
TEST_F(SecondWindowNotices, EachGenerationsCaptionsPanelAndBillingLetterEntry) {
    for (const bool second : {true, false}) {
        if (!second) {
            ASSERT_NO_FATAL_FAILURE(open());
        }
        EXPECT_EQ(tabs()->tabText(5),
                  second ? "&Request for Payment" : "Request for Payment");
        auto* panel = shell->findChild<QGroupBox*>(QStringLiteral("fraAccountInformation"));
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->title(), "ACCOUNT INFORMATION");
        EXPECT_TRUE(panel->isAncestorOf(child<QLineEdit>(QStringLiteral("txtHospitalBill"))));
        auto* letter = shell->findChild<QAction*>(QStringLiteral("mnuBillingLetter"));
        ASSERT_TRUE(letter);
        EXPECT_EQ(letter->text(), "Billing Letter");
        // The entry exists in both windows but shows only in the second. Triggering it raises no
        // prompt in either.
        EXPECT_EQ(letter->isVisible(), second);
        responder.clear();
        letter->trigger();
        EXPECT_TRUE(responder.prompts().isEmpty());
    }
}

// Each launcher hands the window's values to its dialog; F11 runs the refund voucher's.
TEST_F(SecondWindowReports, TheLaunchersOpenTheirDialogsWithTheWindowsValues) {
    // Each factory keeps its dialog in a QPointer, so a dialog deleted elsewhere reads as null
    // instead of dangling.
    QMap<QString, QPointer<QDialog>> opened;
    const QStringList names = {"frmRefundVoucher", "frmPromisory", "frmApprovalSlip",
                               "frmReportDate"};
    for (const QString& name : names)
        app::windows().addWindow(name, [&opened, name](QWidget* parent) {
            opened[name] = new QDialog(parent);
            return opened[name].data();
        });
    // The dialogs are not available again for the tests after this one.
    const struct Unregister {
        const QStringList& names;
        ~Unregister() {
            for (const QString& name : names)
                app::windows().addWindow(name, [](QWidget*) { return nullptr; });
        }
    } unregister{names};
    responder.onModal([](QDialog&) { return int(QDialog::Rejected); });
    // Modal dialogs are rejected at once. The shell is shown and made active so the F11 key press
    // reaches its box.
    shell->show();
    QApplication::setActiveWindow(shell);
    const QVariantMap voucher{{"IDNum", "100001"},
                              {"HospNum", "H0001"},
                              {"AccountNum", "TAG"},
                              {"HospitalBill", app::gBilling->TotalBill("100001")}};
    const struct {
        const char* entry; // "" for the key F11
        const char* dialog;
        QVariantMap properties;
        bool modal;
    } cases[] = {
        {"", "frmRefundVoucher", voucher, false},
        {"mnuRefundVoucher", "frmRefundVoucher", voucher, false},
        {"mnuPromisoryNote",
         "frmPromisory",
         {{"AdmissionNumber", "100001"},
          {"HospNum", "H0001"},
          {"PatientName", "PFN"},
          {"Address", "PA"},
          {"ConfinementDate", " ADM "}},
         true},
        {"mnuORApproval", "frmApprovalSlip", {{"IDNum", "100001"}}, false},
        {"mnuListOfDischarges",
         "frmReportDate",
         {{"ReportType", "List of Daily Discharges"}},
         false},
    };
    for (const auto& c : cases) {
        // An empty entry sends F11 to the admission number box instead of triggering an action.
        if (*c.entry) {
            trigger(c.entry);
        } else {
            box("txtIDNum")->setFocus();
            QTest::keyClick(box("txtIDNum"), Qt::Key_F11);
        }
        // take removes the dialog from the map, so a later case cannot pass on a dialog opened
        // earlier.
        const QPointer<QDialog> dialog = opened.take(QString::fromLatin1(c.dialog));
        ASSERT_TRUE(dialog) << c.dialog;
        for (auto it = c.properties.begin(); it != c.properties.end(); ++it)
            EXPECT_EQ(dialog->property(it.key().toLatin1()), it.value())
                << c.dialog << " " << it.key().toStdString();
        // A modal dialog is already rejected, and so hidden, when the launcher returns; non-modal
        // dialogs stay shown.
        EXPECT_EQ(dialog->isVisible(), !c.modal) << c.dialog;
        // Deleting each dialog keeps it from lingering as a top-level widget into the next case.
        delete dialog.data();
    }
    for (const auto& prompt : responder.prompts()) // no "not available"
        EXPECT_NE(prompt.kind, ui::Prompt::Kind::Message) << prompt.text.toStdString();
}

} // namespace
