#pragma once

#include "partition/allocation_rules.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <optional>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace partition {

// The partition's reads and writes of the allocation tables. Account numbers and codes are
// compared without trailing blanks or case.
// Which table and procedures a partition keeps its allocation in; the default is the
// by-line partition's.
struct AllocationTables {
    QString table = QStringLiteral("Billing..tbBillHMOCharges_Ver1");
    QString hospitalLoader = QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_Ver1");
    QString feeLoader = QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees_Ver1");
    // Stores every line of a save in one call.
    QString saveLines = QStringLiteral("Billing..sp_BILLING_SaveHMO_Ver1_Lines");
    QString reset = QStringLiteral("Billing..sp_Pars_ResetHMOAllocation_Ver1");
    // Run once at the end of a save, inside its transaction; none when empty.
    QString summary;
    // The save stores the line keys without trailing blanks, so a line is found by its keys
    // as they stand (through the table's index) rather than compared without case.
    bool storedKeysTrimmed = false;

    // The per-item partition: a row per charge item or doctor's fee.
    static AllocationTables perItem();
};

class AllocationStore {
public:
    explicit AllocationStore(db::Connection& connection, AllocationTables tables = {})
        : m_c(connection), m_t(std::move(tables)) {}

    db::Recordset hospitalCharges(const QString& idNum, const QString& account);
    db::Recordset professionalFees(const QString& idNum, const QString& account);

    // The bill has a row in the multiple-company master.
    bool hasMultipleCompanyRow(const QString& idNum);
    // The admission (numeric number) or visit is marked as billed to several companies.
    bool isCompanyMultiple(const QString& idNum);
    bool accountHasAllocation(const QString& idNum, const QString& account);
    bool admissionHasAllocation(const QString& idNum);

    // The latest allocation of each line of the bill by an account other than `account`, read
    // at once for every line a check or a save weighs.
    class OtherAllocations {
    public:
        // The line's, found by its revenue code and, for a fee line, also its item (the
        // doctor), compared as the store compares codes.
        std::optional<AllocationRules::OtherAllocation>
        of(const QString& revenueId, const std::optional<QString>& itemId) const;

    private:
        friend class AllocationStore;
        bool m_trimmedKeys = false;
        QHash<QString, AllocationRules::OtherAllocation> m_byLine;
        QString key(const QString& revenueId, const std::optional<QString>& itemId,
                    bool stored) const;
    };
    OtherAllocations otherAllocations(const QString& idNum, const QString& account);

    // One line to save: the first 14 arguments of the save, with what its remaining amount is
    // worked out from.
    struct Line {
        QVariantList arguments;
        std::optional<QString> itemKey; // fee lines
        QString excessCell;
        QString shareCell;
    };
    // Saves every line of one account (and the summary, when the tables have one) in one
    // transaction: all or nothing, what other accounts cover read under the bill's lock.
    void saveLines(const QString& idNum, const QString& account, const QVector<Line>& lines);

    void resetAllocation(const QString& idNum, const QString& employeeCode);

private:
    // One run of saveLines(); run again when it met another workstation's save.
    void saveLinesOnce(const QString& idNum, const QString& account, const QVector<Line>& lines);

    db::Connection& m_c;
    AllocationTables m_t;
};

} // namespace partition
