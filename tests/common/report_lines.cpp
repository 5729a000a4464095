#include "report_lines.h"

namespace testkit {

QStringList itemLines(const report::Section& section) {
    QStringList texts;
    for (const auto& line : section.lines) {
        if (line.kind != report::LineKind::Data)
            continue;
        QStringList rest;
        for (qsizetype i = 1; i < line.cells.size(); ++i)
            if (!line.cells[i].text.isEmpty())
                rest << line.cells[i].text;
        texts << line.cells[0].text + QStringLiteral(": ") + rest.join(u' ');
    }
    return texts;
}

} // namespace testkit
