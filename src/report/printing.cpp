/*
 * Sends a rendered report to a printer, or to a PDF file when no printer can be found. Each output
 * paints through paintOn, which applies the report's page setup to the device and lets
 * PagedDocument paint it, so printer and PDF share one layout. printReport picks a printer from
 * the workstation's name, then the Page Setup fallback, then the system default. With none of
 * these it writes a PDF into the documents folder. The fallback name lives in one function-local
 * static that setFallbackPrinter overwrites.
 */
#include "report/printing.h"

#include "report/paged_document.h"
#include "report/rendered_report.h"
#include "report/report_error.h"
#include "report/report_settings.h"
#include "report/whole_file.h"
#include "ui/busy_cursor.h"
#include "ui/prompts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

// The page setup goes on the device before PagedDocument is built, so the layout uses the device's
// page. The busy cursor lasts for the whole paint.
PaintOutcome paintOn(const RenderedReport& report, QPagedPaintDevice& device) {
    ui::BusyCursor busy;
    applyPageSetup(device, report.page);
    PagedDocument document(report, device);
    return document.paint(device);
}

// Starts empty and holds its value for the rest of the run.
QString& fallbackPrinterName() {
    static QString name;
    return name;
}

// The workstation's name is tried first, then the fallback name. The system default comes last,
// and it may itself be null when nothing is installed.
QPrinterInfo chosenPrinter(const QString& name) {
    const QPrinterInfo chosen = QPrinterInfo::printerInfo(name);
    if (!chosen.isNull())
        return chosen;
    const QPrinterInfo fallback = QPrinterInfo::printerInfo(fallbackPrinterName());
    return fallback.isNull() ? QPrinterInfo::defaultPrinter() : fallback;
}

// A file name not yet taken in the folder: two printouts in one second both stay.
QString freePath(const QDir& folder, const QString& baseName) {
    const QString stamped =
        stampedFileName(baseName, QDateTime::currentDateTime(), QStringLiteral("pdf"));
    QString path = folder.filePath(stamped);
    // Counts up from 2 until a name is free, so "Name.<stamp>.pdf" becomes "Name.<stamp>-2.pdf",
    // then "-3", and so on. chopped(4) removes the ".pdf" that stampedFileName appended.
    for (int n = 2; QFile::exists(path); ++n)
        path = folder.filePath(stamped.chopped(4) + QStringLiteral("-%1.pdf").arg(n));
    return path;
}

} // namespace

// Each outcome other than Printed becomes a ReportError, so a failed printout is never silent. The
// caller sees the printer's name in the message.
void printOn(const RenderedReport& report, QPrinter& printer, const QString& printerName) {
    switch (paintOn(report, printer)) {
    case PaintOutcome::Printed:
        return;
    case PaintOutcome::NotOpened:
        throw ReportError(QStringLiteral("The report was not printed: the printer %1 could not be "
                                         "opened. Check that it is on and connected, or choose "
                                         "another printer.")
                              .arg(printerName));
    case PaintOutcome::PageNotStarted:
        throw ReportError(QStringLiteral("The report was not printed whole: the printer %1 could "
                                         "not start a new page. Check the printer and print the "
                                         "report again.")
                              .arg(printerName));
    case PaintOutcome::NotFinished:
        throw ReportError(QStringLiteral("The report was not printed: the printer %1 did not take "
                                         "the job. Check the printer and print the report again.")
                              .arg(printerName));
    }
}

void writePdf(const RenderedReport& report, const QString& path) {
    // Laid out in memory first: the file is written whole, or not at all.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        if (paintOn(report, writer) != PaintOutcome::Printed)
            throw ReportError(QStringLiteral("The report could not be laid out as a PDF for %1.")
                                  .arg(QDir::toNativeSeparators(path)));
    }
    // The target file is only touched once the whole PDF has been painted.
    writeWholeFile(path, pdf.data());
}

void printReport(const RenderedReport& report, const ReportSettings& settings) {
    const QPrinterInfo info = chosenPrinter(settings.printerName);
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        printOn(report, printer, info.printerName());
        return;
    }
    // Reached only when chosenPrinter found no printer at all, not even a default one.
    const QString path = freePath(QDir(documentsFolder(settings)), report.name);
    try {
        writePdf(report, path);
    } catch (const ReportError& e) {
        // The layout or write error gets a prefix explaining why a PDF was attempted. Errors from
        // printOn are not caught and reach the caller unchanged.
        throw ReportError(QStringLiteral("No printer is set up on this workstation. ") +
                          e.message());
    }
    // Shown only after writePdf returned, so the clerk is told the path of a file that exists.
    ui::message(
        QStringLiteral("Information"),
        QStringLiteral("No printer is set up on this workstation. The report was saved to %1")
            .arg(QDir::toNativeSeparators(path)),
        ui::Icon::Information);
}

void setFallbackPrinter(const QString& name) {
    fallbackPrinterName() = name;
}

} // namespace report
