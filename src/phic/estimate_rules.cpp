/*
 * Turns the computation grid's Actual cells, the case type's limits and the hospital discounts
 * into PHIC (Medicare) and Patient amounts, and caps doctors' fees against shared pools. Every
 * rule reads and writes the grid cells as grouped text: val and money parse them, and amountText
 * formats them back. netActual feeds shareCap and setPatientPart, which serve both
 * ComputeEstimate's automatic fill and HoldTypedShares' check of a typed share. The save, days
 * box, column widths and RUV totals are small pure helpers that the window calls.
 */
#include "phic/estimate_rules.h"

#include "base/numbers.h"
#include "base/typed_amount.h"
#include "components/medicare.h"
#include "ui/cell_values.h"
#include "ui/grid_entry_model.h"

#include <algorithm>

namespace phic {

namespace {

// Column numbers of the computation grid: column 0 holds the category label, which shareRefusal
// reads back for its message. The doctor grid's columns are numbered directly in ApplyPFLimits
// instead.
constexpr int kActual = 1;
constexpr int kMedicare = 2;
constexpr int kPatient = 3;

// A cell or box as a number; the cells hold their amounts grouped.
double val(const QString& text) {
    return base::toNumber(text);
}

// Goes through val, so a grouped cell such as "1,500.00" is read as a number before it becomes
// Money.
base::Money money(const QString& text) {
    return base::Money::fromDouble(val(text));
}

// The letter's position in `letters` becomes the option, so "OICD" and "ABCD" both map onto the
// enum's order; for example "C" in "ABCD" is 2, Catastrophic. The size check refuses multi-letter
// text such as "OI", which indexOf would otherwise find at 0 and read as Ordinary.
std::optional<CaseOption> caseFrom(const QString& letter, const char* letters) {
    const int at = QString::fromLatin1(letters).indexOf(letter);
    if (letter.size() != 1 || at < 0)
        return std::nullopt;
    return CaseOption(at);
}

// What PHIC may carry of a category: the actual charges its discounts leave.
base::Money netActual(const ui::GridEntryModel& grid, const EstimateInputs& in, int category) {
    // Can fall below zero when the discount is larger than the charge. For example, an Actual of
    // 5,000.00 with a 500.00 discount gives 4,500.00.
    return money(grid.TextMatrix(in.layout.rowOf(category), kActual)) - in.discounts[category];
}

// Patient is what the discounts leave minus the Medicare cell. With 4,500.00 left and Medicare at
// 3,000.00, Patient is 1,500.00.
void setPatientPart(ui::GridEntryModel& grid, const EstimateInputs& in, int category) {
    const int row = in.layout.rowOf(category);
    grid.setTextMatrix(
        row, kPatient,
        amountText(netActual(grid, in, category) - money(grid.TextMatrix(row, kMedicare))));
}

// Most PHIC may carry of a category: what its discounts leave of the actual charges, within
// the case type's limit.
base::Money shareCap(const ui::GridEntryModel& grid, const EstimateInputs& in, int category) {
    // Clamped at zero, so a discount larger than the charge allows no share rather than a negative
    // cap.
    base::Money cap = std::max(base::Money(), netActual(grid, in, category));
    if (in.limits) {
        const CaseLimits& limit = *in.limits;
        // Indexed by category. Room and board is days times the per-day rate, and only the OR
        // entry can be empty, which leaves the cap at the net actual. For example, 3 days at 800
        // gives 2,400; against a net actual of 3,000 the cap becomes 2,400.
        const std::optional<double> limits[] = {val(in.days) * limit.roomBoardPerDay, limit.drugs,
                                                limit.others, limit.orLimit};
        if (limits[category])
            cap = std::min(cap, base::Money::fromDouble(*limits[category]));
    }
    return cap;
}

// Returns the message to show, or nothing when the share is taken. A share that did not parse gets
// the general refusal before any cap is worked out.
std::optional<QString> shareRefusal(const ui::GridEntryModel& grid, const EstimateInputs& in,
                                    int category, const std::optional<base::Money>& share) {
    if (!share)
        return base::amountRefusedMessage();
    const base::Money cap = shareCap(grid, in, category);
    // A share equal to the cap is taken; only a larger one is refused.
    if (*share > cap)
        return QStringLiteral("The PHIC share of %1 cannot exceed %2.")
            .arg(grid.TextMatrix(in.layout.rowOf(category), 0).trimmed(), amountText(cap));
    return std::nullopt;
}

} // namespace

std::optional<CaseOption> caseFromMember(const QString& letter) {
    return caseFrom(letter, "OICD");
}

std::optional<CaseOption> caseFromBill(const QString& letter) {
    return caseFrom(letter, "ABCD");
}

std::optional<CaseOption> openingCase(const std::optional<QString>& memberCase,
                                      const QString& billCase) {
    // A member row with an unknown letter yields no option at all; the bill's letter is not
    // consulted then.
    return memberCase ? caseFromMember(*memberCase) : caseFromBill(billCase);
}

QString caseLetter(const std::array<bool, 4>& checked) {
    QString letter;
    for (int i = 0; i < 4; ++i)
        if (checked[i])
            letter = QString(QLatin1Char("OICD"[i]));
    return letter;
}

CaseLimits limitsFor(CaseOption option, const components::MedType& type, const DRates& d) {
    CaseLimits limits;
    switch (option) {
    case CaseOption::Ordinary:
    case CaseOption::Intensive:
    case CaseOption::Catastrophic: {
        // Only these three options reach here, so the nested choice picks the rate set that
        // matches the option.
        const components::MedicareRateSet& set = option == CaseOption::Ordinary ? type.OrdinaryRates
                                                 : option == CaseOption::Intensive
                                                     ? type.IntensiveRates
                                                     : type.CatastrophicRates;
        // Room and board is a per-day rate here; the days multiply it later, in shareCap and
        // ComputeEstimate.
        limits = {set.RoomBoardRate, set.DrugLimit, set.OthersLimit, std::nullopt};
        break;
    }
    case CaseOption::D:
        limits = {d.roomBoard, d.drugs, d.others, std::nullopt};
        break;
    }
    // The OR limit is looked up by the option's position in the type's OR list, so D reads entry
    // 3. A list too short for that position leaves orLimit empty.
    const int position = int(option);
    if (!type.ORLimits.isEmpty() && position < type.ORLimits.size())
        limits.orLimit = type.ORLimits[position].ORLimit;
    return limits;
}

QString amountText(const base::Money& amount) {
    return ui::shownText(amount.toString(), ui::Shown::Amount);
}

QString amountText(double amount) {
    return amountText(base::Money::fromDouble(amount));
}

void RetotalShares(ui::GridEntryModel& grid, const EstimateLayout& layout) {
    const int total = layout.totalRow();
    // Retotals only the two share columns; the Actual total is left as it stands, and
    // ComputeEstimate totals it separately.
    grid.TotalColumn(kMedicare, total, kMedicare);
    grid.TotalColumn(kPatient, total, kPatient);
}

QStringList shareCells(const ui::GridEntryModel& grid, const EstimateLayout& layout) {
    QStringList cells;
    // One entry per category row, so an entry's index is its row minus firstRow; HoldTypedShares
    // relies on this to match cells.
    for (int row = layout.firstRow(); row < layout.totalRow(); ++row)
        cells << grid.TextMatrix(row, kMedicare);
    return cells;
}

std::optional<QString> HoldTypedShares(ui::GridEntryModel& grid, const EstimateInputs& in,
                                       const QStringList& accepted) {
    // For a visit (not an admission) category 0 has no row and is skipped.
    for (int category = in.layout.admission ? 0 : 1; category < 4; ++category) {
        const int row = in.layout.rowOf(category);
        // value gives an empty string if the list is shorter than the grid.
        const QString before = accepted.value(row - in.layout.firstRow());
        const QString typed = grid.TextMatrix(row, kMedicare);
        // Only edited cells are checked. A cell whose text still matches the snapshot is neither
        // re-parsed nor reformatted.
        if (typed == before)
            continue;
        // A cell the clerk's keys left blank is no share of 0.00: it keeps the one it had.
        const std::optional<base::Money> share = base::parseAmount(typed, {.negative = false});
        // The first refused cell restores its old text and stops the method; later edits, the
        // Patient cells and the totals are left unchanged.
        if (const std::optional<QString> refusal = shareRefusal(grid, in, category, share)) {
            grid.setTextMatrix(row, kMedicare, before);
            return refusal;
        }
        // Rewrites the cell in the grid's own format, so a typed "1500" shows as "1,500.00".
        grid.setTextMatrix(row, kMedicare, amountText(*share));
    }
    // Every Patient cell is redone, not only the edited one, and then both share totals follow.
    for (int category = in.layout.admission ? 0 : 1; category < 4; ++category)
        setPatientPart(grid, in, category);
    RetotalShares(grid, in.layout);
    return std::nullopt;
}

void ComputeEstimate(ui::GridEntryModel& grid, const EstimateInputs& in, bool daysOnly) {
    const EstimateLayout& layout = in.layout;
    const int firstCategory = layout.admission ? 0 : 1;
    // A saved estimate is shown exactly as it was stored, with no limit or actual-charge cap
    // applied.
    if (in.saved) {
        for (int category = firstCategory; category < 4; ++category) {
            const int row = layout.rowOf(category);
            grid.setTextMatrix(row, kMedicare, amountText(in.saved->medicare[category]));
            grid.setTextMatrix(row, kPatient, amountText(in.saved->patient[category]));
        }
    } else {
        if (in.limits) {
            const CaseLimits& limit = *in.limits;
            if (layout.admission)
                grid.setTextMatrix(layout.rowOf(0), kMedicare,
                                   amountText(val(in.days) * limit.roomBoardPerDay));
            // With daysOnly, drugs, others and OR keep the Medicare amounts already in their
            // cells; only room and board takes the new days.
            if (!daysOnly) {
                grid.setTextMatrix(layout.rowOf(1), kMedicare, amountText(limit.drugs));
                grid.setTextMatrix(layout.rowOf(2), kMedicare, amountText(limit.others));
                // Without an OR limit, the OR cell's Medicare amount stays as it was.
                if (limit.orLimit)
                    grid.setTextMatrix(layout.rowOf(3), kMedicare, amountText(*limit.orLimit));
            }
            // PHIC carries the actual charges (less their discounts) when they are below the
            // limit.
            const int last = daysOnly ? 0 : 3;
            // With daysOnly on a visit, firstCategory 1 is above last 0, so no cell is lowered.
            // For example, a drugs limit of 2,700 against an undiscounted Actual of 1,200.00 puts
            // 1,200.00 in Medicare; an equal Actual keeps the limit.
            for (int category = firstCategory; category <= last; ++category) {
                const int row = layout.rowOf(category);
                // With no discount, the Actual text is copied as it stands.
                const QString actual = in.discounts[category].isZero()
                                           ? grid.TextMatrix(row, kActual)
                                           : amountText(netActual(grid, in, category).toDouble());
                if (val(actual) < val(grid.TextMatrix(row, kMedicare)))
                    grid.setTextMatrix(row, kMedicare, actual);
            }
        }
        // This runs even when no limits are known, so Patient always equals what the discounts
        // leave minus whatever Medicare holds.
        for (int category = firstCategory; category < 4; ++category)
            setPatientPart(grid, in, category);
    }
    grid.TotalColumn(kActual, layout.totalRow(), kActual);
    RetotalShares(grid, layout);
}

void ApplyPFLimits(ui::GridEntryModel& doctors, double surgeonAllowance) {
    // `left` is what remains of the pool across all rows of its kind; `allowance` is the most any
    // one row can get.
    struct Pool {
        base::Money left;
        base::Money allowance;
    };
    const base::Money surgeon = base::Money::fromDouble(surgeonAllowance);
    // The two pools start from fixed amounts in Money units and are used up in grid order, so
    // earlier rows are served first.
    Pool surgeons{base::Money::fromUnits(160000000), surgeon};
    Pool anesthesiologists{base::Money::fromUnits(50000000), surgeon * 0.3};
    // Row 0 is the header. Rows without a kind or a name are skipped, and so are "P" rows, which
    // have no pool.
    for (int row = 1; row < doctors.Rows(); ++row) {
        const QString kind = doctors.TextMatrix(row, 4);
        if (kind.isEmpty() || doctors.TextMatrix(row, 1).isEmpty())
            continue;
        Pool* pool = kind == QLatin1String("S")   ? &surgeons
                     : kind == QLatin1String("A") ? &anesthesiologists
                                                  : nullptr;
        if (!pool)
            continue;
        const QString actual = doctors.TextMatrix(row, 2);
        const base::Money a = money(actual);
        const base::Money m = money(doctors.TextMatrix(row, 3));
        // With an Actual charge, the row gets the lesser of the Actual and the allowance, and the
        // pool drops by that much. A row whose current Medicare already exceeds what is left is
        // not touched. For example, with an allowance of 10,000, an Actual of 6,000 writes 6,000
        // and an Actual of 12,000 writes 10,000.
        if (a > base::Money()) {
            if (m > pool->left)
                continue;
            if (a < pool->allowance) {
                doctors.setTextMatrix(row, 3, actual);
                pool->left -= a;
            } else {
                doctors.setTextMatrix(row, 3, amountText(pool->allowance));
                pool->left -= pool->allowance;
            }
        } else {
            // With no Actual charge, the row is shown the lesser of the allowance and what is
            // left, and the pool is not reduced.
            doctors.setTextMatrix(row, 3, amountText(std::min(pool->allowance, pool->left)));
        }
    }
}

QVariantList estimateSaveArguments(const ui::GridEntryModel& grid, const EstimateLayout& layout,
                                   const QString& idNum, const QString& hospNum,
                                   const QString& employeeCode) {
    // The order is two ids, then the twelve amounts by column (Actual, Medicare, Patient), each in
    // category order, then five trailing values: 19 in all.
    QVariantList args{idNum, hospNum};
    for (int col : {kActual, kMedicare, kPatient})
        for (int category = 0; category < 4; ++category)
            args << (category == 0 && !layout.admission
                         ? 0.0
                         : val(grid.TextMatrix(layout.rowOf(category), col)));
    // The 1/2 code matches the one Form_Load passes when loading the actual charges.
    args << employeeCode << 1 << (layout.admission ? 1 : 2) << 0.0 << QString();
    return args;
}

bool daysKeyAccepted(int keyAscii) {
    // 8 is the Backspace key code.
    return keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9');
}

QString daysUp(const QString& days) {
    // There is no upper bound; for example "7" becomes "8".
    return base::generalNumber(val(days) + 1);
}

std::optional<QString> daysDown(const QString& days) {
    const double value = val(days);
    // For example "1" gives nothing, so the box stays at 1, and "3" gives "2".
    if (value < 2)
        return std::nullopt;
    return base::generalNumber(value - 1);
}

std::array<int, 4> computeGridWidths(int width) {
    // For example, a width of 9600 gives 1920 per column, and the category column is twice that:
    // 3840, 1920, 1920, 1920.
    const int column = int(base::roundHalfEven(float(width) / 5.0f, 0));
    return {2 * column, column, column, column};
}

std::array<int, 5> doctorGridWidths(int width) {
    // For example, a width of 9600 gives 1920 − 75 = 1845, so the widths are 1495, 3690, 1845,
    // 1845, 500.
    const int actual = int(base::roundHalfEven(float(width) / 5.0f - 75.0f, 0));
    return {actual - 350, 2 * actual, actual, actual, 500};
}

RuvTotals ruvTotals(const QVector<RuvLine>& lines) {
    RuvTotals totals;
    for (const RuvLine& line : lines) {
        // A line without a reference number adds nothing, even when its fee cells are filled in.
        if (line.refNum.trimmed().isEmpty())
            continue;
        if (base::isNumeric(line.orFee))
            totals.orFee += base::Money::fromDouble(base::toNumber(line.orFee));
        if (base::isNumeric(line.doctorFee))
            totals.doctorFee += base::Money::fromDouble(base::toNumber(line.doctorFee));
    }
    return totals;
}

double ruvFee(const QString& cell) {
    // The amount passes through base::Money before the save gets it as a double.
    return base::isNumeric(cell) ? base::Money::fromDouble(base::toNumber(cell)).toDouble() : 0;
}

bool ruvHasComputation(const QString& totalRateLabel) {
    return val(totalRateLabel) != 0;
}

} // namespace phic
