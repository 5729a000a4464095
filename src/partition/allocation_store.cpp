/*
 * Reads and writes one partition's allocation rows through a db::Connection. The AllocationTables
 * value, by-line by default or perItem, names the table and procedures. Loads call the loader
 * procedures, and the existence checks are single queries. otherAllocations builds a lookup of the
 * latest row of each line kept by other accounts, queried by revenue code and item. saveLines
 * rebuilds that lookup inside its transaction, under the bill's lock, to work out each line's
 * remaining amount. It then hands every row to the save procedure and runs the optional summary.
 */
#include "partition/allocation_store.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/retry.h"
#include "db/row_lock.h"

namespace partition {

namespace {

// Both the column and the bound account lose trailing blanks and case before they are compared.
const QString kSameAccount = QStringLiteral("UPPER(RTRIM(Accountnum)) = UPPER(RTRIM(?))");
const QString kOtherAccount = QStringLiteral("UPPER(RTRIM(Accountnum)) <> UPPER(RTRIM(?))");

} // namespace

// Unlike the default, this sets a summary procedure and marks stored keys as trimmed.
AllocationTables AllocationTables::perItem() {
    AllocationTables t;
    t.table = QStringLiteral("Billing..tbBillHMOChargesDetailed_TEMP");
    t.hospitalLoader = QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns_PerItem_TEMP");
    t.feeLoader = QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees_PerItem");
    t.saveLines = QStringLiteral("BILLING..sp_BILLING_SaveHMO_Detailed_Lines");
    t.reset = QStringLiteral("Billing..sp_Pars_ResetHMOAllocation");
    t.summary = QStringLiteral("Billing..sp_BILLING_SaveHMO_Summary");
    t.storedKeysTrimmed = true;
    return t;
}

db::Recordset AllocationStore::hospitalCharges(const QString& idNum, const QString& account) {
    return m_c.call(m_t.hospitalLoader, {idNum, account});
}

db::Recordset AllocationStore::professionalFees(const QString& idNum, const QString& account) {
    return m_c.call(m_t.feeLoader, {idNum, account});
}

bool AllocationStore::hasMultipleCompanyRow(const QString& idNum) {
    return !m_c.query("SELECT IDNum FROM Billing..tbParsMultipleCompanyMaster WHERE IDNum = ?",
                      {idNum})
                .eof();
}

// A numeric number is looked up among admissions and any other number among outpatients. A null
// flag reads as 0, and a missing row reads as not multiple.
bool AllocationStore::isCompanyMultiple(const QString& idNum) {
    const QString table = base::isNumeric(idNum) ? QStringLiteral("Patient_Data..tbPatient")
                                                 : QStringLiteral("Patient_Data..tbOutPatient");
    db::Recordset rs = m_c.query(
        QStringLiteral("SELECT COALESCE(isMultiple, 0) AS isMultiple FROM %1 WHERE IDNum = ?")
            .arg(table),
        {idNum});
    return !rs.eof() && rs.flag("isMultiple");
}

bool AllocationStore::accountHasAllocation(const QString& idNum, const QString& account) {
    return !m_c.query("SELECT 1 FROM " + m_t.table + " WHERE IDNum = ? AND " + kSameAccount,
                      {idNum, account})
                .eof();
}

bool AllocationStore::admissionHasAllocation(const QString& idNum) {
    return !m_c.query("SELECT 1 FROM " + m_t.table + " WHERE IDNum = ?", {idNum}).eof();
}

// The item follows the code after a \x1f separator, which keeps a code-only key apart from any
// code-and-item key. Example without trimmed keys: the line's "r01" and a stored "R01 " both
// become "R01".
QString AllocationStore::OtherAllocations::key(const QString& revenueId,
                                               const std::optional<QString>& itemId,
                                               bool stored) const {
    // As the table's codes are compared with a line's: the line's without trailing blanks, the
    // stored ones as they stand (saved without them) or, where older saves kept blanks and case,
    // both sides without them and case.
    const auto code = [this, stored](QString text) {
        if (m_trimmedKeys && stored)
            return text;
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return m_trimmedKeys ? text : text.toUpper();
    };
    return itemId ? code(revenueId) + QLatin1Char('\x1f') + code(*itemId) : code(revenueId);
}

// The line side is always keyed with stored set to false; a line with no row comes back as
// nullopt.
std::optional<AllocationRules::OtherAllocation>
AllocationStore::OtherAllocations::of(const QString& revenueId,
                                      const std::optional<QString>& itemId) const {
    const auto found = m_byLine.constFind(key(revenueId, itemId, false));
    if (found == m_byLine.cend())
        return std::nullopt;
    return *found;
}

AllocationStore::OtherAllocations AllocationStore::otherAllocations(const QString& idNum,
                                                                    const QString& account) {
    OtherAllocations found;
    found.m_trimmedKeys = m_t.storedKeysTrimmed;
    // Oldest first, so the latest of a line, by code alone and by code and item, stays; in the
    // reverse of the engine's own newest-first order, so that both agree where dates are null.
    for (db::Recordset rs =
             m_c.query(QStringLiteral("SELECT RevenueID, ItemID, ExcessHMO, HMO FROM ") +
                           m_t.table + QStringLiteral(" WHERE IDNum = ? AND ") + kOtherAccount +
                           QStringLiteral(" ORDER BY TransDate, LineID"),
                       {idNum, account});
         !rs.eof(); rs.next()) {
        const AllocationRules::OtherAllocation allocation{rs.field("ExcessHMO"), rs.number("HMO")};
        if (rs.isNull("RevenueID"))
            continue; // matches no line's code
        const QString revenueId = rs.text("RevenueID");
        // insert() replaces an existing key, so the last row read for a line is the one kept.
        found.m_byLine.insert(found.key(revenueId, std::nullopt, true), allocation);
        if (!rs.isNull("ItemID"))
            found.m_byLine.insert(found.key(revenueId, rs.text("ItemID"), true), allocation);
    }
    return found;
}

// The retry reruns the whole of saveLinesOnce, so each attempt rereads the other allocations and
// the server time.
void AllocationStore::saveLines(const QString& idNum, const QString& account,
                                const QVector<Line>& lines) {
    db::retrySave(m_c, [&] { saveLinesOnce(idNum, account, lines); });
}

void AllocationStore::saveLinesOnce(const QString& idNum, const QString& account,
                                    const QVector<Line>& lines) {
    auto tx = m_c.transaction();
    // What other accounts already cover is read under the bill's lock: two accounts saved at
    // once never both take the same part of an item.
    db::lockBill(m_c, idNum);
    const OtherAllocations others = otherAllocations(idNum, account);
    // One server timestamp is taken for every row of this save.
    const QString savedAt = base::sqlDateTime(m_c.serverNow());
    QVariantList rows;
    rows.reserve(lines.size());
    for (const Line& line : lines) {
        // The second argument of a line is read as its revenue code.
        const auto other = others.of(line.arguments.value(1).toString(), line.itemKey);
        QVariantList arguments = line.arguments;
        // The remaining amount and the timestamp go after the line's own arguments, in that order.
        arguments << AllocationRules::remainingAmount(other, line.excessCell, line.shareCell)
                  << savedAt;
        rows.push_back(arguments);
    }
    // Every row goes to the save procedure in a single call.
    m_c.call(m_t.saveLines, rows);
    // The summary runs after the lines, inside the same transaction, and only when the tables name
    // one.
    if (!m_t.summary.isEmpty())
        m_c.call(m_t.summary, {idNum});
    tx.commit();
}

// The reset procedure runs alone in its own transaction.
void AllocationStore::resetAllocation(const QString& idNum, const QString& employeeCode) {
    auto tx = m_c.transaction();
    m_c.call(m_t.reset, {idNum, employeeCode});
    tx.commit();
}

} // namespace partition
