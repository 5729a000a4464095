#include "app/frmMain.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_settings_controls.h"
#include "app/window_registry.h"
#include "builders.h"
#include "fake_patient_list.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient/payment_notices.h"
#include "inpatient/payment_request_page.h"
#include "inpatient/reports_menu.h"
#include "inpatient_workspace.h"
#include "rendering_sink.h"
#include "report/frmReportViewervbModal.h"
#include "report/report_view.h"
#include "report_lines.h"
#include "session_fixture.h"
#include "soa/frmPHICSOAOptions.h"
#include "soa/frmSOAFooter.h"
#include "statement_page_fit.h"
#include "ui/scripted_responder.h"
#include "ui/tally_grid.h"
#include "workspace/summary_totals.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>

namespace {

using server::demo::DemoGeneration;

// Demo admission 260003 (two doctors, two companies and the patient) in either generation of
// the in-patient workspace.
class DemoStatementPage : public SessionTest, public testing::WithParamInterface<DemoGeneration> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startDemoSession(GetParam()));
        window = testkit::openInPatientShell(second() ? QStringLiteral("frmInPatient")
                                                      : QStringLiteral("frmInPatientV1"),
                                             QStringLiteral("260003"), QStringLiteral("H000103"));
        ASSERT_TRUE(window);
        page = window->findChild<workspace::SOAPage*>();
    }
    void TearDown() override {
        testkit::closeWindow(window);
        SessionTest::TearDown();
    }
    bool second() const { return GetParam() == DemoGeneration::Second; }

    // The amount box of the slot holding `account`.
    QLineEdit* shareOf(const QString& account) const {
        for (const int slot : page->slotBoxes.layout().all())
            if (page->slotBoxes.txtAccountTransfer(slot)->text() == account)
                return page->slotBoxes.txtTransferAmount(slot);
        ADD_FAILURE() << account.toStdString();
        return nullptr;
    }
    QString primaryShare() const {
        return page->slotBoxes.txtTransferAmount(page->slotBoxes.layout().primary)->text();
    }

    // What the window stores that another workstation, or a window, stores meanwhile: the
    // first company's share of 260003 from 10,000.00 to 6,000.00.
    void storeCompanyShare() {
        db.execute("UPDATE Billing..tbParsMultipleCompanyMaster SET Account1Amount = 6000, "
                   "HospBill1 = 1000, ProfFee1 = 5000 WHERE IDNum = '260003'");
    }

    ui::ScriptedResponder responder;
    QPointer<inpatient::InPatientShell> window;
    workspace::SOAPage* page = nullptr;
};

// The second window has no box to ask for the doctors' fees: they stand on the page once it
// has loaded. The first shows them when the box is ticked.
TEST_P(DemoStatementPage, TheProfessionalFeesShowWithTheirDoctorsAndTotal) {
    EXPECT_EQ(page->fraProf->isVisibleTo(window), second());
    if (!second())
        page->chkPF->setChecked(true);
    EXPECT_TRUE(page->fraProf->isVisibleTo(window));
    QStringList doctors;
    for (int row = 1; row < page->grdPF->rows(); ++row)
        if (!page->grdPF->text(row, 1).isEmpty())
            doctors << page->grdPF->text(row, 1) + " " + page->grdPF->text(row, 2);
    EXPECT_EQ(doctors, QStringList({"DR. ANTONIO MENDOZA 15,000.00", "DR. LUIS RAMOS 4,000.00"}));
    EXPECT_EQ(page->txtAmountPF->text(), "19,000.00");
}

// The slots show the stored split: nothing typed there can differ from what the statements
// print.
TEST_P(DemoStatementPage, TheSlotBoxesTakeNoTyping) {
    for (const int slot : page->slotBoxes.layout().all())
        for (QLineEdit* box :
             {page->slotBoxes.txtAccountTransfer(slot), page->slotBoxes.txtCompany(slot),
              page->slotBoxes.txtTransferAmount(slot)})
            EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
}

// Maximised on a 1600x1000 screen every slot, the summary and the statement buttons show
// without scrolling; on 1366x768 the statement buttons stay in view and only the slot list
// scrolls.
TEST_P(DemoStatementPage, ThePageFitsTheScreen) {
    testkit::expectFitsBothScreens(*window);
}

// The company of the admission's first account stands beside the statement buttons: at both
// screens' sizes, and in a window narrower than them, its name shows whole.
TEST_P(DemoStatementPage, TheFirstAccountsCompanyShowsWhole) {
    const QLabel& company = *page->lblAccountNum1;
    ASSERT_EQ(company.text(), "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES");
    for (const QSize size :
         {testkit::kWorkspaceAt1600x1000, testkit::kWorkspaceAt1366x768, QSize(1000, 690)}) {
        testkit::statementPageFit(*window, size);
        EXPECT_GE(company.width(), company.fontMetrics().horizontalAdvance(company.text()))
            << size.width();
    }
}

// A save, Refresh or a fee change reloads the page: however often, it keeps the width it opened
// with, and every slot amount and the doctors' fee totals show whole.
TEST_P(DemoStatementPage, ReloadsKeepThePageWidthAndTheAmountsWhole) {
    page->chkPF->setChecked(true);
    testkit::expectWidthKeptOverReloads(*window);
}

// On a 1366x768 screen every slot's name shows whole, and the fee grid its headings with the
// first fee whole below them.
TEST_P(DemoStatementPage, SlotNamesAndAFeeShowWholeOnTheSmallScreen) {
    if (!second())
        page->chkPF->setChecked(true);
    testkit::statementPageFit(*window, testkit::kWorkspaceAt1366x768);
    for (const int slot : page->slotBoxes.layout().all()) {
        QLineEdit& name = *page->slotBoxes.txtCompany(slot);
        name.setCursorPosition(0);
        // Under the last pixel of the box lies the end of the name, not a letter of it.
        const QPoint lastPixel(name.contentsRect().right(), name.height() / 2);
        EXPECT_EQ(name.cursorPositionAt(lastPixel), name.text().size())
            << name.text().toStdString();
    }
    ui::TallyGrid& fees = *page->grdPF;
    for (const int column : {1, 2, 4})
        EXPECT_TRUE(
            fees.viewport()->rect().contains(fees.visualRect(fees.model()->index(1, column))))
            << column;
}

// 260003 owes 3,120.00 of its bill after 4,500.00 paid, and 19,000.00 of doctors' fees: the
// Request for Payment page proposes what the letter prints as due, every amount in one form.
TEST_P(DemoStatementPage, TheRequestForPaymentProposesTheAmountDue) {
    window->SelectPage(5);
    const std::pair<const char*, const char*> shown[] = {{"txtHospitalBill", "3,120.00"},
                                                         {"txtMedicalFee", "19,000.00"},
                                                         {"txtDeposit", "4,500.00"},
                                                         {"txtNetHospital", "22,120.00"},
                                                         {"txtForDeposit", "22,120.00"}};
    for (const auto& [box, amount] : shown)
        EXPECT_EQ(window->findChild<QLineEdit*>(QString::fromLatin1(box))->text(),
                  QString::fromLatin1(amount))
            << box;
}

// Each letter of the page prints its figures, rendered: the bill and fees before the payments,
// the payments, and the page's Net Hospital as the amount due; the request also the deposit
// asked for, as proposed or as the clerk typed it.
TEST_P(DemoStatementPage, TheLettersPrintThePagesFigures) {
    window->SelectPage(5);
    auto* request = window->findChild<inpatient::PaymentRequestPage*>();
    testkit::RenderingSink sink;
    window->findChild<inpatient::PaymentNotices*>()->setReportSink(sink);
    const auto printed = [&](int option) {
        request->optPaymentOption[option]->setChecked(true);
        request->cmdRequestForPayment->click();
        return sink.rendered.isEmpty() ? QStringList()
                                       : testkit::itemLines(sink.rendered.takeLast()->sections[0]);
    };
    const QStringList figures{"Hospital bill and professional fees: 26,620.00",
                              "Less: payments received: -4,500.00", "AMOUNT DUE: 22,120.00"};
    // The client whose page offers the notices to the patient and to the doctor.
    const QScopedValueRollback client(app::gClientCode, QStringLiteral("QEN"));
    EXPECT_EQ(printed(0), figures + QStringList{"DEPOSIT REQUESTED: 22,120.00"});
    EXPECT_EQ(printed(1), figures);
    EXPECT_EQ(printed(2), figures);
    request->txtForDeposit->setText("5,000.00");
    EXPECT_EQ(printed(0).value(3), "DEPOSIT REQUESTED: 5,000.00");
    EXPECT_EQ(sink.captions, QStringList(4, "Request for Payment"));
}

// Another workstation posts a 2,000.00 payment on 260003 (4,500.00 paid) and lowers the first
// company's share to 6,000.00: Refresh shows both, the patient's own share takes what the
// company no longer pays, and the Cash Basis Notice printed next reads the same payments.
TEST_P(DemoStatementPage, RefreshShowsWhatAnotherWorkstationStored) {
    ASSERT_EQ(page->txtAmountPayments->text(), "4,500.00");
    ASSERT_EQ(shareOf("C0002")->text(), "10,000.00");
    const double ownShare = workspace::readTwoDecimals(primaryShare());
    testkit::addPayment(db, {.idNum = QStringLiteral("260003"),
                             .orNumber = QStringLiteral("OR-100500"),
                             .amount = base::Money::fromDouble(2000),
                             .transDate = QStringLiteral("2026-12-12 09:00:00")});
    storeCompanyShare();

    page->cmdRefresh->click();
    EXPECT_EQ(page->txtAmountPayments->text(), "6,500.00");
    EXPECT_EQ(page->txtTotalPayment->text(), "6,500.00");
    EXPECT_EQ(page->lvwPayments->topLevelItemCount(), 3);
    EXPECT_EQ(shareOf("C0002")->text(), "6,000.00");
    // 2,000.00 more paid and 4,000.00 less on the company.
    EXPECT_EQ(primaryShare(), workspace::amountText(ownShare - 2000 + 4000));

    testkit::RenderingSink sink;
    window->findChild<inpatient::ReportsMenu*>()->setReportSink(sink);
    window->findChild<QAction*>(QStringLiteral("mnuCashBasisNotice"))->trigger();
    ASSERT_EQ(sink.rendered.size(), 1);
    const QStringList lines = testkit::itemLines(sink.rendered.last()->sections[0]);
    EXPECT_TRUE(lines.filter("6,500.00").size() == 1) << lines.join(" / ").toStdString();
    EXPECT_TRUE(lines.filter("4,500.00").isEmpty()) << lines.join(" / ").toStdString();
}

// Another workstation takes 2,000.00 more on 260003 (4,500.00 paid) and posts 500.00 more of a
// doctor's fee; printed before any Refresh, the Cash Basis Notice and the Request for Payment
// letter read every figure from the bill as stored, so that each adds up to what it says is
// owed, never the page's old payments beside the new fees.
TEST_P(DemoStatementPage, PrintoutsWithoutRefreshReadEveryFigureAsStored) {
    window->SelectPage(5);
    ASSERT_EQ(page->txtAmountPayments->text(), "4,500.00");
    testkit::addPayment(db, {.idNum = QStringLiteral("260003"),
                             .orNumber = QStringLiteral("OR-100500"),
                             .amount = base::Money::fromDouble(2000),
                             .transDate = QStringLiteral("2026-12-12 09:00:00")});
    testkit::addCharge(db, {.idNum = QStringLiteral("260003"),
                            .revenueId = QStringLiteral("MD"),
                            .itemId = QStringLiteral("D001"),
                            .refNum = QStringLiteral("CS0000900"),
                            .amount = base::Money::fromDouble(500),
                            .drCr = QStringLiteral("P"),
                            .transDate = QStringLiteral("2026-12-12 09:30:00")});
    responder.type(QStringLiteral("12/12/2026"));

    testkit::RenderingSink sink;
    window->findChild<inpatient::ReportsMenu*>()->setReportSink(sink);
    window->findChild<QAction*>(QStringLiteral("mnuCashBasisNotice"))->trigger();
    ASSERT_EQ(sink.rendered.size(), 1);
    EXPECT_EQ(testkit::itemLines(sink.rendered.takeLast()->sections[0]),
              QStringList({"A Request for Payment was sent on 12/12/2026; until your account is "
                           "settled it is on cash basis.: ",
                           "Hospital bill: 7,620.00", "Professional fees: 19,500.00",
                           "Less: payments received: -6,500.00", "AMOUNT OWED: 20,620.00"}));

    window->findChild<inpatient::PaymentNotices*>()->setReportSink(sink);
    window->findChild<inpatient::PaymentRequestPage*>()->cmdRequestForPayment->click();
    ASSERT_EQ(sink.rendered.size(), 1);
    EXPECT_EQ(testkit::itemLines(sink.rendered.takeLast()->sections[0]).mid(0, 3),
              QStringList({"Hospital bill and professional fees: 27,120.00",
                           "Less: payments received: -6,500.00", "AMOUNT DUE: 20,620.00"}));
    // The page itself still shows what it read until Refresh.
    EXPECT_EQ(page->txtAmountPayments->text(), "4,500.00");
}

// Another workstation lowers the first company's share of 260003 from 10,000.00 to 6,000.00 and
// takes 2,000.00 more (6,500.00 paid), so the patient's own share is 9,120.00, no longer
// 7,120.00. Printed before any Refresh, each statement reads the payers' shares as stored
// beside the lines and payments it reads there, and the footer window records the stored
// totals: never the page's old shares beside the new payment.
TEST_P(DemoStatementPage, StatementsWithoutRefreshReadThePayersAsStored) {
    QStringList printed;
    QStringList footer;
    const auto read = [&](QDialog& dialog) {
        if (auto* viewer = qobject_cast<report::frmReportViewervbModal*>(&dialog))
            for (const report::Section& section : viewer->CRViewer1->report().sections)
                printed << testkit::itemLines(section);
        if (auto* window = qobject_cast<soa::frmSOAFooter*>(&dialog))
            footer = {window->HospitalCharges(), window->DoctorCharges()};
        return int(QDialog::Accepted);
    };
    const auto entry = [this](const char* name) {
        return [this, name] { window->findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
    };
    const struct {
        const char* printout;
        std::function<void()> print;
        QStringList payers; // as each section prints them
    } printouts[] = {
        {"Company 1", entry("mnuCompany1"),
         {"SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 5,000.00 -5,000.00",
          "PERSONAL: 9,120.00 -9,120.00", "PERSONAL: 9,120.00",
          "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 5,000.00"}},
        {"Company 2", entry("mnuCompany2"),
         {"LAGUNA MUTUAL HEALTH PLAN: 6,000.00 -6,000.00", "PERSONAL: 9,120.00 -9,120.00",
          "PERSONAL: 9,120.00", "LAGUNA MUTUAL HEALTH PLAN: 6,000.00"}},
        {"Primary Account",
         entry("mnuPrimaryAccount"),
         {"LAGUNA MUTUAL HEALTH PLAN: 6,000.00 -6,000.00",
          "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 5,000.00 -5,000.00",
          "LAGUNA MUTUAL HEALTH PLAN: 6,000.00",
          "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 5,000.00"}},
        {"Multiple",
         entry("MnuMultiple"),
         {"LAGUNA MUTUAL HEALTH PLAN: 6,000.00 -6,000.00",
          "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 5,000.00 -5,000.00",
          "LAGUNA MUTUAL HEALTH PLAN: 6,000.00",
          "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 5,000.00"}},
        {"Summary", [this] { page->cmdStatementOfAccounts[4]->click(); },
         {"LAGUNA MUTUAL HEALTH PLAN: 6,000.00 -6,000.00",
          "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 5,000.00 -5,000.00",
          "LAGUNA MUTUAL HEALTH PLAN: 6,000.00",
          "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 5,000.00"}}};
    ASSERT_EQ(shareOf("C0002")->text(), "10,000.00");
    storeCompanyShare();
    testkit::addPayment(db, {.idNum = QStringLiteral("260003"),
                             .orNumber = QStringLiteral("OR-100500"),
                             .amount = base::Money::fromDouble(2000),
                             .transDate = QStringLiteral("2026-12-12 09:00:00")});
    for (const auto& [printout, print, payers] : printouts) {
        SCOPED_TRACE(printout);
        printed.clear();
        // The summary shows the footer window before the statement.
        for (int modal = 0; modal < (printout == std::string("Summary") ? 2 : 1); ++modal)
            responder.onModal(read);
        print();
        EXPECT_TRUE(printed.contains("OR # OR-100500: -2,000.00"));
        const QStringList shares =
            printed.filter(QRegularExpression("^(PERSONAL|LAGUNA|SAN ISIDRO)"));
        EXPECT_EQ(shares, payers) << printed.join(" / ").toStdString();
    }
    EXPECT_EQ(footer, QStringList({"1,120.00", "19,000.00"}));
    // The PHIC options window takes them for the footer it shows before its statements.
    app::windows().addWindow(QStringLiteral("frmPHICSOAOptions"), [](QWidget* parent) {
        return soa::frmPHICSOAOptions::sharedInstance(parent);
    });
    window->findChild<QAction*>(QStringLiteral("mnuPHICOptions"))->trigger();
    app::windows().addWindow(QStringLiteral("frmPHICSOAOptions"), [](QWidget*) { return nullptr; });
    const QPointer<soa::frmPHICSOAOptions> options = soa::frmPHICSOAOptions::sharedInstance(window);
    EXPECT_EQ(options->property("HospBill").toDouble(), 1120.0);
    EXPECT_EQ(options->property("PFBill").toDouble(), 19000.0);
    delete options;
    // The page itself still shows what it read until Refresh.
    EXPECT_EQ(shareOf("C0002")->text(), "10,000.00");
    EXPECT_EQ(page->txtTotalHospbill->text(), "3,120.00");
}

// A window that may change the open bill: once it closes, the page shows the bill as stored.
// Here each one stores the first company's smaller share as it shows.
TEST_P(DemoStatementPage, AWindowThatChangesTheBillLeavesThePageShowingItAsStored) {
    const auto fake = [](QWidget* parent) { return new QDialog(parent); };
    const char* const windows[] = {"frmUpDateAccountNum", "frmTransferAccount",
                                   "frmTransferAccountV2", "frmSOABreakDownPartition",
                                   "frmSOABreakDownPartitionVer2"};
    for (const char* name : windows)
        app::windows().addWindow(name, fake);
    FakePatientList::registerIt();
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Update Acct. #",
         [this] {
             auto* controls = dynamic_cast<app::PatientWorkspaceControls*>(window.data());
             qobject_cast<QAbstractButton*>(controls->cmdOption(4))->click();
         }},
        {"the toolbar's Partition Account",
         [] {
             app::frmMain main;
             FakePatientList& list = FakePatientList::current();
             list.enabled = true;
             list.selected = app::SelectedPatient{QStringLiteral("260003"),
                                                  QStringLiteral("H000103")};
             main.toolbarButton(QStringLiteral("AcctTransfer"))->trigger();
         }},
        {"the partition before the departmental HMO statement",
         [this] { window->findChild<QAction*>(QStringLiteral("mnuDepartmental"))->trigger(); }},
        {"the partition before the company statement",
         [this] { page->cmdStatementOfAccounts[8]->click(); }},
        {"the two-account partition of its client before the company statement", [this] {
             const QScopedValueRollback client(app::gClientCode, QStringLiteral("TOXA"));
             page->cmdStatementOfAccounts[8]->click();
         }}};
    for (const auto& [way, press] : ways) {
        SCOPED_TRACE(way);
        db.execute("UPDATE Billing..tbParsMultipleCompanyMaster SET Account1Amount = 10000, "
                   "HospBill1 = 2000, ProfFee1 = 8000 WHERE IDNum = '260003'");
        page->cmdRefresh->click();
        ASSERT_EQ(shareOf("C0002")->text(), "10,000.00");
        const double ownShare = workspace::readTwoDecimals(primaryShare());
        bool shown = false;
        responder.onModal([this, &shown](QDialog&) {
            shown = true;
            storeCompanyShare();
            return int(QDialog::Accepted);
        });
        press();
        EXPECT_TRUE(shown);
        EXPECT_EQ(shareOf("C0002")->text(), "6,000.00");
        EXPECT_EQ(primaryShare(), workspace::amountText(ownShare + 4000));
    }
    for (const char* name : windows)
        app::windows().addWindow(name, [](QWidget*) { return nullptr; });
}

// The toolbar's Unconsolidate takes visit 000460B's lines off the admission's bill: the open
// workspace shows the bill as stored, as before the consolidation.
TEST_P(DemoStatementPage, UnconsolidateLeavesThePageShowingTheBillAsStored) {
    const auto figures = [this] {
        return QStringList{page->txtTotalCharges->text(), page->txtTotalDue->text(),
                           page->txtOPDNum->text()};
    };
    const QStringList before = figures();
    app::session().call(QStringLiteral("Billing..sp_BILLING_Consolidate"),
                        {QStringLiteral("260003"), QStringLiteral("000460B"),
                         QStringLiteral("H000103"), 1750, QStringLiteral("1001")});
    page->cmdRefresh->click();
    ASSERT_NE(figures(), before);

    FakePatientList::registerIt();
    app::frmMain main;
    FakePatientList& list = FakePatientList::current();
    list.enabled = true;
    list.selected = app::SelectedPatient{QStringLiteral("260003"), QStringLiteral("H000103")};
    responder.clear();
    responder.answer(ui::Answer::Yes);
    main.toolbarButton(QStringLiteral("Unconsolidate"))->trigger();
    ASSERT_EQ(responder.texts().value(1),
              "In patient charges has been successfully unconsolidated with OPD charges");
    EXPECT_EQ(figures(), before);
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, DemoStatementPage,
                         testing::Values(DemoGeneration::First, DemoGeneration::Second));

} // namespace
