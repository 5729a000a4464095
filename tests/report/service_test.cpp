/*
 * Drives the report service as callers do: loading a template by path with positional values,
 * filling subreports by name, rendering against the test database, and showing or printing the
 * result. Most tests load a counting template whose query yields the numbers 1 to Last, grouped by
 * hundreds, with an amount of 1.5 per number and a footer subreport. Viewers the service opens are
 * found among the visible top-level widgets, and the fixture closes them and flushes deferred
 * deletes so no window outlives its test. Failures are checked through the scripted responder's
 * prompts or the report error's message.
 */
#include "report/frmReportViewer.h"
#include "report/report.h"
#include "report/report_error.h"
#include "report/report_view.h"
#include "report_fixture.h"
#include "ui/error_boundary.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// A report on a generated list of numbers, with a footer subreport and a parameter.
const QByteArray countingTemplate = R"({
    "title": "COUNTING",
    "subtitle": "Up to {Last}",
    "parameters": [{"name": "Last", "type": "number"}, {"name": "Label"}],
    "data": {
        "sql": "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i, (i - 1) / 100 AS Hundred, COALESCE(?, 'none') AS Label, i * 1.5 AS Amount FROM n",
        "arguments": ["Last", "Label"]
    },
    "groups": [{"field": "Hundred", "heading": "Hundred {Hundred}"}],
    "columns": [{"field": "i", "heading": "No.", "type": "number"},
                {"field": "Label", "heading": "Label"},
                {"field": "Amount", "heading": "Amount", "type": "amount"}],
    "totals": [{"field": "Amount"}],
    "subreports": [{
        "name": "ReportFooter",
        "title": "Prepared by",
        "parameters": [{"name": "PreparedBy"}],
        "data": {"sql": "SELECT ? AS PreparedBy", "arguments": ["PreparedBy"]},
        "columns": [{"field": "PreparedBy", "heading": "Name"}]
    }]
})";

// A closed viewer that is not yet deleted is hidden, so the visibility check leaves it out.
QList<report::frmReportViewer*> openViewers() {
    QList<report::frmReportViewer*> viewers;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<report::frmReportViewer*>(w); v && v->isVisible())
            viewers << v;
    return viewers;
}

class ReportServiceTest : public ReportTest {
protected:
    ReportServiceTest() { writeTemplate("Counting.rpt", countingTemplate); }
    ~ReportServiceTest() override {
        for (auto* v : openViewers())
            v->close();
        // Closing only schedules deletion; sending the deferred-delete events deletes the viewers
        // here, before the fixture's members are destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(ReportServiceTest, AMissingTemplateIsAMessageNamingItAndTheWindowStaysUsable) {
    service.LoadReport(clientPath("Counting.rpt"), {2});
    QPushButton print("Print");
    // The slot runs under the error boundary, so the missing template's error becomes a single
    // Error prompt instead of escaping the click; the checks below then find no current report, no
    // viewer and the button still usable.
    ui::connectGuarded(&print, &QPushButton::clicked, &print, [&] {
        service.LoadReport(clientPath("ListOfMissingThings.rpt"), {});
        service.ShowReport(false, "Missing", false, false);
    });
    print.show();
    QTest::mouseClick(&print, Qt::LeftButton);

    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Error");
    EXPECT_TRUE(responder.prompts()[0].text.contains("\"ListOfMissingThings.rpt\" was not found"));
    EXPECT_EQ(service.current(), nullptr);
    EXPECT_TRUE(openViewers().isEmpty());
    EXPECT_TRUE(print.isEnabled() && print.isVisible());

    // Loading a good template afterwards shows the failure left the service able to load again.
    service.LoadReport(clientPath("Counting.rpt"), {2});
    EXPECT_NE(service.current(), nullptr);
}

TEST_F(ReportServiceTest, FewerValuesLeaveParametersUnsetAndExtraValuesAreIgnored) {
    // The leading backslash and the different letter case still find Counting.rpt. One value
    // leaves Label unset, so the query's COALESCE prints none; with Last 3 the amount total is 1.5
    // + 3.0 + 4.5 = 9.00.
    service.LoadReport("\\COUNTING.RPT", {3});
    auto rendered = service.current()->rendered(db);
    const report::Section& body = rendered->sections[0];
    EXPECT_EQ(body.subtitle, "Up to 3");
    EXPECT_EQ(body.dataRowCount(), 3);
    EXPECT_EQ(body.lines[1].cells[1].text, "none");
    EXPECT_EQ(body.lines.last().cells[2].text, "9.00");

    // Values beyond the template's two parameters are dropped, so "extra" and 99 change nothing.
    service.LoadReport("\\Counting.rpt", {2, "two", "extra", 99});
    rendered = service.current()->rendered(db);
    EXPECT_EQ(rendered->sections[0].dataRowCount(), 2);
    EXPECT_EQ(rendered->sections[0].lines[1].cells[1].text, "two");
}

// A column of one layout only: it shows when a line fills it and is left out otherwise; the page
// turns landscape with it where the template asks so from that many columns.
TEST_F(ReportServiceTest, AnOptionalColumnShowsOnlyWhenALineFillsIt) {
    writeTemplate("Optional.rpt", R"({
        "page": {"landscapeFromColumns": 3},
        "parameters": [{"name": "Extra"}],
        "data": {"sql": "SELECT 'A' AS Name, 5 AS Amount, ? AS Extra UNION ALL SELECT 'B', 7, NULL",
                 "arguments": ["Extra"]},
        "columns": [{"field": "Name", "heading": "Name"},
                    {"field": "Extra", "heading": "Extra", "whenFilled": true},
                    {"field": "Amount", "heading": "Amount", "type": "amount"}],
        "totals": [{"field": "Amount"}]
    })");
    // With Extra "X" the first row fills the optional column: three columns, and landscape as the
    // page asks from 3 columns on. With a null Extra no row fills it, so it leaves the headings
    // and every line: two columns, portrait. Either way the total 5 + 7 prints as 12.00.
    for (const QVariant& extra : {QVariant(QStringLiteral("X")), QVariant()}) {
        service.LoadReport("Optional.rpt", {extra});
        const auto rendered = service.current()->rendered(db);
        const report::Section body = rendered->sections[0];
        const qsizetype columns = extra.isNull() ? 2 : 3;
        EXPECT_EQ(rendered->page.orientation,
                  extra.isNull() ? QPageLayout::Portrait : QPageLayout::Landscape);
        ASSERT_EQ(body.columns.size(), columns);
        EXPECT_EQ(body.columns.last().heading, "Amount");
        for (const report::Line& line : body.lines)
            EXPECT_EQ(line.cells.size(), columns);
        EXPECT_EQ(body.lines.last().cells.last().text, "12.00");
    }
}

TEST_F(ReportServiceTest, SubreportsAreFilledByNameAfterTheReport) {
    // With no report loaded there is nothing to attach a subreport to, so this throws. Names match
    // whatever their letter case, as "reportfooter" shows, and an unknown name's error names it.
    EXPECT_THROW(service.LoadSubreport("ReportFooter", {"ANA"}), report::ReportError);
    service.LoadReport("\\Counting.rpt", {1});
    service.LoadSubreport("reportfooter", {"ANA REYES"});
    try {
        service.LoadSubreport("HospitalBill", {});
        ADD_FAILURE() << "an unknown subreport opened";
    } catch (const report::ReportError& e) {
        EXPECT_TRUE(e.message().contains("HospitalBill"));
    }
    // The filled subreport renders as a second section after the body.
    const auto rendered = service.current()->rendered(db);
    ASSERT_EQ(rendered->sections.size(), 2);
    EXPECT_EQ(rendered->sections[1].title, "Prepared by");
    EXPECT_EQ(rendered->sections[1].lines[0].cells[0].text, "ANA REYES");
}

// A field the template names that its rows lack is told by its name and the template's.
TEST_F(ReportServiceTest, AFieldTheRowsLackIsNamedWithItsTemplate) {
    // Each case misspells one field in the template text; the error must name the file and, for a
    // subreport's field, the subreport as well.
    const struct {
        const char* written;  // in the counting template
        const char* misnamed; // written instead
        const char* where;
    } cases[] = {
        {R"("field": "Label")", R"("field": "Lable")", R"("Counting.rpt" names the field "Lable")"},
        {R"("field": "Hundred")", R"("field": "Hundreds")",
         R"("Counting.rpt" names the field "Hundreds")"},
        {R"("field": "PreparedBy")", R"("field": "Preparer")",
         R"("Counting.rpt" (subreport "ReportFooter") names the field "Preparer")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.misnamed);
        // Each pass rewrites the client template from the unchanged original, so exactly one field
        // is wrong at a time.
        writeTemplate("Counting.rpt", QByteArray(countingTemplate).replace(c.written, c.misnamed));
        service.LoadReport("\\Counting.rpt", {3});
        service.LoadSubreport("ReportFooter", {"ANA REYES"});
        try {
            // Loading does not fail; the missing field only shows when rendering looks it up in
            // the query's rows.
            service.current()->rendered(db);
            ADD_FAILURE() << "rendered";
        } catch (const report::ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.where))) << e.what();
        }
    }
}

TEST_F(ReportServiceTest, DirectPrintWithoutAPrinterSavesAPdfAndSaysWhere) {
    service.LoadReport("\\Counting.rpt", {5});
    // With no printer to print to, the direct print saves a PDF named after the template in the
    // documents folder and one prompt gives its full path; the report stops being current and no
    // viewer opens.
    service.ShowReport(true, "Unused", true, true);

    EXPECT_EQ(service.current(), nullptr);
    EXPECT_TRUE(openViewers().isEmpty());
    ASSERT_EQ(documents().size(), 1);
    EXPECT_TRUE(documents()[0].startsWith("Counting.") && documents()[0].endsWith(".pdf"));
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_TRUE(responder.prompts()[0].text.contains(documentsFolder.filePath(documents()[0])));
}

TEST_F(ReportServiceTest, TwoModelessViewersStayOnScreenEachWithItsOwnReport) {
    service.LoadReport("\\Counting.rpt", {3});
    // Showing hands the report to its viewer and clears the current one, so the second load starts
    // fresh.
    service.ShowReport(true, "First", false, false);
    EXPECT_EQ(service.current(), nullptr);
    service.LoadReport("\\Counting.rpt", {400});
    service.ShowReport(false, "Second", false, false);

    auto viewers = openViewers();
    ASSERT_EQ(viewers.size(), 2);
    // The order of top-level widgets is not relied on; the viewers are told apart by window title.
    auto* first = viewers[0]->windowTitle() == "First" ? viewers[0] : viewers[1];
    auto* second = viewers[0] == first ? viewers[1] : viewers[0];
    EXPECT_EQ(second->windowTitle(), "Second");
    // Three rows fit the viewer's width, while 400 rows take more than one page.
    EXPECT_EQ(first->CRViewer1->report().sections[0].dataRowCount(), 3);
    EXPECT_TRUE(first->CRViewer1->fitsWidth());

    // Closing the first viewer leaves the second open with its own 400-row report, so the viewers
    // keep separate reports.
    first->close();
    QApplication::processEvents();
    ASSERT_EQ(openViewers(), QList<report::frmReportViewer*>{second});
    EXPECT_EQ(second->CRViewer1->report().sections[0].dataRowCount(), 400);
    EXPECT_GT(second->CRViewer1->pageCount(), 1);
}

TEST_F(ReportServiceTest, TheGroupListJumpsToTheGroupsPage) {
    // Numbers 1 to 400 divided as (i - 1) / 100 give groups 0 to 3, so the tree lists four
    // headings, the last "Hundred 3".
    service.LoadReport("\\Counting.rpt", {400});
    service.ShowReport(true, "Groups", false, false);
    auto viewers = openViewers();
    ASSERT_EQ(viewers.size(), 1);
    QTreeWidget* groups = viewers[0]->CRViewer1->groupTree();
    ASSERT_TRUE(groups->isVisible());
    ASSERT_EQ(groups->topLevelItemCount(), 4);
    EXPECT_EQ(groups->topLevelItem(3)->text(0), "Hundred 3");

    int previous = 0;
    // Clicking each heading in turn must land on a strictly later page than the one before, so the
    // groups are reached in order.
    for (int g = 0; g < 4; ++g) {
        QTreeWidgetItem* item = groups->topLevelItem(g);
        groups->setCurrentItem(item);
        emit groups->itemClicked(item, 0);
        const int page = viewers[0]->CRViewer1->currentPage();
        EXPECT_GT(page, previous) << "group " << g;
        previous = page;
    }
}
