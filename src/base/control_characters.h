#pragma once

#include <QString>

namespace base {

// A control character other than tab, line feed or carriage return: nothing a clerk means to
// type, and a NUL is one the server cannot keep at all.
bool isRefusedControlCharacter(QChar c);

// Where the first such character of `text` stands, or -1.
qsizetype firstRefusedControlCharacter(const QString& text);

// The text around position `at` as far as a clerk would need to find it again, the character
// there spelled out ("Blk 4[U+000B]Lot 7").
QString controlCharacterExcerpt(const QString& text, qsizetype at);

} // namespace base
