#include "base/convert.h"
#include "base/dates.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

#include <QRegularExpression>

namespace server {

namespace {

const QString kLogins =
    QStringLiteral("SELECT l.EmployeeID, COALESCE(u.EmployeeName, '') AS Name, l.LoginDate, "
                   "l.LogOutDate AS LogoutDate, l.Remarks "
                   "FROM Billing..tbBilling_UserLogin l "
                   "LEFT JOIN Billing..tbBilling_Users u ON u.EmployeeID = l.EmployeeID ");
// Employee IDs compare as the server's text columns do: trailing blanks and case ignored.
const QString kSameEmployee = QStringLiteral("UPPER(RTRIM(l.EmployeeID)) = UPPER(RTRIM(?)) ");
const QString kOrder = QStringLiteral("ORDER BY l.LoginDate, l.EmployeeID");

std::optional<QDateTime> dateArgument(const QVariant& value) {
    return base::parseDateTime(base::toText(value).trimmed());
}

// "... LIKE '%905%'" would also find 9050 and 1905: the number must be a whole token of the
// remarks, tokens being separated by blanks, "#" and ";".
bool mentions(const QString& remarks, const QString& token) {
    static const QRegularExpression separators(QStringLiteral("[ #;]"));
    return remarks.split(separators, Qt::SkipEmptyParts).contains(token, Qt::CaseInsensitive);
}

db::Recordset loginsInRange(db::Connection& c, const QVariantList& a) {
    const auto start = dateArgument(a.value(2));
    const auto end = dateArgument(a.value(3));
    if (!start || !end)
        return c.query(kLogins + QStringLiteral("WHERE 0 = 1"));
    QVariantList bound{base::sqlDateTime(start->date().startOfDay()),
                       end->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))};
    QString where = QStringLiteral("WHERE l.LoginDate >= ? AND l.LoginDate <= ? ");
    if (base::toText(a.value(0)) == QLatin1String("4")) {
        where += QStringLiteral("AND ") + kSameEmployee;
        bound << a.value(1);
    }
    return c.query(kLogins + where + kOrder, bound);
}

db::Recordset loginsMentioning(db::Connection& c, const QVariantList& a) {
    db::Recordset inRange = loginsInRange(c, a);
    const QString idNum = base::toText(a.value(1)).trimmed();
    db::Recordset found(inRange.columns(), {});
    for (; !inRange.eof(); inRange.next()) {
        if (!mentions(inRange.text("Remarks"), idNum))
            continue;
        QVector<QVariant> row;
        for (int i = 0; i < inRange.columns().size(); ++i)
            row << inRange.field(i);
        found.addRow(row);
    }
    return found;
}

db::Recordset oneLogin(db::Connection& c, const QVariantList& a) {
    const auto at = dateArgument(a.value(2));
    if (!at)
        return c.query(kLogins + QStringLiteral("WHERE 0 = 1"));
    return c.query(kLogins + QStringLiteral("WHERE ") + kSameEmployee +
                       QStringLiteral("AND l.LoginDate >= ? AND l.LoginDate < ? ") + kOrder,
                   {a.value(1), base::sqlDateTime(*at), base::sqlDateTime(at->addSecs(1))});
}

} // namespace

void registerUserLogs(db::ProcedureRegistry& registry) {
    // (mode, text, start, end) session-log rows EmployeeID, Name, LoginDate, LogoutDate,
    // Remarks: '3' the logins from the start day to the end time, '4' those of the employee
    // `text`, '5' those whose remarks name the admission number `text`; '2' the one login of
    // the employee `text` at the time `start`. A date that does not read gives no rows.
    registry.add(QStringLiteral("Billing..sp_Billing_Search_User"),
                 [](db::Connection& c, const QVariantList& a) {
                     const QString mode = base::toText(a.value(0)).trimmed();
                     if (mode == QLatin1String("2"))
                         return oneLogin(c, a);
                     if (mode == QLatin1String("5"))
                         return loginsMentioning(c, a);
                     if (mode == QLatin1String("3") || mode == QLatin1String("4"))
                         return loginsInRange(c, a);
                     return c.query(kLogins + QStringLiteral("WHERE 0 = 1"));
                 });
}

} // namespace server
