/*
 * Reads and writes the chosen printer name in per-user settings, stored under the organization
 * name and the application title. Each call opens a new settings object on that same store.
 */
#include "app/printer_setting.h"

#include "app/application_title.h"

#include <QCoreApplication>
#include <QSettings>

namespace app {

namespace {

const QString kPrinterName = QStringLiteral("Settings/PrinterName");

} // namespace

QSettings workstationSettings() {
    return QSettings(QCoreApplication::organizationName(), applicationTitle());
}

QString readPrinterName() {
    return workstationSettings().value(kPrinterName, QStringLiteral("False")).toString();
}

void savePrinterName(const QString& printerName) {
    workstationSettings().setValue(kPrinterName, printerName);
}

} // namespace app
