/*
 * Flattens rendered report sections into strings and maps that tests compare with the text and
 * figures they expect.
 */
#include "report_lines.h"

#include <gtest/gtest.h>

namespace testkit {

QStringList itemLines(const report::Section& section) {
    QStringList texts;
    for (const auto& line : section.lines) {
        // Only data lines are included; headings and totals are left out.
        if (line.kind != report::LineKind::Data)
            continue;
        QStringList rest;
        for (qsizetype i = 1; i < line.cells.size(); ++i)
            if (!line.cells[i].text.isEmpty())
                rest << line.cells[i].text;
        // Cells "Room", "", "500.00" give "Room: 500.00". Cell 0 is read without a size check, so
        // every data line needs at least one cell.
        texts << line.cells[0].text + QStringLiteral(": ") + rest.join(u' ');
    }
    return texts;
}

QHash<QString, QStringList> rowFigures(const QVector<report::Section>& sections) {
    QHash<QString, QStringList> figures;
    for (const report::Section& section : sections)
        for (const report::Line& line : section.lines)
            for (qsizetype i = 1; i < line.cells.size(); ++i)
                if (!line.cells[i].text.isEmpty())
                    figures[line.cells[0].text] << line.cells[i].text;
    return figures;
}

QHash<QString, QStringList> columnTotals(const QVector<report::Section>& sections) {
    QHash<QString, QStringList> totals;
    for (const report::Section& section : sections)
        for (const report::Line& line : section.lines)
            if (line.kind == report::LineKind::ReportTotal)
                for (qsizetype i = 1; i < line.cells.size(); ++i)
                    totals[section.columns.value(i).heading] << line.cells[i].text;
    return totals;
}

QString printoutText(const QVector<report::Section>& sections) {
    QStringList lines;
    for (const report::Section& section : sections) {
        QStringList headings;
        for (const report::SectionColumn& column : section.columns)
            headings << column.heading;
        lines << headings.join(u'|');
        for (const report::Line& line : section.lines) {
            QStringList cells;
            for (const report::Cell& cell : line.cells)
                cells << cell.text;
            lines << cells.join(u'|');
        }
    }
    return lines.join(u'\n');
}

void expectEveryCompanyNamed(const QStringList& names, const QHash<QString, QStringList>& figures,
                             const QString& due, int addressee, const QString& text) {
    for (int slot = 0; slot < names.size(); ++slot) {
        // Slot shares are expected as 10.00, 20.00, 30.00 and so on, for slots 0, 1, 2.
        const QString share = QStringLiteral("%1.00").arg(10 * (slot + 1));
        // An addressee of -1 matches no slot, so every company is then looked up in figures.
        if (slot == addressee)
            EXPECT_EQ(due, share) << text.toStdString();
        else
            EXPECT_TRUE(figures.value(names[slot]).contains(share))
                << names[slot].toStdString() << "\n" << text.toStdString();
    }
}

} // namespace testkit
