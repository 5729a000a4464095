#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace components {

// The list query of a search dialog: a procedure and its arguments, where "##" in an argument
// stands for the text the clerk typed. The typed text only ever reaches the server bound.
struct SearchQuery {
    QString procedure;
    QVariantList arguments;

    bool isEmpty() const { return procedure.isEmpty(); }
    // The arguments with every "##" (case-sensitive) replaced by `criterion`.
    QVariantList boundArguments(const QString& criterion) const;
    db::Recordset run(db::Connection& connection, const QString& criterion) const;
    // The arguments as given, "##" left in place.
    db::Recordset runUnchanged(db::Connection& connection) const;
};

} // namespace components
