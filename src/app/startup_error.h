#pragma once

#include <QString>
#include <stdexcept>

namespace app {

// A settings value start-up cannot go on with; its text is shown before the program ends.
class StartupError : public std::runtime_error {
public:
    explicit StartupError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace app
