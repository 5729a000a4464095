/*
 * Turns each allocation line, itself a list of sixteen values, into one row for db::insertRows.
 * The two key values pass through key(), the six amount positions and a non-blank ExcessHMO go
 * through base::toNumber, and the rest are copied as sent. insertRows then gets the column list,
 * one placeholder group and all the rows.
 */
#include "server/procedures/allocation_rows.h"

#include "base/numbers.h"
#include "db/row_insert.h"

#include <QVector>

namespace server {

namespace {

// In TrimmedEnd mode the key is read as text and only trailing whitespace is dropped, so " 12  "
// becomes " 12"; leading blanks stay.
QVariant key(const QVariant& value, StoredKeys keys) {
    if (keys == StoredKeys::AsSent)
        return value;
    QString text = value.toString();
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

void insertAllocationRows(db::Connection& c, const QString& table, const QVariantList& lines,
                          StoredKeys keys) {
    QVector<QVariantList> rows;
    rows.reserve(lines.size());
    for (const QVariant& line : lines) {
        const QVariantList a = line.toList();
        const auto amount = [&a](int i) { return base::toNumber(a.value(i).toString()); };
        // Trimmed first so that an ExcessHMO of only spaces counts as blank and is stored as none
        // rather than as a number.
        const QString excessHmo = a.value(14).toString().trimmed();
        rows << QVariantList{a.value(0),  key(a.value(1), keys),
                             key(a.value(2), keys),
                             a.value(3),  amount(4),
                             amount(5),   amount(6),
                             amount(7),   amount(8),
                             a.value(9),  a.value(10),
                             amount(11),  a.value(12),
                             a.value(13), excessHmo.isEmpty() ? QVariant() : QVariant(base::toNumber(excessHmo)),
                             a.value(15)};
    }
    db::insertRows(c,
                   QStringLiteral("INSERT INTO %1 (IDNum, RevenueID, ItemID, Description, Amount, "
                                  "PHIC, HMO, Excess, Discount, DrCr, LGRP, Payment, MedicareType, "
                                  "Accountnum, ExcessHMO, TransDate)")
                       .arg(table),
                   QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), rows);
}

} // namespace server
