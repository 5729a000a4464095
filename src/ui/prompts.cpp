#include "ui/prompts.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "ui/statement_wait.h"
#include "ui/title_width.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <exception>

namespace ui {

namespace {

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQt(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::NoButton;
}

Answer fromQt(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    default:
        return Answer::Ok;
    }
}

class DialogResponder : public Responder {
public:
    Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons,
                   std::optional<Answer> defaultButton) override {
        QMessageBox box(toQt(icon), title.isEmpty() ? QApplication::applicationName() : title, text,
                        toQt(buttons), QApplication::activeWindow());
        // A short text would leave the box narrower than its title: a spacer holds it open.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
            grid->addItem(new QSpacerItem(titleWidth(box, box.windowTitle()), 0,
                                          QSizePolicy::Minimum, QSizePolicy::Minimum),
                          grid->rowCount(), 0, 1, grid->columnCount());
        if (defaultButton)
            box.setDefaultButton(toQt(*defaultButton));
        return fromQt(box.exec());
    }

    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& defaultText, bool password) override {
        bool ok = false;
        const QString text = QInputDialog::getText(
            QApplication::activeWindow(), title, prompt,
            password ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    }

    int showModal(QDialog& dialog) override { return dialog.exec(); }
};

Responder*& current() {
    static Responder* responder = &dialogResponder();
    return responder;
}

// A box shown inside a transaction would hold its locks (the server's write turn, a data
// folder's write lock) for as long as the clerk reads: every workstation's save would wait. A
// debug build names it on standard error (a test's second workstation on the same thread is
// named too).
void checkNoTransactionOpen(const QString& title) {
#ifndef QT_NO_DEBUG
    if (db::transactionOpenOnThisThread())
        qWarning().noquote() << QStringLiteral("\"%1\" opened while a transaction is open").arg(title);
#else
    Q_UNUSED(title);
#endif
}

// True while a refusal of a statement asked inside another statement's wait is being handled:
// what was asked did not run, and the wait is still on.
bool handlingWaitRefusal() {
    const std::exception_ptr handling = std::current_exception();
    if (!handling)
        return false;
    try {
        std::rethrow_exception(handling);
    } catch (const db::DbError& e) {
        return e.kind() == db::DbError::Kind::Waiting;
    } catch (...) {
        return false;
    }
}

// A box telling of such a refusal could not be answered inside the wait: it is shown once the
// wait is over, once for the same words, which are written for then. Its asker goes on with the
// answer that does nothing.
std::optional<Answer> toldAfterTheWait(const QString& title, const QString& text, Icon icon,
                                       Buttons buttons) {
    if (!handlingWaitRefusal())
        return std::nullopt;
    static QStringList pending;
    if (!pending.contains(text)) {
        pending.append(text);
        afterTheWait([title, text, icon] {
            pending.removeOne(text);
            current()->message(title, text, icon, Buttons::Ok, std::nullopt);
        });
    }
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel:
        break;
    }
    return Answer::Cancel;
}

} // namespace

Responder& dialogResponder() {
    static DialogResponder dialogs;
    return dialogs;
}

Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons) {
    // An error shown leaves a trace on standard error too: a run without a display, or a box
    // nobody read, still tells what went wrong.
    if (icon == Icon::Critical)
        qCritical().noquote() << QStringLiteral("%1: %2").arg(title, text);
    if (const std::optional<Answer> later = toldAfterTheWait(title, text, icon, buttons))
        return *later;
    checkNoTransactionOpen(title);
    return current()->message(title, text, icon, buttons, std::nullopt);
}

Answer ask(const QString& title, const QString& text, Buttons buttons, Icon icon,
           std::optional<Answer> defaultButton) {
    if (const std::optional<Answer> later = toldAfterTheWait(title, text, icon, buttons))
        return *later;
    checkNoTransactionOpen(title);
    return current()->message(title, text, icon, buttons, defaultButton);
}

std::optional<QString> input(const QString& title, const QString& prompt,
                             const QString& defaultText, bool password) {
    checkNoTransactionOpen(title);
    return current()->input(title, prompt, defaultText, password);
}

int showModal(QDialog& dialog) {
    checkNoTransactionOpen(dialog.windowTitle());
    return current()->showModal(dialog);
}

bool leavesTheControl(const QEvent& event) {
    if (event.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

ResponderScope::ResponderScope(Responder& responder) : m_previous(current()) {
    current() = &responder;
}

ResponderScope::~ResponderScope() {
    current() = m_previous;
}

} // namespace ui
