#pragma once

#include <QString>

namespace ui {
class ScriptedResponder;
}

namespace testkit {

// Scripts the next modal dialog as the login dialog: types the code and password and presses
// OK; the dialog's result is what the login made of it.
void answerLogin(ui::ScriptedResponder& responder, const QString& employeeCode,
                 const QString& password);

} // namespace testkit
