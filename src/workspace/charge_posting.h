#pragma once

#include "workspace/charge_rules.h"

#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace workspace {

// How a workspace posts its entry lines.
struct PostingSettings {
    // The in-patient save passes all twenty arguments of Billing..sp_PARS_SaveCharges; the
    // out-patient one the first thirteen.
    int saveChargesArguments = 20;
    // With the BIR print sequence on, new slips carry this prefix.
    QString slipPrefix = QStringLiteral("BI2");
    PrefixPlace slipPrefixPlace = PrefixPlace::Before;
    // Reversals of matched lines pass this many arguments.
    int reversalArguments = 20;
    // How lines take their references (SlipReferences).
    EntryRules references = EntryRules::Admission;
    // Under PHIC statements a code's discount details go per slip.
    bool discountsBySlip = true;
};
// The out-patient's posting.
PostingSettings visitPosting();

// The account the lines go to and what the window's header says about it.
struct PostingAccount {
    QString admissionNumber;
    QString hospNum;
    QString employeeCode;
    QString originalRoom;
    QString room;
    QString withDoctorsShare;
};

// Posts every line with a revenue code, in `mode`, on the session's connection as one
// transaction: the slip draw, discount-detail clears, revenue-match reversals, the lines and
// their doctors' VAT lines all stand or all go. Raises on failure, leaving nothing posted.
void SaveTransactionEntries(const QString& mode, const PostingAccount& account,
                            const std::vector<EntryLine>& lines,
                            const PostingSettings& settings = {});
// The same on the given connection. Met by another workstation's save at the same moment, the
// whole save runs again, drawing its slips anew.
void SaveTransactionEntries(db::Connection& c, const QString& mode, const PostingAccount& account,
                            const std::vector<EntryLine>& lines,
                            const PostingSettings& settings = {});

// "I" for an admission (numeric number), "O" for a visit.
QString patientType(const QString& admissionNumber);
// The drawn charge-slip number, "BI2" (admission) or "BI1" (visit) in front under the BIR
// numbering.
QString billSlipNumber(const QString& drawn, const QString& idNum, int birPrintSequence);

} // namespace workspace
