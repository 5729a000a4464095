/*
 * Holds the tables and pure conversions behind the discharge-notice windows. These cover the
 * status board's cost-centre columns and the clearing window's department boxes. They also turn
 * clearance dates and board cells into text, build the clearance save's arguments, and write and
 * read back the cut-off time. Nothing here touches the database: the store and the windows pass
 * values in and take results out. Both tables are function-local statics, built on first call and
 * returned by reference.
 */
#include "notices/discharge_rules.h"

#include "base/convert.h"
#include "base/dates.h"

#include <algorithm>

namespace notices {

const std::array<BoardCostCentre, 22>& boardCostCentres() {
    // The icon columns run 5 to 26 in entry order, while the date columns take 27 to 48 in another
    // order (Pharmacy 43, Nuclear 33). With the fixed columns 0 to 4, each of the 49 board columns
    // is filled exactly once.
    static const std::array<BoardCostCentre, 22> centres{{
        {"XRClearDate", 5, "XR", 450, 27, "X-Ray"},
        {"USClearDate", 6, "US", 450, 28, "Ultrasound"},
        {"CTClearDate", 7, "CT", 500, 29, "CT Scan"},
        {"PTClearDate", 8, "PT", 450, 30, "Physical Therapy"},
        {"LBClearDate", 9, "LB", 450, 31, "Laboratory"},
        {"CSClearDate", 10, "CS", 450, 32, "Central Supply"},
        {"PHClearDate", 11, "PH", 450, 43, "Pharmacy"},
        {"ORClearDate", 12, "OR", 450, 34, "Operating Room"},
        {"HSClearDate", 13, "HS", 450, 35, "Heart Station"},
        {"DRClearDate", 14, "DR", 450, 36, "Delivery Room"},
        {"ERClearDate", 15, "ER", 450, 37, "Emergency Room"},
        {"DIClearDate", 16, "DI", 450, 42, "Hemo"},
        {"PAClearDate", 17, "PA", 450, 45, "Pulmo"},
        {"CancerClearDate", 18, "CA", 450, 38, "Cancer"},
        {"ELClearDate", 19, "EL", 450, 39, "ECG"},
        {"MMClearDate", 20, "MM", 450, 40, "Mammo"},
        {"EYClearDate", 21, "EY", 450, 41, "Endo"},
        {"NUClearDate", 22, "NU", 450, 33, "Nuclear"},
        {"RTClearDate", 23, "RT", 450, 44, "Radiation"},
        {"CCUClearDate", 24, "CCU", 550, 46, "CCU"},
        {"LRClearDate", 25, "EYE", 550, 47, "LASER"},
        {"DTClearDate", 26, "DT", 550, 48, "Dietary"},
    }};
    return centres;
}

QList<BoardColumn> boardColumns() {
    // The list starts with 49 default entries, and every index is overwritten below.
    QList<BoardColumn> columns(kBoardColumns);
    columns[0] = {QStringLiteral("Adm #"), 1000};
    columns[1] = {QStringLiteral("Patient's Name"), 3000};
    columns[2] = {QStringLiteral("Room #"), 1000};
    columns[3] = {QStringLiteral("Notice Date"), 1800};
    columns[4] = {QStringLiteral("Status"), 1500};
    for (const BoardCostCentre& centre : boardCostCentres()) {
        // For example, X-Ray sets column 5 to "XR", 450 wide, and column 27 to "X-Ray",
        // kBoardDateWidth wide.
        columns[centre.iconColumn] = {QString::fromLatin1(centre.iconCaption), centre.iconWidth};
        columns[centre.dateColumn] = {QString::fromLatin1(centre.dateCaption), kBoardDateWidth};
    }
    return columns;
}

const std::array<ClearanceBox, kClearanceBoxes>& clearanceBoxes() {
    // These 26 boxes are the board's 22 centres plus NICClearDate, AUClearDate, ICClearDate and
    // CEClearDate. Their order is the order of the 26 state arguments, so reordering them shifts
    // which department each argument clears.
    static const std::array<ClearanceBox, kClearanceBoxes> boxes{{
        {"X-Ray", "XRClearDate"},
        {"Ultrasound", "USClearDate"},
        {"CT Scan", "CTClearDate"},
        {"Pulmonary", "PAClearDate"},
        {"PT", "PTClearDate"},
        {"Laboratory", "LBClearDate"},
        {"Central Supply", "CSClearDate"},
        {"Dietary", "DTClearDate"},
        {"Nuclear", "NUClearDate"},
        {"Cancer", "CancerClearDate"},
        {"Operating Room", "ORClearDate"},
        {"Heart Station", "HSClearDate"},
        {"NICU", "NICClearDate"},
        {"Delivery Room", "DRClearDate"},
        {"Audiometry", "AUClearDate"},
        {"Hemodialysis", "DIClearDate"},
        {"Pharmacy", "PHClearDate"},
        {"ICU", "ICClearDate"},
        {"Emergency Room", "ERClearDate"},
        {"ECG", "ELClearDate"},
        {"Mammo", "MMClearDate"},
        {"Endo", "EYClearDate"},
        {"Radiation", "RTClearDate"},
        {"CCU", "CCUClearDate"},
        {"Laser / Eye Center", "LRClearDate"},
        {"CSSD", "CEClearDate"},
    }};
    return boxes;
}

bool isCleared(const QVariant& clearanceDate) {
    // Only the emptiness of the text counts; the value is never parsed as a date.
    return !base::toText(clearanceDate).isEmpty();
}

QString clearanceIcon(const QVariant& clearanceDate) {
    return isCleared(clearanceDate) ? QStringLiteral("Cleared") : QStringLiteral("Uncleared");
}

QString boardText(const QVariant& value) {
    const QString text = base::toText(value);
    // Only text that starts with a digit is tried as a date, so names and status words pass
    // unchanged.
    if (text.isEmpty() || !text.front().isDigit())
        return text;
    if (const auto date = base::parseDateTime(text))
        return base::formatDateTime(*date, QStringLiteral("General Date"));
    // Text that starts with a digit but does not parse as a date-time comes back as it was.
    return text;
}

QVariantList clearNoticesArguments(const QString& admissionNumber, const QString& employeeCode,
                                   const std::array<int, kClearanceBoxes>& states) {
    // The result always holds 2 + 26 + 1 = 29 values. Any non-zero state, e.g. a tri-state 2, is
    // sent as 1.
    QVariantList args{admissionNumber, employeeCode};
    for (int state : states)
        args << (state != 0 ? 1 : 0);
    // The flag is 1 only when all 26 states are non-zero; a single unticked box makes it 0.
    const bool all = std::all_of(states.begin(), states.end(), [](int s) { return s != 0; });
    args << (all ? 1 : 0);
    return args;
}

bool clearanceAnswerClears(const std::optional<QVariant>& answer) {
    // Only the text "1" clears; "0", empty text or any other answer does not.
    return answer && base::toText(*answer) == QLatin1String("1");
}

QString cutOffText(const QTime& time) {
    // Uses a 24-hour clock with seconds, so 2:30 PM is stored as "14:30:00".
    return time.toString(QStringLiteral("HH:mm:ss"));
}

std::optional<QTime> cutOffTime(const QVariant& stored) {
    const QString text = base::toText(stored).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The formats are tried in order, and upper-casing lets "2:30 pm" match the AP forms. Traced:
    // "2:30 PM" fails both seconds forms and matches "h:mm AP" as 14:30. "14:30" fails the first
    // three and matches "H:mm".
    for (const char* format : {"H:mm:ss", "h:mm:ss AP", "h:mm AP", "H:mm"}) {
        const QTime time = QTime::fromString(text.toUpper(), QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    // As a last resort, a full date-time text is accepted and only its time part is kept.
    if (const auto at = base::parseDateTime(text))
        return at->time();
    return std::nullopt;
}

QString pendingRequestNotice(const QString& patientName) {
    return QStringLiteral("There are still pending request(s) for Patient ") + patientName +
           QStringLiteral(" in the following Department(s) listed below. ") +
           QStringLiteral("Please inform the concerned department(s) to process all the "
                          "request(s) before you can proceed with the SOA Printing.");
}

QList<int> pharmacyColumnWidths(int columnCount) {
    const QList<int> widths{200, 2000, 3000, 2000};
    // Clamping gives an empty list for a negative count and all four widths above 4; a count of 3
    // gives {200, 2000, 3000}.
    return widths.mid(0, std::clamp(columnCount, 0, int(widths.size())));
}

} // namespace notices
