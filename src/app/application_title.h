#pragma once

#include <QString>

namespace app {

// The title of untitled messages and the name per-user settings are kept under.
inline QString applicationTitle() {
    return QStringLiteral("VELMAR BILLING");
}

} // namespace app
