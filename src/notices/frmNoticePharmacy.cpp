/*
 * Shows the pharmacy's notices in a grid that cannot be edited, and keeps it current while the
 * window is open. The first show the application asks for starts a one-minute timer and runs
 * Form_Load. Form_Load fills the grid from the billing procedure on the screen's thread, bolds the
 * heading cells, puts the cursor on the first data cell and sets column widths. After that, each
 * tick asks the same procedure through the poll thread and binds the answer when it arrives. The
 * callback handed to ReturnWatch reloads on the screen's thread. Enter on Close moves focus on
 * rather than closing.
 */
#include "notices/frmNoticePharmacy.h"

#include "app/polls.h"
#include "app/session.h"
#include "db/connection.h"
#include "notices/discharge_rules.h"
#include "notices/return_watch.h"
#include "ui/bound_grid.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace notices {

namespace {

// Both the first load and every timer tick call this one procedure, so both paths fill the grid
// from the same source.
const QString kPharmacyNotices = QStringLiteral("Billing..spBilling_ReportTotalPharmacy");

} // namespace

frmNoticePharmacy::frmNoticePharmacy(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNoticePharmacy"));
    setWindowTitle(QString());
    // Setting CustomizeWindowHint with only WindowTitleHint keeps a title bar but no system
    // buttons, which leaves Close as the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblTitle = ui::named(new QLabel(QStringLiteral("Pharmacy"), this), QStringLiteral("lblTitle"));
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 4);
    lblTitle->setFont(title);
    Image4 = ui::named(new QLabel(this), QStringLiteral("Image4"));
    fraDispWinFrame = ui::named(new QGroupBox(this), QStringLiteral("fraDispWinFrame"));
    grdDispWindow = ui::named(new ui::BoundGrid(fraDispWinFrame), QStringLiteral("grdDispWindow"));
    grdDispWindow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdCancel =
        ui::named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdCancel"));
    // With auto-default off, Enter elsewhere in the dialog does not press Close.
    cmdCancel->setAutoDefault(false);
    Timer1 = ui::named(new QTimer(this), QStringLiteral("Timer1"));
    // A tick comes every 60000 ms, which is once a minute; the timer starts only on the first show
    // below.
    Timer1->setInterval(60000);

    auto* heading = new QHBoxLayout;
    heading->addWidget(Image4);
    heading->addWidget(lblTitle, 1);
    auto* list = new QVBoxLayout(fraDispWinFrame);
    list->addWidget(grdDispWindow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(fraDispWinFrame, 1);
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
    resize(760, 420);

    ui::filterKeys(this, ui::KeyRules().movingOnWithEnter().withoutApostrophes().upperCased());
    // Enter on the button moves on as Tab does instead of pressing it.
    cmdCancel->installEventFilter(this);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, &frmNoticePharmacy::Timer1_Timer);
    new ReturnWatch(this, [this] { ui::guarded([this] { LoadPharmacyNotices(); }); });
}

void frmNoticePharmacy::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore, so only the first show the
    // application requests loads. m_loaded is set first, so a later show never loads twice.
    if (!m_loaded && !event->spontaneous()) {
        m_loaded = true;
        Timer1->start();
        ui::guarded([this] { Form_Load(); });
    }
}

bool frmNoticePharmacy::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdCancel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Returning true consumes the key, so the button never sees Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNoticePharmacy::Form_Load() {
    LoadPharmacyNotices();
    // Column 0 and the cells below row 0 are skipped, because row 0 holds the headings.
    for (int c = 1; c < grdDispWindow->cols(); ++c) {
        if (QTableWidgetItem* heading = grdDispWindow->item(0, c)) {
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
        }
    }
    // More than one row means there is at least one data row under the headings; on an empty
    // result the current cell is left as it is.
    if (grdDispWindow->rows() > 1) {
        grdDispWindow->setRow(1);
        grdDispWindow->setCurrentCell(1, 1);
    }
    if (grdDispWindow->cols() > 1)
        grdDispWindow->setCol(1);
    // The widths are asked for by the bound column count, so they follow whatever columns the
    // procedure returned.
    const QList<int> widths = pharmacyColumnWidths(grdDispWindow->cols());
    for (int c = 0; c < widths.size(); ++c)
        grdDispWindow->setColWidth(c, widths[c]);
}

void frmNoticePharmacy::Timer1_Timer() {
    // A tick only rebinds; the bolding, current cell and widths that Form_Load set are not
    // repeated here.
    m_polls.ask(kPharmacyNotices, {},
                [this](const db::Recordset& notices) { grdDispWindow->bind(notices); });
}

void frmNoticePharmacy::LoadPharmacyNotices() {
    // This call runs synchronously on the screen's thread, unlike the timer's asynchronous ask.
    grdDispWindow->bind(app::session().call(kPharmacyNotices));
}

} // namespace notices
