/*
 * Asks for a start date and an end date and keeps both as text for the caller to read after the
 * dialog returns. The constructor builds two calendar-popup date pickers and two buttons in a
 * layout of fixed size. The first show fills both pickers with the server date and then centres
 * the dialog. View stores both dates through base::usDate and accepts. Cancel, the close box and
 * Esc all go through cmdCancel_Click, which empties both texts and rejects, so after a rejection
 * the caller reads empty strings.
 */
#include "mainmenu/frmSelectDateRange.h"

#include "app/program_state.h"
#include "base/dates.h"
#include "mainmenu/dialog_parts.h"
#include "ui/named.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainmenu {

namespace {

// Builds a named date editor that shows the current locale's short date format and offers a
// drop-down calendar. The display format does not change what cmdView_Click stores.
QDateEdit* shortDatePicker(QWidget* owner, const QString& name) {
    auto* picker = ui::named(new QDateEdit(owner), name);
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

frmSelectDateRange::frmSelectDateRange(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelectDateRange"));
    setWindowTitle(QStringLiteral("Select Date Range"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Label1 = ui::named(new QLabel(QStringLiteral("Start Date:"), this), QStringLiteral("Label1"));
    dtpStartDate = shortDatePicker(this, QStringLiteral("dtpStartDate"));
    Label2 = ui::named(new QLabel(QStringLiteral("End Date:"), this), QStringLiteral("Label2"));
    dtpEndDate = shortDatePicker(this, QStringLiteral("dtpEndDate"));
    cmdView =
        ui::named(new QPushButton(QStringLiteral("&View Report"), this), QStringLiteral("cmdView"));
    cmdCancel =
        ui::named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("cmdCancel"));

    auto* dates = new QGridLayout;
    dates->addWidget(Label1, 0, 0);
    dates->addWidget(dtpStartDate, 0, 1);
    dates->addWidget(Label2, 1, 0);
    dates->addWidget(dtpEndDate, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmSelectDateRange::showEvent(QShowEvent* event) {
    // The flag limits loading and centring to the first show, so a later show keeps the dates the
    // user picked.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void frmSelectDateRange::Form_Load() {
    // The server's date as last read; this dialog does not ask again.
    const auto server = base::parseDateTime(app::gServerDate);
    // If the stored server date does not parse, both pickers start at the local machine's date
    // instead.
    const QDate date = server ? server->date() : QDate::currentDate();
    dtpStartDate->setDate(date);
    dtpEndDate->setDate(date);
}

void frmSelectDateRange::cmdView_Click() {
    m_startDate = base::usDate(dtpStartDate->date());
    m_endDate = base::usDate(dtpEndDate->date());
    done(QDialog::Accepted);
}

void frmSelectDateRange::cmdCancel_Click() {
    m_startDate.clear();
    m_endDate.clear();
    done(QDialog::Rejected);
}

void frmSelectDateRange::reject() {
    cmdCancel_Click();
}

} // namespace mainmenu
