#include "ui/typed_text.h"

#include "base/control_characters.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <functional>

namespace ui {

namespace {

int refusedCount(const QString& text) {
    return int(std::count_if(text.cbegin(), text.cend(), base::isRefusedControlCharacter));
}

// Told once the edit is over, if `takenBack` says the box is without it: a message box inside
// the box's own edit would run an event loop in the middle of it.
void tellLater(QObject* box, const std::function<bool()>& takenBack, const QString& text) {
    QTimer::singleShot(0, box, [takenBack, text] {
        if (takenBack())
            message(QString(), typedControlCharacterMessage(text), Icon::Warning);
    });
}

// Where an edit of `before` into `after` starts and ends in `after`: what it brought.
std::pair<qsizetype, qsizetype> broughtPart(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype tail = 0;
    while (tail < shorter - start &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {start, after.size() - tail};
}

// A line box's edit is weighed before it shows, so nothing reads the refused text: an edit of
// the clerk's (one that can be undone: the program's own writes clear the undo history) that
// holds more such characters than the box held is invalid, and the box takes it back itself.
// The tabs and line breaks it brings, which one line shows as blanks and keeps as they are,
// become one blank a run.
class TypedTextValidator : public QValidator {
public:
    explicit TypedTextValidator(QLineEdit* box) : QValidator(box), m_box(box) {
        m_held = box->text();
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_held = text; });
    }

    State validate(QString& input, int& cursor) const override {
        if (!m_box->isUndoAvailable())
            return Acceptable;
        if (refusedCount(input) > refusedCount(m_held)) {
            tellLater(
                m_box, [box = m_box, input] { return box->text() != input; }, input);
            return Invalid;
        }
        blankLineBreaks(input, cursor);
        return Acceptable;
    }

private:
    void blankLineBreaks(QString& input, int& cursor) const {
        static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]+"));
        const auto [start, end] = broughtPart(m_held, input);
        const QString brought = input.mid(start, end - start);
        const QString blanked = QString(brought).replace(breaks, QStringLiteral(" "));
        if (blanked == brought)
            return;
        input.replace(start, brought.size(), blanked);
        if (cursor >= end)
            cursor -= int(brought.size() - blanked.size());
        else if (cursor > start)
            cursor = int(std::min(qsizetype(cursor), start + blanked.size()));
    }

    QLineEdit* m_box;
    QString m_held;
};

// A remarks box has no such check before its edit shows: the edit is taken back right after.
void guardDocument(QWidget* box, QTextDocument* document) {
    QObject::connect(document, &QTextDocument::contentsChange, box,
                     [box, document](int position, int, int added) {
                         if (!document->isUndoAvailable())
                             return;
                         QString text;
                         for (int i = position; i < position + added; ++i)
                             text += document->characterAt(i);
                         if (refusedCount(text) == 0)
                             return;
                         tellLater(
                             box,
                             [document, refused = document->toPlainText()] {
                                 if (document->toPlainText() != refused)
                                     return false;
                                 document->undo();
                                 return true;
                             },
                             text);
                     });
}

class TypedTextGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType())
            return dropUnclaimedAltText(watched, static_cast<QKeyEvent*>(event));
        if (event->type() != QEvent::Polish)
            return false;
        // A box with a validator of its own (a spin box's, a date box's) takes no control
        // character anyway.
        if (auto* line = qobject_cast<QLineEdit*>(watched); line && !line->validator())
            line->setValidator(new TypedTextValidator(line));
        else if (auto* rich = qobject_cast<QTextEdit*>(watched))
            guardDocument(rich, rich->document());
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(watched))
            guardDocument(plain, plain->document());
        return false;
    }

private:
    // A menu's or a button's Alt+letter never arrives here: the shortcut took it first. One
    // that arrives was claimed by no control, and would type its letter into the box. It goes
    // on without its text, so that a window that reads the key itself still sees it.
    static bool dropUnclaimedAltText(QObject* watched, QKeyEvent* key) {
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier) ||
            key->text().isEmpty())
            return false;
        QKeyEvent bare(key->type(), key->key(), modifiers, QString(), key->isAutoRepeat(),
                       ushort(key->count()));
        QCoreApplication::sendEvent(watched, &bare);
        // The bare key went up the parents already.
        key->accept();
        return true;
    }
};

} // namespace

void guardTypedText() {
    static QPointer<TypedTextGuard> guard;
    if (guard)
        return;
    guard = new TypedTextGuard(qApp);
    qApp->installEventFilter(guard);
}

QString typedControlCharacterMessage(const QString& text) {
    const qsizetype at = base::firstRefusedControlCharacter(text);
    return QStringLiteral("The text \"%1\" holds a control character, which cannot be saved or "
                          "searched for, so it was not taken. Remove it (it often comes with "
                          "pasted text) and try again.")
        .arg(at < 0 ? text : base::controlCharacterExcerpt(text, at));
}

} // namespace ui
