#pragma once

class QLineEdit;

namespace inpatient {

// Lets only the keys an amount box takes reach `box`: digits, ".", "+", "-" and control keys.
// Pasted or assigned text is not filtered.
void acceptAmountKeysOnly(QLineEdit* box);
// Selects the whole text whenever `box` gains the focus.
void selectAllOnFocus(QLineEdit* box);

} // namespace inpatient
