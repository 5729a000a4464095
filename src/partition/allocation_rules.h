#pragma once

#include "base/money.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

namespace partition {

// The allocation rules of the by-line partition: how a payer account's shares are totalled,
// checked against what other accounts allocated, and carried forward.
class AllocationRules {
public:
    // Amount boxes and grid cells: "12,345.50", "-500.00".
    static QString shownAmount(double amount);
    static QString shownAmount(base::Money amount);
    // An amount as the saves send it: "1234.50", no grouping.
    static QString sentAmount(base::Money amount);
    // Shortest plain text of a number: "1500", "-750.5".
    static QString plainText(base::Money amount);

    // Title of a category row of the hospital grid.
    static QString categoryTitle(const QString& medicareType);

    // Excess of a hospital line as loaded: Amount - Discount - PHIC - the HMO/Comp cell.
    static QString loadedHospitalExcess(double amount, double discount, double phic,
                                        const QString& shareCell);
    // Excess of a line after its HMO/Comp cell changed: the first cell less the others, each
    // read as an amount ("1,500.00" is 1500).
    static QString excessAfterEdit(const QString& amountCell, const QVector<QString>& lessCells);
    // What Apply All puts into an HMO/Comp cell: the first cell less the others.
    static QString applyAllShare(const QString& amountCell, const QVector<QString>& lessCells);

    // The HMO/Comp cell as the checks and saves read it.
    static double shareValue(const QString& shareCell);

    // The latest allocation of the same line by another account.
    struct OtherAllocation {
        QVariant excessHMO; // may be null
        double hmo = 0;
    };
    // Neither: the line is left over-allocated elsewhere; it is neither allowed nor refused.
    enum class Verdict { Pass, Ask, RefuseOverAllocated, RefuseExhausted, Neither };
    static Verdict checkLine(const std::optional<OtherAllocation>& other, double share);
    // What the line leaves uncovered after this account's share (ExcessHMO), plain.
    static QString remainingAmount(const std::optional<OtherAllocation>& other,
                                   const QString& excessCell, const QString& shareCell);

    // The partition boxes after a change of the shares.
    struct Totals {
        QString hmoAmount;
        QString primaryHB;
        QString primaryPF;
        QString secondaryHB;
        QString secondaryPF;
        QString excess;
    };
    static Totals computeTotals(base::Money hospitalShares, base::Money feeShares,
                                const QString& hospitalBill, const QString& profFee);
    // The same boxes with the shares standing for the patient's own account.
    static Totals computeTotalsPersonal(base::Money hospitalShares, base::Money feeShares,
                                        const QString& hospitalBill, const QString& profFee);
    // Partition amount less the HMO total, each rounded to cents.
    static QString balance(const QString& partitionAmount, const QString& hmoAmount);

    // The first refusal of a save, before any line is looked at.
    enum class SaveGate { Pass, PersonalAccount, NotTheAllocatedAmount, OverPartition };
    struct SlotAmount {
        QString company;
        double amount = 0;
    };
    static SaveGate saveGate(const QString& accountName, const QVector<SlotAmount>& payers,
                             const QString& itemisedTotal, const QString& hmoTotal,
                             const QString& partitionAmount, bool overPartitionGate = true);

    // The per-item Apply All may fill the shares only when their running total, rounded half
    // to even to a whole number after every row, ends at 0.
    static bool applyAllClear(const QVector<QString>& shareCells);

    // A description as the whole-bill saves send it: every ">>" removed.
    static QString withoutMarks(const QString& description);

    // The boxes of the dialog with a primary and a secondary account.
    struct AccountTotals {
        QString hmoAmount;
        QString primaryHB;
        QString primaryPF;
        QString secondaryHB;
        QString secondaryPF;
        QString excess;
        QString hbExcess;
        QString pfExcess;
        QString totalExcess;
    };
    struct ColumnSums {
        base::Money primary;
        base::Money secondary;
        base::Money excess;
    };
    static AccountTotals computeTotalsTwoAccounts(const ColumnSums& hospital,
                                                  const ColumnSums& fees,
                                                  const QString& totalIncremental);
    // The two incremental costs added, "1,750.50"; grouped or non-numeric texts read as amounts.
    static QString totalIncremental(const QString& primary, const QString& secondary);
    // An incremental cost as the save sends it: a number, an empty box 0; nullopt for a text
    // that is no amount.
    static std::optional<double> incrementalValue(const QString& text);

    // The first-generation save writes the partition master (and the secondary account's fee
    // shares) only for a ticked Multiple Company, a direct partition or an existing master
    // row, and a changed secondary account or amount.
    static bool masterStatementDue(bool multipleTicked, bool directPartition, bool masterExisted,
                                   bool accountChanged, bool amountChanged);
    // A hospital line is sent when it has a revenue id and an amount other than 0.00.
    static bool sendsHospitalLine(const QString& revenueId, const QString& amountCell);
};

} // namespace partition
