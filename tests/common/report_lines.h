#pragma once

#include "report/rendered_report.h"

#include <QHash>
#include <QStringList>

namespace testkit {

// The data lines of a rendered section, each as "first cell: " and its other non-empty cells.
QStringList itemLines(const report::Section& section);

// Each name's figures as a printout's rows show them: the other cells of every line that starts
// with the name.
QHash<QString, QStringList> rowFigures(const QVector<report::Section>& sections);
// Each column heading's report total, as a printout in columns shows a payer's share.
QHash<QString, QStringList> columnTotals(const QVector<report::Section>& sections);
// Every heading and line of a printout, cells joined by "|", for a failure's message.
QString printoutText(const QVector<report::Section>& sections);
// Checks a printout of a bill split by splitAmongCompanies (`names` in slot order): every
// company but `addressee` (a slot, or -1) named among `figures` with its share, and the
// addressee's share as what the printout ends at (`due`).
void expectEveryCompanyNamed(const QStringList& names, const QHash<QString, QStringList>& figures,
                             const QString& due, int addressee, const QString& text);

} // namespace testkit
