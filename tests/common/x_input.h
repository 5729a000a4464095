#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

namespace testkit {

// Keys and clicks sent through the X server, as the clerk's keyboard and mouse send them: they
// reach whichever window the server gives them to, not a widget the test names. Under the real
// X server of the keyboard tests only.

// Presses keys by their X names, one after another ("F3", "alt+d", "Return", "ctrl+a").
void pressThroughX(const QString& keys);
// Types `text` into whatever has the keys.
void typeThroughX(const QString& text);
// Clicks the middle of `widget` with the left button.
void clickThroughX(const QWidget& widget);
// Clicks the screen at `at` with the left button, `clicks` times in a row (2: a double click);
// from any thread.
void clickThroughX(const QPoint& at, int clicks = 1);
// Where the window manager draws the close box of `window`, at the right of its title bar.
QPoint closeBoxOf(const QWidget& window);
// Clicks that close box.
void clickCloseBoxThroughX(const QWidget& window);

// The window the X server gives the keys to.
WId windowWithTheKeys();

// The display's window manager stopped for as long as this lives, as a busy workstation's is
// slow to answer: what the program asks of it, or leaves to it, is done once it goes on.
class WindowManagerHeld {
public:
    WindowManagerHeld();
    ~WindowManagerHeld();
    WindowManagerHeld(const WindowManagerHeld&) = delete;
    WindowManagerHeld& operator=(const WindowManagerHeld&) = delete;

    // False when the window manager's process could not be found or stopped.
    bool held() const { return m_process > 0; }

private:
    qint64 m_process = 0;
};

} // namespace testkit
