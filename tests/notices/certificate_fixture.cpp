/*
 * Builds the certificate test world and scripts the report viewer. SetUp fills global program
 * state with the hospital, its address and the administrator, points the report path at an empty
 * temporary folder with the shipped templates configured, and seeds two rooms, three patients and
 * three admissions, one of them discharged. The save helpers build a certificate, turn it into a
 * save call for its kind and the logged-in employee, and run that call on the session.
 * capturePrint answers the next modal dialog by copying the rendered report's caption and lines
 * into fields the tests read.
 */
#include "certificate_fixture.h"
#include "checkout_paths.h"

#include "app/program_state.h"
#include "app/report_service_setup.h"
#include "app/session.h"
#include "builders.h"
#include "notices/certificate_store.h"
#include "report/frmReportViewervbModal.h"
#include "report/report_service.h"
#include "report/report_view.h"

#include <QDialog>

namespace {

// Keeps only data lines and writes each as "first cell: second cell", for example "Room Rate:
// 3,500.00". Every data line is read as having at least two cells.
QStringList linesOf(const report::Section& section) {
    QStringList lines;
    for (const report::Line& line : section.lines)
        if (line.kind == report::LineKind::Data)
            lines << line.cells[0].text + QStringLiteral(": ") + line.cells[1].text;
    return lines;
}

} // namespace

void CertificateTest::SetUp() {
    ProgramSessionTest::SetUp();
    app::gCompany = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    app::gCompanyAddress = QStringLiteral("12 Mabini Street, San Isidro");
    app::gAdministrator = QStringLiteral("ANA P. REYES");
    // A fresh QTemporaryDir is empty, so any template has to come from the shipped folder set
    // below.
    app::gReportPath = reportFolder.path();
    app::configureReportService();
    report::service().settings().shippedFolder = testkit::reportsDir();

    // These rates give the 3500.00 and 1200.50 seen in the search grid; the class IDs are the room
    // types shown.
    db.execute("INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate) VALUES "
               "('201', 'A', 3500), ('301', 'D', 1200.5)");
    // The apostrophe in D'SOUZA checks that names pass through display and storage unchanged.
    testkit::addPatient(
        db, {.hospNum = "H0001", .lastName = "D'SOUZA", .firstName = "MARIA", .middleName = "L"});
    testkit::addPatient(
        db,
        {.hospNum = "H0002", .lastName = "BAUTISTA", .firstName = "ROSARIO", .middleName = "T"});
    testkit::addPatient(
        db, {.hospNum = "H0003", .lastName = "AQUINO", .firstName = "MIGUEL", .middleName = "S"});
    testkit::addAdmission(db, {.idNum = "812",
                               .hospNum = "H0001",
                               .roomId = "201",
                               .admDate = "2023-03-01 09:30:00",
                               .accountNum = {}});
    testkit::addAdmission(db, {.idNum = "813",
                               .hospNum = "H0002",
                               .roomId = "301",
                               .admDate = "2023-03-02 14:00:00",
                               .accountNum = {}});
    testkit::addAdmission(db, {.idNum = "790",
                               .hospNum = "H0003",
                               .roomId = "301",
                               .admDate = "2023-02-01 08:00:00",
                               .accountNum = {}});
    // Giving 790 a discharge date is what keeps it out of the admitted-patient search.
    db.execute("UPDATE Patient_Data..tbPatient SET DcrDate = '2023-02-05 10:00:00' "
               "WHERE IDNum = '790'");
}

void CertificateTest::TearDown() {
    // Restores the report settings to their defaults so the next test does not inherit this test's
    // folders.
    report::service().settings() = {};
    app::gAdministrator.clear();
    app::gReportPath.clear();
    ProgramSessionTest::TearDown();
}

QString CertificateTest::saveProcedure(const QString& lastName, const QString& amount, int kind,
                                       const QString& number) {
    // A number of "0" stands for a new certificate; the store's own number is returned, so the
    // first save in a test returns 1.
    notices::ProcedureCertificate cert{number,      lastName, "JUAN", "P",
                                       "MRI BRAIN", amount,   "PCSO", kIssued};
    return notices::saveCertificate(app::session(),
                                    *notices::saveCall(cert, kind, app::gEmployeeCode));
}

QString CertificateTest::saveRoom(const QString& idNum, const QString& number) {
    // The rate is written with a thousands separator, "3,500", and is stored as 3500.00. Kind 3 is
    // the room certificate.
    notices::AdmissionCertificate cert{number, idNum,   "", "03/01/2023", "201",  "3,500",
                                       "A",    "SUITE", "", "PCSO",       kIssued};
    return notices::saveCertificate(app::session(),
                                    *notices::saveCall(cert, 3, app::gEmployeeCode));
}

QString CertificateTest::saveDrug(const QString& idNum, const QString& drug,
                                  const QString& number) {
    // Only the drug is filled, so the saved row has no room. Kind 4 is the drug certificate.
    notices::AdmissionCertificate cert{number, idNum, "",   "03/01/2023", "",     "",
                                       "",     "",    drug, "PCSO",       kIssued};
    return notices::saveCertificate(app::session(),
                                    *notices::saveCall(cert, 4, app::gEmployeeCode));
}

void CertificateTest::capturePrint() {
    responder.onModal([this](QDialog& dialog) {
        // Any other dialog fails the expectation, naming the dialog's objectName, and is answered
        // as Rejected.
        auto* viewer = qobject_cast<report::frmReportViewervbModal*>(&dialog);
        EXPECT_NE(viewer, nullptr) << dialog.objectName().toStdString();
        if (!viewer)
            return int(QDialog::Rejected);
        // prints counts each viewer that comes up.
        ++prints;
        printedCaption = dialog.windowTitle();
        const report::RenderedReport& shown = viewer->CRViewer1->report();
        printed = linesOf(shown.sections[0]);
        // Section 0 is the main report and section 1 the subreport when there is one; otherwise
        // the subreport list is empty.
        printedSubreport = shown.sections.size() > 1 ? linesOf(shown.sections[1]) : QStringList();
        return int(QDialog::Accepted);
    });
}
