/*
 * Shared grid helpers for the partition dialogs. They lay out the hospital-charge and
 * professional-fee grids, fill them from recordsets, work out each line's excess after an edit,
 * total columns, and turn rows into stored-procedure argument lists. Row 0 of every grid holds the
 * titles, and data starts at row 1. Three column sets are served: hosp and fee, which cover the
 * whole bill with an optional secondary share; the same through GridLayout; and itemHosp and
 * itemFee, which work per item. Amounts are shown grouped by shownAmount and read back with
 * ToCurrency, or with parseAmount in sentCell, which refuses unreadable text by throwing.
 * SharesAsLoaded and dropUnsavedShares detect and discard unsaved share edits.
 */
#include "partition/partition_grids.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/text_helpers.h"
#include "base/convert.h"
#include "base/money.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "components/billing.h"
#include "db/recordset.h"
#include "partition/allocation_rules.h"
#include "ui/column_widths.h"
#include "ui/ctlGrid.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <stdexcept>

namespace partition {

using Rules = AllocationRules;

namespace {

// The column count comes from widths. titles.value() gives an empty title for any column past the
// end of titles.
void layOut(ui::ctlGrid& grid, const QVector<int>& widths, const QStringList& titles,
            const QVector<int>& shareCols, int amountCol, bool lockShares) {
    grid.setCols(int(widths.size()));
    for (int c = 0; c < widths.size(); ++c) {
        grid.SetColWidth(c, widths[c]);
        grid.SetText(0, c, titles.value(c));
    }
    // Column 0 is never locked or unlocked here. Every other column is locked except the first
    // share column, and lockShares locks that one too.
    for (int c = 1; c < grid.Cols(); ++c)
        grid.SetColumnLock(c, c != shareCols.value(0) || lockShares);
    // A second share column opens only through the secondary-account check.
    for (int i = 1; i < shareCols.size(); ++i)
        grid.SetColumnLock(shareCols[i], true);
    // A share typed is an amount, never more than its line, or the grid refuses it: none is
    // read as 0 at the save.
    for (int c : shareCols) {
        grid.SetColumnFilter(c, ui::ctlGrid::SignedNumber);
        grid.SetColumnCeiling(c, amountCol);
    }
    // Widens the columns to the new titles.
    showCellsWhole(grid);
}

// A typed share goes on in whole centavos, so that the excess worked out from it, the totals
// and the saved share all agree with what the cell shows, and it shows grouped as the cells
// around it. Text that is no amount is left for the save to refuse.
void keepShareInCentavos(ui::ctlGrid& grid, int row, int col) {
    // For example, a typed "1234.5" is rewritten as the shown form of 1234.50. Text that is
    // already in shown form is not set again.
    const QString text = grid.GetText(row, col);
    if (!base::isNumeric(text))
        return;
    const QString shown = Rules::shownAmount(base::shareInCentavos(app::ToCurrency(text)));
    if (shown != text)
        grid.SetText(row, col, shown);
}

// The next row to write, growing the grid when it runs out.
int nextRow(ui::ctlGrid& grid, int& counter) {
    // The counter starts at 0, so the first call returns row 1 and makes sure the grid has at
    // least 2 rows.
    ++counter;
    grid.ensureRows(counter + 1);
    return counter;
}

// A cell shows its amount grouped; the saves send it plain. A cell whose text is no amount
// stops the save, naming the cell by its column and the line's `nameCol`: it is never sent as 0.
QString sentCell(const ui::ctlGrid& grid, int row, int col, int nameCol) {
    // A blank cell is sent as zero because of blankIsZero. Any other unreadable text throws,
    // naming the column by its title in row 0 and the line by its description without marks.
    const QString text = grid.GetText(row, col);
    const std::optional<base::Money> amount =
        base::parseAmount(text, {.blankIsZero = true});
    if (!amount)
        throw std::runtime_error(QStringLiteral("%1\n\n%2 of %3: \"%4\"")
                                     .arg(base::amountRefusedMessage(), grid.GetText(0, col),
                                          Rules::withoutMarks(grid.GetText(row, nameCol)).trimmed(),
                                          text)
                                     .toStdString());
    return Rules::sentAmount(*amount);
}

// Reads the named column through Recordset::number and gives it the shown form.
QString amount(const db::Recordset& r, const char* column) {
    return Rules::shownAmount(r.number(QLatin1String(column)));
}

// The per-item loaders' fields by column positions looked up once: they read thousands of
// records, and a lookup by name for every cell was a tenth of their loading.
class ItemFields {
public:
    using Cells = std::initializer_list<std::pair<int, const char*>>;
    // `texts` and `amounts`: the grid's columns that show a field as written or as an amount.
    ItemFields(const db::Recordset& r, Cells texts, Cells amounts) : m_r(r) {
        // Each field name is looked up once here; show() and money() then read by index.
        for (const auto& [gridCol, name] : texts)
            m_texts.append({gridCol, col(name)});
        for (const auto& [gridCol, name] : amounts)
            m_amounts.append({gridCol, col(name)});
    }
    int col(const char* name) const { return m_r.indexOf(QLatin1String(name)); }
    base::Money money(int col) const { return base::Money::fromVariant(m_r.field(col)); }
    // Writes the current record's texts and amounts into the grid's row.
    void show(ui::ctlGrid& grid, int row) const {
        for (const auto& [gridCol, field] : m_texts)
            grid.SetText(row, gridCol, base::toText(m_r.field(field)));
        for (const auto& [gridCol, field] : m_amounts)
            grid.SetText(row, gridCol, Rules::shownAmount(base::toDouble(m_r.field(field))));
    }

private:
    const db::Recordset& m_r;
    QVector<std::pair<int, int>> m_texts;
    QVector<std::pair<int, int>> m_amounts;
};

// Only the codes "1" to "4" get a category title. Any other code, including an empty one, gets the
// layout's otherCategoryTitle.
QString titleOf(const QString& code, const GridLayout& layout) {
    static const QStringList known{"1", "2", "3", "4"};
    return known.contains(code) ? Rules::categoryTitle(code) : layout.otherCategoryTitle;
}

} // namespace

// With lineFigures false, loadHospitalCharges leaves each line's PHIC and excess cells unwritten.
GridLayout GridLayout::hmoBreakdown() {
    GridLayout l;
    l.phicTitle = QStringLiteral("SSS/GSIS");
    l.otherCategoryTitle = QStringLiteral("CHARGES");
    l.lineFigures = false;
    return l;
}

// The secondary layout adds a "Secondary HMO" column before Excess, which is why it needs one more
// width in each list.
GridLayout GridLayout::twoAccounts() {
    GridLayout l;
    l.secondary = true;
    l.shareTitle = QStringLiteral("Primary HMO");
    l.hospitalWidths = {0, 2800, 1500, 1300, 1300, 1400, 1700, 1500, 0, 0, 0, 0};
    l.feeWidths = {0, 2800, 1300, 1300, 1200, 1200, 1200, 1700, 1300, 0, 0, 0};
    return l;
}

GridLayout GridLayout::firstGeneration() {
    GridLayout l;
    l.hospitalWidths[hosp::Description] = 4200;
    l.feeWidths[fee::Description] = 4200;
    return l;
}

void showCellsWhole(ui::ctlGrid& grid) {
    grid.grid()->setWordWrap(false);
    ui::widenToTextsOfManyRows(*grid.grid());
}

void showRowWhole(ui::ctlGrid& grid, int row) {
    ui::widenToRow(*grid.grid(), row);
}

// The && stops at the hospital grid: if that grid keeps its cell open, the fee grid is not asked.
bool takeOpenCells(ui::ctlGrid& hospital, ui::ctlGrid& fees) {
    return hospital.takeOpenCell() && fees.takeOpenCell();
}

// If both grids have an open editor, the fee grid's cell is the one kept, because the loop visits
// it last.
OpenCell::OpenCell(ui::ctlGrid& hospital, ui::ctlGrid& fees) {
    for (ui::ctlGrid* grid : {&hospital, &fees})
        if (grid->isEditorVisible()) {
            m_grid = grid;
            m_row = grid->Row();
            m_col = grid->Col();
        }
}

// Restores the remembered row and column and opens the entry. Nothing happens when no cell was
// open or the window is no longer visible.
void OpenCell::reopen() const {
    // A cell that refused its text is still open with it.
    if (!m_grid || m_grid->isEditorVisible() || !m_grid->window()->isVisible())
        return;
    m_grid->setRow(m_row);
    m_grid->setCol(m_col);
    m_grid->ShowEntry();
}

// The list holds the hospital grid's row count, then its share cells row by row from row 0, then
// the same for the fee grid. Because the counts are included, adding or removing a row counts as a
// change even when the cells themselves match.
QStringList SharesAsLoaded::cells(const ui::ctlGrid& hospital, const ui::ctlGrid& fees) const {
    QStringList texts;
    texts.reserve(2 + hospital.Rows() * m_hospitalShares.size() + fees.Rows() * m_feeShares.size());
    const auto add = [&texts](const ui::ctlGrid& grid, const QVector<int>& shares) {
        texts << QString::number(grid.Rows());
        for (int row = 0; row < grid.Rows(); ++row)
            for (int col : shares)
                texts << grid.GetText(row, col);
    };
    add(hospital, m_hospitalShares);
    add(fees, m_feeShares);
    return texts;
}

void SharesAsLoaded::remember(const ui::ctlGrid& hospital, const ui::ctlGrid& fees) {
    m_cells = cells(hospital, fees);
}

bool SharesAsLoaded::changed(const ui::ctlGrid& hospital, const ui::ctlGrid& fees) const {
    // False until remember() has stored a snapshot.
    return m_cells && cells(hospital, fees) != *m_cells;
}

// Returns true without asking when no snapshot differs and neither grid holds typed text.
// Otherwise it asks, defaulting to No, and only Yes drops the open editors. The shares already in
// the grids are left as they are.
bool dropUnsavedShares(ui::ctlGrid& hospital, ui::ctlGrid& fees, const SharesAsLoaded& loaded) {
    const bool taken = loaded.changed(hospital, fees);
    if (!taken && !hospital.holdsTypedText() && !fees.holdsTypedText())
        return true;
    const QString question = taken ? QStringLiteral("Discard the shares entered and not saved?")
                                   : QStringLiteral("Discard the share typed in the open cell?");
    if (ui::ask(app::applicationTitle(), question, ui::Buttons::YesNo, ui::Icon::Question,
                ui::Answer::No) != ui::Answer::Yes)
        return false;
    for (ui::ctlGrid* grid : {&hospital, &fees})
        if (grid->isEditorVisible())
            grid->dropOpenCell();
    return true;
}

// When the user keeps the shares, the combo box goes back to the account whose shares the grids
// hold. With -1, Qt's setCurrentIndex clears the selection.
bool dropUnsavedSharesForAccount(QComboBox& accounts, int loadedAccount, ui::ctlGrid& hospital,
                                 ui::ctlGrid& fees, const SharesAsLoaded& loaded) {
    if (dropUnsavedShares(hospital, fees, loaded))
        return true;
    accounts.setCurrentIndex(loadedAccount);
    return false;
}

// Cuts the grid to the title row, then grows it to one data row.
void emptyGrid(ui::ctlGrid& grid) {
    grid.setRows(1);
    grid.setRows(2);
}

void setUpGrids(ui::ctlGrid& hospital, ui::ctlGrid& fees, bool lockShares) {
    setUpGrids(hospital, fees, GridLayout(), lockShares);
}

// The title order has to match the hosp and fee column positions. The secondary title is inserted
// before "Excess", which always comes last among the titles.
void setUpGrids(ui::ctlGrid& hospital, ui::ctlGrid& fees, const GridLayout& layout,
                bool lockShares) {
    QStringList hospitalTitles{QString(),  "Description",    "Amount",
                               "Discount", layout.phicTitle, layout.shareTitle};
    QStringList feeTitles{QString(),  "Description",    "Amount",         "Payment",
                          "Discount", layout.phicTitle, layout.shareTitle};
    if (layout.secondary) {
        hospitalTitles << QStringLiteral("Secondary HMO");
        feeTitles << QStringLiteral("Secondary HMO");
    }
    hospitalTitles << QStringLiteral("Excess");
    feeTitles << QStringLiteral("Excess");
    layOut(hospital, layout.hospitalWidths, hospitalTitles, layout.hospitalShareCols(),
           hosp::Amount, lockShares);
    layOut(fees, layout.feeWidths, feeTitles, layout.feeShareCols(), fee::Amount, lockShares);
}

void loadHospitalCharges(ui::ctlGrid& grid, db::Recordset r) {
    loadHospitalCharges(grid, std::move(r), GridLayout());
}

// Records arrive grouped by MedicareType. Each time the code changes, the row just taken becomes a
// category row showing the category title and code. A TransType "1" record writes only its PHIC
// onto the row just taken, which is the category row when that record opens the category. Any
// other record that opens a category gets a fresh row below the category row.
void loadHospitalCharges(ui::ctlGrid& grid, db::Recordset r, const GridLayout& layout) {
    if (r.eof())
        return;
    int counter = 0;
    // "X" makes the first record open a category unless its own code is "X".
    QString previous = QStringLiteral("X");
    const int categoryCol = layout.hospCategory();
    for (; !r.eof(); r.next()) {
        int row = nextRow(grid, counter);
        const QString code = r.text("MedicareType");
        const bool opens = code != previous;
        if (opens) {
            grid.SetText(row, hosp::Description, titleOf(code, layout));
            grid.SetText(row, categoryCol, code);
        }
        previous = code;
        if (r.text("TransType") == QLatin1String("1")) {
            grid.SetText(row, hosp::PHIC, amount(r, "PHIC"));
            continue;
        }
        if (opens)
            row = nextRow(grid, counter);
        const QString phic = amount(r, "PHIC");
        grid.SetText(row, hosp::RevenueID, r.text("RevenueID"));
        grid.SetText(row, hosp::Description, QStringLiteral(">>") + r.text("Description"));
        grid.SetText(row, hosp::Amount, amount(r, "Amount"));
        grid.SetText(row, hosp::Discount, amount(r, "Discount"));
        if (layout.lineFigures)
            grid.SetText(row, hosp::PHIC, phic == QLatin1String("0.00") ? QString() : phic);
        grid.SetText(row, hosp::Share, amount(r, "hmo"));
        double secondary = 0;
        if (layout.secondary) {
            grid.SetText(row, layout.hospShare2(), amount(r, "hmo2"));
            secondary = r.number("hmo2");
        }
        grid.SetText(row, layout.hospItemID(), r.text("ItemID"));
        grid.SetText(row, layout.hospDrCr(), r.text("DrCr"));
        if (layout.lineFigures)
            grid.SetText(row, layout.hospExcess(),
                         Rules::loadedHospitalExcess(r.number("Amount"), r.number("Discount"),
                                                     r.number("PHIC") + secondary,
                                                     grid.GetText(row, hosp::Share)));
        grid.SetText(row, layout.hospLGRP(), r.text("LGRP"));
        grid.SetText(row, categoryCol, code);
    }
    // Leaves one empty row after the last record.
    grid.setRows(grid.Rows() + 1);
    showCellsWhole(grid);
}

void loadProfessionalFees(ui::ctlGrid& grid, db::Recordset r) {
    loadProfessionalFees(grid, std::move(r), GridLayout());
}

void loadProfessionalFees(ui::ctlGrid& grid, db::Recordset r, const GridLayout& layout) {
    // Excess is Amount − PHIC − hmo − hmo2 − Discount − Payment, computed from the stored numbers.
    // For example, 5,000 − 1,000 − 2,500 − 0 − 500 − 0 gives 1,000.00.
    grid.ensureRows(r.recordCount() + 1);
    int counter = 0;
    for (; !r.eof(); r.next()) {
        const int row = nextRow(grid, counter);
        grid.SetText(row, fee::RevenueID, r.text("RevenueID"));
        grid.SetText(row, fee::Description, r.text("Description"));
        grid.SetText(row, fee::Payment, amount(r, "Payment"));
        grid.SetText(row, fee::Amount, amount(r, "Amount"));
        grid.SetText(row, fee::Discount, amount(r, "Discount"));
        grid.SetText(row, fee::PHIC, amount(r, "PHIC"));
        grid.SetText(row, fee::Share, amount(r, "hmo"));
        double secondary = 0;
        if (layout.secondary) {
            grid.SetText(row, layout.feeShare2(), amount(r, "hmo2"));
            secondary = r.number("hmo2");
        }
        grid.SetText(row, layout.feeItemID(), r.text("ItemID"));
        grid.SetText(row, layout.feeDrCr(), r.text("DrCr"));
        grid.SetText(row, layout.feeExcess(),
                     Rules::shownAmount(r.number("Amount") - r.number("PHIC") - r.number("hmo") -
                                        secondary - r.number("Discount") - r.number("Payment")));
        grid.SetText(row, layout.feeLGRP(), r.text("LGRP"));
    }
    showCellsWhole(grid);
}

// Every row without a revenue ID is treated as a category row. That includes the trailing blank
// row, whose empty category code makes computeCategoryTotals return at once.
void markCategoryRows(ui::ctlGrid& hospital, const GridLayout& layout) {
    for (int row = 1; row < hospital.Rows(); ++row) {
        if (!hospital.GetText(row, hosp::RevenueID).isEmpty())
            continue;
        hospital.SetRowBackColor(row, 0xFFFF00);
        computeCategoryTotals(hospital, hospital.GetText(row, layout.hospCategory()), layout);
    }
    // Colouring walks the cursor down the rows; the list opens at its top.
    hospital.grid()->scrollToTop();
}

// Sums the line rows of one code. The category row's own PHIC is then subtracted. For example,
// lines of 1,000 and 500 with shares of 300 and 0, a discount of 100 and a category PHIC of 200
// give Amount 1,500, Share 300 and Excess 1,500 − 200 − 300 − 100 = 900.
void computeCategoryTotals(ui::ctlGrid& g, const QString& code, const GridLayout& layout) {
    if (code.isEmpty())
        return;
    base::Money amountTotal, shareTotal, discountTotal;
    int categoryRow = -1;
    for (int row = 1; row < g.Rows(); ++row) {
        if (g.GetText(row, layout.hospCategory()) != code)
            continue;
        if (g.GetText(row, hosp::RevenueID).isEmpty()) {
            categoryRow = row;
            continue;
        }
        amountTotal += app::ToCurrency(g.GetText(row, hosp::Amount));
        shareTotal += app::ToCurrency(g.GetText(row, hosp::Share));
        discountTotal += app::ToCurrency(g.GetText(row, hosp::Discount));
    }
    // If no category row carries the code, nothing is written.
    if (categoryRow < 0)
        return;
    g.SetText(categoryRow, hosp::Amount, Rules::shownAmount(amountTotal));
    g.SetText(categoryRow, hosp::Share, Rules::shownAmount(shareTotal));
    g.SetText(categoryRow, layout.hospExcess(),
              Rules::shownAmount(amountTotal - app::ToCurrency(g.GetText(categoryRow, hosp::PHIC)) -
                                 shareTotal - discountTotal));
}

// Category rows have no revenue ID and are skipped. The fee total below counts every row, since
// the fee grid has no category rows.
base::Money hospitalColumnTotal(const ui::ctlGrid& hospital, int col) {
    base::Money total;
    for (int row = 1; row < hospital.Rows(); ++row)
        if (!hospital.GetText(row, hosp::RevenueID).isEmpty())
            total += app::ToCurrency(hospital.GetText(row, col));
    return total;
}

base::Money feeColumnTotal(const ui::ctlGrid& fees, int col) {
    base::Money total;
    for (int row = 1; row < fees.Rows(); ++row)
        total += app::ToCurrency(fees.GetText(row, col));
    return total;
}

// The trailing blank row has no description, so it is not a category row.
bool isCategoryRow(const ui::ctlGrid& hospital, int row) {
    return !hospital.GetText(row, hosp::Description).isEmpty() &&
           hospital.GetText(row, hosp::RevenueID).isEmpty();
}

base::Money hospitalShares(const ui::ctlGrid& hospital) {
    base::Money total;
    for (int row = 1; row < hospital.Rows(); ++row)
        if (!hospital.GetText(row, hosp::RevenueID).isEmpty())
            total += app::ToCurrency(hospital.GetText(row, hosp::Share));
    return total;
}

base::Money feeShares(const ui::ctlGrid& fees) {
    base::Money total;
    for (int row = 1; row < fees.Rows(); ++row)
        total += app::ToCurrency(fees.GetText(row, fee::Share));
    return total;
}

// The share is rounded first so that the excess uses the same value the cell shows. Hospital
// excess is Amount less Discount, PHIC and Share.
void recomputeHospitalExcess(ui::ctlGrid& g, int row) {
    keepShareInCentavos(g, row, hosp::Share);
    g.SetText(row, hosp::Excess,
              Rules::excessAfterEdit(g.GetText(row, hosp::Amount),
                                     {g.GetText(row, hosp::Discount), g.GetText(row, hosp::PHIC),
                                      g.GetText(row, hosp::Share)}));
}

// Fee excess is Amount less Payment, PHIC, Share and Discount.
void recomputeFeeExcess(ui::ctlGrid& g, int row) {
    keepShareInCentavos(g, row, fee::Share);
    g.SetText(row, fee::Excess,
              Rules::excessAfterEdit(g.GetText(row, fee::Amount),
                                     {g.GetText(row, fee::Payment), g.GetText(row, fee::PHIC),
                                      g.GetText(row, fee::Share), g.GetText(row, fee::Discount)}));
}

// The arguments are positional. The literal "0" takes the slot that the fee list fills with
// Payment, and the category comes before the account. An unreadable amount throws from sentCell
// before the list is built.
QVariantList hospitalLineArguments(const ui::ctlGrid& g, int row, const QString& idNum,
                                   const QString& account) {
    auto cell = [&](int col) { return g.GetText(row, col); };
    auto money = [&](int col) { return sentCell(g, row, col, hosp::Description); };
    return {idNum,
            cell(hosp::RevenueID),
            cell(hosp::ItemID),
            cell(hosp::Description),
            money(hosp::Amount),
            money(hosp::PHIC),
            money(hosp::Share),
            money(hosp::Excess),
            money(hosp::Discount),
            cell(hosp::DrCr),
            cell(hosp::LGRP),
            QStringLiteral("0"),
            cell(hosp::Category),
            account};
}

QVariantList feeLineArguments(const ui::ctlGrid& g, int row, const QString& idNum,
                              const QString& account) {
    auto cell = [&](int col) { return g.GetText(row, col); };
    auto money = [&](int col) { return sentCell(g, row, col, fee::Description); };
    return {idNum,
            cell(fee::RevenueID),
            cell(fee::ItemID),
            cell(fee::Description),
            money(fee::Amount),
            money(fee::PHIC),
            money(fee::Share),
            money(fee::Excess),
            money(fee::Discount),
            cell(fee::DrCr),
            cell(fee::LGRP),
            money(fee::Payment),
            QString(),
            account};
}

// In the secondary layout, the second share is rounded as well and subtracted with the others.
void recomputeHospitalExcess(ui::ctlGrid& g, int row, const GridLayout& layout) {
    keepShareInCentavos(g, row, hosp::Share);
    if (layout.secondary)
        keepShareInCentavos(g, row, layout.hospShare2());
    QVector<QString> less{g.GetText(row, hosp::Discount), g.GetText(row, hosp::PHIC),
                          g.GetText(row, hosp::Share)};
    if (layout.secondary)
        less << g.GetText(row, layout.hospShare2());
    g.SetText(row, layout.hospExcess(), Rules::excessAfterEdit(g.GetText(row, hosp::Amount), less));
}

void recomputeFeeExcess(ui::ctlGrid& g, int row, const GridLayout& layout) {
    keepShareInCentavos(g, row, fee::Share);
    if (layout.secondary)
        keepShareInCentavos(g, row, layout.feeShare2());
    QVector<QString> less{g.GetText(row, fee::Payment), g.GetText(row, fee::PHIC),
                          g.GetText(row, fee::Share)};
    if (layout.secondary)
        less << g.GetText(row, layout.feeShare2());
    less << g.GetText(row, fee::Discount);
    g.SetText(row, layout.feeExcess(), Rules::excessAfterEdit(g.GetText(row, fee::Amount), less));
}

// stripMarks controls whether the description is sent through withoutMarks or as shown. The
// secondary share goes last, as the 14th argument.
QVariantList hmoHospitalArguments(const ui::ctlGrid& g, int row, const QString& idNum,
                                  const GridLayout& layout, bool stripMarks) {
    auto cell = [&](int col) { return g.GetText(row, col); };
    auto money = [&](int col) { return sentCell(g, row, col, hosp::Description); };
    const QString description = cell(hosp::Description);
    QVariantList a{idNum,
                   cell(hosp::RevenueID),
                   cell(layout.hospItemID()),
                   stripMarks ? Rules::withoutMarks(description) : description,
                   money(hosp::Amount),
                   money(hosp::PHIC),
                   money(hosp::Share),
                   money(layout.hospExcess()),
                   money(hosp::Discount),
                   cell(layout.hospDrCr()),
                   cell(layout.hospLGRP()),
                   QStringLiteral("0"),
                   cell(layout.hospCategory())};
    if (layout.secondary)
        a << money(layout.hospShare2());
    return a;
}

QVariantList hmoFeeArguments(const ui::ctlGrid& g, int row, const QString& idNum,
                             const GridLayout& layout) {
    auto cell = [&](int col) { return g.GetText(row, col); };
    auto money = [&](int col) { return sentCell(g, row, col, fee::Description); };
    QVariantList a{idNum,
                   cell(fee::RevenueID),
                   cell(layout.feeItemID()),
                   cell(fee::Description),
                   money(fee::Amount),
                   money(fee::PHIC),
                   money(fee::Share),
                   money(layout.feeExcess()),
                   money(fee::Discount),
                   cell(layout.feeDrCr()),
                   cell(layout.feeLGRP()),
                   money(fee::Payment)};
    // The empty string before the secondary share puts that share at the 14th position, the same
    // position as in hmoHospitalArguments.
    if (layout.secondary)
        a << QString() << money(layout.feeShare2());
    return a;
}

ItemGridColumns ItemGridColumns::personal() {
    ItemGridColumns c;
    c.shareTitle = QStringLiteral("PERSONAL");
    return c;
}

// lockShares is false here, so the single share column is always editable.
void setUpItemGrids(ui::ctlGrid& hospital, ui::ctlGrid& fees, const ItemGridColumns& columns) {
    layOut(hospital, columns.hospitalWidths,
           {QString(), "Department", "ItemID", "Item Name", "Amount", "Discount", "PHIC",
            columns.shareTitle, "Excess"},
           {itemHosp::Share}, itemHosp::Amount, false);
    layOut(fees, columns.feeWidths,
           {QString(), "Description", "DocID", "Doc. Name", "Amount", "Payment", "Discount", "PHIC",
            columns.shareTitle, "Excess"},
           {itemFee::Share}, itemFee::Amount, false);
}

// The ItemID field fills both the ItemCode and ItemID columns. Excess subtracts the share as the
// cell shows it, after rounding. The fee loader below subtracts the stored share instead. GroupKey
// is left empty on every row.
void loadItemHospitalCharges(ui::ctlGrid& grid, db::Recordset r) {
    if (r.eof())
        return;
    grid.ensureRows(r.recordCount() + 1);
    using namespace itemHosp;
    const ItemFields f(
        r,
        {{RevenueID, "RevenueID"},
         {Department, "Description"},
         {ItemCode, "ItemID"},
         {ItemName, "ItemDesc"},
         {ItemID, "ItemID"},
         {DrCr, "DrCr"},
         {LGRP, "LGRP"}},
        {{Amount, "Amount"}, {Discount, "Discount"}, {PHIC, "PHIC"}, {Share, "hmo"}});
    const int amount = f.col("Amount"), discount = f.col("Discount"), phic = f.col("PHIC");
    int counter = 0;
    for (; !r.eof(); r.next()) {
        const int row = nextRow(grid, counter);
        f.show(grid, row);
        grid.SetText(row, Excess,
                     Rules::shownAmount(f.money(amount) - f.money(discount) - f.money(phic) -
                                        app::ToCurrency(grid.GetText(row, Share))));
        grid.SetText(row, GroupKey, QString());
    }
    // Adds a trailing empty row. The per-item fee loader does not add one.
    grid.setRows(grid.Rows() + 1);
}

void loadItemProfessionalFees(ui::ctlGrid& grid, db::Recordset r) {
    // Rows are reserved even for an empty recordset, before the early return.
    grid.ensureRows(r.recordCount() + 1);
    if (r.eof())
        return;
    using namespace itemFee;
    const ItemFields f(r,
                       {{RevenueID, "RevenueID"},
                        {Description, "Description"},
                        {ItemID, "ItemID"},
                        {DrCr, "DrCr"},
                        {LGRP, "LGRP"}},
                       {{Amount, "Amount"},
                        {Payment, "Payment"},
                        {Discount, "Discount"},
                        {PHIC, "PHIC"},
                        {Share, "hmo"}});
    const int amount = f.col("Amount"), payment = f.col("Payment"), discount = f.col("Discount"),
              phic = f.col("PHIC"), share = f.col("hmo");
    int counter = 0;
    for (; !r.eof(); r.next()) {
        const int row = nextRow(grid, counter);
        f.show(grid, row);
        // From the stored share, not the rounded cell.
        grid.SetText(row, Excess,
                     Rules::shownAmount(f.money(amount) - f.money(phic) - f.money(share) -
                                        f.money(discount) - f.money(payment)));
    }
}

void recomputeItemHospitalExcess(ui::ctlGrid& g, int row) {
    keepShareInCentavos(g, row, itemHosp::Share);
    g.SetText(
        row, itemHosp::Excess,
        Rules::excessAfterEdit(g.GetText(row, itemHosp::Amount),
                               {g.GetText(row, itemHosp::Discount), g.GetText(row, itemHosp::PHIC),
                                g.GetText(row, itemHosp::Share)}));
}

void recomputeItemFeeExcess(ui::ctlGrid& g, int row) {
    keepShareInCentavos(g, row, itemFee::Share);
    g.SetText(row, itemFee::Excess,
              Rules::excessAfterEdit(g.GetText(row, itemFee::Amount),
                                     {g.GetText(row, itemFee::Payment),
                                      g.GetText(row, itemFee::PHIC), g.GetText(row, itemFee::Share),
                                      g.GetText(row, itemFee::Discount)}));
}

// Counts every row from 1, blank rows included.
base::Money everyRowTotal(const ui::ctlGrid& grid, int col) {
    base::Money total;
    for (int row = 1; row < grid.Rows(); ++row)
        total += app::ToCurrency(grid.GetText(row, col));
    return total;
}

// GroupKey, which the per-item loader leaves empty, is the 13th and last argument.
QVariantList itemHospitalArguments(const ui::ctlGrid& g, int row, const QString& idNum) {
    auto cell = [&](int col) { return g.GetText(row, col); };
    auto money = [&](int col) { return sentCell(g, row, col, itemHosp::ItemName); };
    return {idNum,
            cell(itemHosp::RevenueID),
            cell(itemHosp::ItemCode),
            cell(itemHosp::ItemName),
            money(itemHosp::Amount),
            money(itemHosp::PHIC),
            money(itemHosp::Share),
            money(itemHosp::Excess),
            money(itemHosp::Discount),
            cell(itemHosp::DrCr),
            cell(itemHosp::LGRP),
            QStringLiteral("0"),
            cell(itemHosp::GroupKey)};
}

// With shareAsTyped, the share goes as the cell's text and is neither parsed nor refused.
QVariantList itemFeeArguments(const ui::ctlGrid& g, int row, const QString& idNum,
                              bool shareAsTyped) {
    auto cell = [&](int col) { return g.GetText(row, col); };
    auto money = [&](int col) { return sentCell(g, row, col, itemFee::Description); };
    return {idNum,
            cell(itemFee::RevenueID),
            cell(itemFee::ItemID),
            cell(itemFee::Description),
            money(itemFee::Amount),
            money(itemFee::PHIC),
            shareAsTyped ? cell(itemFee::Share) : money(itemFee::Share),
            money(itemFee::Excess),
            money(itemFee::Discount),
            cell(itemFee::DrCr),
            cell(itemFee::LGRP),
            money(itemFee::Payment)};
}

// The filters match the ones used by saveItems. The account is appended last: after 13 hospital
// arguments, and after 12 fee arguments plus an empty one, so both lists end with it at position
// 14. Each line also keeps its item code, excess and share texts as shown.
QVector<AllocationStore::Line> itemSaveLines(const ui::ctlGrid& h, const ui::ctlGrid& f,
                                             const QString& idNum, const QString& account) {
    QVector<AllocationStore::Line> lines;
    for (int row = 1; row < h.Rows(); ++row)
        if (!h.GetText(row, itemHosp::RevenueID).trimmed().isEmpty())
            lines.push_back({itemHospitalArguments(h, row, idNum) << account,
                             h.GetText(row, itemHosp::ItemCode), h.GetText(row, itemHosp::Excess),
                             h.GetText(row, itemHosp::Share)});
    for (int row = 1; row < f.Rows(); ++row)
        if (!f.GetText(row, itemFee::Amount).trimmed().isEmpty() &&
            !f.GetText(row, itemFee::RevenueID).trimmed().isEmpty())
            lines.push_back({itemFeeArguments(f, row, idNum, false) << QString() << account,
                             f.GetText(row, itemFee::ItemID), f.GetText(row, itemFee::Excess),
                             f.GetText(row, itemFee::Share)});
    return lines;
}

// Both balances come from gBilling and are converted to Money before being given the shown form.
void showBillBalance(QLineEdit& hospitalBill, QLineEdit& profFee, const QString& idNum) {
    hospitalBill.setText(
        AllocationRules::shownAmount(base::Money::fromDouble(app::gBilling->HospitalBill(idNum))));
    profFee.setText(
        AllocationRules::shownAmount(base::Money::fromDouble(app::gBilling->MedicalFee(idNum))));
}

} // namespace partition
