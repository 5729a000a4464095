#include "ui/typed_text.h"

#include "base/control_characters.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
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

// A line box's edit is weighed before it shows, so nothing reads the refused text: an edit of
// the clerk's (one that can be undone: the program's own writes clear the undo history) that
// holds more such characters than the box held is invalid, and the box takes it back itself.
class TypedTextValidator : public QValidator {
public:
    explicit TypedTextValidator(QLineEdit* box) : QValidator(box), m_box(box) {
        m_held = refusedCount(box->text());
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_held = refusedCount(text); });
    }

    State validate(QString& input, int&) const override {
        if (!m_box->isUndoAvailable() || refusedCount(input) <= m_held)
            return Acceptable;
        tellLater(
            m_box, [box = m_box, input] { return box->text() != input; }, input);
        return Invalid;
    }

private:
    QLineEdit* m_box;
    int m_held = 0;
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
};

} // namespace

void refuseTypedControlCharacters() {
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
