/*
 * Turns the summary lists' total texts into the page's figures. Each amount is read back through
 * readTwoDecimals, so the arithmetic uses the figures as shown.
 */
#include "workspace/summary_totals.h"

#include "base/numbers.h"

namespace workspace {

double readTwoDecimals(const QString& text) {
    const auto number = base::parseNumber(text);
    return base::leadingNumber(number ? base::formatNumber(*number, QStringLiteral("0.00")) : text);
}

QString amountText(double value) {
    return base::formatNumber(value, QStringLiteral("#,##0.00"));
}

// Example: excess "12,345.67", payments "2,000.00", medicalFee 1500 and one other slot "3,000.00"
// give a hospital bill of "10,345.67", a fee of "1,500.00", a primary share of "8,845.67" and a
// total due of "11,845.67".
SummaryTotals computeSummaryTotals(const SummaryTotalsInput& in) {
    SummaryTotals out;
    out.totalCharges = in.amountCharges;
    out.totalPayment = in.amountPayments;
    out.totalMedicare = in.phicCharges;
    out.totalHospBill =
        amountText(readTwoDecimals(in.excessCharges) - readTwoDecimals(in.amountPayments));
    out.profFee = amountText(in.medicalFee);
    // The shown figures, not the full-precision ones, make up the share.
    double share = readTwoDecimals(out.profFee) + readTwoDecimals(out.totalHospBill);
    for (const QString& slot : in.otherSlotAmounts)
        share -= readTwoDecimals(slot);
    out.primaryShare = amountText(share);
    out.totalDue = amountText(readTwoDecimals(out.totalHospBill) + readTwoDecimals(out.profFee));
    return out;
}

} // namespace workspace
