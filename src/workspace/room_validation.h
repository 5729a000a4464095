#pragma once

#include <QString>
#include <optional>

namespace workspace {

// The room code a typed room stands for (without regard to case or surrounding blanks);
// nullopt when there is no such room. An empty text names no room and passes as it is.
std::optional<QString> validateRoom(const QString& typed);

} // namespace workspace
