#pragma once

#include "base/money.h"
#include "db/recordset.h"

#include <QHash>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The one reading of a bill: which posted lines are charges, discounts (by kind, the doctors'
// own apart), payments (the doctors' own apart), and what PHIC takes. The workspace's lists
// and totals, every statement's work data and lines, and the partition grids read it here, so
// that a printed balance is the balance on the screen.
namespace server::bill {

// The posted lines of the admission or visit. Each reading below takes them all, or with
// `postedUpTo` ("yyyy-MM-dd HH:mm:ss") only those posted up to that time: a report's cut-off.
QString ledgerTable(const QString& idNum);

// Conditions on a posted line `B` joined with its revenue code `R`.
QString paymentLine();
// The "FP" lines a refund voucher posts: kind "D" gives back what was paid to a doctor (read
// among the doctors' payments), kind "P" records what the voucher paid out to a doctor (not
// the patient's payment, not read). Neither is income.
QString refundLine();
QString hospitalDiscountLine();
QString doctorDiscountLine();
QString doctorPaymentLine();
QString doctorFeeLine();
QString hospitalChargeLine();
// A loyalty redemption ("VR" the patient's card, "DL" a doctor's points): a credit kept among
// the hospital's lines, never income and never a doctor's volume.
QString redemptionLine();
bool isRedemption(const QString& revenueId);

// RevenueID, Description, Amount, PHIC, Excess (Amount less PHIC), LGRP, CodeDrCr: the
// hospital charges per department, cancellations netted, by description.
db::Recordset hospitalCharges(db::Connection& c, const QString& idNum,
                              const QString& postedUpTo = QString());
// RevenueID, Description, Amount (positive): the hospital discounts per kind.
db::Recordset hospitalDiscounts(db::Connection& c, const QString& idNum,
                                const QString& postedUpTo = QString());
// ItemID, Description, Amount (fees), Discount, PHIC, Payment, Excess (Amount less Discount
// and PHIC), LGRP, DrCr, RevenueID: one row per doctor with a fee, a discount or a payment.
db::Recordset doctorFees(db::Connection& c, const QString& idNum,
                         const QString& postedUpTo = QString());
// RefNum, Amount (positive), TransDate: the hospital payments in posting order.
db::Recordset payments(db::Connection& c, const QString& idNum,
                       const QString& postedUpTo = QString());
// IDNum (without its blanks) and the same columns: the payments of each admission `admissions`
// selects (a query of their numbers, IDNum, with its values `binds`), read for all at once.
db::Recordset admissionPayments(db::Connection& c, const QString& admissions,
                                const QVariantList& binds);
// RefNum, ItemID, Description, Amount (positive; negative where a refund gave some back),
// TransDate: what was paid to the doctors.
db::Recordset doctorPayments(db::Connection& c, const QString& idNum);

struct Figures {
    base::Money charges;
    base::Money discounts;
    base::Money phicCharges;
    base::Money payments;
    base::Money fees;
    base::Money doctorDiscounts;
    base::Money phicFees;
    base::Money doctorPayments;

    // What the bill takes off the charges and fees before payments: discounts and PHIC.
    base::Money deductions() const { return discounts + phicCharges + doctorDiscounts + phicFees; }
    // Charges less discounts, PHIC and payments.
    base::Money hospitalBill() const { return charges - discounts - phicCharges - payments; }
    // Doctors' fees less their discounts, PHIC and what was paid to the doctors.
    base::Money medicalFee() const { return fees - doctorDiscounts - phicFees - doctorPayments; }
    base::Money balance() const { return hospitalBill() + medicalFee(); }
};
Figures figures(db::Connection& c, const QString& idNum, const QString& postedUpTo = QString());
// The figures of each admission and visit `bills` selects (a query of their numbers, IDNum, with
// its values `binds`), read for all at once as figures() reads one: what a report of many bills
// reads, in the same few statements however many they are. A bill without lines (up to the
// cut-off) is not listed. Keyed by the number without its blanks.
QHash<QString, Figures> figuresOf(db::Connection& c, const QString& bills,
                                  const QVariantList& binds,
                                  const QString& postedUpTo = QString());
// Only the hospital's part (charges, discounts, PHIC, payments) or only the doctors' part of
// the figures, the other left zero: for callers that need one side, so the bill's lines are
// not read for the other.
Figures hospitalFigures(db::Connection& c, const QString& idNum,
                        const QString& postedUpTo = QString());
Figures doctorFigures(db::Connection& c, const QString& idNum,
                      const QString& postedUpTo = QString());

// The balance of every admission with posted lines, read as figures() reads each one but in one
// pass over the in-patient ledger: for lists that weigh many admissions at once. An admission
// without lines owes nothing and is not listed.
QHash<QString, base::Money> admissionBalances(db::Connection& c);

// The bill's paying accounts but the primary, as its partition stored them: the ten-account
// editor's slot rows when it saved any, else the partition master's accounts 1 to 5. Only slots
// that hold an account are a payer's: an amount without one is no company's to carry, so the
// primary account keeps it. A query of rows IDNum, PayerOrder (the order a statement lists them
// in), AccountNum, Amount, HospBill, ProfFee for the bill whose number is the SQL expression
// `idNum`: the workspace's slots, every statement and the primary share read the payers here.
QString payersOf(const QString& idNum);
// The payers of one bill, in their order.
db::Recordset payers(db::Connection& c, const QString& idNum);

// What the companies carry of a bill split among payers: the sum of its payers' amounts. An
// expression over the master's row `M`.
QString companiesShares();

// What the primary (own) account owes when the bill is split among payers: the balance less
// the companies' shares (every payer of payersOf), so that the shares add up to the amount
// due. None for a bill without a split.
std::optional<base::Money> primaryShare(db::Connection& c, const QString& idNum);
// The same for a visit only; none for an admission, which keeps the primary amount it saved.
std::optional<base::Money> visitPrimaryShare(db::Connection& c, const QString& idNum);

// The hospital discounts spread over the departments: what the discount details of a
// department give it, the rest to the departments in order, each up to what PHIC leaves of
// it. By revenue code; the parts sum to the discounts.
QHash<QString, base::Money> discountsByDepartment(db::Connection& c, const QString& idNum);

} // namespace server::bill
