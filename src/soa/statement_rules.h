#pragma once

#include "soa/statement_inputs.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace soa {

// The summarized statement the "Summary" button runs, first matching rule.
enum class SummaryRule {
    PHICSummarySplit,     // a
    MultipleCompany,      // b1
    TabularMultiple,      // b2
    Tabular,              // b3
    DepartmentalMultiple, // c1
    Departmental,         // c2
    PHICSummary           // d
};
SummaryRule summaryRule(int activateDefaultSOAPHIC, bool soaColumnar, const QString& client,
                        const QString& firstSlotAccount);
// Client TOXA gets the second HMO's statement after a tabular one.
bool printsSecondHMO(SummaryRule rule, const QString& client);

// The bar asks for letter-head paper for client PRV except at the billing letter and summary.
bool barAsksLetterhead(const QString& client, int index);
// `file`, or its "HP_" twin for that one printer model (exact, case-sensitive).
QString printerTwin(const QString& printerName, const QString& file);
// The ledgers' credit limit: the integer 999 for an "OPEN" account, else the limit as typed as
// a Double (0 when not a number).
QVariant ledgerCreditLimit(const QString& remark, const QString& creditLimit);
// The company, with the second account's company after a slash when there is one.
QString companyWithSecond(const QString& company, const QString& secondCompany);
// The remark a statement prints: the typed remark, for XAN and TIRANO joined with the package.
QString statementRemark(const QString& client, const QString& remark, const QString& package);
// An amount box read as the statements read it: formatted "0.00", then its leading number.
double r2(const QString& text);
// An amount box through the currency conversion and back (4 places; 0 when not numeric).
double currencyValue(const QString& text);
// The room rate as "#,##0.00" when it is a number, else as typed.
QString roomRateFormatted(const QString& text);
// The workstation's general date-time form ("3/5/2023 2:05:00 PM", no time at midnight).
QString generalDateTime(const QDateTime& value);

// Shares of the slots in kSlotOrder for the tabular statement's columns: the account chosen
// in the list gets 0, and so does the own account when the bill has HMO charges.
QVector<double> tabularShares(const StatementInputs& in, double hmoAmount);
// The guarantor slots after kSlotOrder: those a layout of ten guarantor slots adds, and the
// slots of the further payers of a bill split among more companies than a layout of five holds.
inline constexpr std::array<int, 5> kLaterSlots{6, 7, 8, 9, 10};
// Whether the workspace's slot order holds any of them.
bool hasLaterSlots(const StatementInputs& in);
// Tabular shares of kLaterSlots: 0 for the slot whose company as shown is the chosen account.
QVector<double> tabularLaterShares(const StatementInputs& in);
// The slots a second-generation visit's statements add past the first generation's six: the
// ten-account editor's companies past the master's five, in its order.
inline constexpr std::array<int, 5> kVisitLaterSlots{6, 7, 8, 9, 10};
// Whether any of them holds an account.
bool hasLaterPayers(const StatementInputs& in);
// Their amounts on the multiple-company statement: 0 for the one whose company is the chooser's
// trimmed text.
QVector<double> laterPayerAmounts(const StatementInputs& in);
// Multiple-company: every slot of the layout its amount in the layout's order (kSlotOrder in
// the first generation), the primary (own) account 0.
QVector<double> multipleCompanyShares(const StatementInputs& in);
// A payer the doctors'-fee part of a statement lists beside its share.
struct PayerShare {
    QString name;
    double share = 0;
};
// The payers of the bill other than the statement's own account, as its hospital part takes
// them off: every slot of the layout that holds an account, primary first, with its share; the
// slot of `ownAccount` (blanks and case aside, as the work data compares it) left out.
QVector<PayerShare> otherPayers(const StatementInputs& in, const QString& ownAccount);
// Detailed HMO statement, in pairedSlots: 0 for the slot whose remembered name is the
// chooser's trimmed text, else its amount.
QVector<double> detailedHMOAmounts(const StatementInputs& in);

// The department statement: its template for the printer, whether the period is asked and
// passed.
struct DepartmentTemplate {
    QString file;
    bool withPeriod;
};
DepartmentTemplate departmentTemplate(const QString& printerName);

} // namespace soa

namespace soa {

// The credit limit as the statements and reports print it (the guarantee): "#,##0.00", ""
// when it is 0 or not a number.
QString guaranteeText(const QString& creditLimit);
// The guarantor companies of every slot in index order but the second generation's in-patient
// primary (13), each trimmed and followed by ";".
QString accountsText(const SlotTexts& slotCompany);
// The discharge date (or time) as typed, else the billing one when it is blank.
QString withBillingFallback(const QString& discharge, const QString& billing);
// The HMO departmental statement's shares in kSlotOrder: 0 for the slot whose live name is the
// chosen account; slot 3's amount read as a number as typed, the others rounded.
QVector<double> hmoDepartmentalAmounts(const StatementInputs& in);
// The account the HMO departmental statement names: the chooser's text, else the company.
QString hmoDepartmentalAccount(const StatementInputs& in);

} // namespace soa
