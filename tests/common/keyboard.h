#pragma once

#include "ui/scripted_responder.h"

#include <QString>

class QWidget;

namespace testkit {

// Messages are answered as Enter would answer them (or as the run scripts); every list and
// dialog is shown for real and takes the keys.
class LiveDialogs : public ui::ScriptedResponder {
public:
    int showModal(QDialog& dialog) override;
};

// True when the run has the real X server (with its window manager) that scripts/test starts
// for the keyboard tests; elsewhere they are skipped, or fail when VELMAR_X11_TESTS asks for it.
bool onRealDisplay();
// For a keyboard test's SetUp: skips the test without an X server, or fails it where
// scripts/test promised one (VELMAR_X11_TESTS). The caller returns when the test IsSkipped().
void requireRealDisplay();

// Shows the window, raises it and waits until the window manager has made it the active one.
bool showActive(QWidget& window);

// Presses keys as a clerk does: each key goes to whatever has the keyboard focus at that moment,
// in the active window or in a list or dialog a key opened, one after the other.
// `keys` is a list separated by blanks: key names (Enter, Esc, Tab, Space, Up, Down, Left,
// Right, Backspace, F1 to F12, with "Alt+" or "Ctrl+" in front, e.g. "Alt+S") or text typed as
// it stands ("LB", "500"). Returns once every key was pressed and no dialog is left open; false
// when that took longer than the time allowed (the dialogs left are then closed).
bool press(const QString& keys, int timeoutMs = 20000);

// The focused widget's object name, or its class when it has none; "-" without a focus.
QString focusName();

} // namespace testkit
