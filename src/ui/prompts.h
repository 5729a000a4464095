#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QEvent;
class QWidget;

namespace ui {

enum class Icon { None, Information, Question, Warning, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// Every message box, question, input box and modal showing of the program passes through
// these, so that tests can answer them. A message with the critical icon is an error: it is
// written to the program's standard error as well.
Answer message(const QString& title, const QString& text, Icon icon = Icon::Information,
               Buttons buttons = Buttons::Ok);
// A question with Yes and No (or the buttons given); returns the button chosen. Enter answers
// `defaultButton` (the first button when none is given): a question guarding what cannot be
// undone names its safe answer here.
Answer ask(const QString& title, const QString& text, Buttons buttons = Buttons::YesNo,
           Icon icon = Icon::Question, std::optional<Answer> defaultButton = std::nullopt);
// An input box; nullopt when the user cancels. `password` hides what is typed.
std::optional<QString> input(const QString& title, const QString& prompt,
                             const QString& defaultText = {}, bool password = false);
// Shows a dialog modally and returns its result code.
int showModal(QDialog& dialog);

// Whether `event` is a control losing the focus to another control (Tab, a click, the program's
// setFocus): not to a box or another window, which takes the focus without the clerk leaving
// the control. What a control does on leaving (a save) runs on this only, so that the box its
// own failure opens does not run it again.
bool leavesTheControl(const QEvent& event);

// What a prompt asked, as recorded by a responder.
struct Prompt {
    enum class Kind { Message, Question, Input, Modal };
    Kind kind;
    QString title;
    QString text;
    // The button Enter presses, for questions.
    std::optional<Answer> defaultButton = {};
};

// Answers the prompts. The default one shows real dialogs; tests install their own.
class Responder {
public:
    virtual ~Responder() = default;
    virtual Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons,
                           std::optional<Answer> defaultButton) = 0;
    virtual std::optional<QString> input(const QString& title, const QString& prompt,
                                         const QString& defaultText, bool password) = 0;
    virtual int showModal(QDialog& dialog) = 0;
};

// The responder that shows real dialogs, for responders that answer only some prompts.
Responder& dialogResponder();

// Installs a responder for the life of the returned guard (the previous one comes back).
class ResponderScope {
public:
    explicit ResponderScope(Responder& responder);
    ~ResponderScope();
    ResponderScope(const ResponderScope&) = delete;
    ResponderScope& operator=(const ResponderScope&) = delete;

private:
    Responder* m_previous;
};

} // namespace ui
