/*
 * Lets a clerk assign a patient's charges to an admission package and post them. Handlers change
 * m_sheet, which holds three SheetGrid tables (the chosen package's items, the charges counted in
 * the package, and the patient's other charges) together with the formatted totals. Each of those
 * handlers ends in render(), which copies the whole sheet into the three grids and the labels. A
 * search fills the package items and the counted charges and works out the price, colours and
 * difference. Load All fills the other charges, and double-clicks move charges between the two
 * lists. Amount and quantity cells are edited through a floating line edit, and Save posts the
 * sheet only for the package that the search confirmed.
 */
#include "discounts/frmPackageEntry.h"

#include "app/application_title.h"
#include "app/frmPassword.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_opener.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "discounts/package_save.h"
#include "lookup/frmHelpSearch.h"
#include "lookup/item_help.h"
#include "ui/bound_grid.h"
#include "ui/cell_values.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/twips.h"
#include "workspace/charge_posting.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace discounts {

namespace {

// Column captions separated by '|' and padded with spaces, applied to the package items grid. It
// differs from the next heading only in its last column, Group Code against RefNum.
const QString kDetailsHeading = QStringLiteral("    |RevID | Code    | Description") +
                                QString(54, QLatin1Char(' ')) + QStringLiteral("|Amount") +
                                QString(11, QLatin1Char(' ')) +
                                QStringLiteral("|Qty |Group Code ");
const QString kActualHeading = QStringLiteral("    |RevID | Code    | Description") +
                               QString(54, QLatin1Char(' ')) + QStringLiteral("|Amount") +
                               QString(11, QLatin1Char(' ')) + QStringLiteral("|Qty | RefNum   ");

QLabel* redLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

// Read-only, right-aligned totals that start at "0.00" until render fills them.
QLineEdit* figureBox(const QString& name, QWidget* parent) {
    auto* box = ui::named(new QLineEdit(QStringLiteral("0.00"), parent), name);
    box->setAlignment(Qt::AlignRight);
    box->setReadOnly(true);
    return box;
}

} // namespace

frmPackageEntry::frmPackageEntry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPackageEntry"));
    setWindowTitle(QStringLiteral(" All "));
    const auto grid = [this](const QString& name) {
        auto* g = ui::named(new ui::BoundGrid(this), name);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        return g;
    };
    grdDetails = grid(QStringLiteral("grdDetails"));
    grdPackage = grid(QStringLiteral("grdPackage"));
    MSHFlexGrid1 = grid(QStringLiteral("MSHFlexGrid1"));
    // txtEntry is the cell editor: it stays hidden until ShowCellEditor places it over an Amount
    // or Qty cell. The filters route its keys, Enter in the package code box, and clicks on the
    // package grid through eventFilter.
    txtEntry = ui::named(new QLineEdit(grdPackage->parentWidget()), QStringLiteral("txtEntry"));
    txtEntry->hide();
    txtEntry->installEventFilter(this);
    grdPackage->viewport()->installEventFilter(this);

    lblActualPackage = ui::named(new QLabel(QStringLiteral("0.00"), this),
                                 QStringLiteral("lblActualPackage"));
    lblPackageDeal = ui::named(new QLabel(QStringLiteral("0.00"), this),
                               QStringLiteral("lblPackageDeal"));
    LblPackage = ui::named(redLabel(QStringLiteral("Package Deal"), this),
                           QStringLiteral("LblPackage"));
    LblPackageDiff = ui::named(redLabel(QString(), this), QStringLiteral("LblPackageDiff"));
    // Both difference labels start hidden; render shows them whenever the sheet marks the
    // difference as shown.
    LblPackage->hide();
    LblPackageDiff->hide();
    Label3 = ui::named(new QLabel(this), QStringLiteral("Label3"));
    Label3->hide();
    lblNote = ui::named(
        new QLabel(QStringLiteral("Note: Please press Enter Key for every changes to verify/confirm"),
                   this),
        QStringLiteral("lblNote"));
    // The note appears only after the password dialog of Modify Package reports that it is
    // unlocked.
    lblNote->hide();

    txtPackageCode = ui::named(new QLineEdit(this), QStringLiteral("txtPackageCode"));
    txtPackageName = ui::named(new QLineEdit(this), QStringLiteral("txtPackageName"));
    cmdSearch = ui::named(new QPushButton(QStringLiteral("..."), this), QStringLiteral("cmdSearch"));
    cmdSearch->setFont(QFont(QStringLiteral("Times New Roman")));
    cmdSearch->setAutoDefault(false);
    cmdSearch->setFixedWidth(32);
    txtPackageCode->installEventFilter(this);

    picBreakdown = ui::named(new QFrame(this), QStringLiteral("picBreakdown"));
    picBreakdown->setFrameShape(QFrame::Box);
    txtActual = figureBox(QStringLiteral("txtActual"), picBreakdown);
    txtCharged = figureBox(QStringLiteral("txtCharged"), picBreakdown);
    txtNotCharged = figureBox(QStringLiteral("txtNotCharged"), picBreakdown);
    txtDiscount = figureBox(QStringLiteral("txtDiscount"), picBreakdown);
    auto* breakdown = new QGridLayout(picBreakdown);
    int line = 0;
    for (const auto& [caption, box] :
         {std::pair{QStringLiteral("Package Amount"), txtActual},
          std::pair{QStringLiteral("Charged"), txtCharged},
          std::pair{QStringLiteral("Not charged"), txtNotCharged},
          std::pair{QStringLiteral("Income (Discount)"), txtDiscount}}) {
        breakdown->addWidget(new QLabel(caption, picBreakdown), line, 0);
        breakdown->addWidget(box, line++, 1);
    }
    // The breakdown box starts hidden, and cmdBreakdown toggles it.
    picBreakdown->hide();

    const auto button = [this](const QString& caption, const QString& name) {
        auto* b = ui::named(new QPushButton(caption, this), name);
        b->setAutoDefault(false);
        return b;
    };
    Command2 = button(QStringLiteral("Save"), QStringLiteral("Command2"));
    Command1 = button(QStringLiteral("Load All "), QStringLiteral("Command1"));
    cmdClearPackage = button(QStringLiteral("ClearAll Package"), QStringLiteral("cmdClearPackage"));
    cmdBreakdown = button(QStringLiteral("Breakdown"), QStringLiteral("cmdBreakdown"));
    cmdModify = button(QStringLiteral("Modify Package"), QStringLiteral("cmdModify"));
    cmdClearPackage->hide();
    cmdModify->hide();

    // Layout.
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Actual Package"), this));
    top->addStretch();
    top->addWidget(redLabel(QStringLiteral("Actual Package Total P"), this));
    top->addWidget(lblActualPackage);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Package List"), this));
    top->addStretch();
    top->addWidget(redLabel(QStringLiteral("Package Deal Total P"), this));
    top->addWidget(lblPackageDeal);

    auto* dropFrame = new QGroupBox(QStringLiteral("Double Click Grid to Drop"), this);
    (new QVBoxLayout(dropFrame))->addWidget(grdPackage);
    auto* returnFrame = new QGroupBox(QStringLiteral("DoubleClick Grid to Return"), this);
    (new QVBoxLayout(returnFrame))->addWidget(MSHFlexGrid1);
    auto* noteLine = new QHBoxLayout;
    noteLine->addWidget(lblNote);
    noteLine->addStretch();
    noteLine->addWidget(cmdModify);
    auto* left = new QVBoxLayout;
    left->addWidget(dropFrame, 3);
    left->addLayout(noteLine);
    left->addWidget(new QLabel(QStringLiteral("Other Charges"), this));
    left->addWidget(returnFrame, 2);
    left->addWidget(picBreakdown);

    auto* category = new QGroupBox(QStringLiteral("Category"), this);
    auto* categoryLayout = new QGridLayout(category);
    categoryLayout->addWidget(new QLabel(QStringLiteral("Package Code"), category), 0, 0);
    categoryLayout->addWidget(txtPackageCode, 0, 1);
    categoryLayout->addWidget(cmdSearch, 0, 2);
    categoryLayout->addWidget(new QLabel(QStringLiteral("Package Name"), category), 1, 0);
    categoryLayout->addWidget(txtPackageName, 1, 1, 1, 2);
    auto* items = new QGroupBox(category);
    (new QVBoxLayout(items))->addWidget(grdDetails);
    categoryLayout->addWidget(items, 2, 0, 1, 3);
    categoryLayout->setRowStretch(2, 1);

    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addWidget(category, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Command2);
    bottom->addWidget(Command1);
    bottom->addWidget(cmdClearPackage);
    bottom->addWidget(cmdBreakdown);
    bottom->addWidget(Label3);
    bottom->addStretch();
    auto* difference = new QVBoxLayout;
    difference->addWidget(LblPackage);
    difference->addWidget(LblPackageDiff);
    bottom->addLayout(difference);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    // Sizes are given in twips and divided down to pixels.
    resize(15240 / ui::kTwipsPerPixel, 9330 / ui::kTwipsPerPixel);

    ui::connectGuarded(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    ui::connectGuarded(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    ui::connectGuarded(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    ui::connectGuarded(cmdClearPackage, &QPushButton::clicked, this,
                       [this] { cmdClearPackage_Click(); });
    connect(cmdBreakdown, &QPushButton::clicked, this, [this] { cmdBreakdown_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(grdPackage, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ui::guarded([&] { grdPackage_DblClick(row); }); });
    connect(MSHFlexGrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ui::guarded([&] { MSHFlexGrid1_DblClick(row); }); });
    // A click only tracks the current row and column; the editor opens only while app::gPasswordOK
    // is set.
    connect(grdPackage, &QTableWidget::cellClicked, this, [this](int row, int column) {
        grdPackage->setRow(row);
        grdPackage->setCol(column);
        if (app::gPasswordOK)
            ShowCellEditor();
    });
    // A change of the current cell shows the Actual Package total as it stands.
    connect(grdPackage, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        // LoadGridPack rewrites txtCharged, so the value is saved first and put back afterwards,
        // and only the Actual Package label is refreshed rather than the whole form.
        ui::guarded([this] {
            const QString charged = m_sheet.txtCharged;
            m_sheet.LoadGridPack();
            m_sheet.txtCharged = charged;
            lblActualPackage->setText(m_sheet.lblActualPackage);
        });
    });
    // When the grid scrolls or resizes its cells, a visible editor is moved so it stays over the
    // current cell.
    connect(grdPackage, &ui::BoundGrid::cellsMoved, this, [this] {
        if (txtEntry->isVisible())
            txtEntry->setGeometry(grdPackage->cellGeometry(grdPackage->row(), grdPackage->col()));
    });
    // The first render shows the empty sheet before anything is loaded.
    render();
}

frmPackageEntry::~frmPackageEntry() = default;

bool frmPackageEntry::IsInPatient() const {
    // The patient counts as an inpatient when the patient type for IDNum is "I".
    return workspace::patientType(m_idNum) == QLatin1String("I");
}

void frmPackageEntry::setIDNum(const QString& value) {
    const bool changed = value != m_idNum;
    m_idNum = value;
    // Before the first show the number is only stored. Once the form has loaded, a different
    // number clears the sheet and the package boxes, so no charges from the earlier number remain.
    if (m_loaded && changed)
        resetSheet();
}

void frmPackageEntry::resetSheet() {
    m_sheet.reset();
    txtPackageCode->clear();
    txtPackageName->clear();
    m_foundPackage.clear();
    m_loadedPackageCode.clear();
    // Both headings stay off until the next search or load turns them back on.
    m_detailsHeading = false;
    m_actualHeading = false;
    txtEntry->hide();
    picBreakdown->hide();
    render();
}

void frmPackageEntry::showEvent(QShowEvent* event) {
    // Form_Load runs on the first show only; later shows keep the sheet as it is.
    if (!m_loaded) {
        m_loaded = true;
        ui::guarded([this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}

void frmPackageEntry::Form_Load() {
    m_sheet.firstRowFilled = false;
    // A code and name already set by the caller, for example through Fill_Packages, are searched
    // at once, so the sheet opens filled.
    if (!txtPackageCode->text().isEmpty() && !txtPackageName->text().isEmpty())
        cmdSearch_Click();
}

void frmPackageEntry::cmdSearch_Click() {
    db::Connection& c = app::session();
    QString code = txtPackageCode->text().trimmed();
    // The help object is built on the first search and reused. Both of its queries call the same
    // procedure, in modes "1" and "2", with the typed code and m_gender.
    if (!m_packageHelp)
        m_packageHelp = std::make_unique<lookup::clsHELP>(c);
    const QString procedure = QStringLiteral("Build_file.dbo.Help_SearchAdmPackage");
    m_packageHelp->sqlQuery = {procedure, {QStringLiteral("1"), code, m_gender}};
    m_packageHelp->SQLQuerySearch = {procedure, {QStringLiteral("2"), code, m_gender}};
    m_packageHelp->HelpCaption = QStringLiteral("List Of Packages ");
    QString noRevenue;
    // Only a confirmed pick fills the boxes, the package items and m_foundPackage; Command2_Click
    // later compares m_foundPackage with the code box.
    if (m_packageHelp->Help_FindItem(code, noRevenue)) {
        txtPackageCode->setText(m_packageHelp->ItemCode);
        txtPackageName->setText(m_packageHelp->ItemDescription);
        m_sheet.details.fill(packageItems(c, m_packageHelp->ItemCode));
        m_foundPackage = m_packageHelp->ItemCode;
        m_detailsHeading = true;
    }
    // These steps run whether or not an item was found, using whatever the code box holds: counted
    // charges, totals, price, colours and difference.
    Load_ActualPackage(m_idNum);
    m_sheet.LoadGridPack();
    m_sheet.setPackagePrice(packagePrice(c, txtPackageCode->text()));
    m_sheet.ColorMyGrid();
    m_sheet.ColorGeneic();
    // ColorGenII runs only while the help search's shared isSelectOk flag is set.
    if (lookup::frmHelpSearch::isSelectOk)
        m_sheet.ColorGenII();
    m_sheet.SumNotCharged();
    m_sheet.ShowPackageDifference();
    render();
}

void frmPackageEntry::Load_ActualPackage(const QString& idNum) {
    // The code used is kept in m_loadedPackageCode; the heading is left off here, and
    // LoadGridActual turns it on.
    m_loadedPackageCode = txtPackageCode->text();
    m_sheet.actual.fill(packageCharges(app::session(), idNum, m_loadedPackageCode));
    m_actualHeading = false;
}

void frmPackageEntry::LoadGridActual() {
    Load_ActualPackage(m_idNum);
    m_actualHeading = true;
    m_sheet.LoadGridPack();
    render();
}

void frmPackageEntry::Fill_Packages(const QString& strIDNum) {
    const db::Recordset rows =
        app::session().call(QStringLiteral("Prepaid..spPre_GetPackage"), {strIDNum});
    // With no row returned, the package boxes keep their text.
    if (rows.eof())
        return;
    txtPackageCode->setText(rows.text(QStringLiteral("PackageId")));
    txtPackageName->setText(rows.text(QStringLiteral("Package")));
}

void frmPackageEntry::Load_SavedActualPackage(QString& strPatientID) {
    // The out parameter only receives IDNum.
    strPatientID = m_idNum;
    const db::Recordset rows =
        app::session().call(QStringLiteral("Billing..SearchPackageTransaction"),
                            {m_idNum.trimmed(), txtPackageCode->text()});
    // Saved package transactions take precedence; when there are none, the counted charges are
    // loaded fresh for the code in the box.
    if (rows.eof())
        Load_ActualPackage(m_idNum);
    else
        m_sheet.actual.fill(rows);
    m_sheet.LoadGridPack();
    render();
}

void frmPackageEntry::SavePackage_ToBillingandMaster(
    const QString& strHospNum, const QString& strIDNum, const QString& strRequestnum,
    const QString& strItemID, double dblAmount, const QString& strDoctorID,
    const QString& mvarUserID, const QString& strRefNum, const QString& strAccountNum,
    const QString& strRevenueID, const QString& strPackageID, int intQty) {
    // The arguments go to the procedure in the order of the parameter list.
    app::session().call(QStringLiteral("PrePaid..spPre_SaveBillingChargesAndDepartmentsMaster"),
                        {strHospNum, strIDNum, strRequestnum, strItemID, dblAmount, strDoctorID,
                         mvarUserID, strRefNum, strAccountNum, strRevenueID, strPackageID,
                         intQty});
}

void frmPackageEntry::Command1_Click() {
    // Each step runs even when an earlier one failed.
    ui::guarded([this] { m_sheet.other.fill(allCharges(app::session(), m_idNum)); });
    m_sheet.removePackagedFromOther();
    m_sheet.flexGridLoadPack();
    render();
}

void frmPackageEntry::cmdClearPackage_Click() {
    // Deletes every saved package transaction for this IDNum, then reloads the counted charges
    // with their heading and then the other charges.
    app::session().execute(
        QStringLiteral("DELETE FROM Billing..tbPackage_Transaction WHERE IDNum = ?"), {m_idNum});
    LoadGridActual();
    Command1_Click();
}

void frmPackageEntry::cmdBreakdown_Click() {
    picBreakdown->setVisible(!picBreakdown->isVisible());
}

void frmPackageEntry::cmdModify_Click() {
    // The password dialog is modeless and deletes itself on close; its unlocked signal shows the
    // note.
    auto* password = new app::frmPassword(this);
    password->setAttribute(Qt::WA_DeleteOnClose);
    connect(password, &app::frmPassword::unlocked, lblNote, &QLabel::show);
    password->show();
}

void frmPackageEntry::grdPackage_DblClick(int row) {
    // The editor is hidden first, because dropping the row moves the rows beneath it.
    txtEntry->hide();
    m_sheet.dropCharge(row);
    render();
}

void frmPackageEntry::MSHFlexGrid1_DblClick(int row) {
    m_sheet.returnCharge(row);
    render();
}

void frmPackageEntry::grdPackage_MouseDown(int row) {
    // Reached by a right-click on a data row through eventFilter; it clears that row's charge
    // marks.
    m_sheet.clearChargeMarks(row);
    render();
}

void frmPackageEntry::ShowCellEditor() {
    const int column = grdPackage->col();
    // Only the Amount and Qty columns are editable.
    if (column != pkg::kAmount && column != pkg::kQty)
        return;
    // Row 0 is the heading, so the editor opens on the first charge instead.
    if (grdPackage->row() == 0)
        grdPackage->setRow(1);
    const int row = grdPackage->row();
    grdPackage->setCurrentCell(row, column);
    txtEntry->setGeometry(grdPackage->cellGeometry(row, column));
    txtEntry->setText(m_sheet.actual.text(row, column));
    txtEntry->show();
    txtEntry->raise();
    txtEntry->setFocus();
}

void frmPackageEntry::txtEntry_KeyDown(int key) {
    const int row = grdPackage->row();
    const int column = grdPackage->col();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (column != pkg::kAmount && column != pkg::kQty)
            return;
        // Enter writes the text into the sheet's counted charges; the grid shows the change only
        // after render.
        m_sheet.actual.setText(row, column, txtEntry->text());
        // The totals and the difference follow the edit, as the save will post them.
        m_sheet.LoadGridPack();
        m_sheet.ShowPackageDifference();
        render();
    } else if (key == Qt::Key_Up) {
        grdPackage->setFocus();
        // Up stops at row 1, so the heading is never edited; Down stops at the last row.
        grdPackage->setRow(qMax(1, row - 1));
        ShowCellEditor();
    } else if (key == Qt::Key_Down && row < grdPackage->rows() - 1) {
        grdPackage->setFocus();
        grdPackage->setRow(row + 1);
        ShowCellEditor();
    }
}

void frmPackageEntry::Command2_Click() {
    // A code typed or changed after the search no longer matches m_foundPackage, so Save refuses
    // until the package is picked again.
    if (m_foundPackage.isEmpty() || m_foundPackage != txtPackageCode->text().trimmed()) {
        ui::message(app::applicationTitle(), QStringLiteral("Please select a package."),
                    ui::Icon::Information);
        return;
    }
    PackagePosting posting;
    posting.idNum = m_idNum;
    posting.hospNum = m_hospNum;
    posting.room = m_room;
    posting.accountNum = m_accountNum;
    posting.packageCode = txtPackageCode->text();
    posting.packageName = txtPackageName->text();
    posting.employeeCode = app::gEmployeeCode;
    // The posting also carries the global settings for charging unused package items and for the
    // print sequence.
    posting.chargeUnusedItems = app::gChargeUnusedPackageItems;
    posting.birPrintSequence = app::gActivateBIRPrintSequence;
    PostPackage(app::session(), posting, m_sheet);
    ui::message(app::applicationTitle(), QStringLiteral("Data successfully saved!"),
                ui::Icon::Information);
    close();
}

void frmPackageEntry::renderGrid(ui::BoundGrid* grid, const SheetGrid& rows,
                                 const QString& headingString) {
    grid->setCols(rows.columns());
    grid->setRows(rows.rows());
    // Row 0 is copied as it is and the heading string is then applied over it; data rows pass
    // through ui::shownText.
    for (int c = 0; c < rows.columns(); ++c)
        grid->setText(0, c, rows.text(0, c));
    if (!headingString.isEmpty())
        grid->applyFormatString(headingString);
    for (int r = 1; r < rows.rows(); ++r) {
        const QColor colour = rows.colour(r);
        for (int c = 0; c < rows.columns(); ++c) {
            grid->setText(r, c, ui::shownText(rows.text(r, c)));
            QTableWidgetItem* cell = grid->item(r, c);
            // Column 0 and cells without an item keep their look. A row with no valid colour gets
            // the default background and a plain font, so colour or bold left from an earlier
            // render does not stay.
            if (!cell || c == 0)
                continue;
            cell->setBackground(colour.isValid() ? QBrush(colour) : QBrush());
            QFont font = cell->font();
            font.setBold(colour.isValid());
            cell->setFont(font);
        }
    }
    // Each item's code and name whole, the bold ones too.
    ui::widenToValues(*grid);
}

void frmPackageEntry::render() {
    // Each heading string is applied only after its load has turned the flag on.
    renderGrid(grdDetails, m_sheet.details, m_detailsHeading ? kDetailsHeading : QString());
    renderGrid(grdPackage, m_sheet.actual, m_actualHeading ? kActualHeading : QString());
    renderGrid(MSHFlexGrid1, m_sheet.other, QString());
    lblActualPackage->setText(m_sheet.lblActualPackage);
    lblPackageDeal->setText(m_sheet.lblPackageDeal);
    txtActual->setText(m_sheet.txtActual);
    txtCharged->setText(m_sheet.txtCharged);
    txtNotCharged->setText(m_sheet.txtNotCharged);
    txtDiscount->setText(m_sheet.txtDiscount);
    Label3->setText(m_sheet.label3);
    LblPackage->setText(m_sheet.lblPackage);
    LblPackageDiff->setText(m_sheet.lblPackageDiff);
    // Both difference labels show or hide together.
    LblPackage->setVisible(m_sheet.differenceShown);
    LblPackageDiff->setVisible(m_sheet.differenceShown);
}

bool frmPackageEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter in the code box runs the search and is consumed.
        if (watched == txtPackageCode &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            ui::guarded([this] { cmdSearch_Click(); });
            return true;
        }
        // These keys are consumed so the line edit itself does not act on them; other keys type as
        // usual.
        if (watched == txtEntry &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
             key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            ui::guarded([this, code = key->key()] { txtEntry_KeyDown(code); });
            return true;
        }
    }
    if (watched == grdPackage->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // This is the row under the pointer, which is -1 below the last row. Row 0 is the
            // heading, so only a data row clears its marks, though every right-click is consumed.
            const int row = grdPackage->rowAt(int(mouse->position().y()));
            if (row >= 1)
                ui::guarded([this, row] { grdPackage_MouseDown(row); });
            return true;
        }
    }
    // All other events go on to QDialog.
    return QDialog::eventFilter(watched, event);
}

} // namespace discounts
