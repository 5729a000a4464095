#pragma once

#include "app/window_opener.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The main menu's report and window entries as data, run by the launcher.
namespace mainmenu {

// How a report entry gets its input before the report is loaded.
enum class Input {
    None,
    RevenuePicker, // a revenue code, then its RevenueID and name
    StationPicker, // a nurse station, then its code
    OneDate,       // frmReportDate
    PlainRange,    // frmSelectDateRange
    Income,        // frmIncomeReportDate: it prints
    DateRange,     // frmReportDateEntry, the range written into the main window
};

enum class Pointer {
    Screen,       // busy around LoadReport
    MainWindow,   // the main window's own pointer busy until the viewer returns
    Untouched,    // no pointer at all
    DefaultAfter, // no busy pointer, but the default set after LoadReport
};

// Parameter tokens, read when the entry runs:
//   s, e   the main window's StartDate and EndDate as "MM/dd/yyyy"
//   ss, se frmSelectDateRange's StartDate and EndDate as they come
//   d      frmReportDate's ReportDate as it comes
//   A, C, UC, U, FO, UFO, TIN, TEL  address, hospital name (as stored, upper-cased), the
//          user's name, finance officer (as stored, upper-cased), TIN, contact number
//   RC, ST the picked RevenueID or station code
//   "..."  that literal text ("" an empty text)
struct ReportEntry {
    QString name;   // the menu control
    QString rights; // letters of which the user needs one; "" checks nothing
    Input input = Input::None;
    // One-date and income dialogs.
    QString reportType;
    bool dialogModal = true;
    bool printedByDialog = false;
    QString patientType;
    // Date-range dialog.
    int formType = 0;
    QString report;
    bool cutOffShown = false;
    bool itemDisabled = false;
    // The report.
    QString file;
    QString perItemFile; // chosen instead of `file` when the main window's PerItem is "1"
    QStringList tokens;
    QString subreport;
    QStringList subreportTokens;
    QString title;
    bool titleWithPick = false; // the picked name follows the title after one blank
    bool modal = true;
    bool groupTree = false;
    Pointer pointer = Pointer::Screen;

    // Whether the launcher itself loads a template.
    bool loadsReport() const { return !file.isEmpty(); }
};

const QVector<ReportEntry>& reportEntries();

// A menu entry that opens a window by name with these properties set, in order.
struct WindowEntry {
    QString name;
    QString window;
    app::WindowProperties properties;
    app::Showing showing = app::Showing::Modal;
};

const QVector<WindowEntry>& windowEntries();

// The commands written by hand (beside the two tables).
inline const QStringList& handWrittenCommands() {
    static const QStringList names{QStringLiteral("mnuPageSetUp"),
                                   QStringLiteral("mnuUserSettings")};
    return names;
}

} // namespace mainmenu
