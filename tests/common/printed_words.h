#pragma once

#include "report/rendered_report.h"

#include <QRectF>
#include <QString>
#include <QVector>

namespace testkit {

// A word as a reader finds it on a PDF's page: its page (from 0) and its box in points.
struct PrintedWord {
    QString text;
    int page = 0;
    QRectF box;
};

// The words of a PDF as pdftotext (poppler-utils) reads them.
QVector<PrintedWord> printedWords(const QString& pdfPath);

// Checks `report`'s PDF as a reader sees it: every word printed is a whole word of the report (no
// figure broken over two lines, no name broken inside a word) and every word of the report is
// printed, every figure of its columns as often as they hold it; no word runs over another or
// past the page's margins.
void expectPrintedWhole(const report::RenderedReport& report, const QString& pdfPath);

} // namespace testkit
