/*
 * Builds the Clearance page: effectivity date and time, the stay-until date and time, the billing
 * start and end times, a remark, and OK, Cancel and Save buttons. The widgets are public so that
 * ClearanceSlip can connect to the buttons and read the dates and times. The page lays out its
 * controls and holds no logic of its own.
 */
#include "inpatient/clearance_page.h"

#include "ui/named.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace inpatient {

namespace {

// All date pickers on the page share the month/day/year display and a calendar popup, so the slip
// dates read the same.
QDateEdit* datePicker(const QString& name, QWidget* parent) {
    auto* picker = ui::named(new QDateEdit(parent), name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

// The caller passes the format, so every time picker here gets the same 12-hour clock.
QTimeEdit* timePicker(const QString& name, const QString& format, QWidget* parent) {
    auto* picker = ui::named(new QTimeEdit(parent), name);
    picker->setDisplayFormat(format);
    return picker;
}

} // namespace

ClearancePage::ClearancePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_1"));
    // "hh:mm AP" shows a 12-hour clock with AM/PM, for example 02:30 PM rather than 14:30.
    const QString clock = QStringLiteral("hh:mm AP");
    dtpDate = datePicker(QStringLiteral("dtpDate"), this);
    txtTime = timePicker(QStringLiteral("txtTime"), clock, this);
    dtpRoomDate = datePicker(QStringLiteral("dtpRoomDate"), this);
    dtpRoomTime = timePicker(QStringLiteral("dtpRoomTime"), clock, this);
    dtStartTime = timePicker(QStringLiteral("dtStartTime"), clock, this);
    dtEndTime = timePicker(QStringLiteral("dtEndTime"), clock, this);
    // Rows appear in the order they are added: effectivity, stay-until and billing time, each
    // headed by its own label row.
    auto* form = new QFormLayout(this);
    form->addRow(new QLabel(QStringLiteral("EFFECTIVITY"), this));
    form->addRow(QStringLiteral("Date"), dtpDate);
    form->addRow(QStringLiteral("Time"), txtTime);
    form->addRow(new QLabel(QStringLiteral("The patient can stay in his/her room until:"), this));
    form->addRow(QStringLiteral("Date"), dtpRoomDate);
    form->addRow(QStringLiteral("Time"), dtpRoomTime);
    form->addRow(new QLabel(QStringLiteral("Billing Time:"), this));
    form->addRow(QStringLiteral("Started:"), dtStartTime);
    form->addRow(QStringLiteral("Ended:"), dtEndTime);
    txtClearanceRemark = ui::named(new QLineEdit(this), QStringLiteral("txtClearanceRemark"));
    cmdClearanceSlip =
        ui::named(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("cmdClearanceSlip"));
    cmdcancelClearanceslip = ui::named(new QPushButton(QStringLiteral("&Cancel"), this),
                                       QStringLiteral("cmdcancelClearanceslip"));
    cmdSaveTime =
        ui::named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdSaveTime"));
    form->addRow(QStringLiteral("Remarks"), txtClearanceRemark);
    // The three buttons share one row at the bottom of the form. Adding them to the form
    // afterwards makes the form the owner of this layout.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdClearanceSlip);
    buttons->addWidget(cmdcancelClearanceslip);
    buttons->addWidget(cmdSaveTime);
    form->addRow(buttons);
}

} // namespace inpatient
