#include "app/printer_setting.h"

#include "app/application_title.h"

#include <QCoreApplication>
#include <QSettings>

namespace app {

QString readPrinterName() {
    QSettings settings(QCoreApplication::organizationName(), applicationTitle());
    return settings.value(QStringLiteral("Settings/PrinterName"), QStringLiteral("False"))
        .toString();
}

} // namespace app
