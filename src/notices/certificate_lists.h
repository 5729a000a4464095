#pragma once

#include "notices/certificate_rules.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace db {
class Recordset;
}
namespace ui {
class TallyGrid;
}

namespace notices {

// One column of a search grid: width in twips (0 hides it) and its heading.
struct GridColumn {
    int width = 0;
    QString title;
};
using GridLayout = QVector<GridColumn>;

// A cell as the grid shows it, with the value it stands for where the text cannot give it
// back exactly (a date).
struct GridCell {
    QString text;
    QVariant value;
};
using GridRow = QVector<GridCell>;

// The procedure certificates' list: ten columns, the issuing user's in the hidden last one.
GridLayout procedureCertificateLayout();
QVector<GridRow> procedureCertificateRows(db::Recordset& rows);
// The choice a row makes; a row without a number (the blank row) makes none.
ProcedurePick procedurePickOf(const GridRow& row);

// The admitted patients' search: eleven columns laid out by kind and mode.
GridLayout admissionLayout(int kind, bool patientMode);
QVector<GridRow> admissionRows(db::Recordset& rows, int kind, bool patientMode);
// What the mode and kind hand back from a row; the blank row hands back nothing.
AdmissionPick admissionPickOf(const GridRow& row, int kind, bool patientMode);

// Sets the grid to the layout's columns, widths and headings (row 0).
void applyLayout(ui::TallyGrid& grid, const GridLayout& layout);
// The heading row and exactly one row per entry, or one blank row when there is none; the
// first row becomes the current one.
void fillGrid(ui::TallyGrid& grid, const QVector<GridRow>& rows);
// A row's cells with the values kept beside their text.
GridRow gridRow(const ui::TallyGrid& grid, int row);

} // namespace notices
