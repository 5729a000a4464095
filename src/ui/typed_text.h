#pragma once

#include <QString>

namespace ui {

// From now on every text box of the program (a box, a grid's cell editor, a search, an input
// box, a remarks box) refuses an edit of the clerk's that brings a control character other than
// tab or a line break, as a paste from another program can: the box keeps what it held and the
// clerk is told why. What the program writes there (a stored text) stays as it is, control
// characters and all. Once for the run.
void refuseTypedControlCharacters();

// What the clerk is told when `text` was refused.
QString typedControlCharacterMessage(const QString& text);

} // namespace ui
