#pragma once

#include "base/money.h"
#include "ui/prompts.h"

#include <QString>

namespace db {
class Connection;
}

namespace discounts {

// The whole part of a figure once rounded to two places ("1234.56" gives 1234, "99.999" 100);
// 0 for text that is not a number.
base::Money WholeAmount(const QString& figure);
base::Money WholeAmount(const base::Money& figure);

// The card's total less the points already used, as a whole number without grouping.
QString RedeemablePoints(const base::Money& total, const base::Money& usedPoints);

// The points to apply proposed for P redeemable points against a bill of B (the two boxes'
// texts): the bill's whole part when the points exceed it, else the points as shown.
QString ProposedAmount(const QString& pointsText, const QString& billText);

// The per-transaction cap on points applied.
inline constexpr qint64 kMaximumPoints = 50000;

// The first refusal of the points to apply A against the redeemable points P and the bill B
// (the boxes' texts); empty when the figure passes.
QString AmountRefusal(const QString& amountText, const QString& pointsText,
                      const QString& billText);

// "LAST, FIRST MIDDLE", a missing part counting as empty.
QString HolderName(const QVariant& lastName, const QVariant& firstName,
                   const QVariant& middleName);

// What looking a card up found.
struct CardLookup {
    enum class Outcome { Empty, NotFound, NoPoints, Found };
    Outcome outcome = Outcome::Empty;
    // The holder's name; not set when the card's own master has no row for it.
    std::optional<QString> holder;
    base::Money total;
    QString message;
    ui::Icon icon = ui::Icon::None;
};

// Looks the card number up exactly as typed: the patients' card for "VR", the doctors' program
// otherwise. A total of 0 is refused unless `zeroTotalPasses`.
CardLookup LookupCard(db::Connection& connection, const QString& loyaltyCode,
                      const QString& cardNo, bool zeroTotalPasses = false);

} // namespace discounts
