/*
 * Checks that printing a rendered report to a printer whose output cannot be opened raises a
 * report error naming that printer, and that the same printer then prints once its output can be
 * opened. Also checks where the shipped template folder is looked for from a program's folder: an
 * installed share folder, a checkout's reports folder, or a reports folder beside the program.
 */
#include "report/printing.h"
#include "report/report.h"
#include "report/report_error.h"
#include "report/template_files.h"
#include "report_fixture.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

class Printing : public ReportTest {
protected:
    // Each test starts with one room in the room table and the room-rates list loaded with the
    // hospital address as its only value, so service.current() already holds that report.
    Printing() {
        db.execute("INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate) VALUES "
                   "('201', 'A', 3500)");
        service.LoadReport("\\ListOfRoomRates.rpt", {hospitalAddress});
    }
};

TEST_F(Printing, APrinterThatCannotBeOpenedSaysSoByName) {
    const auto rendered = service.current()->rendered(db);
    // A printer whose output cannot be opened fails as an unreachable printer does.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder in this path is never made inside the fresh documents folder, so the printer's
    // output cannot be opened.
    printer.setOutputFileName(documentsFolder.filePath("no-such-folder/out.pdf"));
    try {
        report::printOn(*rendered, printer, "WARD3_LASER");
        FAIL() << "a printout that never started passed as printed";
    } catch (const report::ReportError& e) {
        EXPECT_TRUE(e.message().contains("The report was not printed"));
        EXPECT_TRUE(e.message().contains("WARD3_LASER could not be opened"))
            << e.message().toStdString();
    }

    // Same printer and same rendering, now with a path that can be opened: printing succeeds and
    // the documents folder holds just this one file.
    printer.setOutputFileName(documentsFolder.filePath("out.pdf"));
    EXPECT_NO_THROW(report::printOn(*rendered, printer, "WARD3_LASER"));
    EXPECT_EQ(documents(), QStringList{"out.pdf"});
}

TEST(ShippedReports, AreFoundBesideTheCheckoutAndWhereTheyAreInstalled) {
    QTemporaryDir root;
    const QDir dir(root.path());
    const auto make = [&](const QString& folder) {
        EXPECT_TRUE(dir.mkpath(folder));
        return QDir::cleanPath(dir.filePath(folder));
    };
    const QString installedProgram = make("usr/local/bin");
    const QString installed = make("usr/local/share/velmar-billing/reports");
    const QString buildProgram = make("checkout/build/src");
    const QString checkout = make("checkout/reports");
    const QString besideProgram = make("portable");
    const QString beside = make("portable/reports");
    const QString nowhere = make("elsewhere/bin");

    EXPECT_EQ(report::shippedReportFolder(installedProgram), installed);
    EXPECT_EQ(report::shippedReportFolder(buildProgram), checkout);
    EXPECT_EQ(report::shippedReportFolder(besideProgram), beside);
    // A folder with no reports folder near it yields a path outside the temporary tree, so none of
    // the folders made above is found.
    EXPECT_FALSE(report::shippedReportFolder(nowhere).startsWith(root.path()));
}

} // namespace
