#include "workspace/key_dispatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace workspace {

namespace {

// The keypad flag says where a key was, not which; it plays no part in a match.
Qt::KeyboardModifiers significant(Qt::KeyboardModifiers modifiers) {
    return modifiers & ~Qt::KeypadModifier;
}

} // namespace

KeyDispatcher::KeyDispatcher(QWidget& window, QVector<KeyCommand> table)
    : QObject(&window), m_window(window), m_table(std::move(table)) {
    qApp->installEventFilter(this);
}

void KeyDispatcher::keepEscapeIn(QWidget* entryBox) {
    m_entryBoxes.push_back(entryBox);
}

bool KeyDispatcher::escapeKept(QWidget* focus) const {
    for (const QPointer<QWidget>& box : m_entryBoxes) {
        if (box && focus && (focus == box || box->isAncestorOf(focus)))
            return true;
    }
    return false;
}

bool KeyDispatcher::dispatch(int key, Qt::KeyboardModifiers modifiers, QWidget* focus) {
    if (key == Qt::Key_Escape && escapeKept(focus))
        return false;
    for (const KeyCommand& command : m_table) {
        if (command.key != key ||
            (!command.anyModifiers && command.modifiers != significant(modifiers)))
            continue;
        QWidget* control = command.control ? command.control() : nullptr;
        if (!command.control || (control && control->isEnabled()))
            command.run();
        return true;
    }
    return false;
}

bool KeyDispatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // A key reaches the focused control first and then, when ignored, each of its parents:
    // the window acts on it once, where it arrived.
    QWidget* focus = QApplication::focusWidget();
    const bool focusInside = focus && (focus == &m_window || m_window.isAncestorOf(focus));
    if (focusInside ? widget != focus : widget != &m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    return dispatch(key->key(), key->modifiers(), widget);
}

} // namespace workspace
