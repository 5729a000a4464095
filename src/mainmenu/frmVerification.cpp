/*
 * Asks for a reference number and prints the Verification report for it. Keys typed in the box are
 * filtered: Esc cancels, Enter moves the focus on, an apostrophe is dropped and lower-case letters
 * go in as upper case. Leaving the box runs txtRefNum_Validate, which checks the length, looks the
 * number up and pulls the focus back if the check fails. Its result, kept in m_refused, blocks OK.
 * Every close goes through closeWithoutCheck, so the focus loss caused by closing does not trigger
 * validation.
 */
#include "mainmenu/frmVerification.h"

#include "app/program_state.h"
#include "app/session.h"
#include "db/connection.h"
#include "mainmenu/dialog_parts.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/text_fits.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainmenu {

namespace {

// The stored reference number's column.
constexpr int kRefNumLength = 10;

} // namespace

frmVerification::frmVerification(QWidget* parent, soa::ReportSink& sink)
    : QDialog(parent), m_sink(sink) {
    setObjectName(QStringLiteral("frmVerification"));
    removeTitleBar(this);
    const TitleLabels title =
        titleLabels(this, QStringLiteral("lblTitle"), QStringLiteral("lblSTitle"),
                    QStringLiteral("Verification"));
    lblTitle = title.title;
    lblSTitle = title.shadow;
    // Index 0 labels the box and index 2 is the instruction line above it; index 1 stays null.
    Label3 = {
        ui::named(new QLabel(QStringLiteral("Reference #: "), this), QStringLiteral("Label3"), 0),
        nullptr,
        ui::named(
            new QLabel(QStringLiteral("Enter Reference Number  or <ESC>/Cancel to exit"), this),
            QStringLiteral("Label3"), 2)};
    txtRefNum = ui::named(new QLineEdit(this), QStringLiteral("txtRefNum"));
    optOptions = okCancelButtons(this, QStringLiteral("optOptions"));
    // Enter on OK prints; Cancel leaves without the check that leaving the box runs.
    optOptions[0]->setAutoDefault(true);
    optOptions[1]->setFocusPolicy(Qt::NoFocus);

    auto* box = new QHBoxLayout;
    box->addWidget(Label3[0]);
    box->addWidget(txtRefNum, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(optOptions[0]);
    buttons->addWidget(optOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title.area);
    layout->addWidget(Label3[2]);
    layout->addLayout(box);
    layout->addLayout(buttons);
    setTabOrder(txtRefNum, optOptions[0]);
    txtRefNum->setFocus();

    // Filtering both the dialog and the box lets eventFilter see key events sent to either of
    // them.
    installEventFilter(this);
    txtRefNum->installEventFilter(this);
    for (int i = 0; i < 2; ++i)
        connect(optOptions[i], &QPushButton::clicked, this,
                [this, i] { ui::guarded([this, i] { optOptions_Click(i); }); });
}

bool frmVerification::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            closeWithoutCheck(QDialog::Rejected);
            return true;
        }
        if (watched == txtRefNum) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter moves the focus on to OK, following the tab order. The focus-out check
                // then runs, and nothing is printed.
                focusNextChild();
                return true;
            }
            const QString text = key->text();
            if (text == QLatin1String("'"))
                return true;
            // Typing "a" inserts "A". With Ctrl or Alt held the key passes through untouched, so
            // shortcuts still work.
            if (text.size() == 1 && text[0].isLower() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                txtRefNum->insert(text.toUpper());
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && watched == txtRefNum && !m_closing) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window taking the focus (a message, a viewer) is not leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !txtRefNum_Validate())
            txtRefNum->setFocus(Qt::OtherFocusReason);
    }
    return QDialog::eventFilter(watched, event);
}

bool frmVerification::txtRefNum_Validate() {
    // Text that is too long fails before any database call is made.
    m_refused = !ui::textFits(*txtRefNum, QStringLiteral("Reference #"), kRefNumLength);
    if (m_refused)
        return false;
    bool found = false;
    // guarded returns whether the lookup ran without throwing, and reports a thrown error under
    // the "Error" title.
    const bool asked = ui::guarded(
        [&] {
            const ui::BusyCursor busy;
            // The number counts as found when the procedure returns at least one row.
            found = !app::session()
                         .call(QStringLiteral("Billing..sp_PARS_SearchRefNum"),
                               {txtRefNum->text().trimmed()})
                         .eof();
        },
        QStringLiteral("Error"));
    // A failed check lets the focus go.
    m_refused = asked && !found;
    if (m_refused)
        ui::message(QStringLiteral("Notification"), QStringLiteral("Document doesn't exist!"),
                    ui::Icon::Information);
    return !m_refused;
}

void frmVerification::optOptions_Click(int index) {
    if (index == 1) {
        closeWithoutCheck(QDialog::Rejected);
        return;
    }
    // OK does nothing while the last check refused the number.
    if (m_refused)
        return;
    soa::ReportSink& sink = m_sink;
    {
        // The report is loaded and the dialog closed under a busy cursor. The cursor goes out of
        // scope before ShowReport runs.
        const ui::BusyCursor busy;
        sink.LoadReport(app::gReportPath + QStringLiteral("\\Verification.rpt"),
                        {txtRefNum->text().trimmed(), app::gCompanyAddress});
        closeWithoutCheck(QDialog::Accepted);
    }
    sink.ShowReport(false, QStringLiteral("List of Transactions"), false, true);
}

void frmVerification::reject() {
    closeWithoutCheck(QDialog::Rejected);
}

void frmVerification::closeWithoutCheck(int result) {
    // Set before done() so that the focus-out caused by closing skips validation.
    m_closing = true;
    done(result);
}

} // namespace mainmenu
