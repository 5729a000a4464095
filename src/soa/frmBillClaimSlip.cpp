/*
 * Shows and saves the claim-slip notice of one admission in a single dialog that deletes itself on
 * close. A static guarded pointer holds the open window, so sharedInstance hands it back until it
 * is destroyed; the setters store the admission, name and room and, once the first show has loaded
 * the form, refresh it. Form_Load fills the boxes from the admission's saved slip, Save posts them
 * through a stored procedure, and both Save and Close untick the opener's box before closing.
 */
#include "soa/frmBillClaimSlip.h"

#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "base/convert.h"
#include "base/dates.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace soa {

namespace {

// QPointer clears itself when the dialog is deleted, which WA_DeleteOnClose does on close, so a
// later sharedInstance builds a fresh window.
QPointer<frmBillClaimSlip>& openWindow() {
    static QPointer<frmBillClaimSlip> window;
    return window;
}

} // namespace

frmBillClaimSlip* frmBillClaimSlip::sharedInstance(QWidget* parent) {
    if (frmBillClaimSlip* open = openWindow())
        return open;
    return new frmBillClaimSlip(parent);
}

frmBillClaimSlip::frmBillClaimSlip(QWidget* parent) : QDialog(parent) {
    // Registered at construction, so even a window made with new directly becomes the one
    // sharedInstance returns.
    openWindow() = this;
    setObjectName(QStringLiteral("frmBillClaimSlip"));
    setWindowTitle(QStringLiteral("BILL CLAIM SLIP NOTICE"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto edit = [this](const char* name) {
        return ui::named(new QLineEdit(this), QString::fromLatin1(name));
    };
    txtPatientName = edit("txtPatientName");
    txtRoomNo = edit("txtRoomNo");
    txtCallReceivedTime = edit("txtCallReceivedTime");
    txtCallReceivedDate = edit("txtCallReceivedDate");
    txtWindow = edit("txtWindow");
    txtPickupTime = edit("txtPickupTime");
    txtRoomTime = edit("txtRoomTime");
    lblStatus = ui::named(new QLabel(this), "lblStatus");
    lblBillingClerk = ui::named(new QLabel(this), "lblBillingClerk");
    lblDateSent = ui::named(new QLabel(this), "lblDateSent");
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdClose = ui::named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    cmdSave->setAutoDefault(false);
    cmdClose->setAutoDefault(false);

    auto text = [this](const char* t) { return new QLabel(QString::fromLatin1(t), this); };
    auto* notice = new QGridLayout;
    notice->addWidget(text("Patient"), 0, 0);
    notice->addWidget(txtPatientName, 0, 1, 1, 3);
    notice->addWidget(text("Rm. No."), 0, 4);
    notice->addWidget(txtRoomNo, 0, 5);
    notice->addWidget(text("Per AMS Call Received at"), 1, 0);
    notice->addWidget(txtCallReceivedTime, 1, 1);
    notice->addWidget(text("on"), 1, 2);
    notice->addWidget(txtCallReceivedDate, 1, 3);
    notice->addWidget(text("(time)"), 2, 1);
    notice->addWidget(text("(date)"), 2, 3);
    notice->addWidget(text("you statement of account shall be ready for pick-up from "), 3, 0, 1,
                      6);
    notice->addWidget(text("AMS Window"), 4, 0);
    notice->addWidget(txtWindow, 4, 1);
    notice->addWidget(text("at (time)"), 4, 2);
    notice->addWidget(txtPickupTime, 4, 3);
    notice->addWidget(text("You may stay in the room up to"), 5, 0);
    notice->addWidget(txtRoomTime, 5, 1);
    notice->addWidget(text("(time)"), 6, 1);
    notice->addWidget(text("after receipt of this notice. Thank you very much."), 7, 0, 1, 6);

    auto* status = new QGridLayout;
    status->addWidget(text("Status: "), 0, 0);
    status->addWidget(lblStatus, 0, 1);
    status->addWidget(text("Billing Clerk: "), 1, 0);
    status->addWidget(lblBillingClerk, 1, 1);
    status->addWidget(text("Date Sent: "), 2, 0);
    status->addWidget(lblDateSent, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(status);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(notice);
    layout->addLayout(buttons);

    // Focus runs through the five notice fields, then the buttons, and wraps round to the patient
    // name and room last.
    setTabOrder(txtCallReceivedTime, txtCallReceivedDate);
    setTabOrder(txtCallReceivedDate, txtWindow);
    setTabOrder(txtWindow, txtPickupTime);
    setTabOrder(txtPickupTime, txtRoomTime);
    setTabOrder(txtRoomTime, cmdSave);
    setTabOrder(cmdSave, cmdClose);
    setTabOrder(cmdClose, txtPatientName);
    setTabOrder(txtPatientName, txtRoomNo);
    ui::filterKeys(this, ui::KeyRules().movingOnWithEnter());
    ui::filterKeys(txtRoomNo, ui::KeyRules());

    ui::connectGuarded(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::connectGuarded(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

frmBillClaimSlip::~frmBillClaimSlip() = default;

void frmBillClaimSlip::setIDNum(const QString& value) {
    m_idNum = value;
    // A new admission while open: shown afresh, so that Save records it under the right one.
    if (m_loaded)
        ui::guarded([this] { Form_Load(); });
}

void frmBillClaimSlip::setPatientName(const QString& value) {
    m_patientName = value;
    // Before the first show only the member is stored; Form_Load copies it into the box then.
    if (m_loaded)
        txtPatientName->setText(value);
}

void frmBillClaimSlip::setRoomNo(const QString& value) {
    m_roomNo = value;
    if (m_loaded)
        txtRoomNo->setText(value);
}

void frmBillClaimSlip::setOpener(QObject* owner, ClaimSlipOpener* opener) {
    m_openerOwner = owner;
    m_opener = opener;
}

void frmBillClaimSlip::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loading runs once, on the first show; later shows keep what the user typed, and a new
    // admission reloads through setIDNum instead.
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] { Form_Load(); });
}

void frmBillClaimSlip::ClearAll() {
    // Only the five notice fields are cleared; patient name and room are rewritten from the
    // members by Form_Load.
    for (QLineEdit* box :
         {txtCallReceivedTime, txtCallReceivedDate, txtWindow, txtPickupTime, txtRoomTime})
        box->clear();
}

void frmBillClaimSlip::Form_Load() {
    // Every box and label is reset first, so nothing from a previous admission survives when
    // setIDNum reloads an open window.
    ClearAll();
    txtPatientName->setText(m_patientName);
    txtRoomNo->setText(m_roomNo);
    for (QLabel* label : {lblStatus, lblBillingClerk, lblDateSent})
        label->clear();
    db::Recordset r = app::session().query(
        "SELECT COALESCE(Status, '') AS Status, TransDate, BillingClerk, CallReceivedTime, "
        "CallReceivedDate, Window, PickUpTime, RoomTime FROM Billing..tbBillClaimSlip "
        "WHERE IDNum = ?",
        {m_idNum});
    // No saved slip for this admission: the call date defaults to today in the short date format
    // and the status labels stay blank.
    if (r.eof()) {
        txtCallReceivedDate->setText(
            base::formatDateTime(QDate::currentDate(), QStringLiteral("Short Date")));
        return;
    }
    txtCallReceivedTime->setText(r.text("CallReceivedTime"));
    txtCallReceivedDate->setText(r.text("CallReceivedDate"));
    txtWindow->setText(r.text("Window"));
    txtPickupTime->setText(r.text("PickUpTime"));
    txtRoomTime->setText(r.text("RoomTime"));
    lblStatus->setText(r.text("Status"));
    lblBillingClerk->setText(r.text("BillingClerk"));
    // TransDate is shown as the date sent, turned to text by the base conversion rather than read
    // as text.
    lblDateSent->setText(base::toText(r.field("TransDate")));
}

void frmBillClaimSlip::SaveTransaction(const QString& admissionNumber,
                                       const QString& strBillingClerk,
                                       const QString& strCallReceivedTime,
                                       const QString& strCallReceivedDate,
                                       const QString& strWindow, const QString& strPickUpTime,
                                       const QString& strRoomTime) {
    // The busy cursor lasts for the scope and is restored even when the call throws.
    const ui::BusyCursor busy;
    try {
        app::session().call(QStringLiteral("Billing..sp_Bill_InsertBillClaimSlip"),
                            {admissionNumber, strBillingClerk, strCallReceivedTime,
                             strCallReceivedDate, strWindow, strPickUpTime, strRoomTime});
        // The outcome is only recorded in m_saved, which cmdSave_Click reads right after; a thrown
        // error is swallowed here and reported there as a generic message.
        m_saved = true;
    } catch (const std::exception&) {
        m_saved = false;
    }
}

void frmBillClaimSlip::cmdSave_Click() {
    // Without posting rights the click does nothing further here, and the window stays open.
    if (!app::mayProcess(app::postingRights()))
        return;
    // The slip is saved under the admission held in m_idNum, not the text box, with
    // app::gEmployeeCode as the billing clerk.
    SaveTransaction(m_idNum, app::gEmployeeCode, txtCallReceivedTime->text(),
                    txtCallReceivedDate->text(), txtWindow->text(), txtPickupTime->text(),
                    txtRoomTime->text());
    // A failed save leaves the window open with the entered values, so the user can try again.
    if (!m_saved) {
        ui::message(QString(), QStringLiteral("An error occurred while saving!"),
                    ui::Icon::Critical);
        return;
    }
    ui::message(QString(), QStringLiteral("Bill Claim Slip has been successfully saved!"),
                ui::Icon::Information);
    // The opener is unticked only after a successful save; close then deletes the window because
    // of WA_DeleteOnClose.
    untickOpener();
    close();
}

void frmBillClaimSlip::cmdClose_Click() {
    untickOpener();
    close();
}

void frmBillClaimSlip::untickOpener() {
    // The QPointer on the owner becomes null once that object is destroyed, so the raw opener
    // pointer is not called after its owner is gone.
    if (m_openerOwner && m_opener)
        m_opener->untickClaimBillSlip();
}

} // namespace soa
