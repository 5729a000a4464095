#pragma once

namespace app {
class WindowRegistry;
}

namespace notices {

// Registers the discharge-notice windows by name: the status board, the clearing window,
// billing's notice list, the clearance cut-off time, the pharmacy notices and the out-patient
// pending requests.
void registerDischargeWindows(app::WindowRegistry& registry);

} // namespace notices
