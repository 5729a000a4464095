#pragma once

#include <QString>
#include <QVariantList>
#include <QVector>

namespace db {

class Connection;

// Inserts `rows` in as few statements as the engines take: `insert` ("INSERT INTO t (a, b)")
// with one `row` ("(?, ?)") per row, each row's values bound in turn. The rows go in in their
// order, so an identity column numbers them as given. Returns the rows inserted.
int insertRows(Connection& c, const QString& insert, const QString& row,
               const QVector<QVariantList>& rows);

} // namespace db
