#pragma once

#include <QString>

namespace workspace {

// Enter on a doctor's fee typed over in the fee list: what the row and the totals become.
struct FeeAdjustmentInput {
    QString billingDate; // the header's box; not empty while the bill is closed
    QString amountCell;  // column 2 as shown
    QString phicCell;    // column 3
    QString doctorCode;  // column 5
    QString edit;        // the text typed over column 2
    QString amountPF, excessPF, totalDue;
};

enum class FeeOutcome {
    BillClosed, // the message only; nothing moves
    NotANumber, // our message; nothing posted, nothing moves
    Unchanged,  // the same fee, none typed, or the posting right refused (the refusal said):
                // nothing posted; on to the next row
    NoDoctor,   // a row without a doctor: nothing posted; on to the next row
    Posted,     // the change posted; on to the next row
};

struct FeeAdjustment {
    FeeOutcome outcome = FeeOutcome::Unchanged;
    double change = 0;
    // The change as posted: plain invariant number text ("-300", "150.5").
    QString changeText;
    // Filled when posted.
    QString amountCell, excessCell;
    QString amountPF, excessPF, totalDue;
};

// A change is Posted only for a user with the posting right; the others hear the refusal.
FeeAdjustment adjustFee(const FeeAdjustmentInput& in);

// Posts the change of a doctor's fee as one line of the bill (no audit; adjustFee asked the right).
void PostProfessionalFeeAdjustment(const QString& idNum, const QString& hospNum,
                                   const QString& doctorCode, const QString& changeText,
                                   const QString& employeeCode);

} // namespace workspace
