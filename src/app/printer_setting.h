#pragma once

#include <QSettings>
#include <QString>

namespace app {

// The settings of this workstation's user, group "Settings" within.
QSettings workstationSettings();

// The printer the user chose, from the per-user setting "PrinterName" of group "Settings";
// the text "False" when it was never saved.
QString readPrinterName();
// Keeps the choice for the next start.
void savePrinterName(const QString& printerName);

} // namespace app
