#include "db/statement_cache.h"

#include <sqlite3.h>

namespace db {

namespace {

// Statements built with spliced identifiers would otherwise pile up.
constexpr int kMaxStatements = 256;

void bind(sqlite3_stmt* statement, int position, const QVariant& value) {
    if (value.isNull()) {
        sqlite3_bind_null(statement, position);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        sqlite3_bind_int64(statement, position, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, position, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()),
                          SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QString text = value.toString();
        sqlite3_bind_text16(statement, position, text.utf16(), int(text.size() * 2),
                            SQLITE_TRANSIENT);
        return;
    }
    }
}

QVariant column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, index));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                          sqlite3_column_bytes(statement, index));
    default:
        return QString::fromUtf16(
            static_cast<const char16_t*>(sqlite3_column_text16(statement, index)),
            sqlite3_column_bytes16(statement, index) / 2);
    }
}

StatementFailure failureOf(sqlite3* handle) {
    return {QString::fromUtf8(sqlite3_errmsg(handle)), sqlite3_extended_errcode(handle)};
}

} // namespace

sqlite3_stmt* StatementCache::prepared(const QString& text, StatementFailure& failure) {
    if (sqlite3_stmt* statement = m_statements.value(text))
        return statement;
    sqlite3_stmt* statement = nullptr;
    const void* tail = nullptr;
    if (sqlite3_prepare16_v2(m_handle, text.utf16(), int(text.size() * 2), &statement, &tail) !=
        SQLITE_OK) {
        failure = failureOf(m_handle);
        sqlite3_finalize(statement);
        return nullptr;
    }
    const auto* rest = static_cast<const char16_t*>(tail);
    const auto* end = reinterpret_cast<const char16_t*>(text.utf16()) + text.size();
    if (rest && !QStringView(rest, end).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        failure = {QStringLiteral("Unable to execute multiple statements at a time"), SQLITE_ERROR};
        return nullptr;
    }
    if (!statement) { // only blanks or a comment
        failure = {QStringLiteral("The statement is empty."), SQLITE_ERROR};
        return nullptr;
    }
    if (m_statements.size() >= kMaxStatements)
        clear();
    m_statements.insert(text, statement);
    return statement;
}

bool StatementCache::run(const QString& text, const QVariantList& values,
                         StatementResult& result, StatementFailure& failure) {
    sqlite3_stmt* statement = prepared(text, failure);
    if (!statement)
        return false;
    const int parameters = sqlite3_bind_parameter_count(statement);
    if (parameters != values.size()) {
        failure = {QStringLiteral("Parameter count mismatch"), SQLITE_RANGE};
        return false;
    }
    for (int i = 0; i < parameters; ++i)
        bind(statement, i + 1, values[i]);

    const int count = sqlite3_column_count(statement);
    result.columns.clear();
    for (int i = 0; i < count; ++i)
        result.columns << QString::fromUtf16(
            static_cast<const char16_t*>(sqlite3_column_name16(statement, i)));
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        QVector<QVariant> row(count);
        for (int i = 0; i < count; ++i)
            row[i] = column(statement, i);
        result.rows.push_back(std::move(row));
    }
    const bool done = step == SQLITE_DONE;
    if (!done)
        failure = failureOf(m_handle);
    result.lastInsertId = sqlite3_last_insert_rowid(m_handle);
    result.changed = sqlite3_changes(m_handle);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

void StatementCache::clear() {
    for (sqlite3_stmt* statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
}

} // namespace db
