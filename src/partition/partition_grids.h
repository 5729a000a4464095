#pragma once

#include "base/money.h"
#include "partition/allocation_store.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

class QComboBox;
class QLineEdit;

namespace db {
class Recordset;
}
namespace ui {
class ctlGrid;
}

namespace partition {

// Columns of the hospital-charges grid.
namespace hosp {
enum {
    RevenueID,
    Description,
    Amount,
    Discount,
    PHIC,
    Share,
    Excess,
    ItemID,
    DrCr,
    LGRP,
    Category
};
}
// Columns of the professional-fee grid.
namespace fee {
enum { RevenueID, Description, Amount, Payment, Discount, PHIC, Share, Excess, ItemID, DrCr, LGRP };
}

// The bill's balance, hospital bill and medical fee, in the boxes above the grids.
void showBillBalance(QLineEdit& hospitalBill, QLineEdit& profFee, const QString& idNum);

// Widens the grid's columns to what their cells hold, each on one line: no heading or amount
// wraps or is cut. Laying out and loading the grids below do it too.
void showCellsWhole(ui::ctlGrid& grid);
// The same after one row changed: only its cells are measured.
void showRowWhole(ui::ctlGrid& grid, int row);

// Lays out both grids; `lockShares` also locks their HMO/Comp columns.
void setUpGrids(ui::ctlGrid& hospital, ui::ctlGrid& fees, bool lockShares);

// Writes the records from row 1 on, under a row per category; rows are added, never removed.
void loadHospitalCharges(ui::ctlGrid& grid, db::Recordset records);
void loadProfessionalFees(ui::ctlGrid& grid, db::Recordset records);

// A category row: a title and no revenue id.
bool isCategoryRow(const ui::ctlGrid& hospital, int row);

// The HMO/Comp totals: hospital lines with a revenue id, every fee row.
base::Money hospitalShares(const ui::ctlGrid& hospital);
base::Money feeShares(const ui::ctlGrid& fees);

void recomputeHospitalExcess(ui::ctlGrid& hospital, int row);
void recomputeFeeExcess(ui::ctlGrid& fees, int row);

// The arguments of the line save, up to the account (the first 14).
QVariantList hospitalLineArguments(const ui::ctlGrid& hospital, int row, const QString& idNum,
                                   const QString& account);
QVariantList feeLineArguments(const ui::ctlGrid& fees, int row, const QString& idNum,
                              const QString& account);

// What differs between the partition dialogs' grids. The default is the by-line dialog's.
struct GridLayout {
    QString phicTitle = QStringLiteral("PHIC");
    // Title of a category row whose code is not "1" to "4".
    QString otherCategoryTitle = QStringLiteral("REVENUE CHARGES");
    // A "Secondary HMO" column right after "HMO/Comp" in both grids.
    bool secondary = false;
    // Hospital lines show their PHIC (empty when 0.00) and excess; otherwise both stay empty.
    bool lineFigures = true;
    QString shareTitle = QStringLiteral("HMO/Comp");
    QVector<int> hospitalWidths{0, 2800, 1500, 1500, 1500, 1500, 1500, 0, 0, 0, 0};
    QVector<int> feeWidths{0, 2800, 1300, 1300, 1200, 1200, 1200, 1300, 0, 0, 0};

    // Column positions under this layout.
    int hospShare2() const { return secondary ? hosp::Share + 1 : -1; }
    int hospExcess() const { return hosp::Excess + (secondary ? 1 : 0); }
    int hospItemID() const { return hosp::ItemID + (secondary ? 1 : 0); }
    int hospDrCr() const { return hosp::DrCr + (secondary ? 1 : 0); }
    int hospLGRP() const { return hosp::LGRP + (secondary ? 1 : 0); }
    int hospCategory() const { return hosp::Category + (secondary ? 1 : 0); }
    int feeShare2() const { return secondary ? fee::Share + 1 : -1; }
    int feeExcess() const { return fee::Excess + (secondary ? 1 : 0); }
    int feeItemID() const { return fee::ItemID + (secondary ? 1 : 0); }
    int feeDrCr() const { return fee::DrCr + (secondary ? 1 : 0); }
    int feeLGRP() const { return fee::LGRP + (secondary ? 1 : 0); }
    // The share columns, the secondary one included.
    QVector<int> hospitalShareCols() const {
        return secondary ? QVector<int>{hosp::Share, hospShare2()} : QVector<int>{hosp::Share};
    }
    QVector<int> feeShareCols() const {
        return secondary ? QVector<int>{fee::Share, feeShare2()} : QVector<int>{fee::Share};
    }

    static GridLayout hmoBreakdown();
    static GridLayout twoAccounts();
    static GridLayout firstGeneration();
};

// Takes what the clerk left typed in either grid's open cell, as a save must before it stores;
// false when a cell refuses it (told, the editor keeps it).
bool takeOpenCells(ui::ctlGrid& hospital, ui::ctlGrid& fees);

// The cell open in either grid when a save begins. A save refused after taking it puts the
// clerk back there, so that what he types next goes into the share the refusal is about.
class OpenCell {
public:
    OpenCell(ui::ctlGrid& hospital, ui::ctlGrid& fees);
    void reopen() const;

private:
    ui::ctlGrid* m_grid = nullptr;
    int m_row = 0;
    int m_col = 0;
};

// What both grids' share columns held when an account's shares were loaded: a close compares
// them to tell whether a share was taken into a cell and not saved. Only a share is the clerk's
// to change (every other column is locked or worked out from the shares), so only the shares
// are kept. Nothing loaded, nothing changed.
class SharesAsLoaded {
public:
    SharesAsLoaded(QVector<int> hospitalCols, QVector<int> feeCols)
        : m_hospitalShares(std::move(hospitalCols)), m_feeShares(std::move(feeCols)) {}
    void remember(const ui::ctlGrid& hospital, const ui::ctlGrid& fees);
    bool changed(const ui::ctlGrid& hospital, const ui::ctlGrid& fees) const;

private:
    QStringList cells(const ui::ctlGrid& hospital, const ui::ctlGrid& fees) const;

    QVector<int> m_hospitalShares;
    QVector<int> m_feeShares;
    std::optional<QStringList> m_cells;
};

// Before the window closes: a share typed in the open cell (one refused, say) or taken into a
// cell and not saved is dropped only when the clerk agrees, asked at every close; false keeps
// the window open with the cells as they are.
bool dropUnsavedShares(ui::ctlGrid& hospital, ui::ctlGrid& fees, const SharesAsLoaded& loaded);
// The clerk picked another account in `accounts`, whose shares would be loaded over the grids:
// asked as at a close. False when he keeps what is there: the list goes back to `loadedAccount`,
// the entry whose shares the grids hold, and nothing is to be loaded.
bool dropUnsavedSharesForAccount(QComboBox& accounts, int loadedAccount, ui::ctlGrid& hospital,
                                 ui::ctlGrid& fees, const SharesAsLoaded& loaded);

// Removes every line and colour, leaving the titles and one empty row.
void emptyGrid(ui::ctlGrid& grid);

// Lays out both grids; the share columns (the secondary one included) locked when asked.
void setUpGrids(ui::ctlGrid& hospital, ui::ctlGrid& fees, const GridLayout& layout,
                bool lockShares);
void loadHospitalCharges(ui::ctlGrid& grid, db::Recordset records, const GridLayout& layout);
void loadProfessionalFees(ui::ctlGrid& grid, db::Recordset records, const GridLayout& layout);

// Colours every hospital row without a revenue id cyan and fills its category's totals.
void markCategoryRows(ui::ctlGrid& hospital, const GridLayout& layout);
// The category row of `code` gets the amount and share totals of its lines and its excess
// (amount less its PHIC, the shares and the discounts); nothing for an empty code.
void computeCategoryTotals(ui::ctlGrid& hospital, const QString& code, const GridLayout& layout);

// Sums of one column: hospital rows with a revenue id, or every fee row.
base::Money hospitalColumnTotal(const ui::ctlGrid& hospital, int col);
base::Money feeColumnTotal(const ui::ctlGrid& fees, int col);

// Line excess after an edit: the amount less discount, PHIC and both shares (hospital), or
// less payment, PHIC, both shares and discount (fees).
void recomputeHospitalExcess(ui::ctlGrid& hospital, int row, const GridLayout& layout);
void recomputeFeeExcess(ui::ctlGrid& fees, int row, const GridLayout& layout);

// The whole-bill line save (no account): 13 hospital or 12 fee arguments, and with a
// secondary column 14 (the fee line's 13th empty); the caller appends the accounts.
QVariantList hmoHospitalArguments(const ui::ctlGrid& hospital, int row, const QString& idNum,
                                  const GridLayout& layout, bool stripMarks);
QVariantList hmoFeeArguments(const ui::ctlGrid& fees, int row, const QString& idNum,
                             const GridLayout& layout);

// The per-item grids: a line per charge item (hospital) or doctor's fee, 13 columns each.
namespace itemHosp {
enum {
    RevenueID,
    Department,
    ItemCode,
    ItemName,
    Amount,
    Discount,
    PHIC,
    Share,
    Excess,
    ItemID,
    DrCr,
    LGRP,
    GroupKey
};
}
namespace itemFee {
enum {
    RevenueID,
    Description,
    DocID,
    DocName,
    Amount,
    Payment,
    Discount,
    PHIC,
    Share,
    Excess,
    ItemID,
    DrCr,
    LGRP
};
}
// The column table of the per-item grids.
struct ItemGridColumns {
    QString shareTitle = QStringLiteral("HMO/Comp");
    QVector<int> hospitalWidths{0, 2000, 1000, 4000, 1500, 1000, 1000, 1500, 1500, 0, 0, 0, 0};
    QVector<int> feeWidths{0, 4800, 0, 0, 1500, 1500, 1500, 1200, 1500, 1500, 0, 0, 0};
    // The patient's own share.
    static ItemGridColumns personal();
};

// Lays out the per-item grids: every column but the share and column 0 locked; the rows left
// as they are.
void setUpItemGrids(ui::ctlGrid& hospital, ui::ctlGrid& fees, const ItemGridColumns& columns);
// Writes the records from row 1 on, growing the grid as needed; the hospital grid gets one
// empty row after its last line. No records: the grid is left as it is.
void loadItemHospitalCharges(ui::ctlGrid& grid, db::Recordset records);
void loadItemProfessionalFees(ui::ctlGrid& grid, db::Recordset records);
void recomputeItemHospitalExcess(ui::ctlGrid& hospital, int row);
void recomputeItemFeeExcess(ui::ctlGrid& fees, int row);
// The sum of one column over every row, headings and blank rows included.
base::Money everyRowTotal(const ui::ctlGrid& grid, int col);
// The line saves' arguments: 13 for a hospital line, 12 for a fee line, the share as a money
// text or as typed.
QVariantList itemHospitalArguments(const ui::ctlGrid& hospital, int row, const QString& idNum);
QVariantList itemFeeArguments(const ui::ctlGrid& fees, int row, const QString& idNum,
                              bool shareAsTyped);
// The account's per-item save: a line for each hospital row with a revenue code and each fee
// row with an amount and a code.
QVector<AllocationStore::Line> itemSaveLines(const ui::ctlGrid& hospital, const ui::ctlGrid& fees,
                                             const QString& idNum, const QString& account);

} // namespace partition
