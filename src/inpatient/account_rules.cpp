/*
 * Decides, without touching the database, what the in-patient account windows do and show: the
 * close-or-recall choice and its refusals, the credit limit and save arguments of the
 * account-status page, the revoke-clearance outcome and the texts of the clearance slip. Amounts
 * and dates go through the base parsing and formatting helpers, so the shown credit limit and the
 * save arguments read typed text the same way.
 */
#include "inpatient/account_rules.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "ui/cell_values.h"
#include "workspace/control_number.h"

namespace inpatient::account {

BillAction closeOrRecall(bool hasNotice, const QVariant& status, const QString& billingDate,
                         const QString& dcrDate) {
    if (!hasNotice)
        return BillAction::NoNotice;
    // Any RecordStatus other than "P", including a null one, stops the close as not printed.
    if (status.isNull() || status.toString() != QLatin1String("P"))
        return BillAction::NotPrinted;
    // The checks run in order: no notice, then an unprinted notice, then the dates. An empty
    // billing date means the bill is still open, so it closes; with a billing date set, an empty
    // DCR date allows a recall and a set one means the patient already left.
    if (billingDate.trimmed().isEmpty())
        return BillAction::Close;
    return dcrDate.trimmed().isEmpty() ? BillAction::Recall : BillAction::AlreadyDischarged;
}

QString refusal(BillAction action) {
    switch (action) {
    case BillAction::NoNotice:
        return QStringLiteral("Patient is not yet Discharged by Nurse.\n"
                              "Please follow up the Nurse to clear the patient.");
    case BillAction::NotPrinted:
        return QStringLiteral("Patient HBPS is not yet printed.\n"
                              "Please process patient discharge order before proceeding.");
    case BillAction::AlreadyDischarged:
        return QStringLiteral("The patient was already discharged.");
    case BillAction::Close:
    case BillAction::Recall:
        break;
    }
    // Close and Recall fall through to an empty refusal.
    return QString();
}

QString ipdControlNumber(const QDate& today, qint64 counter) {
    return workspace::controlNumber(QStringLiteral("IPD"), today, counter);
}

QString balanceText(double amount) {
    return base::formatNumber(amount, QStringLiteral("##,###,##0.00"));
}

QString creditLimit(const QString& creditLine, const QString& check, const QString& card,
                    const QString& loa) {
    base::Money limit;
    // The four texts are added in order and the first that does not parse ends the sum with an
    // empty result: "1000", "", "500", "x" gives empty rather than 1500.
    for (const QString* text : {&creditLine, &check, &card, &loa}) {
        const auto amount = base::parseAmount(*text, base::kMoneyBox);
        if (!amount)
            return QString();
        limit += *amount;
    }
    return ui::shownText(QVariant::fromValue(limit), ui::Shown::Amount);
}

bool loaBeforeAdmission(const QDate& loaDate, const QString& admissionDateText) {
    const auto admitted = base::parseDateTime(admissionDateText);
    // Only the day counts: an LOA dated on the admission day is not before it, whatever the
    // admission time.
    return admitted && loaDate < admitted->date();
}

QString savedRemark(const QString& remark) {
    return QString(remark).replace(QLatin1Char('\''), QLatin1Char('`'));
}

QString loaDateArgument(bool ticked, const QDate& date) {
    return ticked ? base::formatDateTime(date, QStringLiteral("mm/dd/yyyy")) : QString();
}

std::optional<double> creditLimitArgument(const QString& text) {
    const auto amount = base::parseAmount(text, {.negative = false});
    return amount ? std::optional<double>(amount->toDouble()) : std::nullopt;
}

std::optional<double> guaranteeArgument(const QString& text) {
    const auto amount = base::parseAmount(text, base::kMoneyBox);
    return amount ? std::optional<double>(amount->toDouble()) : std::nullopt;
}

bool dischargedByBoth(const QString& billingDate, const QString& dcrDate) {
    return !billingDate.trimmed().isEmpty() && !dcrDate.trimmed().isEmpty();
}

RevokeOutcome revokeClearance(const std::optional<QString>& remarks, double balance) {
    // The name shown is everything after the remark's first blank, which is the employee code in a
    // marker built by revocationMarker, or the whole remark when it has no blank.
    if (remarks && remarks->contains(QLatin1String("OKEYNA"))) {
        const qsizetype blank = remarks->indexOf(QLatin1Char(' '));
        const QString who = blank < 0 ? *remarks : remarks->mid(blank + 1);
        return {RevokeOutcome::AlreadyRevoked,
                QStringLiteral("The patient's admission has already been revoked by ") + who +
                    QLatin1Char('.')};
    }
    // A zero or negative balance allows the revoke; only a positive one refuses it.
    if (balance > 0)
        return {RevokeOutcome::Balance, QStringLiteral("Patient still has a balance of P ") +
                                            balanceText(balance) +
                                            QStringLiteral(".\nYou cannot revoke the admission "
                                                           "of this patient.")};
    return {RevokeOutcome::Revoke, QString()};
}

QString revocationMarker(const QString& idNum, const QString& employeeCode) {
    return QStringLiteral("OKEYNA") + idNum + QLatin1Char(' ') + employeeCode;
}

QString certificateText(qint64 number, bool leadingBlank) {
    // With leadingBlank, 42 prints as " 42".
    return (leadingBlank ? QStringLiteral(" ") : QString()) + QString::number(number);
}

QString slipDate(const QDate& date) {
    return base::formatDateTime(date, QStringLiteral("MMMM dd, yyyy"));
}

QString slipTime(const QTime& time) {
    // The formatter is given a date-time, so the time is set on a fixed date that the "HH:mm
    // AM/PM" pattern never prints.
    return base::formatDateTime(QDateTime(QDate(1899, 12, 30), time),
                                QStringLiteral("HH:mm AM/PM"));
}

} // namespace inpatient::account
