#include "server/procedures/patient_lists.h"
#include "base/dates.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "db/sqlite_functions.h"
#include "server/procedures/procedures.h"

#include <QRegularExpression>
#include <algorithm>
#include <tuple>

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
// in `params`.
QString whereClause(const Criteria& c, const QString& t, QVariantList& params) {
    QStringList conditions;
    if (!c.name.isEmpty()) {
        const QString lastName = c.name.section(QLatin1Char(','), 0, 0).trimmed();
        // Both sides folded by the one rule, within a range of the caseless name index.
        if (!lastName.isEmpty()) {
            const QString folded = db::foldCase(lastName);
            if (const QString ascii = asciiPrefix(folded); !ascii.isEmpty()) {
                conditions << QStringLiteral("m.LastName COLLATE NOCASE >= ?");
                params << ascii;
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

QString admissionsSql(const Criteria& c, QVariantList& params) {
    return QStringLiteral("SELECT p.IDNum, m.LastName, m.FirstName, m.MiddleName, p.BillingDate, "
                          "p.DcrDate, p.AccountNum, p.HospNum, p.RoomID "
                          "FROM Patient_Data..tbPatient p ") +
           masterJoin(c) + QStringLiteral(" Patient_Data..tbMaster m ON m.HospNum = p.HospNum") +
           whereClause(c, QStringLiteral("p"), params);
}

QString visitsSql(const Criteria& c, QVariantList& params) {
    return QStringLiteral("SELECT o.IDNum, m.LastName, m.FirstName, m.MiddleName, o.BillingDate, "
                          "o.DcrDate, o.AccountNum, o.HospNum, '' AS RoomID "
                          "FROM Patient_Data..tbOutPatient o ") +
           masterJoin(c) + QStringLiteral(" Patient_Data..tbMaster m ON m.HospNum = o.HospNum") +
           whereClause(c, QStringLiteral("o"), params);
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
    // Sorted here: an ORDER BY over the admissions and visits together makes SQLite scan both
    // tables instead of searching the name index. Each row's key is read once, not at every
    // comparison.
    struct Key {
        QString lastName, firstName, idNum;
        int row;
    };
    QVector<Key> keys;
    keys.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        keys.push_back({rows[i][1].toString(), rows[i][2].toString(), rows[i][0].toString(), i});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return std::tie(a.lastName, a.firstName, a.idNum) <
               std::tie(b.lastName, b.firstName, b.idNum);
    });
    QVector<QVector<QVariant>> sorted;
    sorted.reserve(rows.size());
    for (const Key& key : keys)
        sorted.push_back(std::move(rows[key.row]));
    return db::Recordset(columns, std::move(sorted));
}

} // namespace

PatientListQuery patientListQuery(PatientListKind kind, const QVariantList& args) {
    PatientListQuery q;
    switch (kind) {
    case PatientListKind::OutPatients:
        q.sql = visitsSql(criteriaOf(args, false), q.params);
        break;
    case PatientListKind::InPatients:
        q.sql = admissionsSql(criteriaOf(args, true), q.params);
        break;
    case PatientListKind::Both: {
        const Criteria criteria = criteriaOf(args, true);
        q.sql = admissionsSql(criteria, q.params);
        // Visits have no room, so a room search finds admissions only.
        if (criteria.room.isEmpty())
            q.sql += QStringLiteral(" UNION ALL ") + visitsSql(criteria, q.params);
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
