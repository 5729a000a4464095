/*
 * Builds the read-only admission header group box and shows a loaded admission header in it. The
 * constructor creates each box read-only under a fixed object name, then places the boxes with
 * their labels on a five-row grid. fill copies the header's fields into the boxes. Other pages
 * read the boxes through the public pointers; the account box also carries the account number in
 * its "Tag" property.
 */
#include "inpatient/admission_header_panel.h"

#include "ui/named.h"
#include "workspace/admission_header.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inpatient {

namespace {

// Every header box goes through here, so none of them can be typed into; they change only through
// setText calls such as those in fill.
QLineEdit* readOnlyBox(const QString& name, QWidget* parent) {
    auto* box = ui::named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    return box;
}

} // namespace

AdmissionHeaderPanel::AdmissionHeaderPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("frame3_0"));
    txtIDNum = readOnlyBox(QStringLiteral("txtIDNum"), this);
    txtHospNum = readOnlyBox(QStringLiteral("txtHospNum"), this);
    // readOnlyBox gets an empty name here, and ui::named then names each box from "txtPatientName"
    // and the index i. Index 0 holds the last name, 1 the first and 2 the middle, matching both
    // the grid labels and fill.
    for (int i = 0; i < 3; ++i)
        txtPatientName[i] =
            ui::named(readOnlyBox(QString(), this), QStringLiteral("txtPatientName"), i);
    txtRoom = readOnlyBox(QStringLiteral("txtRoom"), this);
    cmdSearch =
        ui::named(new QPushButton(QStringLiteral("..."), this), QStringLiteral("cmdSearch"));
    cmdTransfer = ui::named(new QPushButton(QStringLiteral("&Room Upgrade"), this),
                            QStringLiteral("cmdTransfer"));
    txtOriginalRoom = readOnlyBox(QStringLiteral("txtOriginalRoom"), this);
    txtRoomRate = readOnlyBox(QStringLiteral("txtRoomRate"), this);
    txtAdmDate = readOnlyBox(QStringLiteral("txtAdmDate"), this);
    txtAdmTime = readOnlyBox(QStringLiteral("txtAdmTime"), this);
    txtDcrDate = readOnlyBox(QStringLiteral("txtDcrDate"), this);
    txtDcrTime = readOnlyBox(QStringLiteral("txtDcrTime"), this);
    txtBillingDate = readOnlyBox(QStringLiteral("txtBillingDate"), this);
    txtBillingTime = readOnlyBox(QStringLiteral("txtBillingTime"), this);
    txtAttendingDr = readOnlyBox(QStringLiteral("txtAttendingDr"), this);
    txtAccount = readOnlyBox(QStringLiteral("txtAccount"), this);
    txtBillingClerk = readOnlyBox(QStringLiteral("txtBillingClerk"), this);
    txtDischargeClerk = readOnlyBox(QStringLiteral("txtDischargeClerk"), this);

    // Giving the layout `this` installs it on the group box, so the boxes and labels created above
    // are arranged by it.
    auto* grid = new QGridLayout(this);
    const auto label = [this](const char* text) {
        return new QLabel(QString::fromLatin1(text), this);
    };
    grid->addWidget(label("Admission #"), 0, 0);
    grid->addWidget(txtIDNum, 0, 1);
    grid->addWidget(label("Hospital #"), 0, 2);
    grid->addWidget(txtHospNum, 0, 3);
    // The account box spans four columns (4 to 7) of the top row, to the right of the hospital
    // number.
    grid->addWidget(txtAccount, 0, 4, 1, 4);
    grid->addWidget(label("Last Name"), 1, 0);
    grid->addWidget(txtPatientName[0], 1, 1);
    grid->addWidget(label("First Name"), 1, 2);
    grid->addWidget(txtPatientName[1], 1, 3);
    grid->addWidget(label("Middle Name"), 1, 4);
    grid->addWidget(txtPatientName[2], 1, 5);
    grid->addWidget(label("Room"), 2, 0);
    grid->addWidget(txtRoom, 2, 1);
    grid->addWidget(cmdSearch, 2, 2);
    grid->addWidget(label("Orig. Rm."), 2, 3);
    grid->addWidget(txtOriginalRoom, 2, 4);
    grid->addWidget(label("Rate"), 2, 5);
    grid->addWidget(txtRoomRate, 2, 6);
    grid->addWidget(cmdTransfer, 2, 7);
    grid->addWidget(label("Adm. Date"), 3, 0);
    grid->addWidget(txtAdmDate, 3, 1);
    grid->addWidget(txtAdmTime, 3, 2);
    grid->addWidget(label("Dcr. Date"), 3, 3);
    grid->addWidget(txtDcrDate, 3, 4);
    grid->addWidget(txtDcrTime, 3, 5);
    grid->addWidget(label("Bill. Date"), 3, 6);
    grid->addWidget(txtBillingDate, 3, 7);
    grid->addWidget(txtBillingTime, 3, 8);
    grid->addWidget(label("Attending Dr."), 4, 0);
    // The three clerk and doctor boxes each span two columns, so row 4 reaches column 8, the same
    // as the dates row.
    grid->addWidget(txtAttendingDr, 4, 1, 1, 2);
    grid->addWidget(label("Billing Clerk"), 4, 3);
    grid->addWidget(txtBillingClerk, 4, 4, 1, 2);
    grid->addWidget(label("Dcr. Clerk"), 4, 6);
    grid->addWidget(txtDischargeClerk, 4, 7, 1, 2);
}

// Every box except the ID, hospital number and name boxes is overwritten on each call, so a field
// the header leaves empty shows empty rather than keeping the previous admission's text.
void AdmissionHeaderPanel::fill(const workspace::AdmissionHeader& h) {
    txtAccount->setText(h.account);
    txtAccount->setProperty("Tag", h.accountTag);
    txtRoom->setText(h.room);
    // The original room is filled from the same h.room as txtRoom, so right after fill both boxes
    // show the same room.
    txtOriginalRoom->setText(h.room);
    txtRoomRate->setText(h.roomRate);
    txtAdmDate->setText(h.admissionDate);
    txtAdmTime->setText(h.admissionTime);
    txtDcrDate->setText(h.dischargeDate);
    txtDcrTime->setText(h.dischargeTime);
    txtBillingDate->setText(h.billingDate);
    txtBillingTime->setText(h.billingTime);
    txtAttendingDr->setText(h.attendingDoctor);
    txtBillingClerk->setText(h.billingClerk);
    txtDischargeClerk->setText(h.dischargeClerk);
    // Without a patient the three name boxes are not cleared; they keep whatever they showed
    // before this call.
    if (h.hasPatient) {
        txtPatientName[0]->setText(h.lastName);
        txtPatientName[1]->setText(h.firstName);
        txtPatientName[2]->setText(h.middleName);
    }
}

} // namespace inpatient
