/*
 * Pure rules for the account-maintenance screens: they pick stored-procedure names, build the
 * texts the boxes show, decide what a chosen row or a typed value leads to, and total the
 * room-transfer lines. No function keeps state, so they can be called in any order. The store uses
 * consolidationCalls, hourlyRate, postsLine and debitMemo to shape its writes. The screens take
 * the rest for display.
 */
#include "accounts/maintenance_rules.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "ui/cell_values.h"

namespace accounts {

using base::Money;

QString confinementBillProcedure(const QString& number) {
    // The leading "P" is checked first, so a number such as "P123B" gets the package procedure and
    // not the out-patient one.
    if (number.startsWith(QLatin1Char('P')))
        return QStringLiteral("Billing..sp_PARS_LoadConfinementBill_GUTE");
    if (number.endsWith(QLatin1Char('B')))
        return QStringLiteral("Billing..sp_PARS_LoadConfinementBill_OutPatient");
    return QStringLiteral("Billing..sp_PARS_LoadConfinementBill");
}

QString companyText(const QString& account, const QString& company) {
    // Only the separator depends on the trimmed account, and the account itself is kept as typed.
    // For example, ("12", "ACME") gives "12 - ACME" and ("", "ACME") gives "ACME".
    return account + (account.trimmed().isEmpty() ? QString() : QStringLiteral(" - ")) + company;
}

QString dateText(const QDateTime& date) {
    return date.isValid() ? base::formatDateTime(date, QStringLiteral("MM/dd/yyyy")) : QString();
}

bool zeroConsolidation(const QString& visitTotal, const QString& visitHospitalBill) {
    // A text such as "0.00" counts as zero here, as does "0".
    return base::leadingNumber(visitTotal) == 0 && base::leadingNumber(visitHospitalBill) == 0;
}

BillTotals billTotals(double hospitalBill, double medicalFee) {
    // Both parts become Money before they are added, so the shown total is the sum of the two
    // converted amounts. For example, 100.5 and 20 give a total of 120.5.
    const Money hb = Money::fromDouble(hospitalBill);
    const Money mf = Money::fromDouble(medicalFee);
    const auto shown = [](const Money& m) {
        return ui::shownText(QVariant::fromValue(m), ui::Shown::Amount);
    };
    return {shown(hb), shown(mf), shown(hb + mf)};
}

QVector<ConsolidationCall> consolidationCalls(int splitSwitch, const Money& hospitalBill,
                                              const Money& medicalFee) {
    // For example, a hospital bill of 1000 and a fee of 250 give one call of 1250 for switch 0.
    // Any other value, including a negative one, gives an HB call of 1000 and a PF call of 250.
    if (splitSwitch == 0)
        return {{QStringLiteral("Billing..sp_BILLING_Consolidate"), hospitalBill + medicalFee}};
    return {{QStringLiteral("Billing..sp_BILLING_Consolidate_HB"), hospitalBill},
            {QStringLiteral("Billing..sp_BILLING_Consolidate_PF"), medicalFee}};
}

WaitingListChoice chooseWaitingListRow(const QString& hospNum, const QString& idNum) {
    // An empty hospital number means no row was chosen, so the default NoRow with empty ids is
    // returned.
    if (hospNum.isEmpty())
        return {};
    // A numeric id marks an admission, which the caller opens. Any other id is reported as not an
    // admission, and both outcomes carry the ids.
    return {base::isNumeric(idNum) ? WaitingListChoice::Outcome::Open
                                   : WaitingListChoice::Outcome::NotAdmission,
            idNum, hospNum};
}

QString townText(const QString& town, const QString& province) {
    // Only the town is trimmed; the province is appended as given.
    return town.trimmed() + QStringLiteral(", ") + province;
}

CreditListRow creditListRow(const QVariant& billingDate, const QVariant& askCashBasis) {
    // A bill is open only when the date is present but its text is empty. A null date shows as
    // billed.
    const bool open = !billingDate.isNull() && billingDate.toString().isEmpty();
    return {open ? BillIcon::Open : BillIcon::Billed, askCashBasis.toInt() == 1};
}

int rateColumn(const QString& rateText) {
    static const QStringList rates{"Rate A", "Rate B", "Rate C", "Rate D",
                                   "Rate E", "Rate F", "Rate G", "Rate H"};
    const int at = rates.indexOf(rateText);
    // The match is exact and case-sensitive. For example, "Rate C" is at index 2 and gives column
    // 14.
    return at < 0 ? -1 : 12 + at;
}

std::optional<QString> repricedAmount(const QString& amountText, const QString& priceText) {
    const auto amount = base::parseNumber(amountText);
    const auto price = base::parseNumber(priceText);
    if (!amount || !price)
        return std::nullopt;
    // The price is returned trimmed. An amount of 0 counts as non-negative and takes the price as
    // it is. For amount -5, price "120" gives "-120" and price "-120" gives "120".
    const QString magnitude = priceText.trimmed();
    if (*amount >= 0)
        return magnitude;
    return magnitude.startsWith(QLatin1Char('-')) ? magnitude.mid(1)
                                                  : QStringLiteral("-") + magnitude;
}

bool toggleMarks(const QString& flag) {
    return flag.trimmed() == QLatin1String("0");
}

QDateTime billUpTo(const QDate& date, const QTime& time) {
    // Seconds and milliseconds are dropped: 14:35:27 is stored as 14:35.
    return QDateTime(date, QTime(time.hour(), time.minute()));
}

std::optional<Money> hourlyRate(const QString& rateText) {
    const auto rate = base::parseAmount(rateText);
    // Zero is accepted; only a negative or unreadable rate is refused.
    if (!rate || *rate < Money())
        return std::nullopt;
    return rate;
}

bool postsLine(const TransferLine& line) {
    return base::parseNumber(line.amount) && base::parseNumber(line.newAmount) &&
           base::parseNumber(line.difference);
}

TransferTotals transferTotals(const QVector<TransferLine>& lines) {
    TransferTotals t;
    for (const TransferLine& line : lines) {
        // A line needs a reference and a numeric amount to count here. Its new amount and
        // difference are added through toNumber without a check of their own, unlike postsLine.
        if (line.refNum.trimmed().isEmpty() || !base::parseNumber(line.amount))
            continue;
        // Once any line counts, the totals show even when they sum to zero. Only a list with no
        // counted line leaves the boxes blank.
        t.any = true;
        t.amount += Money::fromDouble(*base::parseNumber(line.amount));
        t.newAmount += Money::fromDouble(base::toNumber(line.newAmount));
        t.difference += Money::fromDouble(base::toNumber(line.difference));
    }
    return t;
}

QStringList transferTotalTexts(const TransferTotals& totals) {
    if (!totals.any)
        return {QString(), QString(), QString()};
    const QString format = QStringLiteral("#,##0.00");
    return {base::formatNumber(totals.amount, format), base::formatNumber(totals.newAmount, format),
            base::formatNumber(totals.difference, format)};
}

QString debitMemo(qint64 controlNumber) {
    // The number is not padded: 42 gives "RU42".
    return QStringLiteral("RU") + QString::number(controlNumber);
}

} // namespace accounts
