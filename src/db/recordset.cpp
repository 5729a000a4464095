/*
 * Holds a fully read result as columns, rows and a cursor, with a caseless name-to-column map
 * built once; by-name readers go through columnIndex and then field(int), which checks cursor and
 * index before the base helpers convert the variant.
 */
#include "db/recordset.h"

#include "base/convert.h"
#include "db/db_error.h"

namespace db {

Recordset::Recordset(QStringList columns, QVector<QVector<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {
    // The first of two same-named columns wins, as a SELECT * over a join reads.
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.try_emplace(m_columns[i], i);
}

size_t Recordset::CaselessHash::operator()(QStringView name) const noexcept {
    // Folded one unit at a time, as the caseless comparison folds them, so that names it
    // finds equal hash alike; column names are ASCII, which folds without a table.
    size_t hash = 14695981039346656037ull;
    // FNV-1a over folded units: for "ID" and "id" each unit folds to 'i' then 'd' before the xor
    // and multiply, so both give one hash.
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Every surrogate hashes as one constant; that only makes collisions, while names the
        // comparison finds equal still never hash apart.
        if (u < 0x80)
            hash ^= (u >= u'A' && u <= u'Z') ? u + (u'a' - u'A') : u;
        else
            hash ^= c.isSurrogate() ? 0xFFFFu : c.toCaseFolded().unicode();
        hash *= 1099511628211ull;
    }
    return hash;
}

bool Recordset::CaselessEqual::operator()(QStringView a, QStringView b) const noexcept {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool Recordset::hasField(const QString& name) const {
    return m_index.find(QStringView(name)) != m_index.end();
}

int Recordset::columnIndex(const QString& name) const {
    const auto it = m_index.find(QStringView(name));
    if (it == m_index.end())
        throw DbError(
            QStringLiteral("Item cannot be found in the collection: field '%1'.").arg(name));
    return it->second;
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

// row.value gives a null variant for a short row, read as zero money; the cursor is neither read
// nor moved.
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
    // Pads a short row with null variants and cuts a long one, so an added row holds one cell per
    // column for field(int) to index.
    row.resize(m_columns.size());
    m_rows.push_back(std::move(row));
}

} // namespace db
