#pragma once

#include <QString>

namespace ui {

// From now on, for every text box of the program (a box, a grid's cell editor, a search, an
// input box, a remarks box), once for the run:
// - an edit of the clerk's that brings a control character other than tab or a line break, as
//   a paste from another program can, is refused: the box keeps what it held and the clerk is
//   told why;
// - in a one-line box, each run of tabs and line breaks such an edit brings becomes one blank;
// - an Alt+letter that no control claimed types nothing (the window still sees the key).
// What the program writes there (a stored text) stays as it is, control characters and all.
void guardTypedText();

// What the clerk is told when `text` was refused.
QString typedControlCharacterMessage(const QString& text);

} // namespace ui
