#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

struct sqlite3_stmt;

namespace db {

// The row a statement stands on while it is walked forward; valid only during the visit.
class Row {
public:
    Row(sqlite3_stmt* statement, int columnCount)
        : m_statement(statement), m_columnCount(columnCount) {}
    // A row already read off the server.
    explicit Row(const QVector<QVariant>& values)
        : m_values(&values), m_columnCount(int(values.size())) {}
    int columnCount() const { return m_columnCount; }
    // The column's value as a materialised result holds it (NULL as a null string).
    QVariant value(int column) const;
    bool isNull(int column) const;
    // The column as the program shows it (NULL as ""); text is read without a value between.
    QString text(int column) const;

private:
    sqlite3_stmt* m_statement = nullptr;
    const QVector<QVariant>* m_values = nullptr;
    int m_columnCount;
};

using RowVisitor = std::function<void(const Row&)>;

} // namespace db
