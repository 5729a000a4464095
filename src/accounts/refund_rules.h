#pragma once

#include "base/money.h"

#include <QString>
#include <QVector>

#include <optional>

namespace accounts {

// One refund-type option of the voucher window, by its position.
struct RefundOption {
    QString type;    // "A" to "J"
    QString caption;
    bool doctor;     // selecting it opens the doctor section
    QString preset;  // the description it proposes
};

inline constexpr int kRefundOptionCount = 9;

// The installation's outside lithotripsy provider, named by option 4 and its description.
QString lithotripsyProvider();

// The option at `index` (0 to 8).
const RefundOption& refundOption(int index);
// The option that shows a saved type ("D" shows as "C"); -1 for an unknown letter.
int optionOfType(const QString& type);

// "00000042B": the number in eight digits or more, then "B".
QString voucherNumberText(qint64 number);

// One bill line of a refund, in posting order.
struct RefundLine {
    QString revenueId;
    base::Money amount;
    QString doctor;
    QString kind; // "D" or "P"

    bool operator==(const RefundLine&) const = default;
};

struct RefundPosting {
    QVector<RefundLine> lines;
    // The specification row's revenue code, for the types E to H; empty otherwise.
    QString specificationCode;
};

// The lines of a refund of `type` (after the C-to-D rule); `matchCode` is the code type I
// posts its payment under.
RefundPosting refundLines(const QString& type, const base::Money& amount,
                          const base::Money& payment, const base::Money& tax,
                          const QString& doctor, const QString& matchCode);

// Type C with a tax above zero is type D.
QString typeWithTax(const QString& type, const base::Money& tax);

// The code type I posts its payment under: with the match switched on, the match row's code
// ("" stays ""), else "RD".
QString matchCode(bool matchActive, const std::optional<QString>& matchRow);

// What New proposes as the amount, from the "Net Hospital Bill" display.
QString defaultRefundAmount(const QString& netBillText);

// The doctor section's payment and tax after the withholding question.
struct Withholding {
    QString tax;
    QString payment;
};
// `rate` is the doctor's rate row (none: not subject); `withhold` the clerk's answer.
Withholding withholding(const QString& amountText, const std::optional<double>& rate,
                        const QString& clientCode, bool withhold);

// The report of a voucher for the chosen printer.
QString refundReportFile(const QString& printerName);

// A refused field: the message, and the text the field gets back.
struct FieldRefusal {
    QString message;
    QString resetText;
};
std::optional<FieldRefusal> checkRefundAmount(const QString& amountText,
                                              const QString& netBillText);
std::optional<FieldRefusal> checkRefundPayment(const QString& amountText,
                                               const QString& paymentText,
                                               const QString& taxText);
std::optional<FieldRefusal> checkRefundTax(const QString& amountText, const QString& paymentText,
                                           const QString& taxText);

// A box of the voucher as an amount; what is not one counts as 0 (its check refuses it first).
base::Money typedRefundAmount(const QString& text);

// A new voucher above what the bill has left to refund.
QString aboveWhatIsLeftMessage(const base::Money& left);

} // namespace accounts
