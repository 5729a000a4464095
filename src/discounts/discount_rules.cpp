/*
 * Keeps the discount computation as pure functions over grid rows and amounts. These cover parsing
 * typed numbers, rounding and the text forms of Money, picking each line's rate, the line and
 * room-range discount formulas, correcting totals as lines change, and splitting a separate-claim
 * discount. Grid rows are QStringLists indexed by the Column enum. cell() reads past a row's end
 * as empty text, so short rows read as blanks. Amounts stay in Money, and only rates are doubles.
 */
#include "discounts/discount_rules.h"

#include "base/numbers.h"
#include "base/typed_amount.h"

#include <algorithm>

namespace discounts {

namespace {

QString cell(const QStringList& row, int column) {
    return row.value(column);
}

} // namespace

DiscountTypeEntry parseTypeEntry(const QString& entry) {
    return {entry.left(2).toUpper(), entry.mid(4).toUpper()};
}

double NumericValue(const QString& text) {
    return base::toNumber(text);
}

Money NumericAmount(const QString& text) {
    // Commas are removed only after isNumeric accepts the text, so "1,234.50" gives 1234.50 and
    // "abc" gives zero.
    return base::isNumeric(text) ? Money::fromString(text.trimmed().remove(QLatin1Char(',')))
                                 : Money();
}

Money round2(Money amount) {
    return amount.roundTo(2);
}

QString format2(Money amount) {
    return amount.toString();
}

QString formatGrouped(Money amount) {
    return base::formatNumber(amount, QStringLiteral("#,##0.00"));
}

QString plainText(Money amount) {
    // Worked: "2000.0000" loses its zeros and then the point, giving "2000"; "-250.5000" gives
    // "-250.5"; a negative zero ends as "-0" and is returned as "0".
    QString text = amount.toFixed4();
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

bool isSeniorType(const QString& type) {
    return type == QLatin1String("CF") || type == QLatin1String("PW");
}

double computeRate(const QString& type, const QString& rateText) {
    return isSeniorType(type) ? 0.2 : NumericValue(rateText) / 100.0;
}

double groupRate(const QString& type, const QString& rateText) {
    // PW takes the typed rate here, unlike in computeRate.
    return type == QLatin1String("CF") ? 0.2 : NumericValue(rateText) / 100.0;
}

std::optional<int> stepRate(const QString& rateText, int step) {
    // From 99, a step of +1 gives 100, which is allowed. From 100 it gives 101, which is refused.
    // int() truncates, so 12.5 + 1 gives 13.
    const double next = NumericValue(rateText) + step;
    if (next < 0 || next > 100)
        return std::nullopt;
    return int(next);
}

LineRate lineRateOf(const QVector<RateRow>& rows, double runRate, const QString& revenueId,
                    bool special, std::optional<double> perItemRate) {
    // With no rate rows, every line takes the run's rate with flag "N", special or not.
    if (rows.isEmpty())
        return {runRate, QStringLiteral("N")};
    const auto match = std::find_if(rows.begin(), rows.end(),
                                    [&](const RateRow& r) { return r.revenueId == revenueId; });
    LineRate result{0, QStringLiteral("N")};
    // A special line with its own rate uses it even when no row matches. A matching row then
    // supplies only the flag.
    if (special && perItemRate) {
        result.rate = *perItemRate * 0.01;
        if (match != rows.end())
            result.flag = match->netFlag;
        return result;
    }
    // When no row matches, the line gets rate 0 and flag "N".
    if (match == rows.end())
        return result;
    result.rate = (special ? match->specialRate : match->rate) * 0.01;
    result.flag = match->netFlag;
    return result;
}

Money lineDiscount(const ChargeLine& line, const QString& type, const QString& clientCode,
                   bool seniorRule, double rate, const QString& netFlag) {
    if (seniorRule)
        return round2(line.seniorDiscount);
    // This rule is checked before the report-item test, so a matching laboratory line gets its
    // amount unrounded even when not marked "Y".
    if (line.revenueId == QLatin1String("LB") && clientCode == QLatin1String("PRV") &&
        type == QLatin1String("GD"))
        return line.gsisDiscount;
    if (line.reportItem != QLatin1String("Y"))
        return Money();
    if (clientCode == QLatin1String("RAVO")) {
        // Worked: charges 1000, PHIC 900 and rate 0.2 give 200, capped to the net of 100. A zero
        // net gives 0.
        const Money net = line.charges - line.phic;
        if (net.isZero())
            return Money();
        const Money x = round2(line.charges * rate);
        return x > net ? net : x;
    }
    const Money base = clientCode == QLatin1String("QEN") ? line.wardRate : line.charges;
    // Worked: base 1000, PHIC 400 and rate 0.2 give 120 with flag "Y", and 200 otherwise.
    return netFlag == QLatin1String("Y") ? round2((base - line.phic) * rate) : round2(base * rate);
}

Money roomRangeDiscount(const RoomRange& r) {
    // Worked: class 1500, room 1000 and 3 days give a cap of 3000. Class 800, room 1000, raDays 5
    // and noOfDays 3 give 800 x 3 = 2400.
    const Money cap = r.classRate > r.roomRate ? r.roomRate * r.noOfDays
                                               : r.classRate * std::min(r.raDays, r.noOfDays);
    Money value = r.net < cap ? r.net : cap;
    // Worked: net 3000, value 2400 and beyond 10 % add 60, giving 2460. This happens only when
    // raDays exceeds noOfDays.
    if (r.beyondPercent != 0 && r.raDays > r.noOfDays)
        value += (r.net - value) * (r.beyondPercent / 100.0);
    return value;
}

Money groupRoomRangeDiscount(const RoomRange& r) {
    const Money cap = std::min(r.classRate, r.roomRate) * r.noOfDays;
    Money value = r.net < cap ? r.net : cap;
    if (r.beyondPercent != 0)
        value += (r.net - value) * (r.beyondPercent / 100.0);
    return value;
}

std::optional<Money> acceptedEntry(const QString& entry, const QString& chargesText) {
    const std::optional<Money> value = base::parseAmount(entry);
    // Refuses non-numbers, negatives and amounts above the line's charges. An entry equal to the
    // charges passes.
    if (!value || *value < Money() || *value > NumericAmount(chargesText))
        return std::nullopt;
    return value;
}

QString adjustedTotal(const QString& total, Money oldValue, Money newValue) {
    // Worked: total "1,000.00", old 100 and new 150 give "1,050.00".
    return formatGrouped(NumericAmount(total) - oldValue + newValue);
}

void ApplyRateToRows(QVector<QStringList>& rows, double rate, QString& discountTotal,
                     QString& profDiscountTotal) {
    for (QStringList& row : rows) {
        // Rows too short to hold a discount cell are left untouched.
        if (row.size() <= colDiscount)
            continue;
        if (row[colReportItem].trimmed() != QLatin1String("Y")) {
            row[colDiscount].clear();
            continue;
        }
        const Money old = NumericAmount(row[colDiscount]);
        row[colDiscount] =
            format2(round2((NumericAmount(row[colGross]) - NumericAmount(row[colPHIC])) * rate));
        // The new amount is read back from the formatted cell, so the totals move by exactly what
        // the cell shows.
        const Money now = NumericAmount(row[colDiscount]);
        discountTotal = adjustedTotal(discountTotal, old, now);
        if (row[colRevenue].trimmed() == QLatin1String("MD"))
            profDiscountTotal = adjustedTotal(profDiscountTotal, old, now);
    }
}

QString patientKind(const QString& idNum) {
    return base::isNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O");
}

QString controlNumber(qint32 number) {
    return QStringLiteral("D") + QString::number(number);
}

bool isStoredLine(const QStringList& row) {
    const QString discount = cell(row, colDiscount).trimmed();
    return !cell(row, colDescription).trimmed().isEmpty() && !discount.isEmpty() &&
           discount != QLatin1String("0.00");
}

QVector<SplitLine> splitLines(const QVector<QStringList>& rows, const QStringList& codes) {
    const auto sum = [&](const auto& belongs) {
        Money total;
        for (const QStringList& row : rows)
            if (!cell(row, colDescription).trimmed().isEmpty() &&
                cell(row, colRevenue).trimmed() != QLatin1String("MD") && belongs(row))
                total += NumericAmount(cell(row, colDiscount));
        return total;
    };
    QVector<SplitLine> lines;
    // A line counts toward MAIN when its trimmed problem cell is blank. A code's lines must match
    // the code untrimmed. MD lines and lines without a description are never summed.
    lines.push_back({QStringLiteral("MAIN"), sum([](const QStringList& row) {
                         return cell(row, colProblem).trimmed().isEmpty();
                     })});
    // Codes are walked from last to first, so codes {A, B} give MAIN, B, A.
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
        const QString code = *it;
        lines.push_back(
            {code, sum([&](const QStringList& row) { return cell(row, colProblem) == code; })});
    }
    return lines;
}

} // namespace discounts
