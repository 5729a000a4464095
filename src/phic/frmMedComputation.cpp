/*
 * A dialog that estimates the PHIC benefit of one case from two grids: category charges split into
 * Actual, Medicare and Patient, and doctors' professional fees. On its first show it prepares and
 * loads the actual charges, fills the type list, chooses the opening case type, computes the
 * estimate and loads the doctors. After that, changing the case option, type or days recomputes
 * through the phic rules. A typed Medicare cell is checked against m_acceptedShares, the snapshot
 * taken after each compute or accepted edit. Save takes the grids' open cells, checks posting
 * rights, sends the amounts and closes without asking; any other close asks first.
 */
#include "phic/frmMedComputation.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "base/numbers.h"
#include "components/current_user.h"
#include "components/medicare.h"
#include "db/connection.h"
#include "phic/phic_components.h"
#include "ui/GridEntry.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace phic {

namespace {

// Both grids get this fixed pixel width; their column widths come from Width() in twips.
constexpr int kGridWidthPixels = 640;

const char* const kCategories[] = {"Room and Board", "Drugs", "Xray/Lab/Others", "O.R."};

QString employeeCode() {
    // Uses the current user's code when there is one, otherwise the session's global code.
    return app::gCurrentUser ? app::gCurrentUser->employeecode() : app::gEmployeeCode;
}

} // namespace

frmMedComputation::frmMedComputation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMedComputation"));
    setWindowTitle(QStringLiteral("Automatic Computation "));
    // Shows a menu at the mouse pointer and blocks until it closes.
    m_popup = [](QMenu& menu) { menu.exec(QCursor::pos()); };
    buildControls();
}

frmMedComputation::~frmMedComputation() = default;

void frmMedComputation::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    layout->addLayout(choices);
    const char* const frames[] = {"Case Type", "Confinement", "Ty&pe"};
    for (int i = 0; i < 3; ++i) {
        fraCompute[i] = ui::named(new QGroupBox(QString::fromLatin1(frames[i]), this),
                                  QStringLiteral("fraCompute"), i);
        choices->addWidget(fraCompute[i]);
    }

    auto* cases = new QHBoxLayout(fraCompute[0]);
    optOrdinary = ui::named(new QRadioButton(QStringLiteral("A"), fraCompute[0]),
                            QStringLiteral("optOrdinary"));
    optIntensive = ui::named(new QRadioButton(QStringLiteral("B"), fraCompute[0]),
                             QStringLiteral("optIntensive"));
    optCatastrophic = ui::named(new QRadioButton(QStringLiteral("C"), fraCompute[0]),
                                QStringLiteral("optCatastrophic"));
    optD = ui::named(new QRadioButton(QStringLiteral("D"), fraCompute[0]), QStringLiteral("optD"));
    for (QRadioButton* option : {optOrdinary, optIntensive, optCatastrophic, optD}) {
        cases->addWidget(option);
        // toggled fires both for the option being left and for the one being chosen, so only the
        // checked one recomputes, once per switch. Before m_loaded is set, the setChecked at 514
        // computes nothing.
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked && m_loaded)
                ui::guarded([this] { recompute(); });
        });
    }
    optOrdinary->setChecked(true);

    auto* days = new QHBoxLayout(fraCompute[1]);
    // Set to "1" before textChanged is connected, so this first text triggers no compute.
    txtDays =
        ui::named(new QLineEdit(QStringLiteral("1"), fraCompute[1]), QStringLiteral("txtDays"));
    txtDays->setMaximumWidth(60);
    txtDays->setAlignment(Qt::AlignRight);
    // eventFilter limits this box to digits and Backspace.
    txtDays->installEventFilter(this);
    UpDown = ui::named(new QWidget(fraCompute[1]), QStringLiteral("UpDown"));
    auto* arrows = new QVBoxLayout(UpDown);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    UpDownUp = ui::named(new QToolButton(UpDown), QStringLiteral("UpDownUp"));
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownDown = ui::named(new QToolButton(UpDown), QStringLiteral("UpDownDown"));
    UpDownDown->setArrowType(Qt::DownArrow);
    arrows->addWidget(UpDownUp);
    arrows->addWidget(UpDownDown);
    lblDays =
        ui::named(new QLabel(QStringLiteral("days"), fraCompute[1]), QStringLiteral("lblDays"));
    days->addWidget(txtDays);
    days->addWidget(UpDown);
    days->addWidget(lblDays);
    // The arrow buttons change the text too, so every change of days goes through txtDays_Change.
    connect(txtDays, &QLineEdit::textChanged, this,
            [this] { ui::guarded([this] { txtDays_Change(); }); });
    connect(UpDownUp, &QToolButton::clicked, this, [this] { UpDown_UpClick(); });
    connect(UpDownDown, &QToolButton::clicked, this, [this] { UpDown_DownClick(); });

    auto* type = new QHBoxLayout(fraCompute[2]);
    cmbType = ui::named(new QComboBox(fraCompute[2]), QStringLiteral("cmbType"));
    cmbType->setMinimumWidth(220);
    // eventFilter drops key and wheel events here, so the type changes only by mouse choice.
    cmbType->installEventFilter(this);
    type->addWidget(cmbType);
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this] {
        // While Form_Load fills the list, the signal is blocked, and Form_Load calls cmbType_Click
        // itself.
        if (m_loaded)
            ui::guarded([this] { cmbType_Click(); });
    });

    fraComputation = ui::named(new QGroupBox(QStringLiteral("&Computation"), this),
                               QStringLiteral("fraComputation"));
    auto* computation = new QVBoxLayout(fraComputation);
    geCompute = ui::named(new ui::GridEntry(fraComputation), QStringLiteral("geCompute"));
    geCompute->setFixedSize(kGridWidthPixels, 6 * 22 + 2);
    computation->addWidget(geCompute);
    layout->addWidget(fraComputation);
    connect(geCompute, &ui::GridEntry::Changed, this, [this] { geCompute_Changed(); });

    fraDoctor = ui::named(new QGroupBox(QStringLiteral("&Doctor's Professional Fee"), this),
                          QStringLiteral("fraDoctor"));
    auto* doctors = new QVBoxLayout(fraDoctor);
    geDoctor = ui::named(new ui::GridEntry(fraDoctor), QStringLiteral("geDoctor"));
    geDoctor->setFixedSize(kGridWidthPixels, 6 * 22 + 2);
    doctors->addWidget(geDoctor);
    layout->addWidget(fraDoctor);
    connect(geDoctor, &ui::GridEntry::Changed, this, [this] { geDoctor_Changed(); });
    connect(geDoctor, &ui::GridEntry::EntryMade, this,
            [this] { ui::guarded([this] { geDoctor_EntryMade(); }); });
    connect(geDoctor, &ui::GridEntry::KeyPressed, this,
            [this](int& key) { ui::guarded([this, &key] { geDoctor_KeyPressed(key); }); });
    connect(geDoctor, &ui::GridEntry::MouseButton, this,
            [this](int& button, int shift, int x, int y) {
                ui::guarded([&, this] { geDoctor_MouseButton(button, shift, x, y); });
            });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Save Computation"));
    cmdSave->setAutoDefault(false);
    cmdCancel =
        ui::named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Close Window"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });

    mnuDoctors =
        ui::named(new QMenu(QStringLiteral("Doctors"), this), QStringLiteral("mnuDoctors"));
    mnuPhysician = ui::named(mnuDoctors->addAction(QStringLiteral("Physician")),
                             QStringLiteral("mnuPhysician"));
    mnuSurgeon =
        ui::named(mnuDoctors->addAction(QStringLiteral("Surgeon")), QStringLiteral("mnuSurgeon"));
    mnuAnes = ui::named(mnuDoctors->addAction(QStringLiteral("Anesthesiologist")),
                        QStringLiteral("mnuAnes"));
    const std::pair<QAction*, const char*> kinds[] = {
        {mnuPhysician, "P"}, {mnuSurgeon, "S"}, {mnuAnes, "A"}};
    // The letters are what writeKind puts in the row's kind column; ApplyPFLimits pools only "S"
    // and "A".
    for (const auto& [action, kind] : kinds) {
        action->setCheckable(true);
        const QString letter = QString::fromLatin1(kind);
        // The marks show the row's kind when the menu opens; choosing does not set them.
        connect(action, &QAction::triggered, this, [this, action, letter](bool checked) {
            // A checkable action toggles itself before triggered fires; this undoes that toggle.
            action->setChecked(!checked);
            writeKind(letter);
        });
    }
}

void frmMedComputation::showEvent(QShowEvent* event) {
    // m_loaded is set before Form_Load runs, so handlers fired during the load (such as
    // checkCase's toggle) already recompute.
    if (!m_loaded) {
        m_loaded = true;
        ui::guarded([this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}

EstimateLayout frmMedComputation::layout() const {
    // A numeric id marks an admission; any other id is a visit.
    return {base::isNumeric(m_idNum)};
}

void frmMedComputation::Form_Load() {
    blnSaved = false;
    blnSavedEntry = false;
    const bool admission = layout().admission;
    if (!admission)
        fraCompute[1]->setEnabled(false);
    medicare().ActualCharges().PrepareActualCharges(m_idNum, app::gEmployeeCode);
    setUpComputeGrid();

    const QVector<components::MedicareTypeEntry> types = medType().MedicareTypes();
    {
        const QSignalBlocker quiet(cmbType);
        for (const auto& type : types)
            cmbType->addItem(type.TypeDescription);
        cmbType->setCurrentIndex(types.isEmpty() ? -1 : 0);
    }
    // This compute runs before the Actual cells are filled, so the computeEstimate at 653 is the
    // one that sees the charges.
    cmbType_Click();

    components::MedicareActualCharges& actual = medicare().ActualCharges();
    // 1 for an admission, 2 otherwise: the same code estimateSaveArguments sends.
    if (actual.LoadActualCharges(m_idNum, employeeCode(), admission ? 1 : 2)) {
        const double amounts[] = {actual.ActualRoomBoard, actual.ActualDrug, actual.ActualOthers,
                                  actual.ActualOR};
        const EstimateLayout rows = layout();
        for (int category = admission ? 0 : 1; category < 4; ++category)
            geCompute->setTextMatrix(rows.rowOf(category), 1, amountText(amounts[category]));
    }
    // May check a different option, which recomputes at once because m_loaded is already true.
    loadCaseType();
    computeEstimate(false);
    setUpDoctorGrid();
    loadDoctors();
}

void frmMedComputation::setUpComputeGrid() {
    const EstimateLayout rows = layout();
    geCompute->setCols(4);
    // One extra row for the header: 6 rows for an admission, 5 for a visit.
    geCompute->setRows(rows.totalRow() + 1);
    geCompute->setFixedRows(1);
    geCompute->setFormatString(QStringLiteral("<Category |>Actual |>Medicare |>Patient"));
    for (int category = rows.admission ? 0 : 1; category < 4; ++category)
        geCompute->setTextMatrix(rows.rowOf(category), 0,
                                 QString::fromLatin1(kCategories[category]));
    geCompute->setTextMatrix(rows.totalRow(), 0, QStringLiteral("TOTAL:"));
    const auto widths = computeGridWidths(geCompute->Width());
    for (int col = 0; col < 4; ++col)
        geCompute->setColWidth(col, widths[col]);
    geCompute->setGridStyle(0);
    geCompute->SetColumnFlag(1, true);
    geCompute->SetRowFlag(rows.totalRow(), true);
    for (int col = 1; col <= 3; ++col)
        geCompute->SetColumnKind(col, 2);
    geCompute->SetColumnLength(2, 12);
    geCompute->SetColumnLength(3, 12);
}

void frmMedComputation::setUpDoctorGrid() {
    geDoctor->setGridStyle(2);
    geDoctor->setGridOption(0);
    geDoctor->setCols(5);
    geDoctor->setRows(2);
    geDoctor->setFixedCols(0);
    geDoctor->setFixedRows(1);
    geDoctor->setFormatString(QStringLiteral("<Code |<Doctor's Name |>Actual |>Medicare |"));
    geDoctor->SetColumnLength(0, 4);
    geDoctor->SetColumnLength(2, 8);
    geDoctor->SetColumnLength(3, 8);
    const auto widths = doctorGridWidths(geDoctor->Width());
    for (int col = 0; col < 5; ++col)
        geDoctor->setColWidth(col, widths[col]);
    geDoctor->SetColumnKind(0, 1);
    geDoctor->SetColumnKind(2, 2);
    geDoctor->SetColumnKind(3, 2);
    for (int col : {1, 2, 4, 0})
        geDoctor->SetColumnFlag(col, true);
    geDoctor->setRow(1);
    geDoctor->setCol(0);
}

void frmMedComputation::loadDoctors() {
    db::Recordset doctors = app::session().call("Medicare..Medic_GetDoctorPF", {m_idNum});
    // With no records, the single blank row from setUpDoctorGrid stays for entry.
    if (doctors.eof())
        return;
    // Drops that blank row, so each record appends a row after the header.
    geDoctor->setRows(1);
    const char* const fields[] = {"DoctorID", "DoctorName", "Amount", "Medicare", "DocType"};
    for (; !doctors.eof(); doctors.next()) {
        const int row = geDoctor->Rows();
        geDoctor->setRows(row + 1);
        for (int col = 0; col < 5; ++col) {
            const QString field = QString::fromLatin1(fields[col]);
            // A null amount is written as the field's text instead of being formatted as an
            // amount.
            const bool amount = (col == 2 || col == 3) && !doctors.isNull(field);
            geDoctor->setTextMatrix(
                row, col, amount ? amountText(doctors.money(field)) : doctors.text(field));
        }
    }
    geDoctor->setRow(1);
    geDoctor->setCol(0);
}

void frmMedComputation::loadCaseType() {
    const db::Recordset member =
        app::session().call("Medicare..Medic_GetMemberCaseType", {m_idNum});
    const std::optional<QString> memberCase =
        member.eof() ? std::nullopt
                     : std::optional<QString>(member.text(QStringLiteral("CaseType")));
    // The bill's case type is queried only when the member has no row.
    const QString billCase = memberCase ? QString() : CaseType(m_idNum);
    // With no option found, the Ordinary option checked in the constructor stays.
    if (const auto option = openingCase(memberCase, billCase))
        checkCase(*option);
}

QString frmMedComputation::CaseType(const QString& idNum) const {
    const db::Recordset row = app::session().call("Medicare..Medic_GetCaseType", {idNum});
    return row.eof() ? QString() : row.text(QStringLiteral("CaseType"));
}

QString frmMedComputation::GetCase() const {
    return caseLetter({optOrdinary->isChecked(), optIntensive->isChecked(),
                       optCatastrophic->isChecked(), optD->isChecked()});
}

CaseOption frmMedComputation::checkedCase() const {
    // Tested from D back to Ordinary, so the last checked option wins, just as in caseLetter;
    // Ordinary is the default.
    if (optD->isChecked())
        return CaseOption::D;
    if (optCatastrophic->isChecked())
        return CaseOption::Catastrophic;
    if (optIntensive->isChecked())
        return CaseOption::Intensive;
    return CaseOption::Ordinary;
}

void frmMedComputation::checkCase(CaseOption option) {
    QRadioButton* const options[] = {optOrdinary, optIntensive, optCatastrophic, optD};
    // Checking an option fires toggled, which recomputes once the window is loaded.
    options[int(option)]->setChecked(true);
}

void frmMedComputation::CaseTypeD() {
    const db::Recordset rates = app::session().query(
        "SELECT * FROM Medicare..tbMedRates WHERE Category = 'D' AND Type = '1'");
    // With no rate row, the D rates keep whatever values they held before.
    if (rates.eof())
        return;
    dblRoomBoardD = base::leadingNumber(rates.text(QStringLiteral("RoomAndBoard")));
    dblDrugD = base::leadingNumber(rates.text(QStringLiteral("Drugs")));
    dblOthersD = base::leadingNumber(rates.text(QStringLiteral("Others")));
}

void frmMedComputation::recompute() {
    if (layout().admission)
        ComputeInPatientEstimate(false);
    else
        ComputeOutPatientEstimate(false);
}

void frmMedComputation::ComputeInPatientEstimate(bool DaysOnly) {
    computeEstimate(DaysOnly);
}

void frmMedComputation::ComputeOutPatientEstimate(bool) {
    // A visit always recomputes every category, whatever the argument.
    computeEstimate(false);
}

void frmMedComputation::computeEstimate(bool daysOnly) {
    geCompute->setCol(1);
    ComputeEstimate(geCompute->model(), estimateInputs(), daysOnly);
    // Refreshes the snapshot that geCompute_Changed compares edits against, so computed amounts
    // are not treated as typed ones.
    m_acceptedShares = shareCells(geCompute->model(), layout());
}

EstimateInputs frmMedComputation::estimateInputs() {
    EstimateInputs in;
    in.layout = layout();
    in.days = txtDays->text();
    components::MedicareEstimate saved = medicare().Estimate();
    // A saved estimate takes precedence. Then no limits are loaded, so a typed share is capped
    // only by what the discounts leave.
    if (saved.LoadEstimate(m_idNum)) {
        in.saved = SavedAmounts{{saved.MedRoomBoard, saved.MedDrug, saved.MedOthers, saved.MedOR},
                                {saved.PatRoomBoard, saved.PatDrug, saved.PatOthers, saved.PatOR}};
    } else if (medType().SelectType(QString::number(cmbType->currentIndex() + 1))) {
        const CaseOption option = checkedCase();
        if (option == CaseOption::D)
            CaseTypeD();
        in.limits = limitsFor(option, medType(), {dblRoomBoardD, dblDrugD, dblOthersD});
    }
    // Discounts are taken in every case, so the net-actual cap applies even to a saved estimate.
    in.discounts = medicare().ActualCharges().Discounts;
    return in;
}

void frmMedComputation::cmbType_Click() {
    recompute();
}

void frmMedComputation::txtDays_Change() {
    // Recomputes only room and board, leaving the other categories' Medicare cells as they are.
    if (m_loaded)
        ComputeInPatientEstimate(true);
}

void frmMedComputation::UpDown_UpClick() {
    txtDays->setText(daysUp(txtDays->text()));
}

void frmMedComputation::UpDown_DownClick() {
    if (const auto lower = daysDown(txtDays->text()))
        txtDays->setText(*lower);
}

void frmMedComputation::geCompute_Changed() {
    const std::optional<QString> refusal =
        HoldTypedShares(geCompute->model(), estimateInputs(), m_acceptedShares);
    // After a refusal, the snapshot is kept, because the cell was already put back to the value it
    // holds.
    if (refusal) {
        ui::message(app::applicationTitle(), *refusal, ui::Icon::Critical);
        return;
    }
    m_acceptedShares = shareCells(geCompute->model(), layout());
}

void frmMedComputation::cmdSave_Click() {
    // An open cell edit in either grid must be taken first; if either refuses, nothing is saved.
    if (!geCompute->takeOpenCell() || !geDoctor->takeOpenCell())
        return;
    if (!app::mayProcess(app::postingRights()))
        return;
    ui::guarded([this] {
        SaveActualCharges(estimateSaveArguments(geCompute->model(), layout(), m_idNum, m_hospNum,
                                                employeeCode()));
        // Setting blnSaved before close() lets Form_QueryUnload pass without asking.
        blnSavedEntry = true;
        blnSaved = true;
        close();
    });
}

void frmMedComputation::SaveActualCharges(const QVariantList& arguments) {
    app::session().call("Billing..Medic_SaveActualComputation_Estimated", arguments);
}

void frmMedComputation::AddDoctorRow() {
    // Refuses when the grid has only its one row and that row has no code.
    if (geDoctor->TextMatrix(1, 0).isEmpty() && geDoctor->Rows() == 2) {
        ui::message(QStringLiteral("TITLE"), QStringLiteral("Please enter at least one doctor."),
                    ui::Icon::Information);
        return;
    }
    // A new row is added only after the last row has a code, so blank rows never pile up.
    if (geDoctor->TextMatrix(geDoctor->Rows() - 1, 0).isEmpty())
        return;
    geDoctor->setRows(geDoctor->Rows() + 1);
    geDoctor->setRow(geDoctor->Rows() - 1);
    geDoctor->setCol(0);
    geDoctor->SetFocus();
}

bool frmMedComputation::Form_QueryUnload() {
    if (blnSaved)
        return true;
    return ui::ask(app::applicationTitle(), QStringLiteral("Are you sure to exit this window?"),
                   ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes;
}

void frmMedComputation::reject() {
    // m_closing remembers an answered question, so the later close path does not ask again.
    if (m_closing || Form_QueryUnload()) {
        m_closing = true;
        QDialog::reject();
    }
}

void frmMedComputation::closeEvent(QCloseEvent* event) {
    // QDialog::closeEvent calls reject while the window is visible, so m_closing is set first to
    // keep the question from being asked twice.
    if (!m_closing && !Form_QueryUnload()) {
        event->ignore();
        return;
    }
    m_closing = true;
    QDialog::closeEvent(event);
}

bool frmMedComputation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbType) {
        // The type is chosen with the mouse only.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
            return true;
        default:
            break;
        }
    } else if (watched == txtDays && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Backspace always passes.
        if (key->key() == Qt::Key_Backspace)
            return false;
        // Keys that type nothing, such as the arrows or Delete, pass through; printable keys other
        // than digits are dropped.
        if (!text.isEmpty() && text[0].isPrint() && !daysKeyAccepted(text[0].unicode()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace phic
