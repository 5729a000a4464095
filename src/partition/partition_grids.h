#pragma once

#include "base/money.h"

#include <QVariantList>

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

} // namespace partition
