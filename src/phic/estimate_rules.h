#pragma once

#include "base/money.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <array>
#include <optional>

namespace ui {
class GridEntryModel;
}

namespace components {
class MedType;
}

// The arithmetic of the estimated PHIC benefit, over the grids' cells and nothing else.
namespace phic {

// The case-type options in the order the window tests them.
enum class CaseOption { Ordinary = 0, Intensive = 1, Catastrophic = 2, D = 3 };

// The member record's letters O, I, C, D; any other text (also "") names none.
std::optional<CaseOption> caseFromMember(const QString& letter);
// The bill's case-type record's letters A to D.
std::optional<CaseOption> caseFromBill(const QString& letter);
// The member's record decides when it has a row (even with an unknown letter); else the bill's.
std::optional<CaseOption> openingCase(const std::optional<QString>& memberCase,
                                      const QString& billCase);
// "O", "I", "C" or "D" of the checked option, tested in that order with a later hit replacing an
// earlier one; "" when none is checked.
QString caseLetter(const std::array<bool, 4>& checked);

// The rates of case type D, always those of type "1".
struct DRates {
    double roomBoard = 0;
    double drugs = 0;
    double others = 0;
};

struct CaseLimits {
    double roomBoardPerDay = 0;
    double drugs = 0;
    double others = 0;
    // None when the type has no operating-room limit for the case type.
    std::optional<double> orLimit;
};

// The limits of the checked case type from the type last selected.
CaseLimits limitsFor(CaseOption option, const components::MedType& type, const DRates& d);

// Rows of the computation grid: room and board (admission only), drugs, others, the operating
// room, then TOTAL.
struct EstimateLayout {
    bool admission = true;
    int totalRow() const { return admission ? 5 : 4; }
    int firstRow() const { return 1; }
    // The grid row of category 0 room and board, 1 drugs, 2 others, 3 OR; -1 for a visit's room.
    int rowOf(int category) const { return admission ? category + 1 : category; }
};

// A saved estimate: PHIC and patient amounts of room and board, drugs, others, the OR.
struct SavedAmounts {
    std::array<base::Money, 4> medicare;
    std::array<base::Money, 4> patient;
};

struct EstimateInputs {
    EstimateLayout layout;
    std::optional<SavedAmounts> saved;
    // None when the chosen medicare type is unknown: no limit is set.
    std::optional<CaseLimits> limits;
    QString days;
    // The hospital discounts on each category (room and board, drugs, others, OR): PHIC
    // covers at most what they leave of the actual charges.
    std::array<base::Money, 4> discounts{};
};

// Fills the Medicare, Patient and TOTAL cells. With daysOnly only room and board is limited
// again; every Patient cell and total is recomputed.
void ComputeEstimate(ui::GridEntryModel& grid, const EstimateInputs& in, bool daysOnly);
// Medicare and Patient totals.
void RetotalShares(ui::GridEntryModel& grid, const EstimateLayout& layout);
// The Medicare cells from the first category row to the last, as HoldTypedShares compares them.
QStringList shareCells(const ui::GridEntryModel& grid, const EstimateLayout& layout);
// After a typed change to a Medicare cell (`accepted` is shareCells before it): a share that is
// no amount (a blank cell too), or more than what the discounts leave of its category's actual
// charges or the category's limit, is put back to what it was and the refusal returned; a taken
// share is written as an amount, the Patient cells follow and the totals.
std::optional<QString> HoldTypedShares(ui::GridEntryModel& grid, const EstimateInputs& in,
                                       const QStringList& accepted);

// Caps the PHIC share of surgeon ("S") and anesthesiologist ("A") rows against two pools shared
// in grid order; the anesthesiologist's allowance is 0.3 of the surgeon's.
void ApplyPFLimits(ui::GridEntryModel& doctors, double surgeonAllowance);

// The 19 arguments of the estimate's save, amounts as numbers read from the cells.
QVariantList estimateSaveArguments(const ui::GridEntryModel& grid, const EstimateLayout& layout,
                                   const QString& idNum, const QString& hospNum,
                                   const QString& employeeCode);

// The days box: digits and Backspace only; up adds one, down never goes below 1.
bool daysKeyAccepted(int keyAscii);
QString daysUp(const QString& days);
std::optional<QString> daysDown(const QString& days);

// Column widths in twips from the grid's width in twips.
std::array<int, 4> computeGridWidths(int width);
std::array<int, 5> doctorGridWidths(int width);

// An amount as the estimate's grids show it, "#,##0.00".
QString amountText(const base::Money& amount);
QString amountText(double amount);

// The RUV window: totals of the lines with a reference number, numeric fee cells only.
struct RuvLine {
    QString refNum;
    QString orFee;
    QString doctorFee;
};
struct RuvTotals {
    base::Money orFee;
    base::Money doctorFee;
};
RuvTotals ruvTotals(const QVector<RuvLine>& lines);
// A fee cell as the save sends it: its amount when numeric, else 0.
double ruvFee(const QString& cell);
// The save goes on only when the shown OR-fee total reads as a number other than 0.
bool ruvHasComputation(const QString& totalRateLabel);

} // namespace phic
