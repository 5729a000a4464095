/*
 * Sets up the discount grids and moves amounts between them, the compute routines and the total
 * boxes. initGrid gives every discount grid a heading row laid out from kHeadings, and the compute
 * calls fill a grid from a LineResult through showResult. Only the main grid's discount column is
 * edited in place: grdSeniorDiscount_Click opens txtEntry over a cell that may be edited,
 * txtEntry_Commit stores an accepted amount and moves the running totals, and takeOpenEntry lets a
 * save pick up an amount that is still being typed. txtEntry's tag holds the cell's value from
 * when the editor opened, and Esc, the commit and takeOpenEntry all rely on it.
 */
#include "app/program_state.h"
#include "app/session.h"
#include "discounts/discount_rules.h"
#include "discounts/frmDiscountComputation.h"
#include "ui/column_widths.h"
#include "ui/prompts.h"
#include "ui/tally_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace discounts {

namespace {

// A column heading and the width passed to setColWidth for that column.
struct Heading {
    const char* text;
    int twips;
};

// Columns 0 to 12 of every discount grid; 13 and 14 are hidden.
const Heading kHeadings[] = {
    {"REVENUEID ID", 1100},
    {"DEPARTMENT", 3500},
    {"GROSS AMOUNT", 1500},
    {"PHILHEALTH", 1500},
    {"", 0},
    {"", 0},
    {"DISCOUNT", 1500},
    {"", 0},
    {"", 0},
    {"ITEMID", 0},
    {"LOCATIONID", 0},
    {"WARD RATE", 0},
    {"S", 300},
};

// Each grid starts enabled and emptied, with two rows: heading row 0 and one empty row. Columns
// past the end of kHeadings get width 0 and no heading; these are columns 13 and 14 of the main
// grid.
void initGrid(ui::TallyGrid* grid, int columns) {
    grid->setEnabled(true);
    grid->clear();
    grid->setCols(columns);
    grid->setRows(2);
    grid->initialize();
    for (int col = 0; col < columns; ++col) {
        const bool named = col < int(std::size(kHeadings));
        grid->setColWidth(col, named ? kHeadings[col].twips : 0);
        grid->setText(0, col, named ? QString::fromLatin1(kHeadings[col].text) : QString());
    }
    // The amounts show grouped, as every amount of the window; the save sends them plain.
    for (int col : {colGross, colPHIC, colDiscount})
        grid->setColumnDecimals(col, 2);
    // Each heading whole before any line shows.
    ui::widenToValues(*grid);
}

} // namespace

void frmDiscountComputation::setTag(QWidget* widget, const QString& tag) {
    widget->setProperty("tag", tag);
}

QString frmDiscountComputation::tag(const QWidget* widget) {
    return widget->property("tag").toString();
}

void frmDiscountComputation::InitDiscountGrid() {
    // The main grid has 15 columns when gActivatePHICSOA is 1 and 14 otherwise.
    initGrid(grdSeniorDiscount, app::gActivatePHICSOA == 1 ? 15 : 14);
}

void frmDiscountComputation::initGroupGrid(ui::TallyGrid* grid) {
    initGrid(grid, 13);
}

// The split grid has its own two columns, 1000 wide each, with the headings PPCODE and AMOUNT.
void frmDiscountComputation::InitSplitDiscountGrid() {
    grdSplitDiscount->setEnabled(true);
    grdSplitDiscount->clear();
    grdSplitDiscount->setCols(2);
    grdSplitDiscount->setRows(2);
    grdSplitDiscount->initialize();
    grdSplitDiscount->setColWidth(0, 1000);
    grdSplitDiscount->setColWidth(1, 1000);
    grdSplitDiscount->setText(0, 0, QStringLiteral("PPCODE"));
    grdSplitDiscount->setText(0, 1, QStringLiteral("AMOUNT"));
}

// Gathers the window's state and the app settings the compute routines need. It reads mDiscType,
// so callers set the type before they call it.
LineRun frmDiscountComputation::lineRun(double rate) const {
    LineRun run;
    run.type = mDiscType;
    run.rate = rate;
    run.idNum = m_idNum;
    run.idNumText = txtIDNum->text();
    run.account = m_account;
    run.subType = mDiscSubType;
    run.typeText = cmbDiscount->currentText();
    run.roomText = txtRoom->text();
    run.perItem = chkPerItem->isChecked();
    run.vatTicked = chkVat->isChecked();
    run.clientCode = app::gClientCode;
    run.activatePHICSOA = app::gActivatePHICSOA;
    run.activateAutoVatPharmacy = app::gActivateAutoVatPharmacy;
    run.allowDiscountRange = app::gAllowDiscountRange;
    return run;
}

// The grid gets the result's lines plus two rows. For example, 3 lines give 5 rows: the heading in
// row 0, the lines in rows 1 to 3, and row 4 after them. Lines flagged special get the legend's
// icon. Each caller fills in its own grid's discount total.
void frmDiscountComputation::showResult(ui::TallyGrid* grid, const LineResult& result) {
    mTotalCharges = result.totalCharges;
    mTotalPHIC = result.totalPHIC;
    mTotalDiscount = result.totalDiscount;
    mProfDiscount = result.profDiscount;
    grid->setRows(int(result.rows.size()) + 2);
    for (int i = 0; i < result.rows.size(); ++i) {
        const QStringList& row = result.rows[i];
        for (int col = 0; col < row.size(); ++col)
            grid->setText(i + 1, col, row[col]);
        if (result.special[i])
            if (QTableWidgetItem* cell = grid->item(i + 1, colSpecialPicture))
                cell->setIcon(QIcon(imgSpecial->pixmap()));
    }
    // Headings and amounts show whole.
    ui::widenToValues(*grid);
    txtCharges->setText(formatGrouped(mTotalCharges));
    txtPHIC->setText(formatGrouped(mTotalPHIC));
    txtProfDiscount->setText(formatGrouped(mProfDiscount));
}

void frmDiscountComputation::ComputeLineDiscounts(const QString& type, double rate) {
    // lineRun reads mDiscType, so the type is stored before the run is built.
    mDiscType = type;
    const LineResult result = discounts::ComputeLineDiscounts(app::session(), lookups(),
                                                              lineRun(rate), LineGroup::main());
    showResult(grdSeniorDiscount, result);
    txtDiscount->setText(formatGrouped(mTotalDiscount));
    txtVat->setText(formatGrouped(result.vat));
}

// The supplies (0), medicines (1) and procedures (2) starters.
void frmDiscountComputation::StartGroupDiscounts(int group) {
    // A blank code is refused before any lock, grid or total changes. mDiscName stays empty when
    // the list shows no text.
    const DiscountTypeEntry entry = parseTypeEntry(cmbDiscount->currentText());
    mDiscType = entry.code;
    mDiscName = cmbDiscount->currentText().isEmpty() ? QString() : entry.name;
    mDiscSubType.clear();
    if (mDiscType.isEmpty()) {
        refuseBlankType();
        return;
    }
    // group indexes these three arrays, so it must be 0, 1 or 2.
    ui::TallyGrid* grids[] = {grdSeniorDiscountCS, grdSeniorDiscountPH, grdSeniorDiscountProc};
    QLineEdit* totals[] = {txtDiscountCS, txtDiscountPH, txtDiscountProc};
    const LineGroup variants[] = {LineGroup::supplies(), LineGroup::medicines(),
                                  LineGroup::procedures()};
    lockDiscountType();
    cmdCompute->setEnabled(false);
    lblDiscount->setText(QStringLiteral("TOTAL COMPUTED ") + mDiscName);
    initGroupGrid(grids[group]);
    // The group's rate comes from groupRate, using the type and the rate box's text. The stored
    // mRate is replaced by it, not read.
    mRate = groupRate(mDiscType, txtRate->text());
    const LineResult result =
        discounts::ComputeLineDiscounts(app::session(), lookups(), lineRun(mRate), variants[group]);
    showResult(grids[group], result);
    totals[group]->setText(formatGrouped(mTotalDiscount));
}

// Returns every row after the heading, including the row after the lines, with each cell's text as
// shown, so amounts arrive grouped.
QVector<QStringList> frmDiscountComputation::gridRows(const ui::TallyGrid* grid) const {
    QVector<QStringList> rows;
    for (int row = 1; row < grid->rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid->cols(); ++col)
            cells << grid->text(row, col);
        rows.push_back(cells);
    }
    return rows;
}

// mRate is stored even when there are no lines; 2 rows or fewer means only the heading and the
// empty row. The change is applied to copies of the rows and both totals, and only the discount
// column is written back.
void frmDiscountComputation::ApplyRateToLines(double rate) {
    mRate = rate;
    if (grdSeniorDiscount->rows() <= 2)
        return;
    QVector<QStringList> rows = gridRows(grdSeniorDiscount);
    QString discount = txtDiscount->text();
    QString profDiscount = txtProfDiscount->text();
    ApplyRateToRows(rows, rate, discount, profDiscount);
    for (int i = 0; i < rows.size(); ++i)
        grdSeniorDiscount->setText(i + 1, colDiscount, rows[i].value(colDiscount));
    txtDiscount->setText(discount);
    txtProfDiscount->setText(profDiscount);
}

void frmDiscountComputation::grdSeniorDiscount_Click() {
    const int row = grdSeniorDiscount->currentRow();
    const int col = grdSeniorDiscount->currentColumn();
    // The editor opens only on a line (not the heading), on the discount column, and where
    // colReportItem reads "Y". On any other cell it is reset to 0.00 and hidden.
    if (row < 1 || col != colDiscount ||
        grdSeniorDiscount->text(row, colReportItem) != QLatin1String("Y")) {
        txtEntry->setText(QStringLiteral("0.00"));
        setTag(txtEntry, QStringLiteral("0.00"));
        txtEntry->hide();
        return;
    }
    const QString value = grdSeniorDiscount->text(row, col);
    txtEntry->setText(value);
    // The tag keeps the value from when the editor opened. Esc restores it, and takeOpenEntry
    // compares the text with it to see whether anything was typed.
    setTag(txtEntry, value);
    txtEntry->setGeometry(
        grdSeniorDiscount->visualRect(grdSeniorDiscount->model()->index(row, col)));
    txtEntry->show();
    txtEntry->selectAll();
    txtEntry->setFocus();
}

void frmDiscountComputation::grdSeniorDiscount_LeaveCell() {
    txtEntry->hide();
    if (grdSeniorDiscount->isEnabled())
        grdSeniorDiscount->setFocus();
}

// Returns true when there is nothing left to take: the editor is closed, its text is unchanged, or
// the commit accepted it. It returns false only when the amount is refused.
bool frmDiscountComputation::takeOpenEntry() {
    return txtEntry->isHidden() || txtEntry->text() == tag(txtEntry) || txtEntry_Commit();
}

bool frmDiscountComputation::txtEntry_Commit() {
    const int row = grdSeniorDiscount->currentRow();
    // The current cell is not a discount cell, so nothing is stored; returning true lets a save
    // continue.
    if (row < 1 || grdSeniorDiscount->currentColumn() != colDiscount)
        return true;
    const QString entry = txtEntry->text();
    const auto accepted = acceptedEntry(entry, grdSeniorDiscount->text(row, colGross));
    // tooHigh chooses between the two messages. The text goes back to the value the editor opened
    // with, and focus stays on the editor for another try.
    if (!accepted) {
        const bool tooHigh =
            NumericAmount(entry) > NumericAmount(grdSeniorDiscount->text(row, colGross));
        ui::message(QStringLiteral("Message"),
                    tooHigh ? QStringLiteral("Discount cannot be greater than total charges.")
                            : QStringLiteral("Discount must be a number from zero up to the "
                                             "total charges."),
                    ui::Icon::Critical);
        txtEntry->setText(tag(txtEntry));
        txtEntry->setFocus();
        return false;
    }
    // adjustedTotal receives the shown total together with the cell's old and new amounts. For
    // lines whose revenue is MD, the professional discount total is moved as well.
    const Money old = NumericAmount(tag(txtEntry));
    grdSeniorDiscount->setText(row, colDiscount, format2(*accepted));
    txtDiscount->setText(adjustedTotal(txtDiscount->text(), old, *accepted));
    if (grdSeniorDiscount->text(row, colRevenue) == QLatin1String("MD"))
        txtProfDiscount->setText(adjustedTotal(txtProfDiscount->text(), old, *accepted));

    txtEntry->setText(QStringLiteral("0.00"));
    setTag(txtEntry, QStringLiteral("0.00"));
    // Moving down: signals are blocked so that currentCellChanged does not also run LeaveCell and
    // Click, then Click runs once. For example, with 3 lines in 5 rows, a commit on row 3 moves to
    // row 4 (since 3 < 4), and Click opens the editor there only if that row reads "Y".
    if (grdSeniorDiscount->text(row, colReportItem) == QLatin1String("Y") &&
        row < grdSeniorDiscount->rows() - 1) {
        {
            const QSignalBlocker quiet(grdSeniorDiscount);
            grdSeniorDiscount->setCurrentCell(row + 1, colDiscount);
        }
        grdSeniorDiscount_Click();
    } else {
        txtEntry->hide();
    }
    return true;
}

} // namespace discounts
