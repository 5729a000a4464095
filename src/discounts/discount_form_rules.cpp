/*
 * Turns the discount windows' widget texts into report arguments, procedure arguments and shown
 * amounts, and moves the rate-entry cell by key. Each function reads only its arguments. Type
 * codes are cut from pick-list text at fixed positions, and amounts go through the base parsing
 * and formatting helpers.
 */
#include "discounts/discount_form_rules.h"

#include "app/text_helpers.h"
#include "base/convert.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "discounts/discount_rules.h"

#include <Qt>

namespace discounts {

using base::Money;

QVariantList discountFormValues(const QString& idNum, const QString& typeCode,
                                const QString& preparedBy, const QString& typeName) {
    return {idNum, typeCode, preparedBy, typeName};
}

QVariantList reprintFormValues(const QString& idNum, const QString& typeText,
                               const QString& preparedBy) {
    // parseTypeEntry upper-cases both parts and takes the name from the fifth character on, so
    // "CF- SENIOR CITIZEN" gives code "CF" and name "SENIOR CITIZEN".
    const DiscountTypeEntry entry = parseTypeEntry(typeText);
    return discountFormValues(idNum, entry.code, preparedBy, entry.name);
}

QString viewedTypeCode(const QString& typeText) {
    // Upper-cased here. chosenTypeCode keeps the case as typed, and writtenTypeCode trims first.
    return typeText.left(2).toUpper();
}

std::optional<QString> rateArgument(const QString& rateText) {
    // The parse refuses negatives, so "-5" gives nullopt, while "12.5" gives "12.50".
    const auto rate = base::parseAmount(rateText, {.negative = false});
    if (!rate)
        return std::nullopt;
    return base::formatNumber(*rate, QStringLiteral("#######0.00"));
}

bool netOfPhicTicked(const QString& cellText) {
    return cellText == QLatin1String("True");
}

QString chosenTypeCode(const QString& listText) {
    return listText.left(2);
}

QString writtenTypeCode(const QString& listText) {
    return listText.trimmed().left(2);
}

EntryCell moveEntry(EntryCell at, int key, int lastRow, int lastCol) {
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Rows wrap within 1..lastRow. With lastRow 5, Down from row 5 gives row 1, and Up from
        // row 1 gives row 5.
        at.row = at.row >= lastRow ? 1 : at.row + 1;
        break;
    case Qt::Key_Up:
        at.row = at.row <= 1 ? lastRow : at.row - 1;
        break;
    case Qt::Key_Right:
        at.col = at.col >= lastCol ? kFirstEntryCol : at.col + 1;
        break;
    case Qt::Key_Left:
        at.col = at.col <= kFirstEntryCol ? lastCol : at.col - 1;
        break;
    default:
        break;
    }
    return at;
}

CodeText cutTypeText(const QString& listText) {
    // For "CF - SENIOR CITIZEN", the code is "CF" and the description starts at the sixth
    // character: "SENIOR CITIZEN". The level list's "A - FULL DISCOUNT" starts its description at
    // the fifth.
    return {listText.left(2), listText.mid(5).trimmed()};
}

CodeText cutLevelText(const QString& listText) {
    return {listText.left(1), listText.mid(4).trimmed()};
}

QString lineAmountText(const QString& text) {
    const auto value = base::parseNumber(text);
    return value ? base::formatNumber(*value, QStringLiteral("###,###.00")) : text;
}

QString savedNumber(const QString& cellText) {
    return base::generalNumber(base::toNumber(cellText));
}

LineTotals lineTotals(const QVector<QStringList>& amountAndDiscount) {
    double charges = 0;
    double discount = 0;
    for (const QStringList& line : amountAndDiscount) {
        // A short line lacks cells, and value() returns empty text there, which adds 0 like any
        // other non-number.
        charges += base::toNumber(line.value(0));
        discount += base::toNumber(line.value(1));
    }
    return {base::formatNumber(charges, QStringLiteral("###,###.00")),
            base::formatNumber(discount, QStringLiteral("###,###.00"))};
}

bool discountTotalAccepted(const QString& totalText) {
    return base::toNumber(totalText) != 0;
}

QString basisArgument(bool percentage) {
    return percentage ? QStringLiteral("True") : QStringLiteral("False");
}

Money vatExemptOf(Money total) {
    // The division runs in double and is brought back with Money::fromDouble. Worked: a total of
    // 112.00 gives withoutVat 100.00 and a result of 12.00.
    const Money withoutVat = Money::fromDouble(total.toDouble() / 1.12);
    return total - withoutVat;
}

QString pharmacyAmountText(const QVariant& amount) {
    const QString text = base::toText(amount);
    // NULL or non-numeric values are shown as their own text. Only numeric values are formatted.
    if (amount.isNull() || !base::isNumeric(text))
        return text;
    return base::formatNumber(Money::fromVariant(amount), QStringLiteral("#####0.00"));
}

Money pharmacyTotal(const QStringList& amountTexts) {
    Money total;
    // Each text is trimmed and read straight into Money, so the sum involves no double.
    for (const QString& text : amountTexts)
        total += Money::fromString(text.trimmed());
    return total;
}

QString totalChargesText(Money total) {
    return base::formatNumber(total, QStringLiteral("#,###,###.00"));
}

QString vatExemptText(Money amount) {
    return base::formatNumber(amount, QStringLiteral("###,###.00"));
}

QString vatExemptArgument(const QString& shownText) {
    // plainText drops trailing zeros and a bare point, so a shown 1,234.50 is sent as "1234.5".
    return plainText(app::ToCurrency(shownText));
}

} // namespace discounts
