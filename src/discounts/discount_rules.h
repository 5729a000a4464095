#pragma once

#include "base/money.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The rules of the discount computation, free of widgets and of the database.
namespace discounts {

using base::Money;

// Columns of the discount grids.
enum Column {
    colRevenue = 0,
    colDescription = 1,
    colGross = 2,
    colPHIC = 3,
    colReportItem = 4,
    colReportOrder = 5,
    colDiscount = 6,
    colNetFlag = 7,
    colRate = 8,
    colItem = 9,
    colLocation = 10,
    colWardRate = 11,
    colSpecialPicture = 12,
    colProblem = 13,
};

// A discount type list entry: two-letter code, two separator characters, name.
struct DiscountTypeEntry {
    QString code;
    QString name;
};
DiscountTypeEntry parseTypeEntry(const QString& entry);

// The text as a number when it is numeric (grouping allowed), else 0.
double NumericValue(const QString& text);
// The same as an exact amount.
Money NumericAmount(const QString& text);

// Round2: half to even on the exact decimal value.
Money round2(Money amount);
// "0.00", "#,##0.00" (half away from zero) and the plain decimal text ("2000", "-250.5").
QString format2(Money amount);
QString formatGrouped(Money amount);
QString plainText(Money amount);

// CF and PW take the fixed senior rate.
bool isSeniorType(const QString& type);
// The rate of a Compute run: 0.2 for CF and PW, else the typed percentage.
double computeRate(const QString& type, const QString& rateText);
// The rate the item-group starters pass: 0.2 for CF only.
double groupRate(const QString& type, const QString& rateText);
// The rate box's up-down step within 0..100; nullopt (refused) outside.
std::optional<int> stepRate(const QString& rateText, int step);

struct RateRow {
    QString revenueId;
    double rate = 0;        // percent
    QString netFlag;        // "Y": net of PHIC
    double specialRate = 0; // percent, special items
};

struct LineRate {
    double rate = 0;
    QString flag = QStringLiteral("N");
};
// The rate and net-of-PHIC flag of a line. Without rate rows every line takes the run's rate;
// with rows the first row of the line's revenue code decides (a special item's own per-item
// rate first when it has one, `perItemRate` in percent).
LineRate lineRateOf(const QVector<RateRow>& rows, double runRate, const QString& revenueId,
                    bool special, std::optional<double> perItemRate);

// What the line discount reads of a charge line.
struct ChargeLine {
    QString revenueId;
    QString reportItem;
    Money charges;
    Money phic;
    Money seniorDiscount;
    Money gsisDiscount;
    Money wardRate;
};
// The line's discount by the first rule that applies: the server's senior discount (when
// `seniorRule`), the GSIS laboratory rule of client PRV, nothing on other than discountable
// lines, client RAVO's capped rate, and the rate on the gross (QEN: ward rate) or net of PHIC.
Money lineDiscount(const ChargeLine& line, const QString& type, const QString& clientCode,
                   bool seniorRule, double rate, const QString& netFlag);

// The room-accommodation limits of a discount type for one room line.
struct RoomRange {
    Money classRate;
    Money roomRate;
    double noOfDays = 0;
    double beyondPercent = 0;
    double raDays = 0;
    Money net; // the line's charges less PHIC
};
// Discounted in full up to the cap (room rate x covered days when the class rate is dearer,
// else class rate x the days charged within the limit), plus the beyond percentage of the
// remainder when the stay is longer than the limit.
Money roomRangeDiscount(const RoomRange& range);
// The supplies and medicines groups cap at the cheaper rate x the limit and add the beyond
// percentage whatever the stay.
Money groupRoomRangeDiscount(const RoomRange& range);

// A typed line discount, accepted only as a number from 0 up to the line's charges.
std::optional<Money> acceptedEntry(const QString& entry, const QString& chargesText);
// A total box corrected by a line's change, written "#,##0.00" as the boxes show totals.
QString adjustedTotal(const QString& total, Money oldValue, Money newValue);

// Re-prices every discountable line at `rate` net of PHIC and corrects the discount total, and
// the doctors' fee total on "MD" lines, by each line's change; other lines lose their discount.
void ApplyRateToRows(QVector<QStringList>& rows, double rate, QString& discountTotal,
                     QString& profDiscountTotal);

// "I" for an admission (numeric number), "O" for a visit.
QString patientKind(const QString& idNum);
QString controlNumber(qint32 number);

// A saved detail line: a description and a discount other than "0.00" or empty.
bool isStoredLine(const QStringList& row);

struct SplitLine {
    QString code;
    Money amount;
};
// The hospital part of a separate-claim discount per problem code, in posting order: "MAIN"
// (lines without a code) first, then the codes in reverse of `codes`. Doctors' fee lines are
// posted on their own and stay out of the sums.
QVector<SplitLine> splitLines(const QVector<QStringList>& rows, const QStringList& codes);

} // namespace discounts
