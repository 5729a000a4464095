#pragma once

class QLineEdit;

namespace ui {

// A grid's cell editor, laid over its cell: a click on it reaches the cell anew, as a click on a
// cell without the editor does. Its whole text is selected, so that what the clerk types then
// replaces the cell's text instead of going in where the click put the cursor.
void clickSelectsCellText(QLineEdit* editor);

} // namespace ui
