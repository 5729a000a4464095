#pragma once

#include "report/report_template.h"

#include <QString>
#include <QVector>
#include <optional>

namespace report {

// A report with its rows read and formatted: what the viewer shows, the printer prints and the
// exports write, all from this one model.
struct Cell {
    QString text;
    std::optional<double> number; // set for numeric cells
};

enum class LineKind { Data, GroupHeading, GroupTotal, ReportTotal };

struct Line {
    LineKind kind = LineKind::Data;
    int level = 0;       // group depth of a heading or group total
    QVector<Cell> cells; // a group heading has one cell
};

struct SectionColumn {
    QString heading;
    int width = 1;
    bool numeric = false;
};

// The body of the report, or one subreport.
struct Section {
    QString title;
    QString subtitle;
    QVector<SectionColumn> columns;
    QVector<Line> lines;

    int dataRowCount() const;
};

struct RenderedReport {
    QString name; // the template's base name
    QString company;
    QString companyAddress;
    PageSetup page;
    QVector<Section> sections; // the body first, then the subreports

    // The anchor of the group heading at that line, for the viewer's group list.
    static QString anchor(int section, int line);
};

} // namespace report
