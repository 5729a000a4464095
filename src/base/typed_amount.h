#pragma once

#include "base/money.h"

#include <QString>

#include <optional>

namespace base {

// The largest amount, either way, that a hospital bill holds.
Money largestAmount();

// An amount as a clerk types it: blanks around it, an optional sign, digits with "," only
// between groups of three ("1,234.50"), an optional "." and decimals (rounded half to even to
// four places). Anything else, an exponent included, is no amount, and neither is a value
// beyond largestAmount(): it is refused, never cut down to fit.
std::optional<Money> parseAmount(const QString& text);

// What a window without a message of its own says when parseAmount refuses a box.
QString amountRefusedMessage();

} // namespace base
