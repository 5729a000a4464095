/*
 * Turns the allocation form's inputs into what a posting needs: the patient search criteria, the
 * form title, the verdict on the typed amount with its messages, and the two statement lines.
 * Amount text goes through base::parseAmount in every path. checkAllocationAmount grades it for
 * the box, allocationValues signs it by form type and picks the item codes, and
 * allocationStatements builds the "PY" and "AI" lines from those shared values. No function keeps
 * state between calls.
 */
#include "accounts/allocation_rules.h"

#include "base/money.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "ui/cell_values.h"
#include "workspace/charge_posting.h"

namespace accounts {

// Only the field that "Search by" names receives the text, so ("Hospital #", "123") gives {"",
// "123", ""}; any other choice leaves all three empty.
PatientCriteria patientCriteria(const QString& searchBy, const QString& text) {
    if (searchBy == QLatin1String("Last Name"))
        return {text, {}, {}};
    if (searchBy == QLatin1String("Hospital #"))
        return {{}, text, {}};
    if (searchBy == QLatin1String("Admission #"))
        return {{}, {}, text};
    return {};
}

// Only the exact text "A" gives the adjustment title; any other form type, including "a" or empty,
// gives the deposit title.
QString allocationTitle(const QString& formType) {
    return formType == QLatin1String("A") ? QStringLiteral("Adjustment/Correction")
                                          : QStringLiteral("Allocation of Deposit");
}

QString invalidAmountMessage() {
    return QStringLiteral("Please enter a valid amount!");
}

QString negativeAmountMessage() {
    return QStringLiteral("Please enter positive amount only.");
}

// The tests run in a fixed order: blank text first, so an untouched box raises no message, then
// unparseable, then below zero. Zero is accepted because only amounts under Money() are refused.
AllocationAmountCheck checkAllocationAmount(const QString& amountText) {
    using Outcome = AllocationAmountCheck::Outcome;
    if (amountText.trimmed().isEmpty())
        return {Outcome::Nothing, amountText};
    const std::optional<base::Money> amount = base::parseAmount(amountText);
    if (!amount)
        return {Outcome::Invalid, amountText};
    if (*amount < base::Money())
        return {Outcome::Negative, amountText};
    // The accepted text is the parsed amount shown through the Amount display, so the box settles
    // on one form whatever was typed.
    return {Outcome::Accepted, ui::shownText(QVariant::fromValue(*amount), ui::Shown::Amount)};
}

// For "P" the amount stays positive, formatted "0.00", with HM801 on the payment line and HA801 on
// the company line, so "150" becomes "150.00". Every other form type negates the amount and swaps
// the two codes. Unparseable text counts as 0 through typedAllocation.
AllocationValues allocationValues(const QString& formType, const QString& amountText) {
    if (formType == QLatin1String("P"))
        return {base::formatNumber(typedAllocation(amountText), QStringLiteral("0.00")),
                QStringLiteral("HM801"), QStringLiteral("HA801")};
    return {base::generalNumber(-typedAllocation(amountText).toDouble()), QStringLiteral("HA801"),
            QStringLiteral("HM801")};
}

// Each box's text is turned into a number by base::toNumber before the two are added.
QString receivableText(const QString& hospBillText, const QString& profFeeText) {
    return base::generalNumber(base::toNumber(profFeeText) + base::toNumber(hospBillText));
}

bool exceedsRemittance(const QString& formType, const QString& amountText,
                       const QString& remittanceText) {
    // Only allocations ("P") are capped by the remittance; every other form type answers false
    // here.
    if (formType != QLatin1String("P"))
        return false;
    // Both texts go through typedAllocation, so an unreadable remittance counts as 0 and any
    // positive amount then exceeds it.
    return typedAllocation(amountText) > typedAllocation(remittanceText);
}

base::Money typedAllocation(const QString& amountText) {
    // value_or turns every text that parseAmount refuses into a zero amount.
    return base::parseAmount(amountText).value_or(base::Money());
}

QString aboveDepositMessage(const base::Money& allocated) {
    // The allocated figure uses the "#,##0.00" pattern, so 1234.5 reads "1,234.50".
    return QStringLiteral("An adjustment cannot raise the deposit's remaining amount above the "
                          "deposit.") +
           QLatin1Char('\n') +
           QStringLiteral("Only %1 has been allocated from it.")
               .arg(base::formatNumber(allocated, QStringLiteral("#,##0.00")));
}

QString remittanceMessage() {
    return QStringLiteral("Total amount entered is greater than remaining remittance.") +
           QLatin1Char('\n') + QStringLiteral("Please edit the amount before proceeding.");
}

AllocationStatements allocationStatements(const AllocationInput& in) {
    // Both lines share the signed amount and the item codes, and the patient type comes from
    // workspace::patientType applied to the admission number.
    const AllocationValues values = allocationValues(in.formType, in.amountText);
    const QString type = workspace::patientType(in.admissionNumber);
    const auto line = [&](const QString& idNum, const QString& code, const QString& item,
                          const QString& company) {
        // These fifteen values are in statement order; a value added, dropped or moved here
        // changes what each statement line carries.
        return QStringList{type,
                           idNum,
                           in.hospNum,
                           code,
                           values.amount,
                           in.employeeCode,
                           QStringLiteral("C"),
                           item,
                           QStringLiteral("H"),
                           QStringLiteral("P"),
                           QStringLiteral("AR"),
                           company,
                           in.docNum,
                           in.receivable,
                           in.accountNum};
    };
    // The payment line carries the admission number and no company; the company line carries the
    // company id and no admission number.
    return {line(in.admissionNumber, QStringLiteral("PY"), values.paymentItem, QString()),
            line(QString(), QStringLiteral("AI"), values.companyItem, in.companyId)};
}

} // namespace accounts
