#pragma once

#include "ui/prompts.h"

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace testkit {

// The program's own boxes, shown for real and met as a clerk meets them under the X server:
// each is read for a moment, then answered by a click on one of its buttons through the X
// server. What each said is kept, and a box that went before it was answered is named.
class BoxReader {
public:
    // The button clicked on a box that says `text`.
    using Answer = std::function<QMessageBox::StandardButton(const QString& text)>;
    // By default each box is answered as Enter would answer it.
    explicit BoxReader(Answer answer = {});
    BoxReader(const BoxReader&) = delete;
    BoxReader& operator=(const BoxReader&) = delete;

    // Each box's text, in the order they came up.
    const QStringList& texts() const { return m_texts; }
    // The texts of the boxes that went unanswered.
    const QStringList& unanswered() const { return m_unanswered; }

    // Runs as each box, read, is about to be answered: to see what is under it then.
    std::function<void(const QString& text)> onAnswer;

private:
    struct Box {
        QPointer<QMessageBox> box;
        QString text;
        QElapsedTimer since; // up, or clicked
        bool clicked = false;
    };
    void look();

    Answer m_answer;
    QList<Box> m_boxes;
    QStringList m_texts;
    QStringList m_unanswered;
    QTimer m_look;
    ui::ResponderScope m_real{ui::dialogResponder()};
};

} // namespace testkit
