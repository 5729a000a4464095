#include "app/program_state.h"
#include "base/numbers.h"
#include "builders.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient/payment_notices.h"
#include "inpatient/payment_request_page.h"
#include "inpatient_workspace.h"
#include "rendering_sink.h"
#include "report/frmReportViewervbModal.h"
#include "report/report_view.h"
#include "report_lines.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"
#include "workspace/soa_page.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using server::demo::DemoGeneration;
using testkit::CompanySplit;

// What a printout names beside the bill's figures: the rows under a group heading, as
// "name: amounts", and the group's subtotal.
struct Printed {
    QVector<report::Section> sections;

    QStringList group(const QString& heading) const {
        QStringList rows;
        for (const report::Section& section : sections) {
            QString current;
            for (const report::Line& line : section.lines) {
                if (line.kind == report::LineKind::GroupHeading)
                    current = line.cells.value(0).text;
                else if (current != heading)
                    continue;
                else if (line.kind == report::LineKind::Data ||
                         line.kind == report::LineKind::GroupTotal) {
                    QStringList rest;
                    for (qsizetype i = 1; i < line.cells.size(); ++i)
                        if (!line.cells[i].text.isEmpty())
                            rest << line.cells[i].text;
                    rows << line.cells.value(0).text + QStringLiteral(": ") + rest.join(u' ');
                }
            }
        }
        return rows;
    }
    QString subtitle() const { return sections.value(0).subtitle; }
    // The statement's last figure: what it leaves its addressee to pay.
    QString due() const {
        for (const report::Line& line : sections.value(0).lines)
            if (line.kind == report::LineKind::ReportTotal && !line.cells.isEmpty())
                return line.cells.last().text;
        return {};
    }
};

const QString kGuarantors = QStringLiteral("LESS: GUARANTORS' SHARES");
const QString kOtherAccounts = QStringLiteral("SHARES OF THE OTHER ACCOUNTS");
const QString kPayingAccounts = QStringLiteral("PAYING ACCOUNTS");

// A demo admission opened in the in-patient workspace of one generation, and what its
// statements print.
class StatementPayers : public SessionTest {
protected:
    void start(DemoGeneration demo) {
        generation = demo;
        ASSERT_NO_FATAL_FAILURE(startDemoSession(demo));
    }
    void TearDown() override {
        testkit::closeWindow(window);
        SessionTest::TearDown();
    }
    bool second() const { return generation == DemoGeneration::Second; }

    void open(const char* idNum, const char* hospNum) {
        testkit::closeWindow(window);
        window = testkit::openInPatientShell(second() ? QStringLiteral("frmInPatient")
                                                      : QStringLiteral("frmInPatientV1"),
                                             QString::fromLatin1(idNum),
                                             QString::fromLatin1(hospNum));
        ASSERT_TRUE(window);
        page = window->findChild<workspace::SOAPage*>();
    }

    // What the statement viewer shows once `print` ran; the windows shown before it (the
    // footer window of the summary) are closed as they come.
    Printed print(const std::function<void()>& run) {
        Printed printed;
        for (int modal = 0; modal < 3; ++modal)
            responder.onModal([&printed](QDialog& dialog) {
                if (auto* viewer = qobject_cast<report::frmReportViewervbModal*>(&dialog))
                    printed.sections = viewer->CRViewer1->report().sections;
                return int(QDialog::Accepted);
            });
        run();
        return printed;
    }
    Printed printEntry(const char* name) {
        return print([this, name] {
            window->findChild<QAction*>(QString::fromLatin1(name))->trigger();
        });
    }

    DemoGeneration generation = DemoGeneration::First;
    ui::ScriptedResponder responder;
    QPointer<inpatient::InPatientShell> window;
    workspace::SOAPage* page = nullptr;
};

// The demo admissions split among several payers, in either generation of the in-patient
// workspace: the statements name every payer of the bill with its share as stored.
class DemoStatementPayers : public StatementPayers,
                            public testing::WithParamInterface<DemoGeneration> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(GetParam())); }
};

// Each account's statement lists under "SHARES OF THE OTHER ACCOUNTS" the payers its hospital
// part takes off, each with the same share: the patient's own account and every company,
// wherever the layout keeps them (the second generation's primary account in slot 13, its
// companies in slots 0, 3 and 7 for 260004).
TEST_P(DemoStatementPayers, EachAccountsStatementListsEveryOtherPayer) {
    const struct {
        const char* idNum;
        const char* hospNum;
        const char* entry;
        QStringList others; // the doctors'-fee part, its subtotal last
    } cases[] = {
        {"260003",
         "H000103",
         "mnuCompany1",
         {"PERSONAL: 7,120.00", "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 5,000.00",
          "Subtotal: 12,120.00"}},
        {"260003",
         "H000103",
         "mnuPrimaryAccount",
         {"LAGUNA MUTUAL HEALTH PLAN: 10,000.00", "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 5,000.00",
          "Subtotal: 15,000.00"}},
        {"260004",
         "H000104",
         "mnuPrimaryAccount",
         {"LAGUNA MUTUAL HEALTH PLAN: 1,500.00", "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 1,000.00",
          "SOUTHERN TRADING CORPORATION: 800.00", "Subtotal: 3,300.00"}},
        {"260004",
         "H000104",
         "mnuCompany1",
         {"PERSONAL: 2,930.00", "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 1,000.00",
          "SOUTHERN TRADING CORPORATION: 800.00", "Subtotal: 4,730.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.idNum) + " " + c.entry);
        ASSERT_NO_FATAL_FAILURE(open(c.idNum, c.hospNum));
        const Printed printed = printEntry(c.entry);
        const QStringList others = printed.group(kOtherAccounts);
        EXPECT_EQ(others, c.others) << others.join(" / ").toStdString();
        // The hospital part takes off the same payers, each its same share.
        QStringList takenOff;
        for (const QString& row : printed.group(kGuarantors))
            if (!row.startsWith(QLatin1String("Subtotal")))
                takenOff << row.section(u' ', 0, -2);
        QStringList listed = others.mid(0, others.size() - 1);
        takenOff.sort();
        listed.sort();
        EXPECT_EQ(takenOff, listed) << printed.group(kGuarantors).join(" / ").toStdString();
    }
}

// 260007 is billed to the patient alone. Its first partition (SAN ISIDRO to carry 1,000.00) is
// saved while the workspace stands open, and the Summary printed right after it, before any
// Refresh, is addressed to the account the list now offers first, the patient's own, and lists
// the company's share as stored beside the fees.
TEST_P(DemoStatementPayers, ASummaryRightAfterTheFirstPartitionNamesThePayersAsStored) {
    ASSERT_NO_FATAL_FAILURE(open("260007", "H000301"));
    db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
               "PrimaryAccountAmount, HospBillPrimary, ProfFeePrimary, Account1, Account1Amount, "
               "HospBill1, ProfFee1) VALUES ('260007', 'H000301', 0, 0, 0, 'C0001', 1000, 1000, 0)");
    db.call("Billing..sp_Pars_RecomputeInpatient", {"260007"});
    responder.answer(ui::Answer::No); // not the final statement, if asked
    const Printed printed = print([this] { page->cmdStatementOfAccounts[4]->click(); });
    EXPECT_TRUE(printed.subtitle().contains(QLatin1String("Account: H000301 PERSONAL ")))
        << printed.subtitle().toStdString();
    EXPECT_EQ(printed.group(kOtherAccounts),
              QStringList({"SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 1,000.00",
                           "Subtotal: 1,000.00"}));
    EXPECT_EQ(printed.group(kGuarantors).value(0),
              "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES: 1,000.00 -1,000.00");
}

// Another workstation takes SAN ISIDRO off 260003's bill while the workspace stands open: the
// Request for Payment printed next is addressed to the payers the bill has now, those the
// Primary Account statement printed after it takes off.
TEST_P(DemoStatementPayers, TheRequestForPaymentIsAddressedToThePayersAsStored) {
    ASSERT_NO_FATAL_FAILURE(open("260003", "H000103"));
    db.execute("UPDATE Billing..tbParsMultipleCompanyMaster SET Account2 = NULL, "
               "Account2Amount = 0, HospBill2 = 0, ProfFee2 = 0 WHERE IDNum = '260003'");
    testkit::RenderingSink sink;
    window->findChild<inpatient::PaymentNotices*>()->setReportSink(sink);
    window->findChild<inpatient::PaymentRequestPage*>()->cmdRequestForPayment->click();
    ASSERT_EQ(sink.rendered.size(), 1);
    const QString to = sink.rendered[0]->sections.value(0).subtitle;
    EXPECT_TRUE(to.startsWith(QLatin1String("To: LAGUNA MUTUAL HEALTH PLAN; ")))
        << to.toStdString();
    EXPECT_FALSE(to.contains(QLatin1String("SAN ISIDRO"))) << to.toStdString();
    EXPECT_EQ(printEntry("mnuPrimaryAccount").group(kGuarantors),
              QStringList({"LAGUNA MUTUAL HEALTH PLAN: 10,000.00 -10,000.00",
                           "Subtotal: 10,000.00 -10,000.00"}));
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, DemoStatementPayers,
                         testing::Values(DemoGeneration::First, DemoGeneration::Second));

// 260004 split anew by the ten-account editor among 8 or 10 companies, shares 10.00 (slot 0),
// 20.00 and so on: the patient keeps what they leave of the 6,230.00 bill. The first
// generation's workspace has five company slots for them.
class ManyCompanyStatements : public StatementPayers,
                              public testing::WithParamInterface<CompanySplit> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start(GetParam().generation));
        names = testkit::splitAmongCompanies(db, "260004", "H000104", 6230, GetParam().companies);
        ASSERT_NO_FATAL_FAILURE(open("260004", "H000104"));
    }
    void TearDown() override {
        app::gActivatePartitionV2 = 0;
        app::gSOAColumnar = false;
        StatementPayers::TearDown();
    }
    static QString amount(double value) {
        return base::formatNumber(value, QStringLiteral("#,##0.00"));
    }
    // What the companies leave the patient.
    QString patientShare() const {
        return amount(6230 - testkit::companiesShare(int(names.size())));
    }
    // The company a statement of the workspace's slot is addressed to: the first generation
    // keeps the first five in slots 0, 1, 2, 4 and 5.
    int companyOfSlot(int slot) const { return second() || slot < 3 ? slot : slot - 1; }
    // The rows of the companies but `but`'s as a group lists them, each its share and, taken
    // off, its negative; the patient's own where the statement is addressed to another.
    QStringList rows(int but, bool takenOff) const {
        const auto row = [takenOff](const QString& name, const QString& share) {
            return name + QStringLiteral(": ") + share +
                   (takenOff ? QStringLiteral(" -") + share : QString());
        };
        QStringList list;
        if (but >= 0 && !takenOff)
            list << row(QStringLiteral("PERSONAL"), patientShare());
        for (int company = 0; company < names.size(); ++company)
            if (company != but)
                list << row(names[company], amount(10 * (company + 1)));
        if (but >= 0 && takenOff)
            list << row(QStringLiteral("PERSONAL"), patientShare());
        return list;
    }

    QStringList names;
};

// The patient's and the first company's statements take off every company, each its stored
// share, and leave each addressee its own share: the patient what the companies leave.
TEST_P(ManyCompanyStatements, StatementsTakeOffEveryCompanyAndLeaveEachItsShare) {
    const auto subtotal = [](const QString& sum) {
        return QStringLiteral("Subtotal: %1 -%1").arg(sum);
    };
    const QString companies = amount(testkit::companiesShare(int(names.size())));
    const struct {
        std::function<void()> print;
        int addressee; // the company, -1 for the patient's own account
        QString others;
        QString due;
    } cases[] = {
        {[this] { window->findChild<QAction*>("mnuPrimaryAccount")->trigger(); }, -1, companies,
         patientShare()},
        {[this] { window->findChild<QAction*>("mnuCompany1")->trigger(); }, 0, amount(6230 - 10),
         QStringLiteral("10.00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addressee);
        const Printed printed = print(c.print);
        EXPECT_EQ(printed.group(kGuarantors),
                  rows(c.addressee, true) + QStringList{subtotal(c.others)});
        EXPECT_EQ(printed.due(), c.due);
    }
}

// Each printout of the bill, either way the partition switch stands (the workspace reading the
// master's accounts or the editor's slots), names every company with its stored share, and
// leaves the patient what the companies leave: as the patient's own row or as what the
// statement ends at. A statement addressed to a company ends at that company's share instead of
// naming it.
TEST_P(ManyCompanyStatements, EveryPrintoutNamesEveryCompanyWithItsShareEitherWayTheSwitchStands) {
    // The summary button prints the departmental multiple-company statement, or the tabular
    // one where statements are columnar.
    const auto summary = [this](bool columnar) {
        return [this, columnar] {
            app::gSOAColumnar = columnar;
            responder.answer(ui::Answer::No); // not the final statement, if asked
            page->cmdStatementOfAccounts[4]->click();
        };
    };
    const auto entry = [this](const char* name) {
        return [this, name] { window->findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
    };
    const struct {
        const char* printout;
        std::function<void()> print;
        int addressee;  // the company the statement is addressed to, else -1
        bool inColumns; // each payer a column of its own, its share the column's total
    } printouts[] = {
        {"Primary Account", entry("mnuPrimaryAccount"), -1, false},
        {"Company 1", entry("mnuCompany1"), companyOfSlot(0), false},
        {"Company 5", entry("mnuCompany5"), companyOfSlot(5), false},
        {"Multiple Company Summary", entry("MnuMultiple"), -1, false},
        {"Departmental", entry("mnuSOASummary2"), -1, false},
        {"Summary", summary(false), -1, false},
        {"Summary, tabular", summary(true), -1, false},
        {"PHIC Summary", entry("mnuPHICSummary"), -1, false},
        {"PHIC Summary (Split Version)", entry("mnuPHICSummarySplit"), -1, true},
    };
    for (const qint16 partitionSwitch : {0, 1}) {
        app::gActivatePartitionV2 = partitionSwitch;
        ASSERT_NO_FATAL_FAILURE(open("260004", "H000104"));
        for (const auto& [printout, run, addressee, inColumns] : printouts) {
            SCOPED_TRACE(testing::Message() << printout << ", switch " << partitionSwitch);
            const Printed printed = print(run);
            const QHash<QString, QStringList> figures =
                inColumns ? testkit::columnTotals(printed.sections)
                          : testkit::rowFigures(printed.sections);
            const QString shown = testkit::printoutText(printed.sections);
            const std::string text = shown.toStdString();
            testkit::expectEveryCompanyNamed(names, figures, printed.due(), addressee, shown);
            // The fee part, where the statement has one, lists the same payers.
            if (const QStringList others = printed.group(kOtherAccounts); !others.isEmpty()) {
                EXPECT_EQ(others.mid(0, others.size() - 1), rows(addressee, false)) << text;
            }
            // So do the paying accounts, where the statement lists them (in the layout's order,
            // the patient's own, the addressee's, at 0), and they add up to what the companies
            // carry.
            if (const QStringList paying = printed.group(kPayingAccounts); !paying.isEmpty()) {
                QStringList companies = paying.mid(0, paying.size() - 1);
                companies.removeAll(QStringLiteral("PERSONAL: 0.00"));
                companies.sort();
                QStringList every = rows(-1, false);
                every.sort();
                EXPECT_EQ(companies, every) << text;
                EXPECT_TRUE(
                    paying.last().endsWith(amount(testkit::companiesShare(int(names.size())))))
                    << text;
            }
            if (addressee < 0) {
                EXPECT_TRUE(figures.value(QStringLiteral("PERSONAL")).contains(patientShare()) ||
                            printed.due() == patientShare())
                    << text;
            }
        }
    }
}

// The page's primary slot shows the patient's share as stored, what every company leaves, and
// the Request for Payment is addressed to every company and the patient.
TEST_P(ManyCompanyStatements, ThePageAndTheRequestForPaymentCountEveryCompany) {
    const QString stored =
        amount(db.scalar("SELECT PrimaryAccountAmount FROM Billing..tbParsMultipleCompanyMaster "
                         "WHERE IDNum = '260004'")
                   .toDouble());
    EXPECT_EQ(stored, patientShare());
    const workspace::GuarantorSlotBoxes& boxes = page->slotBoxes;
    EXPECT_EQ(boxes.txtTransferAmount(boxes.layout().primary)->text(), stored);

    testkit::RenderingSink sink;
    window->findChild<inpatient::PaymentNotices*>()->setReportSink(sink);
    window->findChild<inpatient::PaymentRequestPage*>()->cmdRequestForPayment->click();
    ASSERT_EQ(sink.rendered.size(), 1);
    const QString to = sink.rendered[0]->sections.value(0).subtitle;
    QStringList payers;
    for (const QString& payer : to.mid(QStringLiteral("To: ").size())
                                    .section(QStringLiteral("Patient:"), 0, 0)
                                    .split(u';'))
        payers << payer.section(u'·', 0, 0).trimmed();
    payers.sort();
    QStringList expected = names + QStringList{QStringLiteral("PERSONAL")};
    expected.sort();
    EXPECT_EQ(payers, expected) << to.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Generations, ManyCompanyStatements,
                         testing::Values(CompanySplit{DemoGeneration::Second, 10},
                                         CompanySplit{DemoGeneration::First, 10},
                                         CompanySplit{DemoGeneration::First, 8}),
                         [](const auto& info) { return testkit::splitName(info.param); });

} // namespace
