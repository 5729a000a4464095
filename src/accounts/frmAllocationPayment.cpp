/*
 * Builds and runs the deposit-allocation dialog. The constructor lays out read-only admission and
 * receipt boxes around one editable amount. Form_Load fills them from the properties and the
 * billing balances, and it runs once, either from the caller or from the first show. Save goes
 * through the field check registered for the amount; cmdSave_Click then checks rights, the amount
 * and the remittance before handing an AllocationInput to AllocationStore. The store's outcome
 * picks a refusal message or the success message followed by accept(), and refuse keeps the focus
 * on the amount while it is enabled.
 */
#include "accounts/frmAllocationPayment.h"

#include "accounts/allocation_store.h"
#include "accounts/field_checks.h"
#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "base/numbers.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "ui/cell_values.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

namespace {

// Every box made here is read-only; only txtAmount is created directly and stays editable.
QLineEdit* shownBox(QWidget* parent, const QString& name) {
    auto* box = ui::named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus); // only the amount takes Tab
    return box;
}

// Puts a label and its box side by side in one of two label/box column pairs: column 0 uses grid
// columns 0 and 1, and column 1 uses 2 and 3. The patient name therefore spans grid columns 1 to 3
// above both pairs.
void addRow(QGridLayout* grid, int row, int column, const QString& label, QWidget* box) {
    grid->addWidget(new QLabel(label), row, column * 2);
    grid->addWidget(box, row, column * 2 + 1);
}

} // namespace

frmAllocationPayment::frmAllocationPayment(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAllocationPayment"));
    setWindowTitle(QString());
    m_checks = new FieldChecks(this);

    lblTitle = ui::named(new QLabel(QStringLiteral("Allocation of Deposit")), "lblTitle");
    lblSTitle = ui::named(new QLabel(QStringLiteral("Allocation of Deposit")), "lblSTitle");
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblSTitle->setFont(titleFont);
    lblSTitle->setStyleSheet(QStringLiteral("color: gray"));
    // The gray lblSTitle and lblTitle sit in the same cell, both centered, so they overlap instead
    // of stacking; Form_Load later gives both the form type's title.
    auto* titles = new QGridLayout;
    titles->addWidget(lblSTitle, 0, 0, Qt::AlignCenter);
    titles->addWidget(lblTitle, 0, 0, Qt::AlignCenter);

    auto* admission = new QGroupBox(QStringLiteral(" Admission Information "), this);
    txtPatientName = shownBox(admission, "txtPatientName");
    txtHospNum = shownBox(admission, "txtHospNum");
    txtIDNum = shownBox(admission, "txtIDNum");
    txtAdmDate = shownBox(admission, "txtAdmDate");
    txtAccount[0] = shownBox(admission, "txtAccount_0");
    txtPaymentCode = shownBox(admission, "txtPaymentCode");
    txtRemittance = shownBox(admission, "txtRemittance");
    txtHospBill = shownBox(admission, "txtHospBill");
    txtProfFee = shownBox(admission, "txtProfFee");
    for (QLineEdit* amount : {txtRemittance, txtHospBill, txtProfFee})
        amount->setAlignment(Qt::AlignRight);
    auto* admissionGrid = new QGridLayout(admission);
    admissionGrid->addWidget(new QLabel(QStringLiteral("Patient's Name")), 0, 0);
    admissionGrid->addWidget(txtPatientName, 0, 1, 1, 3);
    addRow(admissionGrid, 1, 0, QStringLiteral("Hosp. #"), txtHospNum);
    addRow(admissionGrid, 1, 1, QStringLiteral("Admission #"), txtIDNum);
    addRow(admissionGrid, 2, 0, QStringLiteral("Adm. Date"), txtAdmDate);
    addRow(admissionGrid, 2, 1, QStringLiteral("Account #"), txtAccount[0]);
    addRow(admissionGrid, 3, 0, QStringLiteral("Payment Code"), txtPaymentCode);
    addRow(admissionGrid, 3, 1, QStringLiteral("Remittance"), txtRemittance);
    addRow(admissionGrid, 4, 0, QStringLiteral("Hosp. Bill"), txtHospBill);
    addRow(admissionGrid, 4, 1, QStringLiteral("Prof. Fee"), txtProfFee);

    auto* receipt = new QGroupBox(QStringLiteral(" Official Receipt Information "), this);
    txtDocNum = shownBox(receipt, "txtDocNum");
    txtCheckNum = shownBox(receipt, "txtCheckNum");
    txtModeOfPayment = shownBox(receipt, "txtModeOfPayment");
    auto* receiptGrid = new QGridLayout(receipt);
    addRow(receiptGrid, 0, 0, QStringLiteral("Document #"), txtDocNum);
    addRow(receiptGrid, 0, 1, QStringLiteral("Check #"), txtCheckNum);
    addRow(receiptGrid, 1, 0, QStringLiteral("Mode of Payment"), txtModeOfPayment);

    fmeHospital = ui::named(new QGroupBox(QStringLiteral("Deposit"), this), "fmeHospital");
    txtAmount = ui::named(new QLineEdit(fmeHospital), "txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    auto* depositRow = new QHBoxLayout(fmeHospital);
    depositRow->addWidget(new QLabel(QStringLiteral("Amount")));
    depositRow->addWidget(txtAmount);

    cmdOptions[0] = ui::named(new QPushButton(QStringLiteral("&Save   ")), "cmdOptions", 0);
    cmdOptions[1] = ui::named(new QPushButton(QStringLiteral("&Cancel  ")), "cmdOptions", 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Each button is flat, takes focus only by click and is not auto-default, so Enter, which the
    // key rules use to move on, does not press Save.
    for (QPushButton* button : cmdOptions) {
        button->setFlat(true);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::ClickFocus);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titles);
    layout->addWidget(admission);
    layout->addWidget(receipt);
    layout->addWidget(fmeHospital);
    layout->addLayout(buttons);

    // Cancel and Escape leave without the amount's check: what is typed is dropped, not posted.
    cmdOptions[1]->setFocusPolicy(Qt::NoFocus);
    ui::filterKeys(this,
                   ui::KeyRules().movingOnWithEnter().withoutApostrophes().upperCased().escaping(
                       [this] { reject(); }));
    // txtAmount_Validate is registered as the amount's check. Save's click runs cmdSave_Click only
    // when m_checks->passed(), and cmdSave_Click calls txtAmount_Validate again before posting.
    m_checks->add(txtAmount, [this] { return txtAmount_Validate(); });
    connect(cmdOptions[0], &QPushButton::clicked, this, [this] {
        if (m_checks->passed())
            ui::guarded([this] { cmdSave_Click(); });
    });
    connect(cmdOptions[1], &QPushButton::clicked, this, &QDialog::reject);
}

void frmAllocationPayment::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Form_Load sets m_loaded first, so it runs at most once whether the caller or this show
    // started it. When the guarded load fails, reject is queued, so the dialog closes after the
    // show event finishes instead of from inside it.
    if (!m_loaded && !ui::guarded([this] { Form_Load(); }))
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void frmAllocationPayment::Form_Load() {
    m_loaded = true;
    txtPatientName->setText(m_pxName);
    txtHospNum->setText(m_hospNum);
    txtIDNum->setText(m_admissionNumber);
    txtAdmDate->setText(m_admDate);
    txtAccount[0]->setText(m_accountNum);
    txtPaymentCode->setText(QStringLiteral("RECEIVABLE"));
    txtRemittance->setText(ui::shownText(m_remittance, ui::Shown::Amount));
    txtDocNum->setText(m_docNum);
    txtCheckNum->setText(m_checkNum);
    // Both balances come from the billing component for this admission and are shown in amount
    // format.
    txtHospBill->setText(
        ui::shownText(app::gBilling->HospitalBalance(m_admissionNumber), ui::Shown::Amount));
    txtProfFee->setText(
        ui::shownText(app::gBilling->MedicalFee(m_admissionNumber), ui::Shown::Amount));
    // This must follow the lines above, because the receivable is derived from the texts as shown
    // rather than from the raw balances. It is kept for posting in cmdSave_Click.
    m_receivable = receivableText(txtHospBill->text(), txtProfFee->text());
    lblTitle->setText(allocationTitle(m_formType));
    lblSTitle->setText(lblTitle->text());
    // What the window shows, a date with its time too, shows whole.
    for (QLineEdit* shown : findChildren<QLineEdit*>())
        if (shown->isReadOnly())
            ui::keepTextInView(*shown);
    // The deposit frame is enabled and the amount takes focus, since it is the only field the user
    // types into.
    fmeHospital->setEnabled(true);
    txtAmount->setFocus();
}

// Shows an information message and returns focus to the amount so it can be corrected; when the
// amount is disabled, focus stays where it is.
void frmAllocationPayment::refuse(const QString& title, const QString& text) {
    ui::message(title, text, ui::Icon::Information);
    if (txtAmount->isEnabled())
        txtAmount->setFocus();
}

// Maps checkAllocationAmount's outcome to a message or a rewrite of the box. Invalid and Negative
// show their message and return false. Accepted replaces the text with check.text and returns
// true. Nothing returns true and leaves the text as typed.
bool frmAllocationPayment::txtAmount_Validate() {
    const AllocationAmountCheck check = checkAllocationAmount(txtAmount->text());
    switch (check.outcome) {
    case AllocationAmountCheck::Outcome::Invalid:
        ui::message(QStringLiteral("Warning"), invalidAmountMessage(), ui::Icon::Information);
        return false;
    case AllocationAmountCheck::Outcome::Negative:
        ui::message(app::applicationTitle(), negativeAmountMessage(), ui::Icon::Information);
        return false;
    case AllocationAmountCheck::Outcome::Accepted:
        txtAmount->setText(check.text);
        return true;
    // Nothing passes without touching the box; cmdSave_Click refuses an empty amount on its own
    // before it gets here.
    case AllocationAmountCheck::Outcome::Nothing:
        break;
    }
    return true;
}

void frmAllocationPayment::cmdSave_Click() {
    // The checks run in order: posting rights, an entered amount, a valid amount, then the
    // remittance limit. The first one that fails stops the save before anything is posted.
    if (!app::mayProcess(app::postingRights()))
        return;
    if (txtAmount->text().trimmed().isEmpty())
        return refuse(app::applicationTitle(), QStringLiteral("Please Enter amount!"));
    if (!txtAmount_Validate())
        return txtAmount->setFocus();
    // exceedsRemittance is given the form type as well as both texts, so the comparison takes
    // m_formType into account.
    if (exceedsRemittance(m_formType, txtAmount->text(), txtRemittance->text()))
        return refuse(QStringLiteral("Information"), remittanceMessage());
    // The input carries the amount text as normalized by the check, the receivable computed in
    // Form_Load and the current user's employee code; the store then makes its own amount,
    // remittance and deposit checks.
    AllocationInput input;
    input.formType = m_formType;
    input.admissionNumber = m_admissionNumber;
    input.hospNum = m_hospNum;
    input.companyId = m_companyId;
    input.docNum = txtDocNum->text();
    input.accountNum = txtAccount[0]->text();
    input.amountText = txtAmount->text();
    input.receivable = m_receivable;
    input.employeeCode = app::gCurrentUser->employeecode();
    AllocationStore store(app::session());
    // Each refusal from the store maps to one message; AboveDeposit also shows the amount the
    // store reports through allocated().
    switch (store.post(input)) {
    case AllocationStore::Outcome::NotAnAmount:
        return refuse(QStringLiteral("Warning"), invalidAmountMessage());
    case AllocationStore::Outcome::AboveRemittance:
        return refuse(QStringLiteral("Information"), remittanceMessage());
    case AllocationStore::Outcome::AboveDeposit:
        return refuse(QStringLiteral("Information"), aboveDepositMessage(store.allocated()));
    // Only Posted reaches the success message and accept(), which closes the dialog with an
    // accepted result.
    case AllocationStore::Outcome::Posted:
        break;
    }
    ui::message(QStringLiteral("Notification"), QStringLiteral("Data has been successfully saved!"),
                ui::Icon::Information);
    accept();
}

} // namespace accounts
