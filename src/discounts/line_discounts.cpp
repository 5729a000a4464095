/*
 * Builds the discount rows of one charge group. Rate rows and charge lines come from billing
 * procedures, and each line gets its rate, net flag and discount, plus a room-range discount on RA
 * lines. The four LineGroup factories choose the per-item search, whether the group is the main
 * grid, two sets of discount types (one forcing the N net flag, one choosing the senior rule) and
 * whether room ranges use the group cap. ComputeLineDiscounts returns one text row per line, a
 * parallel list of special flags, and the running totals.
 */
#include "discounts/line_discounts.h"

#include "base/convert.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "discounts/room_discount_lookups.h"

namespace discounts {

namespace {

// Base name of the search; the per-item and PPCODE searches append suffixes to it.
const QString kSearch = QStringLiteral("Billing..spBilling_SearchItemsForDiscount");

QVector<RateRow> rateRows(db::Connection& c, const LineRun& run) {
    // One RateRow per record, taken from its first four fields in order; the fourth argument is
    // always empty.
    db::Recordset rs = c.call(QStringLiteral("BILLING..sp_Billing_LoadDiscountRates"),
                              {run.type, run.account, run.subType, QString()});
    QVector<RateRow> rows;
    for (; !rs.eof(); rs.next())
        rows.push_back({base::toText(rs.field(0)), base::toDouble(rs.field(1)),
                        base::toText(rs.field(2)), base::toDouble(rs.field(3))});
    return rows;
}

db::Recordset chargeLines(db::Connection& c, const LineRun& run, const LineGroup& group) {
    // Per-item runs first call the senior-discount insert, whose result is discarded, and then
    // search with the group's own per-item procedure.
    if (run.perItem) {
        c.call(QStringLiteral("Billing..Billing_InsertSeniorDiscount"),
               {run.idNum, QString(), run.type});
        return c.call(group.perItemSearch, {run.idNum, QString(), run.type});
    }
    // The main grid with PHIC SOA switched on uses the PPCODE search, adding "A" for senior types.
    if (group.mainGrid && run.activatePHICSOA == 1)
        return c.call(kSearch + QStringLiteral("_PPCODE"),
                      {run.idNum, QString(), run.type,
                       isSeniorType(run.type) ? QStringLiteral("A") : QString()});
    return c.call(kSearch, {run.idNum, QString(), run.type});
}

// A formatted amount read back is the formatted value.
Money asFormatted(Money amount) {
    // For example, 12.345 becomes 12.35 and -12.345 becomes -12.35.
    return amount.roundHalfAwayFromZero(2);
}

} // namespace

// Only this group sets mainGrid, which adds the extra columns, the PPCODE search, the VAT sum and
// the special marker in the problem column.
LineGroup LineGroup::main() {
    return {kSearch + QStringLiteral("_PerItem"),
            true,
            {QStringLiteral("CF")},
            {QStringLiteral("CF"), QStringLiteral("PW")},
            false};
}

LineGroup LineGroup::supplies() {
    // Supplies and medicines use the group room cap; main and procedures do not.
    return {kSearch + QStringLiteral("_PerItem_CS"),
            false,
            {QStringLiteral("CF"), QStringLiteral("PW")},
            {QStringLiteral("CF")},
            true};
}

LineGroup LineGroup::medicines() {
    return {kSearch + QStringLiteral("_PerItem_PH"),
            false,
            {QStringLiteral("CF")},
            {QStringLiteral("CF")},
            true};
}

LineGroup LineGroup::procedures() {
    return {kSearch + QStringLiteral("_PerItem_Proc"),
            false,
            {QStringLiteral("CF")},
            {QStringLiteral("CF")},
            false};
}

LineResult ComputeLineDiscounts(db::Connection& c, RoomDiscountLookups& lookups, const LineRun& run,
                                const LineGroup& group) {
    LineResult result;
    // The main grid gets 15 columns when PHIC SOA is on (room for the PPCODE column) and 14 when
    // it is off; every other group gets 13.
    result.columns = group.mainGrid ? (run.activatePHICSOA == 1 ? 15 : 14) : 13;
    const QVector<RateRow> rates = rateRows(c, run);
    db::Recordset lines = chargeLines(c, run, group);
    const bool problemCodes = group.mainGrid && run.activatePHICSOA == 1;

    for (; !lines.eof(); lines.next()) {
        QStringList row(result.columns);
        const QString revenueId = lines.text("RevenueID");
        const QString reportItem = base::toText(lines.field("ReportItem"));
        // Only lines whose ReportItem is "Y" get an indented description, a shown discount and a
        // place in total charges.
        const bool discountable = reportItem == QLatin1String("Y");
        row[colRevenue] = revenueId;
        if (problemCodes)
            row[colProblem] = lines.text("PPCODE");

        bool special = false;
        // Without any rate rows, every line takes the run's rate with flag N.
        LineRate lineRate{run.rate, QStringLiteral("N")};
        if (!rates.isEmpty()) {
            // On per-item runs the special flag and item ID are read here because the per-item
            // rate lookup needs the item ID; colItem is set again further down.
            if (run.perItem) {
                special = base::toText(lines.field("IsSpecial")) == QLatin1String("1");
                row[colItem] = base::toText(lines.field("ItemID"));
            }
            // The per-item rate is passed only when the lookup says this item has one.
            const bool perItemRate = lookups.IsDiscountPerItem(run.type, revenueId, row[colItem]);
            lineRate = lineRateOf(rates, run.rate, revenueId, special,
                                  perItemRate ? std::optional(lookups.mPerItemRate) : std::nullopt);
        }
        row[colNetFlag] =
            group.netFlagNTypes.contains(run.type) ? QStringLiteral("N") : lineRate.flag;
        // The rate is shown as a percentage with four decimals, so 0.05 becomes "5.0000".
        row[colRate] = base::formatNumber(lineRate.rate * 100, QStringLiteral("0.0000"));

        const QString description = lines.text("Description");
        row[colDescription] = discountable ? QStringLiteral("    ") + description : description;
        const Money charges = lines.money("Charges");
        const Money phic = lines.money("PHIC");
        row[colGross] = format2(charges);
        row[colPHIC] = format2(phic);
        row[colReportItem] = reportItem;
        row[colReportOrder] = base::toText(lines.field("ReportOrder"));
        if (run.perItem) {
            row[colItem] = base::toText(lines.field("ItemID"));
            row[colLocation] = base::toText(lines.field("LocationID"));
        } else {
            // Outside per-item runs, only MD lines keep their item ID.
            row[colItem] = revenueId == QLatin1String("MD") ? lines.text("ItemID") : QString();
        }
        if (run.clientCode == QLatin1String("QEN"))
            row[colWardRate] = base::toText(lines.field("WardRate"));
        // On the main grid a special line's problem column becomes "1", replacing any PPCODE
        // written earlier.
        if (!row[colDescription].isEmpty() && special && group.mainGrid)
            row[colProblem] = QStringLiteral("1");

        // VAT is summed only when all of these hold: main grid, auto-VAT flag 1, a senior type, a
        // CS or PH line, and the VAT box ticked. Each amount is rounded to two places first.
        if (group.mainGrid && run.activateAutoVatPharmacy == 1 && isSeniorType(run.type) &&
            (revenueId == QLatin1String("CS") || revenueId == QLatin1String("PH")) && run.vatTicked)
            result.vat += asFormatted(lines.money("ComputedVat"));

        const ChargeLine line{revenueId,
                              reportItem,
                              charges,
                              phic,
                              lines.money("SeniorDiscount"),
                              lines.money("GSISDiscount"),
                              lines.money("WardRate")};
        const Money discount =
            lineDiscount(line, run.type, run.clientCode, group.seniorRuleTypes.contains(run.type),
                         lineRate.rate, row[colNetFlag]);
        // The professional discount takes the line's own senior discount for CF, and the computed
        // discount for other types, both rounded to two places.
        if (revenueId == QLatin1String("MD"))
            result.profDiscount += run.type == QLatin1String("CF") ? round2(line.seniorDiscount)
                                                                   : asFormatted(discount);
        // A line that is not discountable shows no discount, but its computed amount still counts
        // toward the professional discount above.
        row[colDiscount] = discountable ? format2(discount) : QString();

        if (run.allowDiscountRange) {
            // The first two letters of the type text, upper-cased, pick the room class; "Senior"
            // gives "SE".
            const QString code = run.typeText.left(2).toUpper().trimmed();
            const QString roomClass = lookups.GetRoomClassID(code);
            if (revenueId == QLatin1String("RA") && !roomClass.isEmpty()) {
                lookups.DiscountSettings(code);
                RoomRange range;
                range.classRate = Money::fromDouble(lookups.GetRoomClassRate(roomClass));
                range.roomRate = Money::fromDouble(lookups.GetRoomRate(run.roomText));
                range.noOfDays = lookups.mRANoOfDays;
                range.beyondPercent = lookups.mRABeyondDiscount;
                // Net is gross minus PHIC, parsed back from the row's formatted texts.
                range.net = NumericAmount(row[colGross]) - NumericAmount(row[colPHIC]);
                if (!group.groupRoomCap)
                    range.raDays = lookups.GetRADays(run.idNumText);
                // The room-range result replaces the discount computed above.
                row[colDiscount] = plainText(group.groupRoomCap ? groupRoomRangeDiscount(range)
                                                                : roomRangeDiscount(range));
            }
        }

        // Charges count only on discountable lines, while PHIC counts on every line.
        if (discountable)
            result.totalCharges += charges;
        result.totalPHIC += phic;
        // The discount total is parsed from the row's text, so it includes a room-range
        // replacement and treats a blank cell as NumericAmount does.
        result.totalDiscount += NumericAmount(row[colDiscount]);
        result.rows.push_back(row);
        // special stays index-aligned with rows, one flag per line.
        result.special.push_back(special);
    }
    return result;
}

} // namespace discounts
