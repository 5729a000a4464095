/*
 * Test responder that records every prompt with its icon in two parallel lists, then answers it
 * from the front of its own queue of scripted answers, typed texts or modal handlers, or with a
 * fixed fallback once that queue is empty.
 */
#include "ui/scripted_responder.h"

#include <QDialog>

namespace ui {

namespace {

// The answer Enter gives when there is no default: YesNo and YesNoCancel give Yes, RetryCancel
// gives Retry, AbortRetryIgnore gives Abort, and the rest give Ok.
Answer firstButton(Buttons buttons) {
    switch (buttons) {
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    case Buttons::RetryCancel:
        return Answer::Retry;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    default:
        return Answer::Ok;
    }
}

} // namespace

QStringList ScriptedResponder::texts() const {
    QStringList list;
    for (const Prompt& p : m_prompts)
        list << p.text;
    return list;
}

Answer ScriptedResponder::message(const QString& title, const QString& text, Icon icon, Buttons buttons,
                                  std::optional<Answer> defaultButton) {
    // Any buttons but Ok alone are recorded as a question, OkCancel included.
    const bool question = buttons != Buttons::Ok;
    m_prompts.push_back(
        {question ? Prompt::Kind::Question : Prompt::Kind::Message, title, text, defaultButton});
    m_icons.push_back(icon);
    if (m_answers.empty())
        return defaultButton.value_or(firstButton(buttons));
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

std::optional<QString> ScriptedResponder::input(const QString& title, const QString& prompt,
                                                const QString&, bool) {
    // The prompt is kept as the text; defaultText and password are ignored.
    m_prompts.push_back({Prompt::Kind::Input, title, prompt});
    m_icons.push_back(Icon::None);
    if (m_inputs.empty())
        return std::nullopt;
    auto text = m_inputs.front();
    m_inputs.pop_front();
    return text;
}

int ScriptedResponder::showModal(QDialog& dialog) {
    m_prompts.push_back({Prompt::Kind::Modal, dialog.windowTitle(), dialog.objectName()});
    m_icons.push_back(Icon::None);
    if (m_modals.empty())
        return QDialog::Rejected;
    // The handler is popped before it runs, so a modal that the handler itself opens gets the next
    // handler.
    auto handler = std::move(m_modals.front());
    m_modals.pop_front();
    return handler(dialog);
}

} // namespace ui
