#include "app/printer_setting.h"

#include "app/application_title.h"

#include <QCoreApplication>
#include <QSettings>

namespace app {

namespace {

const QString kPrinterName = QStringLiteral("Settings/PrinterName");

QSettings userSettings() {
    return QSettings(QCoreApplication::organizationName(), applicationTitle());
}

} // namespace

QString readPrinterName() {
    return userSettings().value(kPrinterName, QStringLiteral("False")).toString();
}

void savePrinterName(const QString& printerName) {
    userSettings().setValue(kPrinterName, printerName);
}

} // namespace app
