/*
 * Builds every widget of the discount window in code and connects each control to its handler.
 * buildControls stacks seven rows from top to bottom: the admission and name header, the discount
 * type row, the option row, the discount grids, the totals, a note, and the buttons. Many controls
 * start hidden or disabled, and other handlers show or enable them as the discount type calls for.
 * The grids get their headings from the grid file's init functions near the end of the build, and
 * every in-cell editor lives on its grid's viewport, so the grids must be created first. Most
 * clicks reach their handlers through ui::connectGuarded or ui::guarded; Cancel and the three
 * group options are connected directly.
 */
#include "discounts/frmDiscountComputation.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/standard_icon.h"
#include "ui/tally_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace discounts {

namespace {

// Every box and button is given the same object name as the member that holds it, so a control can
// be found by that name.
QLineEdit* box(const QString& name, QWidget* parent) {
    return ui::named(new QLineEdit(parent), name);
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    return ui::named(new QPushButton(caption, parent), name);
}

} // namespace

// Runs before any handler can use the pointer members, which stay null until this runs;
// InitDiscountGrid and the other grid setups near the end of this method need the grids it has
// already created.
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
    // Each identity caption goes in row 0 above its box in row 1. The boxes only display the bill
    // they belong to, so they are disabled and cannot be typed over.
    for (int i = 0; i < identity.size(); ++i) {
        admissionLayout->addWidget(new QLabel(identity[i].first, admission), 0, i);
        admissionLayout->addWidget(identity[i].second, 1, i);
        identity[i].second->setEnabled(false);
    }
    auto* names = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto* namesLayout = new QGridLayout(names);
    const QStringList nameLabels{QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                 QStringLiteral("Middle Name")};
    // The three name boxes fill txtPatientName[0] to [2] in the order last, first, middle, and
    // ui::named gives them the indexes 0 to 2.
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
    // The rate starts at 5 and the box is read-only here. The arrows stacked beside it call
    // cmdRate_Step with +1 and -1.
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
    // The rate frame starts hidden, and so do the senior citizen tick box and the ID box; the ID
    // box is also disabled.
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

    // The option row holds the total label and eight controls that start hidden; a discount type
    // decides which of them show.
    auto* optionRow = new QHBoxLayout;
    lblDiscount = ui::named(new QLabel(QStringLiteral("Total Computed Discount"), this),
                            QStringLiteral("lblDiscount"));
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
    // autoExclusive is off, so clicking one of the three group options does not untick the others.
    // Whatever unticks them has to do it in code.
    for (QRadioButton* option : {optProcedures, optMeds, optSupplies}) {
        option->setAutoExclusive(false);
        groupLayout->addWidget(option);
    }
    Frame2->hide();
    frmSpecial =
        ui::named(new QGroupBox(QStringLiteral("Legend"), this), QStringLiteral("frmSpecial"));
    auto* legendLayout = new QHBoxLayout(frmSpecial);
    imgSpecial = ui::named(new QLabel(frmSpecial), QStringLiteral("imgSpecial"));
    imgSpecial->setPixmap(ui::standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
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
    // The main grid and the three group grids share the window's extra height with stretch 1. The
    // split grid gets no stretch and starts hidden.
    for (ui::TallyGrid* grid :
         {grdSeniorDiscount, grdSeniorDiscountCS, grdSeniorDiscountPH, grdSeniorDiscountProc})
        layout->addWidget(grid, 1);
    layout->addWidget(grdSplitDiscount);
    grdSplitDiscount->hide();
    // Each editor is a child of its grid's viewport, so a rect from that grid's visualRect places
    // it over a cell. Its tag of "0.00" stands for the cell's value before any edit.
    txtEntry = box(QStringLiteral("txtEntry"), grdSeniorDiscount->viewport());
    txtCS = box(QStringLiteral("txtCS"), grdSeniorDiscountCS->viewport());
    txtPH = box(QStringLiteral("txtPH"), grdSeniorDiscountPH->viewport());
    txtProc = box(QStringLiteral("txtProc"), grdSeniorDiscountProc->viewport());
    for (QLineEdit* editor : {txtEntry, txtCS, txtPH, txtProc}) {
        editor->hide();
        setTag(editor, QStringLiteral("0.00"));
    }
    // The main grid gets 14 or 15 columns. The three group grids get 13 each and stay hidden until
    // their option is clicked.
    InitDiscountGrid();
    for (ui::TallyGrid* grid : {grdSeniorDiscountCS, grdSeniorDiscountPH, grdSeniorDiscountProc}) {
        initGroupGrid(grid);
        grid->hide();
    }
    InitSplitDiscountGrid();

    // The totals form a grid layout: charges, PHIC and discount are on row 0, the professional
    // discount is under the discount on row 1, and the three group totals are on row 2.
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
    // All seven totals are read-only and start at "0.00"; only the compute and edit code writes
    // them.
    for (QLineEdit* total : {txtCharges, txtPHIC, txtDiscount, txtProfDiscount, txtDiscountCS,
                             txtDiscountPH, txtDiscountProc}) {
        total->setReadOnly(true);
        total->setText(QStringLiteral("0.00"));
    }
    layout->addLayout(totals);

    // The framed note about non-discount items is laid out like the legend, with an icon followed
    // by text.
    auto* note = new QHBoxLayout;
    Shape1 = ui::named(new QFrame(this), QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    auto* noteLayout = new QHBoxLayout(Shape1);
    Image2 = ui::named(new QLabel(Shape1), QStringLiteral("Image2"));
    Image2->setPixmap(ui::standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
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
    // The captions keep their trailing spaces as they stand, and each & marks the Alt key letter.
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
    // autoDefault is off on every button, so pressing Enter in a box never clicks a dialog button
    // by default.
    for (QPushButton* b : {cmdCompute, cmdSaveDiscount, cmdPrintDiscount, cmdReprintDiscount,
                           cmdClear, cmdCancelDiscount, cmdViewDiscount}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Save and Save/Print start disabled, and View Discount starts hidden.
    cmdSaveDiscount->setEnabled(false);
    cmdPrintDiscount->setEnabled(false);
    cmdViewDiscount->hide();
    layout->addLayout(buttons);

    // Enter moves on from these boxes. The rate box also takes digits only.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtSeniorCitizenID, txtVat, chkSeniorCitizen, chkVat,
                                         chkPerItem, chkSubPerItem, chkDiscount})
        ui::filterKeys(w, ui::KeyRules().movingOnWithEnter());
    ui::filterKeys(txtRate, ui::KeyRules().movingOnWithEnter().only(QStringLiteral("0123456789")));
    // Esc gives the cell its value back; the dialog and the other cells stay as typed.
    ui::filterKeys(txtEntry, ui::KeyRules().escaping([this] {
        // LeaveCell only hides the editor and gives focus back to the grid. Neither the cell nor
        // the totals hear of the Esc.
        txtEntry->setText(tag(txtEntry));
        grdSeniorDiscount_LeaveCell();
    }));
    // These three boxes also pass their events to this dialog's eventFilter, on top of the key
    // rules above.
    txtRate->installEventFilter(this);
    txtSeniorCitizenID->installEventFilter(this);
    txtEntry->installEventFilter(this);

    ui::connectGuarded(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    ui::connectGuarded(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });
    ui::connectGuarded(cmdSaveDiscount, &QPushButton::clicked, this,
                       [this] { cmdSaveDiscount_Click(); });
    ui::connectGuarded(cmdPrintDiscount, &QPushButton::clicked, this,
                       [this] { cmdPrintDiscount_Click(); });
    ui::connectGuarded(cmdReprintDiscount, &QPushButton::clicked, this,
                       [this] { cmdReprintDiscount_Click(); });
    ui::connectGuarded(cmdViewDiscount, &QPushButton::clicked, this,
                       [this] { cmdViewDiscount_Click(); });
    ui::connectGuarded(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    // Cancel goes straight to QDialog::reject, without the guard the other buttons have.
    connect(cmdCancelDiscount, &QPushButton::clicked, this, &QDialog::reject);
    ui::connectGuarded(cmdRateUp, &QToolButton::clicked, this, [this] { cmdRate_Step(1); });
    ui::connectGuarded(cmdRateDown, &QToolButton::clicked, this, [this] { cmdRate_Step(-1); });
    // toggled fires when code changes the tick as well as on a click, unlike the clicked signal
    // the other tick boxes use. That means chkSeniorCitizen_Click also runs for ticks set in code,
    // and it receives the new state.
    connect(chkSeniorCitizen, &QCheckBox::toggled, this,
            [this](bool ticked) { ui::guarded([&] { chkSeniorCitizen_Click(ticked); }); });
    ui::connectGuarded(chkPerItem, &QCheckBox::clicked, this, [this] { chkPerItem_Click(); });
    ui::connectGuarded(chkSubPerItem, &QCheckBox::clicked, this, [this] { chkSubPerItem_Click(); });
    ui::connectGuarded(chkDiscount, &QCheckBox::clicked, this, [this] { chkDiscount_Click(); });
    // Supplies opens the CS grid, Medicines the PH grid and Procedures the Proc grid, the same 0,
    // 1, 2 order that StartGroupDiscounts uses.
    connect(optSupplies, &QRadioButton::clicked, this,
            [this] { showGroupGrid(grdSeniorDiscountCS); });
    connect(optMeds, &QRadioButton::clicked, this, [this] { showGroupGrid(grdSeniorDiscountPH); });
    connect(optProcedures, &QRadioButton::clicked, this,
            [this] { showGroupGrid(grdSeniorDiscountProc); });
    connect(grdSeniorDiscount, &QTableWidget::cellClicked, this,
            [this] { ui::guarded([this] { grdSeniorDiscount_Click(); }); });
    // A change of current cell, by keys or by code, first closes the open editor without
    // committing it, then opens the editor again if the new cell is editable. cellClicked handles
    // a click on the cell that is already current, which changes nothing.
    connect(grdSeniorDiscount, &QTableWidget::currentCellChanged, this, [this] {
        ui::guarded([this] {
            grdSeniorDiscount_LeaveCell();
            grdSeniorDiscount_Click();
        });
    });
    // An editor stays where it was placed, over one cell. A scroll moves the cells out from under
    // it, so any scroll hides the editor and gives focus back to its grid if that grid is enabled;
    // the typed text stays in the hidden editor.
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

} // namespace discounts
