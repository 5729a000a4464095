#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <array>
#include <optional>

namespace notices {

// A cost centre on the status board: its icon column and its date column.
struct BoardCostCentre {
    const char* field;
    int iconColumn;
    const char* iconCaption;
    int iconWidth;
    int dateColumn;
    const char* dateCaption;
};

// A column of the status board, in position order.
struct BoardColumn {
    QString caption;
    int width; // twips
};

inline constexpr int kBoardColumns = 49;
inline constexpr int kBoardDateWidth = 1000;

const std::array<BoardCostCentre, 22>& boardCostCentres();
// The 49 columns of the board, in position order.
QList<BoardColumn> boardColumns();

// A department box of the clearing window, in the order of the save's arguments.
struct ClearanceBox {
    const char* caption;
    const char* field;
};
inline constexpr int kClearanceBoxes = 26;
const std::array<ClearanceBox, kClearanceBoxes>& clearanceBoxes();

// A clearance date clears its cost centre when its text is not empty: NULL and "" do not,
// anything else (a date, even a blank) does.
bool isCleared(const QVariant& clearanceDate);
// The icon key the board shows for a clearance date.
QString clearanceIcon(const QVariant& clearanceDate);
// The board's text for a value: NULL is "", a date or date-time as the workstation writes it.
QString boardText(const QVariant& value);

// The board keeps one sort column and direction; every step reverses the direction.
struct SortState {
    int column = 1;
    bool ascending = false;
    void step(int sortColumn) {
        ascending = !ascending;
        column = sortColumn;
    }
};

// Arguments of the clearance save: admission, clerk, the 26 box states, the all-cleared flag.
QVariantList clearNoticesArguments(const QString& admissionNumber, const QString& employeeCode,
                                   const std::array<int, kClearanceBoxes>& states);

// Only the text "1" means the patient is cleared; a missing answer does not.
bool clearanceAnswerClears(const std::optional<QVariant>& answer);

// The cut-off time as stored, and read back from the forms a settings row may hold; nullopt
// when it says no time.
QString cutOffText(const QTime& time);
std::optional<QTime> cutOffTime(const QVariant& stored);

// The warning that holds an out-patient statement back.
QString pendingRequestNotice(const QString& patientName);

// Widths of the pharmacy list's columns 0 to 3, in twips; a result with fewer fields leaves
// the missing columns out.
QList<int> pharmacyColumnWidths(int columnCount);

} // namespace notices
