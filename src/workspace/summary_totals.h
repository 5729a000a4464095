#pragma once

#include <QString>
#include <QStringList>

namespace workspace {

// An amount read back from a box: the text formatted "0.00" (which drops digit grouping and
// rounds half away from zero), then its leading number; text that is no number reads 0.
double readTwoDecimals(const QString& text);
// An amount as the workspaces show it: "#,##0.00", "-" before a negative.
QString amountText(double value);

struct SummaryTotalsInput {
    QString amountCharges;
    QString phicCharges;
    QString excessCharges;
    QString amountPayments;
    double medicalFee = 0;
    // The amounts of every guarantor slot but the primary one.
    QStringList otherSlotAmounts;
};

struct SummaryTotals {
    QString totalCharges;
    QString totalPayment;
    QString totalMedicare;
    QString totalHospBill; // excess charges less payments
    QString profFee;
    // What falls on the primary account: hospital bill and professional fee, as shown, less
    // the other slots' amounts; never capped.
    QString primaryShare;
    // The out-patient workspaces' "AMOUNT DUE": hospital bill and professional fee, as shown.
    QString totalDue;
};

SummaryTotals computeSummaryTotals(const SummaryTotalsInput& input);

} // namespace workspace
