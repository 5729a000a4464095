#pragma once

#include "components/connector.h"

#include <QWidget>
#include <memory>

namespace app {

// The program's start: logs the user in, creates the components, reads the hospital's
// settings and switches, opens the user's row of the session log and shows the main window,
// which it returns. Returns nothing when the user gave up the login, when the patient search
// refused to start, or after showing why start-up failed; the program then ends. `connect`
// opens the session's connection once the user has typed a login.
std::unique_ptr<QWidget> Main(const components::Connector& connect);

} // namespace app
