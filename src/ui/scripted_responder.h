#pragma once

#include "ui/prompts.h"

#include <QList>
#include <deque>

namespace ui {

// Answers prompts from a script and records every one, for tests: no dialog ever blocks.
// Unscripted messages answer with their first button (Ok, Yes, Retry or Abort),
// unscripted inputs cancel, unscripted modal dialogs are rejected without showing.
class ScriptedResponder : public Responder {
public:
    using ModalHandler = std::function<int(QDialog&)>;

    ScriptedResponder() : m_scope(*this) {}

    void answer(Answer a) { m_answers.push_back(a); }
    void type(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }
    // The handler drives the dialog (it may fill and accept it) and returns its result.
    void onModal(ModalHandler handler) { m_modals.push_back(std::move(handler)); }

    const QList<Prompt>& prompts() const { return m_prompts; }
    // The icon of each prompt, in the same order.
    const QList<Icon>& icons() const { return m_icons; }
    QStringList texts() const;
    void clear() {
        m_prompts.clear();
        m_icons.clear();
    }

    // Unscripted prompts are answered as Enter would: the default button, else the first.
    Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons,
                   std::optional<Answer> defaultButton) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText, bool password) override;
    int showModal(QDialog& dialog) override;

private:
    QList<Prompt> m_prompts;
    QList<Icon> m_icons;
    std::deque<Answer> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<ModalHandler> m_modals;
    ResponderScope m_scope;
};

} // namespace ui
