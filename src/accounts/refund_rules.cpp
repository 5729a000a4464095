/*
 * Pure rules for the refund voucher window, with no database access: the nine refund-type options
 * and how a saved type letter maps back to one of them, the voucher number text, the bill lines a
 * refund posts, the proposed amount, the split of an amount into doctor payment and withholding
 * tax, and the checks on the amount, payment and tax boxes. The store hands in amounts and codes
 * and posts whatever refundLines returns. The boxes hold text, so every amount goes through
 * base::parseAmount, and text it rejects counts as zero in the sums.
 */
#include "accounts/refund_rules.h"

#include "app/text_helpers.h"
#include "base/numbers.h"
#include "base/typed_amount.h"

namespace accounts {

namespace {

using base::Money;

const QString kMoneyFormat = QStringLiteral("#,##0.00");

// Text that base::parseAmount rejects becomes a zero amount instead of an error, so the sum checks
// below never fail on bad text alone.
Money amountOf(const QString& text) {
    return base::parseAmount(text).value_or(Money());
}

const QString kInvalidEntry = QStringLiteral("Invalid entry.");

const QString kTotalTooHigh =
    QStringLiteral("Total of Payment and WithHolding Tax cannot be greater than Refund Amount.");

} // namespace

QString lithotripsyProvider() {
    return QStringLiteral("Southern Luzon Lithotripsy Center");
}

const RefundOption& refundOption(int index) {
    static const RefundOption options[kRefundOptionCount] = {
        {QStringLiteral("A"), QStringLiteral("&Hospital Payment Only"), false, {}},
        {QStringLiteral("B"), QStringLiteral("&Medicare Payment Only"), false, {}},
        {QStringLiteral("C"), QStringLiteral("To P&rof. Fee Payment"), true, {}},
        {QStringLiteral("H"),
         QStringLiteral("Excess payment for Special Procedures and others (done outside "
                        "Hospital)"),
         false, QStringLiteral("PAYMENT FOR SPECIAL PROCEDURES")},
        {QStringLiteral("E"), QStringLiteral("Payment to ") + lithotripsyProvider(), false,
         QStringLiteral("PAYMENT TO ") + lithotripsyProvider().toUpper()},
        {QStringLiteral("F"), QStringLiteral("Payment for Doctor's Materials"), true,
         QStringLiteral("PAYMENT FOR DOCTOR`S MATERIALS & SUPPLIES")},
        {QStringLiteral("G"), QStringLiteral("Payment for Doctor's Medicines"), true,
         QStringLiteral("PAYMENT FOR DOCTOR`S MEDICINES")},
        {QStringLiteral("I"), QStringLiteral("Pr&of. Fee to Hospital Payment"), true, {}},
        {QStringLiteral("J"), QStringLiteral("&Prof. Fee Only"), true, {}},
    };
    // An index out of range is clamped rather than refused: -1 gives option 0 ("A") and 12 gives
    // option 8 ("J").
    return options[qBound(0, index, kRefundOptionCount - 1)];
}

int optionOfType(const QString& type) {
    // The letter is trimmed and upper-cased first, so " e " finds option 4; the first option whose
    // type matches wins.
    const QString letter = type.trimmed().toUpper();
    // Type D is stored for a type C refund that carries tax and has no option of its own, so it
    // shows on option 2, the C option.
    if (letter == QLatin1String("D"))
        return 2;
    for (int i = 0; i < kRefundOptionCount; ++i)
        if (refundOption(i).type == letter)
            return i;
    return -1;
}

QString voucherNumberText(qint64 number) {
    // The number is zero-padded to eight base-10 digits, so 42 gives "00000042B", and a nine-digit
    // number keeps all nine digits.
    return QStringLiteral("%1B").arg(number, 8, 10, QLatin1Char('0'));
}

QString typeWithTax(const QString& type, const Money& tax) {
    // Only C changes; a C with zero tax, and every other type, comes back as it was passed.
    return type == QLatin1String("C") && tax > Money() ? QStringLiteral("D") : type;
}

RefundPosting refundLines(const QString& type, const Money& amount, const Money& payment,
                          const Money& tax, const QString& doctor, const QString& matchCode) {
    RefundPosting posting;
    auto& lines = posting.lines;
    const QString debit = QStringLiteral("D"), doctorLine = QStringLiteral("P");
    if (type == QLatin1String("I") || type == QLatin1String("J"))
        lines.push_back({QStringLiteral("FP"), -amount, doctor, debit});
    else if (type == QLatin1String("B"))
        lines.push_back({QStringLiteral("99"), amount, doctor, debit});
    else
        lines.push_back({QStringLiteral("RV"), amount, doctor, debit});
    // Worked example for type D with amount 1,000, payment 900 and tax 100: RV 1,000 (D), then FP
    // 900 (P), then WD 100 (P), in that order.
    if (type == QLatin1String("C") || type == QLatin1String("D"))
        lines.push_back({QStringLiteral("FP"), payment, doctor, doctorLine});
    if (type == QLatin1String("D"))
        lines.push_back({QStringLiteral("WD"), tax, doctor, doctorLine});
    if (type == QLatin1String("I"))
        lines.push_back({matchCode, payment, doctor, doctorLine});
    static const QHash<QString, QString> specialCodes{{QStringLiteral("E"), QStringLiteral("CA")},
                                                      {QStringLiteral("F"), QStringLiteral("MT")},
                                                      {QStringLiteral("G"), QStringLiteral("DX")},
                                                      {QStringLiteral("H"), QStringLiteral("SP")}};
    // Types E to H add a second debit line with the amount negated and no doctor. Type E with
    // amount 500 gives RV 500 and then CA -500, and sets specificationCode to CA for the store's
    // specification row.
    if (specialCodes.contains(type)) {
        posting.specificationCode = specialCodes.value(type);
        lines.push_back({posting.specificationCode, -amount, QString(), debit});
    }
    return posting;
}

QString matchCode(bool matchActive, const std::optional<QString>& matchRow) {
    // The match row's code is used only when the match is on, and it is taken as it stands, even
    // when empty.
    return matchActive && matchRow ? *matchRow : QStringLiteral("RD");
}

QString defaultRefundAmount(const QString& netBillText) {
    const double net = app::ToDouble(netBillText);
    // A negative net bill is a credit and is proposed as a positive amount, so -1,234.5 proposes
    // "1,234.50". A zero net bill, or one that still owes, proposes "0.00".
    return net >= 0 ? QStringLiteral("0.00")
                    : base::formatNumber(-net, QStringLiteral("###,###,###,###,##0.00"));
}

Withholding withholding(const QString& amountText, const std::optional<double>& rate,
                        const QString& clientCode, bool withhold) {
    // When there is no withhold answer or no rate row, the tax is zero and the payment is the
    // amount text exactly as typed, without reformatting.
    if (!withhold || !rate)
        return {QStringLiteral("0.00"), amountText};
    const Money amount = amountOf(amountText);
    // One client code is never taxed, even when the clerk withholds. For anyone else, an amount of
    // 1,000 at rate 0.1 gives tax "100.00" and payment "900.00".
    const QString tax = clientCode == QLatin1String("HELOS")
                            ? QStringLiteral("0.00")
                            : base::formatNumber(amount * *rate, kMoneyFormat);
    // From the tax as shown, so that payment and tax add up to the amount.
    return {tax, base::formatNumber(amount - amountOf(tax), kMoneyFormat)};
}

QString refundReportFile(const QString& printerName) {
    // One printer name selects its own report file; every other name gets the default report.
    return printerName == QLatin1String("hp LaserJet 1320") ? QStringLiteral("HP_RefundVoucher.rpt")
                                                            : QStringLiteral("RefundVoucher.rpt");
}

std::optional<FieldRefusal> checkRefundAmount(const QString& amountText,
                                              const QString& netBillText) {
    const auto amount = base::parseAmount(amountText);
    // Blank text is not a format error here and falls through to the zero check. Text that will
    // not parse is refused, and the box keeps what was typed.
    if (!amount && !amountText.trimmed().isEmpty())
        return FieldRefusal{base::amountRefusedMessage(), amountText};
    // Blank, zero and negative amounts all get the zero message, and the box is reset to the net
    // bill text.
    if (amount.value_or(Money()) <= Money())
        return FieldRefusal{QStringLiteral("Zero (0) amount is not allowed."), netBillText};
    return std::nullopt;
}

std::optional<FieldRefusal> checkRefundPayment(const QString& amountText,
                                               const QString& paymentText,
                                               const QString& taxText) {
    // A negative payment fails parsing and the box keeps its text. Next, tax plus payment must not
    // exceed the amount: with amount 1,000 and tax 100, a payment of 950 is refused and the amount
    // box gets its own text back.
    if (!base::parseAmount(paymentText, {.negative = false}))
        return FieldRefusal{kInvalidEntry, paymentText};
    if (amountOf(amountText) < amountOf(taxText) + amountOf(paymentText))
        return FieldRefusal{kTotalTooHigh, amountText};
    return std::nullopt;
}

std::optional<FieldRefusal> checkRefundTax(const QString& amountText, const QString& paymentText,
                                           const QString& taxText) {
    if (!base::parseAmount(taxText, {.negative = false}))
        return FieldRefusal{kInvalidEntry, taxText};
    // The same sum rule as the payment check, except that the refused tax box is reset to "0.00".
    if (amountOf(amountText) < amountOf(taxText) + amountOf(paymentText))
        return FieldRefusal{kTotalTooHigh, QStringLiteral("0.00")};
    return std::nullopt;
}

base::Money typedRefundAmount(const QString& text) {
    return amountOf(text);
}

QString aboveWhatIsLeftMessage(const base::Money& left) {
    // The amount left is grouped with two decimals, so 2500 shows as 2,500.00.
    return QStringLiteral("Amount to Refund cannot be greater than what is left to refund: %1.")
        .arg(base::formatNumber(left, kMoneyFormat));
}

} // namespace accounts
