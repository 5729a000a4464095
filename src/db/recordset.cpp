#include "db/recordset.h"

#include "base/convert.h"
#include "db/db_error.h"

namespace db {

Recordset::Recordset(QStringList columns, QVector<QVector<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {
    for (int i = 0; i < m_columns.size(); ++i) {
        // The first of two same-named columns wins, as a SELECT * over a join reads.
        const QString key = m_columns[i].toLower();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

bool Recordset::hasField(const QString& name) const {
    return m_index.contains(name.toLower());
}

int Recordset::columnIndex(const QString& name) const {
    const auto it = m_index.constFind(name.toLower());
    if (it == m_index.constEnd())
        throw DbError(
            QStringLiteral("Item cannot be found in the collection: field '%1'.").arg(name));
    return *it;
}

QVariant Recordset::field(int index) const {
    if (eof())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                     "deleted."));
    if (index < 0 || index >= m_columns.size())
        throw DbError(
            QStringLiteral("Item cannot be found in the collection: index %1.").arg(index));
    return m_rows[m_pos][index];
}

QVariant Recordset::field(const QString& name) const {
    return field(columnIndex(name));
}

bool Recordset::isNull(const QString& name) const {
    return field(name).isNull();
}

QString Recordset::text(const QString& name) const {
    return base::toText(field(name));
}

base::Money Recordset::money(const QString& name) const {
    return base::Money::fromVariant(field(name));
}

base::Money Recordset::sum(const QString& name) const {
    const int column = columnIndex(name);
    base::Money total;
    for (const QVector<QVariant>& row : m_rows)
        total += base::Money::fromVariant(row.value(column));
    return total;
}

int Recordset::integer(const QString& name) const {
    return base::toInt(field(name));
}

double Recordset::number(const QString& name) const {
    return base::toDouble(field(name));
}

bool Recordset::flag(const QString& name) const {
    return base::toBool(field(name));
}

void Recordset::addRow(QVector<QVariant> row) {
    row.resize(m_columns.size());
    m_rows.push_back(std::move(row));
}

} // namespace db
