#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

namespace db {

class Connection;

// Told each statement a connection runs, in the engine's words with the values it binds, and
// each step of its transactions, in the order they go out (a read asked again on a new session
// is told again): what the benchmarks replay through the engine's own library.
// One for the run; none by default.
using StatementObserver =
    std::function<void(const Connection&, const QString& sql, const QVariantList& values)>;
void setStatementObserver(StatementObserver observer);

} // namespace db
