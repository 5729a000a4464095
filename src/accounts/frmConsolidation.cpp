/*
 * Consolidates an outpatient visit's charges into an inpatient admission. The opener sets the
 * admission and hospital numbers and then shows the dialog. Form_Load opens the admission through
 * the shared app::gAdmission object and fills the inpatient side. cmdSearch_Click lets the user
 * pick an outpatient visit of the same patient and fills the outpatient side and its charge grid.
 * cmdConsolidate_Click runs its checks and then calls MaintenanceStore::consolidate. Only one
 * window is kept at a time, and the keys m_admission, m_patient and m_visit are set only after
 * their loads succeed; the consolidation call uses them, not the text boxes.
 */
#include "accounts/frmConsolidation.h"

#include "accounts/maintenance_rules.h"
#include "accounts/maintenance_store.h"
#include "app/application_title.h"
#include "app/lookups.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "base/numbers.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "db/connection.h"
#include "ui/bound_grid.h"
#include "ui/busy_cursor.h"
#include "ui/cell_values.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/twips.h"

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

namespace accounts {

namespace {

// Tracks the open dialog. QPointer turns null once that dialog is destroyed, after which
// sharedInstance builds a new one.
QPointer<frmConsolidation>& openWindow() {
    static QPointer<frmConsolidation> window;
    return window;
}

// Every field on this form is filled by code, so each box is read-only.
QLineEdit* box(const char* name) {
    auto* edit = ui::named(new QLineEdit, QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

void inform(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::message(app::applicationTitle(), text, icon);
}

} // namespace

frmConsolidation* frmConsolidation::sharedInstance(QWidget* parent) {
    if (frmConsolidation* open = openWindow()) {
        // Shown again by the opener after it set the properties: the load then reads them.
        open->m_loaded = false;
        // Hiding it means the opener's show() raises a real show event, which runs the load again.
        open->hide();
        return open;
    }
    return new frmConsolidation(parent);
}

frmConsolidation::frmConsolidation(QWidget* parent) : QDialog(parent) {
    // Registered here, so a dialog made directly with new also becomes the one sharedInstance
    // returns.
    openWindow() = this;
    setObjectName(QStringLiteral("frmConsolidation"));
    setWindowTitle(QStringLiteral("Consolidation"));
    lblSTitle = ui::named(
        new QLabel(QStringLiteral("  Consolidation of In patient and OPD Charges")), "lblSTitle");
    QFont big = lblSTitle->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    lblSTitle->setFont(big);

    txtHospNum = box("txtHospNum");
    txtIDNum = box("txtIDNum");
    txtLastName = box("txtLastName");
    txtFirstName = box("txtFirstName");
    txtMiddleName = box("txtMiddleName");
    txtAge = box("txtAge");
    txtBirthDate = box("txtBirthDate");
    optSex[0] = ui::named(new QRadioButton(QStringLiteral("M")), "optSex", 0);
    optSex[1] = ui::named(new QRadioButton(QStringLiteral("F")), "optSex", 1);
    txtAdmDate = box("txtAdmDate");
    txtDcrDate = box("txtDcrDate");
    txtBillingDate = box("txtBillingDate");
    txtCompany = box("txtCompany");
    txtHospitalBill = box("txtHospitalBill");
    txtMedicalFee = box("txtMedicalFee");
    txtTotalBill = box("txtTotalBill");
    txtOPDID = box("txtOPDID");
    cmdSearch = ui::named(new QPushButton(QStringLiteral("...")), "cmdSearch");
    txtOPDAdmDate = box("txtOPDAdmDate");
    txtOPDDcrDate = box("txtOPDDcrDate");
    txtOPDBillingDate = box("txtOPDBillingDate");
    txtOPDCompany = box("txtOPDCompany");
    txtTotalHospbill = box("txtTotalHospbill");
    txtOPDHospitalBill = box("txtOPDHospitalBill");
    txtOPDMedicalFee = box("txtOPDMedicalFee");
    txtOPDTotalBill = box("txtOPDTotalBill");
    for (QLineEdit* amount : {txtHospitalBill, txtMedicalFee, txtTotalBill, txtTotalHospbill,
                              txtOPDHospitalBill, txtOPDMedicalFee, txtOPDTotalBill})
        amount->setAlignment(Qt::AlignRight);
    grdList = ui::named(new ui::BoundGrid(this), "grdList");
    grdList->setFixedCols(0);
    cmdOptions[0] = ui::named(new QPushButton(QStringLiteral("&Consolidate")), "cmdOptions", 0);
    cmdOptions[1] = ui::named(new QPushButton(QStringLiteral("&Close")), "cmdOptions", 1);
    // Consolidate stays off until an outpatient visit has loaded.
    cmdOptions[0]->setEnabled(false);

    auto* patient = new QGridLayout;
    const auto field = [](QGridLayout* grid, int row, int column, const char* caption,
                          QWidget* widget) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, column);
        grid->addWidget(widget, row, column + 1);
    };
    field(patient, 0, 0, "Hospital #", txtHospNum);
    field(patient, 0, 2, "Adm #", txtIDNum);
    patient->addWidget(txtLastName, 1, 0, 1, 2);
    patient->addWidget(txtFirstName, 1, 2, 1, 2);
    patient->addWidget(txtMiddleName, 1, 4, 1, 2);
    field(patient, 2, 0, "Age", txtAge);
    field(patient, 2, 2, "Birth Date", txtBirthDate);
    patient->addWidget(optSex[0], 2, 4);
    patient->addWidget(optSex[1], 2, 5);

    auto* admission = new QGroupBox(QStringLiteral("In Patient"));
    auto* a = new QGridLayout(admission);
    field(a, 0, 0, "Adm. Date", txtAdmDate);
    field(a, 1, 0, "Dcr. Date", txtDcrDate);
    field(a, 2, 0, "Billing. Date", txtBillingDate);
    field(a, 3, 0, "Company", txtCompany);
    field(a, 4, 0, "Hosp Bill", txtHospitalBill);
    field(a, 5, 0, "Med Fee", txtMedicalFee);
    field(a, 6, 0, "Total Bill", txtTotalBill);

    auto* visit = new QGroupBox(QStringLiteral("Out Patient"));
    auto* v = new QGridLayout(visit);
    v->addWidget(new QLabel(QStringLiteral("Adm #")), 0, 0);
    auto* search = new QHBoxLayout;
    search->addWidget(txtOPDID);
    search->addWidget(cmdSearch);
    v->addLayout(search, 0, 1);
    field(v, 1, 0, "Adm. Date", txtOPDAdmDate);
    field(v, 2, 0, "Dcr. Date", txtOPDDcrDate);
    field(v, 3, 0, "Billing. Date", txtOPDBillingDate);
    field(v, 4, 0, "Company", txtOPDCompany);
    field(v, 5, 0, "Hosp Bill", txtOPDHospitalBill);
    field(v, 6, 0, "Med Fee", txtOPDMedicalFee);
    field(v, 7, 0, "Total Bill", txtOPDTotalBill);
    v->addWidget(txtTotalHospbill, 8, 1);

    auto* bills = new QHBoxLayout;
    bills->addWidget(admission);
    bills->addWidget(visit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSTitle);
    layout->addLayout(patient);
    layout->addLayout(bills);
    layout->addWidget(grdList, 1);
    layout->addLayout(buttons);
    // 11000 by 9000 twips, converted to pixels.
    resize(11000 / ui::kTwipsPerPixel, 9000 / ui::kTwipsPerPixel);

    connect(cmdSearch, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSearch_Click(); }); });
    connect(cmdOptions[0], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdConsolidate_Click(); }); });
    connect(cmdOptions[1], &QPushButton::clicked, this, &QDialog::close);
}

frmConsolidation::~frmConsolidation() = default;

void frmConsolidation::setAdmissionNumber(const QString& number) {
    // Setting the same value again does not reload.
    const bool other = number != m_admissionNumber;
    m_admissionNumber = number;
    if (other)
        reload();
}

void frmConsolidation::setHospNum(const QString& hospNum) {
    const bool other = hospNum != m_hospNum;
    m_hospNum = hospNum;
    if (other)
        reload();
}

// Properties arrive one by one: the open window loads again once both are set.
void frmConsolidation::reload() {
    // Before the first load there is nothing to redo, because the coming show loads with whatever
    // is set by then.
    if (!m_loaded)
        return;
    m_loaded = false;
    // Deferred to the next event-loop turn so both setters can run first. For example, when the
    // admission number and then the hospital number are set, the first call clears m_loaded and
    // queues this, the second sees m_loaded false and returns, and one load runs with both values.
    // It is skipped if a show has already loaded or the window is hidden.
    QTimer::singleShot(0, this, [this] {
        if (!m_loaded && isVisible())
            ui::guarded([this] { Form_Load(); });
    });
}

void frmConsolidation::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loads on any show that follows a reset of m_loaded, not only the first one.
    if (!m_loaded)
        ui::guarded([this] { Form_Load(); });
}

void frmConsolidation::clearVisit() {
    for (QLineEdit* edit :
         {txtOPDID, txtOPDAdmDate, txtOPDDcrDate, txtOPDBillingDate, txtOPDCompany,
          txtTotalHospbill, txtOPDHospitalBill, txtOPDMedicalFee, txtOPDTotalBill})
        edit->clear();
    // Only the heading row is left, with no columns.
    grdList->setRows(1);
    grdList->setCols(0);
    // An empty m_visit means no visit is chosen.
    m_visit.clear();
}

bool frmConsolidation::Form_Load() {
    // Set first, so a show event does not start the load again while this one runs or after it
    // fails.
    m_loaded = true;
    clearVisit();
    for (QLineEdit* edit : {txtHospNum, txtIDNum, txtLastName, txtFirstName, txtMiddleName, txtAge,
                            txtBirthDate, txtAdmDate, txtDcrDate, txtBillingDate, txtCompany,
                            txtHospitalBill, txtMedicalFee, txtTotalBill})
        edit->clear();
    for (QRadioButton* sex : optSex) {
        // Auto-exclusive is switched off for a moment because an exclusive radio button cannot be
        // unchecked directly; both buttons end up unchecked.
        sex->setAutoExclusive(false);
        sex->setChecked(false);
        sex->setAutoExclusive(true);
    }
    cmdOptions[0]->setEnabled(false);
    m_admission.clear();
    m_patient.clear();

    const ui::BusyCursor busy;
    txtHospNum->setText(m_hospNum);
    txtIDNum->setText(m_admissionNumber);
    components::clsAdmission& admission = *app::gAdmission;
    // Opens the admission in the shared app::gAdmission object, whose fields are read below.
    if (!admission.OpenAdmission(components::HospitalNumber(m_hospNum),
                                 components::AdmissionNumber(m_admissionNumber))) {
        txtIDNum->clear();
        inform(QStringLiteral("The admission could not be opened."), ui::Icon::Critical);
        // Closed on the next event-loop turn, after the current show or load returns. m_admission
        // and m_patient stay empty, and Consolidate stays off.
        QTimer::singleShot(0, this, &QDialog::close);
        return false;
    }
    txtLastName->setText(admission.Patient.LastName);
    txtFirstName->setText(admission.Patient.FirstName);
    txtMiddleName->setText(admission.Patient.MiddleName);
    txtAdmDate->setText(dateText(admission.AdmissionDate));
    txtDcrDate->setText(dateText(admission.DischargeDate));
    txtBillingDate->setText(dateText(admission.BillingDate));
    txtCompany->setText(companyText(admission.Account.AccountNumber, admission.Account.Company));
    // Overwrites the names with the patient master's values and may rewrite the hospital number,
    // which m_patient then takes.
    DisplayPatientInfo();
    // Totals use the admission number shown in txtIDNum.
    const BillTotals totals = billTotals(app::gBilling->HospitalBalance(txtIDNum->text()),
                                         app::gBilling->MedicalFee(txtIDNum->text()));
    txtMedicalFee->setText(totals.medicalFee);
    txtHospitalBill->setText(totals.hospitalBill);
    txtTotalBill->setText(totals.total);
    m_admission = txtIDNum->text();
    m_patient = txtHospNum->text();
    return true;
}

void frmConsolidation::DisplayPatientInfo() {
    // Without a hospital number, the names from the admission stay.
    if (txtHospNum->text().isEmpty())
        return;
    components::clsPatientMaster& master = app::gPatientSearch->Patientmaster();
    master.LoadPatient(txtHospNum->text());
    txtLastName->setText(master.LastName.trimmed());
    txtFirstName->setText(master.FirstName.trimmed());
    txtMiddleName->setText(master.MiddleName.trimmed());
    txtAge->setText(master.Age);
    // Only F ticks a button; any other value leaves whatever was ticked before.
    if (master.Sex == QLatin1String("F"))
        optSex[1]->setChecked(true);
    txtHospNum->setText(master.HospitalNumber);
}

void frmConsolidation::cmdSearch_Click() {
    // Searches only visits of the patient from the last successful load. When it returns false,
    // Consolidate is disabled, while m_visit and the previous visit's boxes stay as they were.
    if (!app::gBilling->clsSearch.SearchOPDForConsolidation(m_patient)) {
        cmdOptions[0]->setEnabled(false);
        return;
    }
    // A visit chosen anew shows nothing of the one before it.
    clearVisit();
    const QString visitNumber = app::gBilling->clsSearch.IDNum;
    txtOPDID->setText(visitNumber);
    components::clsOutPatient& visit = app::gPatientSearch->clsoutpatient();
    bool opened = false;
    // A visit that fails to open or throws leaves its dates and company blank; its charges and
    // totals still load below.
    try {
        opened = visit.OpenOutPatient(components::AdmissionNumber(visitNumber));
    } catch (const std::exception&) {
        opened = false;
    }
    if (opened) {
        txtOPDAdmDate->setText(dateText(visit.AdmissionDate));
        txtOPDDcrDate->setText(dateText(visit.DischargeDate));
        txtOPDBillingDate->setText(dateText(visit.BillingDate));
        txtOPDCompany->setText(companyText(visit.Account.AccountNumber, visit.Account.Company));
    }
    DisplayPatientInfo();
    db::Connection& c = app::session();
    grdList->bind(c.call(QStringLiteral("BILLING..sp_BILLING_LoadOPDCharges"), {visitNumber}));
    // Width 1 all but hides column 0, and only the first eight columns get a width.
    const int widths[] = {1, 1000, 2000, 1000, 1000, 1000, 4200, 1000};
    for (int col = 0; col < grdList->cols() && col < 8; ++col)
        grdList->setColWidth(col, widths[col]);
    // The line's amount, as every amount shows; each value whole, the grid scrolling sideways
    // where the window is narrow.
    constexpr int amountColumn = 5;
    grdList->setColumnDecimals(amountColumn, 2);
    grdList->setColumnAlignment(amountColumn, ui::TallyGrid::Right);
    ui::widenToValues(*grdList);
    // confinementBillProcedure picks the procedure from the visit number. Only the first row's
    // HospitalBill is shown, and no rows leave the box empty.
    const db::Recordset confinement = c.call(confinementBillProcedure(visitNumber), {visitNumber});
    if (!confinement.eof())
        txtTotalHospbill->setText(
            ui::shownText(confinement.field(QStringLiteral("HospitalBill")), ui::Shown::Amount));
    // What consolidating moves: the visit's balance, its payments and discounts taken off.
    const BillTotals totals = billTotals(app::gBilling->HospitalBalance(visitNumber),
                                         app::gBilling->MedicalFee(visitNumber));
    txtOPDHospitalBill->setText(totals.hospitalBill);
    txtOPDMedicalFee->setText(totals.medicalFee);
    txtOPDTotalBill->setText(totals.total);
    // Recorded only now, after everything for this visit has loaded.
    m_visit = visitNumber;
    cmdOptions[0]->setEnabled(true);
}

void frmConsolidation::cmdConsolidate_Click() {
    if (!app::mayProcess(app::postingRights()))
        return;
    // Checks run in this order: zero amounts, pending requests, the user's confirmation, then the
    // OPD charge check. Each one stops with its own message.
    if (zeroConsolidation(txtOPDTotalBill->text(), txtTotalHospbill->text())) {
        inform(QStringLiteral("Sorry! You can't consolidate zero amount"), ui::Icon::Critical);
        return;
    }
    if (app::CheckPendingRequest(txtOPDID->text())) {
        ui::message(QStringLiteral("Important!"),
                    QStringLiteral("Out Patient Bill has pending requests.\n"
                                   "Please call the concerned DEPARTMENTS to CHARGE/CANCEL any "
                                   "pending requests\n"
                                   "before proceeding with the consolidation."),
                    ui::Icon::Information);
        return;
    }
    if (ui::ask(app::applicationTitle(),
                QStringLiteral("Are you sure you want to consolidate these records?")) !=
        ui::Answer::Yes)
        return;
    if (app::CheckOPDCharges(txtOPDID->text())) {
        inform(QStringLiteral("Cannot consolidate the patient. Please check OPD account for "
                              "existing Discount, Partitioning or PHIC Computation."),
               ui::Icon::Critical);
        return;
    }
    bool done = false;
    {
        const ui::BusyCursor busy;
        try {
            // The amounts are read again for m_visit at this moment instead of being taken from
            // the boxes.
            const base::Money hospitalBill =
                base::Money::fromDouble(app::gBilling->HospitalBalance(m_visit));
            const base::Money medicalFee =
                base::Money::fromDouble(app::gBilling->MedicalFee(m_visit));
            // Passes the stored keys with the split-consolidation setting and the current user's
            // employee code.
            MaintenanceStore(app::session())
                .consolidate(m_admission, m_visit, m_patient, app::gActivateSplitConsolidation,
                             hospitalBill, medicalFee, app::gCurrentUser->employeecode());
            done = true;
        } catch (const std::exception&) {
            // Any exception becomes the generic message below, and its own text is not shown.
            done = false;
        }
    }
    if (!done) {
        inform(QStringLiteral("An error occurred while consolidating the patients"),
               ui::Icon::Critical);
        return;
    }
    inform(QStringLiteral("The patients In patient and out patient charges were successfully "
                          "consolidated"));
    // Logged only after a successful consolidation, just before the window closes.
    app::gPatients.Update_LogFile(app::gEmployeeCode,
                                  QStringLiteral("Patient Account Consolidated.# ") + m_admission +
                                      QStringLiteral(" with OPD: ") + m_visit + QLatin1Char(';'));
    close();
}

} // namespace accounts
