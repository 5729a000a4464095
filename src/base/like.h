#pragma once

#include <QString>

namespace base {

// BASIC Like with binary (case-sensitive) comparison: * any run, ? one character, # one digit,
// [abc] [a-z] [!a-z] character lists; [[] [*] [?] [#] match those characters literally.
// A malformed pattern (unclosed "[", descending range) matches nothing.
bool like(const QString& text, const QString& pattern);

} // namespace base
