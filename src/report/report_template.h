#pragma once

#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace report {

enum class ValueType { Text, Number, Amount, Date };

struct Parameter {
    QString name;
    ValueType type = ValueType::Text;
    // What the headings print for a code a caller passes ("I" as "In-Patient"); a code mapped to
    // "" prints nothing. Other values print as passed.
    QHash<QString, QString> labels;
};

// Where the rows come from: SQL on the session connection, or a stored procedure; each
// argument names the parameter bound at that position.
struct DataSource {
    QString sql;
    QString procedure;
    QStringList arguments;
};

struct Column {
    QString field;
    QString heading;
    ValueType type = ValueType::Text;
    QString format; // base::formatNumber / base::formatDateTime pattern
    int width = 1;  // relative to the other columns
    // Left out of the rendering when no data line fills it (a layout's optional column).
    bool whenFilled = false;
};

enum class TotalFunction { Sum, Count };

struct Total {
    QString field;
    TotalFunction function = TotalFunction::Sum;
};

struct Group {
    QString field;
    QString heading; // "{Field}" placeholders take the group's values
    bool totals = false;
};

// The body of a report or of one of its subreports.
struct ReportPart {
    QString name; // subreports only
    QString title;
    QString subtitle; // "{Parameter}" placeholders take the parameters' values
    // The first list is the default; another is chosen when the number of values passed
    // equals its length.
    QVector<QVector<Parameter>> parameterLayouts;
    DataSource data;
    QVector<Group> groups;
    QVector<Column> columns;
    QVector<Total> totals;
    QString totalLabel = QStringLiteral("Total"); // of a group; the report's is "Grand Total"

    const QVector<Parameter>& layoutFor(int valueCount) const;
    bool declares(const QString& parameter) const;
    // The parameter of that name in any layout; null when none declares it.
    const Parameter* parameter(const QString& name) const;
    const Column* column(const QString& field) const;
};

struct PageSetup {
    QPageSize size{QPageSize::Letter};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{12.7, 12.7, 12.7, 12.7};
    // A body of at least this many columns prints across a landscape page: a layout whose
    // optional columns come with the data. 0: the orientation holds.
    int landscapeFromColumns = 0;

    // The setup of a printout whose body shows `columns` columns.
    PageSetup forColumns(qsizetype columns) const;
    QPageLayout layout() const {
        return QPageLayout(size, orientation, marginsMm, QPageLayout::Millimeter);
    }
};

struct ReportTemplate {
    QString fileName; // as found on disk
    PageSetup page;
    ReportPart body;
    QVector<ReportPart> subreports;

    // Case-insensitive; nullptr when the template has no such subreport.
    const ReportPart* subreport(const QString& name) const;
};

// Reads a template file; raises ReportError naming the file when it is not valid.
ReportTemplate readTemplate(const QString& path);
ReportTemplate parseTemplate(const QByteArray& json, const QString& fileName);

} // namespace report
