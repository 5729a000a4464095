#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <functional>

namespace testkit {

// Counts the closes that reach a window, the window manager's or the program's own, while
// `during` holds.
class WindowCloses : public QObject {
public:
    WindowCloses(const QWidget& window, std::function<bool()> during)
        : m_window(window.windowHandle()), m_during(std::move(during)) {
        qApp->installEventFilter(this);
    }

    int count() const { return m_count; }
    bool came() const { return m_count > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Close && m_during())
            ++m_count;
        return false;
    }

private:
    const QWindow* m_window;
    std::function<bool()> m_during;
    std::atomic<int> m_count{0};
};

} // namespace testkit
