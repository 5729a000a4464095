/*
 * Makes the six discharge-notice windows available to the application's window registry by name.
 * Each name is paired with a factory that builds that window under the parent the registry passes.
 * No window is created until the registry calls its factory.
 */
#include "notices/discharge_windows.h"

#include "app/window_registry.h"
#include "notices/frmClearNotices.h"
#include "notices/frmClearanceTime.h"
#include "notices/frmCommunication.h"
#include "notices/frmDischargeNoticeStatus.h"
#include "notices/frmNoticePharmacy.h"
#include "notices/frmOPDPendingRequest.h"

namespace notices {

namespace {

template <typename Window> void add(app::WindowRegistry& registry, const char* name) {
    // The lambda captures nothing, so the window type alone decides what is built; the new window
    // is owned by the given parent.
    registry.addWindow(QString::fromLatin1(name),
                       [](QWidget* parent) -> QWidget* { return new Window(parent); });
}

} // namespace

void registerDischargeWindows(app::WindowRegistry& registry) {
    add<frmDischargeNoticeStatus>(registry, "frmDischargeNoticeStatus");
    add<frmClearNotices>(registry, "frmClearNotices");
    add<frmCommunication>(registry, "frmCommunication");
    add<frmClearanceTime>(registry, "frmClearanceTime");
    add<frmNoticePharmacy>(registry, "frmNoticePharmacy");
    add<frmOPDPendingRequest>(registry, "frmOPDPendingRequest");
}

} // namespace notices
