#pragma once

#include "soa/statement_inputs.h"

#include <QString>
#include <QVector>
#include <array>
#include <optional>

// The rules of a visit's statements, beside the admission's in statement_rules.h.
namespace soa {

// What a visit's "Summary" prints, first matching rule.
enum class VisitSummary {
    PHICSummarySplit,
    PHICSummary,
    MultipleCompany,
    Columns,
    ColumnsThenSecondHMO, // the columns, then the second HMO's statement
    Block
};
VisitSummary visitSummaryRule(int activateDefaultSOAPHIC, bool hasMasterRow, bool soaColumnar,
                              const QString& client);
// The final-statement question comes only while the bill is open (untrimmed empty billing
// date) and the BIR print sequence is off.
bool asksFinalStatement(int activateBIRPrintSequence, const QString& billingDate);
// A visit's statement buttons ask for letter-head paper for client PRV at 1, 2, 3 and 6.
bool visitAsksLetterhead(const QString& client, int index);
// A number formatted "0.00" and read back.
double round2(double value);

// The visit's row of the partition master as the statements read it.
struct MasterRow {
    QString primaryCompany;             // the primary account's company, "PERSONAL" without one
    std::array<double, 6> amounts{};    // primary, then accounts 1-5 (NULL, or no account, as 0)
    std::array<QString, 5> accounts;    // account numbers 1-5 as stored, gaps kept
};

// The visit's partition master row; nullopt without one.
std::optional<MasterRow> readMasterRow(const QString& idNum);

// The PHIC member's address: for client KWJ the one on the visit's PHIC record ("" when blank
// there, the patient's without a record); the patient's for every other client.
QString phicMemberAddress(const QString& client, const QString& idNum,
                          const QString& patientAddress);

// Amounts of the HMO statement: primary and accounts 1-5, each rounded, 0 for the one whose
// name is exactly the chooser's trimmed text; all 0 without a master row.
QVector<double> hmoStatementAmounts(const std::optional<MasterRow>& row,
                                    const QString& primaryCompany,
                                    const std::array<QString, 5>& accountNames,
                                    const QString& chooserText);
// Amounts of the multiple-company statement: primary the slot-3 amount, each of accounts 1-5
// the transfer box of the slot (0, 1, 2, 4, 5) holding that account, 0 when none does, so a
// gap in the master never gives a company another's amount; the same zeroing; all 0 without a
// master row.
QVector<double> multipleCompanyAmounts(const std::optional<MasterRow>& row,
                                       const std::array<QString, 5>& accountNames,
                                       double primarySlotAmount,
                                       const std::array<QString, 6>& slotAccounts,
                                       const std::array<QString, 6>& transferBoxes,
                                       const QString& chooserText);
// The patients-ledger statement's slot amounts in kSlotOrder: slot 3 its box unrounded, the
// others rounded; 0 for the slot whose company is the chooser's trimmed text, and slot 3 also
// when the chooser is blank.
QVector<double> ledgerSlotAmounts(const std::array<QString, 6>& slotCompanies,
                                  const std::array<QString, 6>& slotBoxes,
                                  const QString& chooserText);
// Its company: the visit's company while the chooser is empty, else the chooser as shown.
QString ledgerCompany(const QString& company, const QString& chooserText);

// The per-slot statement's fee list: account numbers and amounts in kSlotOrder, the printed
// slot "" and 0.
QStringList perSlotAccounts(const std::array<QString, 6>& accounts, int printedSlot);
QVector<double> perSlotAmounts(const std::array<double, 6>& amounts, int printedSlot);
// "Summarized Statement Of Accounts (Primary Account)" for slot 3, "(Company n)" otherwise.
QString perSlotCaption(int slot);

} // namespace soa
