/*
 * Registers four windows with the registry under their class names, each with a factory that
 * builds it on the given parent. The loyalty-card windows are built anew on every open; the
 * special-procedure and package windows keep a static guarded pointer and hand back the last one
 * while it is visible.
 */
#include "discounts/window_registration.h"

#include "app/window_registry.h"
#include "discounts/frmLoyaltyCardInquiry.h"
#include "discounts/frmPackageEntry.h"
#include "discounts/frmLoyaltyCardRedeem.h"
#include "discounts/frmSpecialProcedures.h"

#include <QPointer>

namespace discounts {

void registerPackageAndLoyaltyWindows(app::WindowRegistry& registry) {
    registry.addWindow(QStringLiteral("frmLoyaltyCardRedeem"), [](QWidget* parent) {
        return new frmLoyaltyCardRedeem(parent);
    });
    registry.addWindow(QStringLiteral("frmLoyaltyCardInquiry"), [](QWidget* parent) {
        return new frmLoyaltyCardInquiry(parent);
    });
    registry.addWindow(QStringLiteral("frmSpecialProcedures"), [](QWidget* parent) -> QWidget* {
        // QPointer goes null once the window is deleted, so a destroyed window is never returned;
        // a hidden one is replaced by a new window on the new parent.
        static QPointer<frmSpecialProcedures> open;
        if (open && open->isVisible())
            return open;
        open = new frmSpecialProcedures(parent);
        return open;
    });
    registry.addWindow(QStringLiteral("frmPackageEntry"), [](QWidget* parent) -> QWidget* {
        static QPointer<frmPackageEntry> open;
        if (open && open->isVisible())
            return open;
        open = new frmPackageEntry(parent);
        return open;
    });
}

} // namespace discounts
