#include "box_reader.h"

#include "x_input.h"

#include <QAbstractButton>
#include <QApplication>

namespace testkit {

namespace {

// Long enough for the window manager to have placed the box, and for a box that is to go by
// itself to have gone.
constexpr int kReadMs = 600;
// A click that did not reach the box (the pointer came before the box) is made again.
constexpr int kClickAgainMs = 1500;

} // namespace

BoxReader::BoxReader(Answer answer) : m_answer(std::move(answer)) {
    QObject::connect(&m_look, &QTimer::timeout, [this] { look(); });
    // Timers run in the boxes' own event loops.
    m_look.start(50);
}

void BoxReader::look() {
    for (qsizetype i = m_boxes.size() - 1; i >= 0; --i) {
        const Box& seen = m_boxes[i];
        if (seen.box && seen.box->isVisible())
            continue;
        if (!seen.clicked)
            m_unanswered << seen.text;
        m_boxes.removeAt(i);
    }
    auto* up = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!up)
        return;
    Box* box = nullptr;
    for (Box& seen : m_boxes)
        if (seen.box == up)
            box = &seen;
    if (!box) {
        m_boxes.append({up, up->text(), {}, false});
        box = &m_boxes.last();
        box->since.start();
        m_texts << box->text;
        return;
    }
    if (box->since.elapsed() < (box->clicked ? kClickAgainMs : kReadMs))
        return;
    QAbstractButton* button = m_answer ? up->button(m_answer(box->text)) : up->defaultButton();
    if (!button)
        button = up->buttons().value(0);
    if (!box->clicked && onAnswer)
        onAnswer(box->text);
    box->clicked = true;
    box->since.restart();
    clickThroughX(*button);
}

} // namespace testkit
