/*
 * Scans SQL so that a backend can rewrite the program's portable dialect into its own, and guards
 * names and types spliced into catalogue statements. rewriteSql copies quoted stretches whole and
 * offers every other position to a callback, which uses the matchers to recognise a construct at a
 * word start and report its length; the guards throw DbError on anything outside their patterns.
 */
#include "db/sql_scanner.h"

#include "db/backend.h"

#include <QRegularExpression>
#include <algorithm>

namespace db {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool atWordStart(const QString& sql, int at) {
    // False at or past the end, so any position may be probed; in "a_b" position 2 is no word
    // start, '_' being a word character.
    return at < sql.size() && isWordChar(sql[at]) && (at == 0 || !isWordChar(sql[at - 1]));
}

int matchWord(const QString& sql, int at, QLatin1String word) {
    const int end = at + int(word.size());
    // A prefix of a longer word fails: "dbox" against "dbo" is refused because 'x' follows.
    if (!atWordStart(sql, at) || end > sql.size() ||
        QStringView(sql).mid(at, word.size()).compare(word, Qt::CaseInsensitive) != 0 ||
        (end < sql.size() && isWordChar(sql[end])))
        return 0;
    return int(word.size());
}

int skipBlanks(const QString& sql, int at) {
    while (at < sql.size() && sql[at].isSpace())
        ++at;
    return at;
}

int matchQualifier(const QString& sql, int at, QString& database) {
    int i = at;
    while (i < sql.size() && isWordChar(sql[i]))
        ++i;
    const QString word = sql.mid(at, i - at);
    QString name;
    // Gives the program's own spelling of the name, so "billing" becomes "Billing"; a word
    // matching no name returns 0.
    for (const QString& known : databaseNames())
        if (known.compare(word, Qt::CaseInsensitive) == 0)
            name = known;
    if (name.isEmpty())
        return 0;
    i = skipBlanks(sql, i);
    if (i >= sql.size() || sql[i] != QLatin1Char('.'))
        return 0;
    i = skipBlanks(sql, i + 1);
    // The dbo part is optional, so "Billing..x" and "Billing . dbo . x" both match; the final dot
    // is required either way.
    if (const int dbo = matchWord(sql, i, QLatin1String("dbo")))
        i = skipBlanks(sql, i + dbo);
    if (i >= sql.size() || sql[i] != QLatin1Char('.'))
        return 0;
    database = name;
    // Blanks after the final dot are consumed too: "Medicare..Claims" at 0 gives 10, leaving the
    // caller at the table name.
    return skipBlanks(sql, i + 1) - at;
}

int matchGetDate(const QString& sql, int at) {
    static const QLatin1String getDate("getdate()");
    // The text must be exactly "getdate()", so "getdate ()" with a blank is not matched.
    return atWordStart(sql, at) &&
                   QStringView(sql).mid(at, getDate.size()).compare(getDate, Qt::CaseInsensitive) ==
                       0
               ? int(getDate.size())
               : 0;
}

const QString& identifier(const QString& name) {
    // Returns its argument so it can sit inside an arg() call; a blank, dot or quote in the name
    // throws.
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isWordChar))
        throw DbError(QStringLiteral("Invalid object name '%1'.").arg(name));
    return name;
}

QString quotedName(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('"')))
        throw DbError(QStringLiteral("Invalid object name '%1'.").arg(name));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

const QString& columnType(const QString& type) {
    // "int", "varchar(10)" and "decimal(9, 2)" match; "varchar(max)" and anything with a second
    // word throw.
    static const QRegularExpression plainType(QStringLiteral("^\\w+(\\(\\d+(,\\s*\\d+)?\\))?$"));
    if (!plainType.match(type).hasMatch())
        throw DbError(QStringLiteral("Invalid column type '%1'.").arg(type));
    return type;
}

QString rewriteSql(const QString& sql, const SqlRewrite& rewrite) {
    QString out;
    out.reserve(sql.size() + 16);
    int i = 0;
    while (i < sql.size()) {
        // String literals ('' escapes) and quoted names ("" escapes) are copied as they are.
        if (const QChar quote = sql[i]; quote == QLatin1Char('\'') || quote == QLatin1Char('"')) {
            int j = i + 1;
            while (j < sql.size()) {
                // A doubled quote is the escape and stays inside the stretch: in 'it''s' the scan
                // steps over '' and stops at the last quote; an unclosed quote copies the rest of
                // the text.
                if (sql[j] == quote) {
                    if (j + 1 < sql.size() && sql[j + 1] == quote)
                        j += 2;
                    else
                        break;
                } else {
                    ++j;
                }
            }
            out += QStringView(sql).mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        // A nonzero return means the callback has already written its replacement to out, so the
        // consumed characters are skipped.
        if (const int n = rewrite(sql, i, out)) {
            i += n;
            continue;
        }
        out += sql[i];
        ++i;
    }
    return out;
}

} // namespace db
