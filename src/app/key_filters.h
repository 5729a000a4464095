#pragma once

#include <QString>

namespace app {

// Key filters for text boxes: each takes the character code of the key pressed and returns
// the code to keep; 0 swallows the key. Backspace (8), Tab (9), Enter (13) and Esc (27) are the
// editing keys.

// a..z become A..Z, an apostrophe a back-quote; every other key is kept.
int UpperKey(int key);
// Upper-cases a..z in the caller's `key` too, then keeps it when it is one of `allowed` or an
// editing key.
int FilterKey(const QString& allowed, int& key);
// For a list typed with separators: a comma is swallowed when the text already holds one, and
// on an empty text a comma or a blank is swallowed.
int FilterSeparator(const QString& text, int key);

} // namespace app
