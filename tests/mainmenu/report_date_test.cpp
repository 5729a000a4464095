/*
 * Tests the single-date report dialog, frmReportDate. On show it loads the server's date as both
 * the default and the latest selectable date, and uses ReportType as the title. On OK, some report
 * names are printed by the dialog itself through a ReportSink. Any other name leaves the date text
 * in the ReportDate property for the caller. Cancel and Esc leave ReportDate empty, and a new
 * opening closes the one already open.
 */
#include "app/program_state.h"
#include "base/dates.h"
#include "mainmenu/frmReportDate.h"
#include "mainmenu_fixture.h"
#include "report/report_service.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using mainmenu::frmReportDate;

class ReportDate : public MainMenuTest {
protected:
    // ReportType goes in before show(). The date is set afterwards so every test prints the
    // fixture's today whatever the server clock says.
    std::unique_ptr<frmReportDate> open(const QString& reportType,
                                        soa::ReportSink* through = nullptr) {
        // The fixture's recording sink is the default. Passing another sink, such as the service
        // sink, routes printing through the real report service.
        auto d = std::make_unique<frmReportDate>(nullptr, through ? *through : sink);
        d->setProperty("ReportType", reportType);
        d->show();
        d->dtpReportDate->setDate(kToday);
        return d;
    }
    QDate serverToday() { return db.serverNow().date(); }
};

TEST_F(ReportDate, LoadsTheServersTodayAsTheLatestDateAndTheNameAsTitle) {
    // Clearing the cached server date forces show() to fetch and cache it again.
    app::gServerDate.clear();
    frmReportDate d(nullptr, sink);
    d.setProperty("ReportType", "List of Daily Discharges");
    d.show();
    EXPECT_FALSE(app::gServerDate.isEmpty());
    EXPECT_EQ(d.dtpReportDate->date(), serverToday());
    EXPECT_EQ(d.dtpReportDate->maximumDate(), serverToday());
    EXPECT_EQ(d.Label2[0]->text(), "List of Daily Discharges");
    EXPECT_EQ(d.Label2[1]->text(), "List of Daily Discharges");
    EXPECT_EQ(d.Label1->text(), "Report Date");
    EXPECT_EQ(d.dtpReportDate->displayFormat(), "MM/dd/yyyy");
    // A date past the maximum is clamped back to the server's today.
    d.dtpReportDate->setDate(serverToday().addDays(1));
    EXPECT_EQ(d.dtpReportDate->date(), serverToday());
}

TEST_F(ReportDate, TheDischargeListIsPrintedByTheDialogInTheModalViewer) {
    const auto d = open("List of Daily Discharges");
    d->cmdOptions[0]->click();
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, "DischargesForTheDay.RPT");
    // Values go as site, date, then a flag: "1" here, and "0" for the OPD list in the later test.
    EXPECT_EQ(sink.sent[0].values, QVariantList({"Rizal Ave.", "03/15/2023", "1"}));
    EXPECT_EQ(sink.sent[0].caption, "List of Daily Discharges");
    EXPECT_TRUE(sink.sent[0].modal);
    EXPECT_FALSE(sink.sent[0].groupTree);
    EXPECT_FALSE(sink.sent[0].direct);
    EXPECT_FALSE(d->isVisible());
    // ReportDate stays empty when the dialog prints the report itself, and the wait cursor is
    // removed afterwards.
    EXPECT_EQ(d->property("ReportDate").toString(), "");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ReportDate, AnotherNameHandsTheDateBackAndPrintsNothing) {
    const auto d = open("Daily Income Report");
    d->cmdOptions[0]->click();
    EXPECT_TRUE(sink.sent.isEmpty());
    // A name the dialog does not print leaves the MM/dd/yyyy text in ReportDate for the caller
    // instead.
    EXPECT_EQ(d->property("ReportDate").toString(), "03/15/2023");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ReportDate, CancelAndEscHandBackNothing) {
    const auto d = open("Daily Income Report");
    d->cmdOptions[0]->click();
    const auto again = open("Daily Income Report");
    again->cmdOptions[1]->click();
    EXPECT_EQ(again->property("ReportDate").toString(), "");
    const auto esc = open("Daily Income Report");
    QTest::keyClick(esc.get(), Qt::Key_Escape);
    EXPECT_EQ(esc->property("ReportDate").toString(), "");
    EXPECT_FALSE(esc->isVisible());
    EXPECT_TRUE(sink.sent.isEmpty());
}

// Opening a second dialog hides the first and clears its ReportDate, so only one is open at a
// time.
TEST_F(ReportDate, ANewOpeningClosesTheOpenOneAndLoadsItsOwnName) {
    const auto first = open("List of Daily Discharges");
    const auto second = open("List of OPD Daily Discharges");
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->property("ReportDate").toString(), "");
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->Label2[0]->text(), "List of OPD Daily Discharges");
    second->cmdOptions[0]->click();
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].values[2], QVariant("0"));
}

TEST_F(ReportDate, AMissingTemplateIsNamedAndLeavesThePointerAtTheDefault) {
    // An empty temporary folder used as the shipped-templates folder makes the template lookup
    // fail. The user then gets one prompt naming the missing file, and the dialog stays open so it
    // can still be cancelled.
    const QTemporaryDir empty;
    auto& settings = report::service().settings();
    settings.connection = &db;
    settings.shippedFolder = empty.path();
    const auto d = open("Personal Accounts With Balances", &soa::serviceSink());
    d->cmdOptions[0]->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_TRUE(responder.prompts()[0].text.contains("PersonalAccountsWithBalances.rpt"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Nothing was printed, and the dialog is still there to cancel.
    EXPECT_TRUE(d->isVisible());
}

} // namespace
