/*
 * Binds the clerk's typed text into a search query's arguments and runs the query's procedure.
 * `run` replaces "##" in string arguments first, while `runUnchanged` sends the arguments exactly
 * as stored.
 */
#include "components/search_query.h"

#include "db/connection.h"

namespace components {

namespace {
const QString kMark = QStringLiteral("##");
}

QVariantList SearchQuery::boundArguments(const QString& criterion) const {
    QVariantList bound;
    bound.reserve(arguments.size());
    for (const QVariant& argument : arguments) {
        // Only QString arguments containing "##" are copied and rewritten, e.g. "%##%" with "AB"
        // becomes "%AB%". The copy is needed because `replace` edits in place and `argument` is
        // const; other types pass through untouched.
        if (argument.typeId() == QMetaType::QString &&
            argument.toString().contains(kMark, Qt::CaseSensitive))
            bound << QString(argument.toString()).replace(kMark, criterion, Qt::CaseSensitive);
        else
            bound << argument;
    }
    return bound;
}

db::Recordset SearchQuery::run(db::Connection& connection, const QString& criterion) const {
    return connection.call(procedure, boundArguments(criterion));
}

db::Recordset SearchQuery::runUnchanged(db::Connection& connection) const {
    return connection.call(procedure, arguments);
}

} // namespace components
