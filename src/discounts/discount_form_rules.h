#pragma once

#include "base/money.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <optional>

// The rules of the discount form, the rate windows and the VAT exemption, free of widgets.
namespace discounts {

// What DiscountForm.rpt takes, in order: admission, type code, who prints, type name.
QVariantList discountFormValues(const QString& idNum, const QString& typeCode,
                                const QString& preparedBy, const QString& typeName);
// Reprint reads the type from the list's text at the click ("CF- SENIOR CITIZEN").
QVariantList reprintFormValues(const QString& idNum, const QString& typeText,
                               const QString& preparedBy);
// The type whose special discounts View Discount lists: the text's first two characters.
QString viewedTypeCode(const QString& typeText);

// The rate a rate row is written with, as "#######0.00": an amount of zero or more (above 100
// too); nullopt when the box holds anything else, and nothing is written.
std::optional<QString> rateArgument(const QString& rateText);
// Only the exact text "True" means net of PHIC.
bool netOfPhicTicked(const QString& cellText);
// The type of a choice and of its reload: the list text's first two characters as they stand.
QString chosenTypeCode(const QString& listText);
// The type Update and Print send: the first two characters of the trimmed list text.
QString writtenTypeCode(const QString& listText);

// The cell the rate-entry box edits: rows 1..lastRow, columns 3..lastCol.
struct EntryCell {
    int row = 1;
    int col = 3;
    bool operator==(const EntryCell&) const = default;
};
inline constexpr int kFirstEntryCol = 3;
// Where a key moves the box: Down and Enter the next row, Up the previous one, Right and Left
// the next and previous column, each wrapping around; any other key leaves it. `key` is a
// Qt::Key.
EntryCell moveEntry(EntryCell at, int key, int lastRow, int lastCol);

// A pick-list text cut into its code and description: the type list "CF - SENIOR CITIZEN" and
// the level list "A - FULL DISCOUNT".
struct CodeText {
    QString code;
    QString description;
};
CodeText cutTypeText(const QString& listText);
CodeText cutLevelText(const QString& listText);
// "###,###.00": 1234.5 is "1,234.50", 0 ".00"; text that is not a number stays as typed.
QString lineAmountText(const QString& text);
// A cell's number as the save sends it: plain, no grouping or trailing zeros; 0 when the cell
// holds no number.
QString savedNumber(const QString& cellText);
// The amount and discount totals of the lines (cells not holding a number count 0), shown as
// "###,###.00".
struct LineTotals {
    QString charges;
    QString discount;
};
LineTotals lineTotals(const QVector<QStringList>& amountAndDiscount);
// A discount total reading 0 is refused; any other, negative too, passes.
bool discountTotalAccepted(const QString& totalText);
// The basis argument: "True" for a percentage, else "False".
QString basisArgument(bool percentage);

// The VAT contained in a total priced with 12 % VAT: T - Money(T / 1.12).
base::Money vatExemptOf(base::Money total);
// A pharmacy line's amount in the grid, "#####0.00" (NULL or empty shows empty).
QString pharmacyAmountText(const QVariant& amount);
// The total of the amounts as shown, exact.
base::Money pharmacyTotal(const QStringList& amountTexts);
// "#,###,###.00" and "###,###.00".
QString totalChargesText(base::Money total);
QString vatExemptText(base::Money amount);
// The amount the save sends: the shown value as plain number text.
QString vatExemptArgument(const QString& shownText);

} // namespace discounts
