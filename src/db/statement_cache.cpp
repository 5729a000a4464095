/*
 * Runs SQL through SQLite's C interface, keeping prepared statements keyed by their text for
 * reuse. prepared compiles or looks up a statement; run binds the values, steps it, hands each row
 * to a visitor as a Row reading the live statement, then resets it and puts it back.
 * StatementRunner::run collects rows by copying each one. The cache is emptied whole when full,
 * and a running statement is held out of it, so a nested run of the same text compiles its own.
 */
#include "db/statement_cache.h"

#include "base/convert.h"

#include <QScopeGuard>
#include <sqlite3.h>

namespace db {

namespace {

// Statements built with spliced identifiers would otherwise pile up.
constexpr int kMaxStatements = 256;

// Read as UTF-8, the files' own encoding: converting in Qt is faster than SQLite's own.
QString textOf(sqlite3_stmt* statement, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    // The byte count is taken after the text call, so it counts that UTF-8 text.
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, index));
}

QVariant valueOf(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, index));
    case SQLITE_NULL:
        // NULL reads as a null QVariant of type QString, not an invalid one.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        // The bytes are copied out before the next step can move the blob.
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                          sqlite3_column_bytes(statement, index));
    default:
        return textOf(statement, index);
    }
}

StatementFailure failureOf(sqlite3* handle) {
    // The extended code goes as decimal text, the form errorKind parses.
    return {QString::fromUtf8(sqlite3_errmsg(handle)),
            QString::number(sqlite3_extended_errcode(handle))};
}

} // namespace

void bindSqliteValue(sqlite3_stmt* statement, int position, const QVariant& value) {
    // A null of any type binds NULL, so a null int is not bound as 0.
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
        // Bool binds as 0 or 1.
        sqlite3_bind_int64(statement, position, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, position, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // TRANSIENT because bytes and text are locals gone before the statement steps.
        sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()),
                          SQLITE_TRANSIENT);
        return;
    }
    default: {
        // Strings, dates and any other type bind as their toString text.
        const QString text = value.toString();
        sqlite3_bind_text16(statement, position, text.utf16(), int(text.size() * 2),
                            SQLITE_TRANSIENT);
        return;
    }
    }
}

QVariant Row::value(int column) const {
    // A Row either holds copied values or reads the live statement, whose values last only until
    // the next step.
    return m_values ? m_values->at(column) : valueOf(m_statement, column);
}

bool Row::isNull(int column) const {
    return m_values ? m_values->at(column).isNull()
                    : sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QString Row::text(int column) const {
    if (m_values)
        return base::toText(m_values->at(column));
    // Numbers read as the program writes them ("100", not SQLite's "100.0").
    return sqlite3_column_type(m_statement, column) == SQLITE_TEXT ? textOf(m_statement, column)
                                                                   : base::toText(value(column));
}

sqlite3_stmt* StatementCache::prepared(const QString& text, StatementFailure& failure) {
    // A cached statement comes back as it is; its bindings were cleared when its last run ended.
    if (sqlite3_stmt* statement = m_statements.value(text))
        return statement;
    sqlite3_stmt* statement = nullptr;
    const void* tail = nullptr;
    // prepare16 takes the length in bytes and sets tail just past the first statement.
    if (sqlite3_prepare16_v2(m_handle, text.utf16(), int(text.size() * 2), &statement, &tail) !=
        SQLITE_OK) {
        failure = failureOf(m_handle);
        sqlite3_finalize(statement);
        return nullptr;
    }
    const auto* rest = static_cast<const char16_t*>(tail);
    const auto* end = reinterpret_cast<const char16_t*>(text.utf16()) + text.size();
    // "SELECT 1; SELECT 2" fails here, while "SELECT 1;  " passes, only blanks following.
    if (rest && !QStringView(rest, end).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        failure = {QStringLiteral("Unable to execute multiple statements at a time"),
                   QString::number(SQLITE_ERROR)};
        return nullptr;
    }
    if (!statement) { // only blanks or a comment
        failure = {QStringLiteral("The statement is empty."), QString::number(SQLITE_ERROR)};
        return nullptr;
    }
    // At 256 statements the whole cache is finalized before this one is added.
    if (m_statements.size() >= kMaxStatements)
        clear();
    m_statements.insert(text, statement);
    return statement;
}

bool StatementRunner::run(const QString& text, const QVariantList& values, StatementResult& result,
                          StatementFailure& failure) {
    return run(
        text, values,
        [&result](const Row& row) {
            QVector<QVariant> copy(row.columnCount());
            for (int i = 0; i < row.columnCount(); ++i)
                copy[i] = row.value(i);
            result.rows.push_back(std::move(copy));
        },
        result, failure);
}

bool StatementCache::run(const QString& text, const QVariantList& values, const RowVisitor& visit,
                         StatementOutcome& outcome, StatementFailure& failure) {
    sqlite3_stmt* statement = prepared(text, failure);
    if (!statement)
        return false;
    // Out of the cache while it runs, so that a statement run from a visit cannot reset it;
    // back in (or finalized, if the visit cached a twin) however the run ends.
    m_statements.remove(text);
    // Runs on every exit, the count mismatch and a visitor's exception included, so no statement
    // goes back half-stepped or still bound.
    const auto release = qScopeGuard([&] {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (m_statements.contains(text) || m_statements.size() >= kMaxStatements)
            sqlite3_finalize(statement);
        else
            m_statements.insert(text, statement);
    });
    const int parameters = sqlite3_bind_parameter_count(statement);
    // The counts must match exactly; a parameter left unbound would silently be NULL.
    if (parameters != values.size()) {
        failure = {QStringLiteral("Parameter count mismatch"), QString::number(SQLITE_RANGE)};
        return false;
    }
    for (int i = 0; i < parameters; ++i)
        bindSqliteValue(statement, i + 1, values[i]);

    const int count = sqlite3_column_count(statement);
    outcome.columns.clear();
    for (int i = 0; i < count; ++i)
        outcome.columns << QString::fromUtf16(
            static_cast<const char16_t*>(sqlite3_column_name16(statement, i)));
    // One Row over the live statement serves every visit; a visitor keeping values must copy them,
    // as StatementRunner::run does.
    const Row row(statement, count);
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        visit(row);
    // Any other step result, an error or busy, is a failure; rows already visited stay visited.
    const bool done = step == SQLITE_DONE;
    if (!done)
        failure = failureOf(m_handle);
    outcome.lastInsertId = sqlite3_last_insert_rowid(m_handle);
    // changes counts the last completed INSERT, UPDATE or DELETE, so after a SELECT it still holds
    // an earlier count.
    outcome.changed = sqlite3_changes(m_handle);
    return done;
}

void StatementCache::clear() {
    // Every cached statement is finalized here, so none may be running.
    for (sqlite3_stmt* statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
}

} // namespace db
