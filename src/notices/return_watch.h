#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class QWindow;

namespace notices {

// Runs `onReturn` each time the clerk comes back to `window` from another window of the
// program. Coming back from a message box, or from a window `window` opened itself (its
// owner reloads after those on its own), does not count; nor does the first showing.
class ReturnWatch : public QObject {
    Q_OBJECT
public:
    ReturnWatch(QWidget* window, std::function<void()> onReturn);

private:
    void focusMoved(QWindow* focus);

    QWidget* m_window;
    std::function<void()> m_onReturn;
    bool m_seen = false;
    bool m_away = false;
    bool m_awayCounts = false;
};

} // namespace notices
