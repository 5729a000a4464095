#pragma once

namespace app {
class WindowRegistry;
}

namespace discounts {

// The loyalty, special-procedure and package windows the workspaces open by name. A modeless
// window still open is handed back to its next opener, which gives it its new inputs.
void registerPackageAndLoyaltyWindows(app::WindowRegistry& registry);

} // namespace discounts
