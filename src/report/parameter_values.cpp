/*
 * Binds a report part's positional parameter values by name: fill picks the layout that fits the
 * values, converts each one to its parameter's type for the data source, and keeps the caller's
 * text, or its label, for headings.
 */
#include "report/parameter_values.h"

#include "base/convert.h"
#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"
#include "report/report_error.h"

namespace report {

namespace {

[[noreturn]] void wrongType(const Parameter& p, const QString& text, const QString& kind) {
    throw ReportError(QStringLiteral("The report parameter \"%1\" takes %2, not \"%3\".")
                          .arg(p.name, kind, text));
}

QVariant bound(const Parameter& p, const QVariant& value) {
    const QString text = base::toText(value);
    switch (p.type) {
    case ValueType::Text:
        return text;
    case ValueType::Number:
    case ValueType::Amount:
        // Money is taken as its double before the numeric check.
        if (value.metaType() == QMetaType::fromType<base::Money>())
            return value.value<base::Money>().toDouble();
        if (!base::isNumeric(value))
            wrongType(p, text, QStringLiteral("a number"));
        return base::toDouble(value);
    case ValueType::Date:
        // A date or date-time becomes the stored text form; a QDate counts from the start of its
        // day.
        if (value.metaType() == QMetaType::fromType<QDate>())
            return base::sqlDateTime(value.toDate().startOfDay());
        if (value.metaType() == QMetaType::fromType<QDateTime>())
            return base::sqlDateTime(value.toDateTime());
        // Blank text binds as null instead of failing the date parse.
        if (text.trimmed().isEmpty())
            return QVariant();
        if (const auto parsed = base::parseDateTime(text))
            return base::sqlDateTime(*parsed);
        wrongType(p, text, QStringLiteral("a date"));
    }
    return QVariant();
}

// Callers of one template may pass lists of the same length laid out differently: the first
// layout of that length whose number parameters all receive numbers.
const QVector<Parameter>& layoutOf(const ReportPart& part, const QVariantList& values) {
    for (const auto& layout : part.parameterLayouts) {
        if (layout.size() != values.size())
            continue;
        bool fits = true;
        for (qsizetype i = 0; i < layout.size() && fits; ++i)
            if (layout[i].type == ValueType::Number || layout[i].type == ValueType::Amount)
                fits = values[i].metaType() == QMetaType::fromType<base::Money>() ||
                       base::isNumeric(values[i]);
        if (fits)
            return layout;
    }
    // When no layout of that length has numbers where it needs them, the part's own layout for
    // that count is used.
    return part.layoutFor(int(values.size()));
}

} // namespace

void ParameterValues::fill(const ReportPart& part, const QVariantList& values) {
    const QVector<Parameter>& layout = layoutOf(part, values);
    for (qsizetype i = 0; i < values.size() && i < layout.size(); ++i) {
        // Names are lowercased here and in every lookup, so a parameter matches whatever its case.
        const QString key = layout[i].name.toLower();
        // bound may throw part way through, which leaves the earlier parameters already set; a
        // repeated name overwrites its earlier value.
        m_values.insert(key, bound(layout[i], values[i]));
        const QString text = base::toText(values[i]);
        // A value with a label, such as a code, shows as its label; otherwise it shows as its own
        // text.
        m_texts.insert(key, layout[i].labels.value(text, text));
    }
}

} // namespace report
