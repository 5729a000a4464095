#include "keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace testkit {

namespace {

constexpr int kKeyGapMs = 60;

struct NamedKey {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
};

std::optional<NamedKey> namedKey(const QString& token) {
    if (token.size() < 2)
        return std::nullopt;
    static const QHash<QString, Qt::Key> names{
        {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape},  {"Tab", Qt::Key_Tab},
        {"Space", Qt::Key_Space},  {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},
        {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right}, {"Backspace", Qt::Key_Backspace}};
    NamedKey named;
    QString name = token;
    for (const auto& [prefix, modifier] :
         {std::pair{QStringLiteral("Alt+"), Qt::AltModifier},
          std::pair{QStringLiteral("Ctrl+"), Qt::ControlModifier},
          std::pair{QStringLiteral("Shift+"), Qt::ShiftModifier}}) {
        if (name.startsWith(prefix)) {
            named.modifiers |= modifier;
            name = name.mid(prefix.size());
        }
    }
    if (names.contains(name)) {
        named.key = names.value(name);
        return named;
    }
    const QKeySequence sequence(name);
    if (sequence.count() == 1 && (named.modifiers != Qt::NoModifier || name.startsWith('F'))) {
        named.key = sequence[0].key();
        return named;
    }
    return std::nullopt;
}

// The keys of one press() call, pressed one per timer shot: a key that opens a modal dialog
// blocks in it, and the next shot, already armed, then types into that dialog.
class KeyFeed : public QObject {
public:
    explicit KeyFeed(const QString& keys) {
        for (const QString& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (const auto named = namedKey(token)) {
                m_keys.push_back({named->key, named->modifiers, QChar()});
                continue;
            }
            for (const QChar c : token)
                m_keys.push_back({Qt::Key_unknown, Qt::NoModifier, c});
        }
    }
    void start() {
        QTimer::singleShot(kKeyGapMs, this, [this] { next(); });
    }
    bool done() const { return m_next >= m_keys.size(); }

private:
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QChar text;
    };

    void next() {
        if (done())
            return;
        QWidget* target = QApplication::focusWidget();
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog the window manager has not activated yet gets its keys once it is active.
        if (!target || (modal && target->window() != modal)) {
            QTimer::singleShot(kKeyGapMs, this, [this] { next(); });
            return;
        }
        const Key key = m_keys[m_next++];
        QTimer::singleShot(kKeyGapMs, this, [this] { next(); });
        if (key.text.isNull())
            QTest::keyClick(target, key.key, key.modifiers);
        else
            QTest::keyClick(target, key.text.toLatin1());
    }

    QVector<Key> m_keys;
    qsizetype m_next = 0;
};

} // namespace

int LiveDialogs::showModal(QDialog& dialog) {
    return dialog.exec();
}

bool onRealDisplay() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void requireRealDisplay() {
    if (onRealDisplay())
        return;
    if (qEnvironmentVariableIsSet("VELMAR_X11_TESTS"))
        FAIL() << "no X server: the keyboard tests need the one scripts/test starts";
    GTEST_SKIP() << "needs an X server with a window manager (scripts/test starts one)";
}

bool showActive(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window, 10000);
}

bool press(const QString& keys, int timeoutMs) {
    KeyFeed feed(keys);
    feed.start();
    // A key that opened a dialog the keys do not close holds the run inside that dialog: past
    // the time allowed, every dialog left is closed so that the run comes back.
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setInterval(timeoutMs);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        watchdog.setInterval(kKeyGapMs * 4);
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
        else if (QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    watchdog.start();
    const bool settled = QTest::qWaitFor(
        [&] { return timedOut || (feed.done() && !QApplication::activeModalWidget()); },
        timeoutMs * 2);
    // Lets the last key's work end before the caller looks.
    QTest::qWait(kKeyGapMs * 2);
    return settled && !timedOut;
}

QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("-");
    return focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className())
                                         : focus->objectName();
}

} // namespace testkit
