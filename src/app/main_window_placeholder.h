#pragma once

#include <QWidget>
#include <memory>

namespace app {

// Shows the window the program runs in until it is closed.
std::unique_ptr<QWidget> showMainWindow();

} // namespace app
