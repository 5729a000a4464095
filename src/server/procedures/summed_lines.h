#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

namespace server::bill {

// Posted lines summed per bill, department and side, and a doctor's lines also per doctor:
// all that the line rules of the bill's summaries read. `sums` is a table expression of them
// (IDNum, RevenueID, DrCr, ItemID, Amount); `binds` are its values, to be bound before any of the
// query's own.
struct SummedLines {
    QString sums;
    QVariantList binds;

    // A FROM clause naming the sums B joined with their revenue code R.
    QString from() const;
};

// The sums of the lines posted on the bill, or of those posted up to a cut-off. Outside a
// transaction the sums without a cut-off are read once and kept while the bill's ledger is not
// changed, so the lists and totals of one opening read the posted lines once.
SummedLines summedLines(db::Connection& c, const QString& idNum, const QString& postedUpTo);
// The sums of the lines of every admission (the in-patient ledger), for readings that weigh all
// admissions at once.
SummedLines admissionSums(db::Connection& c);
// The sums of the lines of the admissions and visits `bills` selects (a query of their numbers,
// IDNum, with its values `binds`), or of those posted up to a cut-off: read in one pass over
// both ledgers for them all, each bill's on its own ledger only, as summedLines() reads one.
SummedLines billSums(const QString& bills, const QVariantList& binds, const QString& postedUpTo);

} // namespace server::bill
