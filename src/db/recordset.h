#pragma once

#include "base/money.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <unordered_map>

namespace db {

// A materialised result: every row is read when the statement runs, so the cursor can be
// walked, counted and rewound without holding the database.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, QVector<QVector<QVariant>> rows);

    bool eof() const { return m_pos >= m_rows.size(); }
    bool bof() const { return m_rows.isEmpty(); }
    void next() { ++m_pos; }
    void moveFirst() { m_pos = 0; }
    int recordCount() const { return int(m_rows.size()); }
    int position() const { return m_pos; }

    const QStringList& columns() const { return m_columns; }
    bool hasField(const QString& name) const;
    // The position of a column, for loops that read many rows; an unknown name raises DbError.
    int indexOf(const QString& name) const { return columnIndex(name); }

    // Field of the current row by name, case-insensitive; an unknown name or a read past the
    // end raises DbError.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;
    // A field of any row, wherever the cursor stands: for views that read the rows they show.
    const QVariant& at(int row, int column) const { return m_rows.at(row).at(column); }
    bool isNull(const QString& name) const;

    // Conversions under the program's rules: NULL reads as "", 0 or false.
    QString text(const QString& name) const;
    base::Money money(const QString& name) const;
    int integer(const QString& name) const;
    double number(const QString& name) const;
    bool flag(const QString& name) const;
    // The column's total over every row, wherever the cursor stands.
    base::Money sum(const QString& name) const;

    // Appends a row; used by procedures that build their result in code.
    void addRow(QVector<QVariant> row);

private:
    // Column names without regard to case, found without building a lowered copy of the name:
    // a loader reads every cell by name.
    struct CaselessHash {
        using is_transparent = void;
        size_t operator()(QStringView name) const noexcept;
    };
    struct CaselessEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept;
    };

    int columnIndex(const QString& name) const;

    QStringList m_columns;
    std::unordered_map<QString, int, CaselessHash, CaselessEqual> m_index;
    QVector<QVector<QVariant>> m_rows;
    int m_pos = 0;
};

} // namespace db
