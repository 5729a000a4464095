/*
 * Builds the out-patient visit's discount page, plus two lookups: whether a revenue code is a
 * discount, and whether a visit falls in the discount window. The page runs in steps. A type is
 * picked from the list LoadDiscountTypes fills, and Go checks the choice and shows the rate box
 * for rate-based types. Compute checks eligibility, shows the discount already on record and fills
 * the grid from a stored procedure; the rows may then be edited by hand or rescaled by rate. Save
 * or Print writes the rows and the bill's adjusting lines in one transaction. m_discountCode,
 * m_discountRate and the grid carry state between the steps; Save and Cancel reset it and call
 * leave when it is set.
 */
#include "outpatient/visit_discount.h"

#include "app/application_title.h"
#include "app/lookups.h"
#include "app/number_series.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/text_helpers.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "discounts/discount_rules.h"
#include "discounts/senior_citizen.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/tally_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace outpatient {

namespace {

using base::Money;

// Codes whose discount is a percentage taken from txtRate: Go shows the rate box for them, and
// Compute passes the rate as a fraction while every other code gets 0.
const QStringList kRateTypes{"CE", "CG", "CI", "CK", "CL", "RC", "DS", "CH"};
// Codes that Compute accepts only when the visit's account is an employee account for that same
// code.
const QStringList kEmployeeTypes{"DC", "CQ", "ED", "36"};
// Codes Compute accepts with no eligibility check; any code outside these lists other than CF is
// refused.
const QStringList kPlainTypes{"CX", "CW", "RW", "PD"};

// Grid columns; row 0 holds the headings, so data rows start at 1.
enum { colCode = 0, colDepartment = 1, colGross = 2, colDiscount = 3 };

QPushButton* button(const char* caption, const char* name, QWidget* parent) {
    return ui::named(new QPushButton(QString::fromLatin1(caption), parent),
                     QString::fromLatin1(name));
}

// Every refusal on this page uses the critical icon.
void refuse(const QString& title, const QString& text) {
    ui::message(title, text, ui::Icon::Critical);
}

} // namespace

// True when the revenue ID, with trailing blanks ignored on both sides, matches a billing-active
// revenue code in ledger group D.
bool IsDiscountRevenue(db::Connection& c, const QString& revenueId) {
    return !c.query("SELECT RevenueID FROM Build_File..tbCoRevenuecode WHERE lgrp = 'D' AND "
                    "billingactive = 'Y' AND RTRIM(RevenueID) = RTRIM(?)",
                    {revenueId})
                .eof();
}

// An unknown visit or an unreadable admission date gives false. A company class other than Y
// passes at once, while class Y passes only from 1 to 9 days after admission: admitted 4 days
// before today gives 4 and true, the same day gives 0 and false.
bool IsDiscountRange(db::Connection& c, const QString& idNum, const QDate& today) {
    const db::Recordset visit =
        c.query("SELECT B.Class, A.AdmDate FROM Patient_Data..tbOutPatient A LEFT JOIN "
                "Build_File..tbcoCompany B ON A.AccountNum = B.AccountNum WHERE A.IDNum = ?",
                {idNum});
    if (visit.eof())
        return false;
    if (visit.text(QStringLiteral("Class")) != QLatin1String("Y"))
        return true;
    const auto admitted = base::parseDateTime(visit.text(QStringLiteral("AdmDate")));
    if (!admitted)
        return false;
    const qint64 days = admitted->date().daysTo(today);
    return days >= 1 && days <= 9;
}

VisitDiscountPage::VisitDiscountPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraOptions_3"));
    cmbDiscount = ui::named(new QComboBox(this), QStringLiteral("cmbDiscount"));
    cmbDiscount->setMinimumWidth(260);
    cmdGo = button("&Go", "cmdGo", this);
    cmdCompute = button("C&ompute", "cmdCompute", this);
    // Compute stays off until Go, a valid rate or a ticked senior-citizen box turns it on.
    cmdCompute->setEnabled(false);
    fmeRate =
        ui::named(new QGroupBox(QStringLiteral(" Disc Rate "), this), QStringLiteral("fmeRate"));
    // Starts at 5, the same value ValidateRate puts back after a refused rate.
    txtRate = ui::named(new QLineEdit(QStringLiteral("5"), fmeRate), QStringLiteral("txtRate"));
    cmdRateUp = ui::named(new QToolButton(fmeRate), QStringLiteral("cmdRateUp"));
    cmdRateUp->setArrowType(Qt::UpArrow);
    cmdRateDown = ui::named(new QToolButton(fmeRate), QStringLiteral("cmdRateDown"));
    cmdRateDown->setArrowType(Qt::DownArrow);
    auto* rate = new QHBoxLayout(fmeRate);
    rate->addWidget(txtRate);
    rate->addWidget(cmdRateUp);
    rate->addWidget(cmdRateDown);
    fmeRate->hide();
    lblDiscount = ui::named(new QLabel(QStringLiteral("Total Computed Discount"), this),
                            QStringLiteral("lblDiscount"));
    txtTotalSenior =
        ui::named(new QLineEdit(QStringLiteral("0.00"), this), QStringLiteral("txtTotalSenior"));
    txtTotalSenior->setReadOnly(true);
    grdSeniorDiscount = ui::named(new ui::TallyGrid(this), QStringLiteral("grdSeniorDiscount"));
    // Only the discount column takes typing; department and gross stay as loaded.
    grdSeniorDiscount->setEditableColumn(colDiscount);
    chkSeniorCitizen = ui::named(new QCheckBox(QStringLiteral("Senior Citizen"), this),
                                 QStringLiteral("chkSeniorCitizen"));
    txtSeniorCitizenID = ui::named(new QLineEdit(this), QStringLiteral("txtSeniorCitizenID"));
    // Stays disabled until the senior-citizen box is first clicked.
    txtSeniorCitizenID->setEnabled(false);
    cmdSave = button("&Save", "cmdSaveDiscount", this);
    cmdPrint = button("&Print", "cmdPrintDiscount", this);
    cmdCancel = button("&Cancel", "cmdCancelDiscount", this);
    // Save and Print stay off until a Compute succeeds.
    setSaveEnabled(false);

    auto* type = new QHBoxLayout;
    type->addWidget(new QLabel(QStringLiteral("Discount Type"), this));
    type->addWidget(cmbDiscount, 1);
    type->addWidget(cmdGo);
    type->addWidget(cmdCompute);
    type->addWidget(fmeRate);
    auto* senior = new QHBoxLayout;
    senior->addWidget(chkSeniorCitizen);
    senior->addWidget(txtSeniorCitizenID);
    senior->addStretch(1);
    senior->addWidget(lblDiscount);
    senior->addWidget(txtTotalSenior);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdSave, cmdPrint, cmdCancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(type);
    layout->addLayout(senior);
    layout->addWidget(grdSeniorDiscount, 1);
    layout->addLayout(buttons);
    InitializeSeniorDiscountGrid();

    ui::connectGuarded(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    ui::connectGuarded(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });
    ui::connectGuarded(cmdRateUp, &QToolButton::clicked, this, [this] { cmdRate_Click(1); });
    ui::connectGuarded(cmdRateDown, &QToolButton::clicked, this, [this] { cmdRate_Click(-1); });
    // Save and Print share one path; the flag only adds the printed form afterwards.
    ui::connectGuarded(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(false); });
    ui::connectGuarded(cmdPrint, &QPushButton::clicked, this, [this] { cmdSave_Click(true); });
    ui::connectGuarded(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    ui::connectGuarded(chkSeniorCitizen, &QCheckBox::clicked, this,
                       [this] { chkSeniorCitizen_Click(); });
    // Return (key code 13) in the discount column commits the typed text through EnterDiscount,
    // and a refused entry is handed back to the grid with refuseEntry.
    connect(grdSeniorDiscount, &ui::TallyGrid::keyDown, this, [this](int key) {
        if (key == 13 && grdSeniorDiscount->col() == colDiscount)
            ui::guarded([this] {
                if (!EnterDiscount(grdSeniorDiscount->row(), grdSeniorDiscount->editText()))
                    grdSeniorDiscount->refuseEntry();
            });
    });
    txtRate->installEventFilter(this);
    txtSeniorCitizenID->installEventFilter(this);
}

bool VisitDiscountPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // The rate is checked on leaving the box only while the rate frame is shown, so a hidden
        // frame never raises a refusal.
        if (watched == txtRate && fmeRate->isVisible()) {
            bool kept = true;
            ui::guarded([this, &kept] { kept = ValidateRate(); });
            // Focus is put back after the current event rather than inside the focus-out handling,
            // so the focus change already under way cannot override it.
            if (!kept)
                QTimer::singleShot(0, txtRate, [box = txtRate] { box->setFocus(); });
        } else if (watched == txtSeniorCitizenID && ui::leavesTheControl(*event)) {
            ui::guarded([this] { ValidateSeniorCitizenID(); });
        }
    }
    // Always false, so both boxes still get their own focus handling.
    return false;
}

// Every query and write on the page uses the admission number set here; the senior-citizen ID
// calls use the hospital number.
void VisitDiscountPage::setVisit(const QString& admissionNumber, const QString& hospNum) {
    m_admissionNumber = admissionNumber;
    m_hospNum = hospNum;
}

void VisitDiscountPage::setSaveEnabled(bool on) {
    cmdSave->setEnabled(on);
    cmdPrint->setEnabled(on);
}

// An empty result leaves the previous list untouched; otherwise a blank first entry keeps index 0
// as no choice, which Go refuses.
void VisitDiscountPage::LoadDiscountTypes() {
    m_discountCode.clear();
    db::Recordset types = app::session().call(QStringLiteral("Billing..sp_Billing_DiscType"),
                                              {QStringLiteral("3"), QString()});
    if (types.eof())
        return;
    cmbDiscount->clear();
    cmbDiscount->addItem(QString());
    for (; !types.eof(); types.next())
        cmbDiscount->addItem(types.text(QStringLiteral("DiscountType")));
    cmdCompute->setEnabled(false);
    cmbDiscount->setCurrentIndex(0);
}

// Resets to a heading row and one blank row, from which LoadSeniorDiscount grows. The revenue ID
// column gets width 0: hidden, but still read by Save.
void VisitDiscountPage::InitializeSeniorDiscountGrid() {
    ui::TallyGrid& g = *grdSeniorDiscount;
    g.setCols(4);
    g.setRows(2);
    g.initialize();
    g.setColWidth(colCode, 0);
    g.setColWidth(colDepartment, 4000);
    g.setColWidth(colGross, 2000);
    g.setColWidth(colDiscount, 2000);
    g.setText(0, colDepartment, QStringLiteral("DEPARTMENT"));
    g.setText(0, colGross, QStringLiteral("GROSS AMOUNT"));
    g.setText(0, colDiscount, QStringLiteral("DISCOUNT"));
    g.setColumnAlignment(colGross, ui::TallyGrid::Right);
    g.setColumnAlignment(colDiscount, ui::TallyGrid::Right);
}

// Each record adds one grid row before filling row i, so after n records the grid has n+2 rows and
// the last stays blank. The sum is kept in Money and stored as a double in m_totalDiscount.
void VisitDiscountPage::LoadSeniorDiscount(const QString& code, double rate) {
    m_totalDiscount = 0;
    Money total;
    ui::TallyGrid& g = *grdSeniorDiscount;
    db::Recordset rows = app::session().call(QStringLiteral("Billing..sp_BILLING_SeniorDiscount"),
                                             {m_admissionNumber, code, rate});
    for (int i = 1; !rows.eof(); rows.next(), ++i) {
        g.setRows(g.rows() + 1);
        const Money discount = rows.money(QStringLiteral("Discount"));
        g.setText(i, colCode, rows.text(QStringLiteral("RevenueID")));
        g.setText(i, colDepartment, rows.text(QStringLiteral("Department")));
        g.setText(i, colGross, discounts::format2(rows.money(QStringLiteral("Gross"))));
        g.setText(i, colDiscount, discounts::format2(discount));
        total += discount;
    }
    m_totalDiscount = total.toDouble();
}

// Reads the discount already recorded for the visit under m_discountCode, so the code has to be
// set first; no row gives zero. Compute shows this amount in txtTotalSenior, and Save reverses it.
Money VisitDiscountPage::GetSeniorDiscountOnRecord() {
    const db::Recordset row = app::session().call(
        QStringLiteral("Billing.dbo.fn_GetSeniorDiscount"), {m_admissionNumber, m_discountCode});
    return row.eof() ? Money() : row.money(QStringLiteral("Discount"));
}

void VisitDiscountPage::ResetDiscountType() {
    cmbDiscount->setCurrentIndex(0);
    cmbDiscount->setEnabled(true);
}

// Clears what a Compute set up but leaves the grid as it stands; callers wanting an empty grid
// also call InitializeSeniorDiscountGrid.
void VisitDiscountPage::ResetDiscountComputation() {
    lblDiscount->setText(QStringLiteral("Total Computed Discount"));
    m_discountCode.clear();
    m_discountName.clear();
    txtTotalSenior->setProperty("Tag", QString());
    txtTotalSenior->setText(QStringLiteral("0.00"));
    chkSeniorCitizen->hide();
    txtSeniorCitizenID->clear();
    txtSeniorCitizenID->hide();
    // A save needs a new Compute.
    setSaveEnabled(false);
}

void VisitDiscountPage::ApplyDiscountRate(double rate) {
    ui::TallyGrid& g = *grdSeniorDiscount;
    // Two rows or fewer means only the heading and the blank row, so nothing was loaded. Each
    // row's discount becomes gross times rate rounded to two places: a gross of 1,000.00 at 0.05
    // gives 50.00.
    if (g.rows() <= 2)
        return;
    for (int r = 1; r < g.rows(); ++r)
        g.setText(r, colDiscount,
                  discounts::format2(
                      discounts::round2(discounts::NumericAmount(g.text(r, colGross)) * rate)));
}

// Row 0 is the heading and is refused along with out-of-range rows. Blank text empties the cell,
// which Save then skips. Otherwise the text must be a non-negative number no larger than the row's
// gross, and it is stored with two decimals. On success the cursor moves down to the next row's
// discount cell.
bool VisitDiscountPage::EnterDiscount(int row, const QString& typed) {
    ui::TallyGrid& g = *grdSeniorDiscount;
    if (row < 1 || row >= g.rows())
        return false;
    QString cell;
    if (!typed.trimmed().isEmpty()) {
        if (!base::isNumeric(typed) || discounts::NumericAmount(typed) < Money()) {
            refuse(QStringLiteral("Message"),
                   QStringLiteral("Please enter the discount as an amount."));
            return false;
        }
        const Money entered = discounts::NumericAmount(typed);
        if (entered > discounts::NumericAmount(g.text(row, colGross))) {
            refuse(QStringLiteral("Message"),
                   QStringLiteral("Discount cannot be greater than total charges."));
            return false;
        }
        cell = discounts::format2(entered);
    }
    g.setText(row, colDiscount, cell);
    if (row + 1 < g.rows()) {
        g.setRow(row + 1);
        g.setCol(colDiscount);
    }
    return true;
}

// Accepts 1 to 100 and turns Compute on. A rate above 100 gets its own message, and anything else
// gets another, including text that converts below 1. Both put back the default 5 and turn Compute
// off.
bool VisitDiscountPage::ValidateRate() {
    const double rate = app::ToDouble(txtRate->text());
    if (rate >= 1 && rate <= 100) {
        cmdCompute->setEnabled(true);
        return true;
    }
    if (rate > 100)
        refuse(QStringLiteral("Message"),
               QStringLiteral("Discount rate cannot be greater than 100 Percent."));
    else
        refuse(QStringLiteral("Important"), QStringLiteral("Please enter valid discount rate."));
    txtRate->setText(QStringLiteral("5"));
    cmdCompute->setEnabled(false);
    return false;
}

void VisitDiscountPage::ValidateSeniorCitizenID() {
    // Writes the typed ID against the patient's hospital number each time the box is left.
    discounts::WriteSeniorCitizenID(app::session(), m_hospNum, txtSeniorCitizenID->text());
}

void VisitDiscountPage::cmdGo_Click() {
    // The code is the first two letters of the chosen entry, upper-cased; the blank first entry
    // gives an empty code.
    const QString code = cmbDiscount->currentText().left(2).toUpper();
    if (code.isEmpty()) {
        ui::message(QStringLiteral("Important"),
                    QStringLiteral("Please choose Discount Type first."), ui::Icon::Information);
        cmbDiscount->setFocus();
        return;
    }
    cmdCompute->setEnabled(true);
    if (kRateTypes.contains(code)) {
        fmeRate->show();
        txtRate->setFocus();
    } else {
        fmeRate->hide();
    }
}

// The name is taken from the fifth character of the entry on. The list and Compute stay locked
// afterwards; a refused eligibility check unlocks only the list, through ResetDiscountType.
void VisitDiscountPage::cmdCompute_Click() {
    const QString entry = cmbDiscount->currentText();
    m_discountCode = entry.left(2).toUpper();
    m_discountName = entry.mid(4).toUpper();
    cmbDiscount->setEnabled(false);
    cmdCompute->setEnabled(false);
    lblDiscount->setText(QStringLiteral("TOTAL COMPUTED ") + m_discountName);
    const QString& code = m_discountCode;
    // CF alone runs the senior-citizen check.
    if (code == QLatin1String("CF")) {
        if (!app::CheckIfSeniorCitizen(m_admissionNumber)) {
            ui::message(app::applicationTitle(),
                        QStringLiteral("Patient is not a senior citizen. Please refer to "
                                       "admitting section. "),
                        ui::Icon::Information);
            ResetDiscountType();
            return;
        }
    } else if (kEmployeeTypes.contains(code)) {
        if (!app::CheckEmployeeAccount(m_admissionNumber, code)) {
            ui::message(QStringLiteral("Information"),
                        QStringLiteral("Patient's account is not under an employee account."),
                        ui::Icon::Information);
            ResetDiscountType();
            return;
        }
    } else if (!kPlainTypes.contains(code) && !kRateTypes.contains(code)) {
        ui::message(QStringLiteral("Important"), QStringLiteral("Please select discount type."),
                    ui::Icon::Information);
        ResetDiscountType();
        txtTotalSenior->setText(QStringLiteral("0.00"));
        m_discountCode.clear();
        m_discountName.clear();
        return;
    }
    // txtTotalSenior keeps the amount already on record; Save reads it back from there to reverse
    // it.
    txtTotalSenior->setText(discounts::formatGrouped(GetSeniorDiscountOnRecord()));
    InitializeSeniorDiscountGrid();
    // Rate types pass the percentage as a fraction, 5 becoming 0.05; every other code passes 0.
    m_discountRate = kRateTypes.contains(code) ? app::ToDouble(txtRate->text()) / 100.0 : 0.0;
    LoadSeniorDiscount(code, m_discountRate);
    setSaveEnabled(true);
}

// stepRate gives no value when the step would leave its range, and the step's direction picks the
// message. Otherwise the rate is stored as a fraction and every loaded row is recomputed: if
// stepRate gives 6, a gross of 1,000.00 gets 60.00.
void VisitDiscountPage::cmdRate_Click(int step) {
    const auto next = discounts::stepRate(txtRate->text(), step);
    if (!next) {
        ui::message(QStringLiteral("Message"),
                    step < 0 ? QStringLiteral("Discount rate cannot be lesser than Zero(0).")
                             : QStringLiteral("Discount rate cannot be greater than 100 Percent."),
                    ui::Icon::Information);
        return;
    }
    txtRate->setText(QString::number(*next));
    m_discountRate = *next / 100.0;
    ApplyDiscountRate(m_discountRate);
}

// Runs inside one transaction, committed only once every call has returned. A new control number
// ties this save's detail rows and bill lines together, and the visit's old details are deleted
// first so the rows below replace them.
Money VisitDiscountPage::SaveDiscount() {
    db::Connection& c = app::session();
    const ui::TallyGrid& g = *grdSeniorDiscount;
    const QString employee = app::gCurrentUser->employeecode();
    Money saved;
    auto tx = c.transaction();
    m_controlNumber = discounts::controlNumber(app::GetNewControlNum(c));
    c.call(QStringLiteral("Billing..sp_BILLING_DeleteExistingDiscountDetails"),
           {m_admissionNumber});
    {
        const ui::BusyCursor busy;
        for (int r = 1; r < g.rows(); ++r) {
            const QString department = g.text(r, colDepartment);
            const QString discount = g.text(r, colDiscount);
            // Rows with no department, such as the trailing blank row, and rows whose discount was
            // emptied are skipped and add nothing to the total.
            if (department.trimmed().isEmpty() || discount.trimmed().isEmpty())
                continue;
            const Money amount = discounts::NumericAmount(discount);
            c.call(QStringLiteral("Billing..sp_BILLING_SaveDiscountDetails"),
                   {m_admissionNumber, m_discountCode, g.text(r, colCode), department,
                    QVariant::fromValue(amount),
                    QVariant::fromValue(discounts::NumericAmount(g.text(r, colGross))),
                    m_controlNumber});
            saved += amount;
        }
    }
    // The bill takes back what was granted before and grants what the details now say.
    const auto line = [&](const QString& quantity, Money amount) {
        c.call(QStringLiteral("Billing..sp_PARS_SaveCharges_Discount"),
               {discounts::patientKind(m_admissionNumber), m_admissionNumber, m_hospNum,
                m_controlNumber, m_discountCode, QString(), quantity, discounts::plainText(amount),
                employee, QStringLiteral("OPD"), QStringLiteral("C"), QString(), QString()});
    };
    // Example: 200.00 on record and 150.00 saved post one line of quantity -1 and amount -200.00,
    // then one of quantity 1 and 150.00; either line is skipped when its amount is zero.
    const Money shown = discounts::NumericAmount(txtTotalSenior->text());
    if (!shown.isZero())
        line(QStringLiteral("-1"), -shown);
    if (!saved.isZero())
        line(QStringLiteral("1"), saved);
    tx.commit();
    return saved;
}

// Does nothing without a Compute behind it, and takeOpenCell returning false stops it before
// anything is written. The form prints only when something was saved; the page then resets fully
// whether or not anything was.
void VisitDiscountPage::cmdSave_Click(bool print) {
    if (!cmdSave->isEnabled() || m_discountCode.isEmpty())
        return;
    if (!grdSeniorDiscount->takeOpenCell())
        return;
    const Money saved = SaveDiscount();
    ui::message(QStringLiteral("Information"),
                saved.isZero() ? QStringLiteral("No computed discount was saved.")
                               : QStringLiteral("Discount Successfully Saved!"),
                ui::Icon::Information);
    if (print && !saved.isZero()) {
        report::service().LoadReport(
            app::gReportPath + QStringLiteral("\\DiscountForm.rpt"),
            {m_admissionNumber, m_discountCode, app::gCurrentUser->employeename(), m_discountName});
        report::service().ShowReport(false, QStringLiteral("Discount Form"), false, true);
    }
    cmbDiscount->setCurrentIndex(0);
    ResetDiscountComputation();
    fmeRate->hide();
    cmbDiscount->setEnabled(true);
    InitializeSeniorDiscountGrid();
    if (leave)
        leave();
}

void VisitDiscountPage::cmdCancel_Click() {
    ResetDiscountComputation();
    if (leave)
        leave();
}

// The flag is written on every click, ticked or not, and the ID stored for the hospital number is
// shown. Only a tick turns Compute on, and the ID box is enabled and focused the first time.
void VisitDiscountPage::chkSeniorCitizen_Click() {
    const bool ticked = chkSeniorCitizen->isChecked();
    discounts::WriteSeniorCitizenFlag(app::session(), m_admissionNumber, ticked);
    txtSeniorCitizenID->setText(app::GetSeniorCitizenID(m_hospNum));
    if (ticked)
        cmdCompute->setEnabled(true);
    if (!txtSeniorCitizenID->isEnabled()) {
        txtSeniorCitizenID->setEnabled(true);
        txtSeniorCitizenID->setFocus();
    }
}

} // namespace outpatient
