#include "discounts/window_registration.h"

#include "app/window_registry.h"
#include "discounts/frmLoyaltyCardInquiry.h"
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
        static QPointer<frmSpecialProcedures> open;
        if (open && open->isVisible())
            return open;
        open = new frmSpecialProcedures(parent);
        return open;
    });
}

} // namespace discounts
