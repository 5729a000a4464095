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

// A ledger and the condition (over its values) that keeps the lines to sum.
struct LinesOf {
    QString table;
    QString condition;
};

// The sums of the lines each ledger's condition keeps (each condition with `values`), straight
// from the summary index, without reading a line: the hospital's lines per code and the doctors'
// lines also per doctor, each grouped in the index's own order (regrouping the lines per code
// after summing them per item sorts every line). The empty LIMIT keeps SQLite from moving a
// summary's rules into the sums, where they would be tested on every line instead of once per
// sum. A bill's sums of one code and side are one row per ledger.
SummedLines ledgerSums(const QList<LinesOf>& ledgers, const QVariantList& values) {
    // A refund's "FP" line of kind "D" names the doctor whose payment it gives back.
    const QString doctors = QStringLiteral("(COALESCE(DrCr, '') = 'P' OR (COALESCE(RevenueID, '') "
                                           "= 'FP' AND COALESCE(DrCr, '') = 'D'))");
    QStringList sums;
    QVariantList binds;
    for (const LinesOf& ledger : ledgers) {
        const QString where = ledger.condition.isEmpty()
                                  ? QStringLiteral("WHERE")
                                  : QStringLiteral("WHERE %1 AND").arg(ledger.condition);
        sums << QStringLiteral("SELECT IDNum, RevenueID, DrCr, NULL AS ItemID, SUM(Amount) AS "
                               "Amount FROM %1 %2 NOT %3 GROUP BY IDNum, RevenueID, DrCr")
                    .arg(ledger.table, where, doctors)
             << QStringLiteral("SELECT IDNum, RevenueID, DrCr, ItemID, SUM(Amount) AS Amount "
                               "FROM %1 %2 %3 GROUP BY IDNum, RevenueID, DrCr, ItemID")
                    .arg(ledger.table, where, doctors);
        binds << values << values;
    }
    return {QStringLiteral("(%1 LIMIT -1)").arg(sums.join(QLatin1String(" UNION ALL "))), binds};
}

SummedLines billLedgerSums(const QString& idNum, const QString& postedUpTo) {
    if (postedUpTo.isEmpty())
        return ledgerSums({{ledgerTable(idNum), QStringLiteral("IDNum = ?")}}, {idNum});
    return ledgerSums({{ledgerTable(idNum), QStringLiteral("IDNum = ? AND TransDate <= ?")}},
                      {idNum, postedUpTo});
}

// Sums read once, as the JSON array the summaries read back.
QString sumsJson(db::Connection& c, const SummedLines& read) {
    QJsonArray sums;
    c.forEachRow(
        QStringLiteral("SELECT IDNum, RevenueID, DrCr, ItemID, Amount FROM %1 S").arg(read.sums),
        read.binds, [&sums](const db::Row& r) {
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

// Sums read on a connection under a change mark of their ledger.
struct Kept {
    QString connection;
    QString idNum;
    QVector<qint64> mark;
    QString sums;
};

// The sums `read` reads, read again only when the mark differs from the one they were read
// under. Marked before reading: a change made meanwhile only makes the next reading read again.
const QString& keptSums(Kept& kept, db::Connection& c, const QString& idNum,
                        const QVector<qint64>& mark, const SummedLines& read) {
    if (kept.connection == c.uniqueName() && kept.idNum == idNum && kept.mark == mark)
        return kept.sums;
    kept = {c.uniqueName(), idNum, mark, sumsJson(c, read)};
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
        return billLedgerSums(bill, postedUpTo);
    static Kept kept;
    return fromJson(c, keptSums(kept, c, bill, mark, billLedgerSums(bill, {})));
}

SummedLines admissionSums(db::Connection& c) {
    const QString ledger = QStringLiteral("Billing..tbBillDailyBill");
    const SummedLines read = ledgerSums({{ledger, QString()}}, {});
    // Read in one pass over the index for the readings that follow, which would each pass over
    // it again; kept, apart from a bill's, while the ledger does not change.
    const QVector<qint64> mark = ledgerMark(c, ledger);
    if (mark.isEmpty())
        return fromJson(c, sumsJson(c, read));
    static Kept kept;
    return fromJson(c, keptSums(kept, c, QString(), mark, read));
}

SummedLines billSums(const QString& bills, const QVariantList& binds, const QString& postedUpTo) {
    // A bill's lines are those on its own ledger, as a single bill's reading takes them; its
    // number is read without its blanks, as there.
    const QString admission = isAdmissionNumberSql(QStringLiteral("TRIM(A.IDNum)"));
    const auto linesOf = [&](const QString& table, const QString& kind) {
        QString condition =
            QStringLiteral("IDNum IN (SELECT TRIM(IDNum) FROM (%1) A WHERE %2)").arg(bills, kind);
        if (!postedUpTo.isEmpty())
            condition += QStringLiteral(" AND TransDate <= ?");
        return LinesOf{table, condition};
    };
    QVariantList values = binds;
    if (!postedUpTo.isEmpty())
        values << postedUpTo;
    // Read where they are summed: the readings of so many bills read them in one statement.
    return ledgerSums(
        {linesOf(QStringLiteral("Billing..tbBillDailyBill"), admission),
         linesOf(QStringLiteral("Billing..tbBillOPDailyOut"), QStringLiteral("NOT ") + admission)},
        values);
}

} // namespace server::bill
