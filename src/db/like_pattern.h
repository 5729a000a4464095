#pragma once

#include <QString>

namespace db {

// Typed text as a LIKE pattern that matches it literally, "%" and "_" included; the statement
// says ESCAPE '\' after the LIKE.
QString likeLiteral(const QString& text);

} // namespace db
