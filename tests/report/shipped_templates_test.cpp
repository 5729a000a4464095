/*
 * Renders shipped templates against rows inserted into the test database and checks their data
 * cells, group headings, totals and subtitles, and that the HTML and PDF writers carry the texts
 * through. open loads a template through the service as a caller does and renders it at once;
 * dataTexts takes one column from data lines only, skipping headings and totals; expectPdf writes
 * the rendering to the documents folder and checks the file starts as a PDF.
 */
#include "builders.h"
#include "report/html_writer.h"
#include "report/printing.h"
#include "report/report.h"
#include "report_fixture.h"
#include "server/demo/demo_data.h"

#include <QDir>
#include <QFile>

namespace {

class ShippedTemplates : public ReportTest {
protected:
    // Opens a shipped template as a caller does and returns its rendering.
    std::shared_ptr<const report::RenderedReport> open(const QString& file,
                                                       const QVariantList& params) {
        // The client folder holds no such file, so the template found is the one in the shipped
        // folder the fixture set.
        service.LoadReport(clientFolder.path() + "\\" + file, params);
        return service.current()->rendered(db);
    }

    void expectPdf(const report::RenderedReport& rendered) {
        const QString path = QDir(documentsFolder.path()).filePath(rendered.name + ".pdf");
        report::writePdf(rendered, path);
        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // Every PDF starts with these five bytes; the size check rules out a near-empty file.
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        EXPECT_GT(pdf.size(), 1000);
    }

    // A null logout time is stored as NULL, as for a session never logged out.
    void login(const char* employee, const char* in, const char* out, const char* remarks) {
        db.execute("INSERT INTO Billing..tbBilling_UserLogin (EmployeeID, LoginDate, LogOutDate, "
                   "Remarks) VALUES (?, ?, ?, ?)",
                   {employee, in, out ? QVariant(out) : QVariant(), remarks});
    }
};

QStringList dataTexts(const report::Section& section, int column) {
    QStringList texts;
    for (const auto& line : section.lines)
        if (line.kind == report::LineKind::Data)
            texts << line.cells[column].text;
    return texts;
}

} // namespace

TEST_F(ShippedTemplates, RoomRatesListEveryRoomByClassWithItsRate) {
    db.execute("INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate, Description, "
               "NurseStation) VALUES ('201', 'A', 3500, 'PRIVATE SUITE', '2ND FLOOR'), "
               "('301', 'D', 1200.5, 'SEMI-PRIVATE', '3RD FLOOR'), "
               "('302', 'D', 1200.5, 'SEMI-PRIVATE', '3RD FLOOR')");
    const auto rendered = open("ListOfRoomRates.rpt", {hospitalAddress});

    const report::Section& body = rendered->sections[0];
    // Rooms come ordered by class, then by room, with rates given thousands separators and two
    // decimals; the total line counts 3 rooms in its second cell.
    EXPECT_EQ(dataTexts(body, 1), QStringList({"201", "301", "302"}));
    EXPECT_EQ(dataTexts(body, 4), QStringList({"3,500.00", "1,200.50", "1,200.50"}));
    QStringList headings;
    for (const auto& line : body.lines)
        if (line.kind == report::LineKind::GroupHeading)
            headings << line.cells[0].text;
    EXPECT_EQ(headings, QStringList({"Room Class A", "Room Class D"}));
    EXPECT_EQ(body.lines.last().kind, report::LineKind::ReportTotal);
    EXPECT_EQ(body.lines.last().cells[1].text, "3");

    const QString html = report::toHtml(*rendered);
    for (const char* text : {"SAN ISIDRO GENERAL HOSPITAL", "12 Mabini Street",
                             "LIST OF ROOM RATES", "SEMI-PRIVATE", "3,500.00"})
        EXPECT_TRUE(html.contains(text)) << text;
    expectPdf(*rendered);
}

TEST_F(ShippedTemplates, UserLogsListTheSessionLogInEachMode) {
    testkit::addUser(db, {.employeeId = "E100", .name = "ANA REYES"});
    login("E100", "2023-03-01 08:00:00", "2023-03-01 17:00:00", "Open User Logs;");
    login("E100", "2023-03-15 08:00:00", nullptr, "Open Patient Info 905;");
    login("E200", "2023-03-16 07:30:00", "2023-03-16 16:00:00", "Exit program;");

    // The first value picks the mode: 3 filters by date range, its end running to the last
    // fraction of the day, so the third session, a day later, is left out.
    const auto range = open("\\listuserlogs.rpt", {"3", "", "03/01/2023", "03/15/2023 23:59:59.99",
                                                   hospitalName, hospitalAddress});
    const report::Section& body = range->sections[0];
    EXPECT_EQ(dataTexts(body, 0), QStringList({"E100", "E100"}));
    EXPECT_EQ(dataTexts(body, 1), QStringList({"ANA REYES", "ANA REYES"}));
    EXPECT_EQ(dataTexts(body, 2),
              QStringList({"03/01/2023 08:00:00 AM", "03/15/2023 08:00:00 AM"}));
    // A session with no logout time shows an empty logout cell.
    EXPECT_EQ(dataTexts(body, 3), QStringList({"03/01/2023 05:00:00 PM", ""}));
    const QString html = report::toHtml(*range);
    for (const char* text : {"SAN ISIDRO GENERAL HOSPITAL", "USER LOGS", "Open Patient Info 905;"})
        EXPECT_TRUE(html.contains(text)) << text;
    expectPdf(*range);

    // Mode 1 lists one employee's sessions; E200 has no user row, so its name cell is empty
    // instead of its row being dropped.
    const auto oneUser =
        open("\\listuserlogs.rpt", {"1", "E200", "", "", hospitalName, hospitalAddress});
    EXPECT_EQ(dataTexts(oneUser->sections[0], 4), QStringList({"Exit program;"}));
    EXPECT_EQ(dataTexts(oneUser->sections[0], 1), QStringList({""})); // no user row

    // Mode 2 finds a single login by employee and its exact login time, given in the form the date
    // cells print.
    const auto oneLogin = open("\\listuserlogs.rpt", {"2", "E100", "03/15/2023 08:00:00 AM", "",
                                                      hospitalName, hospitalAddress});
    EXPECT_EQ(dataTexts(oneLogin->sections[0], 4), QStringList({"Open Patient Info 905;"}));
}

// A heading prints the words a caller's code stands for: the patient kinds of the LOA and income
// reports; and a visit, passed to the statements with the room "OPD", prints no room at all.
TEST_F(ShippedTemplates, HeadingsPrintWhatTheCodesTheyAreGivenStandFor) {
    // A statement's 22 values with the room and its rate.
    const auto statement = [](const char* room, const char* rate) {
        // Twenty-two blank text values, with only the admission number, patient name, room, rate
        // and a numeric credit limit set.
        QVariantList values(22, QString());
        values[0] = QStringLiteral("000460B");
        values[3] = QStringLiteral("DELA CRUZ, JUAN");
        values[9] = QString::fromLatin1(room);
        values[10] = QString::fromLatin1(rate);
        values[16] = 0; // the credit limit
        return values;
    };
    struct Case {
        const char* file;
        QVariantList values;
        const char* shown;
        const char* notShown;
    };
    const Case cases[] = {
        {"LOAMonitoringReport.rpt",
         {"12/01/2026", "12/31/2026", "I", hospitalName, hospitalAddress},
         "Patients: In-Patient",
         nullptr},
        {"DailyIncomeSummary.rpt",
         {"12/13/2026", hospitalAddress, "O"},
         "Patients: Out-Patient",
         nullptr},
        {"SOA_byUser.rpt", statement("OPD", ""), "Patient: DELA CRUZ, JUAN", "Room"},
        {"StatementOfAccountPatientsLedgerByDate.rpt", statement("OPD", ""),
         "Patient: DELA CRUZ, JUAN", "Room"},
        {"SOA_byUser.rpt", statement("301", "1,500.00"), "Room 301 at 1,500.00", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Only subtitles are checked; a case with notShown also requires that text to be absent.
        const QString subtitle = open(QString::fromLatin1(c.file), c.values)->sections[0].subtitle;
        EXPECT_TRUE(subtitle.contains(QString::fromUtf8(c.shown))) << subtitle.toStdString();
        if (c.notShown) {
            EXPECT_FALSE(subtitle.contains(QString::fromUtf8(c.notShown)))
                << subtitle.toStdString();
        }
    }
}

// The demo's admissions by company: those of no company are the patients' own accounts, headed
// PERSONAL as the rest of the system names them, not with the first one's hospital number; a
// company's heading keeps its account number and name.
TEST_F(ShippedTemplates, AdmissionsOfNoCompanyAreListedAsPersonal) {
    // The wide date range takes in the demo admissions' dates, and blank filters add no limit of
    // their own.
    server::demo::fillDemoData(db);
    const auto rendered =
        open("ListofAdmissions.rpt", {"01/01/2000", "12/31/2099", "", "", hospitalAddress});
    QStringList headings;
    for (const auto& line : rendered->sections[0].lines)
        if (line.kind == report::LineKind::GroupHeading)
            headings << line.cells[0].text;
    // Joining the headings checks both their order and that there are exactly two groups.
    EXPECT_EQ(headings.join(" | ").toStdString(), "PERSONAL | C0002 LAGUNA MUTUAL HEALTH PLAN");
}
