#include "server/procedures/summed_lines.h"

#include "db/connection.h"
#include "server/procedures/ledger.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace server::bill {

namespace {

const QString kRevenueCode =
    QStringLiteral("LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID ");

// The sums straight from the summary index, without reading a line. Every empty LIMIT keeps
// SQLite from moving a summary's rules into the sums, where they would be tested on every line
// instead of once per sum.
QString sumsSql(const QString& idNum, const QString& postedUpTo) {
    // A refund's "FP" line of kind "D" names the doctor whose payment it gives back.
    const QString doctor =
        QStringLiteral("CASE WHEN DrCr = 'P' OR (RevenueID = 'FP' AND DrCr = 'D') THEN Item END");
    return QStringLiteral("SELECT IDNum, RevenueID, DrCr, %3 AS ItemID, SUM(Total) AS Amount "
                          "FROM (SELECT IDNum, RevenueID, DrCr, ItemID AS Item, SUM(Amount) AS "
                          "Total FROM %1 WHERE IDNum = ?%2 GROUP BY IDNum, RevenueID, DrCr, ItemID "
                          "LIMIT -1) S GROUP BY IDNum, RevenueID, DrCr, %3 LIMIT -1")
        .arg(ledgerTable(idNum),
             postedUpTo.isEmpty() ? QString() : QStringLiteral(" AND TransDate <= ?"), doctor);
}

// The sums of the bill last summed on a connection, as the JSON array the summaries read back.
struct Kept {
    QString connection;
    QString idNum;
    QVector<qint64> mark;
    QString sums;
};

const QString& keptSums(db::Connection& c, const QString& idNum) {
    static Kept kept;
    // Marked before reading: a change made meanwhile only makes the next reading read again.
    // Both ledgers are kept in Billing.
    const QVector<qint64> mark = c.changeMark(QStringLiteral("Billing"));
    if (kept.connection == c.uniqueName() && kept.idNum == idNum && kept.mark == mark)
        return kept.sums;
    QJsonArray sums;
    for (db::Recordset r = c.query(sumsSql(idNum, {}), {idNum}); !r.eof(); r.next())
        sums.append(QJsonArray{QJsonValue::fromVariant(r.field(QStringLiteral("RevenueID"))),
                               QJsonValue::fromVariant(r.field(QStringLiteral("DrCr"))),
                               QJsonValue::fromVariant(r.field(QStringLiteral("ItemID"))),
                               QJsonValue::fromVariant(r.field(QStringLiteral("Amount")))});
    kept = {c.uniqueName(), idNum, mark,
            QString::fromUtf8(QJsonDocument(sums).toJson(QJsonDocument::Compact))};
    return kept.sums;
}

} // namespace

SummedLines summedLines(db::Connection& c, const QString& idNum, const QString& postedUpTo) {
    const QString bill = idNum.trimmed();
    // A transaction could roll back what was summed; a cut-off is a report's own reading; the
    // server sums in place, where no change mark tells another workstation's posting.
    if (!postedUpTo.isEmpty() || c.inTransaction() || c.onServer())
        return {QStringLiteral("FROM (%1) B ").arg(sumsSql(bill, postedUpTo)) + kRevenueCode,
                postedUpTo.isEmpty() ? QVariantList{bill} : QVariantList{bill, postedUpTo}};
    return {QStringLiteral("FROM (SELECT ? AS IDNum, json_extract(value, '$[0]') AS RevenueID, "
                           "json_extract(value, '$[1]') AS DrCr, json_extract(value, '$[2]') AS "
                           "ItemID, json_extract(value, '$[3]') AS Amount FROM json_each(?)) B ") +
                kRevenueCode,
            {bill, keptSums(c, bill)}};
}

} // namespace server::bill
