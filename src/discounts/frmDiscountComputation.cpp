#include "discounts/frmDiscountComputation.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_registry.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "discounts/discount_rules.h"
#include "discounts/discount_save.h"
#include "discounts/senior_citizen.h"
#include "ui/busy_cursor.h"
#include "ui/enter_moves_focus.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/tally_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace discounts {

namespace {

const QString kTotalCaption = QStringLiteral("Total Computed Discount");
const QString kSelectType = QStringLiteral("Please select discount type.");

QLineEdit* box(const QString& name, QWidget* parent) {
    return ui::named(new QLineEdit(parent), name);
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    return ui::named(new QPushButton(caption, parent), name);
}

} // namespace

frmDiscountComputation::frmDiscountComputation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDiscountComputation"));
    setWindowTitle(QStringLiteral("Discount Computation"));
    buildControls();
}

frmDiscountComputation::~frmDiscountComputation() = default;

void frmDiscountComputation::buildControls() {
    auto* layout = new QVBoxLayout(this);

    auto* admission = new QGroupBox(QStringLiteral("Admission Info"), this);
    auto* admissionLayout = new QGridLayout(admission);
    txtAccount = box(QStringLiteral("txtAccount"), admission);
    txtHospNum = box(QStringLiteral("txtHospNum"), admission);
    txtRoom = box(QStringLiteral("txtRoom"), admission);
    txtIDNum = box(QStringLiteral("txtIDNum"), admission);
    const QList<QPair<QString, QLineEdit*>> identity{{QStringLiteral("Account #"), txtAccount},
                                                     {QStringLiteral("Hosp. #"), txtHospNum},
                                                     {QStringLiteral("Room #"), txtRoom},
                                                     {QStringLiteral("Adm. #"), txtIDNum}};
    for (int i = 0; i < identity.size(); ++i) {
        admissionLayout->addWidget(new QLabel(identity[i].first, admission), 0, i);
        admissionLayout->addWidget(identity[i].second, 1, i);
        identity[i].second->setEnabled(false);
    }
    auto* names = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto* namesLayout = new QGridLayout(names);
    const QStringList nameLabels{QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                 QStringLiteral("Middle Name")};
    for (int i = 0; i < 3; ++i) {
        txtPatientName[i] = ui::named(new QLineEdit(names), QStringLiteral("txtPatientName"), i);
        txtPatientName[i]->setEnabled(false);
        namesLayout->addWidget(new QLabel(nameLabels[i], names), 0, i);
        namesLayout->addWidget(txtPatientName[i], 1, i);
    }
    auto* header = new QHBoxLayout;
    header->addWidget(admission);
    header->addWidget(names);
    layout->addLayout(header);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("Discount Type"), this));
    cmbDiscount = ui::named(new QComboBox(this), QStringLiteral("cmbDiscount"));
    cmbDiscount->setMinimumWidth(260);
    typeRow->addWidget(cmbDiscount);
    cmdGo = button(QStringLiteral("Go"), QStringLiteral("cmdGo"), this);
    typeRow->addWidget(cmdGo);
    fmeRate =
        ui::named(new QGroupBox(QStringLiteral(" Disc Rate "), this), QStringLiteral("fmeRate"));
    auto* rateLayout = new QHBoxLayout(fmeRate);
    txtRate = box(QStringLiteral("txtRate"), fmeRate);
    txtRate->setText(QStringLiteral("5"));
    txtRate->setReadOnly(true);
    cmdRate = ui::named(new QWidget(fmeRate), QStringLiteral("cmdRate"));
    auto* stepLayout = new QVBoxLayout(cmdRate);
    stepLayout->setContentsMargins(0, 0, 0, 0);
    cmdRateUp = ui::named(new QToolButton(cmdRate), QStringLiteral("cmdRate_Up"));
    cmdRateUp->setArrowType(Qt::UpArrow);
    cmdRateDown = ui::named(new QToolButton(cmdRate), QStringLiteral("cmdRate_Down"));
    cmdRateDown->setArrowType(Qt::DownArrow);
    stepLayout->addWidget(cmdRateUp);
    stepLayout->addWidget(cmdRateDown);
    rateLayout->addWidget(txtRate);
    rateLayout->addWidget(cmdRate);
    fmeRate->hide();
    typeRow->addWidget(fmeRate);
    chkSeniorCitizen = ui::named(new QCheckBox(QStringLiteral("Senior Citizen ID"), this),
                                 QStringLiteral("chkSeniorCitizen"));
    txtSeniorCitizenID = box(QStringLiteral("txtSeniorCitizenID"), this);
    chkSeniorCitizen->hide();
    txtSeniorCitizenID->hide();
    txtSeniorCitizenID->setEnabled(false);
    typeRow->addWidget(chkSeniorCitizen);
    typeRow->addWidget(txtSeniorCitizenID);
    typeRow->addStretch();
    layout->addLayout(typeRow);

    auto* optionRow = new QHBoxLayout;
    lblDiscount = ui::named(new QLabel(kTotalCaption, this), QStringLiteral("lblDiscount"));
    txtTotalSenior = box(QStringLiteral("txtTotalSenior"), this);
    txtTotalSenior->setReadOnly(true);
    txtTotalSenior->hide();
    chkVat =
        ui::named(new QCheckBox(QStringLiteral("Include VAT"), this), QStringLiteral("chkVat"));
    txtVat = box(QStringLiteral("txtVat"), this);
    chkVat->hide();
    txtVat->hide();
    chkPerItem =
        ui::named(new QCheckBox(QStringLiteral("Per Item"), this), QStringLiteral("chkPerItem"));
    chkSubPerItem = ui::named(new QCheckBox(QStringLiteral("Sub Per Item"), this),
                              QStringLiteral("chkSubPerItem"));
    chkDiscount = ui::named(new QCheckBox(QStringLiteral("Apply Zero All Discount"), this),
                            QStringLiteral("chkDiscount"));
    chkPerItem->hide();
    chkSubPerItem->hide();
    chkDiscount->hide();
    Frame2 = ui::named(new QGroupBox(this), QStringLiteral("Frame2"));
    auto* groupLayout = new QHBoxLayout(Frame2);
    optProcedures = ui::named(new QRadioButton(QStringLiteral("Procedures"), Frame2),
                              QStringLiteral("optProcedures"));
    optMeds =
        ui::named(new QRadioButton(QStringLiteral("Medicines"), Frame2), QStringLiteral("optMeds"));
    optSupplies = ui::named(new QRadioButton(QStringLiteral("Supplies"), Frame2),
                            QStringLiteral("optSupplies"));
    for (QRadioButton* option : {optProcedures, optMeds, optSupplies}) {
        option->setAutoExclusive(false);
        groupLayout->addWidget(option);
    }
    Frame2->hide();
    frmSpecial =
        ui::named(new QGroupBox(QStringLiteral("Legend"), this), QStringLiteral("frmSpecial"));
    auto* legendLayout = new QHBoxLayout(frmSpecial);
    imgSpecial = ui::named(new QLabel(frmSpecial), QStringLiteral("imgSpecial"));
    imgSpecial->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    Label3[0] = ui::named(new QLabel(QStringLiteral("Special Rate"), frmSpecial),
                          QStringLiteral("Label3"), 0);
    legendLayout->addWidget(imgSpecial);
    legendLayout->addWidget(Label3[0]);
    frmSpecial->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblDiscount, txtTotalSenior, chkVat, txtVat, chkPerItem,
                                         chkSubPerItem, chkDiscount, Frame2, frmSpecial})
        optionRow->addWidget(w);
    optionRow->addStretch();
    layout->addLayout(optionRow);

    grdSeniorDiscount = ui::named(new ui::TallyGrid(this), QStringLiteral("grdSeniorDiscount"));
    grdSeniorDiscountCS = ui::named(new ui::TallyGrid(this), QStringLiteral("grdSeniorDiscountCS"));
    grdSeniorDiscountPH = ui::named(new ui::TallyGrid(this), QStringLiteral("grdSeniorDiscountPH"));
    grdSeniorDiscountProc =
        ui::named(new ui::TallyGrid(this), QStringLiteral("grdSeniorDiscountProc"));
    grdSplitDiscount = ui::named(new ui::TallyGrid(this), QStringLiteral("grdSplitDiscount"));
    for (ui::TallyGrid* grid :
         {grdSeniorDiscount, grdSeniorDiscountCS, grdSeniorDiscountPH, grdSeniorDiscountProc})
        layout->addWidget(grid, 1);
    layout->addWidget(grdSplitDiscount);
    grdSplitDiscount->hide();
    txtEntry = box(QStringLiteral("txtEntry"), grdSeniorDiscount->viewport());
    txtCS = box(QStringLiteral("txtCS"), grdSeniorDiscountCS->viewport());
    txtPH = box(QStringLiteral("txtPH"), grdSeniorDiscountPH->viewport());
    txtProc = box(QStringLiteral("txtProc"), grdSeniorDiscountProc->viewport());
    for (QLineEdit* editor : {txtEntry, txtCS, txtPH, txtProc}) {
        editor->hide();
        setTag(editor, QStringLiteral("0.00"));
    }
    InitDiscountGrid();
    for (ui::TallyGrid* grid : {grdSeniorDiscountCS, grdSeniorDiscountPH, grdSeniorDiscountProc}) {
        initGroupGrid(grid);
        grid->hide();
    }
    InitSplitDiscountGrid();

    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("GRAND TOTAL:"), this), 0, 0);
    txtCharges = box(QStringLiteral("txtCharges"), this);
    txtPHIC = box(QStringLiteral("txtPHIC"), this);
    txtDiscount = box(QStringLiteral("txtDiscount"), this);
    totals->addWidget(txtCharges, 0, 1);
    totals->addWidget(txtPHIC, 0, 2);
    totals->addWidget(txtDiscount, 0, 3);
    totals->addWidget(new QLabel(QStringLiteral("PROF. DISC.:"), this), 1, 2);
    txtProfDiscount = box(QStringLiteral("txtProfDiscount"), this);
    totals->addWidget(txtProfDiscount, 1, 3);
    txtDiscountCS = box(QStringLiteral("txtDiscountCS"), this);
    txtDiscountPH = box(QStringLiteral("txtDiscountPH"), this);
    txtDiscountProc = box(QStringLiteral("txtDiscountProc"), this);
    totals->addWidget(txtDiscountCS, 2, 1);
    totals->addWidget(txtDiscountPH, 2, 2);
    totals->addWidget(txtDiscountProc, 2, 3);
    for (QLineEdit* total : {txtCharges, txtPHIC, txtDiscount, txtProfDiscount, txtDiscountCS,
                             txtDiscountPH, txtDiscountProc}) {
        total->setReadOnly(true);
        total->setText(QStringLiteral("0.00"));
    }
    layout->addLayout(totals);

    auto* note = new QHBoxLayout;
    Shape1 = ui::named(new QFrame(this), QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    auto* noteLayout = new QHBoxLayout(Shape1);
    Image2 = ui::named(new QLabel(Shape1), QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    Label3[2] =
        ui::named(new QLabel(QStringLiteral("Note: Actual Charge may vary if items are tagged "
                                            "as non-discount in build file module."),
                             Shape1),
                  QStringLiteral("Label3"), 2);
    noteLayout->addWidget(Image2);
    noteLayout->addWidget(Label3[2]);
    note->addWidget(Shape1);
    note->addStretch();
    layout->addLayout(note);

    auto* buttons = new QHBoxLayout;
    cmdCompute = button(QStringLiteral("Compute "), QStringLiteral("cmdCompute"), this);
    cmdSaveDiscount = button(QStringLiteral("&Save   "), QStringLiteral("cmdSaveDiscount"), this);
    cmdPrintDiscount =
        button(QStringLiteral("Save/&Print"), QStringLiteral("cmdPrintDiscount"), this);
    cmdReprintDiscount =
        button(QStringLiteral("&Reprint "), QStringLiteral("cmdReprintDiscount"), this);
    cmdClear = button(QStringLiteral("Cl&ear"), QStringLiteral("cmdClear"), this);
    cmdCancelDiscount =
        button(QStringLiteral("&Cancel  "), QStringLiteral("cmdCancelDiscount"), this);
    cmdViewDiscount =
        button(QStringLiteral("View Discount"), QStringLiteral("cmdViewDiscount"), this);
    for (QPushButton* b : {cmdCompute, cmdSaveDiscount, cmdPrintDiscount, cmdReprintDiscount,
                           cmdClear, cmdCancelDiscount, cmdViewDiscount}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    cmdSaveDiscount->setEnabled(false);
    cmdPrintDiscount->setEnabled(false);
    cmdViewDiscount->hide();
    layout->addLayout(buttons);

    for (QWidget* w :
         std::initializer_list<QWidget*>{txtRate, txtSeniorCitizenID, txtVat, chkSeniorCitizen,
                                         chkVat, chkPerItem, chkSubPerItem, chkDiscount})
        ui::enterMovesFocus(w);
    txtRate->installEventFilter(this);
    txtSeniorCitizenID->installEventFilter(this);
    txtEntry->installEventFilter(this);

    ui::connectGuarded(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    ui::connectGuarded(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });
    ui::connectGuarded(cmdSaveDiscount, &QPushButton::clicked, this,
                       [this] { cmdSaveDiscount_Click(); });
    for (QPushButton* later : {cmdPrintDiscount, cmdReprintDiscount, cmdViewDiscount})
        connect(later, &QPushButton::clicked, this, [] {
            ui::message(app::applicationTitle(),
                        app::WindowRegistry::notAvailableMessage(QStringLiteral("Discount Form")),
                        ui::Icon::Information);
        });
    ui::connectGuarded(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdCancelDiscount, &QPushButton::clicked, this, &QDialog::reject);
    ui::connectGuarded(cmdRateUp, &QToolButton::clicked, this, [this] { cmdRate_Step(1); });
    ui::connectGuarded(cmdRateDown, &QToolButton::clicked, this, [this] { cmdRate_Step(-1); });
    connect(chkSeniorCitizen, &QCheckBox::toggled, this,
            [this](bool ticked) { ui::guarded([&] { chkSeniorCitizen_Click(ticked); }); });
    ui::connectGuarded(chkPerItem, &QCheckBox::clicked, this, [this] { chkPerItem_Click(); });
    ui::connectGuarded(chkSubPerItem, &QCheckBox::clicked, this, [this] { chkSubPerItem_Click(); });
    ui::connectGuarded(chkDiscount, &QCheckBox::clicked, this, [this] { chkDiscount_Click(); });
    connect(optSupplies, &QRadioButton::clicked, this,
            [this] { showGroupGrid(grdSeniorDiscountCS); });
    connect(optMeds, &QRadioButton::clicked, this, [this] { showGroupGrid(grdSeniorDiscountPH); });
    connect(optProcedures, &QRadioButton::clicked, this,
            [this] { showGroupGrid(grdSeniorDiscountProc); });
    connect(grdSeniorDiscount, &QTableWidget::cellClicked, this,
            [this] { ui::guarded([this] { grdSeniorDiscount_Click(); }); });
    connect(grdSeniorDiscount, &QTableWidget::currentCellChanged, this, [this] {
        ui::guarded([this] {
            grdSeniorDiscount_LeaveCell();
            grdSeniorDiscount_Click();
        });
    });
    for (ui::TallyGrid* grid :
         {grdSeniorDiscount, grdSeniorDiscountCS, grdSeniorDiscountPH, grdSeniorDiscountProc}) {
        QLineEdit* editor = grid == grdSeniorDiscount     ? txtEntry
                            : grid == grdSeniorDiscountCS ? txtCS
                            : grid == grdSeniorDiscountPH ? txtPH
                                                          : txtProc;
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [grid, editor] {
            editor->hide();
            if (grid->isEnabled())
                grid->setFocus();
        });
    }
}

bool frmDiscountComputation::PerItemVisible() const {
    return !chkPerItem->isHidden();
}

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

void frmDiscountComputation::ensureLoaded() {
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
    if (m_perItemChoice)
        chkPerItem->setVisible(*m_perItemChoice);
}

void frmDiscountComputation::Form_Load() {
    m_lookups = std::make_unique<RoomDiscountLookups>(app::session());
    txtIDNum->setText(m_idNum);
    txtHospNum->setText(m_hospNum);
    txtRoom->setText(m_roomNo);
    txtAccount->setText(m_account);
    txtPatientName[0]->setText(m_lastName);
    txtPatientName[1]->setText(m_firstName);
    txtPatientName[2]->setText(m_middleName);

    grdSeniorDiscount->setEnabled(false);
    Label3[2]->hide();
    Image2->hide();
    Shape1->hide();
    mDiscType.clear();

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
    if (app::gAllowDiscountPerItem == -1)
        chkPerItem->show();
    if (app::gClientCode == QLatin1String("ZELTA"))
        cmdViewDiscount->show();
    if (app::gClientCode == QLatin1String("SOLIK")) {
        txtRate->setReadOnly(false);
        cmdRate->hide();
    }
}

void frmDiscountComputation::UnlockDiscountType() {
    cmbDiscount->setCurrentIndex(0);
    cmbDiscount->setEnabled(true);
}

void frmDiscountComputation::lockDiscountType() {
    cmbDiscount->setEnabled(false);
}

void frmDiscountComputation::cmdGo_Click() {
    const DiscountTypeEntry entry = parseTypeEntry(cmbDiscount->currentText());
    mDiscType = entry.code;
    mDiscSubType.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{chkSeniorCitizen, txtSeniorCitizenID, txtVat,
                                                      chkVat, txtTotalSenior})
        w->hide();
    const QString code = mDiscType.trimmed();
    if (code.isEmpty())
        return;
    LoadComputedDiscount(code);
    lblDiscount->setText(QStringLiteral("TOTAL COMPUTED ") + entry.name);

    db::Connection& c = app::session();
    if (code == QLatin1String("PW")) {
        fmeRate->hide();
        cmdCompute->setEnabled(true);
        applyVatRule();
    } else if (code == QLatin1String("CF")) {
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
        const db::Recordset rates = c.call(QStringLiteral("BILLING..sp_Billing_LoadDiscountRates"),
                                           {mDiscType, m_account, mDiscSubType, QString()});
        fmeRate->setVisible(rates.eof());
        cmdCompute->setEnabled(true);
        if (rates.eof())
            txtRate->setFocus();
    }
}

void frmDiscountComputation::applyVatRule() {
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
    if (saved.eof()) {
        cmdReprintDiscount->setEnabled(false);
        return;
    }
    setTag(txtTotalSenior, saved.text("Refnum"));
    const Money amount = saved.money("Amount");
    txtTotalSenior->setText(formatGrouped(amount));
    if (amount > Money())
        cmdReprintDiscount->setEnabled(true);
}

void frmDiscountComputation::cmdCompute_Click() {
    grdSeniorDiscount->show();
    for (QWidget* w : std::initializer_list<QWidget*>{grdSeniorDiscountCS, grdSeniorDiscountPH,
                                                      grdSeniorDiscountProc, txtCS, txtPH, txtProc})
        w->hide();
    for (QRadioButton* option : {optProcedures, optMeds, optSupplies})
        option->setChecked(false);
    mDiscType.clear();
    mDiscName.clear();
    const DiscountTypeEntry entry = parseTypeEntry(cmbDiscount->currentText());
    mDiscType = entry.code;
    mDiscSubType.clear();
    Label3[2]->show();
    Image2->show();
    Shape1->show();
    InitSplitDiscountGrid();
    if (mDiscType == QLatin1String("CF") && txtSeniorCitizenID->text().trimmed().isEmpty()) {
        ui::message(app::applicationTitle(),
                    QStringLiteral("Senior Citizen ID is required for this Discount."),
                    ui::Icon::None);
        return;
    }
    if (!cmbDiscount->currentText().isEmpty())
        mDiscName = entry.name;
    if (mDiscType.isEmpty()) {
        ui::message(QStringLiteral("Important"), kSelectType, ui::Icon::Information);
        UnlockDiscountType();
        txtTotalSenior->setText(QStringLiteral("0.00"));
        mDiscType.clear();
        mDiscName.clear();
        return;
    }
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

void frmDiscountComputation::cmdSaveDiscount_Click() {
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
    SaveOutcome outcome;
    {
        ui::BusyCursor busy;
        outcome = SaveDiscount(save);
    }
    if (outcome.saved)
        ui::message(app::applicationTitle(), QStringLiteral("Discount Successfully Saved!"),
                    ui::Icon::Information);
    else
        ui::message(QStringLiteral("Information"),
                    QStringLiteral("No computed discount was saved."), ui::Icon::Critical);
    UnlockDiscountType();
    fmeRate->hide();
    InitDiscountGrid();
    ResetDiscountComputation();
    accept();
}

void frmDiscountComputation::cmdClear_Click() {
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
    lblDiscount->setText(kTotalCaption);
    mDiscType.clear();
    mDiscName.clear();
    txtTotalSenior->setText(QStringLiteral("0.00"));
    setTag(txtTotalSenior, QString());
    for (QLineEdit* total :
         {txtCharges, txtPHIC, txtDiscount, txtEntry, txtCS, txtPH, txtProc, txtProfDiscount})
        total->setText(QStringLiteral("0.00"));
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
    const auto next = stepRate(txtRate->text(), step);
    if (!next) {
        ui::message(QStringLiteral("Message"),
                    step < 0 ? QStringLiteral("Discount rate cannot be lesser than Zero(0).")
                             : QStringLiteral("Discount rate cannot be greater than 100 Percent."),
                    ui::Icon::Critical);
        return;
    }
    txtRate->setText(QString::number(*next));
    ApplyRateToLines(*next / 100.0);
}

bool frmDiscountComputation::txtRate_Validate() {
    const double rate = NumericValue(txtRate->text());
    if (rate == 0)
        return false;
    ApplyRateToLines(rate / 100.0);
    return true;
}

void frmDiscountComputation::chkSeniorCitizen_Click(bool ticked) {
    db::Connection& c = app::session();
    WriteSeniorCitizenFlag(c, m_idNum, ticked);
    txtSeniorCitizenID->setText(ReadSeniorCitizenID(c, m_hospNum));
    if (ticked)
        cmdCompute->setEnabled(true);
    if (!txtSeniorCitizenID->isEnabled()) {
        txtSeniorCitizenID->setEnabled(true);
        txtSeniorCitizenID->setFocus();
    }
}

void frmDiscountComputation::txtSeniorCitizenID_Validate() {
    WriteSeniorCitizenID(app::session(), m_hospNum, txtSeniorCitizenID->text());
}

void frmDiscountComputation::chkPerItem_Click() {
    const bool show = app::gClientCode == QLatin1String("ZELTA") && chkPerItem->isChecked();
    frmSpecial->setVisible(show);
    chkSubPerItem->setVisible(show);
}

void frmDiscountComputation::chkSubPerItem_Click() {
    if (!chkSubPerItem->isChecked()) {
        Frame2->hide();
        return;
    }
    Frame2->show();
    cmdCompute_Click();
    for (int group = 0; group < 3; ++group)
        StartGroupDiscounts(group);
    txtDiscount->setText(QStringLiteral("0.00"));
    Money sum;
    for (QLineEdit* total : {txtDiscountCS, txtDiscountPH, txtDiscountProc})
        sum += NumericAmount(format2(NumericAmount(total->text())));
    txtDiscount->setText(formatGrouped(sum));
}

void frmDiscountComputation::chkDiscount_Click() {
    if (chkDiscount->isChecked())
        for (int row = 1; row < grdSeniorDiscount->rows(); ++row)
            if (grdSeniorDiscount->text(row, colDiscount) != QLatin1String("0.00"))
                grdSeniorDiscount->setText(row, colDiscount, QStringLiteral("0.00"));
    txtDiscount->setText(QStringLiteral("0.00"));
}

void frmDiscountComputation::showGroupGrid(ui::TallyGrid* grid) {
    for (ui::TallyGrid* g :
         {grdSeniorDiscount, grdSeniorDiscountCS, grdSeniorDiscountPH, grdSeniorDiscountProc})
        g->setVisible(g == grid);
    txtEntry->hide();
    for (QLineEdit* editor : {txtCS, txtPH, txtProc})
        if (editor->parentWidget() != grid->viewport())
            editor->hide();
}

bool frmDiscountComputation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtRate && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.isEmpty() || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return false;
        const QChar ch = text.at(0);
        const bool passes = ch.isDigit() || ch == QChar(8) || ch == QChar(127);
        return !passes;
    }
    if (watched == txtRate && event->type() == QEvent::FocusOut) {
        bool valid = true;
        ui::guarded([&] { valid = txtRate_Validate(); });
        if (!valid)
            QTimer::singleShot(0, txtRate, [box = txtRate] { box->setFocus(); });
        return false;
    }
    if (watched == txtSeniorCitizenID && event->type() == QEvent::FocusOut) {
        ui::guarded([this] { txtSeniorCitizenID_Validate(); });
        return false;
    }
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
