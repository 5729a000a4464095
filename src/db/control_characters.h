#pragma once

#include <QVariantList>

namespace db {

// Raises a DbError, showing where, when a text among `values` holds a control character other
// than tab, line feed or carriage return: the server cannot keep a NUL at all, and none of the
// others is anything a clerk means to type. Alike on both engines, before anything is sent.
void refuseControlCharacters(const QVariantList& values);

} // namespace db
