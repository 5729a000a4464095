/*
 * Billing's discharge-order list: a BoundGrid bound to the search procedure's recordset. It
 * refills as the search text changes, on a one-minute timer through m_polls, and when ReturnWatch
 * calls back. Row 0 of the grid holds the headings, so data starts at row 1, and printing needs
 * more than one row. Printing takes the current row's ID from column 1 and checks that the patient
 * is cleared. It then prints the HBPS sheet with markSheetPrinted as its callback and reloads the
 * list.
 */
#include "notices/frmCommunication.h"

#include "app/polls.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "inpatient/hbps_sheet.h"
#include "notices/discharge_store.h"
#include "notices/return_watch.h"
#include "ui/bound_grid.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace notices {

namespace {

// Widths by column index, applied in Form_Load to no more columns than the grid has.
const int kListWidths[] = {200, 1000, 3000, 2000, 1000, 3000, 3000, 1000, 1000, 1200, 3000, 1000};

// The same procedure serves the typed search, the timer and every reload with empty text.
const QString kSearchNotices = QStringLiteral("Billing..sp_BILLING_SearchDischargeNotices");

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmCommunication::frmCommunication(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCommunication"));
    setWindowTitle(QStringLiteral(" "));
    lblTitle =
        ui::named(new QLabel(QStringLiteral("Discharge Orders"), this), QStringLiteral("lblTitle"));
    lblSTitle = ui::named(new QLabel(QStringLiteral("Discharge Orders"), this),
                          QStringLiteral("lblSTitle"));
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 4);
    lblTitle->setFont(title);
    lblSTitle->hide();
    txtSearch = ui::named(new QLineEdit(this), QStringLiteral("txtSearch"));
    fraDispWinFrame = ui::named(new QGroupBox(QStringLiteral("Discharge Order's List"), this),
                                QStringLiteral("fraDispWinFrame"));
    grdDispWindow = ui::named(new ui::BoundGrid(fraDispWinFrame), QStringLiteral("grdDispWindow"));
    grdDispWindow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdPrint =
        ui::named(new QPushButton(QStringLiteral("P&rint Only"), this), QStringLiteral("cmdPrint"));
    cmdCancel =
        ui::named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdCancel"));
    for (QPushButton* button : {cmdPrint, cmdCancel})
        button->setAutoDefault(false);
    Timer1 = ui::named(new QTimer(this), QStringLiteral("Timer1"));
    // 60000 ms is one minute. The timer starts on the first real show, not here.
    Timer1->setInterval(60000);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search"), this));
    search->addWidget(txtSearch, 1);
    auto* list = new QVBoxLayout(fraDispWinFrame);
    list->addWidget(grdDispWindow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblSTitle);
    layout->addLayout(search);
    layout->addWidget(fraDispWinFrame, 1);
    layout->addLayout(buttons);
    resize(1100, 520);

    ui::filterKeys(txtSearch, ui::KeyRules().movingOnWithEnter().withoutApostrophes().upperCased());
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui::guarded([&] { LoadBillingNotices(text); }); });
    // A double-click prints only while the Print button is enabled.
    connect(grdDispWindow, &QTableWidget::cellDoubleClicked, this, [this] { printIfEnabled(); });
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdPrint_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, &frmCommunication::Timer1_Timer);
    txtSearch->installEventFilter(this);
    grdDispWindow->installEventFilter(this);
    // ReturnWatch's callback reloads the list with empty search text.
    new ReturnWatch(this, [this] { ui::guarded([this] { LoadBillingNotices(QString()); }); });
}

void frmCommunication::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_loaded makes the timer start and the first load happen only once, on the first show that
    // is not spontaneous.
    if (!m_loaded && !event->spontaneous()) {
        m_loaded = true;
        Timer1->start();
        ui::guarded([this] { Form_Load(); });
    }
}

bool frmCommunication::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtSearch && key == Qt::Key_Down) {
            // Down moves focus to the grid only when it has a data row below the headings. The key
            // is consumed either way.
            if (grdDispWindow->rows() > 1)
                grdDispWindow->setFocus();
            return true;
        }
        // Enter on the grid prints the current row and is consumed, so the dialog never handles
        // it.
        if (watched == grdDispWindow && isEnter(key)) {
            printIfEnabled();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCommunication::Form_Load() {
    LoadBillingNotices(QString());
    // Headings in row 0 turn bold from column 1 on; column 0 is left as it is.
    for (int c = 1; c < grdDispWindow->cols(); ++c) {
        if (QTableWidgetItem* heading = grdDispWindow->item(0, c)) {
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
        }
    }
    // The first data row becomes current at column 1, the column cmdPrint_Click reads the ID from.
    if (grdDispWindow->rows() > 1) {
        grdDispWindow->setRow(1);
        grdDispWindow->setCurrentCell(1, 1);
    }
    grdDispWindow->setCol(1);
    for (int c = 0; c < int(std::size(kListWidths)) && c < grdDispWindow->cols(); ++c)
        grdDispWindow->setColWidth(c, kListWidths[c]);
}

void frmCommunication::LoadBillingNotices(const QString& text) {
    showNotices(app::session().call(kSearchNotices, {text}));
}

void frmCommunication::showNotices(const db::Recordset& notices) {
    grdDispWindow->bind(notices);
    // With only the heading row, rows() is 1 and printing is disabled.
    cmdPrint->setEnabled(grdDispWindow->rows() > 1);
    grdDispWindow->setEnabled(true);
}

void frmCommunication::Timer1_Timer() {
    // A tick asks with empty search text, so it shows the list an empty search gives, whatever is
    // typed. The answer arrives through m_polls and goes to showNotices.
    m_polls.ask(kSearchNotices, {QString()},
                [this](const db::Recordset& notices) { showNotices(notices); });
}

void frmCommunication::printIfEnabled() {
    if (cmdPrint->isEnabled())
        ui::guarded([this] { cmdPrint_Click(); });
}

void frmCommunication::cmdPrint_Click() {
    // Printing marks the sheet printed, which lets the bill close.
    if (!app::mayProcess(app::postingRights()))
        return;
    QString idNum;
    bool cleared = false;
    {
        const ui::BusyCursor busy;
        // A current row below 1, such as -1 with no selection or 0 on the headings, is read as row
        // 1.
        const int row = std::max(1, grdDispWindow->currentRow());
        idNum = grdDispWindow->text(row, 1);
        // The busy cursor covers only the ID read and the clearance check, so it is gone before
        // any message or printing.
        cleared = patientCleared(app::session(), idNum);
    }
    if (!cleared) {
        ui::message(QStringLiteral("Important!"),
                    QStringLiteral("Patient is not yet cleared by the Cost Centers.\nExecute AUTO "
                                   "CLEARING or CALL the Cost Centers to clear the patient."),
                    ui::Icon::Critical);
    } else {
        const QString employee = app::gCurrentUser->employeecode();
        // The sheet prints under the type "HBPS". markSheetPrinted runs on the connection
        // printHBPSSheet passes in, with the row's ID and the current employee.
        inpatient::printHBPSSheet(
            idNum, QStringLiteral("HBPS"),
            [&idNum, &employee](db::Connection& c) { markSheetPrinted(c, idNum, employee); });
    }
    // The list reloads after either outcome, so a printed patient's new state shows.
    LoadBillingNotices(QString());
}

} // namespace notices
