/*
 * Computes a discount of a chosen type over an admission's charges and saves or prints it. On
 * first load, the patient fields set on the window are copied into its boxes and the type list is
 * filled from the server. Go parses the chosen type, loads any discount of that type saved earlier
 * into txtTotalSenior with its reference number in the box's tag, and sets the window up for that
 * type. Compute locks the type and works out the rate and the line discounts. Save and Print
 * snapshot the window into a DiscountSave for SaveDiscount, then empty the window for the next
 * discount.
 */
#include "discounts/frmDiscountComputation.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "base/numbers.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "discounts/discount_form_rules.h"
#include "discounts/discount_rules.h"
#include "discounts/discount_save.h"
#include "discounts/discount_details_window.h"
#include "discounts/senior_citizen.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "ui/tally_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace discounts {

namespace {

// Caption that lblDiscount returns to whenever the computation is reset.
const QString kTotalCaption = QStringLiteral("Total Computed Discount");

// Empty when no user is signed in; the printed forms use it.
QString employeeName() {
    return app::gCurrentUser ? app::gCurrentUser->employeename() : QString();
}

} // namespace

frmDiscountComputation::frmDiscountComputation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDiscountComputation"));
    setWindowTitle(QStringLiteral("Discount Computation"));
    buildControls();
}

frmDiscountComputation::~frmDiscountComputation() = default;

// Uses isHidden rather than isVisible, so the answer reflects the box's own setting even before
// the window is shown.
bool frmDiscountComputation::PerItemVisible() const {
    return !chkPerItem->isHidden();
}

// The choice is kept in m_perItemChoice. Before the window is loaded, this forces the load, and
// ensureLoaded applies the choice after Form_Load's own rule, so the caller's choice wins over the
// global setting.
void frmDiscountComputation::setPerItemVisible(bool visible) {
    m_perItemChoice = visible;
    if (m_loaded)
        chkPerItem->setVisible(visible);
    else
        ensureLoaded();
}

void frmDiscountComputation::showEvent(QShowEvent* event) {
    ensureLoaded();
    QDialog::showEvent(event);
}

// m_loaded is set before Form_Load, so the load runs at most once, whether it is first reached
// from showEvent or from setPerItemVisible. A load that throws is not retried.
void frmDiscountComputation::ensureLoaded() {
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
    if (m_perItemChoice)
        chkPerItem->setVisible(*m_perItemChoice);
}

void frmDiscountComputation::Form_Load() {
    // The lookups are built on the session's connection. The patient boxes are filled from the m_
    // fields, which must be set before the window loads.
    m_lookups = std::make_unique<RoomDiscountLookups>(app::session());
    txtIDNum->setText(m_idNum);
    txtHospNum->setText(m_hospNum);
    txtRoom->setText(m_roomNo);
    txtAccount->setText(m_account);
    txtPatientName[0]->setText(m_lastName);
    txtPatientName[1]->setText(m_firstName);
    txtPatientName[2]->setText(m_middleName);

    // Until Compute, the grid stays disabled and the three markers that Compute shows stay hidden.
    grdSeniorDiscount->setEnabled(false);
    Label3[2]->hide();
    Image2->hide();
    Shape1->hide();
    mDiscType.clear();

    // Item 0 of the combo is left blank, so index 0 means no type is chosen, and Compute and
    // Reprint wait for Go. An empty type list leaves the combo and buttons as they were.
    db::Recordset types = app::session().call(QStringLiteral("Billing..sp_Billing_DiscType"),
                                              {QStringLiteral("3"), QString()});
    if (!types.eof()) {
        cmbDiscount->clear();
        cmbDiscount->addItem(QString());
        for (; !types.eof(); types.next())
            cmbDiscount->addItem(types.text("DiscountType"));
        cmdCompute->setEnabled(false);
        cmdReprintDiscount->setEnabled(false);
        cmbDiscount->setCurrentIndex(0);
    }
    // The per-item box and the view button appear only under these global settings; ensureLoaded
    // may still override the box afterwards.
    if (app::gAllowDiscountPerItem == -1)
        chkPerItem->show();
    if (app::gClientCode == QLatin1String("ZELTA"))
        cmdViewDiscount->show();
    // For this client code the rate is typed by hand and the rate button is removed.
    if (app::gClientCode == QLatin1String("SOLIK")) {
        txtRate->setReadOnly(false);
        cmdRate->hide();
    }
}

// Tells the user, then returns the combo to its blank entry, enables it again, and drops the
// stored type and name.
void frmDiscountComputation::refuseBlankType() {
    ui::message(QStringLiteral("Important"), QStringLiteral("Please select discount type."),
                ui::Icon::Information);
    UnlockDiscountType();
    txtTotalSenior->setText(QStringLiteral("0.00"));
    mDiscType.clear();
    mDiscName.clear();
}

void frmDiscountComputation::UnlockDiscountType() {
    cmbDiscount->setCurrentIndex(0);
    cmbDiscount->setEnabled(true);
}

void frmDiscountComputation::lockDiscountType() {
    cmbDiscount->setEnabled(false);
}

void frmDiscountComputation::cmdGo_Click() {
    // The combo text is parsed into a code and a display name. Every type-specific control is
    // hidden first so each type shows only its own, and a blank code stops here.
    const DiscountTypeEntry entry = parseTypeEntry(cmbDiscount->currentText());
    mDiscType = entry.code;
    mDiscSubType.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{chkSeniorCitizen, txtSeniorCitizenID, txtVat,
                                                      chkVat, txtTotalSenior})
        w->hide();
    const QString code = mDiscType.trimmed();
    if (code.isEmpty())
        return;
    // The earlier discount of this type is loaded before the type-specific setup. Compute keeps
    // it, so the save can reverse it.
    LoadComputedDiscount(code);
    lblDiscount->setText(QStringLiteral("TOTAL COMPUTED ") + entry.name);

    db::Connection& c = app::session();
    // The PW type needs no rate, so Compute is enabled at once.
    if (code == QLatin1String("PW")) {
        fmeRate->hide();
        cmdCompute->setEnabled(true);
        applyVatRule();
    } else if (code == QLatin1String("CF")) {
        // The CF type is refused for a patient not of senior citizen age, which leaves the rate
        // frame and Compute as they were.
        if (!IsSeniorCitizenAge(c, txtIDNum->text())) {
            ui::message(QStringLiteral("Information"),
                        QStringLiteral("This patient is not valid for senior citizen discount "
                                       "please check the age..!"),
                        ui::Icon::Critical);
            return;
        }
        fmeRate->hide();
        chkSeniorCitizen->show();
        txtSeniorCitizenID->show();
        txtTotalSenior->show();
        applyVatRule();
        // A stored senior citizen flag ticks the box and loads the ID by hospital number. Without
        // the flag, Compute stays off until the box is ticked.
        if (IsSeniorCitizenFlagged(c, m_idNum)) {
            chkSeniorCitizen->setChecked(true);
            txtSeniorCitizenID->setEnabled(true);
            txtSeniorCitizenID->setText(ReadSeniorCitizenID(c, m_hospNum));
            cmdCompute->setEnabled(true);
        } else {
            chkSeniorCitizen->setChecked(false);
            txtSeniorCitizenID->setEnabled(false);
            txtSeniorCitizenID->clear();
            cmdCompute->setEnabled(false);
        }
    } else {
        if (app::gClientCode == QLatin1String("ZELTA"))
            chkPerItem->show();
        // Rates are looked up for the type and account with an empty subtype. The manual rate
        // frame is shown and focused only when no stored rate exists.
        const db::Recordset rates = c.call(QStringLiteral("BILLING..sp_Billing_LoadDiscountRates"),
                                           {mDiscType, m_account, mDiscSubType, QString()});
        fmeRate->setVisible(rates.eof());
        cmdCompute->setEnabled(true);
        if (rates.eof())
            txtRate->setFocus();
    }
}

void frmDiscountComputation::applyVatRule() {
    // Applies only when the automatic pharmacy VAT setting is 1. A numeric admission id such as
    // "12345" gets VAT unticked and locked; any other id gets it ticked and editable.
    if (app::gActivateAutoVatPharmacy != 1)
        return;
    chkVat->show();
    txtVat->show();
    const bool inPatient = base::isNumeric(txtIDNum->text());
    chkVat->setChecked(!inPatient);
    chkVat->setEnabled(!inPatient);
    txtVat->setEnabled(!inPatient);
}

void frmDiscountComputation::LoadComputedDiscount(const QString& type) {
    const db::Recordset saved = app::session().call(
        QStringLiteral("Billing..sp_Billing_SearchComputedDiscount"), {m_idNum, type});
    // With no saved discount, the total box keeps whatever it held and Reprint is switched off.
    if (saved.eof()) {
        cmdReprintDiscount->setEnabled(false);
        return;
    }
    // The reference number is kept in the box's tag, and gatherSave passes it along with the shown
    // amount.
    setTag(txtTotalSenior, saved.text("Refnum"));
    const Money amount = saved.money("Amount");
    txtTotalSenior->setText(formatGrouped(amount));
    // Reprint is offered only for a positive saved amount; a zero amount leaves it as it was.
    if (amount > Money())
        cmdReprintDiscount->setEnabled(true);
}

void frmDiscountComputation::cmdCompute_Click() {
    // Returns to the single main grid: the group grids, their editors and the group options are
    // cleared before anything is checked.
    grdSeniorDiscount->show();
    for (QWidget* w : std::initializer_list<QWidget*>{grdSeniorDiscountCS, grdSeniorDiscountPH,
                                                      grdSeniorDiscountProc, txtCS, txtPH, txtProc})
        w->hide();
    for (QRadioButton* option : {optProcedures, optMeds, optSupplies})
        option->setChecked(false);
    mDiscType.clear();
    mDiscName.clear();
    // The type is parsed again from the combo, so Compute uses the current selection rather than
    // what Go saw.
    const DiscountTypeEntry entry = parseTypeEntry(cmbDiscount->currentText());
    mDiscType = entry.code;
    mDiscSubType.clear();
    Label3[2]->show();
    Image2->show();
    Shape1->show();
    InitSplitDiscountGrid();
    // The ID check comes before the combo is locked, so the user can still fix the ID or change
    // the type.
    if (mDiscType == QLatin1String("CF") && txtSeniorCitizenID->text().trimmed().isEmpty()) {
        ui::message(app::applicationTitle(),
                    QStringLiteral("Senior Citizen ID is required for this Discount."),
                    ui::Icon::None);
        return;
    }
    if (!cmbDiscount->currentText().isEmpty())
        mDiscName = entry.name;
    if (mDiscType.isEmpty()) {
        refuseBlankType();
        return;
    }
    // The type is locked and Compute disabled so the saved lines are the ones computed for this
    // type. Save and Print are enabled only at the end.
    lockDiscountType();
    cmdCompute->setEnabled(false);
    lblDiscount->setText(QStringLiteral("TOTAL COMPUTED ") + mDiscName);
    InitDiscountGrid();
    // The amount and reference Go loaded stay, so the save reverses the earlier discount.
    mRate = computeRate(mDiscType, txtRate->text());
    ComputeLineDiscounts(mDiscType, mRate);
    cmdSaveDiscount->setEnabled(true);
    cmdPrintDiscount->setEnabled(true);
}

// Copies everything SaveDiscount needs, including the global settings and the employee code, so
// the save itself reads no widget or global.
DiscountSave frmDiscountComputation::gatherSave() const {
    DiscountSave save;
    save.idNum = m_idNum;
    save.hospNum = m_hospNum;
    save.account = m_account;
    save.roomNo = m_roomNo;
    save.idNumText = txtIDNum->text();
    save.discType = mDiscType;
    save.subType = mDiscSubType;
    save.rows = gridRows(grdSeniorDiscount);
    save.discountText = txtDiscount->text();
    save.profDiscountText = txtProfDiscount->text();
    save.profDiscount = mProfDiscount;
    save.totalSeniorText = txtTotalSenior->text();
    save.totalSeniorTag = tag(txtTotalSenior);
    save.vatText = txtVat->text();
    save.vatTicked = chkVat->isChecked();
    save.perItem = chkPerItem->isChecked();
    save.activatePHICSOA = app::gActivatePHICSOA;
    save.activateAutoVatPharmacy = app::gActivateAutoVatPharmacy;
    save.employeeCode = app::gEmployeeCode;
    return save;
}

void frmDiscountComputation::done(int result) {
    // A window closed right after its own message box leaves the window manager nothing of
    // its own to hand the keyboard to, and it may hand it to no window: the opener asks for it.
    const QPointer<QWidget> opener = parentWidget() ? parentWidget()->window() : nullptr;
    // The QPointer turns null if the opener is deleted while done runs, so a deleted window is
    // never activated.
    QDialog::done(result);
    if (opener && opener->isVisible())
        opener->activateWindow();
}

void frmDiscountComputation::cmdSaveDiscount_Click() {
    // An amount that is still typed and not valid stops the save here.
    if (!takeOpenEntry())
        return;
    SaveOutcome outcome;
    {
        // The busy cursor ends with this block, before any message is shown.
        ui::BusyCursor busy;
        // An exception from SaveDiscount leaves the method here, with the window and its computed
        // lines untouched.
        outcome = SaveDiscount(gatherSave());
    }
    if (outcome.saved)
        ui::message(app::applicationTitle(), QStringLiteral("Discount Successfully Saved!"),
                    ui::Icon::Information);
    else
        ui::message(QStringLiteral("Information"),
                    QStringLiteral("No computed discount was saved."), ui::Icon::Critical);
    // Whatever the outcome, the window is reset and closed with Accepted.
    UnlockDiscountType();
    fmeRate->hide();
    InitDiscountGrid();
    ResetDiscountComputation();
    accept();
}

// The save draws its control number inside its transaction whatever the PHIC setting, and a
// discount of doctors' fees alone is saved and printed as any other.
void frmDiscountComputation::cmdPrintDiscount_Click() {
    if (!takeOpenEntry())
        return;
    SaveOutcome outcome;
    {
        ui::BusyCursor busy;
        outcome = SaveDiscount(gatherSave());
    }
    // The form values read mDiscType and mDiscName, which resetAfterPrint clears, so they must be
    // taken before any reset.
    const QVariantList values = discountFormValues(m_idNum, mDiscType, employeeName(), mDiscName);
    // The save is committed: the window is emptied even when the form cannot be shown, so a
    // second save cannot post the discount again.
    try {
        if (outcome.saved) {
            ui::message(app::applicationTitle(), QStringLiteral("Discount Successfully Saved!"),
                        ui::Icon::Information);
            OpenMainReportDB(app::gReportPath + QStringLiteral("\\DiscountForm.rpt"),
                             QStringLiteral("BILLING"), values);
            // The report is first loaded with the values, then shown.
            report::service().ShowReport(false, QStringLiteral("Discount Form"), false, true);
        } else {
            ui::message(QStringLiteral("Information"),
                        QStringLiteral("No computed discount was saved."), ui::Icon::Critical);
        }
    } catch (...) {
        resetAfterPrint();
        throw;
    }
    resetAfterPrint();
}

// Unlike Save, Print keeps the window open. Save and Print stay off until the next Compute.
void frmDiscountComputation::resetAfterPrint() {
    UnlockDiscountType();
    fmeRate->hide();
    InitDiscountGrid();
    ResetDiscountComputation();
    cmdSaveDiscount->setEnabled(false);
    cmdPrintDiscount->setEnabled(false);
}

void frmDiscountComputation::cmdReprintDiscount_Click() {
    // Reprint uses the combo text as shown rather than the parsed type, along with the current
    // employee.
    OpenMainReportDB(app::gReportPath + QStringLiteral("\\DiscountForm.rpt"),
                     QStringLiteral("BILLING"),
                     reprintFormValues(m_idNum, cmbDiscount->currentText(), employeeName()));
    report::service().ShowReport(false, QStringLiteral("Discount Form"), false, true);
}

void frmDiscountComputation::cmdViewDiscount_Click() {
    const QString code = viewedTypeCode(cmbDiscount->currentText());
    // An empty code from the combo text is refused with a message.
    if (code.isEmpty()) {
        ui::message(QStringLiteral("Information!"),
                    QStringLiteral("Please select a Discount to be view."), ui::Icon::Information);
        return;
    }
    // Shows the special discount window modally for this admission and type; it is destroyed on
    // return.
    frmSpecialDiscount special(this);
    special.setAdmissionNumber(m_idNum);
    special.setDiscountType(code);
    ui::showModal(special);
}

void frmDiscountComputation::OpenMainReportDB(const QString& strReportFileName,
                                              const QString& strDatabaseName,
                                              const QVariantList& strParameters) {
    // The database name is ignored, and the report is loaded with the file and parameters alone.
    Q_UNUSED(strDatabaseName);
    report::service().LoadReport(strReportFileName, strParameters, false);
}

void frmDiscountComputation::cmdClear_Click() {
    // Empties the main and group grids, unlocks the type and hides the type-specific controls
    // before the shared reset.
    InitDiscountGrid();
    for (ui::TallyGrid* grid : {grdSeniorDiscountCS, grdSeniorDiscountPH, grdSeniorDiscountProc})
        initGroupGrid(grid);
    UnlockDiscountType();
    for (QWidget* w : std::initializer_list<QWidget*>{fmeRate, chkVat, txtVat, txtTotalSenior,
                                                      txtSeniorCitizenID})
        w->hide();
    ResetDiscountComputation();
}

void frmDiscountComputation::ResetDiscountComputation() {
    // Also empties the total box's tag, so no earlier discount is reversed until Go loads one
    // again.
    lblDiscount->setText(kTotalCaption);
    mDiscType.clear();
    mDiscName.clear();
    txtTotalSenior->setText(QStringLiteral("0.00"));
    setTag(txtTotalSenior, QString());
    for (QLineEdit* total :
         {txtCharges, txtPHIC, txtDiscount, txtEntry, txtCS, txtPH, txtProc, txtProfDiscount})
        total->setText(QStringLiteral("0.00"));
    // The editors get "0.00" as both text and tag and are hidden, so no cell stays open.
    for (QLineEdit* editor : {txtEntry, txtCS, txtPH, txtProc}) {
        setTag(editor, QStringLiteral("0.00"));
        editor->hide();
    }
    cmdReprintDiscount->setEnabled(false);
    chkSeniorCitizen->hide();
    txtSeniorCitizenID->clear();
    txtSeniorCitizenID->hide();
}

void frmDiscountComputation::cmdRate_Step(int step) {
    // stepRate returns no value when the step would leave the 0..100 range; the sign of the step
    // decides which limit the message names.
    const auto next = stepRate(txtRate->text(), step);
    if (!next) {
        ui::message(QStringLiteral("Message"),
                    step < 0 ? QStringLiteral("Discount rate cannot be lesser than Zero(0).")
                             : QStringLiteral("Discount rate cannot be greater than 100 Percent."),
                    ui::Icon::Critical);
        return;
    }
    txtRate->setText(QString::number(*next));
    // The lines take the rate as a fraction, so 15 becomes 0.15.
    ApplyRateToLines(*next / 100.0);
}

bool frmDiscountComputation::txtRate_Validate() {
    // A rate of 0 returns false, and eventFilter then gives the focus back to the box. Any other
    // rate is applied as a fraction.
    const double rate = NumericValue(txtRate->text());
    if (rate == 0)
        return false;
    ApplyRateToLines(rate / 100.0);
    return true;
}

void frmDiscountComputation::chkSeniorCitizen_Click(bool ticked) {
    db::Connection& c = app::session();
    try {
        // The flag is written first; the ID and Compute change only after the write succeeds.
        WriteSeniorCitizenFlag(c, m_idNum, ticked);
    } catch (...) {
        // The box shows what is stored.
        const QSignalBlocker quiet(chkSeniorCitizen);
        // Signals are blocked so that putting the box back does not run this handler again and
        // write a second time.
        chkSeniorCitizen->setChecked(!ticked);
        throw;
    }
    txtSeniorCitizenID->setText(ReadSeniorCitizenID(c, m_hospNum));
    // Unticking the box does not switch Compute off.
    if (ticked)
        cmdCompute->setEnabled(true);
    // The first click made while the ID box is disabled enables and focuses it.
    if (!txtSeniorCitizenID->isEnabled()) {
        txtSeniorCitizenID->setEnabled(true);
        txtSeniorCitizenID->setFocus();
    }
}

void frmDiscountComputation::txtSeniorCitizenID_Validate() {
    // The ID is written against the hospital number, not the admission.
    WriteSeniorCitizenID(app::session(), m_hospNum, txtSeniorCitizenID->text());
}

void frmDiscountComputation::chkPerItem_Click() {
    // The special frame and the sub per-item box show only for this client code with the box
    // ticked; unticking hides both.
    const bool show = app::gClientCode == QLatin1String("ZELTA") && chkPerItem->isChecked();
    frmSpecial->setVisible(show);
    chkSubPerItem->setVisible(show);
}

void frmDiscountComputation::chkSubPerItem_Click() {
    if (!chkSubPerItem->isChecked()) {
        Frame2->hide();
        return;
    }
    // Ticking reruns the full compute, then the three group discounts 0..2, and the discount total
    // becomes their sum.
    Frame2->show();
    cmdCompute_Click();
    for (int group = 0; group < 3; ++group)
        StartGroupDiscounts(group);
    txtDiscount->setText(QStringLiteral("0.00"));
    Money sum;
    // Each group total is cut to two decimals through format2 and read back, so the sum is of the
    // shown amounts. For example, 100.00, 50.50 and 0.00 give 150.50, shown grouped.
    for (QLineEdit* total : {txtDiscountCS, txtDiscountPH, txtDiscountProc})
        sum += NumericAmount(format2(NumericAmount(total->text())));
    txtDiscount->setText(formatGrouped(sum));
}

void frmDiscountComputation::chkDiscount_Click() {
    // Ticking sets every line's discount to 0.00. Unticking restores nothing, and the total box
    // reads 0.00 either way.
    if (chkDiscount->isChecked())
        for (int row = 1; row < grdSeniorDiscount->rows(); ++row)
            if (grdSeniorDiscount->text(row, colDiscount) != QLatin1String("0.00"))
                grdSeniorDiscount->setText(row, colDiscount, QStringLiteral("0.00"));
    txtDiscount->setText(QStringLiteral("0.00"));
}

void frmDiscountComputation::showGroupGrid(ui::TallyGrid* grid) {
    // Exactly one of the four grids stays visible. The main editor closes, and a group editor
    // stays only if it sits in the shown grid's viewport.
    for (ui::TallyGrid* g :
         {grdSeniorDiscount, grdSeniorDiscountCS, grdSeniorDiscountPH, grdSeniorDiscountProc})
        g->setVisible(g == grid);
    txtEntry->hide();
    for (QLineEdit* editor : {txtCS, txtPH, txtProc})
        if (editor->parentWidget() != grid->viewport())
            editor->hide();
}

bool frmDiscountComputation::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the focus change finish. A refused rate takes the focus back on a later
    // event-loop pass, once the move has completed. The timer's context is the box, so the call is
    // dropped if the box is gone.
    if (watched == txtRate && event->type() == QEvent::FocusOut) {
        bool valid = true;
        ui::guarded([&] { valid = txtRate_Validate(); });
        if (!valid)
            QTimer::singleShot(0, txtRate, [box = txtRate] { box->setFocus(); });
        return false;
    }
    if (watched == txtSeniorCitizenID && event->type() == QEvent::FocusOut) {
        // The ID is written only when ui::leavesTheControl accepts this focus loss.
        if (ui::leavesTheControl(*event))
            ui::guarded([this] { txtSeniorCitizenID_Validate(); });
        return false;
    }
    // Enter in the cell editor commits the cell and is consumed, so it never reaches the dialog.
    if (watched == txtEntry && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { txtEntry_Commit(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace discounts
