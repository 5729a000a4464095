// The words of long PDFs, page by page, against what the reports printed before their pages were
// laid out band by band: the same rows on the same pages, the headings on every page, the group
// headings and totals, and "Page n of m" at each foot.
#include "checkout_paths.h"
#include "report/paged_document.h"
#include "report/printing.h"
#include "report/report.h"
#include "report_fixture.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <zlib.h>

namespace {

// 5000 logins 100 minutes apart from 1 January 2023 07:00 span about 347 days, so every row falls
// in 2023 and each month holds several hundred logins.
constexpr int rowCount = 5000;

// Remarks long enough to wrap in a narrow column now and then.
QString remarks(int i) {
    // Every 25th row gets the long remarks that wrap in the narrow Activities column; %2 appears
    // twice, so the admission number repeats.
    if (i % 25 == 0)
        return QStringLiteral("Open User Logs; Open Patient Info %1; Edit Charges of Admission %2; "
                              "Print SOA; Print Clearance Slip; Close Admission %2 & Discharge;")
            .arg(900 + i)
            .arg(100000 + i);
    return QStringLiteral("Open User Logs; Open Patient Info %1; Print SOA;").arg(900 + i);
}

class PdfText : public ReportTest {
protected:
    // All 50 users and 5000 logins go in one transaction, committed at the end.
    PdfText() {
        auto tx = db.transaction();
        // IDs are padded to three digits, e.g. user 7 is E007, so they sort as text in numeric
        // order.
        for (int u = 0; u < 50; ++u)
            db.execute("INSERT INTO Billing..tbBilling_Users (EmployeeID, EmployeeName) "
                       "VALUES (?, ?)",
                       {QStringLiteral("E%1").arg(u, 3, 10, QLatin1Char('0')),
                        QStringLiteral("CLERK NUMBER %1").arg(u)});
        const QDateTime start(QDate(2023, 1, 1), QTime(7, 0));
        for (int i = 0; i < rowCount; ++i) {
            // Each login starts 6000 seconds after the previous one and ends an hour later.
            const QDateTime in = start.addSecs(qint64(i) * 6000);
            db.execute("INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, LoginDate, "
                       "LogOutDate, Remarks) VALUES (?, ?, ?, ?)",
                       {QStringLiteral("E%1").arg(i % 50, 3, 10, QLatin1Char('0')),
                        in.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                        i % 40 == 7 ? QVariant()
                                    : QVariant(in.addSecs(3600).toString(
                                          QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                        remarks(i)});
        }
        tx.commit();
    }

    // The PDF's text as pages of lines, each line's columns joined by " | ".
    QStringList pdfPages(const QString& file, const QVariantList& params) {
        service.LoadReport(clientFolder.path() + "\\" + file, params);
        // Kept in the fixture so later checks can read the same rendered lines and page setup.
        rendered = service.current()->rendered(db);
        const QString pdf = QDir(documentsFolder.path()).filePath(QStringLiteral("out.pdf"));
        report::writePdf(*rendered, pdf);
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty()) {
            ADD_FAILURE() << "pdftotext (poppler-utils) is needed: run scripts/setup";
            return {};
        }
        // Only what lies on the paper below the top margin: text drawn outside a page's clip
        // would be read though nobody sees it.
        const QRectF paper = rendered->page.layout().fullRectPoints();
        // The top of the printable area in points, raised by 3 points as a small allowance above
        // the margin.
        const double top = rendered->page.layout().paintRect(QPageLayout::Point).top() - 3;
        QProcess process;
        // -layout keeps columns apart with spaces, and -r 72 makes one pixel one point, so the
        // crop box given by -x, -y, -W and -H is in the page layout's units; pages come out
        // separated by form feeds.
        process.start(tool, QStringList{"-layout", "-enc", "UTF-8", "-r", "72", "-x", "0", "-y",
                                        QString::number(int(top)), "-W",
                                        QString::number(int(paper.width())), "-H",
                                        QString::number(int(paper.height() - top)), pdf, "-"});
        EXPECT_TRUE(process.waitForFinished(60000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        // Two or more spaces mark a column break in -layout output, so "Login    Logout" becomes
        // "Login | Logout" while single spaces inside "Page 1 of 9" stay.
        static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
        QStringList pages;
        for (const QString& page : text.split(u'\f')) {
            QStringList lines;
            for (const QString& line : page.split(u'\n')) {
                const QString columns = line.trimmed().split(gap).join(QStringLiteral(" | "));
                // Blank lines are dropped, and so is a page with no lines left, such as the empty
                // text after the last form feed.
                if (!columns.isEmpty())
                    lines << columns;
            }
            if (!lines.isEmpty())
                pages << lines.join(u'\n');
        }
        return pages;
    }

    std::shared_ptr<const report::RenderedReport> rendered;

    // Expected pages are stored gzipped, with pages separated by a form feed on its own line.
    static QStringList expectedPages(const char* name) {
        const QString path = testkit::reportTestsDir() + QStringLiteral("/expected/") +
                             QLatin1String(name) + QStringLiteral(".txt.gz");
        gzFile file = gzopen(QFile::encodeName(path).constData(), "rb");
        if (!file) {
            ADD_FAILURE() << "missing " << path.toStdString();
            return {};
        }
        QByteArray bytes;
        char buffer[65536];
        // gzread returns 0 at the end and a negative number on error; either ends the loop.
        for (int n; (n = gzread(file, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, n);
        gzclose(file);
        return QString::fromUtf8(bytes).split(QStringLiteral("\n\f\n"));
    }

    static void expectSamePages(const QStringList& actual, const QStringList& expected) {
        // Page counts are compared first, so the loop below never indexes past either list.
        ASSERT_EQ(actual.size(), expected.size()) << "pages";
        for (qsizetype p = 0; p < expected.size(); ++p) {
            const QStringList a = actual[p].split(u'\n');
            const QStringList e = expected[p].split(u'\n');
            // Lines are compared before their counts, so a failure names the first page and line
            // that differ.
            for (qsizetype i = 0; i < std::min(a.size(), e.size()); ++i)
                ASSERT_EQ(a[i].toStdString(), e[i].toStdString())
                    << "page " << p + 1 << ", line " << i + 1;
            ASSERT_EQ(a.size(), e.size()) << "lines on page " << p + 1;
        }
    }
};

// Groups by month, then by employee, each with subtotals; Visits is LogSequence % 7 and Fee is
// 12.35 per character of Remarks, and the subtitle is long enough to wrap.
const QByteArray groupedTemplate = R"({
  "title": "USER LOGS BY MONTH AND USER",
  "subtitle": "Logins from {StartDate} to {EndDate} of every clerk, with the activities recorded at each session, the visits opened and the fees charged to the admissions handled",
  "parameters": [{"name": "StartDate", "type": "date"}, {"name": "EndDate", "type": "date"}],
  "data": {
    "sql": "SELECT substr(l.LoginDate, 1, 7) AS Month, l.EmployeeID, COALESCE(u.EmployeeName, '') AS Name, l.LoginDate, l.LogOutDate, l.Remarks, l.LogSequence % 7 AS Visits, LENGTH(l.Remarks) * 12.35 AS Fee FROM Billing..tbBilling_UserLogin l LEFT JOIN Billing..tbBilling_Users u ON u.EmployeeID = l.EmployeeID WHERE l.LoginDate BETWEEN ? AND ? ORDER BY Month, l.EmployeeID, l.LoginDate",
    "arguments": ["StartDate", "EndDate"]
  },
  "groups": [{"field": "Month", "heading": "Month {Month}", "totals": true},
             {"field": "EmployeeID", "heading": "{EmployeeID} {Name}", "totals": true}],
  "columns": [
    {"field": "EmployeeID", "heading": "User", "width": 2},
    {"field": "LoginDate", "heading": "Login", "type": "date", "format": "MM/dd/yyyy hh:mm AM/PM", "width": 4},
    {"field": "LogOutDate", "heading": "Logout", "type": "date", "format": "Short Time", "width": 2},
    {"field": "Remarks", "heading": "Activities", "width": 7},
    {"field": "Visits", "heading": "Visits", "type": "number", "format": "#,##0", "width": 2},
    {"field": "Fee", "heading": "Fees Charged", "type": "amount", "width": 3}
  ],
  "totals": [{"field": "Visits", "function": "sum"}, {"field": "Fee", "function": "sum"},
             {"field": "Remarks", "function": "count"}],
  "totalLabel": "Subtotal"
})";

} // namespace

TEST_F(PdfText, TheYearsUserLogsPrintAsBefore) {
    // Six values in the order the template takes them, the date range covering the whole of 2023.
    const QStringList pages =
        pdfPages("listuserlogs.rpt",
                 {"3", "", "01/01/2023", "12/31/2023 23:59:59.99", hospitalName, hospitalAddress});
    const QStringList expected = expectedPages("userlogs");
    // More than 100 expected pages keeps the comparison on a long report.
    ASSERT_GT(expected.size(), 100);
    // Every page carries the column headings and its own number.
    for (qsizetype p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(
            pages[p].contains("User ID | User Name | Login Date | Logout Date | Activities"))
            << "page " << p + 1;
        // Each page ends with its own number and the total, e.g. "Page 3 of 120".
        EXPECT_TRUE(pages[p].endsWith(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())))
            << "page " << p + 1;
    }
    expectSamePages(pages, expected);
}

TEST_F(PdfText, GroupedLogsWithTotalsPrintAsBefore) {
    writeTemplate("UserLogsByMonth.rpt", groupedTemplate);
    const QStringList pages =
        pdfPages("UserLogsByMonth.rpt", {"01/01/2023", "12/31/2023 23:59:59.99"});
    const QStringList expected = expectedPages("userlogs_grouped");
    ASSERT_GT(expected.size(), 100);
    // The grand total's label wraps in its narrow column; its figures close the report.
    EXPECT_TRUE(pages.value(pages.size() - 2).contains("Grand | 5,000 | 14,997 | 3,313,505.00"));
    // One subtotal per group: 12 months plus 50 clerks in each of them, 612 in all.
    EXPECT_EQ(pages.join(u'\n').count(QStringLiteral("Subtotal |")), 12 + 12 * 50);
    expectSamePages(pages, expected);
}

TEST_F(PdfText, TheGroupListTurnsToThePageWhereTheGroupStarts) {
    writeTemplate("UserLogsByMonth.rpt", groupedTemplate);
    const QStringList pages =
        pdfPages("UserLogsByMonth.rpt", {"01/01/2023", "12/31/2023 23:59:59.99"});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(documentsFolder.path()).filePath("viewer.pdf"));
    report::applyPageSetup(printer, rendered->page);
    // Laid out with the same page setup as the PDF, so its pages should match the extracted ones
    // one for one.
    const report::PagedDocument document(*rendered, printer);
    ASSERT_EQ(document.pageCount(), pages.size());
    int checked = 0;
    const auto& lines = rendered->sections[0].lines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != report::LineKind::GroupHeading)
            continue;
        // The anchor names section 0 and the heading's line index; the page returned counts from
        // 1.
        const int page = document.pageOfAnchor(report::RenderedReport::anchor(0, int(i)));
        // The heading's text must be a whole line on that page, not only part of one.
        EXPECT_TRUE(pages.value(page - 1).split(u'\n').contains(lines[i].cells[0].text))
            << lines[i].cells[0].text.toStdString() << " not on page " << page;
        ++checked;
    }
    EXPECT_EQ(checked, 12 + 12 * 50);
    // An anchor that names no heading in this report resolves to page 1.
    EXPECT_EQ(document.pageOfAnchor("group-9-9"), 1);
}
