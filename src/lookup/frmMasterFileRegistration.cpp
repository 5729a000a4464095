/*
 * Edits one patient's master-file record, with one dialog shared across the program. openWindow
 * holds the open instance and openOrCreate hands it out. setVisible runs Form_Load whenever the
 * dialog shows for a hospital/admission pair other than the last one loaded. Form_Load clears the
 * boxes, and loadRecord fills them from the admission or out-patient visit, the patient master and
 * two load procedures, enabling Save only when all of that succeeds. cmdSave_Click checks rights,
 * field lengths, the birth date and a blocklist confirmation before calling the update procedure
 * and closing. Every prompt goes through ownPrompt, so changeEvent does not pull focus to Cancel
 * when a prompt returns.
 */
#include "lookup/frmMasterFileRegistration.h"

#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "components/code_search.h"
#include "components/patient_search.h"
#include "db/connection.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/text_fits.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lookup {

namespace {

// The one open dialog. QPointer nulls itself when that dialog is destroyed, so openOrCreate then
// builds a new one.
QPointer<frmMasterFileRegistration>& openWindow() {
    static QPointer<frmMasterFileRegistration> window;
    return window;
}

const QString kUpdate = QStringLiteral("Patient_Data..sp_Pars_Update_Master_File_Info");

} // namespace

frmMasterFileRegistration::frmMasterFileRegistration(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMasterFileRegistration"));
    setWindowTitle(QStringLiteral("Patient Master File Information"));
    // Each construction registers itself, so a second directly built dialog would replace the
    // first in openWindow.
    openWindow() = this;

    // A box of a stored column of `length` characters; 0 for one the program fills.
    const auto box = [this](const char* name, const QString& caption, int length) {
        auto* edit = ui::named(new QLineEdit(this), QString::fromLatin1(name));
        if (length > 0)
            m_limits.push_back({edit, caption, length});
        return edit;
    };
    // Not auto-default, so Enter pressed in a neighbouring box does not trigger a picker.
    const auto pickButton = [this](const char* name) {
        auto* button =
            ui::named(new QPushButton(QStringLiteral("..."), this), QString::fromLatin1(name));
        button->setAutoDefault(false);
        button->setFixedWidth(28);
        return button;
    };
    txtStreet = box("txtStreet", QStringLiteral("Street"), 50);
    txtBarangay = box("txtBarangay", QStringLiteral("Barangay"), 50);
    txtTown = box("txtTown", QStringLiteral("Town / Prov."), 0);
    cmdZipcodeHelp = pickButton("cmdZipcodeHelp");
    txtTelNum = box("txtTelNum", QStringLiteral("Tel. No."), 15);
    txtBirthDate = box("txtBirthDate", QStringLiteral("Birth date"), 10);
    txtSSS = box("txtSSS", QStringLiteral("SSS / GSIS"), 50);
    txtCivilStatus = box("txtCivilStatus", QStringLiteral("Civil Status"), 0);
    cmdCivilStatusHelp = pickButton("cmdCivilStatusHelp");
    txtNationality = box("txtNationality", QStringLiteral("Nationality"), 15);
    cmdNationalityHelp = pickButton("cmdNationalityHelp");
    txtReligion = box("txtReligion", QStringLiteral("Religion"), 20);
    cmdReligionHelp = pickButton("cmdReligionHelp");
    txtOccupation = box("txtOccupation", QStringLiteral("Occupation"), 30);
    txtBarangayCaptain = box("txtBarangayCaptain", QStringLiteral("B. Captain"), 50);
    optMale = ui::named(new QRadioButton(QStringLiteral("Male"), this), QStringLiteral("optMale"));
    optFemale =
        ui::named(new QRadioButton(QStringLiteral("Female"), this), QStringLiteral("optFemale"));
    chkSenior = ui::named(new QCheckBox(QStringLiteral("Senior Citizen Card Holder"), this),
                          QStringLiteral("chkSenior"));
    chkBlockListed = ui::named(new QCheckBox(QStringLiteral("Blocklisted"), this),
                               QStringLiteral("chkBlockListed"));
    txtSpouseName = box("txtSpouseName", QStringLiteral("Spouse's Name"), 50);
    txtSpouseAddress = box("txtSpouseAddress", QStringLiteral("Spouse's Address"), 50);
    txtSpouseTelNum = box("txtSpouseTelNum", QStringLiteral("Spouse's Tel. No."), 15);
    txtFatherName = box("txtFatherName", QStringLiteral("Father's Name"), 50);
    txtFatherAddress = box("txtFatherAddress", QStringLiteral("Father's Address"), 50);
    txtFatherTelNum = box("txtFatherTelNum", QStringLiteral("Father's Tel. No."), 15);
    txtMotherName = box("txtMotherName", QStringLiteral("Mother's Name"), 50);
    txtMotherAddress = box("txtMotherAddress", QStringLiteral("Mother's Address"), 50);
    txtMotherTelNum = box("txtMotherTelNum", QStringLiteral("Mother's Tel. No."), 15);
    txtEmployerName = box("txtEmployerName", QStringLiteral("Employer's Name"), 50);
    txtEmployerAddress = box("txtEmployerAddress", QStringLiteral("Employer's Address"), 50);
    txtEmployerTelNum = box("txtEmployerTelNum", QStringLiteral("Employer's Tel. No."), 15);
    txtContactName = box("txtContactName", QStringLiteral("Contact's Name"), 50);
    txtContactAddress = box("txtContactAddress", QStringLiteral("Contact's Address"), 50);
    txtContactTelNum = box("txtContactTelNum", QStringLiteral("Contact's Tel. No."), 15);
    txtContactRelation = box("txtContactRelation", QStringLiteral("Relation"), 50);
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdSave"));
    cmdCancel =
        ui::named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("cmdCancel"));
    // Neither Save nor Cancel becomes default on focus, so Enter in a field never saves or closes
    // the dialog.
    cmdSave->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* heading = new QLabel(QStringLiteral("Patient Master File Information"), this);
    QFont big = heading->font();
    big.setBold(true);
    // The heading is scaled from the label's own font: 9 points becomes 12.6.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);

    const auto withButton = [this](QLineEdit* edit, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(edit, 1);
        row->addWidget(button);
        return row;
    };
    auto* personal = new QGroupBox(QStringLiteral("Personal Information"), this);
    auto* p = new QGridLayout(personal);
    int r = 0;
    // addRow takes either a layout or a widget. if constexpr picks addLayout for the
    // box-plus-button rows and the sex row, and addWidget otherwise. r advances once for each row
    // added.
    const auto addRow = [&](const QString& caption, auto* field) {
        p->addWidget(new QLabel(caption, personal), r, 0);
        if constexpr (std::is_base_of_v<QLayout, std::remove_pointer_t<decltype(field)>>)
            p->addLayout(field, r, 1);
        else
            p->addWidget(field, r, 1);
        ++r;
    };
    addRow(QStringLiteral("Street"), txtStreet);
    addRow(QStringLiteral("Barangay"), txtBarangay);
    addRow(QStringLiteral("Town / Prov."), withButton(txtTown, cmdZipcodeHelp));
    addRow(QStringLiteral("Tel. No."), txtTelNum);
    addRow(QStringLiteral("Birth date"), txtBirthDate);
    addRow(QStringLiteral("SSS / GSIS"), txtSSS);
    addRow(QStringLiteral("Civil Status"), withButton(txtCivilStatus, cmdCivilStatusHelp));
    addRow(QStringLiteral("Nationality"), withButton(txtNationality, cmdNationalityHelp));
    addRow(QStringLiteral("Religion"), withButton(txtReligion, cmdReligionHelp));
    addRow(QStringLiteral("Occupation"), txtOccupation);
    addRow(QStringLiteral("B. Captain"), txtBarangayCaptain);
    auto* sex = new QHBoxLayout;
    sex->addWidget(optMale);
    sex->addWidget(optFemale);
    sex->addStretch();
    addRow(QStringLiteral("Sex"), sex);
    // The two check boxes sit in the field column with no caption, each on a row of its own.
    p->addWidget(chkSenior, r++, 1);
    p->addWidget(chkBlockListed, r++, 1);

    auto* family = new QGroupBox(QStringLiteral("Family Information"), this);
    auto* f = new QGridLayout(family);
    f->addWidget(new QLabel(QStringLiteral("Name"), family), 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Address"), family), 0, 2);
    f->addWidget(new QLabel(QStringLiteral("Tel. No."), family), 0, 3);
    const auto person = [&](int row, const QString& who, QLineEdit* name, QLineEdit* address,
                            QLineEdit* tel) {
        f->addWidget(new QLabel(who, family), row, 0);
        f->addWidget(name, row, 1);
        f->addWidget(address, row, 2);
        f->addWidget(tel, row, 3);
    };
    person(1, QStringLiteral("Spouse"), txtSpouseName, txtSpouseAddress, txtSpouseTelNum);
    person(2, QStringLiteral("Father"), txtFatherName, txtFatherAddress, txtFatherTelNum);
    person(3, QStringLiteral("Mother"), txtMotherName, txtMotherAddress, txtMotherTelNum);
    // Name, address and telephone columns share spare width 3:4:2.
    f->setColumnStretch(1, 3);
    f->setColumnStretch(2, 4);
    f->setColumnStretch(3, 2);

    const auto contactFrame = [this](const QString& title,
                                     const QList<QPair<QString, QLineEdit*>>& rows) {
        auto* frame = new QGroupBox(title, this);
        auto* grid = new QGridLayout(frame);
        for (int i = 0; i < rows.size(); ++i) {
            grid->addWidget(new QLabel(rows[i].first, frame), i, 0);
            grid->addWidget(rows[i].second, i, 1);
        }
        return frame;
    };
    auto* employer = contactFrame(QStringLiteral("Employer Information"),
                                  {{QStringLiteral("Name"), txtEmployerName},
                                   {QStringLiteral("Address"), txtEmployerAddress},
                                   {QStringLiteral("Tel. No."), txtEmployerTelNum}});
    auto* contact = contactFrame(QStringLiteral("Other Contact Information"),
                                 {{QStringLiteral("Name"), txtContactName},
                                  {QStringLiteral("Address"), txtContactAddress},
                                  {QStringLiteral("Tel. No."), txtContactTelNum},
                                  {QStringLiteral("Relation"), txtContactRelation}});

    // The personal group gets one part of the width and the family, employer and contact column
    // gets two.
    auto* right = new QVBoxLayout;
    right->addWidget(family);
    right->addWidget(employer);
    right->addWidget(contact);
    right->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(personal, 1);
    body->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(960, 540);

    // Street first, down the personal fields, then family, employer, contact, Save, Cancel.
    const QList<QWidget*> order{txtStreet,
                                txtBarangay,
                                txtTown,
                                cmdZipcodeHelp,
                                txtTelNum,
                                txtBirthDate,
                                txtSSS,
                                txtCivilStatus,
                                cmdCivilStatusHelp,
                                txtNationality,
                                cmdNationalityHelp,
                                txtReligion,
                                cmdReligionHelp,
                                txtOccupation,
                                txtBarangayCaptain,
                                optMale,
                                optFemale,
                                chkSenior,
                                chkBlockListed,
                                txtSpouseName,
                                txtSpouseAddress,
                                txtSpouseTelNum,
                                txtFatherName,
                                txtFatherAddress,
                                txtFatherTelNum,
                                txtMotherName,
                                txtMotherAddress,
                                txtMotherTelNum,
                                txtEmployerName,
                                txtEmployerAddress,
                                txtEmployerTelNum,
                                txtContactName,
                                txtContactAddress,
                                txtContactTelNum,
                                txtContactRelation,
                                cmdSave,
                                cmdCancel};
    // setTabOrder is chained pair by pair along the list, so Tab walks the widgets exactly in the
    // order above.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Every "..." picker and Save run inside ui::guarded; Cancel alone closes directly.
    const auto on = [this](QPushButton* button, void (frmMasterFileRegistration::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
    };
    on(cmdSave, &frmMasterFileRegistration::cmdSave_Click);
    on(cmdZipcodeHelp, &frmMasterFileRegistration::cmdZipcodeHelp_Click);
    on(cmdCivilStatusHelp, &frmMasterFileRegistration::cmdCivilStatusHelp_Click);
    on(cmdNationalityHelp, &frmMasterFileRegistration::cmdNationalityHelp_Click);
    on(cmdReligionHelp, &frmMasterFileRegistration::cmdReligionHelp_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    // Save starts disabled and only loadRecord enables it. cmdSave_Click checks the same flag, so
    // nothing can be written before a record has loaded.
    cmdSave->setEnabled(false);
}

frmMasterFileRegistration::~frmMasterFileRegistration() = default;

// An open dialog is reused as it is, with its parent unchanged; parent only matters for a new one.
frmMasterFileRegistration* frmMasterFileRegistration::openOrCreate(QWidget* parent) {
    if (openWindow())
        return openWindow();
    return new frmMasterFileRegistration(parent);
}

// opening is worked out before the base call. It is true on the first showing, and whenever
// m_hospNum or m_admissionNumber differ from the pair loaded last. Showing again for the same pair
// keeps the clerk's unsaved edits. Form_Load runs after the dialog is visible, and every showing
// raises and activates it.
void frmMasterFileRegistration::setVisible(bool visible) {
    const bool opening =
        visible && (!m_shown || *m_shown != std::pair(m_hospNum, m_admissionNumber));
    QDialog::setVisible(visible);
    if (opening)
        Form_Load();
    if (visible) {
        raise();
        activateWindow();
    }
}

void frmMasterFileRegistration::Form_Load() {
    // The pair is recorded before loading, so a load that fails is not retried when the same pair
    // is shown again.
    m_shown = std::pair(m_hospNum, m_admissionNumber);
    m_zipCode.clear();
    m_pickedZipCode.clear();
    // An empty MasterFileFields clears every box and both sex options. Without this, the previous
    // patient's values would stay in view should loadRecord fail.
    showFields({});
    chkSenior->setChecked(false);
    chkBlockListed->setChecked(false);
    cmdSave->setEnabled(false);
    // Loading runs inside ui::guarded, so a failure there leaves the boxes empty and Save
    // disabled.
    ui::guarded([this] { loadRecord(); });
}

void frmMasterFileRegistration::loadRecord() {
    // The admission is tried first, by hospital and admission number. Only if that fails is an
    // out-patient visit opened, by admission number alone, since || short-circuits.
    const bool opened =
        app::gAdmission->OpenAdmission(components::HospitalNumber(m_hospNum),
                                       components::AdmissionNumber(m_admissionNumber)) ||
        app::gPatientSearch->clsoutpatient().OpenOutPatient(
            components::AdmissionNumber(m_admissionNumber));
    // Not found: the clerk is told and Save stays disabled.
    if (!opened) {
        ownPrompt([] {
            ui::message(QStringLiteral("Information"),
                        QStringLiteral("Patient Record is not found in the Master File."),
                        ui::Icon::Information);
        });
        return;
    }
    components::clsPatientMaster& master = app::gPatientSearch->Patientmaster();
    master.LoadPatient(m_hospNum);
    showFields(MasterFileFields::of(master));

    db::Connection& c = app::session();
    const db::Recordset info =
        c.call(QStringLiteral("Billing..sp_Pars_Load_Master_File_Info"), {m_hospNum});
    // A PatientStatus of "B", in either case, marks the patient blocklisted. The stored zip code
    // is kept to send back on save. With no row, the box stays unchecked and the zip code empty.
    if (!info.eof()) {
        chkBlockListed->setChecked(info.text(QStringLiteral("PatientStatus")).toUpper() ==
                                   QLatin1String("B"));
        m_zipCode = info.text(QStringLiteral("ZipCode"));
    }
    const db::Recordset senior =
        c.call(QStringLiteral("BILLING..sp_BILLING_LoadSeniorInfo"), {m_admissionNumber});
    // The senior flag is looked up by admission number, unlike the other info, which is looked up
    // by hospital number.
    if (!senior.eof())
        chkSenior->setChecked(senior.flag(QStringLiteral("SeniorCitizen")));
    cmdSave->setEnabled(true);
}

// Collects every box for the update. Sex is Neither when neither option is checked.
MasterFileFields frmMasterFileRegistration::fields() const {
    MasterFileFields f;
    f.Street = txtStreet->text();
    f.Barangay = txtBarangay->text();
    f.Town = txtTown->text();
    f.TelNum = txtTelNum->text();
    f.BirthDate = txtBirthDate->text();
    f.SSS = txtSSS->text();
    f.CivilStatus = txtCivilStatus->text();
    f.Nationality = txtNationality->text();
    f.Religion = txtReligion->text();
    f.Occupation = txtOccupation->text();
    f.BarangayCaptain = txtBarangayCaptain->text();
    f.sex = optMale->isChecked()     ? MasterFileFields::Sex::Male
            : optFemale->isChecked() ? MasterFileFields::Sex::Female
                                     : MasterFileFields::Sex::Neither;
    f.SpouseName = txtSpouseName->text();
    f.SpouseAddress = txtSpouseAddress->text();
    f.SpouseTelNum = txtSpouseTelNum->text();
    f.FatherName = txtFatherName->text();
    f.FatherAddress = txtFatherAddress->text();
    f.FatherTelNum = txtFatherTelNum->text();
    f.MotherName = txtMotherName->text();
    f.MotherAddress = txtMotherAddress->text();
    f.MotherTelNum = txtMotherTelNum->text();
    f.EmployerName = txtEmployerName->text();
    f.EmployerAddress = txtEmployerAddress->text();
    f.EmployerTelNum = txtEmployerTelNum->text();
    f.ContactName = txtContactName->text();
    f.ContactAddress = txtContactAddress->text();
    f.ContactTelNum = txtContactTelNum->text();
    f.ContactRelation = txtContactRelation->text();
    return f;
}

void frmMasterFileRegistration::showFields(const MasterFileFields& f) {
    txtStreet->setText(f.Street);
    txtBarangay->setText(f.Barangay);
    txtTown->setText(f.Town);
    txtTelNum->setText(f.TelNum);
    txtBirthDate->setText(f.BirthDate);
    txtSSS->setText(f.SSS);
    txtCivilStatus->setText(f.CivilStatus);
    txtNationality->setText(f.Nationality);
    txtReligion->setText(f.Religion);
    txtOccupation->setText(f.Occupation);
    txtBarangayCaptain->setText(f.BarangayCaptain);
    // Neither option: both off, which an exclusive group would not allow.
    for (QRadioButton* option : {optMale, optFemale})
        option->setAutoExclusive(false);
    optMale->setChecked(f.sex == MasterFileFields::Sex::Male);
    optFemale->setChecked(f.sex == MasterFileFields::Sex::Female);
    for (QRadioButton* option : {optMale, optFemale})
        option->setAutoExclusive(true);
    txtSpouseName->setText(f.SpouseName);
    txtSpouseAddress->setText(f.SpouseAddress);
    txtSpouseTelNum->setText(f.SpouseTelNum);
    txtFatherName->setText(f.FatherName);
    txtFatherAddress->setText(f.FatherAddress);
    txtFatherTelNum->setText(f.FatherTelNum);
    txtMotherName->setText(f.MotherName);
    txtMotherAddress->setText(f.MotherAddress);
    txtMotherTelNum->setText(f.MotherTelNum);
    txtEmployerName->setText(f.EmployerName);
    txtEmployerAddress->setText(f.EmployerAddress);
    txtEmployerTelNum->setText(f.EmployerTelNum);
    txtContactName->setText(f.ContactName);
    txtContactAddress->setText(f.ContactAddress);
    txtContactTelNum->setText(f.ContactTelNum);
    txtContactRelation->setText(f.ContactRelation);
}

// Checks run in a fixed order: rights, field lengths, birth date, blocklist confirmation. Each
// failure returns and leaves the dialog open with the clerk's input.
void frmMasterFileRegistration::cmdSave_Click() {
    // Nothing loaded, nothing to write over the record.
    if (!cmdSave->isEnabled())
        return;
    bool allowed = false;
    ownPrompt([&allowed] { allowed = app::mayProcess(app::postingRights()); });
    if (!allowed)
        return;
    // The first box over its limit gets focus and stops the save, so the clerk can fix one box at
    // a time.
    for (const Limit& limit : m_limits) {
        bool fits = true;
        ownPrompt([&] { fits = ui::textFits(*limit.box, limit.caption, limit.length); });
        if (!fits) {
            limit.box->setFocus();
            return;
        }
    }
    // birthDateArgument yields the value sent to the update procedure. An empty result means the
    // text is not a valid date.
    const std::optional<QString> birthDate = birthDateArgument(txtBirthDate->text());
    if (!birthDate) {
        ownPrompt([] {
            ui::message(QStringLiteral("Input validation"),
                        QStringLiteral("Birth date is invalid."), ui::Icon::None);
        });
        return;
    }
    const bool blocklisted = chkBlockListed->isChecked();
    if (blocklisted) {
        // The answer starts at No, so closing the prompt any way other than Yes cancels the save.
        ui::Answer answer = ui::Answer::No;
        ownPrompt([&answer] {
            answer =
                ui::ask(QStringLiteral("Verification"),
                        QStringLiteral("This patient was marked as BLOCKLISTED.\nIs this correct?"),
                        ui::Buttons::YesNo, ui::Icon::Critical, ui::Answer::No);
        });
        if (answer != ui::Answer::Yes)
            return;
    }
    // A zip code picked in this session wins over the one loaded with the record.
    const QString zipCode = m_pickedZipCode.isEmpty() ? m_zipCode : m_pickedZipCode;
    app::session().call(kUpdate,
                        updateArguments(m_hospNum, fields(), zipCode, *birthDate, blocklisted));
    ownPrompt([] {
        ui::message(QStringLiteral("Notification"), QStringLiteral("Record was updated."),
                    ui::Icon::Information);
    });
    close();
}

void frmMasterFileRegistration::cmdZipcodeHelp_Click() {
    components::clsCodeSearch& search = *app::gCodeSearch;
    // A cancelled pick leaves both the town text and the zip code unchanged.
    if (!pick(0, txtTown->text()))
        return;
    txtTown->setText(townText(search.AddressRecord.Town, search.AddressRecord.Province));
    m_pickedZipCode = search.AddressRecord.ResultCode;
}

void frmMasterFileRegistration::cmdCivilStatusHelp_Click() {
    if (pick(13, txtCivilStatus->text()))
        txtCivilStatus->setText(app::gCodeSearch->CivilStatusRecord.CivilStatus);
}

void frmMasterFileRegistration::cmdNationalityHelp_Click() {
    if (pick(7, txtNationality->text()))
        txtNationality->setText(app::gCodeSearch->NationalityRecord.Nationality);
}

void frmMasterFileRegistration::cmdReligionHelp_Click() {
    if (pick(2, txtReligion->text()))
        txtReligion->setText(app::gCodeSearch->ReligionRecord.Religion);
}

// Runs the shared code search of the given kind, starting from the box's current text, inside
// ownPrompt. The result is true only when the clerk chose an entry.
bool frmMasterFileRegistration::pick(int kind, const QString& text) {
    bool chosen = false;
    ownPrompt([&] { chosen = app::gCodeSearch->SearchListing(kind, text); });
    return chosen;
}

// m_inOwnPrompt is cleared 300 ms after the prompt returns. The timer is owned by the dialog, so
// it never fires after the dialog is destroyed.
void frmMasterFileRegistration::ownPrompt(const std::function<void()>& prompt) {
    m_inOwnPrompt = true;
    prompt();
    // The activation a closing message box gives back arrives after it; let it pass first.
    QTimer::singleShot(300, this, [this] { m_inOwnPrompt = false; });
}

// When the dialog becomes active again for any reason other than its own prompt, Cancel takes
// focus, provided it is enabled.
void frmMasterFileRegistration::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_inOwnPrompt &&
        cmdCancel->isEnabled())
        cmdCancel->setFocus();
}

} // namespace lookup
