/*
 * Renders each certificate template for four saved certificates and checks the body lines, the
 * signer, the hospital name, the address in the HTML output and the start of the written PDF. The
 * render helper takes the template that notices::certificateReport chooses for a kind and loads it
 * into the shared report service. It also loads any subreport the choice names, then renders the
 * current report against the test connection. The lines helper flattens a section into "label:
 * value" strings that the test searches by containment.
 */
#include "app/program_state.h"
#include "certificate_fixture.h"
#include "notices/certificate_rules.h"
#include "report/html_writer.h"
#include "report/printing.h"
#include "report/report.h"
#include "report/report_service.h"

#include <QFile>

namespace {

using CertificateTemplates = CertificateTest;

// Opens the kind's template as the windows do and returns what it renders.
std::shared_ptr<const report::RenderedReport> render(int kind, const QString& number,
                                                     db::Connection& c) {
    // The signer name passed here is the one every case expects after "Certified by:".
    const auto chosen = notices::certificateReport(kind, number, QStringLiteral("ANA P. REYES"));
    report::service().LoadReport(app::gReportPath + "\\" + chosen.file, chosen.parameters);
    // Only choices that name a subreport load one; kind 3 relies on it, since its signature is
    // checked in the second section.
    if (!chosen.subreport.isEmpty())
        report::service().LoadSubreport(chosen.subreport, chosen.subreportParameters);
    // Renders whatever report the service now holds, which is the one loaded just above.
    return report::service().current()->rendered(c);
}

// Reads cells 0 and 1 of every line, so each line must have at least two cells; "Amount" and
// "12,000.00" become "Amount: 12,000.00".
QStringList lines(const report::Section& section) {
    QStringList texts;
    for (const auto& line : section.lines)
        texts << line.cells[0].text + ": " + line.cells[1].text;
    return texts;
}

TEST_F(CertificateTemplates, EachTemplateShowsTheCertificateItsFirstParameterNames) {
    // The trailing comments give the certificate number each save is expected to get, which the
    // cases below use as their number.
    saveProcedure("D'SOUZA", "12,000"); // 1
    saveProcedure("CRUZ", "5", 2);      // 2
    saveRoom("812");                    // 3
    saveDrug("813", "ALBUMIN");         // 4
    const struct {
        int kind;
        const char* number;
        QStringList expected;
    } cases[] = {
        {1,
         "1",
         {"Certificate No.: 1", "Patient: D'SOUZA, JUAN P", "Procedure / Package: MRI BRAIN",
          "Amount: 12,000.00", "Company: PCSO", "Date of Issuance: March 5, 2023"}},
        {2,
         "2",
         {"Certificate No.: 2", "Patient: CRUZ, JUAN P", "MRI Procedure: MRI BRAIN",
          "Amount: 5.00"}},
        {3,
         "3",
         {"Certificate No.: 3", "Admission No.: 812", "Patient: D'SOUZA, MARIA L",
          "Confinement Date: 03/01/2023", "Room Number: 201", "Room Rate: 3,500.00", "Room Type: A",
          "Unavailable Room Type: SUITE"}},
        {4,
         "4",
         {"Certificate No.: 4", "Admission No.: 813", "Patient: BAUTISTA, ROSARIO T",
          "Unavailable Drug: ALBUMIN", "Company: PCSO"}},
    };
    for (const auto& c : cases) {
        const auto rendered = render(c.kind, c.number, db);
        const QStringList body = lines(rendered->sections[0]);
        // Lines are matched by containment, so their order and any extra body lines do not matter.
        for (const QString& line : c.expected)
            EXPECT_TRUE(body.contains(line)) << c.kind << " " << line.toStdString();
        // The room certificate is signed in its subreport, the others in their body.
        const QStringList signature = c.kind == 3 ? lines(rendered->sections[1]) : body;
        EXPECT_TRUE(signature.contains("Certified by: ANA P. REYES")) << c.kind;
        EXPECT_EQ(rendered->company, "SAN ISIDRO GENERAL HOSPITAL");
        // The street address is checked in the HTML form, not in the section lines.
        EXPECT_TRUE(report::toHtml(*rendered).contains("12 Mabini Street"));

        const QString pdf = reportFolder.filePath(QStringLiteral("cert%1.pdf").arg(c.kind));
        report::writePdf(*rendered, pdf);
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Only the five-byte PDF header is checked, not the content.
        EXPECT_EQ(file.read(5), "%PDF-");
    }
    // A number that names no certificate, or none at all, prints an empty sheet.
    EXPECT_TRUE(render(1, "99", db)->sections[0].lines.isEmpty());
    EXPECT_TRUE(render(4, "", db)->sections[0].lines.isEmpty());
}

} // namespace
