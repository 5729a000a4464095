/*
 * A dialog for entering and saving a letter of authorization for one payer account of a bill. The
 * constructor only builds and wires widgets; the first show runs Form_Load. Form_Load fills the
 * patient boxes from the m_ fields, lists accounts from the calling workspace's slots and selects
 * the first one. Choosing an account resets the entry boxes and loads any saved letter for it
 * through LoaStore. Save checks posting rights, the PERSONAL account and the amount, then stores
 * the entry and closes the dialog.
 */
#include "partition/frmLOAInfo.h"

#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "base/typed_amount.h"
#include "partition/allocation_rules.h"
#include "partition/calling_workspace.h"
#include "partition/loa_info.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "workspace/guarantor_slots.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace partition {

namespace {

QLineEdit* box(QWidget* parent, const char* name, bool readOnly) {
    auto* edit = ui::named(new QLineEdit(parent), QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    return edit;
}

QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* picker = ui::named(new QDateEdit(parent), QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QTimeEdit* timePicker(QWidget* parent, const char* name) {
    auto* picker = ui::named(new QTimeEdit(parent), QString::fromLatin1(name));
    // Twelve-hour time with seconds and AM/PM.
    picker->setDisplayFormat(QStringLiteral("h:mm:ss AP"));
    return picker;
}

} // namespace

frmLOAInfo::frmLOAInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLOAInfo"));
    setWindowTitle(QStringLiteral("LOA Information"));
    txtHospNum = box(this, "txtHospNum", true);
    txtIDNum = box(this, "txtIDNum", true);
    txtPatientName = box(this, "txtPatientName", true);
    cboAccount = ui::named(new QComboBox(this), QStringLiteral("cboAccount"));
    cboAccount->setEditable(false);
    txtAccountNum = box(this, "txtAccountNum", true);
    txtApprovalNum = box(this, "txtApprovalNum", false);
    txtControlNum = box(this, "txtControlNum", true);
    // Shows "NEW" until a saved letter supplies its control number.
    txtControlNum->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    dtpDateInformed = datePicker(this, "dtpDateInformed");
    dtpTimeInformed = timePicker(this, "dtpTimeInformed");
    txtReceiver = box(this, "txtReceiver", false);
    dtpDateReceived = datePicker(this, "dtpDateReceived");
    dtpTimeReceived = timePicker(this, "dtpTimeReceived");
    txtLOAAmount = box(this, "txtLOAAmount", false);
    auto* status = new QGroupBox(QStringLiteral("LOA Status"), this);
    optStatus[0] = ui::named(new QRadioButton(QStringLiteral("Covered"), status), "optStatus", 0);
    optStatus[1] = ui::named(new QRadioButton(QStringLiteral("Uncovered"), status), "optStatus", 1);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->addWidget(optStatus[0]);
    statusLayout->addWidget(optStatus[1]);
    txtRemarks = box(this, "txtRemarks", false);
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdClose = ui::named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    // Turning auto-default off keeps Enter in a box from pressing either button.
    cmdSave->setAutoDefault(false);
    cmdClose->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Hosp #"), txtHospNum);
    form->addRow(QStringLiteral("Adm #"), txtIDNum);
    form->addRow(QStringLiteral("Patient Name"), txtPatientName);
    auto* accountLine = new QHBoxLayout;
    accountLine->addWidget(cboAccount, 3);
    accountLine->addWidget(txtAccountNum, 1);
    cboAccount->setMinimumContentsLength(24);
    form->addRow(QStringLiteral("Account #"), accountLine);
    form->addRow(QStringLiteral("Approval #"), txtApprovalNum);
    form->addRow(QStringLiteral("Control #"), txtControlNum);
    form->addRow(QStringLiteral("Date Informed"), dtpDateInformed);
    form->addRow(QStringLiteral("Time Informed"), dtpTimeInformed);
    form->addRow(QStringLiteral("Receiver"), txtReceiver);
    form->addRow(QStringLiteral("Date Received"), dtpDateReceived);
    form->addRow(QStringLiteral("Time Received"), dtpTimeReceived);
    form->addRow(QStringLiteral("LOA Amount"), txtLOAAmount);
    form->addRow(status);
    form->addRow(QStringLiteral("Remarks"), txtRemarks);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Sets only the width; the height stays as the layout made it.
    resize(520, height());

    // activated fires only on the user's choice, not on setCurrentIndex, so Form_Load calls the
    // handler itself.
    ui::connectGuarded(cboAccount, &QComboBox::activated, this, [this] { cboAccount_Click(); });
    ui::connectGuarded(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::connectGuarded(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmLOAInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_loaded runs the load on the first show only, so showing the dialog again keeps what was
    // entered.
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] { Form_Load(); });
}

void frmLOAInfo::Form_Load() {
    txtIDNum->setText(m_idNum);
    txtHospNum->setText(m_hospNum);
    txtPatientName->setText(m_patientName);
    txtControlNum->setText(QStringLiteral("NEW"));
    txtAccountNum->setText(m_accountNum);
    // Clears the entry boxes before the accounts are listed, so with no account they still start
    // empty.
    ClearAll();
    cboAccount->clear();
    cboAccount->addItems(LoaRules::accountList(callingKind(m_idNum), callingSlots(m_idNum)));
    // No account to write a letter for.
    cmdSave->setEnabled(cboAccount->count() > 0);
    // With no account the boxes stay cleared and Save stays disabled.
    if (cboAccount->count() == 0)
        return;
    cboAccount->setCurrentIndex(0);
    // setCurrentIndex raises no activated signal, so the first account is loaded here by hand.
    cboAccount_Click();
}

// Both pickers get the same current moment; the status returns to Covered and the amount to 0.00.
void frmLOAInfo::ClearAll() {
    txtApprovalNum->clear();
    txtReceiver->clear();
    txtRemarks->clear();
    const QDateTime now = QDateTime::currentDateTime();
    dtpDateInformed->setDate(now.date());
    dtpTimeInformed->setTime(now.time());
    dtpDateReceived->setDate(now.date());
    dtpTimeReceived->setTime(now.time());
    txtLOAAmount->setText(QStringLiteral("0.00"));
    optStatus[0]->setChecked(true);
}

void frmLOAInfo::cboAccount_Click() {
    // The account number changes only when the slots give one for the chosen name; otherwise the
    // previous number stays.
    if (const auto account = LoaRules::accountFor(callingKind(m_idNum), callingSlots(m_idNum),
                                                  cboAccount->currentText()))
        txtAccountNum->setText(*account);
    // Clearing before loading keeps one account's entries from lingering under another.
    ClearAll();
    LoadInfo();
}

void frmLOAInfo::LoadInfo() {
    Loa shown;
    shown.informed = QDateTime(dtpDateInformed->date(), dtpTimeInformed->time());
    shown.received = QDateTime(dtpDateReceived->date(), dtpTimeReceived->time());
    LoaStore store(app::session());
    const auto loa = store.load(txtIDNum->text(), txtAccountNum->text(), shown);
    // When nothing is found, the boxes stay as ClearAll left them.
    if (loa)
        showLoa(*loa);
}

void frmLOAInfo::showLoa(const Loa& loa) {
    txtApprovalNum->setText(loa.approvalNo);
    // The stored amount is shown only when it was kept; otherwise the box reads 0.00.
    txtLOAAmount->setText(AllocationRules::shownAmount(loa.amountKept ? loa.amount : 0.0));
    dtpDateInformed->setDate(loa.informed.date());
    dtpTimeInformed->setTime(loa.informed.time());
    txtReceiver->setText(loa.receiver);
    dtpDateReceived->setDate(loa.received.date());
    dtpTimeReceived->setTime(loa.received.time());
    optStatus[loa.covered ? 0 : 1]->setChecked(true);
    txtRemarks->setText(loa.remarks);
    // The account and control numbers come from the saved record, replacing "NEW".
    txtAccountNum->setText(loa.accountNum);
    txtControlNum->setText(loa.controlNum);
}

void frmLOAInfo::cmdSave_Click() {
    // Without posting rights the save stops here.
    if (!app::mayProcess(app::postingRights()))
        return;
    // A PERSONAL account is refused, and the dialog still closes as accepted.
    if (cboAccount->currentText() == QLatin1String("PERSONAL")) {
        ui::message(QStringLiteral("MESSAGE"),
                    QStringLiteral("Cannot process PERSONAL account.Please check the patient "
                                   "account before proceeding"),
                    ui::Icon::Information);
        accept();
        return;
    }
    const std::optional<double> amount = LoaRules::amount(txtLOAAmount->text());
    // An amount that cannot be read stops the save and returns focus to the box, leaving the
    // dialog open.
    if (!amount) {
        ui::message(QStringLiteral("MESSAGE"), base::amountRefusedMessage(), ui::Icon::Critical);
        txtLOAAmount->setFocus();
        return;
    }
    Loa loa;
    loa.idNum = txtIDNum->text();
    loa.accountNum = txtAccountNum->text();
    loa.controlNum = txtControlNum->text();
    loa.approvalNo = txtApprovalNum->text();
    loa.amount = *amount;
    loa.informed = QDateTime(dtpDateInformed->date(), dtpTimeInformed->time());
    loa.receiver = txtReceiver->text();
    loa.received = QDateTime(dtpDateReceived->date(), dtpTimeReceived->time());
    loa.covered = optStatus[0]->isChecked();
    loa.remarks = txtRemarks->text();
    {
        // The busy cursor is held only around the store call.
        const ui::BusyCursor busy;
        LoaStore(app::session()).save(loa, app::gEmployeeCode);
    }
    ui::message(QStringLiteral("MESSAGE"), QStringLiteral("LOA Details successfully saved."),
                ui::Icon::Information);
    // The boxes are cleared before the dialog closes as accepted.
    ClearAll();
    accept();
}

void frmLOAInfo::cmdClose_Click() {
    // Closing discards what was entered and rejects the dialog.
    reject();
}

} // namespace partition
