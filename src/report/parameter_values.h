#pragma once

#include "report/report_template.h"

#include <QHash>
#include <QVariant>
#include <QVariantList>

namespace report {

// The values of one report part's parameters, filled by position: value i goes to parameter i
// of the layout chosen by the number of values; parameters beyond the list stay unset (they
// bind as NULL) and values beyond the parameters are ignored.
class ParameterValues {
public:
    // Raises ReportError when a value does not fit its parameter's type.
    void fill(const ReportPart& part, const QVariantList& values);

    bool isSet(const QString& name) const { return m_values.contains(name.toLower()); }
    // The value bound into the data source: text, a number, or a date as stored
    // ("yyyy-MM-dd HH:mm:ss"); null when unset or empty.
    QVariant value(const QString& name) const { return m_values.value(name.toLower()); }
    // The value as the caller wrote it, or the words its code stands for, for headings; "" when
    // unset.
    QString text(const QString& name) const { return m_texts.value(name.toLower()); }

private:
    QHash<QString, QVariant> m_values;
    QHash<QString, QString> m_texts;
};

} // namespace report
