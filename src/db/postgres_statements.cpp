#include "db/postgres_statements.h"

#include "db/postgres_backend.h"
#include "db/sql_scanner.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {

// A value as the embedded backend gives it: dates as the program's ISO text, truth as 0 or 1,
// NULL as a null string.
QVariant asProgramValue(const QVariant& value) {
    if (value.isNull())
        return QVariant(QMetaType::fromType<QString>());
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QVariant(value.toLongLong());
    default:
        return value;
    }
}

QHash<QString, QString>& schemaSpellings() {
    static QHash<QString, QString> spellings;
    return spellings;
}

// A result column under the name the statement (or else the schema) spells it with; the
// server gives every unquoted name in lower case.
class Spellings {
public:
    explicit Spellings(const QString& sql) : m_sql(sql) {}
    QString of(const QString& name) {
        if (name != name.toLower())
            return name;
        if (!m_read)
            read();
        return m_spellings.value(name, schemaSpellings().value(name, name));
    }

private:
    void read() {
        m_read = true;
        QString previous;
        for (int i = 0; i < m_sql.size();) {
            if (!atWordStart(m_sql, i)) {
                ++i;
                continue;
            }
            int end = i;
            while (end < m_sql.size() && isWordChar(m_sql[end]))
                ++end;
            const QString word = m_sql.mid(i, end - i);
            // An alias names its column; otherwise the first spelling stands.
            if (previous.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0 ||
                !m_spellings.contains(word.toLower()))
                m_spellings.insert(word.toLower(), word);
            previous = word;
            i = end;
        }
    }

    const QString& m_sql;
    bool m_read = false;
    QHash<QString, QString> m_spellings;
};

} // namespace

void addColumnSpellings(const QStringList& names) {
    for (const QString& name : names)
        schemaSpellings().insert(name.toLower(), name);
}

QString PostgresStatements::literal(const QVariant& value) const {
    if (value.isNull())
        return QStringLiteral("NULL");
    QSqlField field(QString(), value.metaType());
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        field.setValue(value);
        return m_database.driver()->formatValue(field);
    case QMetaType::QString:
        // An empty text stays text: SQLite compares it with a date as text (before every date),
        // where the server would read a bare '' as a date and refuse it.
        if (value.toString().isEmpty())
            return QStringLiteral("CAST('' AS text)");
        field.setValue(value);
        break;
    default:
        field = QSqlField(QString(), QMetaType::fromType<QString>());
        field.setValue(value.toString());
        break;
    }
    return m_database.driver()->formatValue(field);
}

bool PostgresStatements::run(const QString& text, const QVariantList& values,
                             const RowVisitor& visit, StatementOutcome& outcome,
                             StatementFailure& failure) {
    int next = 0;
    const QString sql = rewriteSql(text, [&](const QString& s, int at, QString& out) {
        if (s[at] != QLatin1Char('?'))
            return 0;
        out += next < values.size() ? literal(values[next]) : QStringLiteral("NULL");
        ++next;
        return 1;
    });
    if (next != values.size()) {
        failure = {QStringLiteral("Parameter count mismatch"), QStringLiteral("07001")};
        return false;
    }
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!query.exec(sql)) {
        const QSqlError error = query.lastError();
        failure = {error.databaseText().isEmpty() ? error.text() : error.databaseText(),
                   error.nativeErrorCode()};
        return false;
    }
    outcome.columns.clear();
    const QSqlRecord record = query.record();
    Spellings spellings(text);
    for (int i = 0; i < record.count(); ++i)
        outcome.columns << spellings.of(record.fieldName(i));
    outcome.changed = query.isSelect() ? 0 : query.numRowsAffected();
    QVector<QVector<QVariant>> rows;
    while (query.next()) {
        QVector<QVariant> row(record.count());
        for (int i = 0; i < record.count(); ++i)
            row[i] = asProgramValue(query.value(i));
        rows.push_back(std::move(row));
    }
    if (outcome.columns == QStringList{PostgresBackend::insertedIdColumn()}) {
        outcome.changed = int(rows.size());
        if (!rows.isEmpty())
            outcome.lastInsertId = rows.front().front().toLongLong();
        outcome.columns.clear();
        return true;
    }
    for (const QVector<QVariant>& row : std::as_const(rows))
        visit(Row(row));
    return true;
}

} // namespace db
