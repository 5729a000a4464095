/*
 * Remembers one registered patient list with a QPointer to its widget, which Qt clears when the
 * widget is destroyed, so lookUp then returns nullptr even though the list pointer is still
 * stored.
 */
#include "app/patient_list.h"

#include <QPointer>
#include <QWidget>

namespace app {

namespace {

struct OpenList {
    PatientList* list = nullptr;
    QPointer<QWidget> widget;
};

OpenList& openList() {
    static OpenList open;
    return open;
}

} // namespace

PatientList* lookUp() {
    return openList().widget ? openList().list : nullptr;
}

void setLookUp(PatientList* list) {
    openList() = {list, list ? list->widget() : nullptr};
}

QString userPanelText(const QString& employeeName, const QString& serverName) {
    return QStringLiteral("User: ") + employeeName + QStringLiteral("           SERVER NAME: ") +
           serverName;
}

} // namespace app
