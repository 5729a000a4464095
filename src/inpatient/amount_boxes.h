#pragma once

class QLineEdit;

namespace inpatient {

// Selects the whole text whenever `box` gains the focus.
void selectAllOnFocus(QLineEdit* box);

} // namespace inpatient
