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
void startsWith(const QString& text, const QString& folded, QStringList& conditions,
                QVariantList& params) {
    conditions << QStringLiteral("substr(FoldCase(%1), 1, ?) = ?").arg(text);
    params << folded.toUcs4().size() << folded;
}

// The WHERE clause over the admission or visit table `t` and the master `m`, with its values
// in `params`. A name search's range of the name index starts at `fromLastName` when given: a
// found name, so never below the typed prefix.
QString whereClause(const Criteria& c, const QString& t, const QString& fromLastName,
                    QVariantList& params) {
    QStringList conditions;
    if (!c.name.isEmpty()) {
        const QString lastName = c.name.section(QLatin1Char(','), 0, 0).trimmed();
        // Both sides folded by the one rule, within a range of the caseless name index.
        if (!lastName.isEmpty()) {
            const QString folded = db::foldCase(lastName);
            if (const QString ascii = asciiPrefix(folded); !ascii.isEmpty()) {
                conditions << QStringLiteral("m.LastName COLLATE NOCASE >= ?");
                params << (fromLastName.isEmpty() ? ascii : fromLastName);
                if (const QString bound = caselessUpperBound(ascii); !bound.isEmpty()) {
                    conditions << QStringLiteral("m.LastName COLLATE NOCASE < ?");
                    params << bound;
                }
            }
            startsWith(QStringLiteral("m.LastName"), folded, conditions, params);
        }
        if (c.name.contains(QLatin1Char(',')))
            startsWith(QStringLiteral("m.LastName || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                                      "COALESCE(m.MiddleName, '')"),
                       db::foldCase(fullNamePrefix(c.name)), conditions, params);
    }
    if (!c.hospNum.isEmpty()) {
        // The list's search takes the number without its letter; this hospital keeps it.
        conditions << t + QStringLiteral(".HospNum IN (?, ?)");
        params << c.hospNum << QStringLiteral("H") + c.hospNum;
    }
    if (!c.idNum.isEmpty()) {
        conditions << t + QStringLiteral(".IDNum = ?");
        params << c.idNum;
    }
    if (!c.room.isEmpty()) {
        conditions << t + QStringLiteral(".RoomID = ?");
        params << c.room;
    }
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(" AND ");
}

// A name search needs the patient's master row anyway; joining it plainly lets the planner
// start from the name index.
QString masterJoin(const Criteria& c) {
    return c.name.isEmpty() ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN");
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
// last name as written, the first name and the number, which make a row's place unique; `m`
// holds the names and `t` the number.
struct SortKeys {
    QString caseless, lastName, firstName, idNum;
};

SortKeys sortKeys(const QString& lastName, const QString& m, const QString& t) {
    return {lastName + QStringLiteral(" COLLATE NOCASE"), lastName,
            QStringLiteral("COALESCE(%1.FirstName, '')").arg(m), t + QStringLiteral(".IDNum")};
}

// A name search finds no master row without a last name: its key is the indexed column itself.
SortKeys sortKeys(const Criteria& c, const QString& t) {
    return sortKeys(c.name.isEmpty() ? QStringLiteral("COALESCE(m.LastName, '')")
                                     : QStringLiteral("m.LastName"),
                    QStringLiteral("m"), t);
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

// One table's rows of the list, `t` the admission or visit table, a page of them in order.
QString listSql(const QString& columns, const QString& table, const QString& t, const Criteria& c,
                const Page& page, QVariantList& params) {
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table +
                  QLatin1Char(' ') + t + QLatin1Char(' ') + masterJoin(c) +
                  QStringLiteral(" Patient_Data..tbMaster m ON m.HospNum = %1.HospNum").arg(t);
    QString where = whereClause(c, t, page.lastName, params);
    const SortKeys keys = sortKeys(c, t);
    if (!page.fromTheStart())
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                 afterCondition(keys, page, params);
    return sql + where + orderBy(keys, page, params);
}

QString admissionsSql(const Criteria& c, const Page& page, QVariantList& params) {
    return listSql(QStringLiteral("p.IDNum, m.LastName, m.FirstName, m.MiddleName, p.BillingDate, "
                                  "p.DcrDate, p.AccountNum, p.HospNum, p.RoomID"),
                   QStringLiteral("Patient_Data..tbPatient"), QStringLiteral("p"), c, page, params);
}

QString visitsSql(const Criteria& c, const Page& page, QVariantList& params) {
    return listSql(QStringLiteral("o.IDNum, m.LastName, m.FirstName, m.MiddleName, o.BillingDate, "
                                  "o.DcrDate, o.AccountNum, o.HospNum, '' AS RoomID"),
                   QStringLiteral("Patient_Data..tbOutPatient"), QStringLiteral("o"), c, page,
                   params);
}

// Admissions and visits, each a page walked in the name index's order, merged into one page by
// the engine, whose collation decides the caseless order. An ORDER BY over the two together
// would make SQLite scan both tables instead of searching the name index.
QString bothSql(const Criteria& c, const Page& page, QVariantList& params) {
    const QString admissions = admissionsSql(c, page, params);
    const QString visits = visitsSql(c, page, params);
    return QStringLiteral("SELECT * FROM (SELECT * FROM (%1) a UNION ALL SELECT * FROM (%2) v) "
                          "found")
               .arg(admissions, visits) +
           orderBy(sortKeys(QStringLiteral("COALESCE(found.LastName, '')"), QStringLiteral("found"),
                            QStringLiteral("found")),
                   page, params);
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
