/*
 * Translates the program's SQLite-dialect statements and schema scripts into PostgreSQL's, and
 * supplies the server's forms of the catalogue, transaction and date statements the backend
 * interface asks for. translate passes a statement through rewriteSql with a callback that swaps
 * SQLite-only words and constructs for the server's. It then names unnamed subqueries, drops
 * trailing semicolons and appends insertTail's conflict and RETURNING clause. insertTail,
 * afterBulkCopySql and keyColumns share one key catalogue that keysOf loads on first use and keeps
 * until forgetCatalogue clears it. serverItems, serverType and dateType turn schema-script table
 * bodies into server column definitions.
 */
#include "db/postgres_backend.h"

#include "db/sql_scanner.h"

#include <QRegularExpression>

namespace db {

namespace {

// SQLite's GLOB pattern as an anchored regular expression: "*" any text, "?" one character,
// "[...]" a class ("^" negating it, as in SQLite).
QString globToRegex(const QString& glob) {
    // Worked example: "*.txt" becomes "^.*\.txt$", and "A?" becomes "^A.$"; the anchors make the
    // pattern match the whole value, as GLOB does.
    QString regex = QStringLiteral("^");
    bool inClass = false;
    for (const QChar c : glob) {
        if (inClass) {
            regex += c;
            // Characters of a class are copied raw up to and including the first ']', so "[a-c]"
            // or "[^0-9]" reaches the regex as written.
            inClass = c != QLatin1Char(']');
        } else if (c == QLatin1Char('*')) {
            regex += QStringLiteral(".*");
        } else if (c == QLatin1Char('?')) {
            regex += QLatin1Char('.');
        } else if (c == QLatin1Char('[')) {
            regex += c;
            inClass = true;
        } else {
            // Escaped so that regex metacharacters such as '.' or '+' in the glob match only
            // themselves.
            regex += QRegularExpression::escape(c);
        }
    }
    return regex + QLatin1Char('$');
}

// A string literal at `at` ('' escapes): its end, or -1.
int literalEnd(const QString& sql, int at) {
    // Worked example: for "'it''s' x" at 0, the quote at 3 is followed by another, so both are
    // skipped; the quote at 6 is followed by a blank, so 7 is returned. A text that is not a
    // literal at `at`, or one never closed, gives -1.
    if (at >= sql.size() || sql[at] != QLatin1Char('\''))
        return -1;
    for (int j = at + 1; j < sql.size(); ++j) {
        if (sql[j] != QLatin1Char('\''))
            continue;
        if (j + 1 < sql.size() && sql[j + 1] == QLatin1Char('\'')) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return -1;
}

// The item's leading word and the rest: "Amount NUMERIC DEFAULT 0" -> Amount, NUMERIC DEFAULT 0.
QStringList topLevelItems(const QString& body) {
    // Splits at commas outside parentheses only: "a NUMERIC(19,4), b TEXT" gives "a NUMERIC(19,4)"
    // and "b TEXT", each trimmed; a blank text after the last comma adds no item.
    QStringList items;
    int depth = 0;
    QString current;
    for (const QChar c : body) {
        if (c == QLatin1Char('('))
            ++depth;
        if (c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            items << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    return items;
}

// Column names of the schema that the server reserves as words: written quoted (in the lower
// case the server folds other names to) wherever they stand.
bool reservedOnServer(const QString& word) {
    // Only "Window", in any case, is treated as reserved here.
    return word.compare(QLatin1String("Window"), Qt::CaseInsensitive) == 0;
}

QString reservedName(const QString& word) {
    // "Window" becomes "\"window\"", the same name the server would store for it unquoted, so
    // other statements still find it.
    return QLatin1Char('"') + word.toLower() + QLatin1Char('"');
}

// The position after the parenthesis that closes the one at `open`, strings skipped; or -1.
int closingParen(const QString& sql, int open) {
    // Depth counts from the parenthesis at `open`. Worked example: "(a,(b))x" with open 0 returns
    // 7. A literal is jumped over by setting i just before its end; an unclosed one makes i
    // negative and gives -1.
    int depth = 0;
    for (int i = open; i < sql.size(); ++i) {
        if (sql[i] == QLatin1Char('\'')) {
            i = literalEnd(sql, i) - 1;
            if (i < 0)
                return -1;
            continue;
        }
        if (sql[i] == QLatin1Char('('))
            ++depth;
        else if (sql[i] == QLatin1Char(')') && --depth == 0)
            return i + 1;
    }
    return -1;
}

// SQLite reads a subquery in FROM without a name; PostgreSQL 15 wants one.
QString nameSubqueries(QString sql) {
    // Only a subquery followed by the end of the text, ')', ',' or a clause keyword gets a name.
    // Worked example: "FROM (SELECT 1) WHERE x" becomes "FROM (SELECT 1) AS velmar_sub1 WHERE x".
    static const QRegularExpression derived(QStringLiteral("\\b(FROM|JOIN)\\s*\\(\\s*SELECT\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression unnamed(
        QStringLiteral("^\\s*($|\\)|,|(WHERE|GROUP|ORDER|LIMIT|UNION|EXCEPT|INTERSECT|JOIN|LEFT|"
                       "INNER|CROSS|ON|HAVING)\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    int serial = 0;
    for (int from = 0;;) {
        const auto m = derived.match(sql, from);
        if (!m.hasMatch())
            break;
        const int open = int(sql.indexOf(QLatin1Char('('), m.capturedStart()));
        const int end = closingParen(sql, open);
        if (end < 0)
            break;
        if (unnamed.match(QStringView(sql).mid(end)).hasMatch())
            sql.insert(end, QStringLiteral(" AS velmar_sub%1").arg(++serial));
        // Resuming just inside the parenthesis finds subqueries nested in this one. The insertion
        // lies after `open`, so the positions still to be scanned are not shifted; the serial
        // keeps every added name distinct within the statement.
        from = open + 1;
    }
    return sql;
}

} // namespace

QString PostgresBackend::schemaName(const QString& database) {
    // Matches the known database names regardless of case and returns the lower-case form; any
    // other name throws rather than producing an unknown schema.
    for (const QString& name : databaseNames())
        if (name.compare(database, Qt::CaseInsensitive) == 0)
            return name.toLower();
    throw DbError(QStringLiteral("Unknown database '%1'.").arg(database));
}

QString PostgresBackend::dateType(const QString& table, const QString& column) {
    // Kept text: days the clerk types as free text, or that the program writes as MM/dd/yyyy;
    // a promissory note keeps its days as the window showed them.
    static const QRegularExpression keptText(
        QStringLiteral("^(CallReceivedDate|ConfinementDate|DueDate|PromisoryDate|ChargeDate)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dated(QStringLiteral("^(Date\\w+|\\w*Date|LOADate\\w+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Worked example: "DateAdmitted" and "DischargeDate" get a date type, while "DueDate" and
    // every column of tbParsPromisory stay text, shown by the empty result.
    if (!dated.match(column).hasMatch() || keptText.match(column).hasMatch() ||
        table.compare(QLatin1String("tbParsPromisory"), Qt::CaseInsensitive) == 0)
        return {};
    // A birthday is a day alone; the others may carry a time (an accreditation ends at 14:30).
    return column.compare(QLatin1String("BirthDate"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("date")
               : QStringLiteral("timestamp(0)");
}

QString PostgresBackend::serverType(const QString& type, const QString& table,
                                    const QString& column) {
    // Only the word before any '(' decides: "numeric(10,2)" gives NUMERIC, but because it has its
    // own precision it is returned unchanged.
    const QString word = type.section(QLatin1Char('('), 0, 0).trimmed().toUpper();
    // The day (and time) a row records, as the hospital's server keeps dates; the program still
    // reads it as its ISO text.
    if (word == QLatin1String("TEXT"))
        if (const QString date = dateType(table, column); !date.isEmpty())
            return date;
    if (word == QLatin1String("INTEGER") || word == QLatin1String("INT"))
        return QStringLiteral("bigint");
    // Money exact to four decimals, as the hospital's server keeps it.
    if (word == QLatin1String("NUMERIC") && !type.contains(QLatin1Char('(')))
        return QStringLiteral("numeric(19,4)");
    if (word == QLatin1String("REAL"))
        return QStringLiteral("numeric");
    return type;
}

QString PostgresBackend::translate(const QString& sql) const {
    QString orWhat;
    // orWhat is set inside the callback and read after the rewrite, so insertTail knows which
    // SQLite INSERT OR form was removed. The callback appends replacement text and returns how
    // many characters of the input that replacement covers; it returns 0 where it appends nothing.
    QString out = rewriteSql(sql, [&](const QString& text, int at, QString& result) {
        // Every check below runs only where a word begins, so a match is never taken from the
        // middle of a longer name.
        if (!atWordStart(text, at))
            return 0;
        QString database;
        if (const int n = matchQualifier(text, at, database)) {
            result += schemaName(database) + QLatin1Char('.');
            return n;
        }
        if (const int n = matchGetDate(text, at)) {
            result += nowSql();
            return n;
        }
        // Measures the whole word here so that reservedOnServer compares complete names.
        int end = at;
        while (end < text.size() && isWordChar(text[end]))
            ++end;
        if (const QString word = text.mid(at, end - at); reservedOnServer(word)) {
            result += reservedName(word);
            return end - at;
        }
        // The program's one case folding; the server folds every letter alike too.
        if (const int n = matchWord(text, at, QLatin1String("FoldCase"))) {
            result += QStringLiteral("lower");
            return n;
        }
        // SQLite's LIKE ignores the case of letters; the server's ILIKE is that LIKE.
        if (const int n = matchWord(text, at, QLatin1String("LIKE"))) {
            result += QStringLiteral("ILIKE");
            return n;
        }
        if (const int n = matchWord(text, at, QLatin1String("rowid"))) {
            result += QStringLiteral("ctid");
            return n;
        }
        if (const int n = matchWord(text, at, QLatin1String("LIMIT"))) {
            // Worked example: "LIMIT -1" becomes "LIMIT ALL", SQLite's way of saying no limit. The
            // digit check leaves "LIMIT -15" alone, and any other LIMIT returns 0, so its text
            // passes unchanged.
            const int i = skipBlanks(text, at + n);
            if (text.mid(i, 2) == QLatin1String("-1") && (i + 2 >= text.size() || !text[i + 2].isDigit())) {
                result += QStringLiteral("LIMIT ALL");
                return i + 2 - at;
            }
            return 0;
        }
        // GLOB takes a literal pattern; NOT GLOB is the regular expression's !~.
        int glob = at;
        bool negated = false;
        // NOT counts only when GLOB follows it; otherwise the INSERT check below still looks at
        // `at`, and a lone NOT passes through.
        if (const int n = matchWord(text, at, QLatin1String("NOT"))) {
            glob = skipBlanks(text, at + n);
            negated = true;
        }
        if (const int n = matchWord(text, glob, QLatin1String("GLOB"))) {
            const int i = skipBlanks(text, glob + n);
            const int end = literalEnd(text, i);
            if (end < 0)
                throw DbError(QStringLiteral("GLOB takes a literal pattern on the server."), text);
            // The literal is unquoted, doubled quotes are undone, the glob is converted and quotes
            // are doubled again. Worked example: "Code GLOB 'A?*'" becomes "Code ~ '^A..*$'".
            const QString pattern =
                text.mid(i + 1, end - i - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            result += (negated ? QStringLiteral("!~ '") : QStringLiteral("~ '")) +
                      globToRegex(pattern).replace(QLatin1Char('\''), QStringLiteral("''")) +
                      QLatin1Char('\'');
            return end - at;
        }
        // "INSERT OR IGNORE" or "INSERT OR REPLACE" is cut down to "INSERT", with the removed word
        // kept in orWhat; a plain INSERT returns 0 and passes through.
        if (const int n = matchWord(text, at, QLatin1String("INSERT"))) {
            int i = skipBlanks(text, at + n);
            if (const int o = matchWord(text, i, QLatin1String("OR"))) {
                i = skipBlanks(text, i + o);
                for (const QLatin1String what : {QLatin1String("IGNORE"), QLatin1String("REPLACE")})
                    if (const int w = matchWord(text, i, what)) {
                        orWhat = what;
                        result += QStringLiteral("INSERT");
                        return i + w - at;
                    }
            }
        }
        return 0;
    });
    // Trailing semicolons are chopped so that the tail appended below falls inside the statement.
    // Only a text that starts with INSERT INTO gets a tail.
    out = nameSubqueries(out.trimmed());
    while (out.endsWith(QLatin1Char(';')))
        out.chop(1);
    static const QRegularExpression insert(QStringLiteral("^INSERT\\s+INTO\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (insert.match(out).hasMatch())
        out += insertTail(out, orWhat);
    return out;
}

const TableKeys* PostgresBackend::keysOf(const QString& table) const {
    // The catalogue is loaded on first need and kept until forgetCatalogue resets it. Lookups use
    // a lower-case "schema.table"; an unknown table gives null.
    if (!m_keys)
        m_keys = m_loadKeys();
    const auto it = m_keys->constFind(table.toLower());
    return it == m_keys->constEnd() ? nullptr : &*it;
}

QStringList PostgresBackend::afterBulkCopySql(const QString& database,
                                              const QString& table) const {
    const QString qualified = schemaName(database) + QLatin1Char('.') + table.toLower();
    const TableKeys* keys = keysOf(qualified);
    if (!keys || keys->identity.isEmpty())
        return {};
    // The identity goes on after the largest number copied (or starts at 1 on an empty table).
    return {QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                           "COALESCE((SELECT MAX(%2) FROM %1), 0) + 1, false)")
                .arg(qualified, keys->identity.toLower())};
}

QStringList PostgresBackend::keyColumns(const QString& database, const QString& table) const {
    const TableKeys* keys = keysOf(schemaName(database) + QLatin1Char('.') + table.toLower());
    return keys ? keys->primaryKey : QStringList();
}

QStringList afterBulkCopySql(const Backend& backend, const QString& database,
                             const QString& table) {
    // Only the server backend has this step; any other backend gets an empty list.
    const auto* server = dynamic_cast<const PostgresBackend*>(&backend);
    return server ? server->afterBulkCopySql(database, table) : QStringList();
}

QString PostgresBackend::insertTail(const QString& insert, const QString& orWhat) const {
    static const QRegularExpression target(
        QStringLiteral("^INSERT\\s+INTO\\s+(?:(\\w+)\\.)?(\\w+)\\s*(\\(([^)]*)\\))?"),
        QRegularExpression::CaseInsensitiveOption);
    // Captures an optional schema, the table, and an optional column list in parentheses. The
    // columns are split on commas and trimmed for the REPLACE form.
    const auto m = target.match(insert);
    // Unqualified names are Billing's, as on the embedded backend.
    const QString table = (m.captured(1).isEmpty() ? QStringLiteral("billing") : m.captured(1)) +
                          QLatin1Char('.') + m.captured(2);
    const TableKeys* keys = keysOf(table);
    QStringList columns;
    for (const QString& column : m.captured(4).split(QLatin1Char(','), Qt::SkipEmptyParts))
        columns << column.trimmed();
    QString tail;
    // IGNORE skips a row that conflicts with any unique constraint. REPLACE needs the catalogue
    // key and an explicit column list, or it throws.
    if (orWhat == QLatin1String("IGNORE")) {
        tail = QStringLiteral(" ON CONFLICT DO NOTHING");
    } else if (orWhat == QLatin1String("REPLACE")) {
        if (!keys || keys->primaryKey.isEmpty() || columns.isEmpty())
            throw DbError(QStringLiteral("INSERT OR REPLACE needs the table's key and columns "
                                         "on the server."),
                          insert);
        QStringList updates;
        for (const QString& column : std::as_const(columns))
            if (!keys->primaryKey.contains(column, Qt::CaseInsensitive))
                updates << QStringLiteral("%1 = EXCLUDED.%1").arg(column);
        // Worked example: "INSERT INTO t (Id, Name)" with key Id gives " ON CONFLICT (Id) DO
        // UPDATE SET Name = EXCLUDED.Name"; when only key columns are listed, the tail is DO
        // NOTHING.
        tail = QStringLiteral(" ON CONFLICT (%1) DO ").arg(keys->primaryKey.join(QStringLiteral(", ")));
        tail += updates.isEmpty() ? QStringLiteral("NOTHING")
                                  : QStringLiteral("UPDATE SET ") + updates.join(QStringLiteral(", "));
    }
    // Added to every INSERT on a table with an identity, plain ones too, so the caller can read
    // the new row's number under insertedIdColumn.
    if (keys && !keys->identity.isEmpty())
        tail += QStringLiteral(" RETURNING %1 AS %2").arg(keys->identity, insertedIdColumn());
    return tail;
}

QString PostgresBackend::beginTransactionSql() const {
    return QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED");
}

QString PostgresBackend::writeTurnSql() const {
    // One writing transaction at a time, as SQLite's BEGIN IMMEDIATE gives on a data folder:
    // what a save reads it may write back without another save's change slipping between.
    // Readers outside a transaction are not held up. The wait ends at lock_timeout (busy).
    return QStringLiteral("SELECT pg_advisory_xact_lock(5801)");
}

QString PostgresBackend::freeWriteTurnSql() const {
    // Uses the same key as writeTurnSql, but returns true or false at once instead of waiting.
    // Either lock is released when the transaction ends.
    return QStringLiteral("SELECT pg_try_advisory_xact_lock(5801)");
}

QString PostgresBackend::savepointSql(const QString& name) const {
    // The name goes into the statement unquoted, so it must already be a plain identifier.
    return QStringLiteral("SAVEPOINT ") + name;
}

QString PostgresBackend::releaseSql(const QString& name) const {
    return QStringLiteral("RELEASE SAVEPOINT ") + name;
}

QString PostgresBackend::rollbackToSql(const QString& name) const {
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + name;
}

QString PostgresBackend::nowSql() const {
    // A timestamp, as the date columns take it; the program reads it as its ISO text.
    return QStringLiteral("LOCALTIMESTAMP(0)");
}

QString PostgresBackend::columnsSql(const QString& database, const QString& table) const {
    // lower() lets a mixed-case table name match the folded names in the catalogue; the schema is
    // already lower case through schemaName.
    return QStringLiteral("SELECT column_name AS name FROM information_schema.columns WHERE "
                          "table_schema = '%1' AND table_name = lower('%2') ORDER BY ordinal_position")
        .arg(schemaName(database), identifier(table));
}

QString PostgresBackend::tableExistsSql(const QString& database, const QString& table) const {
    return QStringLiteral("SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = '%1' AND "
                          "tablename = lower('%2')")
        .arg(schemaName(database), identifier(table));
}

QString PostgresBackend::tablesSql(const QString& database) const {
    return QStringLiteral("SELECT tablename AS name FROM pg_catalog.pg_tables WHERE schemaname "
                          "= '%1' ORDER BY 1")
        .arg(schemaName(database));
}

QString PostgresBackend::textColumnsSql(const QString& database) const {
    // The date columns too: the demo's day shift moves them as well.
    return QStringLiteral("SELECT table_name AS tbl, column_name AS col FROM "
                          "information_schema.columns WHERE table_schema = '%1' AND data_type "
                          "IN ('text', 'timestamp without time zone', 'date') ORDER BY 1, "
                          "ordinal_position")
        .arg(schemaName(database));
}

QString PostgresBackend::shiftDatesSql(const QString& database, const QString& table,
                                       const QString& column) const {
    // Only values whose text begins like yyyy-mm-dd are shifted. The cast to text lets text,
    // timestamp and date columns share one test.
    return QStringLiteral("UPDATE %1.%2 SET %3 = billing.shift_days(%3, CAST(? AS integer)) "
                          "WHERE CAST(%3 AS text) ~ '^[12][0-9]{3}-[01][0-9]-[0-3][0-9]'")
        .arg(schemaName(database), quotedName(table), quotedName(column));
}

QString PostgresBackend::addColumnSql(const QString& database, const QString& table,
                                      const QString& column, const QString& type) const {
    // The added column's type goes through serverType, so a TEXT column with a date-like name gets
    // its date type here as it would in CREATE TABLE.
    return QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4 NULL")
        .arg(schemaName(database), identifier(table), identifier(column),
             serverType(columnType(type), table, column));
}

QStringList PostgresBackend::serverItems(const QString& table, const QString& body,
                                         bool withConstraints) {
    static const QRegularExpression column(
        QStringLiteral("^(\"[^\"]+\"|\\w+)\\s+(\\w+(\\([\\d,\\s]*\\))?)(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression constraintWord(
        QStringLiteral("^(PRIMARY|UNIQUE|CONSTRAINT|FOREIGN|CHECK)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // The body must include its outer parentheses, which are removed here before the items are
    // split.
    const QString inner = body.trimmed().mid(1).chopped(1);
    QStringList items;
    for (const QString& item : topLevelItems(inner)) {
        const auto m = column.match(item);
        // Table constraints, and items the column pattern cannot read, are kept unchanged only for
        // CREATE TABLE; columnDefinitions drops them.
        if (constraintWord.match(item).hasMatch() || !m.hasMatch()) {
            if (withConstraints)
                items << item;
            continue;
        }
        const QString rest = m.captured(4);
        // Worked example: "Id INTEGER PRIMARY KEY" becomes "Id bigint GENERATED BY DEFAULT AS
        // IDENTITY PRIMARY KEY", with the rest of the item kept after the type. A "Window TEXT"
        // column becomes "\"window\" TEXT".
        const bool numbered =
            m.captured(2).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 &&
            rest.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive);
        const QString name = m.captured(1);
        items << (reservedOnServer(name) ? reservedName(name) : name) + QLatin1Char(' ') +
                     (numbered ? QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY")
                               : serverType(m.captured(2), table, QString(name).remove('"'))) +
                     rest;
    }
    return items;
}

QStringList PostgresBackend::columnDefinitions(const QString& table, const QString& body) {
    return serverItems(table, body, false);
}

QString PostgresBackend::createTableSql(const QString& database, const QString& table,
                                        const QString& body) const {
    return QStringLiteral("CREATE TABLE %1.%2 (\n    %3\n)")
        .arg(schemaName(database), identifier(table),
             serverItems(table, body, true).join(QStringLiteral(",\n    ")));
}

QString PostgresBackend::jsonRowsSql(const QList<JsonColumn>& columns) const {
    // ->> reads text; money goes back to numeric so that sums stay exact.
    QStringList values;
    // Each element of the bound JSON array is itself an array read by position. Worked example:
    // columns Name and Amount (a number) give "value->>0 AS Name, CAST(value->>1 AS numeric) AS
    // Amount".
    for (int i = 0; i < columns.size(); ++i)
        values << (columns[i].number ? QStringLiteral("CAST(value->>%1 AS numeric) AS %2")
                                     : QStringLiteral("value->>%1 AS %2"))
                      .arg(i)
                      .arg(columns[i].name);
    return QStringLiteral("(SELECT %1 FROM json_array_elements(CAST(? AS json)))")
        .arg(values.join(QStringLiteral(", ")));
}

DbError::Kind PostgresBackend::errorKind(const QString& nativeCode) const {
    // These are standard SQLSTATE codes: serialization failure and deadlock mean Conflict, and a
    // unique violation means Duplicate.
    if (nativeCode == QLatin1String("40001") || nativeCode == QLatin1String("40P01"))
        return DbError::Kind::Conflict;
    if (nativeCode == QLatin1String("23505"))
        return DbError::Kind::Duplicate;
    // A statement the server stopped (its time limit, a cancel) is no other workstation's.
    if (nativeCode == QLatin1String("55P03"))
        return DbError::Kind::Busy;
    // A read-only server, or a table the database user holds no right to write.
    if (nativeCode == QLatin1String("25006") || nativeCode == QLatin1String("42501"))
        return DbError::Kind::ReadOnly;
    // An unknown schema or database maps to Missing; every other code is General.
    if (nativeCode == QLatin1String("3F000") || nativeCode == QLatin1String("3D000"))
        return DbError::Kind::Missing;
    return DbError::Kind::General;
}

} // namespace db
