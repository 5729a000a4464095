#pragma once

class QWidget;

namespace app {

// Shows the main window where it was when last closed on this workstation (setting
// "MainWindowPlace" of group "Settings"), maximised the first time.
void showAtLastPlace(QWidget& window);
// Keeps the window's size, place and maximised state for the next start.
void saveWindowPlace(const QWidget& window);

} // namespace app
