/*
 * Tests the report date-range dialog, frmReportDateEntry, from the outside: inputs go in as
 * dynamic properties before show(), and the results are read from two stubs. For most form types,
 * OK writes the chosen range and the two checkbox flags into an app::ReportDates stub. For form
 * type 1 it writes text dates into whichever registered in-patient workspace matches the active
 * generation instead. Cancel and Esc set the CloseForm property and write nothing. The checks also
 * cover default ranges, the per-item box being offered only for an exact report name, and Report
 * being consumed on show.
 */
#include "app/report_dates.h"
#include "mainmenu/frmReportDateEntry.h"
#include "mainmenu_fixture.h"
#include "workspace/guarantor_slots.h"
#include "workspace/statement_period.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using mainmenu::frmReportDateEntry;

// Records what the dialog hands back. The -1 and "unset" starting values tell a field the dialog
// never wrote apart from one it wrote as zero, and an invalid start date shows no date was
// written.
class MainWindowDates : public app::ReportDates {
public:
    QDate StartDate() const override { return start; }
    void setStartDate(const QDate& d) override { start = d; }
    QDate EndDate() const override { return end; }
    void setEndDate(const QDate& d) override { end = d; }
    qint16 CutOff() const override { return cutOff; }
    void setCutOff(qint16 c) override { cutOff = c; }
    QString PerItem() const override { return perItem; }
    void setPerItem(const QString& p) override { perItem = p; }

    QDate start, end;
    qint16 cutOff = -1;
    QString perItem = "unset";
};

// An open in-patient workspace as the date-range dialog sees it: its statement period.
class OpenWorkspace : public workspace::GuarantorSlots, public workspace::StatementPeriod {
public:
    // Registering in the constructor is what lets the dialog find this workspace for form type 1.
    // Unregistering in the destructor means a workspace leaves the registry at scope end, which
    // the generation test relies on.
    explicit OpenWorkspace(workspace::Generation generation)
        : m_kind{generation, workspace::PatientKind::InPatient} {
        workspace::registerOpenSlots(m_kind, this);
    }
    ~OpenWorkspace() override { workspace::unregisterOpenSlots(m_kind, this); }

    // Only the statement-period half matters to the dialog here, so the guarantor-slot overrides
    // return empty or fixed values.
    QVector<int> slotIndexes() const override { return {}; }
    int primarySlot() const override { return 3; }
    QString company(int) const override { return {}; }
    QString accountNumber(int) const override { return {}; }
    QString amountText(int) const override { return {}; }
    QString pfShareTag(int) const override { return {}; }
    QString totalDueText() const override { return {}; }
    QString billingDate() const override { return {}; }
    bool accountListVisible() const override { return false; }
    void setAccountListText(const QString&) override {}

    QString StartDate() const override { return start; }
    void setStartDate(const QString& d) override { start = d; }
    QString EndDate() const override { return end; }
    void setEndDate(const QString& d) override { end = d; }

    // "untouched" stays only if the dialog never called the setters, so the tests can tell a
    // skipped workspace from a written one.
    QString start = "untouched";
    QString end = "untouched";

private:
    workspace::WorkspaceKind m_kind;
};

class ReportDateEntry : public MainMenuTest {
protected:
    // A fresh dialog with the caller's inputs set before it shows.
    std::unique_ptr<frmReportDateEntry> open(int formType, const QString& report = {},
                                             bool cutOffShown = false, bool itemDisabled = false) {
        // There is no parent widget, and the stub stands in for the main window. Each property is
        // set before show(), because showing is when the dialog reads them, as the Report checks
        // show.
        auto d = std::make_unique<frmReportDateEntry>(nullptr, &mainWindow);
        d->setProperty("FormType", formType);
        // Report is set only when given, so open(5) exercises an opening that carries no report
        // name at all.
        if (!report.isEmpty())
            d->setProperty("Report", report);
        d->setProperty("CutOffShown", cutOffShown);
        d->setProperty("ItemDisabled", itemDisabled);
        d->show();
        return d;
    }

    MainWindowDates mainWindow;
};

// Form type 2 starts a week before the fixture's today, which matches the 03/03 to 02/24 row of
// the default-range table.
TEST_F(ReportDateEntry, OpensOnTheDefaultRangeWithTheCaptionsAndBothBoxesHidden) {
    const auto d = open(2);
    EXPECT_EQ(d->lblTitle->text(), "Enter Report Date");
    EXPECT_EQ(d->lblSTitle->text(), "Enter Report Date");
    EXPECT_EQ(d->dtStartDate->displayFormat(), "MM/dd/yyyy");
    EXPECT_EQ(d->dtStartDate->date(), QDate(2023, 3, 8));
    EXPECT_EQ(d->dtEndDate->date(), kToday);
    EXPECT_TRUE(d->chkCutoff->isHidden());
    EXPECT_TRUE(d->chkItem->isHidden());
    EXPECT_EQ(d->cmdOptions[0]->text(), "&OK");
    EXPECT_EQ(d->cmdOptions[1]->text(), "&Cancel");
    EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(d->property("CloseForm").toBool());
    // Report reads back empty after show, so the name a caller passes in is used once and then
    // cleared.
    EXPECT_EQ(d->property("Report").toString(), "");
}

TEST_F(ReportDateEntry, OkHandsTheRangeToTheMainWindow) {
    const auto d = open(2);
    // There is no check that From is on or before To: a start past the end is handed over
    // unchanged.
    d->dtStartDate->setDate(QDate(2023, 3, 20)); // after To: handed over as chosen
    d->cmdOptions[0]->click();
    EXPECT_EQ(mainWindow.start, QDate(2023, 3, 20));
    EXPECT_EQ(mainWindow.end, kToday);
    // The unticked boxes overwrite the -1 and "unset" values with 0 and "0", so OK always writes
    // both flags for this form type.
    EXPECT_EQ(mainWindow.cutOff, 0);
    EXPECT_EQ(mainWindow.perItem, "0");
    EXPECT_FALSE(d->property("CloseForm").toBool());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->isVisible());
}

// Form type 4 opens on the first of the month, and it shows the cut-off box only because
// CutOffShown is true.
TEST_F(ReportDateEntry, AskedCutOffTickedGivesOne) {
    const auto d = open(4, {}, true);
    EXPECT_FALSE(d->chkCutoff->isHidden());
    EXPECT_FALSE(d->chkCutoff->isChecked());
    EXPECT_EQ(d->dtStartDate->date(), QDate(2023, 3, 1));
    d->chkCutoff->setChecked(true);
    d->cmdOptions[0]->click();
    EXPECT_EQ(mainWindow.cutOff, 1);
}

TEST_F(ReportDateEntry, PerItemTickedGivesOneForTheBusinessVolumeSummary) {
    const auto d = open(5, "Business Volume");
    ASSERT_FALSE(d->chkItem->isHidden());
    EXPECT_TRUE(d->chkItem->isEnabled());
    d->chkItem->setChecked(true);
    d->cmdOptions[0]->click();
    EXPECT_EQ(mainWindow.perItem, "1");
    EXPECT_EQ(mainWindow.cutOff, 0);
}

struct PerItemCase {
    int formType;
    const char* report;
    bool shown;
};

// Runs the ReportDateEntry fixture once per PerItemCase row below.
class PerItemOffer : public ReportDateEntry, public ::testing::WithParamInterface<PerItemCase> {};

TEST_P(PerItemOffer, ShowsTheBoxOnlyForTheExactName) {
    const PerItemCase& c = GetParam();
    const auto d = open(c.formType, c.report);
    // When the box is hidden, ticking it anyway still writes "0", so the hidden state decides the
    // flag, not the check state.
    EXPECT_EQ(!d->chkItem->isHidden(), c.shown);
    d->chkItem->setChecked(true);
    d->cmdOptions[0]->click();
    EXPECT_EQ(mainWindow.perItem, c.shown ? "1" : "0");
}

// The name must match exactly, with the same case and no added words, and only under form type 5.
// An empty name never qualifies.
INSTANTIATE_TEST_SUITE_P(Table, PerItemOffer,
                         ::testing::Values(PerItemCase{5, "Business Volume", true},
                                           PerItemCase{5, "Business Volume Version 2", false},
                                           PerItemCase{5, "business volume", false},
                                           PerItemCase{4, "Business Volume", false},
                                           PerItemCase{5, "", false}));

// The dialog here is built on the stack to show that the Report name does not carry over to the
// next opening. After this one clears it, a later form-type-5 opening with no name hides the box.
TEST_F(ReportDateEntry, AnOpeningWithoutReportAfterTheBusinessVolumeOneHidesPerItem) {
    frmReportDateEntry d(nullptr, &mainWindow);
    d.setProperty("FormType", 5);
    d.setProperty("Report", "Business Volume");
    d.show();
    EXPECT_EQ(d.property("Report").toString(), "");
    d.cmdOptions[0]->click();
    // The next opening of the same kind sets no Report.
    const auto next = open(5);
    EXPECT_TRUE(next->chkItem->isHidden());
}

// The box is never ticked here; what the test checks is that a disabled box still reports "0".
TEST_F(ReportDateEntry, ItemDisabledShowsTheBoxDisabledAndOkWritesZero) {
    const auto d = open(5, "Business Volume", false, true);
    EXPECT_FALSE(d->chkItem->isHidden());
    EXPECT_FALSE(d->chkItem->isEnabled());
    d->cmdOptions[0]->click();
    EXPECT_EQ(mainWindow.perItem, "0");
}

// The first OK writes the default range, 03/08 to today. Cancel on the second dialog sets
// CloseForm and leaves that range in place, even though its own start date was changed.
TEST_F(ReportDateEntry, CancelAfterAnEarlierOkKeepsTheEarlierRange) {
    open(2)->cmdOptions[0]->click();
    const auto d = open(2);
    d->dtStartDate->setDate(QDate(2022, 1, 1));
    d->cmdOptions[1]->click();
    EXPECT_TRUE(d->property("CloseForm").toBool());
    EXPECT_EQ(mainWindow.start, QDate(2023, 3, 8));
    EXPECT_EQ(mainWindow.end, kToday);
}

TEST_F(ReportDateEntry, EscCancels) {
    const auto d = open(2);
    // Esc follows the same path as the Cancel button: CloseForm is set, the dialog hides, and
    // nothing reaches the main window.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_TRUE(d->property("CloseForm").toBool());
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(mainWindow.start.isValid());
}

// Both generations are open, but with the partition flag at its default only the first-generation
// workspace gets the MM/dd/yyyy text. The main-window stub stays untouched, including perItem.
TEST_F(ReportDateEntry, FormTypeOneWritesTheOpenFirstGenerationWorkspaceOnly) {
    OpenWorkspace first(workspace::Generation::First);
    OpenWorkspace second(workspace::Generation::Second);
    const auto d = open(1);
    d->cmdOptions[0]->click();
    EXPECT_EQ(first.start, "03/15/2023");
    EXPECT_EQ(first.end, "03/15/2023");
    EXPECT_EQ(second.start, "untouched");
    EXPECT_FALSE(mainWindow.start.isValid());
    EXPECT_EQ(mainWindow.perItem, "unset");
}

TEST_F(ReportDateEntry, FormTypeOneUnderTheSecondGenerationWritesItsWorkspaceOrNothing) {
    // gActivatePartitionV2 is global and outlives this test, so it is set back to 0 at the end.
    // EXPECT failures do not abort the test, so that reset still runs.
    app::gActivatePartitionV2 = 1;
    OpenWorkspace first(workspace::Generation::First);
    open(1)->cmdOptions[0]->click();
    EXPECT_EQ(first.start, "untouched");
    EXPECT_FALSE(mainWindow.start.isValid());
    {
        // The inner scope destroys the second workspace, which unregisters it, before the flag is
        // restored.
        OpenWorkspace second(workspace::Generation::Second);
        open(1)->cmdOptions[0]->click();
        EXPECT_EQ(second.start, "03/15/2023");
    }
    app::gActivatePartitionV2 = 0;
}

// Cancel under form type 1 leaves the workspace dates as they were, just as it leaves the main
// window's.
TEST_F(ReportDateEntry, FormTypeOneCancelledWritesNothing) {
    OpenWorkspace first(workspace::Generation::First);
    const auto d = open(1);
    d->cmdOptions[1]->click();
    EXPECT_TRUE(d->property("CloseForm").toBool());
    EXPECT_EQ(first.start, "untouched");
}

} // namespace
