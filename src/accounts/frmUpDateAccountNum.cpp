/*
 * Shows one admission's or outpatient visit's patient, guarantor and current account, and lets the
 * user choose a new paying account code and save it. The constructor builds the widgets and wires
 * each button through ui::guarded. The first show runs Form_Load, which reads an admission when
 * the admission number is numeric and an outpatient visit otherwise. A new code is checked by
 * validateAccount when an account box loses focus, when "..." is clicked, or at save time if it
 * has changed; m_validCode and Save's enabled state carry that result. Saving writes through
 * MaintenanceStore, logs the change and accepts the dialog.
 */
#include "accounts/frmUpDateAccountNum.h"

#include "accounts/maintenance_rules.h"
#include "accounts/maintenance_store.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "db/connection.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

namespace {

// The account name shown for the patient's own account, both when the typed code equals the
// hospital number and when the PERSONAL button is used.
const QString kPersonal = QStringLiteral("PERSONAL");

// Log lines are written under app::gEmployeeCode, while the save itself passes app::gCurrentUser's
// employee code.
void remark(const QString& text) {
    app::gPatients.Update_LogFile(app::gEmployeeCode, text);
}

QLineEdit* box(const QString& name) {
    return ui::named(new QLineEdit, name);
}

// Builds a titled group with one row per pair, in the given order: the label in column 0 and the
// widget in column 1.
QGroupBox* frame(const QString& caption, const QList<QPair<QString, QWidget*>>& fields) {
    auto* group = new QGroupBox(caption);
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const auto& [label, widget] : fields) {
        grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(widget, row++, 1);
    }
    return group;
}

} // namespace

frmUpDateAccountNum::frmUpDateAccountNum(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUpDateAccountNum"));
    setWindowTitle(QStringLiteral("Update Account Number"));
    auto* lblTitle = ui::named(new QLabel(QStringLiteral("Update Account Number")), "lblTitle");
    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    lblTitle->setFont(big);

    const char* names[] = {"Last Name", "First Name", "Middle Name"};
    QList<QPair<QString, QWidget*>> nameFields;
    for (int i = 0; i < 3; ++i) {
        txtPatientName[i] = ui::named(new QLineEdit, "txtPatientName", i);
        nameFields.append({QString::fromLatin1(names[i]), txtPatientName[i]});
    }
    for (int i = 0; i < 4; ++i)
        txtAddress[i] = ui::named(new QLineEdit, "txtAddress", i);
    txtAddress[2]->hide();
    txtZipCode = box("txtZipCode");
    const char* guarantor[] = {"Name", "Address", "Tel. #", "Employer", "Emp. Add."};
    QList<QPair<QString, QWidget*>> guarantorFields;
    for (int i = 0; i < 5; ++i) {
        txtGuarantor[i] = ui::named(new QLineEdit, "txtGuarantor", i);
        guarantorFields.append({QString::fromLatin1(guarantor[i]), txtGuarantor[i]});
    }
    txtRoom = box("txtRoom");
    txtIDNum = box("txtIDNum");
    txtCompany = box("txtCompany");
    txtAdmDate = box("txtAdmDate");
    txtDcrDate = box("txtDcrDate");
    // Both date boxes require digits in the 99/99/9999 shape, and unfilled positions show as
    // spaces.
    for (QLineEdit* date : {txtAdmDate, txtDcrDate})
        date->setInputMask(QStringLiteral("99/99/9999; "));
    txtHospNum = box("txtHospNum");
    txtAccountNum = box("txtAccountNum");
    txtAccountType = box("txtAccountType");
    txtAccount[0] = ui::named(new QLineEdit, "txtAccount", 0);
    txtAccount[1] = ui::named(new QLineEdit, "txtAccount", 1);
    cmdBuild2 = ui::named(new QPushButton(QStringLiteral("...")), "cmdBuild", 2);
    cmdPersonal = ui::named(new QPushButton(QStringLiteral("&Update to PERSONAL")), "cmdPersonal");
    optOptions[0] = ui::named(new QPushButton(QStringLiteral("&Save")), "optOptions", 0);
    optOptions[1] = ui::named(new QPushButton(QStringLiteral("&Close")), "optOptions", 1);
    // With auto-default off, Enter in a box does not press Save or Close.
    optOptions[0]->setAutoDefault(false);
    optOptions[1]->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(frame(QStringLiteral("Patient's Name"), nameFields));
    left->addWidget(frame(QStringLiteral("Patient's Address"), {{"House/St.", txtAddress[0]},
                                                                {"Barangay", txtAddress[1]},
                                                                {"Town/Prov.", txtAddress[3]},
                                                                {"Zip Code", txtZipCode}}));
    left->addWidget(
        frame(QStringLiteral("Responsible for the Patient's Account "), guarantorFields));
    auto* right = new QVBoxLayout;
    right->addWidget(frame(QStringLiteral("Other Info"), {{"Room #", txtRoom},
                                                          {"Adm #", txtIDNum},
                                                          {"Company", txtCompany},
                                                          {"Adm. Date", txtAdmDate},
                                                          {"Dcr. Date", txtDcrDate}}));
    auto* account = new QGridLayout;
    account->addWidget(new QLabel(QStringLiteral("Hosp. #")), 0, 0);
    account->addWidget(txtHospNum, 0, 1);
    account->addWidget(new QLabel(QStringLiteral("Account #")), 1, 0);
    account->addWidget(txtAccountNum, 1, 1);
    account->addWidget(new QLabel(QStringLiteral("Acct. Type")), 2, 0);
    account->addWidget(txtAccountType, 2, 1);
    account->addWidget(new QLabel(QStringLiteral("New Acct. #")), 3, 0);
    auto* code = new QHBoxLayout;
    code->addWidget(txtAccount[0]);
    code->addWidget(cmdBuild2);
    account->addLayout(code, 3, 1);
    account->addWidget(txtAccount[1], 4, 1);
    right->addLayout(account);
    auto* label3 = ui::named(
        new QLabel(QStringLiteral("Type the Hospital Number of the Patient if PERSONAL ACCOUNT or "
                                  "Search type of COMPANY")),
        "Label3");
    label3->setWordWrap(true);
    right->addWidget(label3);
    right->addWidget(cmdPersonal);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(optOptions[0]);
    buttons->addWidget(optOptions[1]);
    right->addLayout(buttons);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(columns);

    ui::filterKeys(this, ui::KeyRules().movingOnWithEnter().withoutApostrophes().upperCased());
    // Only the two account boxes are watched by this dialog's eventFilter, so leaving either of
    // them is what triggers validation.
    for (QLineEdit* edit : txtAccount)
        edit->installEventFilter(this);
    // Each click runs inside ui::guarded, as do Form_Load, validation on focus loss and the close
    // log.
    connect(cmdBuild2, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdBuild_Click(); }); });
    connect(cmdPersonal, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdPersonal_Click(); }); });
    connect(optOptions[0], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSave_Click(); }); });
    connect(optOptions[1], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdClose_Click(); }); });
}

// Form_Load runs only on the first show, after the base handler. HospNum and AdmissionNumber must
// therefore be set before the dialog is shown, and hiding and showing it again does not reload it.
void frmUpDateAccountNum::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] { Form_Load(); });
}

// m_validating stops re-entry: validateAccount shows a message box and moves the focus, and both
// raise further focus-out events on these boxes.
bool frmUpDateAccountNum::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        (watched == txtAccount[0] || watched == txtAccount[1]) && !m_validating) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a pop-up is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ui::guarded([this] { validateAccount(); });
    }
    // The event is still handed to the base filter, so the box handles the focus change as usual.
    return QDialog::eventFilter(watched, event);
}

// An invalid admission date falls back to the server date if that parses. The discharge date gets
// no fallback and goes to dateText as given.
void frmUpDateAccountNum::showDates(const QDateTime& admitted, const QDateTime& discharged) {
    if (admitted.isValid())
        txtAdmDate->setText(dateText(admitted));
    else if (const auto server = base::parseDateTime(app::gServerDate))
        txtAdmDate->setText(dateText(*server));
    txtDcrDate->setText(dateText(discharged));
}

// LoadPatient runs even for an empty hospital number, but the boxes are filled only when one is
// set, and then txtHospNum takes the master's own number.
void frmUpDateAccountNum::showPatientMaster() {
    components::clsPatientMaster& master = app::gPatientSearch->Patientmaster();
    master.LoadPatient(m_hospNum);
    if (m_hospNum.isEmpty())
        return;
    txtHospNum->setText(master.HospitalNumber);
    txtPatientName[0]->setText(master.LastName.trimmed());
    txtPatientName[1]->setText(master.FirstName.trimmed());
    txtPatientName[2]->setText(master.MiddleName.trimmed());
    txtAddress[0]->setText(master.Address.HouseStreet.trimmed());
    txtAddress[1]->setText(master.Address.Barangay.trimmed());
    txtAddress[3]->setText(townText(master.Address.Town, master.Address.Province));
    txtZipCode->setText(master.Address.ZipCode);
}

// Save starts disabled and is enabled only by a successful validation or by choosing PERSONAL. A
// "NEW" admission shows just the two numbers. An admission number that base::isNumeric accepts
// takes the admission path; any other goes to the outpatient path.
void frmUpDateAccountNum::Form_Load() {
    const ui::BusyCursor busy;
    txtHospNum->setText(m_hospNum);
    txtIDNum->setText(m_admissionNumber);
    optOptions[0]->setEnabled(false);
    if (m_admissionNumber == QLatin1String("NEW"))
        return;
    db::Connection& c = app::session();
    if (base::isNumeric(m_admissionNumber)) {
        components::clsAdmission& admission = *app::gAdmission;
        // If the admission cannot be opened, the remaining boxes stay blank and no message is
        // shown.
        if (!admission.OpenAdmission(components::HospitalNumber(m_hospNum),
                                     components::AdmissionNumber(m_admissionNumber)))
            return;
        txtGuarantor[0]->setText(admission.Guarantor.GuarantorName.trimmed());
        txtGuarantor[1]->setText(admission.Guarantor.GuarantorAddress.trimmed());
        txtGuarantor[2]->setText(admission.Guarantor.GuarantorTelNumber.trimmed());
        txtGuarantor[3]->setText(admission.Guarantor.GuarantorEmployer.trimmed());
        showDates(admission.AdmissionDate, admission.DischargeDate);
        txtRoom->setText(admission.Room.RoomID);
        // Patient names come from the admission only when a hospital number was given, whereas the
        // address is copied in every case.
        if (!m_hospNum.isEmpty()) {
            txtHospNum->setText(admission.Patient.HospitalNumber);
            txtPatientName[0]->setText(admission.Patient.LastName.trimmed());
            txtPatientName[1]->setText(admission.Patient.FirstName.trimmed());
            txtPatientName[2]->setText(admission.Patient.MiddleName.trimmed());
        }
        const auto& address = admission.Patient.Address;
        txtAddress[0]->setText(address.HouseStreet.trimmed());
        txtAddress[1]->setText(address.Barangay.trimmed());
        txtAddress[3]->setText(townText(address.Town, address.Province));
        txtZipCode->setText(address.ZipCode);
        // Only the first row of the account lookup is read; an empty result leaves Account # and
        // Company blank.
        const db::Recordset account = c.call(
            QStringLiteral("Billing..sp_PARS_LoadAccountNumFromtbPatient"), {m_admissionNumber});
        if (!account.eof()) {
            txtAccountNum->setText(account.text(QStringLiteral("AccountNum")).trimmed());
            txtCompany->setText(account.text(QStringLiteral("Company")).trimmed());
        }
        return;
    }
    components::clsOutPatient& visit = app::gPatientSearch->clsoutpatient();
    bool found = false;
    // An exception while opening the visit is treated the same as a visit that was not found, so
    // the form stays mostly blank without a message.
    try {
        found = visit.OpenOutPatient(components::AdmissionNumber(m_admissionNumber));
    } catch (const std::exception&) {
        found = false;
    }
    if (!found)
        return;
    showDates(visit.AdmissionDate, visit.DischargeDate);
    const db::Recordset guarantor =
        c.call(QStringLiteral("Billing..sp_PARS_LoadOutPatientGuarantor"), {m_admissionNumber});
    if (!guarantor.eof()) {
        // The five columns fill txtGuarantor 0 to 4 in order, so this path also shows the employer
        // address, which the admission path leaves empty.
        const char* columns[] = {"GuarantorName", "GuarantorAddress", "GuarantorTelNum",
                                 "GuarantorEmployer", "EmployerAddress"};
        for (int i = 0; i < 5; ++i)
            txtGuarantor[i]->setText(guarantor.text(QString::fromLatin1(columns[i])).trimmed());
        txtAccountNum->setText(guarantor.text(QStringLiteral("AccountNum")).trimmed());
        txtCompany->setText(guarantor.text(QStringLiteral("Company")).trimmed());
    }
    // Runs even when no guarantor row came back, because this path takes the patient's name and
    // address only from the patient master.
    showPatientMaster();
}

void frmUpDateAccountNum::setAccountBoxes(const QString& code, const QString& name) {
    txtAccount[0]->setText(code);
    txtAccount[1]->setText(name);
}

// There are three cases. A code equal to the shown hospital number becomes PERSONAL, with the code
// kept exactly as typed. Otherwise the trimmed code is searched as a company, and both boxes take
// the code and name the search returns. Otherwise both boxes are cleared and the user is told. For
// example, with hospital number 000123, typing 000123 gives PERSONAL, while typing XYZ when no
// such company exists leaves both boxes empty, m_validCode empty and Save off.
bool frmUpDateAccountNum::validateAccount() {
    // The flag stays set through the message box and setFocus below, which would otherwise
    // re-enter through eventFilter.
    m_validating = true;
    const QString code = txtAccount[0]->text();
    bool valid = true;
    if (code == txtHospNum->text()) {
        txtAccount[1]->setText(kPersonal);
    } else if (app::gBilling->clsSearch.SearchCompany(code.trimmed())) {
        setAccountBoxes(app::gBilling->clsSearch.CompanyCode, app::gBilling->clsSearch.CompanyName);
    } else {
        valid = false;
        setAccountBoxes(QString(), QString());
        ui::message(QString(), QStringLiteral("Account Code does not exist..."),
                    ui::Icon::Critical);
        txtAccount[0]->setFocus();
    }
    // This records the box text after setAccountBoxes, so for a company it is the code as the
    // search returned it; cmdSave_Click compares against this value.
    m_validCode = valid ? txtAccount[0]->text() : QString();
    optOptions[0]->setEnabled(valid);
    m_validating = false;
    return valid;
}

// On success, focus moves past the code box to the next child.
void frmUpDateAccountNum::cmdBuild_Click() {
    txtAccount[0]->setFocus();
    if (validateAccount())
        focusNextChild();
}

// PERSONAL is set without any lookup: the code becomes the shown hospital number, and the change
// is logged with the admission number.
void frmUpDateAccountNum::cmdPersonal_Click() {
    setAccountBoxes(txtHospNum->text(), kPersonal);
    m_validCode = txtAccount[0]->text();
    optOptions[0]->setEnabled(true);
    remark(QStringLiteral("Patient Account Update to PERSONAL.# ") + txtIDNum->text() +
           QLatin1Char(';'));
}

void frmUpDateAccountNum::cmdSave_Click() {
    // When the user lacks posting rights, nothing is saved and the dialog stays open.
    if (!app::mayProcess(app::postingRights()))
        return;
    // A code changed since it was last found valid is checked before it is saved.
    if (txtAccount[0]->text() != m_validCode && !validateAccount())
        return;
    bool saved = true;
    // Any std::exception from the store turns into one generic error message, and the dialog stays
    // open so the save can be retried.
    try {
        MaintenanceStore(app::session())
            .updateAccount(m_admissionNumber, txtAccount[0]->text(),
                           app::gCurrentUser->employeecode());
    } catch (const std::exception&) {
        saved = false;
    }
    if (!saved) {
        ui::message(QStringLiteral("Error"),
                    QStringLiteral("There was an error in saving the data!"), ui::Icon::Critical);
        return;
    }
    // Logged only after a successful save, just before the dialog closes with accept.
    remark(QStringLiteral("Click Save (Update Account Number Form) ") + txtAccount[0]->text() +
           QLatin1Char(';'));
    ui::message(QStringLiteral("Notification"), QStringLiteral("Data successfully saved!"),
                ui::Icon::Information);
    accept();
}

void frmUpDateAccountNum::cmdClose_Click() {
    // The cancel click is logged before the question, so it is recorded even when the user answers
    // No and the dialog stays open.
    remark(QStringLiteral("Click Cancel (Update Account Number Form);"));
    if (ui::ask(QStringLiteral("Vreification"),
                QStringLiteral("Are you sure you want to exit w/o saving?")) == ui::Answer::Yes)
        reject();
}

void frmUpDateAccountNum::done(int result) {
    // accept and reject both end here; m_closed makes sure the close remark is written only once.
    if (!m_closed) {
        m_closed = true;
        ui::guarded([this] {
            remark(QStringLiteral("Close Update Account Number ") + txtHospNum->text() +
                   QLatin1Char(';'));
        });
    }
    QDialog::done(result);
}

} // namespace accounts
