#pragma once

#include "base/money.h"

#include <QColor>
#include <QStringList>
#include <QVector>

namespace db {
class Recordset;
}

namespace discounts {

// The paints of the package window's rows.
QColor matchedItemColour();   // light green: an item covered by a charge of its code
QColor groupItemColour();     // cyan: an item covered through a charge's group
QColor groupChargeColour();   // light red: a charge that carries a group code
QColor clearedColour();       // white

// One grid of the package window as data: row 0 is the heading row, data from row 1, and
// column 0 the fixed column. An empty grid shows one blank data row.
class SheetGrid {
public:
    explicit SheetGrid(int columns) : m_columns(columns) { clear(); }

    int columns() const { return m_columns; }
    // The rows, heading row included.
    int rows() const { return int(m_rows.size()) + 1; }
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    QStringList headings() const { return m_headings; }
    void setHeadings(const QStringList& headings) { m_headings = headings; }
    QColor colour(int row) const { return m_colours.value(row - 1); }
    void paint(int row, const QColor& colour);

    // Result column k to column k + 1, headings from the result's names, Amount (column 4)
    // as "######0.00"; no rows leaves one blank data row.
    void fill(const db::Recordset& rows);
    // One blank data row.
    void clear();
    // A row of tab-joined text: a tab inside a value splits it.
    void addItem(const QString& tabbed);
    void removeItem(int row);
    // Columns 1 to the last empty after trimming.
    bool isBlankRow(int row) const;
    // Columns `from` to the last emptied.
    void blank(int row, int from);
    QStringList row(int row) const { return m_rows.value(row - 1); }

private:
    int m_columns;
    QStringList m_headings;
    QVector<QStringList> m_rows;
    QVector<QColor> m_colours;
};

// Package List columns, and those of the two charge grids.
namespace pkg {
inline constexpr int kMark = 0, kRevId = 1, kCode = 2, kDescription = 3, kAmount = 4, kQty = 5,
                     kItemGroup = 6, kRefNum = 6, kDate = 8, kChargeGroup = 9;
}

// The captions of the package difference: discount when the charges exceed the price.
struct PackageDifference {
    QString caption;
    QString amount;
};
PackageDifference packageDifference(const base::Money& actual, const base::Money& deal);

// A figure in the windows' regional number format.
QString regionalFigure(const base::Money& value);

// The package window's grids, matching and figures, with no window around them.
class PackageSheet {
public:
    SheetGrid details{7};
    SheetGrid actual{10};
    SheetGrid other{10};
    bool firstRowFilled = false;

    QString lblActualPackage = QStringLiteral("0.00");
    QString lblPackageDeal = QStringLiteral("0.00");
    QString txtActual = QStringLiteral("0.00");
    QString txtCharged = QStringLiteral("0.00");
    QString txtNotCharged = QStringLiteral("0.00");
    QString txtDiscount = QStringLiteral("0.00");
    QString label3;
    bool differenceShown = false;
    QString lblPackage = QStringLiteral("Package Deal");
    QString lblPackageDiff;

    // As freshly loaded: blank grids, zero figures, the difference hidden.
    void reset();

    // Marks and paints the items the charges cover: pass 1 by code, pass 2 by group.
    void ColorMyGrid();
    // Paints the charges that carry a group code.
    void ColorGeneic();
    // After a pick-list choice: the first present equal group item of each charge green.
    void ColorGenII();

    void LoadGridPack();
    void flexGridLoadPack();
    // The package price; nullopt (no row) keeps the old one.
    void setPackagePrice(const std::optional<base::Money>& price);
    void SumNotCharged();
    void ShowPackageDifference();
    QString Sum_AmountsDetails() const;

    // A charge out of the package, and one back into it.
    void dropCharge(int row);
    void returnCharge(int row);
    // After "Load All ": the charges already in the package leave the Other Charges.
    void removePackagedFromOther();
    // The right mouse button on a charge.
    void clearChargeMarks(int row);

private:
    // Every change of the package's charges refreshes the totals and the difference.
    void refigure();
};

} // namespace discounts
