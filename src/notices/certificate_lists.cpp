/*
 * Builds and reads the search grids of the certificate windows. A layout function gives each
 * column's width and heading, and a rows function turns a recordset into GridRow values of text
 * plus an optional exact value. fillGrid puts those rows into a ui::TallyGrid under its heading
 * row, and gridRow with the PickOf functions reads a chosen row back into the pick structs that
 * copyPick copies into a form. Columns are matched by position alone, so the layout, rows and pick
 * functions of one list must agree on every index.
 */
#include "notices/certificate_lists.h"

#include "base/dates.h"
#include "db/recordset.h"
#include "ui/tally_grid.h"

#include <QHash>
#include <QSignalBlocker>
#include <algorithm>

namespace notices {

namespace {

// The cell keeps no value, so its text is handed back as is when the row is picked.
GridCell textCell(const db::Recordset& rows, const char* field) {
    return {rows.text(QString::fromLatin1(field)), {}};
}

GridCell amountCell(const db::Recordset& rows, const char* field, const QString& pattern) {
    // A non-numeric field gives an empty cell rather than a formatted zero.
    return {listedAmount(rows.field(QString::fromLatin1(field)), pattern), {}};
}

// The date is listed as the workstation writes it and kept as stored, so a choice hands back
// the same date and time. Certificates of one day share their cell: a list of a thousand is
// read and written once per day.
class DateCells {
public:
    // Cells are cached by their stored text, so a repeated date costs one hash lookup. Text that
    // does not parse is shown as stored and carries no value, so cellDate later gives a null
    // QDateTime for it.
    GridCell operator()(const db::Recordset& rows, const char* field) {
        const QString stored = rows.text(QString::fromLatin1(field));
        const auto known = m_cells.constFind(stored);
        if (known != m_cells.constEnd())
            return *known;
        GridCell cell{stored, {}};
        if (const auto date = base::parseDateTime(stored))
            cell = {base::formatDateTime(*date, QStringLiteral("General Date")), *date};
        m_cells.insert(stored, cell);
        return cell;
    }

private:
    QHash<QString, GridCell> m_cells;
};

QString cellText(const GridRow& row, int column) {
    // Columns out of range read as empty, so a short row gives empty text instead of an index past
    // the end.
    return column < row.size() ? row[column].text : QString();
}

QDateTime cellDate(const GridRow& row, int column) {
    return column < row.size() ? row[column].value.toDateTime() : QDateTime();
}

bool isBlank(const GridRow& row) {
    // A row with no cells counts as blank too.
    return std::all_of(row.begin(), row.end(),
                       [](const GridCell& cell) { return cell.text.isEmpty(); });
}

// The list of saved certificates uses this pattern, while the patient-mode room rate uses the
// wider one below.
const QString kCertificatePattern = QStringLiteral("#####0.00");
const QString kPatientRatePattern = QStringLiteral("#######0.00");

} // namespace

GridLayout procedureCertificateLayout() {
    // Column 0 is the 250-wide selector column with no heading. The last column, of width 0, is
    // hidden and holds the issuing user's id.
    return {{250, {}},
            {1000, "Record #"},
            {1500, "LastName"},
            {2000, "FirstName"},
            {1500, "MiddleName"},
            {4000, "Procedure"},
            {1500, "Amount"},
            {4500, "Company"},
            {1500, "Transaction Date"},
            {0, {}}};
}

QVector<GridRow> procedureCertificateRows(db::Recordset& rows) {
    QVector<GridRow> result;
    DateCells dateCell;
    // The cell order must follow procedureCertificateLayout: the empty selector cell first, then
    // nine fields ending with UserId in the hidden column.
    for (rows.moveFirst(); !rows.eof(); rows.next())
        result.push_back({{},
                          textCell(rows, "RecordCount"),
                          textCell(rows, "LastName"),
                          textCell(rows, "FirstName"),
                          textCell(rows, "MiddleName"),
                          textCell(rows, "ProcName"),
                          amountCell(rows, "Amount", kCertificatePattern),
                          textCell(rows, "Company"),
                          dateCell(rows, "TransDate"),
                          textCell(rows, "UserId")});
    return result;
}

ProcedurePick procedurePickOf(const GridRow& row) {
    // Column 1 holds the record number. The blank row of an empty list has none, so it returns an
    // empty pick that copyPick ignores.
    if (cellText(row, 1).isEmpty())
        return {};
    return {cellText(row, 1), cellText(row, 2), cellText(row, 3), cellText(row, 4),
            cellText(row, 5), cellText(row, 6), cellText(row, 7), cellDate(row, 8)};
}

GridLayout admissionLayout(int kind, bool patientMode) {
    const bool room = kind == kRoomCertificate;
    // A hidden column still keeps its place as width 0 with no title, so every layout has eleven
    // columns and the indexes used by admissionRows stay valid.
    const auto show = [](bool shown, int width, const char* title) {
        return shown ? GridColumn{width, QString::fromLatin1(title)} : GridColumn{};
    };
    // Column 5 is Room for room certificates in both modes; otherwise it is Unavailable Drug,
    // shown only outside patient mode. A drug certificate in patient mode therefore shows only
    // Adm. #, Patient Name and Confinement Date.
    return {{250, {}},
            show(!patientMode, 1000, "Record #"),
            {1500, "Adm. #"},
            {3500, "Patient Name"},
            {2500, "Confinement Date"},
            room ? show(true, 1500, "Room") : show(!patientMode, 5000, "Unavailable Drug"),
            show(room, 2000, "Room Rate"),
            show(room, 2500, "Room Type"),
            show(room && !patientMode, 2000, "Unavailable Room"),
            show(!patientMode, 4500, "Company"),
            show(!patientMode, 1500, "Transaction Date")};
}

QVector<GridRow> admissionRows(db::Recordset& rows, int kind, bool patientMode) {
    const bool room = kind == kRoomCertificate;
    QVector<GridRow> result;
    DateCells dateCell;
    for (rows.moveFirst(); !rows.eof(); rows.next()) {
        // Eleven default cells, so any column left unfilled stays empty, matching the hidden
        // columns of admissionLayout.
        GridRow row(11);
        row[2] = textCell(rows, "IDNum");
        row[3] = textCell(rows, "PxName");
        row[4] = textCell(rows, "ConfinementDate");
        // Patient mode reads other field names (RoomID and RoomClass) and uses the wider rate
        // pattern. It fills no record number, company or date.
        if (patientMode) {
            if (room) {
                row[5] = textCell(rows, "RoomID");
                row[6] = amountCell(rows, "RoomRate", kPatientRatePattern);
                row[7] = textCell(rows, "RoomClass");
            }
        } else {
            row[1] = textCell(rows, "RecordCount");
            if (room) {
                row[5] = textCell(rows, "Room");
                row[6] = amountCell(rows, "RoomRate", kCertificatePattern);
                row[7] = textCell(rows, "RoomType");
                row[8] = textCell(rows, "UnRoom");
            } else {
                row[5] = textCell(rows, "Drug");
            }
            row[9] = textCell(rows, "Company");
            row[10] = dateCell(rows, "TransDate");
        }
        result.push_back(row);
    }
    return result;
}

AdmissionPick admissionPickOf(const GridRow& row, int kind, bool patientMode) {
    AdmissionPick pick;
    // The blank row gives a pick with an empty idNum, which copyPick ignores.
    if (isBlank(row))
        return pick;
    const bool room = kind == kRoomCertificate;
    pick.idNum = cellText(row, 2);
    pick.pxName = cellText(row, 3);
    pick.confinementDate = cellText(row, 4);
    if (room) {
        pick.room = cellText(row, 5);
        pick.roomRate = cellText(row, 6);
        pick.roomType = cellText(row, 7);
    }
    // Patient mode stops after the room fields, because its rows hold no record number,
    // unavailable room, drug, company or date.
    if (patientMode)
        return pick;
    pick.recordCount = cellText(row, 1);
    if (room)
        pick.unRoom = cellText(row, 8);
    else
        pick.drug = cellText(row, 5);
    pick.company = cellText(row, 9);
    pick.transDate = cellDate(row, 10);
    return pick;
}

void applyLayout(ui::TallyGrid& grid, const GridLayout& layout) {
    grid.setCols(int(layout.size()));
    // Keeps at least a heading row and one data row; a larger existing count is left as it is.
    grid.setRows(std::max(grid.rows(), 2));
    for (int c = 0; c < layout.size(); ++c) {
        grid.setColWidth(c, layout[c].width);
        grid.setText(0, c, layout[c].title);
    }
}

void fillGrid(ui::TallyGrid& grid, const QVector<GridRow>& rows) {
    // A keystroke can list a thousand certificates: the grid repaints once, at the end.
    grid.setUpdatesEnabled(false);
    // Shrinks the grid to the heading row before growing it, then adds one row per entry, or one
    // blank row when there are no entries.
    grid.setRows(1);
    grid.setRows(1 + std::max<int>(1, int(rows.size())));
    {
        // The view reads the cells when it paints; a change signal per cell would only make it
        // work out, ten thousand times, where to repaint.
        const QSignalBlocker quiet(grid.model());
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size() && c < grid.cols(); ++c) {
                auto* item = new QTableWidgetItem(rows[r][c].text);
                // Only cells that have a value, such as a parsed date, store it under
                // Qt::UserRole, which is where gridRow reads it back from.
                if (rows[r][c].value.isValid())
                    item->setData(Qt::UserRole, rows[r][c].value);
                grid.setItem(r + 1, c, item);
            }
    }
    int column = 1;
    // The current cell goes to the first visible column after the selector. The search stops at
    // the last column, which becomes current if every column before it is hidden.
    while (column < grid.cols() - 1 && grid.isColumnHidden(column))
        ++column;
    grid.setRow(1);
    grid.setCurrentCell(1, column);
    grid.setUpdatesEnabled(true);
    // The blocked model sent no change signals, so the viewport is asked here to repaint once.
    grid.viewport()->update();
}

GridRow gridRow(const ui::TallyGrid& grid, int row) {
    GridRow cells(grid.cols());
    // Row 0 is the heading, and rows past the end do not exist. Both give a row of empty cells as
    // wide as the grid, which the PickOf functions treat as blank.
    if (row < 1 || row >= grid.rows())
        return cells;
    for (int c = 0; c < grid.cols(); ++c) {
        cells[c].text = grid.text(row, c);
        if (const auto* item = grid.item(row, c))
            cells[c].value = item->data(Qt::UserRole);
    }
    return cells;
}

} // namespace notices
