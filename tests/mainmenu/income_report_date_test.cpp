/*
 * Tests the income report date dialog, which takes a date range, all or one revenue code, detailed
 * or summary, and gross or net, then hands a report file and five values to a recording sink.
 * open() sets the global client code and KWJ flag before building the dialog, since they decide
 * whether the third frame and the withholding tax box appear. validate() chooses a specific code
 * and presses Enter in the code box, which is how a code gets checked and described. The fixture's
 * clock fixes today's date for the default dates.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "components/billing.h"
#include "mainmenu/frmIncomeReportDate.h"
#include "mainmenu_fixture.h"
#include "report/report_service.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using mainmenu::frmIncomeReportDate;

class IncomeReportDate : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        testkit::addRevenueCode(db, mm::revenueCode("LB", "LABORATORY"));
        testkit::addRevenueCode(db, mm::revenueCode("28", "PROFESSIONAL FEES"));
        testkit::addRevenueCode(db, mm::revenueCode("27", "READERS FEES"));
        app::gBilling = std::make_unique<components::clsBilling>();
        app::gBilling->InitConnection(app::session());
    }

    // ReportType is set only when given, so the dialog's own default applies otherwise.
    std::unique_ptr<frmIncomeReportDate> open(const QString& client, const QString& patientType,
                                              const QString& reportType = {}) {
        app::gClientCode = client;
        app::gIsClientKWJ = client == "KWJ";
        auto d = std::make_unique<frmIncomeReportDate>(nullptr, sink);
        d->setProperty("PatientType", patientType);
        if (!reportType.isEmpty())
            d->setProperty("ReportType", reportType);
        d->show();
        return d;
    }

    static void validate(frmIncomeReportDate& d, const QString& code) {
        d.optButton[1]->click();
        d.txtRevenue[0]->setText(code);
        QTest::keyClick(d.txtRevenue[0], Qt::Key_Return);
    }
};

// The dialog opens on today for both dates, with all codes, detailed and gross. Code entry is
// disabled, and the third frame is shown only for KWJ.
TEST_F(IncomeReportDate, OpensOnTodayAllCodesDetailedAndGross) {
    const auto d = open("QEN", "C");
    EXPECT_EQ(d->Label2[0]->text(), "Income Report Date");
    EXPECT_EQ(d->fmeDepartment[0]->title(), " Revenue Code ");
    EXPECT_EQ(d->fmeDepartment[1]->title(), " Report Type ");
    EXPECT_EQ(d->dtpReportDate->date(), kToday);
    EXPECT_EQ(d->dtpEndDate->date(), kToday);
    EXPECT_TRUE(d->optButton[0]->isChecked());
    EXPECT_TRUE(d->optButton[3]->isChecked());
    EXPECT_TRUE(d->optGross->isChecked());
    EXPECT_TRUE(d->fmeDepartment[2]->isHidden());
    EXPECT_TRUE(d->chkWTax->isHidden());
    for (QWidget* w :
         {static_cast<QWidget*>(d->txtRevenue[0]), static_cast<QWidget*>(d->txtRevenue[1]),
          static_cast<QWidget*>(d->cmdHelp[0])})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(open("KWJ", "C")->fmeDepartment[2]->isHidden());
}

TEST_F(IncomeReportDate, SpecificEnablesTheCodeAndAllDisablesItKeepingTheText) {
    const auto d = open("QEN", "C");
    d->optButton[1]->click();
    EXPECT_TRUE(d->txtRevenue[0]->isEnabled());
    EXPECT_TRUE(d->cmdHelp[0]->isEnabled());
    d->txtRevenue[0]->setText("LB");
    d->optButton[0]->click();
    EXPECT_FALSE(d->txtRevenue[0]->isEnabled());
    EXPECT_EQ(d->txtRevenue[0]->text(), "LB");
}

TEST_F(IncomeReportDate, AValidCodeIsTrimmedAndDescribed) {
    const auto d = open("QEN", "C");
    validate(*d, "lb");
    EXPECT_EQ(d->txtRevenue[0]->text(), "LB");
    EXPECT_EQ(d->txtRevenue[1]->text(), "LABORATORY");
    EXPECT_TRUE(responder.prompts().isEmpty());
}

// An invalid code from the help button warns and empties the code but keeps the earlier
// description. Printing still goes ahead, and with the code box empty the code value is ALL.
TEST_F(IncomeReportDate, AnInvalidCodeIsEmptiedButBlocksNothing) {
    const auto d = open("QEN", "C");
    validate(*d, "LB");
    d->txtRevenue[0]->setText("ZZ");
    d->cmdHelp[0]->click();
    ASSERT_FALSE(responder.prompts().isEmpty());
    const ui::Prompt& last = responder.prompts().back();
    EXPECT_EQ(last.title, "Warning!");
    EXPECT_EQ(last.text, "Revenue Code entered is invalid!");
    EXPECT_EQ(d->txtRevenue[0]->text(), "");
    EXPECT_EQ(d->txtRevenue[1]->text(), "LABORATORY");
    d->cmdOptions[0]->click();
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].values[1], QVariant("ALL"));
}

// Once code 28 is validated for KWJ, the withholding box stays shown even after another code is
// validated. Other clients never see it.
TEST_F(IncomeReportDate, WithholdingTaxIsOfferedToKwjForCodeTwentyEightForTheRestOfTheOpening) {
    const auto kwj = open("KWJ", "C");
    validate(*kwj, "28");
    EXPECT_FALSE(kwj->chkWTax->isHidden());
    validate(*kwj, "27");
    EXPECT_FALSE(kwj->chkWTax->isHidden());
    const auto qen = open("QEN", "C");
    validate(*qen, "28");
    EXPECT_TRUE(qen->chkWTax->isHidden());
}

// The five values are the start date, the code, the patient type, the end date (today) and the
// withholding flag. The exported path keeps the report folder prefix that the sink strips from the
// loaded file name.
TEST_F(IncomeReportDate, OkPrintsTheChosenFileWithItsFiveValues) {
    const auto d = open("KWJ", "C");
    d->dtpReportDate->setDate(QDate(2023, 3, 1));
    validate(*d, "28");
    d->chkWTax->setChecked(true);
    d->optNet->click();
    responder.answer(ui::Answer::No);
    d->cmdOptions[0]->click();
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, "DailyRevenueCharges.rpt");
    EXPECT_EQ(sink.sent[0].values, QVariantList({"03/01/2023", "28", "C", "03/15/2023", "Y"}));
    EXPECT_EQ(sink.sent[0].caption, "Daily Income Charges Report - Detailed");
    EXPECT_TRUE(sink.sent[0].modal);
    EXPECT_TRUE(sink.sent[0].exportOffered);
    EXPECT_EQ(sink.exported, QStringList{"REPORTS_TEST\\DailyRevenueCharges.rpt"});
    EXPECT_FALSE(d->isVisible());
}

// Switching back to All overrides the validated code with ALL. The summary option with the
// ACCOUNTING report type picks the _Acctng gross summary file, and the withholding flag goes as
// "N".
TEST_F(IncomeReportDate, AllWithALeftoverCodePrintsEveryCode) {
    const auto d = open("PRV", "I", "ACCOUNTING");
    validate(*d, "LB");
    d->optButton[0]->click();
    d->optButton[2]->click();
    d->cmdOptions[0]->click();
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, "DailyRevenueChargesSummaryGross_Acctng.rpt");
    EXPECT_EQ(sink.sent[0].values, QVariantList({"03/15/2023", "ALL", "I", "03/15/2023", "N"}));
    EXPECT_EQ(sink.sent[0].caption, "Daily Income Charges Report - Summary");
}

// Only QEN and KWJ are offered the export.
TEST_F(IncomeReportDate, TheExportQuestionIsForQenAndKwjOnly) {
    for (const char* client : {"QEN", "KWJ", "PRV", "DEMO"}) {
        sink.sent.clear();
        open(client, "A")->cmdOptions[0]->click();
        ASSERT_EQ(sink.sent.size(), 1);
        EXPECT_EQ(sink.sent[0].exportOffered, QString(client) == "QEN" || QString(client) == "KWJ")
            << client;
    }
}

TEST_F(IncomeReportDate, CancelPrintsNothing) {
    const auto d = open("QEN", "C");
    d->cmdOptions[1]->click();
    EXPECT_TRUE(sink.sent.isEmpty());
    EXPECT_FALSE(d->isVisible());
}

// With an empty shipped-templates folder the real report service cannot find the file. It shows
// one prompt naming the file and leaves no override cursor set.
TEST_F(IncomeReportDate, AMissingTemplateLeavesThePointerAtTheDefault) {
    const QTemporaryDir empty;
    auto& settings = report::service().settings();
    settings.connection = &db;
    settings.shippedFolder = empty.path();
    app::gClientCode = "PRV";
    frmIncomeReportDate d(nullptr, soa::serviceSink());
    d.setProperty("PatientType", "C");
    d.show();
    d.cmdOptions[0]->click();
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_TRUE(responder.prompts()[0].text.contains("DailyRevenueChargesGross.rpt"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
