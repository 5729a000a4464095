/*
 * Turns loyalty-card figures into the texts the redemption boxes show, and checks a typed points
 * amount against them. LookupCard picks one of two sets of tables by the loyalty code and reads
 * the card's row, the holder's name and the summed points. RedeemablePoints, ProposedAmount and
 * AmountRefusal then work only on money values and box texts that the caller passes in. No
 * function here keeps state between calls.
 */
#include "discounts/loyalty_card.h"

#include "app/text_helpers.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "db/connection.h"

namespace discounts {

// Text that fails base::isNumeric gives a zero Money at once; other text is converted and passed
// to the Money overload.
base::Money WholeAmount(const QString& figure) {
    if (!base::isNumeric(figure))
        return base::Money();
    return WholeAmount(app::ToCurrency(figure));
}

// The whole part is the formatted text before the decimal point, so a negative figure keeps its
// sign: -3.40 shows as "-3.40" and gives -3.
base::Money WholeAmount(const base::Money& figure) {
    const QString shown = base::formatNumber(figure, QStringLiteral("0.00"));
    const QString whole = shown.section(QLatin1Char('.'), 0, 0);
    if (!base::isNumeric(whole))
        return base::Money();
    return base::Money::fromString(whole);
}

// Nothing clamps the result: a total of 100 with 120 used gives "-20".
QString RedeemablePoints(const base::Money& total, const base::Money& usedPoints) {
    return base::formatNumber(total - usedPoints, QStringLiteral("0"));
}

// With points "300" and bill "250.75", the points exceed the bill and the result is "250". When
// the points do not exceed the bill, the points text comes back exactly as typed, without
// reformatting.
QString ProposedAmount(const QString& pointsText, const QString& billText) {
    const base::Money points = app::ToCurrency(pointsText);
    const base::Money bill = app::ToCurrency(billText);
    if (points > bill)
        return base::formatNumber(WholeAmount(bill), QStringLiteral("0"));
    return pointsText;
}

// The checks run in a fixed order (parse, sign, the bound that applies, then the cap), and only
// the first failing message is returned.
QString AmountRefusal(const QString& amountText, const QString& pointsText,
                      const QString& billText) {
    const std::optional<base::Money> typed = base::parseAmount(amountText);
    if (!typed)
        return base::amountRefusedMessage();
    const base::Money amount = *typed;
    const base::Money points = app::ToCurrency(pointsText);
    const base::Money bill = app::ToCurrency(billText);
    const base::Money cap = base::Money::fromString(QString::number(kMaximumPoints));
    // A negative figure would add points to the card instead of taking them.
    if (amount < base::Money())
        return QStringLiteral("Points to apply must not be negative.");
    // The bill bounds the amount only when the points exceed it; otherwise the points do. With
    // points 300 and bill 250, an amount of 260 is refused against the bill. With points 200 and
    // bill 250, an amount of 210 is refused against the points. Equality passes either bound.
    if (points > bill) {
        if (amount > bill)
            return QStringLiteral(
                "Points to apply must be less than or equal to the amount of charge slip.");
    } else if (amount > points) {
        return QStringLiteral("Points to apply must be less than or equal to the redeemable "
                              "points.");
    }
    // The message spells out the figure as text, so it does not follow kMaximumPoints.
    if (amount > cap)
        return QStringLiteral("Card holder can only redeem 50,000 points per transaction.");
    return QString();
}

QString HolderName(const QVariant& lastName, const QVariant& firstName,
                   const QVariant& middleName) {
    // A null part converts to an empty string, so a missing middle name leaves a trailing space,
    // as in "DOE, JANE ".
    return lastName.toString() + QStringLiteral(", ") + firstName.toString() +
           QLatin1Char(' ') + middleName.toString();
}

CardLookup LookupCard(db::Connection& c, const QString& loyaltyCode, const QString& cardNo,
                      bool zeroTotalPasses) {
    CardLookup found;
    // An empty card number returns Outcome::Empty without running any query.
    if (cardNo.isEmpty())
        return found;
    // The comparison is exact and case-sensitive: only "VR" selects the patient tables.
    const bool patientCard = loyaltyCode == QLatin1String("VR");
    const db::Recordset card =
        patientCard ? c.query(QStringLiteral("SELECT * FROM Patient_Data..tbCardMaster WHERE "
                                             "HospNum = ?"),
                              {cardNo})
                    : c.query(QStringLiteral("SELECT * FROM Build_File..tbCoDoctor WHERE "
                                             "DoctorID = ?"),
                              {cardNo});
    if (card.eof()) {
        found.outcome = CardLookup::Outcome::NotFound;
        found.message = QStringLiteral("Card number '") + cardNo +
                        QStringLiteral("' is not found on file.");
        found.icon = ui::Icon::Information;
        return found;
    }
    const auto name = [](const db::Recordset& row) {
        return HolderName(row.field(QStringLiteral("LastName")),
                          row.field(QStringLiteral("FirstName")),
                          row.field(QStringLiteral("MiddleName")));
    };
    // A patient card takes its name from tbMaster rather than from the card row, and leaves holder
    // unset when tbMaster has no row.
    if (patientCard) {
        const db::Recordset master = c.query(
            QStringLiteral("SELECT * FROM Patient_Data..tbMaster WHERE HospNum = ?"), {cardNo});
        if (!master.eof())
            found.holder = name(master);
    } else {
        found.holder = name(card);
    }
    // Patient points are summed by card number from CardTransaction; doctor points are summed from
    // HospitalPoints by DoctorID.
    const db::Recordset points =
        patientCard ? c.query(QStringLiteral("SELECT SUM(Points) AS Points FROM "
                                             "Billing..CardTransaction WHERE CardNumber = ?"),
                              {cardNo})
                    : c.query(QStringLiteral("SELECT SUM(HospitalPoints) AS Points FROM "
                                             "Billing..DoctorsLoyaltyTrans WHERE DoctorID = ?"),
                              {cardNo});
    if (!points.eof())
        found.total = points.money(QStringLiteral("Points"));
    // Only an exactly zero total is refused; a negative total reaches Found.
    if (found.total.isZero() && !zeroTotalPasses) {
        found.outcome = CardLookup::Outcome::NoPoints;
        found.message = QStringLiteral("Card did not earned points yet.");
        found.icon = ui::Icon::Warning;
        return found;
    }
    found.outcome = CardLookup::Outcome::Found;
    return found;
}

} // namespace discounts
