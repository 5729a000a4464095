#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// The rules of closing and recalling the bill, the account-status page and the clearance, each
// in one place so that the windows only show what they decide.
namespace inpatient::account {

// What the close-bill button does for the admission's discharge notice and header dates.
enum class BillAction { NoNotice, NotPrinted, Close, AlreadyDischarged, Recall };
// `status` is the first notice row's RecordStatus (null without one); `hasNotice` false when
// the nurse sent none.
BillAction closeOrRecall(bool hasNotice, const QVariant& status, const QString& billingDate,
                         const QString& dcrDate);
// The refusal message of a notice or recall that stops the close; empty for Close and Recall.
QString refusal(BillAction action);

// "IPD" + year and month of `today` + the counter in six digits at least.
QString ipdControlNumber(const QDate& today, qint64 counter);

// An amount as the balance messages show it ("##,###,##0.00").
QString balanceText(double amount);

// The credit limit in the shown form of an amount: the credit line plus the three guarantees,
// each read as the save reads it (empty counts as 0); empty when one of them is an amount the
// save refuses.
QString creditLimit(const QString& creditLine, const QString& check, const QString& card,
                    const QString& loa);
// True when an LOA date falls on a day before the admission date ("MM/dd/yyyy" header text;
// no date there checks nothing).
bool loaBeforeAdmission(const QDate& loaDate, const QString& admissionDateText);
// The remark argument of the account-status save: apostrophes become back-quotes.
QString savedRemark(const QString& remark);
// The LOA date argument: "MM/dd/yyyy" when ticked, else empty.
QString loaDateArgument(bool ticked, const QDate& date);
// The credit-limit argument; nullopt when the text is not an amount of zero or more.
std::optional<double> creditLimitArgument(const QString& text);
// A check, card or LOA guarantee: empty is 0; nullopt when the text is not an amount of zero or
// more.
std::optional<double> guaranteeArgument(const QString& text);

// What the revoke-clearance action does; the message texts are the outcome's own.
struct RevokeOutcome {
    enum Kind { BothDischarged, AlreadyRevoked, Balance, Revoke } kind;
    QString message; // empty for Revoke
};
// Before the confirmation question: refused when both dates are set.
bool dischargedByBoth(const QString& billingDate, const QString& dcrDate);
// After it: `remarks` the clearance remark (nullopt when the search found no row), `balance`
// the bill's balance.
RevokeOutcome revokeClearance(const std::optional<QString>& remarks, double balance);
// The marker written for a revoked clearance.
QString revocationMarker(const QString& idNum, const QString& employeeCode);

// The certificate number as the clearance slip prints it, after a sign blank where asked.
QString certificateText(qint64 number, bool leadingBlank);
// "MMMM dd, yyyy" and "HH:mm AM/PM" as the clearance slip prints its dates and times.
QString slipDate(const QDate& date);
QString slipTime(const QTime& time);

} // namespace inpatient::account
