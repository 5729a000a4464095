#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace report {

// What the report service needs of the program's state; start-up fills it once the session is
// open, and the printer menus keep `printerName` current.
struct ReportSettings {
    db::Connection* connection = nullptr; // the session's connection: every report reads here
    QString reportFolder;   // the client's report folder (REPORTS_<client code> beside the program)
    QString shippedFolder;  // the templates shipped with the program, searched second
    QString company;        // the hospital's name, printed in every report's header
    QString companyAddress; // the hospital's address, printed under its name
    QString viewerZoom;     // zoom of the modal viewer: "1" fits the page width, else percent
    QString printerName;    // the printer chosen on this workstation; empty or unknown: default
    QString documentsFolder; // where exports and printouts without a printer go; empty: the
                             // user's documents folder
};

// The documents folder of the settings, created when missing.
QString documentsFolder(const ReportSettings& settings);

// "Name.2023.03.15.14.05.09.xlsx": a report's base name with the time it was written.
QString stampedFileName(const QString& baseName, const QDateTime& at, const QString& suffix);

} // namespace report
