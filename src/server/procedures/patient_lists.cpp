#include "server/procedures/patient_lists.h"
#include "base/dates.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "db/sqlite_functions.h"
#include "server/procedures/procedures.h"

#include <QRegularExpression>

namespace server {

namespace {

// What the patient list searches by; an empty criterion does not restrict.
struct Criteria {
    QString name;
    QString hospNum;
    QString idNum;
    QString room;
};

Criteria criteriaOf(const QVariantList& a, bool withRoom) {
    return {a.value(0).toString().trimmed(), a.value(1).toString().trimmed(),
            a.value(2).toString().trimmed(), withRoom ? a.value(3).toString() : QString()};
}

// The lowest text above every text that starts with `prefix` (folded ASCII) in the orders of
// both engines' caseless name index: SQLite's NOCASE orders by code point, the server's caseless
// collation puts blanks and punctuation before digits and letters. Both order a to z and 0 to 9
// alike, so the last letter below z or digit below 9 is raised and what follows it dropped.
// Empty when the prefix has no such character: the range is then open above.
QString caselessUpperBound(QString prefix) {
    while (!prefix.isEmpty()) {
        const char16_t last = prefix.back().unicode();
        if ((last >= u'a' && last < u'z') || (last >= u'0' && last < u'9')) {
            prefix.back() = QChar(last + 1);
            return prefix;
        }
        prefix.chop(1);
    }
    return prefix;
}

// The leading ASCII part of a folded name. Every name whose fold starts with it starts with it
// caselessly as stored, so the name index (a built-in caseless collation, which the standard
// tools read too) narrows the search to it; the fold then decides. The long s and the Kelvin
// sign, the only letters beyond ASCII that fold into it, are not written in names.
QString asciiPrefix(const QString& folded) {
    qsizetype n = 0;
    while (n < folded.size() && folded[n].unicode() < 0x80)
        ++n;
    return folded.left(n);
}

// "LAST, FIRST MIDDLE" as the list writes a name, so a typed "CRUZ,ANA" matches too.
QString fullNamePrefix(const QString& typed) {
    static const QRegularExpression comma(QStringLiteral("\\s*,\\s*"));
    return QString(typed).replace(comma, QStringLiteral(", "));
}

// `text` folded starts with `folded`: an equality, the same whatever order either engine keeps.
// For a page, it is wrapped in a COALESCE that changes no answer (NULL fails either way): the
// server's planner otherwise takes the equality for a rare one over most of a name range and
// sorts every row found instead of walking the name index in order to the page's end. For every
// row, that sort is what it should do.
void startsWith(const QString& text, const QString& folded, bool page, QStringList& conditions,
                QVariantList& params) {
    const QString equality = QStringLiteral("substr(FoldCase(%1), 1, ?) = ?").arg(text);
    conditions << (page ? QStringLiteral("COALESCE(%1, FALSE)").arg(equality) : equality);
    params << folded.toUcs4().size() << folded;
}

// What a list reads: its tables, with the master `m`, and the columns it shows; the row's
// number, hospital number and room among them; a condition every row it lists meets.
struct Listed {
    QString from;
    QString columns;
    QString idNum, hospNum, roomId;
    QString condition;
};

// The conditions of the criteria over what `t` lists, with their values in `params`. A name
// search's range of the name index starts at `fromLastName` when given: a found name, so never
// below the typed prefix; without `withRange` the range is left to the caller. `page` when a
// page is asked for, not every row.
QStringList conditions(const Criteria& c, const Listed& t, const QString& fromLastName,
                       bool withRange, bool page, QVariantList& params) {
    QStringList conditions;
    if (!t.condition.isEmpty())
        conditions << t.condition;
    if (!c.name.isEmpty()) {
        const QString lastName = c.name.section(QLatin1Char(','), 0, 0).trimmed();
        // Both sides folded by the one rule, within a range of the caseless name index.
        if (!lastName.isEmpty()) {
            const QString folded = db::foldCase(lastName);
            if (const QString ascii = asciiPrefix(folded); withRange && !ascii.isEmpty()) {
                conditions << QStringLiteral("m.LastName COLLATE NOCASE >= ?");
                params << (fromLastName.isEmpty() ? ascii : fromLastName);
                if (const QString bound = caselessUpperBound(ascii); !bound.isEmpty()) {
                    conditions << QStringLiteral("m.LastName COLLATE NOCASE < ?");
                    params << bound;
                }
            }
            startsWith(QStringLiteral("m.LastName"), folded, page, conditions, params);
        }
        if (c.name.contains(QLatin1Char(',')))
            startsWith(QStringLiteral("m.LastName || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                                      "COALESCE(m.MiddleName, '')"),
                       db::foldCase(fullNamePrefix(c.name)), page, conditions, params);
    }
    if (!c.hospNum.isEmpty()) {
        // The list's search takes the number without its letter; this hospital keeps it.
        conditions << t.hospNum + QStringLiteral(" IN (?, ?)");
        params << c.hospNum << QStringLiteral("H") + c.hospNum;
    }
    if (!c.idNum.isEmpty()) {
        conditions << t.idNum + QStringLiteral(" = ?");
        params << c.idNum;
    }
    if (!c.room.isEmpty()) {
        conditions << t.roomId + QStringLiteral(" = ?");
        params << c.room;
    }
    return conditions;
}

// Where a page starts: after the row of this last name, first name and number in the list's
// order; `rows` at most, none for every row left.
struct Page {
    int rows = 0;
    QString lastName, firstName, idNum;
    bool fromTheStart() const { return idNum.isEmpty(); }
};

Page pageOf(const QVariantList& a, int first) {
    return {a.value(first).toInt(), a.value(first + 1).toString(), a.value(first + 2).toString(),
            a.value(first + 3).toString()};
}

// The list's order: the caseless last name (the name index's order, walked as it is), then the
// last name as written, the first name and the number, which make a row's place unique.
struct SortKeys {
    QString caseless, lastName, firstName, idNum;
};

// A name search finds no master row without a last name: its key is the indexed column itself.
SortKeys sortKeys(const Criteria& c, const Listed& t) {
    const QString lastName = c.name.isEmpty() ? QStringLiteral("COALESCE(m.LastName, '')")
                                              : QStringLiteral("m.LastName");
    return {lastName + QStringLiteral(" COLLATE NOCASE"), lastName,
            QStringLiteral("COALESCE(m.FirstName, '')"), t.idNum};
}

QString orderBy(const SortKeys& k, const Page& page, QVariantList& params) {
    QString sql = QStringLiteral(" ORDER BY %1, %2, %3, %4")
                      .arg(k.caseless, k.lastName, k.firstName, k.idNum);
    if (page.rows > 0) {
        sql += QStringLiteral(" LIMIT ?");
        params << page.rows;
    }
    return sql;
}

// The rows after the page's start in the order of `k`.
QString afterCondition(const SortKeys& k, const Page& page, QVariantList& params) {
    params << page.lastName << page.lastName << page.lastName << page.lastName << page.firstName
           << page.firstName << page.idNum;
    return QStringLiteral("%1 >= ? AND (%1 > ? OR %2 > ? OR (%2 = ? AND (%3 > ? OR (%3 = ? AND "
                          "%4 > ?))))")
        .arg(k.caseless, k.lastName, k.firstName, k.idNum);
}

QString whereSql(const QStringList& conditions) {
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(" AND ");
}

// A page of a name search. Its rows are those of the first names (last name as written and
// first name) in the list's order that hold the page: the names of its first rows in the name
// index's order, which the index gives as it is walked, are read first, then every row of each
// of those names, put in the list's order. No plan of the first step sorts what it reads, as its
// order is the index's, so whatever the server's statistics say of the name's range its walk
// stops at the page's size; what is sorted is the rows of the names found, and the last name's
// rows beyond them, where the number decides.
QString namePageSql(const Listed& t, const Criteria& c, const Page& page, QVariantList& params) {
    const SortKeys keys = sortKeys(c, t);
    QStringList firstRows = conditions(c, t, page.lastName, true, true, params);
    if (!page.fromTheStart())
        firstRows << afterCondition(keys, page, params);
    params << page.rows;
    QStringList rows = conditions(c, t, QString(), false, true, params);
    rows.prepend(QStringLiteral("m.LastName COLLATE NOCASE = names.LastName AND m.LastName = "
                                "names.LastName AND COALESCE(m.FirstName, '') = names.FirstName"));
    if (!page.fromTheStart())
        rows << afterCondition(keys, page, params);
    // CROSS JOIN: SQLite reads the names first, and each one's rows from the index.
    return QStringLiteral("SELECT %1 FROM (SELECT DISTINCT LastName, FirstName FROM (SELECT "
                          "m.LastName, COALESCE(m.FirstName, '') AS FirstName FROM %2%3 ORDER BY "
                          "%4, %5, %6 LIMIT ?) firstRows) names CROSS JOIN %2")
               .arg(t.columns, t.from, whereSql(firstRows), keys.caseless, keys.lastName,
                    keys.firstName) +
           whereSql(rows) + orderBy(keys, page, params);
}

// A page of what `t` lists, in order.
QString listSql(const Listed& t, const Criteria& c, const Page& page, QVariantList& params) {
    if (!c.name.isEmpty() && page.rows > 0)
        return namePageSql(t, c, page, params);
    QStringList where = conditions(c, t, page.lastName, true, page.rows > 0, params);
    const SortKeys keys = sortKeys(c, t);
    if (!page.fromTheStart())
        where << afterCondition(keys, page, params);
    return QStringLiteral("SELECT %1 FROM %2").arg(t.columns, t.from) + whereSql(where) +
           orderBy(keys, page, params);
}

// Admissions, or visits, and their patients'; by name from the patients, whose names come
// first.
Listed oneTable(const Criteria& c, const QString& table, const QString& t, const QString& room) {
    return {c.name.isEmpty()
                ? QStringLiteral("Patient_Data..%1 %2 LEFT JOIN Patient_Data..tbMaster m ON "
                                 "m.HospNum = %2.HospNum")
                      .arg(table, t)
                : QStringLiteral("Patient_Data..tbMaster m JOIN Patient_Data..%1 %2 ON %2.HospNum "
                                 "= m.HospNum")
                      .arg(table, t),
            QStringLiteral("%1.IDNum, m.LastName, m.FirstName, m.MiddleName, %1.BillingDate, "
                           "%1.DcrDate, %1.AccountNum, %1.HospNum, %2 AS RoomID")
                .arg(t, room),
            t + QStringLiteral(".IDNum"),
            t + QStringLiteral(".HospNum"),
            t + QStringLiteral(".RoomID"),
            QString()};
}

QString admissionsSql(const Criteria& c, const Page& page, QVariantList& params) {
    return listSql(
        oneTable(c, QStringLiteral("tbPatient"), QStringLiteral("p"), QStringLiteral("p.RoomID")),
        c, page, params);
}

QString visitsSql(const Criteria& c, const Page& page, QVariantList& params) {
    return listSql(
        oneTable(c, QStringLiteral("tbOutPatient"), QStringLiteral("o"), QStringLiteral("''")), c,
        page, params);
}

// A name search over admissions and visits: each patient of the name index's range, in its
// order, with each of the two kinds of row joined in turn, so that a page ends where enough
// rows of either kind were found. Searched apart, the kind a name has few of would have the
// index read to the end of the range.
QString bothByNameSql(const Criteria& c, const Page& page, QVariantList& params) {
    return listSql(
        {QStringLiteral("Patient_Data..tbMaster m CROSS JOIN (SELECT 0 AS k UNION ALL SELECT 1 AS "
                        "k) kinds LEFT JOIN Patient_Data..tbPatient p ON kinds.k = 0 AND "
                        "p.HospNum = m.HospNum LEFT JOIN Patient_Data..tbOutPatient o ON kinds.k "
                        "= 1 AND o.HospNum = m.HospNum"),
         QStringLiteral("COALESCE(p.IDNum, o.IDNum) AS IDNum, m.LastName, m.FirstName, "
                        "m.MiddleName, COALESCE(p.BillingDate, o.BillingDate) AS BillingDate, "
                        "COALESCE(p.DcrDate, o.DcrDate) AS DcrDate, COALESCE(p.AccountNum, "
                        "o.AccountNum) AS AccountNum, m.HospNum, COALESCE(p.RoomID, '') AS RoomID"),
         QStringLiteral("COALESCE(p.IDNum, o.IDNum)"), QStringLiteral("m.HospNum"),
         QStringLiteral("p.RoomID"), QStringLiteral("COALESCE(p.IDNum, o.IDNum) IS NOT NULL")},
        c, page, params);
}

// Admissions and visits by a number or a room (few rows), or all of them: each a page in order,
// merged into one page by the engine, whose collation decides the caseless order.
QString bothSql(const Criteria& c, const Page& page, QVariantList& params) {
    if (!c.name.isEmpty())
        return bothByNameSql(c, page, params);
    const QString admissions = admissionsSql(c, page, params);
    const QString visits = visitsSql(c, page, params);
    const SortKeys keys{QStringLiteral("COALESCE(found.LastName, '') COLLATE NOCASE"),
                        QStringLiteral("COALESCE(found.LastName, '')"),
                        QStringLiteral("COALESCE(found.FirstName, '')"),
                        QStringLiteral("found.IDNum")};
    return QStringLiteral("SELECT * FROM (SELECT * FROM (%1) a UNION ALL SELECT * FROM (%2) v) "
                          "found")
               .arg(admissions, visits) +
           orderBy(keys, page, params);
}

QString listDate(const QString& stored) {
    const auto date = base::parseDateAndTime(stored);
    return date ? base::usDate(date->date) : QString();
}

// The nine text columns the list shows, by name: NULL reads as "", dates as MM/dd/yyyy.
db::Recordset listRows(db::Connection& c, const QString& sql, const QVariantList& params) {
    QVector<QVector<QVariant>> rows;
    const QStringList columns = c.forEachRow(sql, params, [&rows](const db::Row& found) {
        QVector<QVariant> row(found.columnCount());
        for (int i = 0; i < found.columnCount(); ++i)
            row[i] = i == 4 || i == 5 ? listDate(found.text(i)) : found.text(i);
        rows.push_back(std::move(row));
    });
    return db::Recordset(columns, std::move(rows));
}

} // namespace

PatientListQuery patientListQuery(PatientListKind kind, const QVariantList& args) {
    PatientListQuery q;
    switch (kind) {
    case PatientListKind::OutPatients:
        q.sql = visitsSql(criteriaOf(args, false), pageOf(args, 3), q.params);
        break;
    case PatientListKind::InPatients:
        q.sql = admissionsSql(criteriaOf(args, true), pageOf(args, 4), q.params);
        break;
    case PatientListKind::Both: {
        const Criteria criteria = criteriaOf(args, true);
        // Visits have no room, so a room search finds admissions only.
        q.sql = criteria.room.isEmpty() ? bothSql(criteria, pageOf(args, 4), q.params)
                                        : admissionsSql(criteria, pageOf(args, 4), q.params);
        break;
    }
    }
    return q;
}

void registerPatientLists(db::ProcedureRegistry& registry) {
    const auto list = [](PatientListKind kind) {
        return [kind](db::Connection& c, const QVariantList& a) {
            const PatientListQuery q = patientListQuery(kind, a);
            return listRows(c, q.sql, q.params);
        };
    };
    // Each takes, after its criteria, an optional page: (rows, last name, first name, number of
    // the row before it), rows 0 for all; the rows come in the list's order.
    // (name, hospital number, visit number) lists out-patient visits as nine text columns.
    registry.add(QStringLiteral("Billing..sp_Billing_LoadOutPatients"),
                 list(PatientListKind::OutPatients));
    // (name, hospital number, admission number, room) lists admissions, room = current room.
    registry.add(QStringLiteral("Billing..sp_Billing_LoadInPatients"),
                 list(PatientListKind::InPatients));
    // (name, hospital number, admission number, room) lists admissions and visits together.
    registry.add(QStringLiteral("Billing..sp_Billing_LoadMasterPatients"),
                 list(PatientListKind::Both));
}

} // namespace server
