#pragma once

#include "base/money.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace accounts {

// The payments browser's patient search: (last name, hospital #, admission #), the text in
// the one that "Search by" names.
struct PatientCriteria {
    QString lastName, hospNum, idNum;
    bool operator==(const PatientCriteria&) const = default;
};
PatientCriteria patientCriteria(const QString& searchBy, const QString& text);

// "Adjustment/Correction" for "A", else "Allocation of Deposit".
QString allocationTitle(const QString& formType);

// The amount box when the focus leaves it.
struct AllocationAmountCheck {
    enum class Outcome { Nothing, Invalid, Negative, Accepted };
    Outcome outcome;
    QString text; // the box's new text when accepted
};
AllocationAmountCheck checkAllocationAmount(const QString& amountText);
QString invalidAmountMessage();
QString negativeAmountMessage();

// What both lines of one posting share.
struct AllocationValues {
    QString amount;        // as the statement takes it
    QString paymentItem;   // the "PY" line's item code
    QString companyItem;   // the "AI" line's item code
};
AllocationValues allocationValues(const QString& formType, const QString& amountText);

// The receivable before the posting, plain decimal: bill plus fee as the boxes show them.
QString receivableText(const QString& hospBillText, const QString& profFeeText);

// An allocation above the remaining remittance is refused; adjustments have no limit.
bool exceedsRemittance(const QString& formType, const QString& amountText,
                       const QString& remittanceText);
QString remittanceMessage();
// The amount box as an amount; what is not one counts as 0 (its check refuses it first).
base::Money typedAllocation(const QString& amountText);
// An adjustment above what has been allocated from the deposit.
QString aboveDepositMessage(const base::Money& allocated);

// The chosen payment, patient and admission a posting is made for.
struct AllocationInput {
    QString formType;
    QString admissionNumber;
    QString hospNum;
    QString companyId;
    QString docNum;
    QString accountNum;
    QString amountText;
    QString receivable; // plain decimal
    QString employeeCode;
};
// The fifteen values of the "PY" line and of the "AI" line, in statement order.
struct AllocationStatements {
    QStringList payment;
    QStringList company;
};
AllocationStatements allocationStatements(const AllocationInput& input);

} // namespace accounts
