/*
 * Fills and maintains the doctors' grid of the PHIC estimate dialog. A code typed in column 0 is
 * looked up through the shared Doctor component, and a match fills the name and the two PHIC fee
 * amounts. A right click on a named row shows the kind menu, whose choice writeKind stores in
 * column 4. After a grid entry, and after the kind menu has closed, ApplyPFLimits recomputes the
 * fee limits over the whole grid model, using the surgeon allowance of the chosen type and checked
 * case.
 */
#include "app/lookups.h"
#include "base/typed_amount.h"
#include "components/medicare.h"
#include "phic/frmMedComputation.h"
#include "phic/phic_components.h"
#include "ui/GridEntry.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace phic {

// Reads the Found fields of the last successful FindDoctor, so it may only follow a FindDoctor
// that returned true. The code goes to column 0 and the edit text, the name to column 1, and this
// admission's Medicare PF amounts for kinds 1 and 2 to columns 2 and 3.
void frmMedComputation::fillDoctorRow() {
    components::Doctor& found = doctor();
    const int row = geDoctor->Row();
    const QString code = found.FoundDoctorCode;
    geDoctor->setEditText(code);
    geDoctor->setTextMatrix(row, 0, code);
    geDoctor->setTextMatrix(row, 1, found.FoundDoctorName);
    geDoctor->setTextMatrix(row, 2, amountText(app::GetMedicarePF(m_idNum, code, 1)));
    geDoctor->setTextMatrix(row, 3, amountText(app::GetMedicarePF(m_idNum, code, 2)));
}

// Blanks every cell of the current row except the code in column 0, then puts the cursor on the
// name column.
void frmMedComputation::clearDoctorRow() {
    for (int col = 1; col < geDoctor->Cols(); ++col)
        geDoctor->setTextMatrix(geDoctor->Row(), col, QString());
    geDoctor->setCol(1);
}

// Three cases. A typed code is looked up, and a code that is not found leaves the row as it was.
// An empty entry over a row that already has a code clears the rest of that row. An empty entry
// over an empty row fills it only if a lookup with the empty string succeeds. The limits are
// reapplied in every case.
void frmMedComputation::geDoctor_EntryMade() {
    const QString entry = geDoctor->EditText();
    if (!entry.isEmpty()) {
        if (doctor().FindDoctor(entry))
            fillDoctorRow();
    } else if (!geDoctor->TextMatrix(geDoctor->Row(), 0).isEmpty()) {
        clearDoctorRow();
    } else if (doctor().FindDoctor(QString())) {
        fillDoctorRow();
    }
    ApplyPFLimits();
}

// A typed PHIC fee shows in the grids' one amount form.
void frmMedComputation::geDoctor_Changed() {
    // Starts at row 1, past the heading row; a cell that does not parse as an amount keeps its
    // typed text.
    for (int row = 1; row < geDoctor->Rows(); ++row)
        if (const auto fee = base::parseAmount(geDoctor->TextMatrix(row, 3)))
            geDoctor->setTextMatrix(row, 3, amountText(*fee));
}

// Acts only on Enter (key 13) in the code column. Unlike geDoctor_EntryMade, an empty entry always
// clears the row here, and the limits are not reapplied.
void frmMedComputation::geDoctor_KeyPressed(int& keyAscii) {
    if (keyAscii != 13 || geDoctor->Col() != 0)
        return;
    const QString entry = geDoctor->EditText();
    if (!entry.isEmpty()) {
        if (doctor().FindDoctor(entry))
            fillDoctorRow();
    } else {
        clearDoctorRow();
    }
}

// Only the right button (2) on a row that has a name opens the menu. The check marks are set only
// when column 4 holds P, S or A; any other value leaves the previous checks as they were.
void frmMedComputation::geDoctor_MouseButton(int& button, int, int, int) {
    if (button != 2)
        return;
    const int row = geDoctor->Row();
    if (geDoctor->TextMatrix(row, 1).isEmpty())
        return;
    const QString kind = geDoctor->TextMatrix(row, 4);
    if (kind == QLatin1String("P") || kind == QLatin1String("S") || kind == QLatin1String("A")) {
        mnuPhysician->setChecked(kind == QLatin1String("P"));
        mnuSurgeon->setChecked(kind == QLatin1String("S"));
        mnuAnes->setChecked(kind == QLatin1String("A"));
    }
    // m_popup returns only after the menu has closed, so the limits below already see the kind
    // chosen in it.
    m_popup(*mnuDoctors);
    ApplyPFLimits();
}

void frmMedComputation::writeKind(const QString& kind) {
    geDoctor->setTextMatrix(geDoctor->Row(), 4, kind);
}

// The surgeon's allowance is the chosen type's for the checked case type.
void frmMedComputation::ApplyPFLimits() {
    double allowance = 0;
    // The checked case's index picks a letter of "ABCD": index 2 gives "C". The type number is the
    // combo index plus one, and when SelectType fails the allowance stays 0.
    const QString letter = QString(QLatin1Char("ABCD"[int(checkedCase())]));
    if (medType().SelectType(QString::number(cmbType->currentIndex() + 1)))
        allowance = medType().SurgeonAllowance(letter);
    phic::ApplyPFLimits(geDoctor->model(), allowance);
}

} // namespace phic
