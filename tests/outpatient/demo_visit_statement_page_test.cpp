#include "app/program_state.h"
#include "base/numbers.h"
#include "builders.h"
#include "open_visit.h"
#include "report_lines.h"
#include "session_fixture.h"
#include "soa/frmSOAFooter.h"
#include "statement_page_fit.h"
#include "statement_recorder.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using server::demo::DemoGeneration;
using testkit::CompanySplit;

// A demo visit on the statement page of the out-patient workspace of one generation.
class VisitStatementPage : public SessionTest {
protected:
    void start(DemoGeneration demo) {
        generation = demo;
        ASSERT_NO_FATAL_FAILURE(startDemoSession(demo));
    }
    void TearDown() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::gOutPatientOpen = false;
        SessionTest::TearDown();
    }
    void open(const char* idNum, const QSize& size = {}) {
        const QString id = QString::fromLatin1(idNum);
        const QString hospNum =
            db.scalar("SELECT HospNum FROM Patient_Data..tbOutPatient WHERE IDNum = ?", {id})
                .toString();
        if (generation == DemoGeneration::Second)
            window = testkit::openWorkspaceWindow<outpatient::frmOutPatient>(
                         QStringLiteral("frmOutPatient"), id, hospNum, size)
                         .data();
        else
            window = testkit::openWorkspaceWindow<outpatient::frmOutPatientV1>(
                         QStringLiteral("frmOutPatientV1"), id, hospNum, size)
                         .data();
        ASSERT_TRUE(window);
        page = window->findChild<workspace::SOAPage*>();
    }
    QString slotText(const char* box, int slot) {
        return page->findChild<QLineEdit*>(QStringLiteral("%1_%2").arg(QLatin1String(box)).arg(slot))
            ->text();
    }

    DemoGeneration generation = DemoGeneration::First;
    ui::ScriptedResponder responder;
    QPointer<QWidget> window;
    workspace::SOAPage* page = nullptr;
};

// Demo visits on the statement page of either generation of the out-patient workspace.
class DemoVisitStatementPage : public VisitStatementPage,
                               public testing::WithParamInterface<DemoGeneration> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(GetParam())); }
};

// 000462B is split among three companies (the second generation keeps them in slots 0, 3 and
// 7): maximised on 1600x1000 all of them, the summary and the statement buttons show without
// scrolling; on 1366x768 the statement buttons stay in view and only the slot list
// scrolls.
TEST_P(DemoVisitStatementPage, ThePageWithEverySlotFitsTheScreen) {
    ASSERT_NO_FATAL_FAILURE(open("000462B"));
    testkit::expectFitsBothScreens(*window);
}

// However often the page reloads, it keeps the width it opened with, and every slot amount and
// the doctors' fee totals show whole: 000462B split among three companies, 000461B the
// patient's alone.
TEST_P(DemoVisitStatementPage, ReloadsKeepThePageWidthAndTheAmountsWhole) {
    for (const char* visit : {"000462B", "000461B"}) {
        SCOPED_TRACE(visit);
        ASSERT_NO_FATAL_FAILURE(open(visit));
        page->chkPF->setChecked(true);
        testkit::expectWidthKeptOverReloads(*window);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::gOutPatientOpen = false;
    }
}

// 000455B is split between two companies, one of a long name: opened maximised on either screen,
// as the clerk opens it, every slot amount shows whole without a resize to lay the page out
// again.
TEST_P(DemoVisitStatementPage, OpenedAtEitherScreenEverySlotAmountShowsWhole) {
    for (const QSize size : {testkit::kWorkspaceAt1600x1000, testkit::kWorkspaceAt1366x768}) {
        SCOPED_TRACE(size.width());
        ASSERT_NO_FATAL_FAILURE(open("000455B", size));
        QApplication::processEvents();
        ASSERT_FALSE(page->slotBoxes.txtTransferAmount(3)->text().isEmpty());
        testkit::expectAmountsWhole(*page);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::gOutPatientOpen = false;
    }
}

// A visit billed to the patient alone has no amount on its primary row: the primary slot
// shows the visit's own share, the whole AMOUNT DUE.
TEST_P(DemoVisitStatementPage, ThePrimarySlotShowsTheVisitsShare) {
    ASSERT_NO_FATAL_FAILURE(open("000460B"));
    EXPECT_EQ(slotText("txtAccountTransfer", 3), "H000103");
    EXPECT_FALSE(page->txtTotalDue->text().isEmpty());
    EXPECT_EQ(slotText("txtTransferAmount", 3), page->txtTotalDue->text());
}

// A 500.00 fee posted on 000460B (1,750.00 due), by this workstation or another: once the
// statement page shows the bill again, by Refresh or by coming back to it as a save does, the
// primary slot, AMOUNT DUE and the printed "Primary Account" statement read one figure.
TEST_P(DemoVisitStatementPage, ThePrimarySlotFollowsANewChargeAsItsStatementPrintsIt) {
    ASSERT_NO_FATAL_FAILURE(open("000460B"));
    EXPECT_EQ(slotText("txtTransferAmount", 3), "1,750.00");
    auto* shell = dynamic_cast<outpatient::OutPatientShell*>(window.data());
    ASSERT_TRUE(shell);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Refresh", [this] { page->cmdRefresh->click(); }},
        {"back to the page", [shell] {
             shell->SSTab1()->setCurrentIndex(1);
             shell->SelectPage(0);
         }}};
    int posted = 0;
    for (const auto& [way, show] : ways) {
        SCOPED_TRACE(way);
        testkit::addCharge(db, {.idNum = QStringLiteral("000460B"),
                                .revenueId = QStringLiteral("MD"),
                                .itemId = QStringLiteral("D001"),
                                .refNum = QStringLiteral("CS000461%1").arg(++posted),
                                .amount = base::Money::fromDouble(500),
                                .drCr = QStringLiteral("P")});
        show();
        const QString due = base::formatNumber(1750.0 + 500 * posted, QStringLiteral("#,##0.00"));
        EXPECT_EQ(page->txtTotalDue->text(), due);
        EXPECT_EQ(slotText("txtTransferAmount", 3), due);
        soa::StatementState printing;
        EXPECT_EQ(testkit::printedBalance(
                      *shell, [](soa::Statements& s) { s.PrintSOAPerSlot(3); }, printing),
                  due);
    }
}

// Another workstation lowers the first company's share of 000455B from 2,000.00 to 1,500.00 and
// takes 300.00, so the patient's own share is 270.00, no longer 70.00. Printed before any
// Refresh, each statement reads the payers' shares as stored beside the lines and payments it
// reads there, as it prints them once Refresh has shown the change.
TEST_P(DemoVisitStatementPage, StatementsWithoutRefreshReadThePayersAsStored) {
    ASSERT_NO_FATAL_FAILURE(open("000455B"));
    auto* shell = dynamic_cast<outpatient::OutPatientShell*>(window.data());
    ASSERT_TRUE(shell);
    const struct {
        const char* printout;
        testkit::StatementMember print;
        QStringList payers; // as each section prints them
    } printouts[] = {{"Company 1",
                      [](soa::Statements& s) { s.PrintSOAPerSlot(0); },
                      {"SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 1,000.00 -1,000.00",
                       "PERSONAL: 270.00 -270.00", "H000102: 270.00", "C0001: 1,000.00"}},
                     {"Company 2",
                      [](soa::Statements& s) { s.PrintSOAPerSlot(1); },
                      {"LAGUNA MUTUAL HEALTH PLAN: 1,500.00 -1,500.00", "PERSONAL: 270.00 -270.00",
                       "H000102: 270.00", "C0002: 1,500.00"}},
                     {"Primary Account",
                      [](soa::Statements& s) { s.PrintSOAPerSlot(3); },
                      {"LAGUNA MUTUAL HEALTH PLAN: 1,500.00 -1,500.00",
                       "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 1,000.00 -1,000.00",
                       "C0002: 1,500.00", "C0001: 1,000.00"}},
                     {"Multiple",
                      [](soa::Statements& s) { s.PrintSOAMultipleCompany(); },
                      {"LAGUNA MUTUAL HEALTH PLAN: 1,500.00 -1,500.00",
                       "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 1,000.00 -1,000.00",
                       "PERSONAL: 0.00", "LAGUNA MUTUAL HEALTH PLAN: 1,500.00",
                       "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 1,000.00"}}};
    const auto printed = [shell](const testkit::StatementMember& print) {
        soa::StatementState printing;
        QStringList lines;
        for (const auto& rendered : testkit::recordFrom(*shell, print, printing, true).rendered)
            for (const report::Section& section : rendered->sections)
                lines << testkit::itemLines(section);
        return lines;
    };
    ASSERT_EQ(slotText("txtTransferAmount", 3), "70.00");
    db.execute("UPDATE Billing..tbParsMultipleCompanyMaster SET Account1Amount = 1500, "
               "HospBill1 = 900, ProfFee1 = 600 WHERE IDNum = '000455B'");
    testkit::addPayment(db, {.idNum = QStringLiteral("000455B"),
                             .orNumber = QStringLiteral("OR-100501"),
                             .amount = base::Money::fromDouble(300),
                             .transDate = QStringLiteral("2026-12-12 09:00:00")});
    QVector<QStringList> withoutRefresh;
    for (const auto& [printout, print, payers] : printouts) {
        SCOPED_TRACE(printout);
        withoutRefresh << printed(print);
        EXPECT_TRUE(withoutRefresh.last().contains("OR # OR-100501: -300.00"));
        EXPECT_EQ(withoutRefresh.last().filter(
                      QRegularExpression("^(PERSONAL|LAGUNA|SAN ISIDRO|H000102|C000)")),
                  payers)
            << withoutRefresh.last().join(" / ").toStdString();
    }
    // The footer window records the totals as stored too.
    QStringList footer;
    responder.onModal([&footer](QDialog& dialog) {
        if (auto* window = qobject_cast<soa::frmSOAFooter*>(&dialog))
            footer = {window->HospitalCharges(), window->DoctorCharges()};
        return int(QDialog::Rejected);
    });
    window->findChild<QAction*>(QStringLiteral("mnuSOAFooter"))->trigger();
    // The page still shows what it read.
    EXPECT_EQ(slotText("txtTransferAmount", 3), "70.00");
    const QStringList shownBefore{page->txtTotalHospbill->text(), page->txtExcessPF->text()};
    page->cmdRefresh->click();
    ASSERT_EQ(slotText("txtTransferAmount", 3), "270.00");
    EXPECT_NE(page->txtTotalHospbill->text(), shownBefore[0]);
    EXPECT_EQ(footer, QStringList({page->txtTotalHospbill->text(), page->txtExcessPF->text()}));
    for (qsizetype i = 0; i < withoutRefresh.size(); ++i)
        EXPECT_EQ(printed(printouts[i].print), withoutRefresh[i]) << printouts[i].printout;
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, DemoVisitStatementPage,
                         testing::Values(DemoGeneration::First, DemoGeneration::Second));

// 000462B split anew by the ten-account editor among 8 or 10 companies, shares 10.00 (slot 0),
// 20.00 and so on, the patient keeping what they leave of the 2,230.00 bill. The first
// generation's workspace has five company slots for them.
class ManyCompanyVisit : public VisitStatementPage,
                         public testing::WithParamInterface<CompanySplit> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start(GetParam().generation));
        names = testkit::splitAmongCompanies(db, "000462B", "H000207", 2230, GetParam().companies);
        ASSERT_NO_FATAL_FAILURE(open("000462B"));
        shell = dynamic_cast<outpatient::OutPatientShell*>(window.data());
        ASSERT_TRUE(shell);
    }
    static QString amount(double value) {
        return base::formatNumber(value, QStringLiteral("#,##0.00"));
    }
    // What the companies leave the patient.
    QString patientShare() const {
        return amount(2230 - testkit::companiesShare(int(names.size())));
    }

    QStringList names;
    outpatient::OutPatientShell* shell = nullptr;
};

// Every statement names every company with its stored share, takes all of them off and leaves
// the patient their share.
TEST_P(ManyCompanyVisit, EveryStatementNamesEveryCompanyWithItsStoredShare) {
    EXPECT_EQ(slotText("txtTransferAmount", 3), patientShare());
    page->cmdRefresh->click();
    EXPECT_EQ(slotText("txtTransferAmount", 3), patientShare());
    shell->SSTab1()->setCurrentIndex(1);
    shell->SelectPage(0);
    EXPECT_EQ(slotText("txtTransferAmount", 3), patientShare());
    const QStringList accounts = QStringList{"C0002", "C0001", "C0003", "C0104", "C0105",
                                             "C0106", "C0107", "C0108", "C0109", "C0110"}
                                     .mid(0, names.size());
    // The companies but `but`, as the first part takes them off and as the fee part lists them
    // (by account), the patient's own share with them where another is addressed.
    const auto payers = [&](int but) {
        QStringList takenOff;
        QStringList listed;
        if (but >= 0)
            listed << QStringLiteral("H000207: ") + patientShare();
        for (int company = 0; company < names.size(); ++company) {
            if (company == but)
                continue;
            const QString share = amount(10 * (company + 1));
            takenOff << names[company] + QStringLiteral(": ") + share + QStringLiteral(" -") +
                            share;
            listed << accounts[company] + QStringLiteral(": ") + share;
        }
        if (but >= 0)
            takenOff << QStringLiteral("PERSONAL: %1 -%1").arg(patientShare());
        return takenOff + listed;
    };
    QStringList paying{QStringLiteral("PERSONAL: 0.00")};
    for (int company = 0; company < names.size(); ++company)
        paying << names[company] + QStringLiteral(": ") + amount(10 * (company + 1));
    const struct {
        const char* printout;
        testkit::StatementMember print;
        QStringList payers;
        QString due;
    } printouts[] = {
        {"Primary Account", [](soa::Statements& s) { s.PrintSOAPerSlot(3); }, payers(-1),
         patientShare()},
        {"Company 1", [](soa::Statements& s) { s.PrintSOAPerSlot(0); }, payers(0),
         QStringLiteral("10.00")},
        {"Multiple", [](soa::Statements& s) { s.PrintSOAMultipleCompany(); },
         payers(-1).mid(0, names.size()) + paying, patientShare()},
    };
    QStringList patterns{"PERSONAL", "H000207"};
    for (int company = 0; company < names.size(); ++company)
        patterns << QRegularExpression::escape(names[company]) << accounts[company];
    const QRegularExpression payer(QStringLiteral("^(%1):").arg(patterns.join(u'|')));
    for (const auto& [printout, print, expected, due] : printouts) {
        SCOPED_TRACE(printout);
        soa::StatementState printing;
        const testkit::StatementRecorder recorder =
            testkit::recordFrom(*shell, print, printing, true);
        ASSERT_EQ(recorder.rendered.size(), 1);
        QStringList lines;
        for (const report::Section& section : recorder.rendered[0]->sections)
            lines << testkit::itemLines(section);
        EXPECT_EQ(lines.filter(payer), expected) << lines.join(" / ").toStdString();
        soa::StatementState again;
        EXPECT_EQ(testkit::printedBalance(*shell, print, again), due);
    }
}

// The visit's other printouts name every company with its stored share, in rows or in
// columns, and leave the patient what the companies leave; the patients' ledger of the first
// company ends at its share.
TEST_P(ManyCompanyVisit, EveryOtherPrintoutNamesEveryCompanyWithItsStoredShare) {
    const struct {
        const char* printout;
        testkit::StatementMember print;
        int addressee;  // the company the printout is addressed to, else -1
        bool inColumns; // each payer a column of its own, its share the column's total
    } printouts[] = {
        {"PHIC Summary (Split)",
         [](soa::Statements& s) { s.printVisitPHIC(true, QString(), QStringLiteral("N")); }, -1,
         true},
        {"Patients' Ledger",
         [](soa::Statements& s) {
             app::gSOAAccountNum = QStringLiteral("C0002");
             s.PrintSOAPatientsLedgerHMO();
         },
         0, false},
    };
    for (const auto& [printout, print, addressee, inColumns] : printouts) {
        SCOPED_TRACE(printout);
        soa::StatementState printing;
        const testkit::StatementRecorder recorder =
            testkit::recordFrom(*shell, print, printing, true);
        app::gSOAAccountNum.clear();
        ASSERT_EQ(recorder.rendered.size(), 1);
        const QVector<report::Section>& sections = recorder.rendered[0]->sections;
        const QHash<QString, QStringList> figures =
            inColumns ? testkit::columnTotals(sections) : testkit::rowFigures(sections);
        const QString text = testkit::printoutText(sections);
        QString due;
        for (const report::Line& line : sections.value(0).lines)
            if (line.kind == report::LineKind::ReportTotal)
                due = line.cells.last().text;
        testkit::expectEveryCompanyNamed(names, figures, due, addressee, text);
        if (addressee < 0)
            EXPECT_EQ(due, patientShare()) << text.toStdString();
        else
            EXPECT_TRUE(figures.value(QStringLiteral("PERSONAL")).contains(patientShare()))
                << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Generations, ManyCompanyVisit,
                         testing::Values(CompanySplit{DemoGeneration::Second, 10},
                                         CompanySplit{DemoGeneration::First, 10},
                                         CompanySplit{DemoGeneration::First, 8}),
                         [](const auto& info) { return testkit::splitName(info.param); });

} // namespace
