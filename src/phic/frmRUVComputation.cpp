/*
 * Builds the RUV dialog and, on its first show, fills the patient boxes from the properties and
 * loads the admission's OR procedure lines from Billing..spBilling_ComputeRUV into an 11-column
 * grid. The grid's reference, OR fee and doctor's fee columns feed ruvTotals, whose two sums show
 * in the total labels; these are recomputed after each load and after each deleted row. Save goes
 * ahead only when ruvHasComputation accepts the OR fee total label and the clerk confirms. It then
 * calls ProcessTransaction once for each grid row, all inside one session transaction, and closes
 * the dialog only after a commit.
 */
#include "phic/frmRUVComputation.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "base/numbers.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "phic/estimate_rules.h"
#include "ui/busy_cursor.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace phic {

namespace {

// Column 0 is an unlabelled, unfilled margin. Column 10, DoctorID, has width 0, so it is hidden,
// yet Save reads it.
constexpr int kCols = 11;
const int kWidths[kCols] = {250, 2400, 1500, 1000, 6000, 500, 1000, 1500, 1500, 3000, 0};
const char* const kHeadings[kCols] = {
    "",           "Transaction Date", "Reference #",  "Item ID", "Description", "Qty",
    "RUV Points", "OR FEE",           "DOCTOR`S FEE", "Doctor",  "DoctorID"};
// kFields[i] is the recordset field shown in grid column i; entry 0 is never read.
const char* const kFields[kCols] = {
    "",          "TransDate", "Refnum",    "ItemID",     "RUVDescription", "Quantity",
    "RUVPoints", "Rate",      "DoctorFee", "DoctorName", "DoctorID"};

// Uses the logged-in user's code when a current-user object exists, otherwise the program-wide
// employee code.
QString employeeCode() {
    return app::gCurrentUser ? app::gCurrentUser->employeecode() : app::gEmployeeCode;
}

} // namespace

frmRUVComputation::frmRUVComputation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRUVComputation"));
    setWindowTitle(QStringLiteral("RUV Computation"));
    auto* layout = new QVBoxLayout(this);

    auto* info = ui::named(new QGroupBox(QStringLiteral("Admission Info"), this),
                           QStringLiteral("fraAdmissionInfo"));
    auto* form = new QGridLayout(info);
    const std::pair<QLineEdit**, const char*> boxes[] = {
        {&txtHospNum, "Hosp. #"},      {&txtIDNum, "Adm. #"},           {&txtLastName, "Last Name"},
        {&txtFirstName, "First Name"}, {&txtMiddleName, "Middle Name"}, {&txtRoom, "Room #"}};
    const char* const names[] = {"txtHospNum",   "txtIDNum",      "txtLastName",
                                 "txtFirstName", "txtMiddleName", "txtRoom"};
    for (int i = 0; i < 6; ++i) {
        *boxes[i].first = ui::named(new QLineEdit(info), QString::fromLatin1(names[i]));
        (*boxes[i].first)->setReadOnly(true);
        // Six boxes in two rows of three label and box pairs: the row is i / 3, the label column
        // is (i % 3) * 2 and the box sits just right of it. For example, i = 4 (Middle Name) gives
        // row 1, label column 2, box column 3.
        form->addWidget(new QLabel(QString::fromLatin1(boxes[i].second), info), i / 3, (i % 3) * 2);
        form->addWidget(*boxes[i].first, i / 3, (i % 3) * 2 + 1);
    }
    layout->addWidget(info);

    auto* procedures = ui::named(new QGroupBox(QStringLiteral("OR Procedures"), this),
                                 QStringLiteral("fraORProcedures"));
    auto* grid = new QVBoxLayout(procedures);
    grdCharges = ui::named(new ui::ctlGrid(procedures), QStringLiteral("grdCharges"));
    grdCharges->setMinimumSize(900, 260);
    grid->addWidget(grdCharges);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("TOTAL -->"), procedures));
    totals->addWidget(new QLabel(QStringLiteral("OR FEE:"), procedures));
    lblTotalRate = ui::named(new QLabel(procedures), QStringLiteral("lblTotalRate"));
    lblTotalRate->setMinimumWidth(100);
    totals->addWidget(lblTotalRate);
    totals->addWidget(new QLabel(QStringLiteral("DOCTOR`S FEE:"), procedures));
    lblDoctorRate = ui::named(new QLabel(procedures), QStringLiteral("lblDoctorRate"));
    lblDoctorRate->setMinimumWidth(100);
    totals->addWidget(lblDoctorRate);
    grid->addLayout(totals);
    layout->addWidget(procedures);

    auto* buttons = new QHBoxLayout;
    cmdRemove =
        ui::named(new QPushButton(QStringLiteral("Delete Row"), this), QStringLiteral("cmdRemove"));
    cmdSave =
        ui::named(new QPushButton(QStringLiteral("&Save   "), this), QStringLiteral("cmdSave"));
    cmdCancel =
        ui::named(new QPushButton(QStringLiteral("&Exit"), this), QStringLiteral("cmdCancel"));
    // With auto-default off, none of the buttons becomes the dialog's default when it gets focus,
    // so Enter does not press them.
    for (QPushButton* button : {cmdRemove, cmdSave, cmdCancel})
        button->setAutoDefault(false);
    buttons->addWidget(cmdRemove);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdRemove, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdRemove_Click(); }); });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSave_Click(); }); });
    // Exit only closes the dialog; nothing in the grid is written.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
}

void frmRUVComputation::showEvent(QShowEvent* event) {
    // Loads only on the first show, so callers must set the properties before showing; a later
    // show keeps the grid's deletions.
    if (!m_loaded) {
        m_loaded = true;
        ui::guarded([this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}

void frmRUVComputation::Form_Load() {
    ClearAll();
    txtHospNum->setText(m_hospNum);
    txtIDNum->setText(m_idNum);
    txtLastName->setText(m_lastName);
    txtFirstName->setText(m_firstName);
    txtMiddleName->setText(m_middleName);
    txtRoom->setText(m_room);
    LoadORCharges(m_idNum);
}

void frmRUVComputation::ClearAll() {
    for (QLineEdit* box : {txtHospNum, txtIDNum, txtLastName, txtFirstName, txtMiddleName, txtRoom})
        box->clear();
}

// Runs at the start of every load. Headings go in row 0 and columns 1 to 10 are locked against
// editing; column 0 gets neither.
void frmRUVComputation::InitializeGrid() {
    grdCharges->setCols(kCols);
    for (int col = 0; col < kCols; ++col)
        grdCharges->SetColWidth(col, kWidths[col]);
    for (int col = 1; col < kCols; ++col) {
        grdCharges->SetText(0, col, QString::fromLatin1(kHeadings[col]));
        grdCharges->SetColumnLock(col, true);
    }
}

void frmRUVComputation::LoadORCharges(const QString& idNum) {
    InitializeGrid();
    db::Recordset lines = app::session().call("Billing..spBilling_ComputeRUV", {idNum});
    // Two rows: the heading row and one data row. With no lines that data row stays blank, and the
    // totals are not recomputed, so the labels keep their earlier text.
    grdCharges->setRows(2);
    if (lines.eof()) {
        grdCharges->setRow(1);
        return;
    }
    // One grid row per line plus the heading row: 3 lines give rows 0 to 3.
    grdCharges->ensureRows(lines.recordCount() + 1);
    for (int n = 1; !lines.eof(); lines.next(), ++n) {
        for (int col = 1; col < kCols; ++col) {
            const QString field = QString::fromLatin1(kFields[col]);
            // Only the OR fee (7) and doctor's fee (8) columns are read as numbers and shown
            // through amountText; every other column is copied as text.
            const bool fee = col == 7 || col == 8;
            grdCharges->SetText(n, col, fee ? amountText(lines.number(field)) : lines.text(field));
        }
    }
    ComputeRUVTotals();
}

// Every data row from 1 on goes to ruvTotals as its reference (column 2), OR fee (7) and doctor's
// fee (8) texts; both sums are shown in the "Standard" number format.
void frmRUVComputation::ComputeRUVTotals() {
    QVector<RuvLine> lines;
    for (int row = 1; row < grdCharges->Rows(); ++row)
        lines.push_back({grdCharges->GetText(row, 2), grdCharges->GetText(row, 7),
                         grdCharges->GetText(row, 8)});
    const RuvTotals totals = ruvTotals(lines);
    lblTotalRate->setText(base::formatNumber(totals.orFee, QStringLiteral("Standard")));
    lblDoctorRate->setText(base::formatNumber(totals.doctorFee, QStringLiteral("Standard")));
}

void frmRUVComputation::cmdRemove_Click() {
    // The question defaults to No; only Yes removes the current row and recomputes both totals.
    if (ui::ask(QStringLiteral("Warning!"), QStringLiteral("Do you really wish to delete row?"),
                ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) != ui::Answer::Yes)
        return;
    grdCharges->RemoveRow(grdCharges->Row());
    ComputeRUVTotals();
}

void frmRUVComputation::cmdSave_Click() {
    // Uses the OR fee total label to decide whether the grid holds a computation, so a load that
    // found no lines cannot be saved.
    if (!ruvHasComputation(lblTotalRate->text())) {
        ui::message(QStringLiteral("MESSAGE"), QStringLiteral("No New RUV Computation to save."),
                    ui::Icon::None, ui::Buttons::Ok);
        return;
    }
    if (ui::ask(app::applicationTitle(),
                QStringLiteral("Are you sure you want to update the patient's charges?"),
                ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) != ui::Answer::Yes)
        return;
    bool updated = false;
    {
        ui::BusyCursor busy;
        // Every line or none: a failure leaves the admission's charges as they were.
        try {
            auto tx = app::session().transaction();
            // Each row sends its reference (column 2), item (column 3), OR fee (column 7), hidden
            // doctor ID (column 10) and doctor's fee (column 8); ruvFee turns the two shown fee
            // texts back into numbers.
            for (int row = 1; row < grdCharges->Rows(); ++row)
                ProcessTransaction(txtIDNum->text().trimmed(), grdCharges->GetText(row, 2),
                                   grdCharges->GetText(row, 3), ruvFee(grdCharges->GetText(row, 7)),
                                   grdCharges->GetText(row, 10),
                                   ruvFee(grdCharges->GetText(row, 8)));
            tx.commit();
            updated = true;
        } catch (const std::exception&) {
            updated = false;
        }
    }
    if (updated) {
        ui::message(app::applicationTitle(), QStringLiteral("OR Charge(s) successfully updated!"),
                    ui::Icon::Information);
        close();
    } else {
        ui::message(app::applicationTitle(),
                    QStringLiteral("An error occurred while updating the charges!"),
                    ui::Icon::Critical);
    }
}

// Writes one line's new OR fee and doctor's fee through Billing..spBilling_UpdateRUVAmount, adding
// the dialog's room, the employee code and the trimmed hospital number. When cmdSave_Click calls
// it, the call runs inside that method's transaction.
void frmRUVComputation::ProcessTransaction(const QString& strIDNum, const QString& strRefNum,
                                           const QString& strItemID, double dblRate,
                                           const QString& strDoctorID, double dblDoctorsFee) {
    ui::BusyCursor busy;
    app::session().call("Billing..spBilling_UpdateRUVAmount",
                        {strIDNum, strRefNum, strItemID, dblRate, strDoctorID, dblDoctorsFee,
                         txtRoom->text(), employeeCode(), txtHospNum->text().trimmed()});
}

} // namespace phic
