#pragma once

#include "base/money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace accounts {

// --- Consolidation of a visit's bill into the admission ---

// The confinement-bill procedure for a bill number: a leading "P" is a package bill, a
// trailing "B" a visit, anything else the plain one.
QString confinementBillProcedure(const QString& number);
// Account, " - " when the trimmed account is not empty, company.
QString companyText(const QString& account, const QString& company);
// "MM/dd/yyyy", or "" for a date not set.
QString dateText(const QDateTime& date);
// Both totals read 0 as leading numbers: there is nothing to consolidate.
bool zeroConsolidation(const QString& visitTotal, const QString& visitHospitalBill);
// The admission's (or visit's) three totals as shown: hospital bill, medical fee, total.
struct BillTotals {
    QString hospitalBill, medicalFee, total;
};
BillTotals billTotals(double hospitalBill, double medicalFee);

// One procedure call of a consolidation with its amount.
struct ConsolidationCall {
    QString procedure;
    base::Money amount;
};
// Switch 0 moves both parts in one call; any other value in two.
QVector<ConsolidationCall> consolidationCalls(int splitSwitch, const base::Money& hospitalBill,
                                              const base::Money& medicalFee);

// What the waiting list's OK does with the chosen row.
struct WaitingListChoice {
    enum class Outcome { NoRow, NotAdmission, Open } outcome = Outcome::NoRow;
    QString idNum, hospNum;
};
WaitingListChoice chooseWaitingListRow(const QString& hospNum, const QString& idNum);

// --- Change of paying account ---

// Town, ", ", province as the address boxes show them.
QString townText(const QString& town, const QString& province);

// --- Over-credit-limit list ---
enum class BillIcon { Open, Billed };
struct CreditListRow {
    BillIcon icon;
    bool ticked;
};
CreditListRow creditListRow(const QVariant& billingDate, const QVariant& askCashBasis);

// --- Room upgrade re-pricing ---

// The grid column of a rate's price ("Rate A" to "Rate H" give 12 to 19), or -1.
int rateColumn(const QString& rateText);
// The re-priced amount of a line: the price with the amount's sign; nullopt (the line is left
// as it is) when either is not a number.
std::optional<QString> repricedAmount(const QString& amountText, const QString& priceText);
// A line is marked when its flag (trimmed) is "0" before the toggle.
bool toggleMarks(const QString& flag);

// --- Bill-up-to time ---

// The stored date and time to the minute from the two pickers.
QDateTime billUpTo(const QDate& date, const QTime& time);
// The typed hourly rate; nullopt when it is not an amount or below zero.
std::optional<base::Money> hourlyRate(const QString& rateText);

// --- Room transfer ---

struct TransferLine {
    QString refNum, amount, newAmount, difference, itemId;
};
// Lines that post: three numbers.
bool postsLine(const TransferLine& line);
// The totals count lines with a reference and a numeric amount.
struct TransferTotals {
    base::Money amount, newAmount, difference;
    bool any = false;
};
TransferTotals transferTotals(const QVector<TransferLine>& lines);
// "#,##0.00" of each total, or three empty texts without lines.
QStringList transferTotalTexts(const TransferTotals& totals);
QString debitMemo(qint64 controlNumber);

} // namespace accounts
