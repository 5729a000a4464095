/*
 * Holds the package window's three grids and its text figures as plain data. SheetGrid keeps its
 * headings apart from the data rows, numbers the data from 1, and uses column 0 as the fixed
 * column. PackageSheet matches charges to package items by painting rows and writing "*" into
 * column 0. It moves charges between the actual and other grids and recomputes the figures after
 * each move. The "*" mark is what SumNotCharged and PostPackage use to tell covered items from
 * unused ones.
 */
#include "discounts/package_sheet.h"

#include "app/text_helpers.h"
#include "base/convert.h"
#include "base/numbers.h"
#include "db/recordset.h"

namespace discounts {

QColor matchedItemColour() {
    return QColor(207, 243, 218);
}
QColor groupItemColour() {
    return QColor(0, 255, 255);
}
QColor groupChargeColour() {
    return QColor(255, 128, 128);
}
QColor clearedColour() {
    return QColor(255, 255, 255);
}

// Rows and columns outside the data return an empty string through QList::value, not an error.
QString SheetGrid::text(int row, int column) const {
    if (row == 0)
        return m_headings.value(column);
    return m_rows.value(row - 1).value(column);
}

// The heading row grows to fit the column; data writes outside the grid are ignored.
void SheetGrid::setText(int row, int column, const QString& text) {
    if (row == 0) {
        while (m_headings.size() <= column)
            m_headings << QString();
        m_headings[column] = text;
        return;
    }
    // Writes into the fixed column 0 are allowed, which is how the "*" mark is set.
    if (row < 1 || row >= rows() || column < 0 || column >= m_columns)
        return;
    m_rows[row - 1][column] = text;
}

void SheetGrid::paint(int row, const QColor& colour) {
    if (row >= 1 && row < rows())
        m_colours[row - 1] = colour;
}

// A result positioned at bof is treated as empty and leaves one blank data row. Result column k
// lands in grid column k + 1 because column 0 is the fixed column, and result columns past the
// grid's width are dropped.
void SheetGrid::fill(const db::Recordset& result) {
    if (result.bof()) {
        clear();
        return;
    }
    m_headings = QStringList(m_columns);
    for (int c = 0; c < result.columns().size() && c + 1 < m_columns; ++c)
        m_headings[c + 1] = result.columns()[c];
    m_rows.clear();
    m_colours.clear();
    db::Recordset cursor = result;
    for (cursor.moveFirst(); !cursor.eof(); cursor.next()) {
        QStringList cells(m_columns);
        for (int c = 0; c < result.columns().size() && c + 1 < m_columns; ++c)
            cells[c + 1] = base::toText(cursor.field(c));
        // An Amount of "1500" becomes "1500.00" with no grouping, so the later ToCurrency sums
        // read it back unchanged.
        cells[pkg::kAmount] =
            base::formatNumber(base::toNumber(cells[pkg::kAmount]), QStringLiteral("######0.00"));
        m_rows << cells;
        // Each filled row starts with a default colour, which discards earlier paints.
        m_colours << QColor();
    }
}

void SheetGrid::clear() {
    m_rows = {QStringList(m_columns)};
    m_colours = {QColor()};
}

// Short lines are padded with empty cells and extra fields are dropped, so each row keeps exactly
// m_columns cells.
void SheetGrid::addItem(const QString& tabbed) {
    QStringList cells = tabbed.split(QLatin1Char('\t'));
    while (cells.size() < m_columns)
        cells << QString();
    m_rows << cells.mid(0, m_columns);
    m_colours << QColor();
}

void SheetGrid::removeItem(int row) {
    if (row < 1 || row >= rows())
        return;
    m_rows.removeAt(row - 1);
    m_colours.removeAt(row - 1);
}

// Column 0 is skipped, so a row holding only the "*" mark still counts as blank.
bool SheetGrid::isBlankRow(int row) const {
    for (int c = 1; c < m_columns; ++c)
        if (!text(row, c).trimmed().isEmpty())
            return false;
    return true;
}

void SheetGrid::blank(int row, int from) {
    for (int c = from; c < m_columns; ++c)
        setText(row, c, QString());
}

// Charges of 5200 against a price of 5000 give "Package Deal Discount" and "PO P200.00". Equal
// figures fall to the income caption, "PK P0.00".
PackageDifference packageDifference(const base::Money& actual, const base::Money& deal) {
    if (actual > deal)
        return {QStringLiteral("Package Deal Discount"),
                QStringLiteral("PO P") + base::formatNumber(actual - deal, QStringLiteral("0.00"))};
    return {QStringLiteral("Package Deal Income"),
            QStringLiteral("PK P") + base::formatNumber(deal - actual, QStringLiteral("0.00"))};
}

QString regionalFigure(const base::Money& value) {
    return base::formatNumber(value, QStringLiteral("#,##0.00"));
}

namespace {

// A blank group or "0" both mean the line has no group.
bool groupPresent(const QString& group) {
    const QString g = group.trimmed();
    return !g.isEmpty() && g != QLatin1String("0");
}

// Moves carry every column of the row as one tab-joined line.
QString tabbed(const SheetGrid& grid, int row) {
    return grid.row(row).join(QLatin1Char('\t'));
}

// A grid keeps at least one data row: its only row is blanked instead of removed.
void takeOut(SheetGrid& grid, int row) {
    // Two rows means the heading plus one data row.
    if (grid.rows() == 2)
        grid.blank(row, 1);
    else
        grid.removeItem(row);
}

} // namespace

void PackageSheet::reset() {
    *this = PackageSheet();
}

// Pass 1 marks only the first item with the same revenue id and code. Pass 2 marks every item of a
// charge's group and may repaint a pass-1 row cyan.
void PackageSheet::ColorMyGrid() {
    for (int a = 1; a < actual.rows(); ++a) {
        const QString rev = actual.text(a, pkg::kRevId).trimmed();
        const QString code = actual.text(a, pkg::kCode).trimmed();
        for (int d = 1; d < details.rows(); ++d) {
            if (details.text(d, pkg::kRevId).trimmed() == rev &&
                details.text(d, pkg::kCode).trimmed() == code) {
                details.paint(d, matchedItemColour());
                details.setText(d, pkg::kMark, QStringLiteral("*"));
                break;
            }
        }
    }
    for (int a = 1; a < actual.rows(); ++a) {
        const QString group = actual.text(a, pkg::kChargeGroup);
        if (!groupPresent(group))
            continue;
        for (int d = 1; d < details.rows(); ++d) {
            if (details.text(d, pkg::kItemGroup).trimmed() == group.trimmed()) {
                details.paint(d, groupItemColour());
                details.setText(d, pkg::kMark, QStringLiteral("*"));
            }
        }
    }
}

void PackageSheet::ColorGeneic() {
    for (int a = 1; a < actual.rows(); ++a)
        if (groupPresent(actual.text(a, pkg::kChargeGroup)))
            actual.paint(a, groupChargeColour());
}

// Unlike ColorMyGrid, this pass sets no mark and paints only the first matching item for each
// charge. Items with no group never match, even when the charge's group is blank.
void PackageSheet::ColorGenII() {
    for (int a = 1; a < actual.rows(); ++a) {
        const QString group = actual.text(a, pkg::kChargeGroup).trimmed();
        for (int d = 1; d < details.rows(); ++d) {
            const QString item = details.text(d, pkg::kItemGroup);
            if (groupPresent(item) && item.trimmed() == group) {
                details.paint(d, matchedItemColour());
                break;
            }
        }
    }
}

// The same sum feeds both figures: lblActualPackage as plain "0.00" and txtCharged in the regional
// format.
void PackageSheet::LoadGridPack() {
    base::Money sum;
    for (int r = 1; r < actual.rows(); ++r)
        sum += app::ToCurrency(actual.text(r, pkg::kAmount));
    lblActualPackage = base::formatNumber(sum, QStringLiteral("0.00"));
    txtCharged = regionalFigure(sum);
}

// This sum uses doubles and the leading number of each cell, unlike the Money sums used elsewhere.
void PackageSheet::flexGridLoadPack() {
    double sum = 0;
    for (int r = 1; r < other.rows(); ++r)
        sum += base::leadingNumber(other.text(r, pkg::kAmount));
    label3 = base::generalNumber(sum);
}

void PackageSheet::setPackagePrice(const std::optional<base::Money>& price) {
    if (!price)
        return;
    lblPackageDeal = base::formatNumber(*price, QStringLiteral("0.00"));
    txtActual = regionalFigure(*price);
}

// Only unmarked items count, so this gives a meaningful total only after ColorMyGrid has set the
// marks.
void PackageSheet::SumNotCharged() {
    base::Money sum;
    for (int r = 1; r < details.rows(); ++r)
        if (details.text(r, pkg::kMark).isEmpty())
            sum += app::ToCurrency(details.text(r, pkg::kAmount));
    txtNotCharged = regionalFigure(sum);
}

// txtDiscount is the charged total plus the not-charged total less the price; 5200 + 300 − 5000
// gives 500.00.
void PackageSheet::ShowPackageDifference() {
    differenceShown = true;
    const PackageDifference difference =
        packageDifference(app::ToCurrency(lblActualPackage), app::ToCurrency(lblPackageDeal));
    lblPackage = difference.caption;
    lblPackageDiff = difference.amount;
    txtDiscount = regionalFigure(app::ToCurrency(txtCharged) + app::ToCurrency(txtNotCharged) -
                                 app::ToCurrency(txtActual));
}

QString PackageSheet::Sum_AmountsDetails() const {
    double sum = 0;
    for (int r = 1; r < details.rows(); ++r)
        sum += base::leadingNumber(details.text(r, pkg::kAmount));
    // The leading space is part of the returned text.
    return QLatin1Char(' ') + base::formatNumber(sum, QStringLiteral("##,###,##0.00"));
}

void PackageSheet::refigure() {
    LoadGridPack();
    flexGridLoadPack();
    ShowPackageDifference();
}

void PackageSheet::dropCharge(int row) {
    if (row < 1 || row >= actual.rows())
        return;
    // Into the blank row an empty grid shows; a real charge there is never overwritten.
    if (other.rows() == 2 && other.isBlankRow(1)) {
        const QStringList cells = actual.row(row);
        for (int c = 0; c < cells.size(); ++c)
            other.setText(1, c, cells[c]);
        if (row == 1)
            actual.blank(1, 1);
        else
            actual.removeItem(row);
        firstRowFilled = true;
    } else {
        other.addItem(tabbed(actual, row));
        takeOut(actual, row);
    }
    refigure();
}

// This mirrors dropCharge. Taking other's row 1 blanks it from column 0 and clears firstRowFilled,
// while a copy into actual's blank row sets that flag.
void PackageSheet::returnCharge(int row) {
    if (row < 1 || row >= other.rows())
        return;
    if (actual.rows() == 2 && actual.isBlankRow(1)) {
        const QStringList cells = other.row(row);
        for (int c = 0; c < cells.size(); ++c)
            actual.setText(1, c, cells[c]);
        takeOut(other, row);
        firstRowFilled = true;
    } else {
        actual.addItem(tabbed(other, row));
        if (row == 1) {
            other.blank(1, 0);
            firstRowFilled = false;
        } else {
            other.removeItem(row);
        }
    }
    refigure();
}

// The comparison uses revenue id, code and date untrimmed, and each charge removes only its first
// match in other.
void PackageSheet::removePackagedFromOther() {
    for (int a = 1; a < actual.rows(); ++a) {
        for (int o = 1; o < other.rows(); ++o) {
            if (other.text(o, pkg::kRevId) == actual.text(a, pkg::kRevId) &&
                other.text(o, pkg::kCode) == actual.text(a, pkg::kCode) &&
                other.text(o, pkg::kDate) == actual.text(a, pkg::kDate)) {
                takeOut(other, o);
                break;
            }
        }
    }
}

// Painting white does not clear the "*" marks that ColorMyGrid put on the items.
void PackageSheet::clearChargeMarks(int row) {
    if (row < 1 || row >= actual.rows())
        return;
    actual.paint(row, clearedColour());
    // The group code goes, the reference that ties the line to its charge stays.
    actual.setText(row, pkg::kChargeGroup, QStringLiteral("0"));
}

} // namespace discounts
