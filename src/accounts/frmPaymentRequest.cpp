/*
 * Lets the clerk pick one of five patient groups, enter its amount threshold, and print the
 * request-for-payment report. Only the chosen group's amount box is enabled, and leaving that box
 * checks and reformats its amount. One window exists at a time through a static guarded pointer.
 * The window deletes itself on close, which clears the pointer, so the next sharedInstance call
 * builds a new one.
 */
#include "accounts/frmPaymentRequest.h"

#include "accounts/account_report_rules.h"
#include "app/program_state.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/shadowed_title.h"

#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace accounts {

namespace {

QPointer<frmPaymentRequest>& openWindow() {
    static QPointer<frmPaymentRequest> window;
    return window;
}

} // namespace

frmPaymentRequest* frmPaymentRequest::sharedInstance(QWidget* parent) {
    if (frmPaymentRequest* open = openWindow()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    return new frmPaymentRequest(parent);
}

frmPaymentRequest::frmPaymentRequest(QWidget* parent) : QDialog(parent) {
    openWindow() = this;
    // Deleting on close is what nulls openWindow()'s pointer; without it the closed window would
    // be handed back on the next call.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmPaymentRequest"));
    const QString title = QStringLiteral("Request for Partial Payment");
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::shadowedTitle(ui::named(new QLabel(title, this), "lblTitle"),
                                        ui::named(new QLabel(title, this), "lblSTitle")));
    const char* captions[] = {"Self-pay patients with balance greater than",
                              "Self - pay patients with credit limit less balance greater than",
                              "All In-patients with balance greater than",
                              "Company patients with credit limit less balance greater than",
                              "Company patients with balance greater than"};
    // Screen row of each option: options 3 and 4 trade places, so option 4 appears in row 3, above
    // option 3.
    const int screenRow[] = {0, 1, 2, 4, 3};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        optOptions[i] = ui::named(new QRadioButton(QString::fromLatin1(captions[i]), this),
                                  QStringLiteral("optOptions_%1").arg(i));
        txtAmount[i] = ui::named(new QLineEdit(QStringLiteral("0.00"), this),
                                 QStringLiteral("txtAmount_%1").arg(i));
        txtAmount[i]->setAlignment(Qt::AlignRight);
        // The dialog watches each amount box, to select its text on entry and to check it on
        // leaving.
        txtAmount[i]->installEventFilter(this);
        grid->addWidget(optOptions[i], screenRow[i], 0);
        grid->addWidget(txtAmount[i], screenRow[i], 1);
        connect(optOptions[i], &QRadioButton::clicked, this, [this, i] { optOptions_Click(i); });
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const char* buttonCaptions[] = {"&Close  ", "&Print/Save"};
    for (int i = 0; i < 2; ++i) {
        cmdFileValue[i] = ui::named(new QPushButton(QString::fromLatin1(buttonCaptions[i]), this),
                                    QStringLiteral("cmdFileValue_%1").arg(i));
        cmdFileValue[i]->setFlat(true);
        cmdFileValue[i]->setAutoDefault(false);
        buttons->addWidget(cmdFileValue[i]);
        connect(cmdFileValue[i], &QPushButton::clicked, this,
                [this, i] { ui::guarded([this, i] { cmdFileValue_Click(i); }); });
    }
    layout->addLayout(buttons);
    ui::filterKeys(this, ui::KeyRules().movingOnWithEnter().withoutApostrophes().upperCased());
    // setChecked does not emit clicked, so the first box is enabled by hand rather than through
    // optOptions_Click.
    optOptions[0]->setChecked(true);
    EnableAmountBox(0);
}

void frmPaymentRequest::EnableAmountBox(int index) {
    // Exactly one box stays enabled: the one whose index matches.
    for (int i = 0; i < 5; ++i)
        txtAmount[i]->setEnabled(i == index);
}

void frmPaymentRequest::optOptions_Click(int index) {
    EnableAmountBox(index);
    txtAmount[index]->setFocus();
}

bool frmPaymentRequest::txtAmount_Validate(int index) {
    if (!isValidRequestAmount(txtAmount[index]->text())) {
        ui::message(QStringLiteral("Warning!"), QStringLiteral("Please enter valid amount."),
                    ui::Icon::Critical);
        txtAmount[index]->setFocus();
        return false;
    }
    // An accepted amount is rewritten in the form formatRequestAmount gives it.
    txtAmount[index]->setText(formatRequestAmount(txtAmount[index]->text()));
    return true;
}

bool frmPaymentRequest::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 5; ++i) {
        if (watched != txtAmount[i])
            continue;
        // Select-all is posted to the event loop, so it runs after the focus change has finished.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtAmount[i], &QLineEdit::selectAll);
        // Focus lost to another window or a pop-up is no leaving of the box.
        if (event->type() == QEvent::FocusOut && txtAmount[i]->isEnabled() &&
            !cmdFileValue[0]->underMouse()) {
            // Leaving toward the Close button skips the check, so the window can close without a
            // warning over an unfinished amount. A disabled box is not checked either.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                ui::guarded([this, i] { txtAmount_Validate(i); });
        }
    }
    // The event is always passed on and never consumed here.
    return QDialog::eventFilter(watched, event);
}

int frmPaymentRequest::selectedOption() const {
    // Options are tested in screen order; with none checked, option 0 is used.
    for (int i : {0, 1, 2, 4, 3})
        if (optOptions[i]->isChecked())
            return i;
    return 0;
}

void frmPaymentRequest::cmdFileValue_Click(int index) {
    if (index == 0) {
        close();
        return;
    }
    const int option = selectedOption();
    {
        // The busy cursor covers only the report load, and it ends before the window closes and
        // the report is shown.
        const ui::BusyCursor busy;
        report::service().LoadReport(
            QDir(app::gReportPath).filePath(QStringLiteral("RequestForPayment.rpt")),
            paymentRequestValues(option, txtAmount[option]->text(), app::gCompany));
    }
    // close() with WA_DeleteOnClose only schedules the deletion, so the call that follows still
    // runs on a live object.
    close();
    report::service().ShowReport(true, QStringLiteral("Request for Additional Payment"), false,
                                 true);
}

} // namespace accounts
