/*
 * Builds and fills the HBPS page, which shows a nurse's discharge order read-only, and decides its
 * Print and Revoke buttons. The constructor makes every field and button, then lays them out in
 * one of two shapes chosen by the settings: a flat caption form or a set of captioned frames.
 * LoadDischargeOrder runs the discharge-order procedure for an admission, sets the buttons from
 * the order's status and the billing date, then hands the row to ShowOrder, which formats the
 * dates and copies the text fields.
 */
#include "inpatient/hbps_page.h"

#include "app/session.h"
#include "base/dates.h"
#include "db/connection.h"
#include "ui/busy_cursor.h"
#include "ui/named.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace inpatient {

namespace {

// Formats a date-time column with the given pattern; a NULL column or text that
// base::parseDateTime cannot read gives an empty string, so the label is blanked rather than left
// with older text.
QString dateTimeText(const db::Recordset& order, const QString& column, const QString& pattern) {
    if (order.isNull(column))
        return {};
    const auto value = base::parseDateTime(order.text(column));
    return value ? base::formatDateTime(*value, pattern) : QString();
}

QLabel* label(const QString& name, QWidget* parent) {
    return ui::named(new QLabel(parent), name);
}

// Every line edit on the page is read-only; the page only shows the order.
QLineEdit* box(const QString& name, QWidget* parent) {
    auto* edit = ui::named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    return edit;
}

// Puts two widgets side by side on a line without margins, with a stretch after them so they stay
// at the left, as the date and time of one event.
QWidget* pair(QWidget* parent, QWidget* left, QWidget* right) {
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(left);
    layout->addWidget(right);
    layout->addStretch();
    return line;
}

// A captioned frame holding `rows` (caption, field; a field alone when the caption is empty).
QGroupBox* frame(QWidget* parent, const QString& title,
                 const QList<QPair<QString, QWidget*>>& rows) {
    auto* box = new QGroupBox(title, parent);
    auto* form = new QFormLayout(box);
    for (const auto& [caption, field] : rows) {
        // An empty caption makes the field span the whole row, which the frames use for the fee
        // header, the fees, the diagnosis, the procedures and the remarks.
        if (caption.isEmpty())
            form->addRow(field);
        else
            form->addRow(caption, field);
    }
    return box;
}

} // namespace

PrintRevokeButtons printRevokeButtons(const QVariant& recordStatus, const QString& billingDate) {
    // A NULL status becomes an empty string here but is kept apart from a stored empty status by
    // the isNull test below: a NULL status with no billing date falls through to Leave, while a
    // stored empty status gives Disable.
    const QString status = recordStatus.isNull() ? QString() : recordStatus.toString();
    const bool closedStatus =
        !recordStatus.isNull() && (status.isEmpty() || status == QLatin1String("R") ||
                                   status == QLatin1String("S") || status == QLatin1String("F"));
    // A billing date outranks the status: a "P" order on a bill that already has a billing date is
    // still disabled.
    if (closedStatus || !billingDate.isEmpty())
        return PrintRevokeButtons::Disable;
    if (status == QLatin1String("P"))
        return PrintRevokeButtons::Enable;
    return PrintRevokeButtons::Leave;
}

// The visits' page: captioned frames and the bill-up-to text shown as stored.
HBPSPageSettings visitHBPSPage() {
    return {.noticeFrames = true, .billUpToAsStored = true};
}

HBPSPage::HBPSPage(QWidget* parent, const HBPSPageSettings& settings)
    : QWidget(parent), m_settings(settings) {
    setObjectName(QStringLiteral("FraOptions_3"));
    cmdPrint =
        ui::named(new QPushButton(QStringLiteral("&Print"), this), QStringLiteral("cmdPrint"));
    cmdRevoke =
        ui::named(new QPushButton(QStringLiteral("&Revoke"), this), QStringLiteral("cmdRevoke"));
    cmdCancelHBPS = ui::named(new QPushButton(QStringLiteral("&Cancel"), this),
                              QStringLiteral("cmdCancelHBPS"));
    cmdUpdateBilled = ui::named(new QPushButton(QStringLiteral("Update Billed Info"), this),
                                QStringLiteral("cmdUpdateBilled"));
    lblNoticeDate = label(QStringLiteral("lblNoticeDate"), this);
    lblNoticeTime = label(QStringLiteral("lblNoticeTime"), this);
    lblOrderedDate = label(QStringLiteral("lblOrderedDate"), this);
    lblOrderedTime = label(QStringLiteral("lblOrderedTime"), this);
    lblBilledDate = label(QStringLiteral("lblBilledDate"), this);
    lblBilledTime = label(QStringLiteral("lblBilledTime"), this);
    lblBilledUpTo = label(QStringLiteral("lblBilledUpTo"), this);
    lblNoticeNurse = label(QStringLiteral("lblNoticeNurse"), this);
    lblOperationDate = label(QStringLiteral("lblOperationDate"), this);
    txtRemarks = ui::named(new QTextEdit(this), QStringLiteral("txtRemarks"));
    txtRemarks->setReadOnly(true);
    txtDoctorFees = box(QStringLiteral("txtDoctorFees"), this);
    txtDiag = box(QStringLiteral("txtDiag"), this);
    txtOperation = box(QStringLiteral("txtOperation"), this);
    // The layout is chosen once here; the settings are not read again for layout after
    // construction.
    if (m_settings.noticeFrames)
        layOutFrames();
    else
        layOutForm();
}

// The plain form pairs each date label with its time label on one row and puts the buttons below.
void HBPSPage::layOutForm() {
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Notice Date"), pair(this, lblNoticeDate, lblNoticeTime));
    form->addRow(QStringLiteral("Nurse"), lblNoticeNurse);
    form->addRow(QStringLiteral("Ordered Date"), pair(this, lblOrderedDate, lblOrderedTime));
    form->addRow(QStringLiteral("Billed Date"), pair(this, lblBilledDate, lblBilledTime));
    form->addRow(QStringLiteral("Billed Up To"), lblBilledUpTo);
    form->addRow(QStringLiteral("Final Diagnosis"), txtDiag);
    form->addRow(QStringLiteral("Procedures"), txtOperation);
    form->addRow(QStringLiteral("Operation Date"), lblOperationDate);
    form->addRow(QStringLiteral("Medical Fees"), txtDoctorFees);
    form->addRow(QStringLiteral("Remarks"), txtRemarks);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow());
}

void HBPSPage::layOutFrames() {
    const QString date = QStringLiteral("Date");
    const QString time = QStringLiteral("Time");
    auto* times = new QHBoxLayout;
    times->addWidget(frame(this, QStringLiteral("Notice"),
                           {{date, lblNoticeDate}, {time, lblNoticeTime}}));
    times->addWidget(frame(this, QStringLiteral("Ordered"),
                           {{date, lblOrderedDate}, {time, lblOrderedTime}}));
    times->addWidget(frame(this, QStringLiteral("Billed"),
                           {{date, lblBilledDate}, {time, lblBilledTime}}));
    auto* who = new QFormLayout;
    who->addRow(QStringLiteral("Billed up to"), lblBilledUpTo);
    who->addRow(QStringLiteral("Nurse"), lblNoticeNurse);
    // A single label whose text, padded with spaces, heads the name and amount columns above the
    // fee box.
    auto* feeHeader = ui::named(
        new QLabel(QStringLiteral("Doctor' Name                              Amount"), this),
        QStringLiteral("lblDoctorFeesHeader"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(times);
    layout->addLayout(who);
    layout->addWidget(frame(this, QStringLiteral("Medical Fees"),
                            {{QString(), feeHeader}, {QString(), txtDoctorFees}}));
    layout->addWidget(frame(this, QStringLiteral("Medical Diagnosis"), {{QString(), txtDiag}}));
    layout->addWidget(frame(this, QStringLiteral("Operation Information"),
                            {{QString(), txtOperation}, {date, lblOperationDate}}));
    layout->addWidget(frame(this, QStringLiteral("Remarks"), {{QString(), txtRemarks}}));
    layout->addLayout(buttonRow());
}

// Both layouts end with the same row: Print, Revoke and Update Billed at the left, Cancel pushed
// to the right by the stretch.
QLayout* HBPSPage::buttonRow() {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdRevoke);
    buttons->addWidget(cmdUpdateBilled);
    buttons->addStretch();
    buttons->addWidget(cmdCancelHBPS);
    return buttons;
}

bool HBPSPage::LoadDischargeOrder(const QString& admissionNumber, const QString& billingDate) {
    ui::BusyCursor busy;
    // The busy cursor lasts for the whole load, procedure call and field filling included.
    const db::Recordset order = app::session().call(
        QStringLiteral("Billing..sp_billing_SearchNurseDischargeOrder_New"), {admissionNumber});
    // With no order both buttons are disabled and the fields keep whatever they showed before,
    // since ShowOrder is not reached.
    if (order.eof()) {
        cmdPrint->setEnabled(false);
        cmdRevoke->setEnabled(false);
        return false;
    }
    switch (printRevokeButtons(order.field(QStringLiteral("RecordStatus")), billingDate)) {
    case PrintRevokeButtons::Disable:
        cmdPrint->setEnabled(false);
        cmdRevoke->setEnabled(false);
        break;
    case PrintRevokeButtons::Enable:
        cmdPrint->setEnabled(true);
        cmdRevoke->setEnabled(true);
        break;
    // Leave keeps the buttons as an earlier load or the workspace set them.
    case PrintRevokeButtons::Leave:
        break;
    }
    ShowOrder(order);
    return true;
}

void HBPSPage::ShowOrder(const db::Recordset& order) {
    // NoticeDate, OrderedDate and BilledDate each feed a date label and a time label from the same
    // column; a NULL column blanks both.
    const QString date = QStringLiteral("MM/dd/yyyy");
    lblNoticeDate->setText(dateTimeText(order, QStringLiteral("NoticeDate"), date));
    lblNoticeTime->setText(
        dateTimeText(order, QStringLiteral("NoticeDate"), QStringLiteral("hh:mm:ss AM/PM")));
    lblOrderedDate->setText(dateTimeText(order, QStringLiteral("OrderedDate"), date));
    lblOrderedTime->setText(
        dateTimeText(order, QStringLiteral("OrderedDate"), QStringLiteral("hh:mm:ss AM/PM")));
    lblBilledDate->setText(dateTimeText(order, QStringLiteral("BilledDate"), date));
    lblBilledTime->setText(
        dateTimeText(order, QStringLiteral("BilledDate"), QStringLiteral("hh:mm:ss am/pm")));
    const QString billUpTo = order.text(QStringLiteral("BillUpTo"));
    // With billUpToAsStored the stored text is shown unchanged; otherwise base::shownDate
    // reformats it.
    lblBilledUpTo->setText(m_settings.billUpToAsStored ? billUpTo : base::shownDate(billUpTo));
    // Text fields are trimmed before showing, except the nurse's name, which is shown as stored.
    txtRemarks->setPlainText(order.text(QStringLiteral("Remarks")).trimmed());
    lblNoticeNurse->setText(order.text(QStringLiteral("nurse")));
    txtDoctorFees->setText(order.text(QStringLiteral("MedicalFees")).trimmed());
    txtDiag->setText(order.text(QStringLiteral("FinalDiagnosis")).trimmed());
    txtOperation->setText(order.text(QStringLiteral("Procedures")).trimmed());
    lblOperationDate->setText(dateTimeText(order, QStringLiteral("OperationDate"), date));
}

} // namespace inpatient
