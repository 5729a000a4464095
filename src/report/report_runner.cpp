/*
 * Turns a report template and its parameter values into formatted lines. runReport builds one
 * SectionBuilder for the body and one for each loaded subreport. Each builder fetches rows through
 * a stored procedure or parameterised SQL, looks up field positions once, and walks the rows in
 * order. A change of group key closes the deeper groups with total lines and opens new headings.
 * Running sums go into one Accumulator per group level plus a grand one, and totalLine turns each
 * into a formatted line. Optional columns that no data row filled are dropped at the end.
 */
#include "report/report_runner.h"

#include "base/convert.h"
#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "report/report.h"
#include "report/report_error.h"
#include "report/template_files.h"

#include <QRegularExpression>
#include <algorithm>

namespace report {

namespace {

// Null gives an empty cell with no number. Only Number and Amount cells carry a number, which
// totals and exports can read. A date that cannot be parsed keeps its raw text.
Cell formatCell(const Column& column, const QVariant& value) {
    if (value.isNull())
        return {};
    switch (column.type) {
    case ValueType::Text:
        return {base::toText(value), std::nullopt};
    case ValueType::Number: {
        const double number = base::toDouble(value);
        return {base::formatNumber(number, column.format), number};
    }
    case ValueType::Amount: {
        const base::Money amount = base::Money::fromVariant(value);
        const QString pattern =
            column.format.isEmpty() ? QStringLiteral("#,##0.00") : column.format;
        return {base::formatNumber(amount, pattern), amount.toDouble()};
    }
    case ValueType::Date: {
        const QString text = base::toText(value);
        const auto parsed = base::parseDateAndTime(text);
        if (!parsed)
            return {text, std::nullopt};
        const QString pattern =
            column.format.isEmpty() ? QStringLiteral("MM/dd/yyyy") : column.format;
        return {base::formatDateTime(*parsed, pattern), std::nullopt};
    }
    }
    return {};
}


// "{Name}" placeholders replaced by what `lookup` gives for the name; a brace without a name
// inside stays as it is. Read by hand: group headings are filled for every group of a long report.
QString fillPlaceholders(const QString& pattern,
                         const std::function<QString(const QString&)>& lookup) {
    QString result;
    result.reserve(pattern.size());
    // Worked through, "{a{b}" yields "{a" followed by lookup("b"). The scan stops at the second
    // '{', so the first brace is copied as text. "{}" and an unclosed "{x" are copied unchanged.
    for (qsizetype i = 0; i < pattern.size();) {
        qsizetype end = i + 1;
        if (pattern[i] == u'{') {
            while (end < pattern.size() && pattern[end] != u'{' && pattern[end] != u'}')
                ++end;
            // The end > i + 1 test keeps an empty "{}" from calling lookup with an empty name.
            if (end < pattern.size() && pattern[end] == u'}' && end > i + 1) {
                result += lookup(pattern.mid(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
        }
        result += pattern[i];
        ++i;
    }
    return result;
}

// A heading of several items, two or more blanks apart in the template ("Room {Room} at
// {RoomRate}  Admitted {AdmDate}"): an item whose values are all empty is left out, so that its
// label does not run into the next one, and the items stand apart by a dot, which the pages and
// the web page keep where they show a run of blanks as one.
QString fillItems(const QString& pattern,
                  const std::function<QString(const QString&)>& lookup) {
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    QStringList shown;
    // For "Room {Room}  Admitted {AdmDate}" with AdmDate empty, the result is "Room 12". With both
    // filled it is "Room 12 · Admitted …". An item with no placeholders always stays.
    for (const QString& item : pattern.split(gap, Qt::SkipEmptyParts)) {
        bool hasValues = false;
        bool anyValue = false;
        const QString filled = fillPlaceholders(item, [&](const QString& name) {
            const QString value = lookup(name);
            hasValues = true;
            anyValue = anyValue || !value.trimmed().isEmpty();
            return value;
        });
        if (!hasValues || anyValue)
            shown << filled.trimmed();
    }
    return shown.join(QStringLiteral(" \u00B7 "));
}

// Running totals of one group level or of the whole report.
struct Accumulator {
    QVector<base::Money> amounts;
    QVector<double> numbers;
    QVector<bool> filled; // a line had a value: a total of none prints nothing, not 0.00
    int rows = 0;

    explicit Accumulator(qsizetype totals)
        : amounts(totals), numbers(totals), filled(totals, false) {}
};

// Builds one Section from one ReportPart. It is used once, since build fills m_totalAt, which add
// and totalLine read.
class SectionBuilder {
public:
    // `templateFile` names the template in a refusal.
    SectionBuilder(const ReportPart& part, const ParameterValues& values,
                   const QString& templateFile)
        : m_part(part), m_values(values), m_templateFile(templateFile) {}

    Section build(db::Connection& connection) {
        Section section;
        section.title = m_part.title;
        section.subtitle =
            fillItems(m_part.subtitle, [&](const QString& name) { return m_values.text(name); });
        db::Recordset rows = fetch(connection);
        // A heading may name fields of the first line: columns whose payer changes by bill.
        rows.moveFirst();
        for (const Column& c : m_part.columns)
            section.columns.push_back(
                {fillPlaceholders(c.heading,
                                  [&](const QString& field) {
                                      return rows.eof() ? QString() : fieldText(rows, field);
                                  }),
                 std::max(1, c.width), c.type == ValueType::Number || c.type == ValueType::Amount});
        const qsizetype levels = m_part.groups.size();
        QStringList keys;
        // Each group level gets its own accumulator with one slot per total, and grand covers the
        // whole section.
        std::vector<Accumulator> groupTotals(levels, Accumulator(m_part.totals.size()));
        Accumulator grand(m_part.totals.size());

        // Each field's place is looked up once, at the first line, not at every cell.
        const auto placesOf = [this, &rows](const auto& items) {
            QVector<int> places;
            for (const auto& item : items) {
                if (!rows.hasField(item.field))
                    throw ReportError(missingField(item.field));
                places << rows.indexOf(item.field);
            }
            return places;
        };
        QVector<int> groupAt, columnAt;
        // Places are resolved only when there is a row, so an empty result never raises for a
        // missing field. With no rows, add is never called and the empty m_totalAt is not read.
        if (!rows.eof()) {
            groupAt = placesOf(m_part.groups);
            columnAt = placesOf(m_part.columns);
            m_totalAt = placesOf(m_part.totals);
        }
        for (rows.moveFirst(); !rows.eof(); rows.next()) {
            QStringList rowKeys;
            for (int at : groupAt)
                rowKeys << base::toText(rows.field(at));
            // changed is the first level whose key differs from the previous row. Say keys
            // ["A","X"] and rowKeys ["A","Y"]: changed is 1, so level 1 is closed and reopened
            // while level 0 continues. On the first row keys is empty, so every level opens.
            qsizetype changed = 0;
            while (changed < keys.size() && keys[changed] == rowKeys[changed])
                ++changed;
            // Closing runs deepest first, so an inner group's total comes before the outer group's
            // total.
            for (qsizetype level = keys.size() - 1; level >= changed; --level)
                closeGroup(section, int(level), groupTotals[level]);
            for (qsizetype level = changed; level < levels; ++level) {
                // A reopened level starts its sums from zero.
                groupTotals[level] = Accumulator(m_part.totals.size());
                // A heading whose first field is empty starts at its next word.
                section.lines.push_back({LineKind::GroupHeading,
                                         int(level),
                                         {{fillPlaceholders(m_part.groups[level].heading,
                                                            [&](const QString& field) {
                                                                return fieldText(rows, field);
                                                            })
                                               .trimmed(),
                                           std::nullopt}}});
            }
            keys = rowKeys;

            // Data lines take the level one deeper than the deepest group heading.
            Line line{LineKind::Data, int(levels), {}};
            line.cells.reserve(m_part.columns.size());
            for (qsizetype c = 0; c < m_part.columns.size(); ++c)
                line.cells.push_back(formatCell(m_part.columns[c], rows.field(columnAt[c])));
            section.lines.push_back(std::move(line));
            // A row is added to every level's accumulator, not just the innermost one.
            for (auto& acc : groupTotals)
                add(acc, rows);
            add(grand, rows);
        }
        // After the last row, the groups still open are closed, deepest first. With no rows keys
        // is empty, so nothing is closed.
        for (qsizetype level = keys.size() - 1; level >= 0; --level)
            closeGroup(section, int(level), groupTotals[level]);
        // The grand total line appears even for an empty result, as long as the part defines
        // totals.
        if (!m_part.totals.isEmpty())
            section.lines.push_back(totalLine(LineKind::ReportTotal, 0, grand));
        dropEmptyOptionalColumns(section);
        return section;
    }

private:
    QString missingField(const QString& field) const {
        const QString part = m_part.name.isEmpty()
                                 ? QString()
                                 : QStringLiteral(" (subreport \"%1\")").arg(m_part.name);
        return QStringLiteral("The report template \"%1\"%2 names the field \"%3\", which its "
                              "data does not hold.")
            .arg(templateFileName(m_templateFile), part, field);
    }

    void dropEmptyOptionalColumns(Section& section) const {
        // Walking from the last column back keeps the lower indices valid while columns are
        // removed. section.columns starts out matching m_part.columns one for one.
        for (qsizetype c = m_part.columns.size() - 1; c >= 0; --c) {
            if (!m_part.columns[c].whenFilled)
                continue;
            const bool filled = std::any_of(
                section.lines.begin(), section.lines.end(), [c](const Line& line) {
                    // Only data lines decide; a label on a total line does not keep a column.
                    return line.kind == LineKind::Data && !line.cells[c].text.isEmpty();
                });
            if (filled)
                continue;
            section.columns.removeAt(c);
            // The size check skips group headings, which have a single cell.
            for (Line& line : section.lines)
                if (c < line.cells.size())
                    line.cells.removeAt(c);
        }
    }

    db::Recordset fetch(db::Connection& connection) const {
        QVariantList args;
        // Argument values are taken by parameter name, in the order the part's data lists them.
        for (const QString& name : m_part.data.arguments)
            args << m_values.value(name);
        // A stored procedure, when named, takes precedence over the SQL text.
        if (!m_part.data.procedure.isEmpty())
            return connection.call(m_part.data.procedure, args);
        return connection.query(dataSql(m_part), args);
    }

    QString fieldText(const db::Recordset& rows, const QString& field) const {
        if (const Column* c = m_part.column(field))
            return formatCell(*c, rows.field(field)).text;
        // A stored date outside the columns still reads in the system's form.
        return base::shownDate(base::toText(rows.field(field)));
    }

    void add(Accumulator& acc, const db::Recordset& rows) const {
        ++acc.rows;
        for (qsizetype i = 0; i < m_part.totals.size(); ++i) {
            const QVariant value = rows.field(m_totalAt[i]);
            // filled becomes true with the first non-null value and stays true. Every total keeps
            // both a money sum and a double sum; the column's type later decides which one is
            // shown.
            acc.filled[i] = acc.filled[i] || !value.isNull();
            acc.amounts[i] += base::Money::fromVariant(value);
            acc.numbers[i] += base::toDouble(value);
        }
    }

    void closeGroup(Section& section, int level, const Accumulator& acc) const {
        // A group's total line appears only when that group level asks for totals and the part
        // defines some.
        if (m_part.groups[level].totals && !m_part.totals.isEmpty())
            section.lines.push_back(totalLine(LineKind::GroupTotal, level, acc));
    }

    Line totalLine(LineKind kind, int level, const Accumulator& acc) const {
        Line line{kind, level, QVector<Cell>(m_part.columns.size())};
        // The label always goes in the first cell, so total values are expected to sit in later
        // columns.
        line.cells[0].text =
            kind == LineKind::ReportTotal ? QStringLiteral("Grand Total") : m_part.totalLabel;
        for (qsizetype i = 0; i < m_part.totals.size(); ++i) {
            const Total& total = m_part.totals[i];
            const Column* column = m_part.column(total.field);
            // A pointer difference turns the total's column into its index in the line.
            const qsizetype at = column - m_part.columns.data();
            if (total.function == TotalFunction::Count) {
                // Count uses the accumulator's row count, so rows whose field is null are counted
                // too.
                line.cells[at] = {base::formatNumber(double(acc.rows), QStringLiteral("#,##0")),
                                  double(acc.rows)};
            } else if (!acc.filled[i]) {
                // A total with no non-null values leaves its cell empty rather than printing a
                // zero.
                continue;
            } else if (column->type == ValueType::Amount) {
                // Totals go through formatCell, so each one takes its column's format pattern.
                line.cells[at] = formatCell(*column, QVariant::fromValue(acc.amounts[i]));
            } else {
                line.cells[at] = formatCell(*column, acc.numbers[i]);
            }
        }
        return line;
    }

    const ReportPart& m_part;
    // Where the totals' fields stand in the rows.
    QVector<int> m_totalAt;
    const ParameterValues& m_values;
    const QString m_templateFile;
};

} // namespace

RenderedReport runReport(const Report& report, db::Connection& connection) {
    const ReportTemplate& t = report.reportTemplate();
    RenderedReport rendered;
    rendered.name = templateBaseName(t.fileName);
    rendered.company = report.company();
    rendered.companyAddress = report.companyAddress();
    rendered.sections.push_back(
        SectionBuilder(t.body, report.parameters(), t.fileName).build(connection));
    // The page is sized from the body's columns after empty optional ones were dropped. Subreports
    // do not change it.
    rendered.page = t.page.forColumns(rendered.sections.front().columns.size());
    // Subreports come in template order, and only those the caller filled are included.
    for (const ReportPart& sub : t.subreports)
        if (report.subreportLoaded(sub.name))
            rendered.sections.push_back(
                SectionBuilder(sub, report.subreportParameters(sub.name), t.fileName)
                    .build(connection));
    return rendered;
}

QString dataSql(const ReportPart& part) {
    QString sql;
    sql.reserve(part.data.sql.size());
    qsizetype next = 0;
    for (const QChar ch : part.data.sql) {
        // Question marks are matched to arguments by position. For SQL "… a = ? AND b = ?" with
        // arguments ["From","Ward"], where From is a Number parameter, the first becomes "CAST(?
        // AS NUMERIC)" and the second stays. Question marks beyond the argument count are copied
        // as they are.
        if (ch == u'?' && next < part.data.arguments.size()) {
            const Parameter* p = part.parameter(part.data.arguments[next++]);
            if (p && (p->type == ValueType::Number || p->type == ValueType::Amount)) {
                sql += QStringLiteral("CAST(? AS NUMERIC)");
                continue;
            }
        }
        sql += ch;
    }
    return sql;
}

} // namespace report
