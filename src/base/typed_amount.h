#pragma once

#include "base/money.h"

#include <QString>

#include <optional>

namespace base {

// The largest amount, either way, that a hospital bill holds.
Money largestAmount();

// What a box takes besides the shape of a number.
struct AmountRule {
    // Money has two; a quantity or a rate has what its box allows (at most four).
    int decimals = 2;
    bool negative = true;
    // An empty box reads as zero instead of being refused.
    bool blankIsZero = false;
};

// A box of money that takes zero or more, an empty box counting as zero.
inline constexpr AmountRule kMoneyBox{.decimals = 2, .negative = false, .blankIsZero = true};

// An amount as a clerk types it: blanks around it, an optional sign, digits with "," only
// between groups of three ("1,234.50"), an optional "." and at most `rule.decimals` decimals
// (zeros after them do not count). Anything else, an exponent included, is no amount, and
// neither is a value beyond largestAmount() or one the rule does not take: it is refused,
// never cut down or rounded to fit.
std::optional<Money> parseAmount(const QString& text, const AmountRule& rule = {});

// What a window without a message of its own says when parseAmount refuses a box.
QString amountRefusedMessage();

// Whether text typed for a stored column of `length` characters fits it; longer text is
// refused, never cut behind the clerk's back.
bool fitsColumn(const QString& text, int length);
// "<caption> takes at most <length> characters."
QString tooLongMessage(const QString& caption, int length);

} // namespace base
