#include "server/procedures/summed_lines.h"

#include "db/connection.h"
#include "db/row.h"
#include "server/procedures/ledger.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace server::bill {

namespace {

const QString kRevenueCode =
    QStringLiteral("LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID ");

// The sums of the lines on `tables` that `where` keeps, straight from the summary index, without
// reading a line. The sums per line code are made once before the doctors' are drawn from them
// (regrouping them in place is twice as slow), and the empty LIMIT keeps SQLite from moving a
// summary's rules into the sums, where they would be tested on every line instead of once per
// sum.
QString sumsSql(const QStringList& tables, const QString& where) {
    // A refund's "FP" line of kind "D" names the doctor whose payment it gives back.
    const QString doctor =
        QStringLiteral("CASE WHEN DrCr = 'P' OR (RevenueID = 'FP' AND DrCr = 'D') THEN Item END");
    QStringList perLedger;
    for (const QString& table : tables)
        perLedger << QStringLiteral("SELECT IDNum, RevenueID, DrCr, ItemID AS Item, SUM(Amount) "
                                    "AS Total FROM %1 %2 GROUP BY IDNum, RevenueID, DrCr, ItemID")
                         .arg(table, where);
    return QStringLiteral("WITH L AS MATERIALIZED (%1) SELECT IDNum, RevenueID, DrCr, %2 AS "
                          "ItemID, SUM(Total) AS Amount FROM L GROUP BY IDNum, RevenueID, DrCr, "
                          "%2 LIMIT -1")
        .arg(perLedger.join(QLatin1String(" UNION ALL ")), doctor);
}

QString billSumsSql(const QString& idNum, const QString& postedUpTo) {
    return sumsSql({ledgerTable(idNum)}, postedUpTo.isEmpty()
                                           ? QStringLiteral("WHERE IDNum = ?")
                                           : QStringLiteral("WHERE IDNum = ? AND TransDate <= ?"));
}

// Sums read once, as the JSON array the summaries read back.
QString sumsJson(db::Connection& c, const QString& sql, const QVariantList& binds) {
    QJsonArray sums;
    c.forEachRow(sql, binds, [&sums](const db::Row& r) {
        QJsonArray sum;
        for (int column = 0; column < r.columnCount(); ++column)
            sum.append(QJsonValue::fromVariant(r.value(column)));
        sums.append(sum);
    });
    return QString::fromUtf8(QJsonDocument(sums).toJson(QJsonDocument::Compact));
}

SummedLines fromJson(db::Connection& c, const QString& sums) {
    static const QList<db::JsonColumn> columns{{QStringLiteral("IDNum")},
                                               {QStringLiteral("RevenueID")},
                                               {QStringLiteral("DrCr")},
                                               {QStringLiteral("ItemID")},
                                               {QStringLiteral("Amount"), true}};
    return {c.backend().jsonRowsSql(columns), {sums}};
}

QString parenthesized(const QString& sql) {
    return QLatin1Char('(') + sql + QLatin1Char(')');
}

// Sums read on a connection under a change mark of their ledger.
struct Kept {
    QString connection;
    QString idNum;
    QVector<qint64> mark;
    QString sums;
};

// The sums `sql` reads, read again only when the mark differs from the one they were read
// under. Marked before reading: a change made meanwhile only makes the next reading read again.
const QString& keptSums(Kept& kept, db::Connection& c, const QString& idNum,
                        const QVector<qint64>& mark, const QString& sql,
                        const QVariantList& binds) {
    if (kept.connection == c.uniqueName() && kept.idNum == idNum && kept.mark == mark)
        return kept.sums;
    kept = {c.uniqueName(), idNum, mark, sumsJson(c, sql, binds)};
    return kept.sums;
}

QVector<qint64> ledgerMark(db::Connection& c, const QString& ledger) {
    return c.changeMark(ledger.section(QStringLiteral(".."), 0, 0),
                        ledger.section(QStringLiteral(".."), 1));
}

} // namespace

QString SummedLines::from() const {
    return QStringLiteral("FROM %1 B ").arg(sums) + kRevenueCode;
}

SummedLines summedLines(db::Connection& c, const QString& idNum, const QString& postedUpTo) {
    const QString bill = idNum.trimmed();
    // A cut-off is a report's own reading; without a mark nothing read can be kept.
    const QVector<qint64> mark =
        postedUpTo.isEmpty() ? ledgerMark(c, ledgerTable(bill)) : QVector<qint64>();
    if (mark.isEmpty())
        return {parenthesized(billSumsSql(bill, postedUpTo)),
                postedUpTo.isEmpty() ? QVariantList{bill} : QVariantList{bill, postedUpTo}};
    static Kept kept;
    return fromJson(c, keptSums(kept, c, bill, mark, billSumsSql(bill, {}), {bill}));
}

SummedLines admissionSums(db::Connection& c) {
    const QString ledger = QStringLiteral("Billing..tbBillDailyBill");
    const QString sql = sumsSql({ledger}, QString());
    // Read in one pass over the index for the readings that follow, which would each pass over
    // it again; kept, apart from a bill's, while the ledger does not change.
    const QVector<qint64> mark = ledgerMark(c, ledger);
    if (mark.isEmpty())
        return fromJson(c, sumsJson(c, sql, {}));
    static Kept kept;
    return fromJson(c, keptSums(kept, c, QString(), mark, sql, {}));
}

SummedLines billSums(db::Connection& c, const QString& bills, const QVariantList& binds,
                     const QString& postedUpTo) {
    // A bill's number is read without its blanks, as a single bill's reading takes it.
    QString where = QStringLiteral("WHERE IDNum IN (SELECT TRIM(IDNum) FROM (%1) A)").arg(bills);
    QVariantList values = binds;
    if (!postedUpTo.isEmpty()) {
        where += QStringLiteral(" AND TransDate <= ?");
        values << postedUpTo;
    }
    const QStringList ledgers{QStringLiteral("Billing..tbBillDailyBill"),
                              QStringLiteral("Billing..tbBillOPDailyOut")};
    // Read where they are summed: the readings of so many bills read them in one statement.
    return {parenthesized(sumsSql(ledgers, where)), values + values};
}

} // namespace server::bill
