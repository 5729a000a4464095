/*
 * Applies per-window key rules through one application-wide event filter installed on first use.
 * filterKeys attaches a KeyScope child to a widget, replacing any earlier one. For each key press
 * the dispatcher walks up from the receiving widget to the nearest scope within its window and
 * applies its rules: Escape runs the handler, Enter becomes Tab in simple controls, and printable
 * text is dropped, passed or rewritten through filteredText. focusBeyond steps the focus chain
 * past a widget and its children.
 */
#include "ui/key_filter.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

namespace ui {

namespace {

// The rules of one scope, kept as a child of its widget so that they go with it.
class KeyScope : public QObject {
public:
    KeyScope(QWidget* scope, KeyRules rules) : QObject(scope), rules(std::move(rules)) {}
    KeyRules rules;
};

// Only the first KeyScope child counts; filterKeys keeps at most one by deleting the old one
// before adding.
KeyScope* scopeOf(const QWidget* widget) {
    for (QObject* child : widget->children())
        if (auto* scope = dynamic_cast<KeyScope*>(child))
            return scope;
    return nullptr;
}

const KeyRules* rulesFor(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (KeyScope* scope = scopeOf(w))
            return &scope->rules;
        // The walk stops at the window, so a dialog never picks up the rules of the widget that
        // parents it.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The controls whose Enter has no meaning of its own.
bool movesOnWithEnter(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
           qobject_cast<QRadioButton*>(w);
}

// Sees every key of the program first and applies the rules of the control's scope.
class KeyDispatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const KeyRules* rules = rulesFor(widget);
        if (!rules)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && rules->onEscape) {
            const auto escape = rules->onEscape; // the handler may change the rules
            escape();
            return true;
        }
        if (isEnter(key->key())) {
            // Enter passes untouched to buttons and other controls, where it has its own meaning.
            if (!rules->enterMovesOn || !movesOnWithEnter(widget))
                return false;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &tab);
            return true;
        }
        // Shortcuts with Ctrl, Alt or Meta are never filtered.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const std::optional<QString> text = filteredText(*rules, key->text());
        if (!text)
            return true;
        // Unchanged text lets the original event through; only a rewritten one is resent, so 'a'
        // under upperCase goes out again as 'A'.
        if (*text == key->text())
            return false;
        QKeyEvent changed(key->type(), key->key(), key->modifiers(), *text, key->isAutoRepeat(),
                          ushort(key->count()));
        QCoreApplication::sendEvent(widget, &changed);
        return true;
    }
};

void installDispatcher() {
    // QPointer clears itself if the dispatcher is destroyed, so a later call installs a fresh one.
    static QPointer<KeyDispatcher> dispatcher;
    if (dispatcher)
        return;
    dispatcher = new KeyDispatcher(qApp);
    qApp->installEventFilter(dispatcher);
}

} // namespace

QString amountKeys() {
    return QStringLiteral("1234567890.,+-");
}

QString unsignedAmountKeys() {
    return QStringLiteral("1234567890.,");
}

std::optional<QString> filteredText(const KeyRules& rules, const QString& typed) {
    QString kept;
    for (const QChar c : typed) {
        // Control characters such as backspace are kept whatever the rules say.
        if (c.unicode() < 32 || c.unicode() == 127) {
            kept += c;
            continue;
        }
        // Dropping is checked before back-quoting, so with both set an apostrophe is dropped.
        if (rules.dropApostrophes && c == QLatin1Char('\''))
            continue;
        if (rules.backQuoteApostrophes && c == QLatin1Char('\'')) {
            kept += QLatin1Char('`');
            continue;
        }
        const QChar letter = rules.upperCase ? c.toUpper() : c;
        // onlyKeys is tested after upper-casing: with upperCase and only("ABC"), a typed 'b' is
        // kept as 'B'.
        if (!rules.onlyKeys.isEmpty() && !rules.onlyKeys.contains(letter))
            continue;
        kept += letter;
    }
    // nullopt comes only when everything typed was dropped; a key with no text returns an empty
    // string and passes.
    if (kept.isEmpty() && !typed.isEmpty())
        return std::nullopt;
    return kept;
}

void filterKeys(QWidget* scope, KeyRules rules) {
    installDispatcher();
    delete scopeOf(scope);
    new KeyScope(scope, std::move(rules));
}

void focusBeyond(QWidget* scope, bool forward) {
    QWidget* w = scope;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == scope)
            return;
        if (scope->isAncestorOf(w) || w->window() != scope->window())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() &&
            w->isEnabled() && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace ui
