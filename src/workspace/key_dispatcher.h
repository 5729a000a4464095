#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>

class QWidget;

namespace workspace {

// One key of a workspace: the key with exactly these modifiers runs the command, and only
// while its control (when it has one) is enabled, so a key never does what a disabled button
// would refuse.
struct KeyCommand {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::function<QWidget*()> control; // empty: the key is always available
    std::function<void()> run;
    // The key acts whatever modifiers are held with it.
    bool anyModifiers = false;
};

// Sees every key pressed in a window before the focused control does; a key of the table is
// consumed, whether or not its control let it run. Esc is left to a focused entry box (one of
// `entryBoxes` or a child of one, such as a grid's cell editor), which uses it to drop the
// typing of one cell.
class KeyDispatcher : public QObject {
    Q_OBJECT
public:
    KeyDispatcher(QWidget& window, QVector<KeyCommand> table);

    void keepEscapeIn(QWidget* entryBox);

    // Runs the key as the window would; true when the table holds it.
    bool dispatch(int key, Qt::KeyboardModifiers modifiers, QWidget* focus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool escapeKept(QWidget* focus) const;

    QWidget& m_window;
    QVector<KeyCommand> m_table;
    QVector<QPointer<QWidget>> m_entryBoxes;
};

} // namespace workspace
